/*
 * Tests the four column panels made by allPanels: how each starts out (label text, colours, font,
 * help number), how the information text has its request placeholders expanded, what happens
 * without a view, and how appearance setters reach the label. Each panel is created hidden inside
 * the fixture's shown host and holds the fixture's view, so its first show() is its first showing.
 * The placeholder text is applied only at a real showing, meaning hide then show or the parent
 * window opening. A spontaneous show event leaves the pending text untouched.
 */
#include "LayoutFixture.h"

#include "app/layout/ViewColumns.h"
#include "app/layout/ViewOptions.h"
#include "app/layout/ViewPreview.h"
#include "app/layout/ViewSelect.h"

#include <QApplication>
#include <QShowEvent>
#include <QtTest/qtestspontaneevent.h>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

class ColumnPanelFrame : public LayoutFixture {
 protected:
  // Builds one panel of each kind in a fixed order, and the first test's name and help-number
  // lists are indexed by that order, so the three must stay aligned.
  QList<ColumnPanel*> allPanels() {
    return {place<ViewSelect>(), place<ViewOptions>(), place<ViewColumns>(), place<ViewPreview>()};
  }
};

}  // namespace

TEST_F(ColumnPanelFrame, ANewPanelShowsItsTypeNameYellowOnDarkGreyInTheContainersFont) {
  // The host's font is set before allPanels creates the panels, so the check on Font() shows that
  // a new panel takes its container's font rather than the application's.
  QFont containerFont(QStringLiteral("Serif"), 13);
  host.setFont(containerFont);
  const QStringList names{"ViewSelect", "ViewOptions", "ViewColumns", "ViewPreview"};
  const QList<int> helpNumbers{10052, 10054, 10056, 10058};
  const QList<ColumnPanel*> panels = allPanels();
  for (int i = 0; i < panels.size(); ++i) {
    ColumnPanel* panel = panels.at(i);
    SCOPED_TRACE(names.at(i).toStdString());
    // qobject_cast returns a non-null pointer only if the panel implements the wizard page
    // interface.
    EXPECT_NE(qobject_cast<panelory::IWizardPage*>(panel), nullptr);
    EXPECT_EQ(panel->objectName(), names.at(i));
    EXPECT_EQ(panel->property("HelpContextID").toInt(), helpNumbers.at(i));
    EXPECT_EQ(panel->Information(), names.at(i));
    QLabel* label = infoLabel(panel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), names.at(i));
    EXPECT_EQ(panel->BackColor(), QColor(64, 64, 64));
    EXPECT_EQ(panel->ForeColor(), QColor(255, 255, 0));
    EXPECT_EQ(label->palette().color(label->backgroundRole()), QColor(64, 64, 64));
    EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(255, 255, 0));
    // Without autoFillBackground the label would not paint its palette background, and the dark
    // grey would not show.
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(panel->Font(), containerFont);
    // The other children keep the application's font; the frame's controls include them all.
    const QList<QObject*> controls = panel->WizardControls();
    // At least the label and one more control are needed, or the loop over the rest would check
    // nothing.
    ASSERT_GE(controls.size(), 2);
    EXPECT_EQ(controls.first(), label);
    for (QObject* control : controls.mid(1))
      EXPECT_EQ(static_cast<QWidget*>(control)->font(), QApplication::font()) << control->objectName().toStdString();
  }
}

TEST_F(ColumnPanelFrame, TheInformationTextIsExpandedForTheViewAtTheNextShowing) {
  // Request type 11 is the invoices type in the fixture's tag table, and "Invoices" and "Invoice"
  // in the expected text are its title and name.
  view.setRequestType(11);
  for (ColumnPanel* panel : allPanels()) {
    SCOPED_TRACE(panel->objectName().toStdString());
    panel->show();
    const QString before = panel->Information();
    EXPECT_EQ(before, panel->objectName());  // the first text, which has no placeholder

    panel->setInformation("Columns of &RequestTitle (&REQUESTNAME, &requesttitle).\rNext line");
    // Writing the text leaves Information unchanged until the panel is shown again, because
    // expansion happens on showing and not on the setter.
    EXPECT_EQ(panel->Information(), before);
    showAgain(panel);
    // The placeholders match regardless of case: &RequestTitle and &requesttitle both give the
    // title "Invoices", and &REQUESTNAME gives the name "Invoice". The \r stays in Information but
    // appears as \n in the label.
    EXPECT_EQ(panel->Information(), "Columns of Invoices (Invoice, Invoices).\rNext line");
    EXPECT_EQ(infoLabel(panel)->text(), "Columns of Invoices (Invoice, Invoices).\nNext line");

    // A spontaneous show (the window coming back from the task bar) changes nothing.
    panel->setInformation("Other text for &requesttitle");
    QShowEvent restored;
    // Marks the event as spontaneous, as the window system does for a restored window.
    QSpontaneKeyEvent::setSpontaneous(&restored);
    QApplication::instance()->notify(panel, &restored);  // sendEvent would clear the flag
    EXPECT_EQ(panel->Information(), "Columns of Invoices (Invoice, Invoices).\rNext line");

    // The text set before the spontaneous show is still pending, and this real showing applies it.
    showAgain(panel);
    EXPECT_EQ(panel->Information(), "Other text for Invoices");
  }
}

TEST_F(ColumnPanelFrame, WithoutAViewTheLabelShowsNothing) {
  for (ColumnPanel* panel : allPanels()) {
    // With the view cleared, expansion yields an empty string, so Information ends up empty rather
    // than the raw text or the type name.
    panel->setView(nullptr);
    panel->setInformation("Columns of &requesttitle");
    panel->show();
    EXPECT_EQ(panel->Information(), QString()) << panel->objectName().toStdString();
  }
}

TEST_F(ColumnPanelFrame, APanelAlreadyVisibleIsShownWhenItsWindowOpens) {
  view.setRequestType(1);
  QWidget window;
  // The panel's parent window is still hidden here, so the panel's own show() cannot count as a
  // showing.
  auto* panel = new ViewOptions(app(), &window);
  panel->setView(&view);
  panel->setInformation("Layout of &requesttitle");
  panel->show();  // the window is still hidden: no showing yet
  EXPECT_EQ(panel->Information(), "ViewOptions");
  window.show();
  // Opening the window shows the panel, and request type 1 expands &requesttitle to "Accounts".
  EXPECT_EQ(panel->Information(), "Layout of Accounts");
}

TEST_F(ColumnPanelFrame, AppearanceWritesChangeTheLabelAtOnce) {
  auto* panel = place<ViewSelect>();
  // Each setter is checked both on the label's palette and font and on the panel's getters,
  // without any showing in between, so the change must be made at once.
  panel->setBackColor(Qt::white);
  panel->setForeColor(Qt::darkBlue);
  const QFont font(QStringLiteral("Monospace"), 15, QFont::Bold);
  panel->setFont(font);
  QLabel* label = infoLabel(panel);
  EXPECT_EQ(label->palette().color(label->backgroundRole()), QColor(Qt::white));
  EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(Qt::darkBlue));
  EXPECT_EQ(label->font(), font);
  EXPECT_EQ(panel->BackColor(), QColor(Qt::white));
  EXPECT_EQ(panel->ForeColor(), QColor(Qt::darkBlue));
  EXPECT_EQ(panel->Font(), font);
}
