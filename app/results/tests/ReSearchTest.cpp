// Searching again within a result: the search-again window and its console driven offscreen
// over a results window with fake link-server handles, and the re-filter that follows.

#include "ResultsTestSupport.h"

#include "app/criteria/CriteriaControl.h"
#include "app/criteria/FieldCriteriaControl.h"
#include "app/criteria/FieldCriterionControl.h"
#include "app/results/ReSearchConsole.h"
#include "app/results/frmReSearch.h"
#include "app/shell/ShellContext.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"
#include "testsupport/Screenshots.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace resultstest;
using namespace vorlane;
using kordocs::rtBILL;
using kordocs::rtINV;
using platform::widgets::JoinedButton;
using platform::widgets::toPixels;

namespace {

// Subtotal is the amount column here; after the search switches to an amount rule it is the column
// that stays among the search columns.
const QStringList kInvoiceColumns = {"//InvoiceRet/RefNumber", "//InvoiceRet/CustomerRef/FullName",
                                     "//InvoiceRet/Subtotal"};
// The sentences are split by a carriage return; the question must match this text exactly.
const QString kKeepQuestion = QStringLiteral(
    "Do you want to keep the Invoices Search Rule Set?\rClick OK to keep them, or CANCEL to "
    "discard them.");

// One line per field rule: column, operator and text or number value.
QStringList fieldRules(const FieldExaminors& tree) {
  // Each rule becomes "AndOr TagName Operand Value", with the text value when the text compare
  // holds data and the number value otherwise, so the memo rule reads "AND //InvoiceRet/Memo 130
  // rush"; a rule without a field gets an empty tag name.
  QStringList lines;
  for (const FieldExaminor* branch : tree)
    for (const FieldCriterion* rule : branch->FieldCriteria())
      lines << QStringLiteral("%1 %2 %3 %4")
                   .arg(rule->AndOr(), rule->Field() ? rule->Field()->TagName() : QString())
                   .arg(rule->Operand())
                   .arg(rule->TextCompare().ContainsData()
                            ? rule->TextCompare().Value().toString()
                            : rule->NumberCompare().Value().toString());
  return lines;
}

// Tag names of the columns in collection order, so a comparison also checks their order.
QStringList tagNames(const SearchColumns& columns) {
  QStringList names;
  for (const SearchColumn* column : columns) names << column->Column()->TagName();
  return names;
}

}  // namespace

// Drives the search-again window over a results window whose search names "Big ones" and includes
// invoices and bills.
class ReSearch : public ResultsTest {
 protected:
  // Invoices and bills, answered with those invoices and one bill; invoices have two field rules
  // (Memo contains "rush" and Subtotal more than 100) when asked for.
  void invoicesAndBills(bool invoiceRules,
                        const QString& invoiceRecords = invoice(0, "Ann", "5") + invoice(1, "Bo", "6")) {
    // Responses are queued before the types are included: two invoices and one bill with an amount
    // due of 900.00.
    shell.linkServer.queueResponse(rtINV, response("Invoice", invoiceRecords));
    shell.linkServer.queueResponse(
        rtBILL, response("Bill", "<BillRet><TxnID>B-0</TxnID><RefNumber>B0</RefNumber>"
                                 "<AmountDue>900.00</AmountDue></BillRet>"));
    search.setName("Big ones");
    IncItem* invoices = include(rtINV, kInvoiceColumns);
    include(rtBILL, {"//BillRet/RefNumber"});
    // Without rules the invoices have no field groups at all, which is what the bills always have.
    if (!invoiceRules) return;
    // One group holds both rules, each joined by AND.
    FieldExaminor* group = invoices->FieldExaminors().Add();
    FieldCriterion* memo =
        group->FieldCriteria().Add(tag(rtINV, "//InvoiceRet/Memo"), korcom01::tcCONTAINS);
    memo->setAndOr("AND");
    memo->TextCompare().setValue("rush");
    FieldCriterion* total =
        group->FieldCriteria().Add(tag(rtINV, "//InvoiceRet/Subtotal"), korcom01::tcGREATERTHAN);
    total->setAndOr("AND");
    total->NumberCompare().setValue(100.0);
  }
  // A global rule: amount more than Value.
  void amountRule(double value) {
    // Each call adds a new examinor with one greater-than amount criterion, so two calls give two
    // rows in the global editor.
    Criterion* rule =
        search.Examinors().Add()->Criteria().Add(korcom01::tcGREATERTHAN, korcom01::tctAMOUNT);
    rule->setAndOr("AND");
    rule->NumberCompare().setValue(value);
  }

