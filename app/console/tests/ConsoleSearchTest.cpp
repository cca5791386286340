/*
 * Tests the free functions that move a search between the console's panels and a SearchObject2.
 * BuildSearchObject reads the ticked rows, each type's rules, the global rules and the dates into
 * the search and writes the Console settings. ValidateSearch refuses an empty tick set,
 * ShowSearchRows loads a stored set back into the list, and RefreshDefaultColumns follows a
 * reloaded tag table. Each test starts from the same state: an empty Console section, the shared
 * small tag table, and the 34 rows with types 11, 2 and 7 ticked.
 */
#include "ConsoleTestHost.h"

#include "app/console/ConsoleSearch.h"
#include "app/console/ConsoleSettings.h"
#include "app/console/DateControl.h"

#include <QDateEdit>
#include "app/model/AutomationDate.h"
#include "app/model/SearchObject2.h"
#include "korcom01/Enums.h"
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

class BuildingASearch : public ::testing::Test {
 protected:
  BuildingASearch() {
    shell.context.settings().removeSection(QStringLiteral("Console"));
    consoletest::fillTagTable(app());
    consoletest::fillRows(list, *app().enumStrings(), {11, 2, 7});
  }

  AppContext& app() { return shell.context.app(); }
  QBXMLTagPtr tag(int type, const QString& path) {
    // Tag keys are the type number followed by the path: type 11 and "//InvoiceRet/Subtotal" give
    // "11//InvoiceRet/Subtotal".
    return app().tagTable()->Item(QString::number(type) + path);
  }
  RequestSearchRule* rule(int type) {
    // Rules are looked up by the type's query name, the same name the include items are keyed by.
    return list.RequestSearchRules().Item(app().enumStrings()->QueryName(kordocs::RequestTypes(type)));
  }
  QString name(int type) { return app().enumStrings()->QueryName(kordocs::RequestTypes(type)); }
  static QStringList paths(const DisplayColumns& columns) {
    QStringList result;
    // Each column is rendered as path=heading, so order and headings are compared together in one
    // list.
    for (const DisplayColumn* column : columns) result << column->Tag()->TagName() + "=" + column->Heading();
    return result;
  }
  static QStringList paths(const SearchColumns& columns) {
    QStringList result;
    for (const SearchColumn* column : columns) result << column->Column()->TagName();
    return result;
  }
  QString stored(const QString& key) {
    return shell.context.settings().value(QStringLiteral("Console"), key, QStringLiteral("<none>"));
  }
  void amountOver(Examinors& rules, double amount) {
    rules.Add()->Criteria().Add(korcom01::tcGREATERTHAN, korcom01::tctAMOUNT)->NumberCompare().setValue(amount);
  }
  // Every call fills the same search object, so a second build must replace what the first one
  // left, not add to it.
  void build() { BuildSearchObject(search, global, dates, list, app().tagTable(), settings); }

  shelltest::TestShell shell;
  RequestControl list{shell.context.app()};
  DateControl dates;
  ConsoleSettings settings{shell.context.settings()};
  Examinors global;
  SearchObject2 search;
};

