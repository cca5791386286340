/*
 * Tests saved search definitions through IOManager. Each test builds a SearchObject2 with included
 * request types, field rules, global rules, value lists and display columns, then saves it with
 * SaveSearchObject. It reads the search back through SearchObjects and compares it as text via
 * describe, or compares raw table dumps. The cases cover the replace question for a taken name,
 * the 50-character name limit, letter-case matching, replacement on resave, failed writes that
 * leave the tables unchanged, deletion, rules whose tag is gone, and closed or unreadable
 * databases.
 */
#include "DatabaseTestSupport.h"

#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject2.h"
#include "korcom01/Enums.h"
#include "kordocs/EnumStrings.h"

#include <QSignalSpy>

using namespace dbtest;
using namespace vorlane;
using namespace korcom01;

namespace {

// Every table a saved search writes to, in the order dump reads them. kSearchTables.mid(2) skips
// Search and Search Include.
const QStringList kSearchTables{
    "Search", "Search Include", "Include Data", "Examinor", "Criterion", "Criterion TextList",
    "Criterion NumberList", "FieldExaminor", "FieldCriterion", "FieldCriterion TextList",
    "FieldCriterion NumberList"};

QString valueText(const CompareData& value) {
  // "-" marks a value that was never set, so it stays distinct from empty text.
  return value.ContainsData() ? value.TextValue() : QStringLiteral("-");
}

QString listText(const CompareList& list) {
  QStringList members;
  // Members print as Index:text, for example [1:Acme,2:O'Hara].
  for (const CompareData* member : list) members << QStringLiteral("%1:%2").arg(member->Index()).arg(member->TextValue());
  return QLatin1Char('[') + members.join(u',') + QLatin1Char(']');
}

template <typename Rule>
QString valuesText(const Rule& rule) {
  return QStringLiteral("'%1' text %2 number %3 from %4 to %5 texts %6 numbers %7")
      .arg(rule.AndOr(), valueText(rule.TextCompare()), valueText(rule.NumberCompare()),
           valueText(rule.NumberRange().A()), valueText(rule.NumberRange().B()),
           listText(rule.TextList()), listText(rule.NumberList()));
}

// A search definition as text: everything that is stored, in collection order with Index.
QStringList describe(const SearchObject2& search) {
  // The dates print with 12 significant digits. With the default 6, 38100.25 would print as
  // 38100.2.
  QStringList lines{QStringLiteral("search %1 '%2' filter %3 from %4 to %5")
                        .arg(search.Name(), search.Description())
                        .arg(search.DateFilter())
                        .arg(QString::number(search.FromDate(), 'g', 12),
                             QString::number(search.ToDate(), 'g', 12))};
  // Nesting order: each include with its field groups, their rules, then its columns; after all
  // includes come the global groups and their rules.
  for (const IncItem* item : search.IncludeItems()) {
    lines << QStringLiteral("include %1 %2 %3").arg(item->Index()).arg(item->Name()).arg(item->RequestType());
    for (const FieldExaminor* group : item->FieldExaminors()) {
      lines << QStringLiteral("  field group %1").arg(group->Index());
      for (const FieldCriterion* rule : group->FieldCriteria())
        lines << QStringLiteral("    %1 %2 op %3 %4").arg(rule->Index()).arg(rule->Field()->TagName()).arg(rule->Operand()).arg(valuesText(*rule));
    }
    for (const DisplayColumn* column : item->DisplayColumns())
      lines << QStringLiteral("  column %1 %2 '%3'").arg(column->Index()).arg(column->Tag()->TagName(), column->Heading());
  }
  for (const Examinor* group : search.Examinors()) {
    lines << QStringLiteral("group %1").arg(group->Index());
    for (const Criterion* rule : group->Criteria())
      lines << QStringLiteral("  %1 op %2 type %3 %4").arg(rule->Index()).arg(rule->Operand()).arg(rule->DataType()).arg(valuesText(*rule));
  }
  return lines;
}

class SavedSearches : public DatabaseTest {
 protected:
  void SetUp() override {
    // Five tags over request codes 2 and 11; AmountDue and Subtotal are AMTTYPE, the rest STRTYPE.
    writeTagFile({tagRow(2, "//BillRet/VendorRef/FullName", "Vendor", 1),
                  tagRow(2, "//BillRet/AmountDue", "Amount Due", 2, QStringLiteral("AMTTYPE")),
                  tagRow(2, "//BillRet/Memo", "Memo", 3),
                  tagRow(11, "//InvoiceRet/CustomerRef/FullName", "Customer", 1),
                  tagRow(11, "//InvoiceRet/Subtotal", "Subtotal", 2, QStringLiteral("AMTTYPE"))});
    ASSERT_TRUE(manager->CheckDatabase(dbPath()));
    ASSERT_TRUE(manager->InitDataA());
    // InitDataA filled the context's in-memory tag table as well as the database.
    ASSERT_EQ(context.tagTable()->Count(), 5);
  }

