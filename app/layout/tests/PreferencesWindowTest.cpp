// The preferences window over a real database: steps, storing at the top-level Finish, Cancel
// and close putting the layout back, two request types in one run, a failing store, help.

#include "StoredLayoutFixture.h"

#include "app/layout/Wizard.h"
#include "app/layout/frmWizard.h"
#include "app/console/ConsoleSearch.h"
#include "app/model/RequestSearchRule.h"
#include "platform/help/HelpService.h"

#include "panelory/ConditionalStep.h"
#include "panelory/ConditionalSteps.h"
#include "panelory/WizardStep.h"
#include "panelory/WizardSteps.h"

#include <QApplication>
#include <QSignalSpy>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

class PreferencesWindow : public StoredLayoutFixture {
 protected:
  // Creates the wizard, waits until it is exposed so clicks reach it, and only then attaches the
  // driver.
  void open() {
    window = std::make_unique<frmWizard>(shell.context);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    run = std::make_unique<WizardDriver>(window.get());
  }
  // From ViewSelect to the task step of that request type (list position).
  void toTask(int index) {
    run->chooseType(index);
    run->click("cmdNext");
    ASSERT_EQ(run->shown(), "ViewOptions");
  }
  // The Invoices edits of a full run: Memo shown, Customer hidden, Memo dragged to the front,
  // "Number" renamed; Finish ends the branch.
  void editInvoices() {
    toTask(10);
    run->chooseTask(0);
    run->click("cmdNext");
    ASSERT_EQ(run->shown(), "ViewColumns");
    run->toggleColumn("Customer");
    run->toggleColumn("Memo");
    // Customer is unchecked and Memo checked; the checked list keeps table order, so Memo comes
    // after Date.
    EXPECT_EQ(run->checkedColumns(), (QStringList{"Number", "Date", "Memo"}));
    run->click("cmdNext");
    ASSERT_EQ(run->shown(), "ViewPreview");
    EXPECT_EQ(run->headings(), (QStringList{"Number", "Date", "Memo"}));
    // Memo (position 2) moves first, giving Memo, Number, Date, so position 1 is Number, and it
    // becomes "Invoice No.".
    run->dragToFront(2);
    run->rename(1, "Invoice No.");
    EXPECT_EQ(run->headings(), (QStringList{"Memo", "Invoice No.", "Date"}));
    run->click("cmdFinish");
  }

  std::unique_ptr<frmWizard> window;
  std::unique_ptr<WizardDriver> run;
};

}  // namespace

TEST_F(PreferencesWindow, IsAFixedModalDialogWithTheWizardsLook) {
  QWidget owner;
  frmWizard dialog(shell.context, &owner);
  const QRect screen = dialog.screen()->availableGeometry();
  // The dialog is centred when it is created, before it is shown: 265 and 148 are half of 530 and
  // 297, rounded down.
  EXPECT_EQ(dialog.pos(), QPoint(screen.left() + screen.width() / 2 - 265, screen.top() + screen.height() / 2 - 148));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), "Search Results Preferences");
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.parentWidget(), &owner);
  EXPECT_EQ(dialog.minimumSize(), QSize(530, 297));
  EXPECT_EQ(dialog.maximumSize(), QSize(530, 297));
  EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  panelory::WizardPanel3* bar = WizardDriver(&dialog).panel();
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 530, 297));
  EXPECT_EQ(bar->Font(), QApplication::font());
  EXPECT_EQ(bar->HoverColorLocks(), 3);
  EXPECT_EQ(bar->HoverForeColor(), QColor(0, 0, 255));
  EXPECT_TRUE(bar->UseHelp());
  QStringList numbers;
  for (QWidget* page : bar->WizardPanels())
    numbers << page->objectName() + " " + page->property("HelpContextID").toString();
  // The bar lists its panels in its own order, which puts ViewColumns before ViewOptions, unlike
  // the step order.
  EXPECT_EQ(numbers, (QStringList{"ViewSelect 10052", "ViewColumns 10056", "ViewOptions 10054",
                                  "ViewPreview 10058"}));
  // The step tree is built and started.
  panelory::WizardSteps* steps = dialog.wizView()->Steps();
  // The items are numbered from 1: a welcome step, then a step with two sub-sequences, the first
  // holding two steps and the second one.
  ASSERT_EQ(steps->Count(), 2);
  EXPECT_TRUE(steps->Item(1)->Information().startsWith("Welcome to the Search Results Preferences Wizard\r\r"));
  EXPECT_EQ(steps->Item(2)->SubSteps()->Count(), 2);
  EXPECT_EQ(steps->Item(2)->SubSteps()->Item(1)->Steps()->Count(), 2);
  EXPECT_EQ(steps->Item(2)->SubSteps()->Item(2)->Steps()->Count(), 1);
}