  // Returns nullptr when no window results; the exposure wait runs only when there is one, and
  // callers compare the returned pointer to check that it is reused.
  frmReSearch* openAgain() {
    window->ReSearch();
    frmReSearch* frm = window->ReSearchWindow();
    if (frm) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(frm));
    }
    return frm;
  }
  ReSearchConsole* console() { return window->ReSearchWindow()->conView(); }
  // Row 0 of the list is the global rules, row 1 invoices and row 2 bills, as listTexts() shows.
  void clickRow(int row) {
    QTreeWidget* list = window->ReSearchWindow()->lstView();
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Rows are child widgets named "criView(n)" inside the field editor; returns nullptr when the
  // row or the named edit is missing.
  QLineEdit* fieldText(int row, const char* name = "txtString") {
    auto* rowWidget = console()->fldView()->findChild<QWidget*>(QStringLiteral("criView(%1)").arg(row));
    return rowWidget ? rowWidget->findChild<QLineEdit*>(name) : nullptr;
  }
  // The same lookup inside the global editor; the name is txtString or txtNumber depending on the
  // rule's data type.
  QLineEdit* globalText(int row, const char* name) {
    auto* rowWidget = console()->criView()->findChild<QWidget*>(QStringLiteral("criView(%1)").arg(row));
    return rowWidget ? rowWidget->findChild<QLineEdit*>(name) : nullptr;
  }
  // Each entry is "text=UserRole data", for example "Invoices=" followed by rtINV, with 0 for the
  // global row.
  QStringList listTexts() {
    QStringList texts;
    QTreeWidget* list = window->ReSearchWindow()->lstView();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      texts << list->topLevelItem(i)->text(0) + "=" +
                   list->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return texts;
  }
};