  QBXMLTagPtr tag(int code, const char* tagName) {
    // The tag table is keyed by the code followed by the tag path, for example "2//BillRet/Memo".
    return context.tagTable()->Item(QString::number(code) + QLatin1String(tagName));
  }

  IncItem* include(SearchObject2& search, int requestType) {
    // The include is named by the request type's query name, such as BillQueryRq in
    // kFullSearchRead.
    return search.IncludeItems().Add(
        context.enumStrings()->QueryName(kordocs::RequestTypes(requestType)), requestType);
  }

  // A search with global rules, field rules, value lists with gaps, ranges and display columns
  // for two request types, the invoices included before the bills.
  std::unique_ptr<SearchObject2> fullSearch(const QString& name) {
    auto search = std::make_unique<SearchObject2>();
    search->setName(name);
    search->setDescription(QStringLiteral("Large bills and invoices"));
    search->setDateFilter(1);
    search->setFromDate(38000.5);
    search->setToDate(38100.25);

    // Invoices are added first, yet kFullSearchRead shows the bills as include 1 when read back.
    IncItem* invoices = include(*search, kordocs::rtINV);
    FieldCriterion* customer =
        invoices->FieldExaminors().Add()->FieldCriteria().Add(tag(11, "//InvoiceRet/CustomerRef/FullName"), tcISIN);
    customer->TextList().Add(QStringLiteral("Acme"));
    // The member holding only spaces is not stored, so the list reads back as [1:Acme,2:O'Hara].
    // O'Hara carries a quote into the SQL.
    customer->TextList().Add(QStringLiteral("  "));
    customer->TextList().Add(QStringLiteral("O'Hara"));
    invoices->DisplayColumns().Add(tag(11, "//InvoiceRet/Subtotal"), QStringLiteral("Net"));

    IncItem* bills = include(*search, kordocs::rtBILL);
    // This group has no rules, so it is not stored and the bills read back with a single field
    // group numbered 1.
    bills->FieldExaminors().Add();  // no rules: not stored
    FieldExaminor* billRules = bills->FieldExaminors().Add();
    FieldCriterion* amount = billRules->FieldCriteria().Add(tag(2, "//BillRet/AmountDue"), tcBETWEEN);
    amount->setAndOr(QStringLiteral("And"));
    // Only the upper bound is set, so the row stores NULL for from_number and 500.0 for to_number.
    amount->NumberRange().B().setValue(500.0);
    FieldCriterion* memo = billRules->FieldCriteria().Add(tag(2, "//BillRet/Memo"), tcCONTAINS);
    memo->TextCompare().setValue(QStringLiteral("rent"));
    // The empty heading reads back as "Vendor", the tag's default heading.
    bills->DisplayColumns().Add(tag(2, "//BillRet/VendorRef/FullName"), QString());
    bills->DisplayColumns().Add(tag(2, "//BillRet/AmountDue"), QStringLiteral("Due"));

    Criterion* contains = search->Examinors().Add()->Criteria().Add(tcCONTAINS, tctTEXT);
    contains->TextCompare().setValue(QStringLiteral("fuel"));
    // A rule with no value is not stored, and its group is dropped with it. Examinor then stores
    // sequences 1 and 3, which read back as groups 1 and 2.
    search->Examinors().Add()->Criteria().Add(tcEQUAL, tctNUMBER);  // no value: not stored
    Examinor* numbers = search->Examinors().Add();
    Criterion* greater = numbers->Criteria().Add(tcGREATERTHAN, tctNUMBER);
    greater->NumberCompare().setValue(100.0);
    Criterion* among = numbers->Criteria().Add(tcISIN, tctNUMBER);
    among->setAndOr(QStringLiteral("Or"));
    among->NumberList().Add(1.5);
    // The empty member leaves a gap: stored sequences are 1 and 3, and read back they become
    // indexes 1 and 2.
    among->NumberList().Add(QString());
    among->NumberList().Add(3.0);
    return search;
  }