TEST_F(PreferencesWindow, FinishAtTheBranchEndReturnsAndFinishAtTheTaskStoresAndReloads) {
  RequestSearchRules rules(&shell.context.app());
  // An invoice rule that shows the default columns, used after the store to check
  // RefreshDefaultColumns.
  rules.Add(11);
  open();
  QSignalSpy finished(window->wizView(), &Wizard::Finished);
  ASSERT_EQ(run->shown(), "ViewSelect");
  editInvoices();

  // The branch is done: back on the task step, nothing stored yet.
  EXPECT_EQ(run->shown(), "ViewOptions");
  EXPECT_EQ(finished.count(), 0);
  // The branch's Finish has written nothing: the database still has Number at sequence 1.
  EXPECT_EQ(stored(11).value(0), Number + " 1 Number");
  EXPECT_EQ(row(11, Memo)->Sequence(), 1);  // the tag table holds the edits meanwhile

  // The row pointer is kept so that a different pointer after the store proves the table was
  // reloaded.
  const QBXMLTagPtr before = row(11, Number);
  run->click("cmdFinish");
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_FALSE(window->isVisible());
  // Sequence 0 means hidden: Memo is 1, the renamed Number 2, Date 3, and Customer is now 0.
  EXPECT_EQ(stored(11), (QStringList{Number + " 2 Invoice No.", Date + " 3 Date", Customer + " 0 Customer",
                                     Subtotal + " 0 Subtotal", Memo + " 1 Memo",
                                     LineDesc + " 0 Line Description"}));
  // The bills rows keep their layout: Vendor 1, Amount Due 2, and Memo hidden.
  EXPECT_EQ(stored(2), (QStringList{BillVendor + " 1 Vendor", BillDue + " 2 Amount Due", BillMemo + " 0 Memo"}));
  EXPECT_NE(row(11, Number), before);  // reloaded from the database
  EXPECT_EQ(noted(*row(11, Number)), "2 Invoice No.");
  // A successful store shows no notice.
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());

  // A rule that showed the old defaults takes the new layout.
  RefreshDefaultColumns(rules, &table());
  QStringList headings;
  for (const DisplayColumn* column : rules.Item(1)->DisplayColumns()) headings << column->Heading();
  EXPECT_EQ(headings, (QStringList{"Memo", "Invoice No.", "Date"}));
}

