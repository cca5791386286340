/*
 * Tests ResponseFilter, which reads one QBXML response for one included request of a search and
 * returns a FilterOutcome: whether the XML was well formed, an error text, how many records of the
 * request's type were read, whether progress stopped it, and the rows that passed. The fixture
 * builds a tag table over an AppContext, a search with two global rule groups, and an invoice
 * include item with three display columns. Each test adds search columns or field rules and then
 * calls Fill on XML built by the invoice and response helpers. Count is the number of records
 * read, not the number of hits: five invoices read can give three rows.
 */
#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "app/model/ResponseFilter.h"
#include "app/model/SearchObject2.h"
#include "korcom01/Enums.h"
#include "kordocs/EnumStrings.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace korcom01;

namespace {

// Invoices and customers of a small response, invoice columns of the tag table, and a search
// whose global rules are {amount > 100} OR {text contains "smi"}.
class Filter : public ::testing::Test {
 protected:
  Filter() : tags(&context) {
    // Every filter is built from *context.enumStrings(), so the strings must be installed before
    // any filter is made.
    context.setEnumStrings(std::make_unique<kordocs::EnumStrings>());
    // All four tag rows belong to the invoice response; paid is never displayed and is only used
    // as a field-rule column.
    customer = row("//InvoiceRet/CustomerRef/FullName", "STRTYPE");
    memo = row("//InvoiceRet/Memo", "STRTYPE");
    amount = row("//InvoiceRet/InvoiceLineRet/Amount", "AMTTYPE");
    paid = row("//InvoiceRet/IsPaid", "BOOLTYPE");

    search.Examinors().Add()->Criteria().Add(tcGREATERTHAN, tctNUMBER)->NumberCompare().setValue(100);
    search.Examinors().Add()->Criteria().Add(tcCONTAINS, tctTEXT)->TextCompare().setValue("smi");
    // The order of the display columns is the order of each row's Values: customer, memo, amount.
    invoices = search.IncludeItems().Add("InvoiceQueryRq", kordocs::rtINV);
    invoices->DisplayColumns().Add(customer, "Customer");
    invoices->DisplayColumns().Add(memo, "Memo");
    invoices->DisplayColumns().Add(amount, "Amount");
  }

  // Adds a tag row for InvoiceQueryRs with the given element path and data type, keeping every
  // other argument fixed; the returned pointer is the row the columns refer to.
  QBXMLTagPtr row(const char* tagName, const char* dataType) {
    return tags.Add(kordocs::rtINV, "InvoiceQueryRs", 0, 0, tagName, QString(), 1, QString(), true,
                    QString(), dataType, 0);
  }

  // Global rules look only inside elements named by these search columns; with none added they are
  // not applied.
  void searchColumns(const QList<QBXMLTagPtr>& rows) {
    for (const QBXMLTagPtr& r : rows) invoices->SearchColumns().Add(r);
  }

  // Builds a fresh filter over the search, the invoice item and the enum strings, and reads the
  // whole response without a progress callback.
  FilterOutcome fill(const QString& response) {
    ResponseFilter filter(search, *invoices, *context.enumStrings());
    return filter.Fill(response);
  }

  // Each listed record as "key|match|value|value...".
  static QStringList rows(const FilterOutcome& outcome) {
    QStringList out;
    for (const ListedRecord& r : outcome.Rows)
      out << QStringList({r.Key, r.MatchText}).join('|') + "|" + r.Values.join('|');
    return out;
  }

  AppContext context;
  QBXMLTags tags;
  QBXMLTagPtr customer, memo, amount, paid;
  SearchObject2 search;
  IncItem* invoices = nullptr;
};

// Lines are "item:amount", each becoming an InvoiceLineRet with an ItemRef name and an Amount; an
// empty customer leaves out CustomerRef; extra is pasted into the opening tag, for attributes such
// as korkey.
QString invoice(const QString& customer, const QStringList& lines, const QString& extra = {}) {
  QString xml = "<InvoiceRet" + extra + "><TxnID>1</TxnID>";
  if (!customer.isEmpty()) xml += "<CustomerRef><FullName>" + customer + "</FullName></CustomerRef>";
  for (const QString& line : lines) {
    const QStringList parts = line.split(':');  // item:amount
    xml += "<InvoiceLineRet><ItemRef><FullName>" + parts[0] + "</FullName></ItemRef><Amount>" +
           parts[1] + "</Amount></InvoiceLineRet>";
  }
  return xml + "</InvoiceRet>\n";
}

// Wraps the invoices in an InvoiceQueryRs and always adds a CustomerQueryRs holding one "Smith"
// customer, so each response also carries a record of another type.
QString response(const QString& records) {
  return "<?xml version=\"1.0\" ?>\n<QBXML><QBXMLMsgsRs>\n"
         "<InvoiceQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\">\n" +
         records + "</InvoiceQueryRs>\n"
         "<CustomerQueryRs statusCode=\"0\"><CustomerRet><FullName>Smith</FullName></CustomerRet>"
         "</CustomerQueryRs></QBXMLMsgsRs></QBXML>";
}

}  // namespace