  // Every row of the saved-search tables, table by table.
  QStringList dump() {
    QStringList rows;
    for (const QString& table : kSearchTables)
      for (const QString& row : raw(dbPath(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)))
        rows << table + QLatin1String(": ") + row;
    return rows;
  }

  SearchObject2* readBack(std::unique_ptr<SearchObject2s>& holder, const QString& name) {
    // The holder owns the collection; the returned pointer is valid only while the holder keeps
    // it. It is null when SearchObjects returns null.
    holder = manager->SearchObjects();
    return holder ? holder->Item(name) : nullptr;
  }
};

// What fullSearch reads back as. The first line has an empty description, so each test swaps in
// its own. The op and type numbers are the stored operand and data type values.
const QStringList kFullSearchRead{
    "search Large bills '' filter 1 from 38000.5 to 38100.25",
    "include 1 BillQueryRq 2",
    "  field group 1",
    "    1 //BillRet/AmountDue op 76 'And' text - number - from - to 500 texts [] numbers []",
    "    2 //BillRet/Memo op 130 '' text rent number - from - to - texts [] numbers []",
    "  column 1 //BillRet/VendorRef/FullName 'Vendor'",
    "  column 2 //BillRet/AmountDue 'Due'",
    "include 2 InvoiceQueryRq 11",
    "  field group 1",
    "    1 //InvoiceRet/CustomerRef/FullName op 206 '' text - number - from - to - texts [1:Acme,2:O'Hara] numbers []",
    "  column 1 //InvoiceRet/Subtotal 'Net'",
    "group 1",
    "  1 op 130 type 128 '' text fuel number - from - to - texts [] numbers []",
    "group 2",
    "  1 op 74 type 64 '' text - number 100 from - to - texts [] numbers []",
    "  2 op 206 type 64 'Or' text - number - from - to - texts [] numbers [1:1.5,2:3]",
};

}  // namespace

