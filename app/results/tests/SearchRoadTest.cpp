// One search the way a results window runs it, without the window: a search definition with
// global rules and field rules for several request types; one request per included type through
// the link server core to the request processor stand-in over a generated company file; each
// response read and tested record by record. The records listed are checked against a filter of
// the company file written here, independent of the criteria engine.

#include "app/model/AppContext.h"
#include "app/model/AutomationDate.h"
#include "app/model/QBXMLTag.h"
#include "app/model/ResponseFilter.h"
#include "app/model/SearchObject2.h"
#include "korcom01/Enums.h"
#include "kordocs/Documents.h"
#include "kordocs/EnumStrings.h"
#include "platform/requestprocessor/RequestProcessor.h"
#include "platform/xml/XmlDocument.h"
#include "suite/linkserver/core/RequestLoop.h"
#include "tools/companygen/CompanyGenerator.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace vorlane;
using namespace korcom01;
using platform::xml::Document;
using platform::xml::Node;

namespace {

const QDate kFrom(2003, 6, 1);
const QDate kTo(2004, 6, 30);
constexpr int kOwner = 1;

// The tag rows of the catalogue's control file for the given request types.
void loadTags(QBXMLTags& tags, const QList<int>& types) {
  const QStringList rows = kordocs::Documents().ControlFile(kordocs::CallerCode).split(u'\r');
  for (qsizetype at = 1; at < rows.size(); ++at) {
    const QStringList f = rows[at].split(u'\t');
    if (f.size() < 15 || !types.contains(f[0].toInt())) continue;
    tags.Add(f[0].toInt(), f[1], f[2].toInt(), f[2].toInt(), f[4], f[5], f[6].toInt(), f[7],
             f[8] == QLatin1String("TRUE"), f[9], f[14], 0);
  }
}

QString lastStep(const QString& tagPath) { return tagPath.section(u'/', -1); }

// --- the independent filter ---------------------------------------------------------------------

// The global rules of the search below, written out: a number value in (4000, 4500), or a text
// value containing "bakery" in any letter case.
bool passesGlobalRules(const QString& text, const QString& dataType) {
  static const QSet<QString> numbers = {"AMTTYPE", "PERCENTTYPE", "PRICETYPE", "QUANTYPE"};
  if (numbers.contains(dataType)) {
    const double n = text.trimmed().toDouble();
    return n > 4000 && n < 4500;
  }
  return dataType == "STRTYPE" && text.contains("bakery", Qt::CaseInsensitive);
}

// Whether some element of the record (linked transactions aside: the query does not ask for
// them) passes the global rules with a data type that the tag rows give its name.
bool anyElementPasses(const Node& record, const QMultiHash<QString, QString>& typesByName) {
  for (const Node& element : record.getElementsByTagName("*")) {
    bool linked = false;
    for (Node up = element; !(up == record); up = up.parent())
      linked |= up.name() == "LinkedTxn" && up.parent() == record;
    if (linked) continue;
    for (const QString& type : typesByName.values(element.name()))
      if (passesGlobalRules(element.text(), type)) return true;
  }
  return false;
}

// One included type: the company file's record names, its rule check, and the tag path of its id.
struct Expectation {
  QStringList recordNames;
  bool transaction = true;
  std::function<bool(const Node&)> passes;
};

// The ids of the records of the company file that the search should list, in file order, and the
// number it should read.
QStringList expectedIds(const Document& company, const Expectation& e, int* read) {
  QStringList ids;
  *read = 0;
  for (const Node& record : company.documentElement().getElementsByTagName("*")) {
    if (!e.recordNames.contains(record.name())) continue;
    if (e.transaction) {
      const QDate date = QDate::fromString(record.childByPath(u"TxnDate").text(), Qt::ISODate);
      if (date < kFrom || date > kTo) continue;
    }
    ++*read;
    if (e.passes(record))
      ids << record.childByPath(e.transaction ? u"TxnID" : u"ListID").text();
  }
  return ids;
}

class SearchRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    tools::companygen::Options options;
    options.seed = 13;
    options.size = 900;
    QString error;
    ASSERT_FALSE(tools::companygen::writeRunningCompany(dir.path(), options, &error).isEmpty())
        << error.toStdString();