TEST_F(ReSearch, OpensModalCaptionedWithTheSearchAndListsItsRequestTypes) {
  invoicesAndBills(false);
  open();
  ASSERT_TRUE(waitDone());
  frmReSearch* frm = openAgain();
  ASSERT_TRUE(frm);
  EXPECT_TRUE(frm->isVisible());
  EXPECT_EQ(frm->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(frm->windowTitle(), "Big ones [Search Rule Sets]");
  EXPECT_EQ(frm->lstView()->headerItem()->text(0), "Request Types");
  EXPECT_EQ(listTexts(), QStringList({"Global Search Rule(s)=0", QStringLiteral("Invoices=%1").arg(rtINV),
                                      QStringLiteral("Bills=%1").arg(rtBILL)}));
  // The list and the console side by side fill the window.
  EXPECT_EQ(frm->width(), frm->lstView()->width() + console()->width());
  EXPECT_EQ(console()->x(), frm->lstView()->width());
  EXPECT_EQ(console()->height(), frm->height());
  // 96 percent of the list's width, truncated by the int cast.
  EXPECT_EQ(frm->lstView()->columnWidth(0), static_cast<int>(0.96 * frm->lstView()->width()));
  EXPECT_EQ(console()->width(), console()->criView()->width());

  // Opening again gives the same window the search again.
  frm->hide();
  // The hidden window is reused, and its list is filled again rather than added to.
  EXPECT_EQ(openAgain(), frm);
  EXPECT_EQ(listTexts().size(), 3);
}

TEST_F(ReSearch, TheModesShowTheirEditorAndButtons) {
  invoicesAndBills(true);
  // Two global rules of 100 and 5000 give the global editor two rows; the second shows 5000.
  amountRule(100);
  amountRule(5000);
  open();
  ASSERT_TRUE(waitDone());
  openAgain();
  ReSearchConsole* con = console();

  // First opening: the global rules, one row each; Save and Less off, Less even with two rows.
  EXPECT_TRUE(con->criView()->isVisible());
  EXPECT_FALSE(con->fldView()->isVisible());
  EXPECT_EQ(con->criView()->Count(), 2);
  EXPECT_EQ(globalText(1, "txtNumber")->text(), "5000");
  EXPECT_FALSE(con->cmdSave()->isEnabled());
  EXPECT_FALSE(con->cmdLess()->isEnabled());
  EXPECT_TRUE(con->cmdSearch()->isEnabled());
  EXPECT_TRUE(con->cmdReset()->isVisible());
  EXPECT_FALSE(con->cmdOK()->isVisible());
  EXPECT_FALSE(con->cmdCancel()->isVisible());

  // A type with two field rules.
  clickRow(1);
  EXPECT_FALSE(con->criView()->isVisible());
  ASSERT_TRUE(con->fldView()->isVisible());
  EXPECT_EQ(con->fldView()->Title(), "Invoices Search Rule Set");
  EXPECT_EQ(con->fldView()->Count(), 2);
  EXPECT_EQ(fieldText(0)->text(), "rush");
  EXPECT_TRUE(con->cmdLess()->isEnabled());
  EXPECT_TRUE(con->cmdOK()->isVisible());
  EXPECT_TRUE(con->cmdCancel()->isVisible());
  EXPECT_EQ(con->cmdOK()->toolTip(), "Set Invoices Search Rule Set");
  EXPECT_EQ(con->cmdCancel()->toolTip(), "Cancel Invoices Search Rule Set");
  EXPECT_FALSE(con->cmdSearch()->isEnabled());
  EXPECT_FALSE(con->cmdSave()->isEnabled());
  EXPECT_FALSE(con->cmdReset()->isVisible());
  EXPECT_FALSE(con->cmdReset()->isEnabled());
  // The window follows the field editor's width.
  frmReSearch* frm = window->ReSearchWindow();
  EXPECT_EQ(con->width(), con->fldView()->width());
  EXPECT_EQ(frm->width(), frm->lstView()->width() + con->width());

  // A type without field rules: one empty row, Less off.
  clickRow(2);
  // The invoice editor was not changed, so moving to the bills asks nothing.
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());
  EXPECT_EQ(con->fldView()->Title(), "Bills Search Rule Set");
  EXPECT_EQ(con->fldView()->Count(), 1);
  EXPECT_FALSE(con->fldView()->ContainsData());
  EXPECT_FALSE(con->cmdLess()->isEnabled());

  // Back to the global rules; Less follows the rows there (two).
  clickRow(0);
  EXPECT_TRUE(con->criView()->isVisible());
  EXPECT_FALSE(con->fldView()->isVisible());
  EXPECT_TRUE(con->cmdLess()->isEnabled());
  EXPECT_TRUE(con->cmdSearch()->isEnabled());
  EXPECT_TRUE(con->cmdReset()->isVisible());
  EXPECT_EQ(con->width(), con->criView()->width());

  // More and Less act on the shown editor.
  con->cmdMore()->click();
  EXPECT_EQ(con->criView()->Count(), 3);
  con->cmdLess()->click();
  con->cmdLess()->click();
  EXPECT_EQ(con->criView()->Count(), 1);
  EXPECT_FALSE(con->cmdLess()->isEnabled());
  con->cmdMore()->click();
  EXPECT_TRUE(con->cmdLess()->isEnabled());
  // Return on the current row selects it as a click does.
  frm->lstView()->setFocus();
  frm->lstView()->setCurrentItem(frm->lstView()->topLevelItem(2));
  QTest::keyClick(frm->lstView(), Qt::Key_Return);
  EXPECT_TRUE(con->fldView()->isVisible());
  EXPECT_EQ(con->fldView()->Title(), "Bills Search Rule Set");
  // Now More acts on the field editor only: it reaches two rows while the global editor keeps its
  // two.
  con->cmdMore()->click();
  EXPECT_EQ(con->fldView()->Count(), 2);
  EXPECT_EQ(con->criView()->Count(), 2);
}