TEST_F(SavedSearches, ASavedSearchReadsBackInOrderWithTheProgramsTagRows) {
  const auto search = fullSearch(QStringLiteral("Large bills"));
  QSignalSpy errors(manager.get(), &IOManager::ErrorOccurred);
  ASSERT_TRUE(manager->SaveSearchObject(search.get()));
  EXPECT_EQ(errors.count(), 0);
  // Saving does not set the object's ID; the stored id is seen only on read back.
  EXPECT_EQ(search->ID(), 0);

  std::unique_ptr<SearchObject2s> all;
  SearchObject2* read = readBack(all, QStringLiteral("Large bills"));
  ASSERT_NE(read, nullptr);
  QStringList expected = kFullSearchRead;
  expected[0] = QStringLiteral("search Large bills 'Large bills and invoices' filter 1 from 38000.5 to 38100.25");
  EXPECT_EQ(describe(*read), expected);
  EXPECT_EQ(read->ID(), raw(dbPath(), QStringLiteral("SELECT id FROM Search"))[0].toInt());
  EXPECT_EQ(read->Max(), 9000);
  const FieldCriterion* amount = read->IncludeItems().Item(1)->FieldExaminors().Item(1)->FieldCriteria().Item(1);
  // Read-back rules and columns point at the same tag objects the context's tag table holds.
  EXPECT_EQ(amount->Field(), tag(2, "//BillRet/AmountDue"));
  EXPECT_EQ(read->IncludeItems().Item(2)->DisplayColumns().Item(1)->Tag(), tag(11, "//InvoiceRet/Subtotal"));

  // The stored rows: list members keep their positions with the gap, values only when set.
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT sequence, number_compare FROM \"Criterion NumberList\"")),
            (QStringList{QStringLiteral("1|1.5"), QStringLiteral("3|3.0")}));
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT text_compare, number_compare, from_number, to_number "
                                         "FROM FieldCriterion WHERE operand = 76")),
            QStringList{QStringLiteral("~|~|~|500.0")});
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT sequence FROM Examinor ORDER BY sequence")),
            (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

TEST_F(SavedSearches, SearchesComeBackInNameOrderAndAnEmptyTableGivesNone) {
  // An empty table gives an empty collection, not null. A null search is refused.
  ASSERT_NE(manager->SearchObjects(), nullptr);
  EXPECT_EQ(manager->SearchObjects()->Count(), 0);
  EXPECT_FALSE(manager->SaveSearchObject(nullptr));
  for (const char* name : {"gamma", "Alpha", "beta"}) {
    SearchObject2 search;
    search.setName(QLatin1String(name));
    include(search, kordocs::rtBILL);
    ASSERT_TRUE(manager->SaveSearchObject(&search));
  }
  const auto all = manager->SearchObjects();
  QStringList names;
  for (const SearchObject2* search : *all) names << search->Name();
  // Names come back in order ignoring case: Alpha, beta, gamma, although gamma was saved first.
  EXPECT_EQ(names, (QStringList{"Alpha", "beta", "gamma"}));
}

TEST_F(SavedSearches, ANameTakenInAnyLetterCaseIsReplacedOnlyAfterOk) {
  ASSERT_TRUE(manager->SaveSearchObject(fullSearch(QStringLiteral("Large bills")).get()));
  const QStringList before = dump();

  SearchObject2 other;
  other.setName(QStringLiteral("LARGE BILLS"));
  include(other, kordocs::rtINV);
  // Answer 2 declines the replace. SaveDeclined separates a decline from a failure, and the dump
  // shows nothing changed.
  dialogs->answers = {2};
  EXPECT_FALSE(other.Name().isEmpty());
  EXPECT_FALSE(manager->SaveSearchObject(&other));
  EXPECT_TRUE(manager->SaveDeclined());
  ASSERT_EQ(dialogs->questions.size(), 1);
  EXPECT_EQ(dialogs->questions[0].first, QStringLiteral("Save Search As ..."));
  EXPECT_EQ(dialogs->questions[0].second,
            QStringLiteral("A search definition already exists with that name.  Click OK to replace "
                           "it, or CANCEL to enter a different name."));
  EXPECT_EQ(dump(), before);

  // Esc on the question declines as well.
  dialogs->answers = {5};
  EXPECT_FALSE(manager->SaveSearchObject(&other));
  EXPECT_TRUE(manager->SaveDeclined());
  // After a decline SavedID stays 0.
  EXPECT_EQ(manager->SavedID(), 0);
  EXPECT_EQ(dump(), before);

  // Answer 1 accepts the replace. Only the new name's row remains, with id SavedID, and the old
  // search's child rows are gone. The new search has one include and nothing else, so only Search
  // Include has a row.
  dialogs->answers = {1};
  ASSERT_TRUE(manager->SaveSearchObject(&other));
  EXPECT_FALSE(manager->SaveDeclined());
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT name FROM Search")), QStringList{QStringLiteral("LARGE BILLS")});
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT id FROM Search")), QStringList{QString::number(manager->SavedID())});
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Search Include")), 1);
  for (const QString& table : kSearchTables.mid(2)) EXPECT_EQ(rowCount(dbPath(), table), 0) << table.toStdString();
}

TEST_F(SavedSearches, NamesWithQuotesAndNonAsciiLettersAreStoredAndFoundAsTyped) {
  // An apostrophe, double quotes and non-ASCII letters test both quoting and case matching beyond
  // ASCII.
  const QString name = QStringLiteral("O'Brien \"Bills\" Müller – Ñandú");
  SearchObject2 search;
  search.setName(name);
  include(search, kordocs::rtBILL);
  ASSERT_TRUE(manager->SaveSearchObject(&search));
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT name FROM Search")), QStringList{name});
  std::unique_ptr<SearchObject2s> all;
  ASSERT_NE(readBack(all, name), nullptr);

  // The same name again is found: the question is asked.
  dialogs->answers = {2};
  EXPECT_FALSE(manager->SaveSearchObject(&search));
  EXPECT_EQ(dialogs->questions.size(), 1);

  // So is the name with its accented letters in the other case; after OK it replaces the first.
  SearchObject2 upper;
  // Uppercase Ü, Ñ and Ú still match the stored name, so the question is asked again.
  upper.setName(QStringLiteral("O'BRIEN \"BILLS\" MÜLLER – ÑANDÚ"));
  include(upper, kordocs::rtINV);
  dialogs->answers = {1};
  EXPECT_TRUE(manager->SaveSearchObject(&upper));
  EXPECT_EQ(dialogs->questions.size(), 2);
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT name FROM Search")), QStringList{upper.Name()});
  SearchObject2* read = readBack(all, upper.Name());
  ASSERT_NE(read, nullptr);
  // The replace leaves one search, now holding the invoice include.
  EXPECT_EQ(all->Count(), 1);
  ASSERT_EQ(read->IncludeItems().Count(), 1);
  EXPECT_EQ(read->IncludeItems().Item(1)->RequestType(), kordocs::rtINV);
}

// The name field holds 50 characters, counted as whole characters like the save dialog counts
// them: 50 emoji (100 UTF-16 units) fit and come back whole, a 51st character does not fit.
TEST_F(SavedSearches, TheNameHoldsFiftyWholeCharactersWhateverTheirSize) {
  // One character outside the Basic Multilingual Plane, two UTF-16 units.
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
  QString emoji;
  for (int i = 0; i < 50; ++i) emoji += smile;
  // The second name is 49 x's plus one emoji: 50 characters in 51 UTF-16 units.
  for (const QString& name : {emoji, QString(49, u'x') + smile}) {
    SearchObject2 search;
    search.setName(name);
    include(search, kordocs::rtBILL);
    ASSERT_TRUE(manager->SaveSearchObject(&search));
    std::unique_ptr<SearchObject2s> all;
    ASSERT_NE(readBack(all, name), nullptr);
    // Found again by that name: the question is asked.
    dialogs->answers = {2};
    EXPECT_FALSE(manager->SaveSearchObject(&search));
    EXPECT_TRUE(manager->SaveDeclined());
  }
  EXPECT_EQ(dialogs->questions.size(), 2);

  SearchObject2 tooLong;
  // 51 characters is a failure, not a decline: one error signal, and Search keeps only the two
  // earlier rows.
  tooLong.setName(QString(50, u'x') + smile);
  include(tooLong, kordocs::rtBILL);
  QSignalSpy errors(manager.get(), &IOManager::ErrorOccurred);
  EXPECT_FALSE(manager->SaveSearchObject(&tooLong));
  EXPECT_FALSE(manager->SaveDeclined());
  EXPECT_EQ(errors.count(), 1);
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Search")), 2);
}

// One notion of the same name: "Maße" and "Masse" are two searches in the database, in memory
// and to the save's question; "MASSE" is "Masse" everywhere.
TEST_F(SavedSearches, NamesThatDifferByASharpSAreTwoEverywhere) {
  // "Maße" and "Masse" raise no question and become two rows.
  for (const char* name : {"Maße", "Masse"}) {
    SearchObject2 search;
    search.setName(QString::fromUtf8(name));
    include(search, kordocs::rtBILL);
    ASSERT_TRUE(manager->SaveSearchObject(&search));
  }
  EXPECT_TRUE(dialogs->questions.isEmpty());
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Search")), 2);
  const auto all = manager->SearchObjects();
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->Count(), 2);
  // The collection's lookup ignores letter case, but ß does not match "SS".
  ASSERT_NE(all->Item(QString::fromUtf8("MAßE")), nullptr);
  EXPECT_EQ(all->Item(QString::fromUtf8("MAßE"))->Name(), QString::fromUtf8("Maße"));
  ASSERT_NE(all->Item(QStringLiteral("MASSE")), nullptr);
  EXPECT_EQ(all->Item(QStringLiteral("MASSE"))->Name(), QStringLiteral("Masse"));

  SearchObject2 again;
  again.setName(QStringLiteral("MASSE"));
  include(again, kordocs::rtINV);
  dialogs->answers = {2};
  EXPECT_FALSE(manager->SaveSearchObject(&again));
  // "MASSE" matches "Masse", so the question is asked; Cancel leaves both rows.
  EXPECT_EQ(dialogs->questions.size(), 1);
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Search")), 2);
}