    context.CreateProcessObjects();
    loadTags(context.CreateTagTable(),
             {kordocs::rtINV, kordocs::rtBILL, kordocs::rtCUS, kordocs::rtCHK, kordocs::rtITM});
  }

  QBXMLTagPtr tag(int type, const QString& path) {
    return context.tagTable()->Item(QString::number(type) + path);
  }

  // An included request with the type's default display columns and its id column last.
  IncItem* include(int type, const QString& idPath) {
    const kordocs::RequestTypes code = kordocs::RequestTypes(type);
    IncItem* item = search.IncludeItems().Add(context.enumStrings()->QueryName(code), type);
    for (const QBXMLTagPtr& row : context.tagTable()->RequestHeaders(type))
      item->DisplayColumns().Add(row, QString());
    item->DisplayColumns().Add(tag(type, idPath), "ID");
    return item;
  }

  // What the search console does last: the search columns of requests without field rules.
  void fillSearchColumns() { RebuildSearchColumns(search, context.tagTable()); }

  QMultiHash<QString, QString> searchedTypes(int type) {
    QMultiHash<QString, QString> typesByName;
    for (const QBXMLTagPtr& row : *context.tagTable())
      if (row->Code() == type && !typesByName.contains(lastStep(row->TagName()), row->DataType()))
        typesByName.insert(lastStep(row->TagName()), row->DataType());
    return typesByName;
  }

  QTemporaryDir dir;
  AppContext context;
  SearchObject2 search;
};

}  // namespace