TEST_F(ReSearch, AnEditedFieldEditorAsksToKeepItsRulesBeforeAnotherSelection) {
  struct Case {
    const char* name;
    // Used by the emptied cases, which take away the second rule with Less and erase the first
    // rule's text.
    bool empty;    // the user empties the editor instead of editing a rule
    // The answer is queued before the click that asks, so the dialog double returns it at once.
    int answer;    // 1 OK, 2 Cancel, 5 closed
    QStringList kept;
  };
  // The formatted rules as invoicesAndBills(true) adds them.
  const QStringList original = {"AND //InvoiceRet/Memo 130 rush", "AND //InvoiceRet/Subtotal 74 100"};
  const Case cases[] = {
      {"edited, OK", false, 1,
       {"AND //InvoiceRet/Memo 130 rushed", "AND //InvoiceRet/Subtotal 74 100"}},
      {"edited, Cancel", false, 2, original},
      {"edited, closed", false, 5, original},
      {"emptied, OK", true, 1, {}},
      {"emptied, Cancel", true, 2, original},
  };
  invoicesAndBills(true);
  open();
  ASSERT_TRUE(waitDone());
  // Every expectation starts from the original rules, so each pass opens the window again and
  // hides it again at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.dialogs->questions.clear();
    openAgain();
    ReSearchConsole* con = console();
    clickRow(1);
    if (c.empty) {
      con->cmdLess()->click();
      fieldText(0)->selectAll();
      QTest::keyClick(fieldText(0), Qt::Key_Backspace);
      EXPECT_FALSE(con->fldView()->ContainsData());
    } else {
      // The cursor goes to the end of "rush" and "ed" is typed, giving "rushed".
      fieldText(0)->end(false);
      QTest::keyClicks(fieldText(0), "ed");
    }
    ASSERT_TRUE(con->fldView()->Changed());
    shell.dialogs->answers << c.answer;
    clickRow(2);
    ASSERT_EQ(shell.dialogs->questions.size(), 1);
    EXPECT_EQ(shell.dialogs->questions[0].Caption, ShellContext::Title());
    EXPECT_EQ(shell.dialogs->questions[0].Message, kKeepQuestion);
    EXPECT_EQ(shell.dialogs->questions[0].AdditionalButtons, 2);
    // The second type is shown either way; the first holds what the answer kept.
    EXPECT_EQ(con->fldView()->Title(), "Bills Search Rule Set");
    // The console's own search holds the outcome of the answer, while item(1), the results
    // window's search, keeps the original rules.
    EXPECT_EQ(fieldRules(con->SearchObject().IncludeItems().Item(1)->FieldExaminors()), c.kept);
    // The results window's own search is not touched before a search.
    EXPECT_EQ(fieldRules(item(1)->FieldExaminors()), original);
    window->ReSearchWindow()->hide();
  }

  // OK and Cancel buttons: emptied rules and OK clear the type's rules, Cancel leaves them.
  shell.dialogs->questions.clear();
  openAgain();
  ReSearchConsole* con = console();
  clickRow(1);
  con->cmdLess()->click();
  fieldText(0)->selectAll();
  QTest::keyClick(fieldText(0), Qt::Key_Backspace);
  // Cancel with an emptied editor leaves the rules and returns to the global editor, but Save
  // stays on.
  con->cmdCancel()->click();
  EXPECT_EQ(fieldRules(con->SearchObject().IncludeItems().Item(1)->FieldExaminors()), original);
  EXPECT_TRUE(con->criView()->isVisible());
  // Cancel leaves the field editor's edit counted for Save.
  EXPECT_TRUE(con->cmdSave()->isEnabled());
  clickRow(1);
  // The hidden field editor's earlier edit raises no question when the row is chosen again.
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());  // hidden editor: nothing to ask
  con->cmdLess()->click();
  fieldText(0)->selectAll();
  QTest::keyClick(fieldText(0), Qt::Key_Backspace);
  // OK with an emptied editor clears the invoices' field rules.
  con->cmdOK()->click();
  EXPECT_EQ(fieldRules(con->SearchObject().IncludeItems().Item(1)->FieldExaminors()), QStringList());
  EXPECT_TRUE(con->criView()->isVisible());
  EXPECT_TRUE(con->cmdSave()->isEnabled());

  // Unchanged rules and OK keep them as they were.
  clickRow(2);
  con->cmdOK()->click();
  EXPECT_EQ(fieldRules(con->SearchObject().IncludeItems().Item(2)->FieldExaminors()), QStringList());
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());
}