TEST_F(SavedSearches, ASearchReadBackReplacesItsStoredVersionUnderItsOwnOrANewName) {
  const auto search = fullSearch(QStringLiteral("Large bills"));
  ASSERT_TRUE(manager->SaveSearchObject(search.get()));
  // The same object again holds ID 0, so its own earlier save is another search.
  dialogs->answers = {2};
  EXPECT_FALSE(manager->SaveSearchObject(search.get()));
  EXPECT_EQ(dialogs->questions.size(), 1);

  std::unique_ptr<SearchObject2s> all;
  SearchObject2* read = readBack(all, QStringLiteral("Large bills"));
  ASSERT_NE(read, nullptr);
  const int firstId = read->ID();
  // The read-back object carries its stored ID, so saving it replaces its own row without a
  // question. The row gets a new, higher id.
  ASSERT_TRUE(manager->SaveSearchObject(read));
  EXPECT_EQ(dialogs->questions.size(), 1);
  const QStringList ids = raw(dbPath(), QStringLiteral("SELECT id FROM Search"));
  ASSERT_EQ(ids.size(), 1);
  EXPECT_GT(ids[0].toInt(), firstId);  // ids are never reused

  SearchObject2* again = readBack(all, QStringLiteral("Large bills"));
  ASSERT_NE(again, nullptr);
  // Renaming a read-back search replaces its old row instead of adding one: only "Renamed"
  // remains.
  again->setName(QStringLiteral("Renamed"));
  ASSERT_TRUE(manager->SaveSearchObject(again));
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT name FROM Search")), QStringList{QStringLiteral("Renamed")});
  SearchObject2* renamed = readBack(all, QStringLiteral("Renamed"));
  ASSERT_NE(renamed, nullptr);
  QStringList expected = kFullSearchRead;
  expected[0] = QStringLiteral("search Renamed 'Large bills and invoices' filter 1 from 38000.5 to 38100.25");
  EXPECT_EQ(describe(*renamed), expected);
}