TEST_F(SearchRoad, ListsWhatAnIndependentFilterOfTheCompanyFileFinds) {
  // Global rules: {number > 4000 and number < 4500} or {text contains "bakery"}.
  Examinor* band = search.Examinors().Add();
  band->Criteria().Add(tcGREATERTHAN, tctNUMBER)->NumberCompare().setValue(4000);
  band->Criteria().Add(tcLESSTHAN, tctNUMBER)->NumberCompare().setValue(4500);
  search.Examinors().Add()->Criteria().Add(tcCONTAINS, tctTEXT)->TextCompare().setValue("bakery");
  search.setDateFilter(kordocs::dfTRAN);
  search.setFromDate(ToAutomationDate(kFrom.startOfDay()));
  search.setToDate(ToAutomationDate(kTo.startOfDay()));

  // Invoices: {subtotal > 1000 and not paid} or {customer name contains "marine"}.
  IncItem* invoices = include(kordocs::rtINV, "//InvoiceRet/TxnID");
  FieldCriteria& unpaid = invoices->FieldExaminors().Add()->FieldCriteria();
  unpaid.Add(tag(kordocs::rtINV, "//InvoiceRet/Subtotal"), tcGREATERTHAN)->NumberCompare().setValue(1000);
  unpaid.Add(tag(kordocs::rtINV, "//InvoiceRet/IsPaid"), tcFALSE);
  invoices->FieldExaminors().Add()->FieldCriteria()
      .Add(tag(kordocs::rtINV, "//InvoiceRet/CustomerRef/FullName"), tcCONTAINS)
      ->TextCompare().setValue("marine");
  // Checks: {memo is empty}, which a check without a memo passes.
  IncItem* checks = include(kordocs::rtCHK, "//CheckRet/TxnID");
  checks->FieldExaminors().Add()->FieldCriteria().Add(tag(kordocs::rtCHK, "//CheckRet/Memo"), tcEMPTY);
  // Bills and customers: the global rules.
  include(kordocs::rtBILL, "//BillRet/TxnID");
  include(kordocs::rtCUS, "//CustomerRet/ListID");
  // Items: {a service's name contains "ai"} or {an inventory item has more than 200 on hand}, and
  // an id column per item kind.
  const QStringList itemKinds = {"ItemServiceRet",   "ItemNonInventoryRet",  "ItemOtherChargeRet",
                                 "ItemInventoryRet", "ItemInventoryAssemblyRet",
                                 "ItemFixedAssetRet", "ItemSubtotalRet",     "ItemDiscountRet",
                                 "ItemPaymentRet",   "ItemSalesTaxRet",      "ItemSalesTaxGroupRet",
                                 "ItemGroupRet"};
  IncItem* items = search.IncludeItems().Add(context.enumStrings()->QueryName(kordocs::rtITM),
                                             kordocs::rtITM);
  items->FieldExaminors().Add()->FieldCriteria()
      .Add(tag(kordocs::rtITM, "//ItemServiceRet/Name"), tcCONTAINS)->TextCompare().setValue("ai");
  items->FieldExaminors().Add()->FieldCriteria()
      .Add(tag(kordocs::rtITM, "//ItemInventoryRet/QuantityOnHand"), tcGREATERTHAN)
      ->NumberCompare().setValue(200);
  for (const QString& kind : itemKinds)
    items->DisplayColumns().Add(tag(kordocs::rtITM, "//" + kind + "/ListID"), kind);
  fillSearchColumns();

  std::map<int, Expectation> expected;
  expected[kordocs::rtINV] = {{"InvoiceRet"}, true, [](const Node& r) {
    return (r.childByPath(u"Subtotal").text().toDouble() > 1000 &&
            r.childByPath(u"IsPaid").text().compare("false", Qt::CaseInsensitive) == 0) ||
           r.childByPath(u"CustomerRef/FullName").text().contains("marine", Qt::CaseInsensitive);
  }};
  expected[kordocs::rtCHK] = {{"CheckRet"}, true, [](const Node& r) {
    return r.childByPath(u"Memo").text().trimmed().isEmpty();
  }};
  const auto billTypes = searchedTypes(kordocs::rtBILL);
  expected[kordocs::rtBILL] = {{"BillRet"}, true, [billTypes](const Node& r) {
    return anyElementPasses(r, billTypes);
  }};
  const auto customerTypes = searchedTypes(kordocs::rtCUS);
  expected[kordocs::rtCUS] = {{"CustomerRet"}, false, [customerTypes](const Node& r) {
    return anyElementPasses(r, customerTypes);
  }};
  expected[kordocs::rtITM] = {itemKinds, false, [](const Node& r) {
    return (r.name() == "ItemServiceRet" && r.childByPath(u"Name").text().contains("ai")) ||
           (r.name() == "ItemInventoryRet" &&
            r.childByPath(u"QuantityOnHand").text().toDouble() > 200);
  }};

  // The link server core, with the stand-in as its request processor; its timer is left alone
  // and the loop ticked by hand.
  const QString stateFile = dir.filePath("qbstate.json");
  korqbcom::ServerContext server(
      [stateFile](platform::requestprocessor::Result& error) {
        return platform::requestprocessor::CreateRequestProcessor(stateFile, error);
      },
      dir.path());
  korqbcom::QBSession session(server);
  korqbcom::RequestLoop loop(server, session, 3'600'000);
  for (const IncItem* item : search.IncludeItems())
    server.PendingTrans().Add(QString(), kOwner, search.FromDate(), search.ToDate(),
                              search.DateFilter(), search.Max(), item->Name(), QString(),
                              item->RequestType());
  loop.Tick();

  const Document company = Document::parse([&] {
    QFile file(dir.filePath("company.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }());
  ASSERT_FALSE(company.isNull());

  QSet<int> answered;
  for (const auto& response : server.ResponseTrans().NewEnum()) {
    if (response->Owner() != kOwner) continue;
    IncItem* item = search.IncludeItems().ItemByRequestType(response->RequestType());
    ASSERT_NE(item, nullptr);
    answered << item->RequestType();
    item->setResponse(response->Text());
    ResponseFilter filter(search, *item, *context.enumStrings());
    const FilterOutcome outcome = filter.Fill(item->Response());
    ASSERT_TRUE(outcome.WellFormed) << outcome.Error.toStdString();

    const Expectation& e = expected.at(item->RequestType());
    int read = 0;
    const QStringList ids = expectedIds(company, e, &read);
    const bool itemQuery = item->RequestType() == kordocs::rtITM;
    QStringList listed;
    for (const ListedRecord& row : outcome.Rows) {
      // An item shows its id in its own kind's column only.
      listed << (itemQuery ? row.Values.join(QString()) : row.Values.last());
      ASSERT_EQ(row.Values.size(), item->DisplayColumns().Count());
      EXPECT_EQ(row.Key, "k" + QString::number(row.Position));
    }
    SCOPED_TRACE(e.recordNames.join(',').toStdString());
    EXPECT_EQ(outcome.Count, read);
    EXPECT_EQ(listed, ids);
    // A search that lists all or nothing would prove little.
    EXPECT_FALSE(ids.isEmpty());
    EXPECT_LT(ids.size(), read);
    if (itemQuery) {
      for (const ListedRecord& row : outcome.Rows) {
        const qsizetype kind = row.Values.indexOf(QRegularExpression(".+"));
        ASSERT_GE(kind, 0);
        const Node record = company.documentElement().selectSingleNode(
            QString("*[ListID='%1']").arg(row.Values.value(kind)));
        EXPECT_EQ(record.name(), itemKinds.value(kind));
      }
      continue;
    }
    // The first display column holds the record's own value at its path.
    const QString firstPath = item->DisplayColumns().Item(1)->Tag()->TagName().section(u'/', 3);
    for (const ListedRecord& row : outcome.Rows) {
      const Node record = company.documentElement().selectSingleNode(
          QString("%1[%2='%3']").arg(e.recordNames.first(), e.transaction ? "TxnID" : "ListID",
                                     row.Values.last()));
      EXPECT_EQ(row.Values.first(), record.childByPath(firstPath).text());
    }
    // Records that passed a global rule tell the text that made them pass.
    for (const ListedRecord& row : outcome.Rows)
      EXPECT_EQ(row.MatchText.isEmpty(), item->FieldExaminors().ContainsData());
  }
  EXPECT_EQ(answered, QSet<int>({kordocs::rtINV, kordocs::rtCHK, kordocs::rtBILL, kordocs::rtCUS,
                                 kordocs::rtITM}));
}