TEST_F(BuildingASearch, FollowsTheRowsAndRulesAndWritesTheSettings) {
  RequestSearchRule* bills = rule(2);
  bills->DisplayColumns().Clear();
  bills->DisplayColumns().Add(tag(2, "//BillRet/AmountDue"), QStringLiteral("Due"));
  rule(11)->FieldExaminors().Add()->FieldCriteria().Add(tag(11, "//InvoiceRet/Subtotal"), korcom01::tcGREATERTHAN)
      ->NumberCompare().setValue(500.0);
  ASSERT_TRUE(rule(11)->FieldExaminors().ContainsData());
  amountOver(global, 100);
  search.setName(QStringLiteral("Kept"));
  search.setDescription(QStringLiteral("As it was"));
  search.setID(7);
  search.IncludeItems().Add(name(22), 22);  // a stale one, gone after the build
  // From is later than To on purpose; the build must put the two dates in order.
  dates.setFromDate(QDate(2004, 12, 31));
  dates.setToDate(QDate(2004, 1, 1));
  dates.setDateFilterType(2);

  build();

  QStringList included;
  for (const IncItem* item : search.IncludeItems()) included << item->Name() + "/" + QString::number(item->RequestType());
  // The stale type 22 item is gone. The order follows the rows, which run by ascending type, not
  // the {11, 2, 7} order of the ticks.
  EXPECT_EQ(included, QStringList({name(2) + "/2", name(7) + "/7", name(11) + "/11"}));

  const IncItem* billsItem = search.IncludeItems().Item(name(2));
  EXPECT_EQ(paths(billsItem->DisplayColumns()), QStringList({"//BillRet/AmountDue=Due"}));
  EXPECT_FALSE(billsItem->FieldExaminors().ContainsData());
  // Bills have no field rules, so their search columns come from the global rule. That rule
  // compares amounts, so the one AMTTYPE bill tag, AmountDue, is chosen.
  EXPECT_EQ(paths(billsItem->SearchColumns()), QStringList({"//BillRet/AmountDue"}));

  const IncItem* other = search.IncludeItems().Item(name(7));
  // The tag table has no rows for type 7, so it gets no display columns and no search columns.
  EXPECT_EQ(other->DisplayColumns().Count(), 0);
  EXPECT_EQ(other->SearchColumns().Count(), 0);

  const IncItem* invoices = search.IncludeItems().Item(name(11));
  // Invoices keep their defaults: the tags with a nonzero sequence, in sequence order (1, 2, 3);
  // Memo, with sequence 0, is left out.
  EXPECT_EQ(paths(invoices->DisplayColumns()),
            QStringList({"//InvoiceRet/RefNumber=Number", "//InvoiceRet/CustomerRef/FullName=Customer",
                         "//InvoiceRet/Subtotal=Subtotal"}));
  EXPECT_TRUE(invoices->FieldExaminors().ContainsData());
  EXPECT_EQ(invoices->SearchColumns().Count(), 0) << "field rules replace the search columns";

  // The global rules are a copy; name, description, ID and Max are left alone.
  EXPECT_TRUE(search.Examinors().ReferencesDataType(QStringLiteral("AMTTYPE")));
  global.Clear();
  EXPECT_EQ(search.Examinors().Count(), 1);
  EXPECT_EQ(search.Name(), "Kept");
  EXPECT_EQ(search.Description(), "As it was");
  EXPECT_EQ(search.ID(), 7);
  EXPECT_EQ(search.Max(), 9000);

  // The dates come in order, in the picker too.
  EXPECT_EQ(search.DateFilter(), 2);
  // Both dates come back in ISO form, already swapped into order.
  EXPECT_EQ(search.FormatFrom(), "2004-01-01");
  EXPECT_EQ(search.FormatTo(), "2004-12-31");
  EXPECT_EQ(dates.dtpFrom()->date(), QDate(2004, 1, 1));

  EXPECT_EQ(stored("fromdate"), "2004-01-01");
  EXPECT_EQ(stored("todate"), "2004-12-31");
  // The filter type reaches the search, but the build never writes a datefilter key.
  EXPECT_EQ(stored("datefilter"), "<none>");
  // Every row's include key is written: True for the three ticked types and False for the others.
  // Type 14 has no row, so it gets no key.
  for (int type = 1; type <= 35; ++type) {
    const QString expected = type == 14 ? "<none>" : (type == 2 || type == 7 || type == 11) ? "True" : "False";
    EXPECT_EQ(stored(ConsoleSettings::IncludeKey(type)), expected) << type;
  }
}

TEST_F(BuildingASearch, SearchColumnsFollowTheGlobalRulesDataTypes) {
  build();
  // With no global rules there are no data types to match, so no item gets search columns.
  for (const IncItem* item : search.IncludeItems()) EXPECT_EQ(item->SearchColumns().Count(), 0) << item->Name().toStdString();

  // A text rule makes every STRTYPE tag of a type a search column. This includes Memo, even though
  // its sequence of 0 keeps it out of the display columns.
  global.Add()->Criteria().Add(korcom01::tcCONTAINS, korcom01::tctTEXT)->TextCompare().setValue(QStringLiteral("Acme"));
  build();
  EXPECT_EQ(paths(search.IncludeItems().Item(name(11))->SearchColumns()),
            QStringList({"//InvoiceRet/RefNumber", "//InvoiceRet/CustomerRef/FullName", "//InvoiceRet/Memo"}));
  EXPECT_EQ(paths(search.IncludeItems().Item(name(2))->SearchColumns()), QStringList({"//BillRet/VendorRef/FullName"}));
}

TEST_F(BuildingASearch, NothingTickedIsAnInvalidSearch) {
  EXPECT_TRUE(ValidateSearch(app(), list));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());
  // With every row gone, validation shows the message once through the test shell's dialogs and
  // returns false.
  list.Clear();
  EXPECT_FALSE(ValidateSearch(app(), list));
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Invalid Search");
  EXPECT_EQ(shell.dialogs->messages[0].Message,
            "You must select at least one transaction type, or list, to perform a search.");
}