TEST_F(SavedSearches, ASearchWithoutIncludedRequestTypesLeavesNothing) {
  SearchObject2 search;
  search.setName(QStringLiteral("Empty"));
  QSignalSpy errors(manager.get(), &IOManager::ErrorOccurred);
  EXPECT_FALSE(manager->SaveSearchObject(&search));
  EXPECT_EQ(errors.count(), 0);
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Search")), 0);
}

TEST_F(SavedSearches, AFailedWriteIsReportedOnceAndLeavesTheDatabaseAsItWas) {
  ASSERT_TRUE(manager->SaveSearchObject(fullSearch(QStringLiteral("Large bills")).get()));
  const QStringList before = dump();
  std::unique_ptr<SearchObject2s> all;
  SearchObject2* read = readBack(all, QStringLiteral("Large bills"));
  ASSERT_NE(read, nullptr);
  // A third global rule whose text is longer than its column.
  Criterion* tooLong = read->Examinors().Item(2)->Criteria().Add(tcCONTAINS, tctTEXT);
  // The failure comes from the criterion writer, after the Search row and earlier rules were
  // already written in the same save.
  tooLong->TextCompare().setValue(QString(51, u'x'));

  QSignalSpy errors(manager.get(), &IOManager::ErrorOccurred);
  EXPECT_FALSE(manager->SaveSearchObject(read));
  EXPECT_FALSE(manager->SaveDeclined());
  ASSERT_EQ(errors.count(), 1);
  // Signal arguments: index 3 names the failing function, index 0 holds a nonzero error number.
  EXPECT_EQ(errors[0][3].toString(), QStringLiteral("IOManager::SaveCriterion"));
  EXPECT_NE(errors[0][0].toInt(), 0);
  // The old version stays, row for row.
  EXPECT_EQ(dump(), before);

  // A display column whose tag row is missing from "Basics" fails its own writer.
  SearchObject2 dangling;
  dangling.setName(QStringLiteral("Dangling"));
  auto stray = std::make_shared<QBXMLTag>();
  stray->setTagName(QStringLiteral("//BillRet/Nothing"));
  // No Basics row has id 99999.
  stray->setID(99999);
  include(dangling, kordocs::rtBILL)->DisplayColumns().Add(stray, QStringLiteral("x"));
  EXPECT_FALSE(manager->SaveSearchObject(&dangling));
  ASSERT_EQ(errors.count(), 2);
  EXPECT_EQ(errors[1][3].toString(), QStringLiteral("IOManager::SaveDisplayColumns"));
  // Again one signal, and the tables are unchanged.
  EXPECT_EQ(dump(), before);
}

