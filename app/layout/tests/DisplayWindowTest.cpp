// The display-columns window on a rule's own columns, its placement, and the request list's
// "Change Display Columns".

#include "StoredLayoutFixture.h"

#include "app/console/RequestControl.h"
#include "app/console/tests/ConsoleTestHost.h"
#include "app/layout/DisplayWizard.h"
#include "app/layout/EditDisplayColumns.h"
#include "app/layout/frmDisplayWizard.h"
#include "app/model/RequestSearchRule.h"
#include "platform/settings/Settings.h"

#include "panelory/WizardSteps.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

// Lists each column as "Index Heading", so order and numbering are compared together; for example
// {"1 Number", "2 When"}.
QStringList columnsOf(const DisplayColumns& columns) {
  QStringList listed;
  for (const DisplayColumn* column : columns)
    listed << QStringLiteral("%1 %2").arg(column->Index()).arg(column->Heading());
  return listed;
}

class DisplayWindow : public StoredLayoutFixture {
 protected:
  // rules is declared before invoices, so it is already constructed when Add(11) is called.
  // invoices then refers to the invoice rule that rules holds.
  DisplayWindow() : rules(&shell.context.app()), invoices(*rules.Add(11)) {}

  // Creates the window on the given columns (or on null) and waits until it is exposed, so that
  // clicks reach it, before attaching the driver.
  void open(DisplayColumns* columns) {
    window = std::make_unique<frmDisplayWizard>(shell.context);
    window->setDisplayColumns(columns);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    run = std::make_unique<WizardDriver>(window.get());
  }
  // Reads one key of the window's saved placement from its own settings section; a missing key
  // gives an empty string.
  QString placement(const char* key) {
    return shell.context.settings().value(QStringLiteral("frmDisplayWizard"), QString::fromLatin1(key), QString());
  }

  RequestSearchRules rules;
  RequestSearchRule& invoices;
  std::unique_ptr<frmDisplayWizard> window;
  std::unique_ptr<WizardDriver> run;
};

}  // namespace

TEST_F(DisplayWindow, FinishRewritesTheRulesColumnsInTheChosenOrderAndLeavesTheTagTable) {
  // A column of another request type has no place among the invoice tags: it is dropped.
  invoices.DisplayColumns().Add(row(2, BillVendor), "Vendor");
  // A heading given on the rule itself ("When") must come through the wizard unchanged and be
  // written back.
  invoices.DisplayColumns().Item(2)->setHeading("When");
  ASSERT_EQ(columnsOf(invoices.DisplayColumns()), (QStringList{"1 Number", "2 When", "3 Customer", "4 Vendor"}));
  // The tag table rows and the database file bytes are recorded so the end of the test can show
  // that Finish changes neither.
  const QStringList tableBefore = rows();
  const QByteArray bytes = fileBytes();

  open(&invoices.DisplayColumns());
  EXPECT_EQ(window->windowTitle(), "Invoices Display Columns");
  // Before any button ButtonPressed reads 5; the later checks show Finish sets 1 and Cancel sets
  // 2.
  EXPECT_EQ(window->ButtonPressed(), 5);
  EXPECT_EQ(window->size(), QSize(393, 218));
  EXPECT_EQ(run->panel()->HoverForeColor(), QColor(0, 0, 192));
  EXPECT_EQ(run->panel()->HoverColorLocks(), 3);
  // The window opens straight on ViewColumns with the rule's own columns checked. Vendor is
  // missing because it is not an invoice tag.
  ASSERT_EQ(run->shown(), "ViewColumns");
  EXPECT_EQ(run->checkedColumns(), (QStringList{"Number", "When", "Customer"}));
  EXPECT_TRUE(window->findChild<QLabel*>("lblInfo")->text().startsWith(
      "Use this panel to select which QuickBooks data columns are to appear in your search results for Invoices."));
  run->toggleColumn("Subtotal");
  run->click("cmdNext");
  ASSERT_EQ(run->shown(), "ViewPreview");
  EXPECT_EQ(run->headings(), (QStringList{"Number", "When", "Customer", "Subtotal"}));
  // Subtotal (position 3) moves first, giving Subtotal, Number, When, Customer, so position 2 is
  // now "When", and it becomes "Date".
  run->dragToFront(3);
  run->rename(2, "Date");
  run->click("cmdFinish");

  EXPECT_EQ(window->ButtonPressed(), 1);
  EXPECT_FALSE(window->isVisible());
  // After the rewrite the indexes are renumbered 1 to 4 in the new order.
  EXPECT_EQ(columnsOf(invoices.DisplayColumns()), (QStringList{"1 Subtotal", "2 Number", "3 Date", "4 Customer"}));
  EXPECT_EQ(invoices.DisplayColumns().Item(1)->Tag(), row(11, Subtotal));
  // The window still points at the rule's own collection, which was rewritten in place.
  EXPECT_EQ(window->DisplayColumns(), &invoices.DisplayColumns());
  EXPECT_EQ(rows(), tableBefore);
  EXPECT_EQ(fileBytes(), bytes);
}

