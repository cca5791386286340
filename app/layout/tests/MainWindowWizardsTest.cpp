// The wizards in the program's main window with the search console: the Preferences command,
// the console's rules after a Finish, a search built afterwards, and the request list's
// "Change Display Columns".

#include "StoredLayoutFixture.h"

#include "app/console/ConsoleSearch.h"
#include "app/console/ConsoleSettings.h"
#include "app/console/RequestControl.h"
#include "app/console/SearchConsole.h"
#include "app/layout/LayoutWizards.h"
#include "app/layout/frmDisplayWizard.h"
#include "app/layout/frmWizard.h"
#include "app/model/Examinors.h"
#include "app/model/RequestSearchRule.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/frmMain.h"
#include "app/shell/laBar.h"
#include "app/shell/tests/MainWindowTestSupport.h"

#include <QMenu>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

QStringList headingsOf(const DisplayColumns& columns) {
  QStringList headings;
  for (const DisplayColumn* column : columns) headings << column->Heading();
  return headings;
}

// Plays the user in the next modal window; a window left open by a failed step is closed.
void inNextModal(const std::function<void(WizardDriver&)>& Work) {
  // Work is captured by copy, so the callback still holds it after inNextModal has returned.
  shelltest::AnswerNextModal([Work](QWidget* modal) {
    WizardDriver run(modal);
    Work(run);
    if (modal->isVisible()) static_cast<QDialog*>(modal)->reject();
  });
}

class MainWindowWizards : public StoredLayoutFixture {
 protected:
  // The console is created first and handed to the main window, and the layout wizards are hooked
  // to the window before it is shown.
  MainWindowWizards() : console(new SearchConsole(shell.context)) {
    window = std::make_unique<frmMain>(shell.context, console);
    UseLayoutWizards(shell.context, *window);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // Destroys the main window explicitly, before the members of the base fixture.
  ~MainWindowWizards() override { window.reset(); }

  RequestSearchRule* rule(const char* key) const {
    return console->lstView()->RequestSearchRules().Item(QString::fromLatin1(key));
  }

  SearchConsole* console;
  std::unique_ptr<frmMain> window;
};

}  // namespace

TEST_F(MainWindowWizards, APreferencesFinishReachesTheConsolesRulesAndTheNextSearch) {
  ASSERT_NE(rule("InvoiceQueryRq"), nullptr);
  ASSERT_EQ(headingsOf(rule("InvoiceQueryRq")->DisplayColumns()), (QStringList{"Number", "Date", "Customer"}));
  // Removing a bills column makes that rule's columns differ from the defaults, so the later
  // Finish must leave them alone.
  rule("BillQueryRq")->DisplayColumns().Remove(2);  // the user's own columns for bills

  QString caption;
  QWidget* owner = nullptr;
  inNextModal([&](WizardDriver& run) {
    caption = run.window->windowTitle();
    owner = run.window->parentWidget();
    // Position 10 in the type list is Invoices.
    run.chooseType(10);
    run.click("cmdNext");
    run.chooseTask(0);
    run.click("cmdNext");
    run.toggleColumn("Customer");
    run.toggleColumn("Memo");
    run.click("cmdNext");
    run.dragToFront(2);
    run.rename(1, "Invoice No.");
    // The first Finish ends the invoice branch and returns to the task step, and the second is the
    // top-level Finish that stores.
    run.click("cmdFinish");
    run.click("cmdFinish");
  });
  // The click opens the modal wizard, and the queued callback drives it from inside the modal loop
  // before the click returns.
  QTest::mouseClick(window->toolbar()->button("cmdPreferences"), Qt::LeftButton);
  EXPECT_EQ(caption, "Search Results Preferences");
  EXPECT_EQ(owner, window.get());
  // Number is stored with sequence 2 and its new heading.
  EXPECT_EQ(stored(11).value(0), Number + " 2 Invoice No.");

  // The rule that showed the defaults shows the new layout; the changed one keeps its columns.
  EXPECT_EQ(headingsOf(rule("InvoiceQueryRq")->DisplayColumns()), (QStringList{"Memo", "Invoice No.", "Date"}));
  // The bills rule keeps only its one remaining column instead of taking any defaults.
  EXPECT_EQ(headingsOf(rule("BillQueryRq")->DisplayColumns()), QStringList{"Vendor"});

  // A search built from the console afterwards lists the new columns in the new order.
  for (int row = 0; row < console->lstView()->RowCount(); ++row) console->lstView()->setRowTicked(row, false);
  console->lstView()->setTicked("InvoiceQueryRq", true);
  // An empty Examinors collection, so no global rules are added to the search.
  Examinors noGlobalRules;
  ConsoleSettings settings(shell.context.settings());
  frmSearchResults results(shell.context);
  BuildSearchObject(results.SearchObject(), noGlobalRules, *console->datView(), *console->lstView(),
                    shell.context.app().tagTable(), settings);
  results.SetDisplay();
  ResultsListModel* list = results.ListModel(0);
  ASSERT_NE(list, nullptr);
  QStringList shown;
  // Reads each column header of the first results list, left to right.
  for (int column = 0; column < list->columnCount(); ++column)
    shown << list->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  EXPECT_EQ(shown, (QStringList{"Memo", "Invoice No.", "Date"}));
}

TEST_F(MainWindowWizards, TheConsolesRequestListOpensTheDisplayColumnsWindow) {
  RequestControl& list = *console->lstView();
  list.setTicked("InvoiceQueryRq", true);
  QTreeWidgetItem* item = list.lstView()->topLevelItem(list.FindRow("InvoiceQueryRq"));
  list.lstView()->scrollToItem(item);
  const QRect rect = list.lstView()->visualItemRect(item);
  // The right click makes the invoice row current; the popup is hidden so the item can be
  // triggered directly.
  QTest::mouseClick(list.lstView()->viewport(), Qt::RightButton, {}, QPoint(rect.left() + 80, rect.center().y()));
  list.EditMenu()->hide();

  QString caption;
  inNextModal([&](WizardDriver& run) {
    caption = run.window->windowTitle();
    run.toggleColumn("Subtotal");
    run.click("cmdNext");
    run.click("cmdFinish");
  });
  list.MenuItem(RequestControl::miEDITCOLUMNS)->trigger();
  EXPECT_EQ(caption, "Invoices Display Columns");
  EXPECT_EQ(headingsOf(rule("InvoiceQueryRq")->DisplayColumns()), (QStringList{"Number", "Date", "Customer", "Subtotal"}));
  // Display column edits stay on the rule: the stored Subtotal row keeps sequence 0 and its table
  // heading.
  EXPECT_EQ(stored(11).value(3), Subtotal + " 0 Subtotal");  // nothing written
}