TEST_F(ReSearch, TwoFieldRulesOnOneColumnInAGroupAreNamedWhenSet) {
  invoicesAndBills(true);
  open();
  ASSERT_TRUE(waitDone());
  openAgain();
  ReSearchConsole* con = console();
  clickRow(1);
  // The second row, joined by AND, tests the first row's column too.
  auto* second = con->fldView()->findChild<FieldCriterionControl*>("criView(1)");
  // Item indexes start at 1: the first group's first rule, the memo rule, which is copied into
  // other.
  FieldCriterion* memo = item(1)->FieldExaminors().Item(1)->FieldCriteria().Item(1);
  FieldCriterion other;
  memo->Copy(other, 0);
  other.TextCompare().setValue("late");
  // The second row now tests Memo as well, with "late" as its value.
  second->LoadFieldCriterion(other);
  con->cmdOK()->click();
  // OK brings one notice captioned with the rule set, and one rule is left on Memo, with the
  // second row's value "late".
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Invoices Search Rule Set");
  EXPECT_EQ(fieldRules(con->SearchObject().IncludeItems().Item(1)->FieldExaminors()),
            QStringList({"AND //InvoiceRet/Memo 130 late"}));
}

TEST_F(ReSearch, SearchRebuildsTheSearchColumnsFromTheTagTable) {
  invoicesAndBills(true);  // invoices have field rules, bills none
  // Checks become the third included type, with no field rules.
  include(kordocs::rtCHK, {"//CheckRet/RefNumber"});
  amountRule(100);
  // Every tag-table row of the given type whose data type is AMTTYPE, in table order.
  const auto amountRows = [this](int type) {
    QStringList rows;
    for (const QBXMLTagPtr& row : *app().tagTable())
      if (row->Code() == type && row->DataType() == "AMTTYPE") rows << row->TagName();
    return rows;
  };
  // Makes sure the bill comparison below does not pass on two empty lists.
  ASSERT_FALSE(amountRows(rtBILL).isEmpty());

  RebuildSearchColumns(search, app().tagTable());
  // Invoices, which have field rules, get no columns; bills and checks get all of their amount
  // columns.
  EXPECT_EQ(tagNames(search.IncludeItems().Item(1)->SearchColumns()), QStringList());
  EXPECT_EQ(tagNames(search.IncludeItems().Item(2)->SearchColumns()), amountRows(rtBILL));
  EXPECT_EQ(tagNames(search.IncludeItems().Item(3)->SearchColumns()), amountRows(kordocs::rtCHK));

  // No global rule: none anywhere.
  search.Examinors().Clear();
  RebuildSearchColumns(search, app().tagTable());
  for (const IncItem* item : search.IncludeItems()) EXPECT_EQ(item->SearchColumns().Count(), 0);
}

