// The word scan as a table over three invoices: every mode, with and without a data column,
// the word separators, and blank words.

#include "app/legacy/WordScan.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject.h"
#include "kordocs/Enums.h"

#include <gtest/gtest.h>

using namespace vorlane;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// Text elements at several depths; "FullName" stands under two references of invoice 2.
const char* const kInvoices = R"(<QBXML><QBXMLMsgsRs><InvoiceQueryRs statusCode="0">
<InvoiceRet><TxnID>1-1</TxnID><CustomerRef><FullName>Acme Bakery</FullName></CustomerRef>
  <RefNumber>1001</RefNumber><Memo>Rush order, deliver Monday</Memo><Subtotal>250.00</Subtotal>
  <InvoiceLineRet><Desc>Blue widget</Desc></InvoiceLineRet>
  <InvoiceLineRet><Desc>Red gadget</Desc></InvoiceLineRet></InvoiceRet>
<InvoiceRet><TxnID>2-1</TxnID><CustomerRef><FullName>Smith &amp; Sons</FullName></CustomerRef>
  <ClassRef><FullName>East</FullName></ClassRef><RefNumber>1002</RefNumber>
  <Subtotal>80.00</Subtotal><InvoiceLineRet><Desc>Green WIDGET</Desc></InvoiceLineRet></InvoiceRet>
<InvoiceRet><TxnID>3-1</TxnID><CustomerRef><FullName>blacksmith supply</FullName></CustomerRef>
  <RefNumber>1003</RefNumber><Memo>Paid in full</Memo><Subtotal>1250.00</Subtotal>
  <InvoiceLineRet><Desc>Consulting hours</Desc></InvoiceLineRet></InvoiceRet>
</InvoiceQueryRs></QBXMLMsgsRs></QBXML>)";

class WordScan : public ::testing::Test {
 protected:
  WordScan() {
    auto row = [&](const QString& path, const QString& type) {
      return tags.Add(kordocs::rtINV, "InvoiceQueryRs", 0, 0, path, path.section('/', -1), 1,
                      QString(), true, QString(), type, 0);
    };
    customer = row("//InvoiceRet/CustomerRef/FullName", "STRTYPE");
    row("//InvoiceRet/TxnID", "IDTYPE");
    refNumber = row("//InvoiceRet/RefNumber", "STRTYPE");
    row("//InvoiceRet/Memo", "STRTYPE");
    row("//InvoiceRet/Subtotal", "AMTTYPE");
    row("//InvoiceRet/InvoiceLineRet/Desc", "STRTYPE");
    row("//InvoiceRet/ClassRef/FullName", "STRTYPE");
    tags.Add(kordocs::rtBILL, "BillQueryRs", 0, 0, "//BillRet/Memo", "Memo", 1, QString(), true,
             QString(), "STRTYPE", 0);

    item = search.IncludeItems().Add("InvoiceQueryRq", kordocs::rtINV);
    FillTextSearchColumns(*item, tags);
    doc = Document::parse(kInvoices);
    records = doc.documentElement().getElementsByTagName("InvoiceRet");
  }

  QBXMLTags tags;
  QBXMLTagPtr customer, refNumber;
  SearchObject search;
  IncItem* item = nullptr;
  Document doc;
  platform::xml::NodeList records;
};

}  // namespace

TEST_F(WordScan, SearchColumnsAreTheTypesTextRowsInTableOrder) {
  QStringList paths;
  for (const SearchColumn* column : item->SearchColumns()) paths << column->Column()->TagName();
  EXPECT_EQ(paths, QStringList({"//InvoiceRet/CustomerRef/FullName", "//InvoiceRet/RefNumber",
                                "//InvoiceRet/Memo", "//InvoiceRet/InvoiceLineRet/Desc",
                                "//InvoiceRet/ClassRef/FullName"}));
  FillTextSearchColumns(*item, tags);  // emptied first
  EXPECT_EQ(item->SearchColumns().Count(), 5);
}

TEST_F(WordScan, SplitsAtBlanksAndSeparatorsAndDropsEmptyWords) {
  EXPECT_EQ(SearchWords("zzz,monday;paid:acme"), QStringList({"zzz", "monday", "paid", "acme"}));
  EXPECT_EQ(SearchWords("red  gadget"), QStringList({"red", "gadget"}));
  EXPECT_EQ(SearchWords(" widget "), QStringList({"widget"}));
  EXPECT_EQ(SearchWords(", ;:"), QStringList());
  EXPECT_EQ(SearchWords("a\tb"), QStringList({"a\tb"}));  // only the blank splits
}