// Ann (10, 20) and Dee (no lines) fail both groups; Bob's 50 fails but 150.50 passes amount > 100,
// so 150.50 is the match while the Amount column shows the first amount, 50. "smi" matches "Smith
// kit" and "Smithers" despite the capital, and each key is "k" plus the record's position.
TEST_F(Filter, GlobalRulesTestEveryElementOfASearchColumnsName) {
  searchColumns({customer, memo, amount});
  const FilterOutcome outcome = fill(response(invoice("Ann", {"Bolt:10", "Nut:20"}) +
                                              invoice("Bob", {"Bolt:50", "Nut:150.50"}) +
                                              invoice("Cy", {"Smith kit:5"}) +
                                              invoice("Dee", {}) + invoice("Smithers", {"Nut:1"})));
  EXPECT_TRUE(outcome.WellFormed);
  EXPECT_EQ(outcome.Count, 5);  // the customer record is another type's
  // Cy passes by the line's item name (FullName at any depth); Smithers passes by its customer
  // name before the amounts are looked at.
  EXPECT_EQ(rows(outcome), QStringList({"k1|150.50|Bob||50", "k2|Smith kit|Cy||5",
                                        "k4|Smithers|Smithers||1"}));
}

// Field rules alone decide here: the record with amount 500 would pass the global amount rule but
// is not listed.
TEST_F(Filter, FieldRulesDecideAloneAndAreReadPerRecord) {
  searchColumns({customer, amount});
  FieldCriterion* startsSmi = invoices->FieldExaminors().Add()->FieldCriteria().Add(customer, tcSTARTSWITH);
  startsSmi->TextCompare().setValue("Smi");
  // The second record has no customer: a search of the whole response would find the first
  // record's name for it.
  const FilterOutcome outcome =
      fill(response(invoice("Smith", {"Nut:1"}) + invoice("", {"Nut:500"}) +
                    invoice("smith", {"Nut:2"}) + invoice("Smithson", {})));
  // "smith" fails starts-with "Smi", so that comparison keeps case. Rows listed by field rules
  // carry an empty match text.
  EXPECT_EQ(rows(outcome), QStringList({"k0||Smith||1", "k3||Smithson||"}));

  // Two groups: {starts with Smi} OR {is paid is true}.
  invoices->FieldExaminors().Add()->FieldCriteria().Add(paid, tcTRUE);
  // The bare record holding only IsPaid passes the second group and lists four empty values; Ann
  // passes neither group.
  const FilterOutcome either = fill(response(invoice("Ann", {}, "") +
                                             "<InvoiceRet><IsPaid>true</IsPaid></InvoiceRet>" +
                                             invoice("Smithers", {})));
  EXPECT_EQ(rows(either), QStringList({"k1||||", "k2||Smithers||"}));
}

// A korkey attribute replaces the generated key, as k7 shows, and the next record still takes its
// position, k2. Cy's Amount column shows only its first line, 2.
TEST_F(Filter, WithoutSearchColumnsOrFieldRulesEveryRecordIsListed) {
  const FilterOutcome outcome = fill(response(invoice("Ann", {"Nut:1"}) +
                                              invoice("Bob", {}, " korkey=\"k7\"") +
                                              invoice("Cy", {"Nut:2", "Bolt:3"})));
  EXPECT_EQ(rows(outcome), QStringList({"k0||Ann||1", "k7||Bob||", "k2||Cy||2"}));
}

// An empty string, plain text and a response ending in an unclosed InvoiceRet each fail the same
// way, with an error and no count or rows. A response with no records is well formed with count 0.
TEST_F(Filter, BadResponsesListNothingAndProgressCanStop) {
  for (const QString& bad : {QString(), QString("Status: no session"),
                             response(invoice("Ann", {}) + "<InvoiceRet>")}) {
    const FilterOutcome outcome = fill(bad);
    EXPECT_FALSE(outcome.WellFormed) << bad.toStdString();
    EXPECT_FALSE(outcome.Error.isEmpty());
    EXPECT_EQ(outcome.Count, 0);
    EXPECT_TRUE(outcome.Rows.empty());
  }
  const FilterOutcome none = fill(response(QString()));
  EXPECT_TRUE(none.WellFormed);
  EXPECT_EQ(none.Count, 0);

  ResponseFilter filter(search, *invoices, *context.enumStrings());
  QStringList progress;
  // The callback gets the record position and the hits so far, and returns whether to go on. At 0
  // it returns true and at 1 false, so reading stops after two records, with two progress reports.
  const FilterOutcome stopped = filter.Fill(
      response(invoice("A", {}) + invoice("B", {}) + invoice("C", {})), [&](int at, int hits) {
        progress << QString("%1/%2").arg(at).arg(hits);
        return at < 1;
      });
  EXPECT_TRUE(stopped.Stopped);
  EXPECT_EQ(stopped.Count, 2);
  EXPECT_EQ(progress, QStringList({"0/1", "1/2"}));
}