TEST_F(ReSearch, SearchFiltersTheStoredResponsesAgainWithoutAskingTheLinkServer) {
  search.setName("Big ones");
  include(rtINV, kInvoiceColumns);
  include(rtBILL, {"//BillRet/RefNumber"});
  containsRule("Ann");
  fillSearchColumns();
  shell.linkServer.queueResponse(
      rtINV, response("Invoice", invoice(0, "Ann", "50.00") + invoice(1, "Bo", "150.00") +
                                     invoice(2, "Ann", "700.00") + invoice(3, "Cy", "20.00")));
  shell.linkServer.queueResponse(
      rtBILL, response("Bill", "<BillRet><TxnID>B-0</TxnID><RefNumber>B0</RefNumber>"
                               "<AmountDue>900.00</AmountDue></BillRet>"));
  open();
  ASSERT_TRUE(waitDone());
  // Only the two invoices for Ann match the text rule; the bill does not.
  EXPECT_EQ(keys(0), QStringList({"k0", "k2"}));
  EXPECT_EQ(keys(1), QStringList());
  // Kept so that the end of the test can show the search asked the link server for nothing more.
  const int requests = client()->requests.size();

  frmReSearch* frm = openAgain();
  ReSearchConsole* con = console();
  // The user turns the text rule into an amount rule above 100.
  QComboBox* type = con->criView()->findChild<QWidget*>("criView(0)")->findChild<QComboBox*>("cboDataType");
  type->setCurrentIndex(type->findText("Amount"));
  QComboBox* compare =
      con->criView()->findChild<QWidget*>("criView(0)")->findChild<QComboBox*>("cboTrueCompare");
  compare->setCurrentIndex(compare->findText("Greater Than"));
  QTest::keyClicks(globalText(0, "txtNumber"), "100");
  ASSERT_TRUE(con->criView()->ContainsData());
  EXPECT_TRUE(con->cmdSave()->isEnabled());

  // A response arriving while the window is open is the one filtered again.
  client()->emitResponse(
      rtINV, response("Invoice", invoice(0, "Ann", "50.00") + invoice(1, "Bo", "150.00") +
                                     invoice(2, "Ann", "700.00") + invoice(3, "Dee", "300.00")));
  ASSERT_TRUE(waitDone());

  QSignalSpy searched(frm, &frmReSearch::Search);
  // Cleared so the first call recorded after the click is the one checked.
  hubCalls.clear();
  con->cmdSearch()->click();
  EXPECT_EQ(searched.size(), 1);
  EXPECT_FALSE(frm->isVisible());
  EXPECT_TRUE(window->ReFiltering());
  EXPECT_TRUE(window->busyView()->isVisible());
  EXPECT_EQ(hubCalls.value(0), "PrinterIcon0");  // the commands are off while it runs
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->ReFiltering(); }, 30000));
  // Above 100 are k1 at 150, k2 at 700 and k3 at 300; k0 at 50 drops out, and the 900.00 bill now
  // matches.
  EXPECT_EQ(keys(0), QStringList({"k1", "k2", "k3"}));
  EXPECT_EQ(cells(0, 1), QStringList({"Bo", "Ann", "Dee"}));
  EXPECT_EQ(keys(1), QStringList({"k0"}));
  EXPECT_EQ(client()->requests.size(), requests);

  // The window's search holds the searched rules, its requests their responses.
  SearchObject2& rules = window->SearchObject();
  EXPECT_EQ(rules.Examinors().Count(), 1);
  EXPECT_TRUE(rules.Examinors().ReferencesDataType("AMTTYPE"));
  EXPECT_FALSE(rules.Examinors().ReferencesDataType("STRTYPE"));
  // Under the amount rule, Subtotal is kept among the invoice's search columns and the customer's
  // name is not.
  EXPECT_FALSE(rules.IncludeItems().Item(1)->SearchColumns().Item("//InvoiceRet/CustomerRef/FullName"));
  EXPECT_TRUE(rules.IncludeItems().Item(1)->SearchColumns().Item("//InvoiceRet/Subtotal"));
  EXPECT_TRUE(rules.IncludeItems().Item(1)->Response().contains("Dee"));

  // Reopening shows the rules as they were searched.
  openAgain();
  EXPECT_EQ(console()->criView()->Count(), 1);
  EXPECT_EQ(globalText(0, "txtNumber")->text(), "100");
}