TEST_F(BuildingASearch, ASavedSetShowsItsRowsAndRules) {
  // What the list showed before is dropped: ticks and edited rules.
  rule(22)->FieldExaminors().Add()->FieldCriteria().Add(tag(11, "//InvoiceRet/Memo"), korcom01::tcEMPTY);
  rule(2)->DisplayColumns().Clear();

  SearchObject2 set;
  IncItem* invoices = set.IncludeItems().Add(name(11), 11);
  invoices->DisplayColumns().Add(tag(11, "//InvoiceRet/Memo"), QStringLiteral("Note"));
  invoices->FieldExaminors().Add()->FieldCriteria().Add(tag(11, "//InvoiceRet/Subtotal"), korcom01::tcGREATERTHAN)
      ->NumberCompare().setValue(10.0);
  // This query name has no row, so loading it ticks nothing and the other items still load.
  set.IncludeItems().Add(QStringLiteral("NoSuchQueryRq"), 99);
  set.IncludeItems().Add(name(2), 2);  // stored without display columns

  ShowSearchRows(set, list);

  QList<int> ticked;
  for (int row = 0; row < list.RowCount(); ++row)
    if (list.RowTicked(row)) ticked << list.RowRequestType(row);
  // Only the set's types end up ticked, in row order; the earlier ticks on 7 are dropped.
  EXPECT_EQ(ticked, QList<int>({2, 11}));
  EXPECT_EQ(paths(rule(11)->DisplayColumns()), QStringList({"//InvoiceRet/Memo=Note"}));
  EXPECT_TRUE(rule(11)->FieldExaminors().ContainsData());
  // An item stored without display columns takes the rule's defaults, and those defaults are
  // written back into the set's item as well.
  EXPECT_EQ(paths(rule(2)->DisplayColumns()), paths(rule(2)->DefaultColumns()));
  EXPECT_EQ(paths(set.IncludeItems().Item(name(2))->DisplayColumns()),
            QStringList({"//BillRet/VendorRef/FullName=Vendor", "//BillRet/AmountDue=Amount Due"}));
  // A row outside the set loses its edited rules too: type 22's field rule is cleared.
  EXPECT_EQ(rule(22)->FieldExaminors().Count(), 0);
}

// When the tag table is reloaded, each rule's defaults are rebuilt from the new rows. A rule still
// showing its old defaults takes the new ones; a rule the user changed keeps its columns, pointed
// at the new tag rows.
TEST_F(BuildingASearch, DefaultColumnsFollowAReloadedTagTableUnlessTheUserChangedThem) {
  rule(2)->DisplayColumns().Clear();
  rule(2)->DisplayColumns().Add(tag(2, "//BillRet/AmountDue"), QStringLiteral("Due"));

  // The reload of a preferences Finish: new rows, Subtotal now first and Memo shown.
  QBXMLTags& tags = *app().tagTable();
  // Clearing and adding again creates new tag objects, which is why the last check compares tag
  // pointers.
  tags.Clear();
  const auto add = [&](int code, const char* path, const char* heading, int sequence, const char* type) {
    consoletest::addTagRow(tags, code, path, heading, sequence, type);
  };
  // With these sequences the invoice order becomes Subtotal (1), Number (2), Memo (3); Customer's
  // 0 drops it.
  add(11, "//InvoiceRet/RefNumber", "Number", 2, "STRTYPE");
  add(11, "//InvoiceRet/CustomerRef/FullName", "Customer", 0, "STRTYPE");
  add(11, "//InvoiceRet/Subtotal", "Subtotal", 1, "AMTTYPE");
  add(11, "//InvoiceRet/Memo", "Memo", 3, "STRTYPE");
  add(2, "//BillRet/VendorRef/FullName", "Vendor", 2, "STRTYPE");
  add(2, "//BillRet/AmountDue", "Amount", 1, "AMTTYPE");

  RefreshDefaultColumns(list.RequestSearchRules(), &tags);

  const QStringList invoices({"//InvoiceRet/Subtotal=Subtotal", "//InvoiceRet/RefNumber=Number", "//InvoiceRet/Memo=Memo"});
  EXPECT_EQ(paths(rule(11)->DefaultColumns()), invoices);
  EXPECT_EQ(paths(rule(11)->DisplayColumns()), invoices);
  EXPECT_EQ(paths(rule(2)->DefaultColumns()),
            QStringList({"//BillRet/AmountDue=Amount", "//BillRet/VendorRef/FullName=Vendor"}));
  EXPECT_EQ(paths(rule(2)->DisplayColumns()), QStringList({"//BillRet/AmountDue=Due"}));
  // Item(1) returns the only column here, so Item indices start at 1.
  EXPECT_EQ(rule(2)->DisplayColumns().Item(1)->Tag(), tag(2, "//BillRet/AmountDue")) << "moved onto the new row";
}

}  // namespace