TEST_F(PreferencesWindow, ModifyColumnsSkipsTheTreeAndCancelLeavesABranchBeforeTheWindow) {
  open();
  QSignalSpy cancelled(window->wizView(), &Wizard::Cancel);
  // chooseTask(1) is the task that goes straight to ViewPreview, skipping the column choice.
  toTask(1);  // Bills
  run->chooseTask(1);
  run->click("cmdNext");
  EXPECT_EQ(run->shown(), "ViewPreview");
  EXPECT_EQ(run->headings(), (QStringList{"Vendor", "Amount Due"}));

  // The first Cancel only leaves the branch for the task step. The second ends the window with
  // Rejected and raises Cancel once.
  run->click("cmdCancel");
  EXPECT_EQ(run->shown(), "ViewOptions");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(cancelled.count(), 0);
  run->click("cmdCancel");
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(PreferencesWindow, HelpOnEachStepShowsThatStepsPage) {
  platform::help::HelpService& help = shell.context.help();
  open();
  QStringList pages;
  // Each help request records the page the help browser opened.
  const auto askHelp = [&] {
    run->click("cmdHelp");
    ASSERT_NE(help.browser(), nullptr);
    pages << help.browser()->source().toString();
  };
  askHelp();
  toTask(10);
  askHelp();
  run->chooseTask(0);
  run->click("cmdNext");
  askHelp();
  run->click("cmdNext");
  askHelp();
  // The pages follow the help numbers of ViewSelect, ViewOptions, ViewColumns and ViewPreview, in
  // the order visited.
  EXPECT_EQ(pages, (QStringList{help.PageOf(10052).toString(), help.PageOf(10054).toString(),
                                help.PageOf(10056).toString(), help.PageOf(10058).toString()}));
  EXPECT_TRUE(help.window()->isVisible());
  window.reset();  // the wizard's end closes help
  EXPECT_FALSE(help.window()->isVisible());
}

TEST_F(PreferencesWindow, CancelOrClosingPutsEveryRowBackAndWritesNothing) {
  // One row with no stored heading at all: it comes back blank, not as its default heading.
  {
    // The tags are protected, so writing through io keeps the row's own sequence (2) and stores
    // only the blank heading.
    ViewTags blank;
    blank.setProtect(true);
    blank.Add(row(11, Date))->setHeading(QString());
    ASSERT_TRUE(io->UpdateTags(blank));
  }
  ASSERT_EQ(noted(*row(11, Date)), "2 ");
  // The same run is ended once by Cancel and once by closing the window, and each must restore the
  // same state.
  for (const bool byClosing : {false, true}) {
    SCOPED_TRACE(byClosing ? "closing the window" : "Cancel");
    const QStringList before = rows();
    const QByteArray bytes = fileBytes();
    open();
    editInvoices();
    // A second branch renames a column, so the preview has shown (and written) every heading.
    run->chooseTask(1);
    run->click("cmdNext");
    run->rename(0, "Note");
    run->click("cmdFinish");
    ASSERT_EQ(run->shown(), "ViewOptions");
    // The branches write into the tag table at once: Memo reads "Note", and Date's blank heading
    // has become "Date", written by the preview.
    ASSERT_EQ(noted(*row(11, Memo)), "1 Note");
    ASSERT_EQ(noted(*row(11, Date)), "3 Date");

    if (byClosing) {
      window->close();
    } else {
      run->click("cmdCancel");
    }
    EXPECT_FALSE(window->isVisible());
    // The table rows and the file bytes match the earlier record, and resetting the window
    // afterwards writes nothing either.
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(fileBytes(), bytes);
    window.reset();
    EXPECT_EQ(rows(), before);
  }
}

TEST_F(PreferencesWindow, TwoRequestTypesEditedInOneRunAreBothStored) {
  open();
  editInvoices();
  // Back from the task step returns to ViewSelect, so a second request type can be chosen in the
  // same run.
  run->click("cmdBack");
  ASSERT_EQ(run->shown(), "ViewSelect");
  toTask(1);  // Bills
  run->chooseTask(1);
  run->click("cmdNext");
  // Amount Due (position 1) moves first, so position 0 is now Amount Due, and it is renamed "Due".
  run->dragToFront(1);
  run->rename(0, "Due");
  run->click("cmdFinish");
  run->click("cmdFinish");
  ASSERT_FALSE(window->isVisible());
  EXPECT_EQ(stored(11).value(0), Number + " 2 Invoice No.");
  EXPECT_EQ(stored(11).value(4), Memo + " 1 Memo");
  // Both branches are stored by the single top-level Finish.
  EXPECT_EQ(stored(2), (QStringList{BillVendor + " 2 Vendor", BillDue + " 1 Due", BillMemo + " 0 Memo"}));
  EXPECT_EQ(noted(*row(2, BillDue)), "1 Due");
}

TEST_F(PreferencesWindow, AFailedStoreIsToldAndLeavesTheRowsAsTheDatabaseWithTheWindowOpen) {
  // The bills row fails after the invoice rows were written in the same transaction.
  execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Basics WHEN NEW.code = 2 "
                         "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
  // These records are taken before the run, to show that the rolled-back store leaves table and
  // file exactly as they were.
  const QStringList before = rows();
  const QByteArray bytes = fileBytes();
  open();
  QSignalSpy finished(window->wizView(), &Wizard::Finished);
  editInvoices();
  run->click("cmdBack");
  toTask(1);
  run->chooseTask(1);
  run->click("cmdNext");
  run->rename(0, "Supplier");
  run->click("cmdFinish");
  run->click("cmdFinish");

  // Exactly one notice appears, with the program caption, the fixed opening line and the
  // database's error text.
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Vorlane 2004");
  EXPECT_TRUE(shell.dialogs->messages[0].Message.startsWith("The column layout was not saved.\r\r("));
  EXPECT_TRUE(shell.dialogs->messages[0].Message.contains("disk is full"));
  // The failure keeps the window open on the task step and does not emit Finished.
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(run->shown(), "ViewOptions");
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(fileBytes(), bytes);

  // Open for another try: the preview shows the rows as they are, and a Finish stores.
  execute(QStringLiteral("DROP TRIGGER refuse"));
  // The failed store put the rows back, so the preview shows "Vendor" again rather than the
  // earlier rename.
  run->chooseTask(1);
  run->click("cmdNext");
  EXPECT_EQ(run->headings(), (QStringList{"Vendor", "Amount Due"}));
  run->rename(0, "Supplier");
  run->click("cmdFinish");
  run->click("cmdFinish");
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(stored(2).value(0), BillVendor + " 1 Supplier");
  // The invoice edits were lost with the rolled-back store, so Number is back at sequence 1 with
  // its own heading.
  EXPECT_EQ(stored(11).value(0), Number + " 1 Number");
}

TEST_F(PreferencesWindow, AStepNamingNoPanelGivesTheVendorNotice) {
  open();
  // Adding a step whose panel name matches no panel returns null and raises one notice.
  EXPECT_EQ(window->wizView()->Steps()->Add("ViewNowhere", "text"), nullptr);
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Vorlane 2004");
  EXPECT_EQ(shell.dialogs->messages[0].Message, "Control not found ... contact vendor");
}