TEST_F(ReSearch, ResetAndSaveChangeNothing) {
  invoicesAndBills(false);
  containsRule("Ann");
  fillSearchColumns();
  open();
  ASSERT_TRUE(waitDone());
  EXPECT_EQ(keys(0), QStringList({"k0"}));

  frmReSearch* frm = openAgain();
  ReSearchConsole* con = console();
  // The global rule's text is replaced with "Bo", which turns Save on.
  globalText(0, "txtString")->selectAll();
  QTest::keyClicks(globalText(0, "txtString"), "Bo");
  ASSERT_TRUE(con->cmdSave()->isEnabled());
  QSignalSpy searched(frm, &frmReSearch::Search);
  QSignalSpy reset(frm, &frmReSearch::Reset);
  QSignalSpy hidden(con, &ReSearchConsole::Hide);

  // Save: nothing happens.
  con->cmdSave()->click();
  EXPECT_TRUE(frm->isVisible());
  EXPECT_EQ(searched.size() + reset.size() + hidden.size(), 0);
  EXPECT_EQ(con->SearchObject().Examinors().Item(1)->Criteria().Item(1)->TextCompare().Value(), "Ann");

  // Reset: Reset, then the window hides; the result stays as it was.
  QObject::connect(frm, &frmReSearch::Reset, [&] { EXPECT_TRUE(frm->isVisible()); });
  con->cmdReset()->click();
  EXPECT_EQ(reset.size(), 1);
  EXPECT_EQ(hidden.size(), 1);
  EXPECT_EQ(searched.size(), 0);
  EXPECT_FALSE(frm->isVisible());
  EXPECT_FALSE(window->ReFiltering());
  // The result keeps only k0, and the window's search still holds "Ann".
  EXPECT_EQ(keys(0), QStringList({"k0"}));
  EXPECT_EQ(window->SearchObject().Examinors().Item(1)->Criteria().Item(1)->TextCompare().Value(),
            "Ann");

  // Reopening shows the result's rules again, not the edit.
  openAgain();
  EXPECT_EQ(globalText(0, "txtString")->text(), "Ann");
  EXPECT_FALSE(con->cmdSave()->isEnabled());

  // Esc: in field mode it cancels, else it resets.
  clickRow(1);
  QTest::keyClick(frm, Qt::Key_Escape);
  EXPECT_TRUE(frm->isVisible());
  EXPECT_TRUE(con->criView()->isVisible());
  QTest::keyClick(frm, Qt::Key_Escape);
  EXPECT_EQ(reset.size(), 2);
  EXPECT_FALSE(frm->isVisible());
}

TEST_F(ReSearch, ThePlacementIsKeptUnderItsOwnSection) {
  invoicesAndBills(false);
  open();
  ASSERT_TRUE(waitDone());
  frmReSearch* frm = openAgain();
  const QSize size = frm->size();
  // Moved by 37 and 23 pixels so the saved placement differs from the default.
  frm->move(frm->pos() + QPoint(37, 23));
  const QPoint moved = frm->pos();
  // The close box unloads it; the next request loads it again where it was.
  frm->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->ReSearchWindow() == nullptr; }, 10000));
  EXPECT_NE(shell.context.settings().value("frmReSearch", "left", ""), "");
  // The stored top is 600, and the window is expected at y 40; the left check below likewise
  // expects the pixel position times 15.
  shell.context.settings().setValue("frmReSearch", "top", QString::number(15 * 40));
  frm = openAgain();
  ASSERT_TRUE(frm);
  EXPECT_EQ(frm->x(), moved.x());
  EXPECT_EQ(frm->y(), 40);
  EXPECT_EQ(frm->size(), size);
  // A window loaded again lists its three rows as before.
  EXPECT_EQ(listTexts().size(), 3);

  // Closing the results window unloads the search-again window with its placement.
  frm->hide();
  frm->move(frm->x() + 5, frm->y());
  // QPointer turns null when the window is destroyed, which the wait below checks.
  QPointer<frmReSearch> watched(frm);
  // Closing the results sub-window also unloads the search-again window and saves the hidden
  // window's last move.
  sub->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 10000));
  EXPECT_EQ(shell.context.settings().value("frmReSearch", "left", "").toInt(),
            (moved.x() + 5) * 15);
}

