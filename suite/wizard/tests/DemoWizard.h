#pragma once

// The demo wizard of the panel tests: the pages "Start" (help number 10052) and "Choose" (a pair
// of radio buttons optType(0), optType(1)) on the root sequence, and "Detail" on the branch that
// "opttype(1)" = True opens. A plain label "Banner" is placed among the pages.

#include "TestPages.h"

#include "suite/wizard/NavigationBase.h"

#include "panelory/ConditionalStep.h"
#include "panelory/MessageBox.h"
#include "panelory/ConditionalSteps.h"
#include "panelory/WizardStep.h"
#include "panelory/WizardSteps.h"

#include "korcom01/Enums.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace panelory::test {

template <typename Panel, typename Page>
struct DemoWizard {
  DemoWizard() {
    start = new Page("Start", &log);
    start->setProperty("HelpContextID", 10052);
    choose = new Page("Choose", &log);
    choose->addOptions("Short way", "Long way");
    detail = new Page("Detail", &log);
    banner = new QLabel("not a page");
    banner->setObjectName("Banner");
    panel.AddPanel(start);
    panel.AddPanel(banner);
    panel.AddPanel(choose);
    panel.AddPanel(detail);

    QObject::connect(&panel, &Panel::Cancel, [this] { events << "Cancel"; });
    QObject::connect(&panel, &Panel::Finished, [this] { events << "Finished"; });
    QObject::connect(&panel, &Panel::Help, [this](const QString& name, int id) {
      events << QStringLiteral("Help %1 %2").arg(name).arg(id);
    });
    QObject::connect(&panel, &Panel::ControlNotFound,
                     [this](const QString& name) { events << "ControlNotFound " + name; });
    panel.setMessageBox([this](const QString& text, panelory::MessageIcon) { events << "Message " + text; });

    panel.setUseHelp(true);
    WizardSteps* steps = panel.WizardSteps();
    steps->Add("Start", "Welcome to &requesttitle.");
    steps->Add("Choose", "Choose a way.");
    branch = steps->Item("Choose")->SubSteps()->Add("opttype(1)", korcom01::ccEQUAL, true);
    branch->Steps()->Add("Detail", "The long way.");

    panel.resize(420, 260);
    panel.show();
    panel.WizardSteps()->Start();
  }

  // The placed widgets now shown, by name.
  QStringList visiblePages() const {
    QStringList names;
    for (QWidget* page : panel.WizardPanels()) {
      if (!page->isHidden()) names << page->objectName();
    }
    return names;
  }

  // The enabled buttons as a mask.
  int enabledMask() const {
    int mask = 0;
    for (int bit : {1, 2, 4, 8, 16}) {
      if (panel.navigationBar()->isButtonEnabled(bit)) mask |= bit;
    }
    return mask;
  }

  // Clicks the bar's button with the mouse.
  void click(int bit) {
    static const QHash<int, QString> names = {
        {1, "Help"}, {2, "Cancel"}, {4, "Back"}, {8, "Next"}, {16, "Finish"}};
    QWidget* bar = panel.navigationBar();
    QWidget* target = bar->findChild<QAbstractButton*>("cmd" + names[bit]);
    if (!target) {
      auto* toolBar = bar->findChild<QToolBar*>("toolBar");
      for (QAction* action : toolBar->actions()) {
        if (action->objectName() == names[bit]) target = toolBar->widgetForAction(action);
      }
    }
    ASSERT_TRUE(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }

  // The calls and events since the last call, and forgets them.
  QStringList take() {
    QStringList taken = log + events;
    log.clear();
    events.clear();
    return taken;
  }

  QStringList log;
  QStringList events;
  Panel panel;
  Page* start;
  Page* choose;
  Page* detail;
  QLabel* banner;
  ConditionalStep* branch;
};

}  // namespace panelory::test
