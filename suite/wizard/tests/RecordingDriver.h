#pragma once

// A headless driver of the step model: it plays the wizard panel's part (the container with its
// panel names, the handlers of the sequences' and the link's events) and records every event.

#include "testsupport/QtPrinters.h"

#include "panelory/MessageLink.h"
#include "panelory/WizardContainer.h"
#include "panelory/WizardSteps.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

namespace panelory::test {

class RecordingDriver : public WizardContainer {
 public:
  explicit RecordingDriver(QStringList panels)
      : mPanels(std::move(panels)), root(&link, this) {
    QObject::connect(&link, &MessageLink::UseTheseSteps, &link,
                     [this](WizardSteps* steps, bool fromStart) {
                       log << QStringLiteral("use %1").arg(fromStart ? "start" : "current");
                       use(steps);
                       if (fromStart) {
                         steps->Start();
                       } else {
                         steps->Current();
                       }
                     });
    QObject::connect(&link, &MessageLink::CheckCondition, &link,
                     [this](const QString& panel, const QString& control, const QVariant&, int,
                            bool& indicator) {
                       log << QStringLiteral("check %1 %2").arg(panel, control);
                       indicator = holds.contains(panel + '/' + control);
                     });
    QObject::connect(&link, &MessageLink::ControlNotFound, &link,
                     [this](const QString& name) { log << "not found " + name; });
    link.setMessageBox([this](const QString& text, MessageIcon icon) {
      messages << text;
      icons << icon;
    });
    use(&root);
  }

  QStringList PanelNames() const override { return mPanels; }

  // Routes the buttons to the sequence now driving, as the wizard panel does.
  void next() { current->Forward(); }
  void back() { current->Back(); }
  bool finish() { return current->Finish(); }
  bool cancel() { return current->Cancel(); }
  void help() { current->Help(); }

  // The events since the last call, and forgets them.
  QStringList take() {
    QStringList taken = log;
    log.clear();
    return taken;
  }

  MessageLink link;
  QStringList mPanels;
  WizardSteps root;
  QPointer<WizardSteps> current;
  QStringList log;
  QString shown;           // the panel of the last ShowStep
  QString information;     // its text
  int buttons = -1;        // the last mask
  QSet<QString> invalid;   // panels that answer not valid
  QSet<QString> holds;     // "panel/control" conditions that hold
  QStringList messages;
  QList<MessageIcon> icons;

 private:
  void use(WizardSteps* steps) {
    if (current) QObject::disconnect(current, nullptr, &link, nullptr);
    current = steps;
    QObject::connect(steps, &WizardSteps::ShowStep, &link,
                     [this](const QString& info, const QString& panel) {
                       log << "show " + panel;
                       shown = panel;
                       information = info;
                     });
    QObject::connect(steps, &WizardSteps::Validate, &link, [this](const QString& panel, bool& valid) {
      log << "validate " + panel;
      valid = !invalid.contains(panel);
    });
    QObject::connect(steps, &WizardSteps::EnableNavButtons, &link, [this](int& mask) {
      log << QStringLiteral("buttons %1").arg(mask);
      buttons = mask;
    });
    QObject::connect(steps, &WizardSteps::Done, &link, [this] { log << "done"; });
    QObject::connect(steps, qOverload<const QString&>(&WizardSteps::Help), &link,
                     [this](const QString& panel) { log << "help " + panel; });
  }
};

}  // namespace panelory::test