TEST_F(WordScan, Table) {
  enum Columns { Own, RefNumberColumn, CustomerColumn };
  struct Case {
    int mode;
    QString search;
    Columns columns;
    // Per invoice the MatchText, or null for not found.
    QString expected[3];
  };
  const QString none;  // null: not found
  const QString blank = "";
  const Case cases[] = {
      // Any word, letter case ignored; every line of a transaction is scanned.
      {kordocs::wsANY, "widget", Own, {"Blue widget", "Green WIDGET", none}},
      {kordocs::wsANYCASE, "widget", Own, {"Blue widget", none, none}},
      // A substring, not a word.
      {kordocs::wsANY, "smith", Own, {none, "Smith & Sons", "blacksmith supply"}},
      // Four words split at ",", ";" and ":"; the first column in order supplies the match.
      {kordocs::wsANY, "zzz,monday;paid:acme", Own,
       {"Acme Bakery", none, "Paid in full"}},
      {kordocs::wsANY, "red  gadget", Own, {"Red gadget", none, none}},
      // An empty piece at either end is no word (it would be in every value).
      {kordocs::wsANY, " widget ", Own, {"Blue widget", "Green WIDGET", none}},
      {kordocs::wsANY, ",;:", Own, {none, none, none}},
      // Elements outside the text columns are not read.
      {kordocs::wsANY, "250", Own, {none, none, none}},
      {kordocs::wsANY, "1-1", Own, {none, none, none}},
      // Phrases: the whole text, its outer blanks trimmed.
      {kordocs::wsPHRASE, "RUSH ORDER", Own, {"Rush order, deliver Monday", none, none}},
      {kordocs::wsPHRASE, " rush order ", Own, {"Rush order, deliver Monday", none, none}},
      {kordocs::wsPHRASE, "widget red", Own, {none, none, none}},
      {kordocs::wsPHRASECASE, "RUSH ORDER", Own, {none, none, none}},
      {kordocs::wsPHRASECASE, "Rush order", Own, {"Rush order, deliver Monday", none, none}},
      // No mode, or an unknown one: nothing.
      {kordocs::wsNONE, "widget", Own, {none, none, none}},
      {7, "widget", Own, {none, none, none}},
      // A blank search lists every record, in any mode, with no match text.
      {kordocs::wsANY, "   ", Own, {blank, blank, blank}},
      {kordocs::wsNONE, "", Own, {blank, blank, blank}},
      {kordocs::wsANY, "", RefNumberColumn, {blank, blank, blank}},
      // A data column: the word modes want an exact, case-sensitive equal.
      {kordocs::wsANY, "1002", RefNumberColumn, {none, "1002", none}},
      {kordocs::wsANY, "100", RefNumberColumn, {none, none, none}},
      {kordocs::wsANY, "acme", CustomerColumn, {none, none, none}},
      {kordocs::wsANY, "acme bakery", CustomerColumn, {none, none, none}},
      {kordocs::wsANYCASE, "x,Acme Bakery", CustomerColumn, {none, none, none}},
      // Every element of the column's name is scanned, whichever reference holds it.
      {kordocs::wsANY, "east", CustomerColumn, {none, none, none}},
      {kordocs::wsANY, "East", CustomerColumn, {none, "East", none}},
      {kordocs::wsANYCASE, "1003 1001", RefNumberColumn, {"1001", none, "1003"}},
      // The phrase modes ignore the flag: containment.
      {kordocs::wsPHRASE, "bakery", CustomerColumn, {"Acme Bakery", none, none}},
      {kordocs::wsPHRASE, "1002", CustomerColumn, {none, none, none}},
  };
  for (const Case& c : cases) {
    search.setWordScan(c.mode);
    search.setSearch(c.search);
    if (c.columns == Own) {
      search.setDataColumn(nullptr);
    } else {
      auto columns = std::make_shared<SearchColumns>();
      columns->Add(c.columns == RefNumberColumn ? refNumber : customer);
      search.setDataColumn(columns);
    }
    WordScanner scanner(search, *item);
    for (int i = 0; i < 3; ++i) {
      const ScanResult result = scanner.CheckRecord(records.at(i));
      const std::string what = "mode " + std::to_string(c.mode) + " \"" +
                               c.search.toStdString() + "\" columns " +
                               std::to_string(c.columns) + " invoice " + std::to_string(i + 1);
      EXPECT_EQ(result.Found, !c.expected[i].isNull()) << what;
      EXPECT_EQ(result.MatchText, c.expected[i].isNull() ? QString() : c.expected[i]) << what;
      // The one-off form gives the same.
      EXPECT_EQ(CheckRecord(search, *item, records.at(i)).MatchText, result.MatchText) << what;
    }
  }
}

TEST_F(WordScan, ScanColumnReadsOneElementNameWithTheGivenFlag) {
  search.setWordScan(kordocs::wsANY);
  search.setSearch("1002 east");
  const Node second = records.at(1);
  EXPECT_EQ(ScanColumn(search, *item, second, "FullName", false).MatchText, "East");
  EXPECT_FALSE(ScanColumn(search, *item, second, "FullName", true).Found);
  EXPECT_EQ(ScanColumn(search, *item, second, "RefNumber", true).MatchText, "1002");
  EXPECT_FALSE(ScanColumn(search, *item, second, "Memo", false).Found);
}

TEST_F(WordScan, AnItemWithoutColumnsFindsNothing) {
  IncItem* bare = search.IncludeItems().Add("CheckQueryRq", kordocs::rtCHK);
  FillTextSearchColumns(*bare, tags);
  search.setWordScan(kordocs::wsANY);
  search.setSearch("");
  EXPECT_FALSE(CheckRecord(search, *bare, records.at(0)).Found);
}