TEST_F(DisplayWindow, CancelLeavesTheColumnsAndTheirOrder) {
  const QStringList before = columnsOf(invoices.DisplayColumns());
  const QStringList tableBefore = rows();
  open(&invoices.DisplayColumns());
  run->toggleColumn("Memo");
  run->click("cmdNext");
  run->dragToFront(2);
  run->rename(0, "Buyer");
  run->click("cmdCancel");  // inside the steps' only sequence: the window ends
  EXPECT_EQ(window->ButtonPressed(), 2);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(columnsOf(invoices.DisplayColumns()), before);
  EXPECT_EQ(rows(), tableBefore);
}

TEST_F(DisplayWindow, WithoutColumnsOrRequestTypeNothingIsExpandedAndFinishOnlyEnds) {
  DisplayWizard wizard(shell.context);
  // With no request type the placeholder is left exactly as written.
  EXPECT_EQ(wizard.FormatText("&requesttitle Display Columns"), "&requesttitle Display Columns");
  wizard.setSearchObjectID(42);
  EXPECT_EQ(wizard.SearchObjectID(), 42);

  // Columns of request type 0: no tags, and the caption keeps its placeholder.
  DisplayColumns untyped;
  frmDisplayWizard typeless(shell.context);
  typeless.setDisplayColumns(&untyped);
  // Columns with no request type have no tags, and the caption keeps its placeholder.
  EXPECT_EQ(typeless.windowTitle(), "&requesttitle Display Columns");

  // Finish with no columns held: Finished only.
  open(nullptr);
  EXPECT_EQ(window->DisplayColumns(), nullptr);
  QSignalSpy finished(window->wizView(), &DisplayWizard::Finished);
  // The step list is replaced by a single ViewPreview step, so Finish is reached with no columns
  // to write.
  window->wizView()->Steps()->Clear();
  window->wizView()->Steps()->Add("ViewPreview", "");
  window->wizView()->Steps()->Start();
  run->click("cmdFinish");
  // Finish with no columns emits Finished once and sets ButtonPressed to 1.
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(window->ButtonPressed(), 1);
}

TEST_F(DisplayWindow, OpensCentredFirstThenWhereItWasClosedAndAlwaysOnAScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  open(&invoices.DisplayColumns());
  // With nothing saved, the first opening centres the 393 x 218 window on the primary screen's
  // available area, using integer halves.
  EXPECT_EQ(window->pos(), QPoint(screen.left() + screen.width() / 2 - 393 / 2,
                                  screen.top() + screen.height() / 2 - 218 / 2));
  window->move(screen.topLeft() + QPoint(30, 45));
  run->click("cmdCancel");
  EXPECT_EQ(placement("windowstate"), "0");
  // The position is saved as the screen coordinate times 15; for example, a screen left of 0 plus
  // 30 is stored as "450".
  EXPECT_EQ(placement("left"), QString::number((screen.left() + 30) * 15));
  EXPECT_EQ(placement("top"), QString::number((screen.top() + 45) * 15));

  frmDisplayWizard again(shell.context);
  // A new window reads the saved placement back to the same screen point and keeps the fixed size.
  EXPECT_EQ(again.pos(), screen.topLeft() + QPoint(30, 45));
  EXPECT_EQ(again.size(), QSize(393, 218));

  platform::settings::Settings& settings = shell.context.settings();
  settings.setValue("frmDisplayWizard", "left", "-30000");  // far off every screen
  frmDisplayWizard kept(shell.context);
  // A saved position that lies off every screen is pulled back, so the window still overlaps the
  // available area.
  EXPECT_TRUE(screen.intersects(kept.geometry()));

  settings.setValue("frmDisplayWizard", "windowstate", "2");
  // A saved state of 2 reopens maximised, while 1 reopens as a normal window and not as minimised.
  EXPECT_TRUE(frmDisplayWizard(shell.context).windowState() & Qt::WindowMaximized);
  settings.setValue("frmDisplayWizard", "windowstate", "1");
  EXPECT_EQ(frmDisplayWizard(shell.context).windowState(), Qt::WindowNoState);
}