// Filtering for the customer request reads only the CustomerRet record and skips the invoice. The
// invoice column path gives that record an empty value, so the row is "k0||Smith|".
TEST_F(Filter, RecordsOfOtherTypesAndOddColumnPaths) {
  IncItem* customers = search.IncludeItems().Add("CustomerQueryRq", kordocs::rtCUS);
  customers->DisplayColumns().Add(
      tags.Add(kordocs::rtCUS, "CustomerQueryRs", 0, 0, "//CustomerRet/FullName", QString(), 1,
               QString(), true, QString(), "STRTYPE", 0),
      "Name");
  customers->DisplayColumns().Add(customer, "Not a customer path");
  ResponseFilter filter(search, *customers, *context.enumStrings());
  const FilterOutcome outcome = filter.Fill(response(invoice("Ann", {})));
  EXPECT_EQ(rows(outcome), QStringList({"k0||Smith|"}));
}

// An item query answers with each item kind's own element: all of them are records, in document
// order, and a column of one kind is read only from records of that kind.
TEST_F(Filter, ItemRecordsAreEveryItemKindsElement) {
  // Tag rows for the item response, one per item kind's element path.
  const auto itemTag = [this](const char* tagName, const char* dataType) {
    return tags.Add(kordocs::rtITM, "ItemQueryRs", 0, 0, tagName, QString(), 1, QString(), true,
                    QString(), dataType, 0);
  };
  const QBXMLTagPtr serviceName = itemTag("//ItemServiceRet/Name", "STRTYPE");
  const QBXMLTagPtr price = itemTag("//ItemServiceRet/SalesOrPurchase/Price", "PRICETYPE");
  const QBXMLTagPtr stockName = itemTag("//ItemInventoryRet/Name", "STRTYPE");
  const QBXMLTagPtr onHand = itemTag("//ItemInventoryRet/QuantityOnHand", "QUANTYPE");
  const QBXMLTagPtr groupPart = itemTag("//ItemGroupRet/ItemGroupLine/ItemRef/FullName", "STRTYPE");
  const QString items =
      "<?xml version=\"1.0\" ?>\n<QBXML><QBXMLMsgsRs><ItemQueryRs statusCode=\"0\">\n"
      "<ItemServiceRet><Name>Smith labour</Name><SalesOrPurchase><Price>40</Price>"
      "</SalesOrPurchase></ItemServiceRet>\n"
      "<ItemInventoryRet><Name>Bolt</Name><QuantityOnHand>500</QuantityOnHand></ItemInventoryRet>\n"
      "<ItemGroupRet><Name>Smith kit</Name><ItemGroupLine><ItemRef><FullName>Bolt</FullName>"
      "</ItemRef><Quantity>4</Quantity></ItemGroupLine></ItemGroupRet>\n"
      "<ItemInventoryRet korkey=\"n1\"><Name>Nut</Name><QuantityOnHand>7</QuantityOnHand>"
      "</ItemInventoryRet>\n</ItemQueryRs></QBXMLMsgsRs></QBXML>";

  struct Case {
    const char* what;
    QList<QBXMLTagPtr> searched;
    bool fieldRule;  // quantity on hand > 100
    QStringList rows;
  };
  // Count stays 4 in every case because all four item records are read. With global rules the
  // group item passes by its own Name, "Smith kit", and Bolt passes by 500 > 100. With the field
  // rule only Bolt's quantity passes, and the searched service name has no effect.
  const Case cases[] = {
      {"no rules", {}, false,
       {"k0||Smith labour|40|||", "k1||||Bolt|500|", "k2||||||Bolt", "n1||||Nut|7|"}},
      // {amount > 100} OR {contains "smi"}, on every Name and QuantityOnHand of any kind.
      {"global rules", {serviceName, onHand}, false,
       {"k0|Smith labour|Smith labour|40|||", "k1|500|||Bolt|500|", "k2|Smith kit|||||Bolt"}},
      {"field rule on one kind", {serviceName}, true, {"k1||||Bolt|500|"}},
  };
  for (const Case& c : cases) {
    IncItem* query = search.IncludeItems().Add("ItemQueryRq", kordocs::rtITM);
    for (const QBXMLTagPtr& tag : c.searched) query->SearchColumns().Add(tag);
    if (c.fieldRule)
      query->FieldExaminors().Add()->FieldCriteria().Add(onHand, tcGREATERTHAN)
          ->NumberCompare().setValue(100);
    int at = 0;
    for (const QBXMLTagPtr& tag : {serviceName, price, stockName, onHand, groupPart})
      query->DisplayColumns().Add(tag, QString("Column %1").arg(++at));
    ResponseFilter filter(search, *query, *context.enumStrings());
    const FilterOutcome outcome = filter.Fill(items);
    EXPECT_TRUE(outcome.WellFormed) << c.what;
    EXPECT_EQ(outcome.Count, 4) << c.what;
    EXPECT_EQ(rows(outcome), c.rows) << c.what;
  }
  // An item request has twelve record element names, while the service item request has only its
  // own.
  EXPECT_EQ(ResponseRecordNames(kordocs::rtITM, *context.enumStrings()).size(), 12);
  EXPECT_EQ(ResponseRecordNames(kordocs::rtITMSVC, *context.enumStrings()),
            QStringList({"ItemServiceRet"}));
}
