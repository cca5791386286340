/*
 * Checks the company generator against fixed expectations. The committed sample must equal the
 * output of sampleOptions(), and a Canadian seed must keep a fixed SHA-256 digest. Output must
 * repeat for the same options, and a streamed write must match the in-memory bytes. Every record
 * type must appear with unique IDs and invoice subtotals that add up, and child elements must
 * follow the order seen in the reference qbXML responses. The helpers work on the platform XML
 * Document: elements() drops non-element nodes, and collect() builds the expected child orders
 * that the recursive check walks.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include "platform/xml/XmlDocument.h"
#include "tools/companygen/CompanyGenerator.h"

using namespace tools::companygen;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// Returns an empty array when the file cannot be opened, so the sample test's ASSERT_FALSE on
// emptiness reports an unreadable file rather than a content mismatch.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps only element children, so whitespace and text nodes between records do not affect counts
// or order checks.
std::vector<Node> elements(const Node& parent) {
  std::vector<Node> out;
  for (Node c = parent.firstChild(); !c.isNull(); c = c.nextSibling())
    if (c.type() == platform::xml::ElementNode) out.push_back(c);
  return out;
}

// Child element names in their first-seen order, for every element path below a record.
using Orders = QHash<QString, QStringList>;
// Keys are slash-joined paths starting at the record name, for example
// "InvoiceRet/InvoiceLineRet". Repeated children recurse under the same path, so the child orders
// of every repeat merge into one first-seen list.
void collect(const Node& node, const QString& path, Orders& orders) {
  for (const Node& c : elements(node)) {
    QStringList& order = orders[path];
    if (!order.contains(c.name())) order << c.name();
    collect(c, path + QLatin1Char('/') + c.name(), orders);
  }
}

}  // namespace

TEST(CompanyGenerator, BundledSampleIsWhatTheGeneratorMakes) {
  const QByteArray committed = readAll(QStringLiteral(VORLANE_SAMPLE_COMPANY));
  ASSERT_FALSE(committed.isEmpty());
  EXPECT_TRUE(committed == generateCompany(sampleOptions()))
      << "data/sample-company/sample-company.xml is out of date: regenerate it with companygen --sample";
}

// A seed makes one company, whichever compiler built the generator: the bundled sample holds a US
// company to it, this digest a Canadian one with its invoice count given.
TEST(CompanyGenerator, CanadianCompanyKeepsItsDigest) {
  // These are the same options as the US test further down with only the edition changed, so this
  // digest pins the Canadian generation path byte for byte.
  Options options;
  options.seed = 3;
  options.size = 300;
  options.invoices = 40;
  options.edition = QStringLiteral("CA");
  EXPECT_EQ(QCryptographicHash::hash(generateCompany(options), QCryptographicHash::Sha256).toHex(),
            "8e6800372574d4a4849f1eb0c9ca3a602d438abb5c2a43b37a80e60055e0fda4")
      << "the company made from this seed changed: a draw was added, removed or moved";
}

TEST(CompanyGenerator, DeterministicStreamedAndSeedSensitive) {
  Options options;
  options.seed = 7;
  options.size = 400;
  const QByteArray first = generateCompany(options);
  EXPECT_EQ(first, generateCompany(options));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("c.xml"));
  ASSERT_TRUE(writeCompanyFile(path, options));
  EXPECT_EQ(first, readAll(path));
  // Exactly one file in the folder shows that the temporary file used for streaming does not
  // remain beside the output.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

  options.seed = 8;
  EXPECT_NE(first, generateCompany(options));
  // The parent folder does not exist, so the write must fail.
  EXPECT_FALSE(writeCompanyFile(dir.filePath(QStringLiteral("missing/c.xml")), options));
}

TEST(CompanyGenerator, EveryTypeWithLinesLinksAndCustomFields) {
  Options options;
  options.seed = 3;
  options.size = 300;
  options.invoices = 40;
  const Document doc = Document::parseBytes(generateCompany(options));
  ASSERT_FALSE(doc.isNull());
  EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("Edition")), QStringLiteral("US"));
  QHash<QString, int> counts;
  QSet<QString> ids;
  for (const Node& r : elements(doc.documentElement())) {
    ++counts[r.name()];
    // A Ret record without a TxnID is a list record identified by its ListID, while transactions
    // use their TxnID. Both kinds share one set, so a clash across lists and transactions also
    // fails.
    const QString id =
        r.childByPath(r.name().endsWith(QLatin1String("Ret")) && r.childByPath(u"TxnID").isNull() ? u"ListID"
                                                                                                  : u"TxnID")
            .text();
    EXPECT_FALSE(ids.contains(id)) << qPrintable(id);
    ids.insert(id);
  }
  // clang-format off
  const char* types[] = {
      "AccountRet", "BillRet", "ChargeRet", "CheckRet", "CreditCardChargeRet", "CreditCardCreditRet",
      "CreditMemoRet", "CustomerRet", "EmployeeRet", "EstimateRet", "InvoiceRet", "ItemNonInventoryRet",
      "ItemOtherChargeRet", "ItemServiceRet", "ItemInventoryRet", "ItemInventoryAssemblyRet",
      "ItemFixedAssetRet", "ItemSubtotalRet", "ItemDiscountRet", "ItemPaymentRet", "ItemSalesTaxRet",
      "ItemSalesTaxGroupRet", "ItemGroupRet", "JournalEntryRet", "OtherNameRet", "PurchaseOrderRet",
      "SalesOrderRet", "SalesReceiptRet", "SalesTaxCodeRet", "VendorRet", "VendorCreditRet",
      "BillPaymentCheckRet", "BillPaymentCreditCardRet", "DepositRet", "InventoryAdjustmentRet",
      "ItemReceiptRet", "ReceivePaymentRet", "SalesTaxPaymentCheckRet", "TimeTrackingRet"};
  // clang-format on
  for (const char* type : types) EXPECT_GT(counts.value(QLatin1String(type)), 0) << type;
  // An explicit invoice count of 40 overrides the invoices' share of size.
  EXPECT_EQ(counts.value(QStringLiteral("InvoiceRet")), 40);
  const Node root = doc.documentElement();
  EXPECT_FALSE(root.selectNodes(QStringLiteral("InvoiceRet/InvoiceLineRet")).isEmpty());
  EXPECT_FALSE(root.selectNodes(QStringLiteral("InvoiceRet/LinkedTxn")).isEmpty());
  EXPECT_FALSE(root.selectNodes(QStringLiteral("CustomerRet/DataExtRet")).isEmpty());
  EXPECT_FALSE(root.selectNodes(QStringLiteral("CustomerRet/ParentRef")).isEmpty());
  // Every invoice's subtotal is the sum of its line amounts.
  for (const Node& invoice : root.selectNodes(QStringLiteral("InvoiceRet"))) {
    // Amounts are summed in whole cents to avoid floating drift. For example, lines of 10.10 and
    // 20.20 give 1010 + 2020 = 3030, which must equal the rounded Subtotal. The .// path also
    // reaches lines nested inside group lines.
    long long lines = 0;
    for (const Node& a : invoice.selectNodes(QStringLiteral(".//InvoiceLineRet/Amount")))
      lines += qRound64(a.text().toDouble() * 100);
    EXPECT_EQ(lines, qRound64(invoice.childByPath(u"Subtotal").text().toDouble() * 100));
  }

  options.edition = QStringLiteral("CA");
  const Document ca = Document::parseBytes(generateCompany(options));
  EXPECT_EQ(ca.documentElement().attribute(QStringLiteral("Edition")), QStringLiteral("CA"));
}

// The elements of every record stand in the order of the accounting program's responses, for
// each edition against its own reference.
TEST(CompanyGenerator, ElementOrderFollowsTheReferenceResponses) {
  Options canadian;
  canadian.size = 400;
  canadian.edition = QStringLiteral("CA");
  // The US edition is checked through the committed sample file, and the Canadian one through
  // fresh output.
  const struct {
    const char* reference;
    QByteArray company;
  } editions[] = {{"qbxmlops30.xml", readAll(QStringLiteral(VORLANE_SAMPLE_COMPANY))},
                  {"qbxmlopsCA30.xml", generateCompany(canadian)}};
  for (const auto& edition : editions) {
    QString referencePath;
    // The second candidate drops one shared-folder hop from the configured path. When both
    // candidates hold the file, the later one wins.
    for (const QString& folder : {QStringLiteral(VORLANE_QBXML_REFERENCE_DIR),
                                  QStringLiteral(VORLANE_QBXML_REFERENCE_DIR)
                                      .replace(QStringLiteral("/../../shared/"), QStringLiteral("/../shared/"))})
      if (QFile::exists(folder + QLatin1Char('/') + QLatin1String(edition.reference)))
        referencePath = folder + QLatin1Char('/') + QLatin1String(edition.reference);
    // GTEST_SKIP ends the whole test, so neither edition is checked when a reference is not found.
    if (referencePath.isEmpty()) GTEST_SKIP() << "the qbXML reference responses are not beside the repository";

    const Document reference = Document::parseBytes(readAll(referencePath));
    ASSERT_FALSE(reference.isNull());
    Orders expected;
    // Only the first record of each name under any QueryRs response feeds the expected orders.
    for (const Node& ret : reference.node().selectNodes(QStringLiteral("//*[contains(name(), 'QueryRs')]/*")))
      if (!expected.contains(ret.name())) collect(ret, ret.name(), expected);

    const Document company = Document::parseBytes(edition.company);
    ASSERT_FALSE(company.isNull());
    std::function<void(const Node&, const QString&)> check = [&](const Node& node, const QString& path) {
      const QStringList order = expected.value(path);
      // Starting at -1 lets the first child take any position. Because ASSERT_GE allows equal
      // indices, repeated elements such as several line records pass.
      int last = -1;
      for (const Node& c : elements(node)) {
        // Alternatives of one repeated choice share a place.
        QString name = c.name();
        // Group lines and credit lines are renamed to their sibling alternative, so that a mixed
        // sequence of lines is judged against a single place in the order.
        name.replace(QLatin1String("LineGroupRet"), QLatin1String("LineRet"))
            .replace(QLatin1String("ItemGroupLineRet"), QLatin1String("ItemLineRet"))
            .replace(QLatin1String("JournalCreditLine"), QLatin1String("JournalDebitLine"));
        const int at = static_cast<int>(order.indexOf(name));
        const QString where = QLatin1String(edition.reference) + QLatin1Char(' ') + path + QLatin1Char('/') + c.name();
        ASSERT_GE(at, 0) << qPrintable(where) << " is no element of the responses";
        ASSERT_GE(at, last) << qPrintable(where) << " stands out of order";
        last = at;
        check(c, path + QLatin1Char('/') + c.name());
      }
    };
    // Each top-level record starts the walk with its own name as the path, matching the keys built
    // by collect().
    for (const Node& record : elements(company.documentElement())) check(record, record.name());
  }
}