TEST_F(SavedSearches, DeletingASearchRemovesAllItsRowsAndNoOther) {
  ASSERT_TRUE(manager->SaveSearchObject(fullSearch(QStringLiteral("First")).get()));
  const QStringList onlyFirst = dump();
  ASSERT_TRUE(manager->SaveSearchObject(fullSearch(QStringLiteral("Second")).get()));
  // Id 0 matches no stored search.
  EXPECT_FALSE(manager->DeleteSearchObject(0));

  std::unique_ptr<SearchObject2s> all;
  SearchObject2* second = readBack(all, QStringLiteral("Second"));
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(manager->DeleteSearchObject(second->ID()));
  EXPECT_FALSE(manager->DeleteSearchObject(second->ID()));
  // The second delete finds nothing. The first search's rows are exactly as they were before the
  // second was saved.
  EXPECT_EQ(dump(), onlyFirst);
  ASSERT_NE(readBack(all, QStringLiteral("First")), nullptr);
  EXPECT_EQ(all->Count(), 1);
}

TEST_F(SavedSearches, RulesAndColumnsWhoseTagRowIsGoneAreSkippedAndTheRestLoads) {
  ASSERT_TRUE(manager->SaveSearchObject(fullSearch(QStringLiteral("Large bills")).get()));
  SearchObject2 other;
  other.setName(QStringLiteral("Other"));
  include(other, kordocs::rtINV)->DisplayColumns().Add(tag(11, "//InvoiceRet/Subtotal"), QString());
  ASSERT_TRUE(manager->SaveSearchObject(&other));
  // The tag is removed only from the in-memory table; the database rows stay. When the searches
  // are read, the rule and column on this tag are skipped.
  context.tagTable()->Remove(QStringLiteral("2//BillRet/AmountDue"));

  const auto all = manager->SearchObjects();
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->Count(), 2);
  QStringList expected = kFullSearchRead;
  expected[0] = QStringLiteral("search Large bills 'Large bills and invoices' filter 1 from 38000.5 to 38100.25");
  // Drops the AmountDue column line; the Memo rule is renumbered 1 and its old line removed.
  // Column 1 keeps its number.
  expected.removeAt(6);
  expected[3] = QStringLiteral("    1 //BillRet/Memo op 130 '' text rent number - from - to - texts [] numbers []");
  expected.removeAt(4);
  EXPECT_EQ(describe(*all->Item(1)), expected);
  // The other search's column is on an untouched tag, so it still loads.
  EXPECT_EQ(all->Item(2)->IncludeItems().Item(1)->DisplayColumns().Count(), 1);
}