TEST_F(ReSearch, ButtonsStandInTheirStripsAndTabOrder) {
  invoicesAndBills(true);
  open();
  ASSERT_TRUE(waitDone());
  openAgain();
  ReSearchConsole* con = console();
  // The five strip buttons share one size; OK has a smaller one of its own.
  const QSize strip = toPixels(1200, 495);
  for (JoinedButton* button : {con->cmdMore(), con->cmdLess(), con->cmdSave(), con->cmdSearch(),
                               con->cmdReset()})
    EXPECT_EQ(button->size(), strip) << button->objectName().toStdString();
  EXPECT_EQ(con->cmdOK()->size(), toPixels(1005, 375));
  EXPECT_EQ(con->cmdMore()->Caption(), "More");
  EXPECT_EQ(con->cmdLess()->toolTip(), "Remove last search rule");
  EXPECT_EQ(con->cmdSave()->toolTip(), "Save search rule(s)");
  EXPECT_EQ(con->cmdSearch()->toolTip(), "Submit search request");
  EXPECT_EQ(con->cmdReset()->toolTip(), "Cancel Search Changes");
  EXPECT_EQ(con->cmdCancel()->BackColor(), QColor(64, 64, 64));
  EXPECT_EQ(con->cmdOK()->ForeColor(), QColor(Qt::white));

  const int sw = con->width();
  const int top = con->height() - con->cmdMore()->height();
  EXPECT_EQ(con->criView()->geometry(), QRect(0, 0, sw, top));
  EXPECT_EQ(con->cmdMore()->pos(), QPoint(0, top));
  EXPECT_EQ(con->cmdLess()->pos(), QPoint(con->cmdMore()->width(), top));
  EXPECT_EQ(con->cmdSearch()->geometry().right(), sw - 1);
  EXPECT_EQ(con->cmdSave()->geometry().right() + 1, con->cmdSearch()->x());
  EXPECT_NEAR(con->cmdReset()->geometry().center().x(), sw / 2.0, 1);
  clickRow(1);
  const int fw = con->width();
  EXPECT_EQ(con->cmdCancel()->y(), top);
  // Cancel starts 1.15 of its width left of the centre, with OK directly to its right.
  EXPECT_NEAR(con->cmdCancel()->x(), fw / 2.0 - 1.15 * con->cmdCancel()->width(), 1);
  EXPECT_EQ(con->cmdOK()->x(), con->cmdCancel()->x() + con->cmdCancel()->width());
  EXPECT_LT(con->cmdLess()->geometry().right(), con->cmdCancel()->x());
  EXPECT_LT(con->cmdOK()->geometry().right(), con->cmdSave()->x());

  // The tab order of the console.
  QStringList order;
  QWidget* widget = con->fldView();
  // The focus chain is followed from the field editor, keeping only the console's direct children;
  // the 200-step cap stops the walk when fewer than nine are found.
  for (int i = 0; i < 200 && order.size() < 9; ++i, widget = widget->nextInFocusChain())
    if (widget->parentWidget() == con) order << widget->objectName();
  EXPECT_EQ(order, QStringList({"fldView", "criView", "cmdCancel", "cmdMore", "cmdLess",
                                "cmdSearch", "cmdSave", "cmdOK", "cmdReset"}));
}

// The window in both modes, for a look.
TEST_F(ReSearch, Screenshots) {
  invoicesAndBills(true);
  amountRule(100);
  containsRule("Acme");
  // The second global rule is joined by OR, so the screenshot shows both joins.
  search.Examinors().Item(2)->Criteria().Item(1)->setAndOr("OR");
  open();
  ASSERT_TRUE(waitDone());
  frmReSearch* frm = openAgain();
  EXPECT_TRUE(vorlane::test::saveScreenshot(*frm, "research-global"));
  clickRow(1);
  EXPECT_TRUE(vorlane::test::saveScreenshot(*frm, "research-field"));
}