TEST_F(DisplayWindow, ChangeDisplayColumnsOpensTheWindowOnTheCurrentRowsRule) {
  QWidget host;
  RequestControl list(shell.context.app(), &host);
  consoletest::fillRows(list, *shell.context.app().enumStrings(), {11});
  list.resize(300, 500);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  // Connects the list's Change Display Columns command to the display window. The spy on
  // EditColumns counts each time that command is raised.
  UseDisplayColumnsWizard(list, shell.context);
  QSignalSpy edited(&list, &RequestControl::EditColumns);
  RequestSearchRule* rule = list.RequestSearchRules().Item("InvoiceQueryRq");
  const QStringList before = columnsOf(rule->DisplayColumns());

  // Whatever the modal window shows next is driven from inside its own loop.
  QStringList seen;
  // Queues the work with singleShot(0). It runs only once the modal window's own loop is turning,
  // then records the caption with " owned" if the dialog has a parent, and presses the given
  // button.
  const auto whenShown = [&](const char* button, const std::function<void(WizardDriver&)>& work) {
    QTimer::singleShot(0, [&seen, button, work] {
      auto* dialog = qobject_cast<frmDisplayWizard*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen << dialog->windowTitle() + (dialog->parentWidget() ? " owned" : "");
      WizardDriver run(dialog);
      work(run);
      run.click(button);
      if (dialog->isVisible()) dialog->reject();  // a failed step must not leave the loop running
    });
  };
  const auto changeColumns = [&] {
    QTreeWidgetItem* item = list.lstView()->topLevelItem(list.FindRow("InvoiceQueryRq"));
    const QRect rect = list.lstView()->visualItemRect(item);
    // The right click makes the invoice row current. The popup is then hidden so the menu item can
    // be triggered directly.
    QTest::mouseClick(list.lstView()->viewport(), Qt::RightButton, {}, QPoint(rect.left() + 80, rect.center().y()));
    list.EditMenu()->hide();
    list.MenuItem(RequestControl::miEDITCOLUMNS)->trigger();
  };

  whenShown("cmdCancel", [](WizardDriver& run) { run.toggleColumn("Memo"); });
  changeColumns();
  // Cancel raises EditColumns once and leaves the rule's columns as they were.
  EXPECT_EQ(edited.count(), 1);
  EXPECT_EQ(columnsOf(rule->DisplayColumns()), before);

  whenShown("cmdFinish", [](WizardDriver& run) {
    run.toggleColumn("Number");
    run.click("cmdNext");
  });
  changeColumns();
  // The total reaches 3 after the Finish run, so that run raised EditColumns twice where Cancel
  // raised it once; every emission carries the same rule.
  EXPECT_EQ(edited.count(), 3);
  for (const QList<QVariant>& args : edited) EXPECT_EQ(args[0].value<RequestSearchRule*>(), rule);
  // Unchecking Number leaves Date and Customer, renumbered 1 and 2.
  EXPECT_EQ(columnsOf(rule->DisplayColumns()), (QStringList{"1 Date", "2 Customer"}));
  EXPECT_EQ(seen, (QStringList{"Invoices Display Columns owned", "Invoices Display Columns owned"}));
}