TEST_F(SavedSearches, ADatabaseThatCannotBeOpenedIsToldOnce) {
  ASSERT_TRUE(manager->SaveSearchObject(fullSearch(QStringLiteral("Kept")).get()));
  manager->CloseDatabase();
  const QByteArray good = fileBytes(dbPath());
  ASSERT_FALSE(good.isEmpty());
  // The file keeps SQLite's 16-byte header text, but the rest is not a database.
  vorlane::test::writeFileBytes(dbPath(), QByteArray("SQLite format 3", 16) + QByteArray(8192, 'x'));

  // The load tells why the database cannot be used; the saved searches are none, told no more.
  const qsizetype before = dialogs->messages.size();
  manager->LoadData();
  ASSERT_EQ(dialogs->messages.size(), before + 1);
  // One message, captioned "Vorlane::LoadData".
  EXPECT_EQ(dialogs->messages.last().first, QStringLiteral("Vorlane::LoadData"));
  QSignalSpy errors(manager.get(), &IOManager::ErrorOccurred);
  // From the unreadable file: an empty collection, with no further message and no error signal.
  const auto none = manager->SearchObjects();
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Count(), 0);
  EXPECT_EQ(dialogs->messages.size(), before + 1);
  EXPECT_EQ(errors.count(), 0);

  // Once it opens again, the searches are read; closed without a told failure, the read fails.
  vorlane::test::writeFileBytes(dbPath(), good);
  manager->LoadData();
  // With the good bytes restored, loading adds no message.
  EXPECT_EQ(dialogs->messages.size(), before + 1);
  ASSERT_NE(manager->SearchObjects(), nullptr);
  EXPECT_EQ(manager->SearchObjects()->Count(), 1);
  manager->CloseDatabase();
  // After a plain close, SearchObjects returns null.
  EXPECT_EQ(manager->SearchObjects(), nullptr);
}

TEST_F(SavedSearches, ASaveWithoutAnOpenDatabaseIsReportedByTheSaveItself) {
  manager->CloseDatabase();
  QSignalSpy errors(manager.get(), &IOManager::ErrorOccurred);
  // With no open database, the save emits one error, from SaveSearchObject itself. The delete then
  // fails and leaves the last error set.
  EXPECT_FALSE(manager->SaveSearchObject(fullSearch(QStringLiteral("Closed")).get()));
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors[0][3].toString(), QStringLiteral("IOManager::SaveSearchObject"));
  EXPECT_EQ(manager->SearchObjects(), nullptr);
  EXPECT_FALSE(manager->DeleteSearchObject(1));
  EXPECT_TRUE(manager->LastError().isError());
}
