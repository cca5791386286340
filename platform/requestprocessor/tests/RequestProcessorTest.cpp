#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include "kordocs/Documents.h"
#include "kordocs/EnumStrings.h"
#include "kordocs/Enums.h"
#include "platform/requestprocessor/RequestProcessor.h"
#include "platform/xml/XmlDocument.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/QtPrinters.h"
#include "tools/companygen/CompanyGenerator.h"

using namespace platform::requestprocessor;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// HRESULTs compared without a kordocs name: refused request text, a company file that cannot be
// opened, and a named file while another one is open.
constexpr int kParseError = -2147220480;
constexpr int kCannotOpenFile = -2147220477;
constexpr int kOtherFileOpen = -2147220471;

using vorlane::test::fileBytes;
using vorlane::test::writeFileBytes;

// Wraps a message-set body in the processing-instruction form. For example, request("3.0",
// "<HostQueryRq/>") gives one host query in a stopOnError message set. The 1.x DOCTYPE form is
// built by the tests that need it.
QString request(const QString& version, const QString& body, const QString& onError = QStringLiteral("stopOnError")) {
  return QStringLiteral(
             "<?xml version=\"1.0\"?>\n<?qbxml version=\"%1\"?>\n<QBXML><QBXMLMsgsRq onError=\"%2\">%3"
             "</QBXMLMsgsRq></QBXML>")
      .arg(version, onError, body);
}

// A generated company in a temporary folder, the state file beside it, and one open session.
class StandInTest : public ::testing::Test {
 protected:
  // Generated and parsed once per suite and held through static raw pointers freed in
  // TearDownTestSuite. SetUp writes these same bytes for every test, so the reference matches the
  // file each test starts from, whatever earlier tests saved.
  static void SetUpTestSuite() {
    tools::companygen::Options options;
    options.seed = 11;
    options.size = 400;
    generated_ = new QByteArray(tools::companygen::generateCompany(options));
    reference_ = new Document(Document::parseBytes(*generated_));
  }
  static void TearDownTestSuite() {
    delete reference_;
    delete generated_;
  }

  // Each test starts with the program running and company.xml open. The state path is passed to
  // CreateRequestProcessor explicitly, so neither VORLANE_QB_STATE nor the default location is
  // used.
  void SetUp() override {
    companyPath_ = dir_.filePath(QStringLiteral("company.xml"));
    statePath_ = dir_.filePath(QStringLiteral("qbstate.json"));
    writeFileBytes(companyPath_, *generated_);
    setState(
        QJsonObject{{QStringLiteral("running"), true}, {QStringLiteral("openCompany"), QStringLiteral("company.xml")}});
  }

  // Replaces the whole state file, so any member left out falls back to its default for the next
  // create().
  void setState(const QJsonObject& state) { writeFileBytes(statePath_, QJsonDocument(state).toJson()); }

  // Uses EXPECT rather than ASSERT because an ASSERT cannot return from a function with a value.
  // Callers check the pointer themselves.
  std::unique_ptr<RequestProcessor> create() {
    Result error;
    auto processor = CreateRequestProcessor(statePath_, error);
    EXPECT_TRUE(processor) << qPrintable(error.description);
    return processor;
  }

  // Connection and session on the open company file.
  void open() {
    processor_ = create();
    ASSERT_TRUE(processor_);
    ASSERT_TRUE(processor_->OpenConnection(QStringLiteral("1234-56789-1234567"), QStringLiteral("Vorlane")).ok());
    // An empty file name with mode 2 takes whichever file the running program has open, in either
    // mode.
    const Result r = processor_->BeginSession(QString(), 2, ticket_);
    ASSERT_TRUE(r.ok()) << qPrintable(r.description);
  }

  // Sends one wrapped message set on the current ticket and expects S_OK and a response that
  // parses. The default version, 3.0, is the highest one the default US session lists.
  Document ask(const QString& text, const QString& version = QStringLiteral("3.0")) {
    QString response;
    const Result r = processor_->ProcessRequest(ticket_, request(version, text), response);
    EXPECT_TRUE(r.ok()) << qPrintable(r.description);
    Document doc = Document::parse(response);
    EXPECT_FALSE(doc.isNull()) << qPrintable(response.left(500));
    return doc;
  }

  // Selects from the document root, so name is a response element directly under QBXMLMsgsRs, such
  // as "InvoiceQueryRs".
  static Node rs(const Document& doc, const QString& name) {
    return doc.node().selectSingleNode(QStringLiteral("/QBXML/QBXMLMsgsRs/") + name);
  }
  // Keeps document order, so comparing with the reference checks the order of the returned records
  // as well as their set.
  static QStringList ids(const Node& rs, const QString& idName = QStringLiteral("TxnID")) {
    QStringList out;
    for (const Node& n : rs.selectNodes(QStringLiteral("*/") + idName)) out << n.text();
    return out;
  }
  // Takes the given id of each reference record the xpath selects from the root. For example,
  // "InvoiceRet" gives every invoice's TxnID in file order.
  static QStringList referenceIds(const QString& xpath, const QString& idName = QStringLiteral("TxnID")) {
    QStringList out;
    for (const Node& n : reference_->documentElement().selectNodes(xpath)) out << n.childByPath(idName).text();
    return out;
  }

  // Drops the first space-separated field, the local time, and keeps the rest whole. For example,
  // "<time> DISPLAY ListDisplayModRq Customer 80-1" becomes "DISPLAY ListDisplayModRq Customer
  // 80-1".
  QStringList journal() const {
    const QString text = QString::fromUtf8(fileBytes(dir_.filePath(QStringLiteral("company.journal"))));
    QStringList events;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      events << line.section(QLatin1Char(' '), 1);
    return events;
  }

  static QByteArray* generated_;
  static Document* reference_;
  QTemporaryDir dir_;
  QString companyPath_, statePath_;
  std::unique_ptr<RequestProcessor> processor_;
  QString ticket_;
};

QByteArray* StandInTest::generated_ = nullptr;
Document* StandInTest::reference_ = nullptr;

TEST_F(StandInTest, SessionOnTheOpenCompanyFileIsJournalled) {
  open();
  QString path;
  ASSERT_TRUE(processor_->GetCurrentCompanyFileName(ticket_, path).ok());
  EXPECT_EQ(path, QFileInfo(companyPath_).absoluteFilePath());
  QStringList versions;
  ASSERT_TRUE(processor_->QBXMLVersionsForSession(ticket_, versions).ok());
  // No versions member in the state, so the session lists the defaults for a US company.
  EXPECT_EQ(versions, (QStringList{"1.0", "1.1", "2.0", "2.1", "3.0"}));
  // A wrong ticket is refused and leaves the session open, as the next EndSession with the right
  // ticket still succeeds.
  EXPECT_EQ(processor_->EndSession(QStringLiteral("{wrong}")).hresult, kordocs::heNOSESSION);
  ASSERT_TRUE(processor_->EndSession(ticket_).ok());
  QString response;
  // Once the session has ended, its ticket is no longer accepted.
  EXPECT_EQ(processor_->ProcessRequest(ticket_, request("3.0", "<HostQueryRq/>"), response).hresult,
            kordocs::heNOSESSION);
  ASSERT_TRUE(processor_->CloseConnection().ok());
  // CloseConnection after EndSession adds no second END, so the journal holds exactly one BEGIN
  // and one END.
  EXPECT_EQ(journal(), (QStringList{"BEGIN " + path, "END " + path}));
}

TEST_F(StandInTest, SessionErrorsFromTheState) {
  struct Case {
    const char* what;
    QJsonObject state;
    QString file;  // "" the open file; "company" the generated file
    int mode;
    int expected;
  };
  // denied and multi are copies of running with one member changed each.
  const QJsonObject running{{"running", true}, {"openCompany", "company.xml"}};
  QJsonObject denied = running;
  denied["accessGranted"] = false;
  QJsonObject multi = running;
  multi["openMode"] = 1;
  // The program holding the file in multi-user mode (1) refuses a single-user (0) request. A named
  // file opens even with the program not running. Mode 1 matches a file open in either mode (the
  // default 2).
  const Case cases[] = {
      {"not running, no file", QJsonObject{}, "", 2, kordocs::heNEEDFILERUN},
      {"running, nothing open", QJsonObject{{"running", true}}, "", 2, kordocs::heNEEDFILE},
      {"access not granted", denied, "", 2, kordocs::heGRANTFILE},
      {"other file open", running, "other.xml", 2, kOtherFileOpen},
      {"different mode", multi, "company", 0, kordocs::heDIFFMODE},
      {"bad mode", running, "", 7, -2147024809},
      {"not running, named file opens", QJsonObject{}, "company", 2, 0},
      {"running, named open file", running, "company", 1, 0},
  };
  // Each case gets a fresh processor from the rewritten state file.
  for (const Case& c : cases) {
    setState(c.state);
    auto p = create();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->OpenConnection("x", "Vorlane").ok());
    QString ticket;
    const QString file = c.file == QLatin1String("company") ? companyPath_
                         : c.file.isEmpty()                 ? QString()
                                                            : dir_.filePath(c.file);
    const Result r = p->BeginSession(file, c.mode, ticket);
    EXPECT_EQ(r.hresult, c.expected) << c.what << ": " << qPrintable(r.description);
    // Only failing cases are checked for the fixed source name.
    if (c.expected) {
      EXPECT_EQ(r.source, QLatin1String(kSourceName)) << c.what;
    }
  }
  // installed false fails creation itself, before any connection is made.
  setState(QJsonObject{{"installed", false}});
  Result error;
  EXPECT_EQ(CreateRequestProcessor(statePath_, error), nullptr);
  EXPECT_EQ(error.hresult, kordocs::heMISSINGQBXML);
}

TEST_F(StandInTest, MissingEmptyOrCorruptCompanyFileFailsBeginSessionAndWritesNothing) {
  // Half the generated file, cut off mid-document, so it is not well-formed.
  const QByteArray truncated = generated_->left(generated_->size() / 2);
  // The first entry stands for a missing file: on the first pass the file is removed and nothing
  // is written. The second entry is an empty file.
  const QByteArray contents[] = {QByteArray(), "", truncated, "<NotACompany/>", "plain text"};
  bool first = true;
  for (const QByteArray& content : contents) {
    QFile::remove(companyPath_);
    if (!first) writeFileBytes(companyPath_, content);
    first = false;
    // The folder listing taken before the call shows that neither BeginSession nor dropping the
    // processor leaves a journal or temporary file behind.
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
    auto p = create();
    ASSERT_TRUE(p->OpenConnection("x", "Vorlane").ok());
    QString ticket;
    const Result r = p->BeginSession(QString(), 2, ticket);
    EXPECT_EQ(r.hresult, kCannotOpenFile) << content.left(20).constData();
    EXPECT_FALSE(r.description.isEmpty());
    // ticket serves as both input and output here. After a failed BeginSession, whatever it holds
    // must name no session.
    EXPECT_EQ(p->GetCurrentCompanyFileName(ticket, ticket).hresult, kordocs::heNOSESSION);
    p.reset();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), before);
    // Any content that was written stays byte for byte.
    if (QFile::exists(companyPath_)) {
      EXPECT_EQ(fileBytes(companyPath_), content);
    }
  }
}

TEST_F(StandInTest, InjectedFailuresHitTheNthCallOfTheirOperation) {
  const int error = kordocs::heQBINTERNAL;
  const char* operations[] = {"OpenConnection",          "BeginSession",   "GetCurrentCompanyFileName",
                              "QBXMLVersionsForSession", "ProcessRequest", "EndSession",
                              "CloseConnection"};
  for (const char* operation : operations) {
    // tag keeps each operation's state file content apart from any other content written in this
    // process, so its call counts start at zero.
    QJsonObject state{{"running", true},
                      {"openCompany", "company.xml"},
                      {"failures", QJsonArray{QJsonObject{{"operation", operation}, {"call", 2}, {"hresult", error}}}},
                      {"tag", operation}};
    setState(state);
    // The first connection goes through; the second fails at the operation, counted over both.
    for (int connection = 1; connection <= 2; ++connection) {
      auto p = create();
      QString ticket, text;
      QStringList versions;
      // Braced initialization evaluates the calls left to right, so all seven run in the listed
      // order even after one fails, and results[i] matches operations[i].
      const Result results[] = {p->OpenConnection("x", "Vorlane"),
                                p->BeginSession(QString(), 2, ticket),
                                p->GetCurrentCompanyFileName(ticket, text),
                                p->QBXMLVersionsForSession(ticket, versions),
                                p->ProcessRequest(ticket, request("3.0", "<HostQueryRq/>"), text),
                                p->EndSession(ticket),
                                p->CloseConnection()};
      // On the second connection only the hit operation is checked. Calls after an injected
      // BeginSession failure may fail for lack of a session, so they are not asserted.
      for (int i = 0; i < 7; ++i) {
        const bool hit = connection == 2 && QLatin1String(operations[i]) == QLatin1String(operation);
        if (hit) {
          EXPECT_EQ(results[i].hresult, error) << operation;
        } else if (connection == 1) {
          EXPECT_TRUE(results[i].ok()) << operation << " " << operations[i];
        }
      }
    }
  }
  // Every session error the program explains can be injected, with a description of its own.
  const int handled[] = {kordocs::heACCESSDENIED, kordocs::heNOTAUTO,   kordocs::heQBINTERNAL,
                         kordocs::heGRANTFILE,    kordocs::heNEEDFILE,  kordocs::heNEEDFILERUN,
                         kordocs::heDIFFMODE,     kordocs::heNOSESSION, kordocs::heNONAME,
                         kordocs::heUNEXPECTED,   kordocs::heOTHSINGLE, kordocs::heUNSUPPORTEDVERSION,
                         kordocs::heMISSINGQBXML, kordocs::heMODAL};
  QSet<QString> descriptions;
  for (int hresult : handled) {
    // No call is given. Each fresh processor's first OpenConnection is expected to fail with the
    // listed code.
    setState(QJsonObject{{"failures", QJsonArray{QJsonObject{{"operation", "OpenConnection"}, {"hresult", hresult}}}}});
    const Result r = create()->OpenConnection("x", "Vorlane");
    EXPECT_EQ(r.hresult, hresult);
    descriptions.insert(r.description);
  }
  // Fourteen codes give fourteen distinct descriptions, so no two handled errors share a text.
  EXPECT_EQ(descriptions.size(), 14);
  // CreateRequestProcessor counts as an operation too. Call 0 makes every creation from this state
  // fail.
  setState(QJsonObject{
      {"failures", QJsonArray{QJsonObject{
                       {"operation", "CreateRequestProcessor"}, {"call", 0}, {"hresult", kordocs::heMISSINGQBXML}}}}});
  Result created;
  EXPECT_EQ(CreateRequestProcessor(statePath_, created), nullptr);
  EXPECT_EQ(created.hresult, kordocs::heMISSINGQBXML);
}

TEST_F(StandInTest, HostQueryListsTheSessionVersions) {
  // The session reports the versions from the state as given, even 4.0, which is not in the US
  // default list.
  setState(
      QJsonObject{{"running", true}, {"openCompany", "company.xml"}, {"versions", QJsonArray{"1.0", "2.0", "4.0"}}});
  open();
  // Asked in 2.0, one of the listed versions. The requestID attribute is echoed back on the
  // response.
  const Document doc = ask("<HostQueryRq requestID=\"7\"/>", "2.0");
  const Node host = rs(doc, "HostQueryRs");
  EXPECT_EQ(host.attribute("requestID"), "7");
  EXPECT_EQ(host.attribute("statusCode"), "0");
  QStringList versions;
  for (const Node& v : host.selectNodes("HostRet/SupportedQBXMLVersion")) versions << v.text();
  EXPECT_EQ(versions, (QStringList{"1.0", "2.0", "4.0"}));
  // Country follows the company's edition, which is US for this generated file.
  EXPECT_EQ(host.selectSingleNode("HostRet/Country").text(), "US");
}

TEST_F(StandInTest, TransactionDateFilterIsInclusiveWithLimitLinesAndCustomFields) {
  open();
  const QStringList dates = [] {
    QStringList d;
    for (const Node& n : reference_->documentElement().selectNodes("InvoiceRet/TxnDate")) d << n.text();
    return d;
  }();
  // ISO dates compare as text in date order. If invoices are in date order, indices 5 to 25 alone
  // give 21 matches, and equal dates at either end give more.
  const QString from = dates.at(5), to = dates.at(25);
  // XPath 1.0 cannot compare texts; filter by hand.
  QStringList wanted;
  for (const Node& r : reference_->documentElement().selectNodes("InvoiceRet")) {
    const QString d = r.childByPath(u"TxnDate").text();
    if (d >= from && d <= to) wanted << r.childByPath(u"TxnID").text();
  }
  ASSERT_GE(wanted.size(), 21);

  // 1 is taken as a boolean as well as true. OwnerID 0 asks for custom fields.
  Document doc = ask(QStringLiteral("<InvoiceQueryRq><TxnDateRangeFilter><FromTxnDate>%1</FromTxnDate><ToTxnDate>%2"
                                    "</ToTxnDate></TxnDateRangeFilter><IncludeLineItems>1</IncludeLineItems>"
                                    "<OwnerID>0</OwnerID></InvoiceQueryRq>")
                         .arg(from, to));
  Node r = rs(doc, "InvoiceQueryRs");
  EXPECT_EQ(r.attribute("statusCode"), "0");
  EXPECT_EQ(r.attribute("statusMessage"), "Status OK");
  // Both ends are inclusive, and the records come back in file order.
  EXPECT_EQ(ids(r), wanted);
  EXPECT_FALSE(r.selectNodes("InvoiceRet/InvoiceLineRet").isEmpty());
  EXPECT_FALSE(r.selectNodes("InvoiceRet/DataExtRet").isEmpty());
  // LinkedTxn elements come only with IncludeLinkedTxns.
  EXPECT_TRUE(r.selectNodes("InvoiceRet/LinkedTxn").isEmpty());

  // MaxReturned 3 keeps the first three matches in file order. Without IncludeLineItems and
  // OwnerID, no lines and no custom fields come back.
  doc = ask(QStringLiteral("<InvoiceQueryRq><MaxReturned>3</MaxReturned><TxnDateRangeFilter><FromTxnDate>%1"
                           "</FromTxnDate><ToTxnDate>%2</ToTxnDate></TxnDateRangeFilter><IncludeLinkedTxns>true"
                           "</IncludeLinkedTxns></InvoiceQueryRq>")
                .arg(from, to));
  r = rs(doc, "InvoiceQueryRs");
  EXPECT_EQ(ids(r), wanted.mid(0, 3));
  EXPECT_TRUE(r.selectNodes("InvoiceRet/InvoiceLineRet").isEmpty());
  EXPECT_TRUE(r.selectNodes("InvoiceRet/DataExtRet").isEmpty());
  // Without line items the record is the reference record less its lines, element for element.
  const Node first = r.selectSingleNode("InvoiceRet");
  // Each child is compared as serialized XML, in order. The response record equals the reference
  // record minus lines, line groups and custom fields.
  const Node original =
      reference_->documentElement().selectSingleNode(QStringLiteral("InvoiceRet[TxnID='%1']").arg(wanted.first()));
  QStringList kept;
  for (Node c = original.firstChild(); !c.isNull(); c = c.nextSibling())
    if (!c.name().endsWith("LineRet") && !c.name().endsWith("LineGroupRet") && c.name() != "DataExtRet")
      kept << c.xml();
  QStringList got;
  for (Node c = first.firstChild(); !c.isNull(); c = c.nextSibling()) got << c.xml();
  EXPECT_EQ(got, kept);

  // Custom fields, of the record and of its lines, only with an owner; the lines' only with lines.
  const int customFields = reference_->documentElement().selectNodes("InvoiceRet//DataExtRet").count();
  const int lineFields = reference_->documentElement().selectNodes("InvoiceRet/*[TxnLineID]//DataExtRet").count();
  ASSERT_GT(lineFields, 0);
  const struct {
    const char* options;
    int fields;
  } owners[] = {
      {"<IncludeLineItems>true</IncludeLineItems><OwnerID>0</OwnerID>", customFields},
      {"<OwnerID>0</OwnerID>", customFields - lineFields},
      {"<IncludeLineItems>true</IncludeLineItems>", 0},
      {"<IncludeLineItems>true</IncludeLineItems><OwnerID>{6B063959-81B0-4B4D-9F5E-1A8B3F1F2A11}</OwnerID>", 0}};
  for (const auto& o : owners) {
    doc = ask(QStringLiteral("<InvoiceQueryRq>%1</InvoiceQueryRq>").arg(QLatin1String(o.options)));
    EXPECT_EQ(rs(doc, "InvoiceQueryRs").selectNodes(".//DataExtRet").count(), o.fields) << o.options;
  }

  // No invoice is expected in 1990. An empty result is status 1 Info rather than an error.
  doc =
      ask("<InvoiceQueryRq><TxnDateRangeFilter><FromTxnDate>1990-01-01</FromTxnDate><ToTxnDate>1990-12-31"
          "</ToTxnDate></TxnDateRangeFilter></InvoiceQueryRq>");
  r = rs(doc, "InvoiceQueryRs");
  EXPECT_EQ(r.attribute("statusCode"), "1");
  EXPECT_EQ(r.attribute("statusSeverity"), "Info");
  EXPECT_TRUE(ids(r).isEmpty());
}

TEST_F(StandInTest, ModifiedDateFilterAndActiveStatusOnLists) {
  open();
  QStringList all, active, inactive;
  QStringList modified;
  // The three lists keep file order. modified holds the first ten characters of each TimeModified,
  // that is, its date.
  for (const Node& c : reference_->documentElement().selectNodes("CustomerRet")) {
    const QString id = c.childByPath(u"ListID").text();
    all << id;
    (c.childByPath(u"IsActive").text() == "true" ? active : inactive) << id;
    modified << c.childByPath(u"TimeModified").text().left(10);
  }
  ASSERT_FALSE(inactive.isEmpty());
  const struct {
    const char* status;
    QStringList expected;
  } cases[] = {{"", active},
               {"<ActiveStatus>ActiveOnly</ActiveStatus>", active},
               {"<ActiveStatus>InactiveOnly</ActiveStatus>", inactive},
               {"<ActiveStatus>All</ActiveStatus>", all}};
  for (const auto& c : cases) {
    const Document doc = ask(QStringLiteral("<CustomerQueryRq>%1</CustomerQueryRq>").arg(c.status));
    EXPECT_EQ(ids(rs(doc, "CustomerQueryRs"), "ListID"), c.expected) << c.status;
  }
  // A modified-date range given as dates takes in both whole days.
  QStringList sorted = modified;
  sorted.sort();
  // The days at a third and at half of the sorted list, for example entries 30 and 45 of 90, so
  // several records fall on or between them.
  const QString from = sorted.at(sorted.size() / 3), to = sorted.at(sorted.size() / 2);
  QStringList wanted;
  for (int i = 0; i < all.size(); ++i)
    if (modified[i] >= from && modified[i] <= to) wanted << all[i];
  // For a list kind the dates sit directly in the query. ActiveStatus All lets inactive customers
  // count too.
  const Document doc = ask(QStringLiteral("<CustomerQueryRq><ActiveStatus>All</ActiveStatus><FromModifiedDate>%1"
                                          "</FromModifiedDate><ToModifiedDate>%2</ToModifiedDate></CustomerQueryRq>")
                               .arg(from, to));
  EXPECT_EQ(ids(rs(doc, "CustomerQueryRs"), "ListID"), wanted);
  // For a transaction kind the range sits in ModifiedDateRangeFilter. A from date-time at midnight
  // and a to date alone must still cover both whole days.
  const Document txns = ask(QStringLiteral("<BillQueryRq><ModifiedDateRangeFilter><FromModifiedDate>%1T00:00:00"
                                           "</FromModifiedDate><ToModifiedDate>%2</ToModifiedDate>"
                                           "</ModifiedDateRangeFilter></BillQueryRq>")
                                .arg(from, to));
  QStringList bills;
  for (const Node& b : reference_->documentElement().selectNodes("BillRet")) {
    const QString m = b.childByPath(u"TimeModified").text().left(10);
    if (m >= from && m <= to) bills << b.childByPath(u"TxnID").text();
  }
  EXPECT_EQ(ids(rs(txns, "BillQueryRs")), bills);
}

TEST_F(StandInTest, IdReferenceAndNameLists) {
  open();
  const QStringList invoices = referenceIds("InvoiceRet");
  // Records come back in request order, the eighth invoice before the third, not in file order.
  Document doc = ask(QStringLiteral("<InvoiceQueryRq><TxnID>%1</TxnID><TxnID>%2</TxnID></InvoiceQueryRq>")
                         .arg(invoices[7], invoices[2]));
  EXPECT_EQ(ids(rs(doc, "InvoiceQueryRs")), (QStringList{invoices[7], invoices[2]}));

  // An identifier that is not there: the others come back with a warning.
  doc = ask(QStringLiteral("<InvoiceQueryRq><TxnID>%1</TxnID><TxnID>FFFF-1</TxnID></InvoiceQueryRq>").arg(invoices[1]));
  Node r = rs(doc, "InvoiceQueryRs");
  EXPECT_EQ(r.attribute("statusCode"), "500");
  EXPECT_EQ(r.attribute("statusSeverity"), "Warn");
  EXPECT_EQ(ids(r), QStringList{invoices[1]});

  // A bill's identifier is no invoice.
  doc = ask(QStringLiteral("<InvoiceQueryRq><TxnID>%1</TxnID></InvoiceQueryRq>").arg(referenceIds("BillRet").first()));
  EXPECT_EQ(rs(doc, "InvoiceQueryRs").attribute("statusCode"), "500");

  // The fifth check in the file. Looking up its RefNumber is expected to return that check alone.
  const Node check = reference_->documentElement().selectSingleNode("CheckRet[5]");
  doc = ask(QStringLiteral("<CheckQueryRq><RefNumber>%1</RefNumber></CheckQueryRq>")
                .arg(check.childByPath(u"RefNumber").text()));
  EXPECT_EQ(ids(rs(doc, "CheckQueryRs")), QStringList{check.childByPath(u"TxnID").text()});

  // The first customer with a parent, so its FullName has a parent part. Sent upper-cased, it must
  // still match. It is escaped because it goes into XML text.
  const Node customer = reference_->documentElement().selectSingleNode("CustomerRet[ParentRef][1]");
  doc = ask(QStringLiteral("<CustomerQueryRq><FullName>%1</FullName></CustomerQueryRq>")
                .arg(customer.childByPath(u"FullName").text().toUpper().toHtmlEscaped()));
  EXPECT_EQ(ids(rs(doc, "CustomerQueryRs"), "ListID"), QStringList{customer.childByPath(u"ListID").text()});
}

TEST_F(StandInTest, InvalidValuesGiveErrorStatuses) {
  open();
  const struct {
    const char* body;
    const char* code;
  } cases[] = {
      {"<InvoiceQueryRq><TxnID>not an id</TxnID></InvoiceQueryRq>", "3000"},
      {"<InvoiceQueryRq><TxnDateRangeFilter><FromTxnDate>2004-02-30</FromTxnDate></TxnDateRangeFilter></"
       "InvoiceQueryRq>",
       "3020"},
      {"<CustomerQueryRq><FromModifiedDate>yesterday</FromModifiedDate></CustomerQueryRq>", "3020"},
      {"<InvoiceQueryRq><MaxReturned>many</MaxReturned></InvoiceQueryRq>", "3030"},
      {"<InvoiceQueryRq><IncludeLineItems>maybe</IncludeLineItems></InvoiceQueryRq>", "3040"},
      {"<CustomerQueryRq><ActiveStatus>Sometimes</ActiveStatus></CustomerQueryRq>", "3050"},
      {"<InvoiceQueryRq><PaidStatus>PaidOnly</PaidStatus></InvoiceQueryRq>", "3250"},
  };
  for (const auto& c : cases) {
    const Document doc = ask(QString::fromLatin1(c.body));
    // The single response element. An Error status comes with no records inside it.
    const Node r = doc.documentElement().selectSingleNode("QBXMLMsgsRs/*");
    EXPECT_EQ(r.attribute("statusCode"), c.code) << c.body;
    EXPECT_EQ(r.attribute("statusSeverity"), "Error") << c.body;
    EXPECT_FALSE(r.hasChildNodes()) << c.body;
  }
  // stopOnError ends the message set at the first error; continueOnError goes on.
  const QString two = "<InvoiceQueryRq><TxnID>bad</TxnID></InvoiceQueryRq><HostQueryRq/>";
  QString response;
  ASSERT_TRUE(processor_->ProcessRequest(ticket_, request("3.0", two), response).ok());
  EXPECT_FALSE(response.contains("HostQueryRs"));
  ASSERT_TRUE(processor_->ProcessRequest(ticket_, request("3.0", two, "continueOnError"), response).ok());
  EXPECT_TRUE(response.contains("HostQueryRs"));
}

TEST_F(StandInTest, EveryQueryAnswersWithItsOwnRecords) {
  open();
  // clang-format off
  const char* bases[] = {
      "Account", "Bill", "Charge", "Check", "CreditCardCharge", "CreditCardCredit", "CreditMemo", "Customer",
      "Employee", "Estimate", "Invoice", "ItemNonInventory", "ItemOtherCharge", "ItemService",
      "ItemInventory", "ItemInventoryAssembly", "ItemFixedAsset", "ItemGroup", "JournalEntry", "OtherName",
      "PurchaseOrder", "SalesOrder", "SalesReceipt", "SalesTaxCode", "Vendor", "VendorCredit",
      "BillPaymentCheck", "BillPaymentCreditCard", "Deposit", "InventoryAdjustment", "ItemReceipt",
      "ReceivePayment", "SalesTaxPaymentCheck", "TimeTracking"};
  // clang-format on
  for (const char* base : bases) {
    const QString b = QString::fromLatin1(base);
    // A query with ActiveStatus All is built for every kind, then the element is removed for all
    // but the list kinds named here. For example, Bill becomes an empty BillQueryRq with requestID
    // "q". Inactive list records are then returned too, so counts match the reference.
    const Document doc = ask(QStringLiteral("<%1QueryRq requestID=\"q\"><ActiveStatus>All</ActiveStatus></%1QueryRq>")
                                 .arg(b)
                                 .replace(b == "Account" || b == "Customer" || b == "Employee" || b == "OtherName" ||
                                                  b == "Vendor" || b.startsWith("Item") || b == "SalesTaxCode"
                                              ? QString()
                                              : QStringLiteral("<ActiveStatus>All</ActiveStatus>"),
                                          QString()));
    const Node r = rs(doc, b + "QueryRs");
    ASSERT_FALSE(r.isNull()) << base;
    EXPECT_EQ(r.attribute("statusCode"), "0") << base << " " << qPrintable(r.attribute("statusMessage"));
    EXPECT_EQ(r.attribute("requestID"), "q");
    const int expected = reference_->documentElement().selectNodes(b + "Ret").count();
    EXPECT_EQ(r.selectNodes(b + "Ret").count(), expected) << base;
    // Every child is of the base's own return type, so no other kind leaks into the answer.
    EXPECT_EQ(r.selectNodes("*").count(), expected) << base;
  }
  // The item query answers every item kind with its own return element, in file order.
  const Document doc = ask("<ItemQueryRq><ActiveStatus>All</ActiveStatus></ItemQueryRq>");
  QSet<QString> kinds;
  QStringList got;
  for (const Node& n : rs(doc, "ItemQueryRs").selectNodes("*")) {
    kinds.insert(n.name());
    got << n.childByPath(u"ListID").text();
  }
  EXPECT_EQ(kinds.size(), 12);
  // The XPath picks each top-level reference record whose name starts with Item and that has a
  // ListID. This must equal the response's ListIDs in file order.
  EXPECT_EQ(got, referenceIds("*[starts-with(name(), 'Item') and ListID]", "ListID"));
}

TEST_F(StandInTest, DisplayRequestsAreJournalledIn30Only) {
  open();
  const QString invoice = referenceIds("InvoiceRet").first();
  const QString customer = referenceIds("CustomerRet", "ListID").first();
  // The display is asked by type and TxnID. A successful display writes one DISPLAY line to the
  // journal.
  Document doc = ask(QStringLiteral("<TxnDisplayModRq requestID=\"1\"><TxnDisplayModType>Invoice</TxnDisplayModType>"
                                    "<TxnID>%1</TxnID></TxnDisplayModRq>")
                         .arg(invoice));
  EXPECT_EQ(rs(doc, "TxnDisplayModRs").attribute("statusCode"), "0");
  doc = ask(QStringLiteral("<ListDisplayModRq><ListDisplayModType>Customer</ListDisplayModType><ListID>%1</ListID>"
                           "</ListDisplayModRq>")
                .arg(customer));
  EXPECT_EQ(rs(doc, "ListDisplayModRs").attribute("statusCode"), "0");
  // The invoice's ID asked as a Bill is not there: status 3120, and no journal line.
  doc = ask(QStringLiteral("<TxnDisplayModRq><TxnDisplayModType>Bill</TxnDisplayModType><TxnID>%1</TxnID>"
                           "</TxnDisplayModRq>")
                .arg(invoice));
  EXPECT_EQ(rs(doc, "TxnDisplayModRs").attribute("statusCode"), "3120");
  QString response;
  // In 2.1 the display request element does not exist, so the whole request text is refused rather
  // than answered with a status.
  EXPECT_EQ(processor_
                ->ProcessRequest(ticket_,
                                 request("2.1",
                                         "<TxnDisplayModRq><TxnDisplayModType>Invoice"
                                         "</TxnDisplayModType><TxnID>" +
                                             invoice + "</TxnID></TxnDisplayModRq>"),
                                 response)
                .hresult,
            kParseError);
  processor_->EndSession(ticket_);
  const QStringList events = journal();
  // BEGIN, the two successful displays, then END. The refused Bill display and the 2.1 request add
  // nothing.
  ASSERT_EQ(events.size(), 4);
  EXPECT_EQ(events[1], "DISPLAY TxnDisplayModRq Invoice " + invoice);
  EXPECT_EQ(events[2], "DISPLAY ListDisplayModRq Customer " + customer);
  EXPECT_TRUE(events[3].startsWith("END "));
}

// A DOCTYPE in a company file would let entity references into its records, and the next save
// would drop their declarations: such a file is refused whole, and nothing is written.
TEST_F(StandInTest, CompanyFileWithADoctypeIsRefusedAtBeginSession) {
  const qsizetype rootAt = generated_->indexOf("<CompanyFile");
  ASSERT_GT(rootAt, 0);
  const qsizetype recordAt = generated_->indexOf("<TxnDate>", rootAt);
  ASSERT_GT(recordAt, 0);
  QByteArray withEntity = *generated_;
  // The entity reference goes just after "<TxnDate>" (9 characters). That insertion comes before
  // the DOCTYPE one: recordAt lies past rootAt, so rootAt stays valid for the second insertion.
  withEntity.insert(recordAt + 9, "&who;");
  withEntity.insert(rootAt, "<!DOCTYPE CompanyFile [<!ENTITY who \"x\">]>\n");
  QByteArray namingADtd = *generated_;
  // A DOCTYPE naming an external DTD and one with an empty internal subset are refused too, so any
  // DOCTYPE is refused, not only one that declares entities.
  namingADtd.insert(rootAt, "<!DOCTYPE CompanyFile SYSTEM \"company.dtd\">\n");
  QByteArray emptySubset = *generated_;
  emptySubset.insert(rootAt, "<!DOCTYPE CompanyFile []>\n");
  for (const QByteArray& content : {withEntity, namingADtd, emptySubset}) {
    writeFileBytes(companyPath_, content);
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
    auto p = create();
    ASSERT_TRUE(p->OpenConnection("x", "Vorlane").ok());
    QString ticket;
    const Result r = p->BeginSession(QString(), 2, ticket);
    EXPECT_EQ(r.hresult, kCannotOpenFile) << content.mid(rootAt, 40).constData();
    // The description names the DOCTYPE as the reason for the refusal.
    EXPECT_TRUE(r.description.contains("DOCTYPE")) << qPrintable(r.description);
    p.reset();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), before);
    EXPECT_EQ(fileBytes(companyPath_), content);
  }
}

// A save that runs out of room (here past the process's file size limit, which gives a short
// write and then EFBIG) fails the request with heQBINTERNAL, keeps the file byte for byte and
// undoes the change in memory.
TEST_F(StandInTest, ACompanySaveThatRunsOutOfRoomChangesNothing) {
  open();
  // An invoice not set to print, so setting the flag to true changes the record.
  const Node invoice = reference_->documentElement().selectSingleNode("InvoiceRet[IsToBePrinted='false'][1]");
  const QString id = invoice.childByPath(u"TxnID").text();
  const QString sequence = invoice.childByPath(u"EditSequence").text();
  const QString modify = request("3.0", QStringLiteral("<InvoiceModRq><InvoiceMod><TxnID>%1</TxnID><EditSequence>%2"
                                                       "</EditSequence><IsToBePrinted>true</IsToBePrinted>"
                                                       "</InvoiceMod></InvoiceModRq>")
                                            .arg(id, sequence));
  const QByteArray before = fileBytes(companyPath_);
  // Every limit falls short of the file. For example, a 200000-byte file gives limits of 1000,
  // 100000 and 199990 bytes.
  ASSERT_GT(before.size(), 64 * 1024);
  // Hidden files are listed too, so a temporary file left behind under any name shows up.
  const QStringList filesBefore = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
  // Each limit makes the save fail at a different point of the write: early, halfway, and ten
  // bytes before the end.
  for (const rlim_t limit : {rlim_t(1000), rlim_t(before.size() / 2), rlim_t(before.size() - 10)}) {
    QString response;
    Result r;
    {
      const vorlane::test::FileSizeLimit sizeLimit(limit);
      ASSERT_TRUE(sizeLimit.isSet());
      r = processor_->ProcessRequest(ticket_, modify, response);
    }
    EXPECT_EQ(r.hresult, kordocs::heQBINTERNAL) << limit;
    EXPECT_FALSE(r.description.isEmpty());
    EXPECT_EQ(fileBytes(companyPath_), before) << limit;
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
  }
  // The record is as it was: the same edit sequence is still the current one.
  const Document doc = ask(modify.section("<QBXMLMsgsRq onError=\"stopOnError\">", 1).section("</QBXMLMsgsRq>", 0, 0));
  const Node r = rs(doc, "InvoiceModRs");
  EXPECT_EQ(r.attribute("statusCode"), "0") << qPrintable(r.attribute("statusMessage"));
  // Without a limit the save goes through and the file on disk changes.
  EXPECT_NE(fileBytes(companyPath_), before);
}

// Between sessions the stand-in keeps the company file it read while the file on disk stays the
// same file: a change by another program is read by the next session, even one that keeps the
// size and the modification time, or that happened while a session was open.
TEST_F(StandInTest, ACompanyFileChangedOnDiskIsReadAgainByTheNextSession) {
  const Node invoice = reference_->documentElement().selectSingleNode("InvoiceRet[RefNumber][1]");
  const QString id = invoice.childByPath(u"TxnID").text();
  // The invoice's number in the open session, and in a session of its own.
  const auto refNumber = [&] {
    const Document answer = ask(QStringLiteral("<InvoiceQueryRq><TxnID>%1</TxnID></InvoiceQueryRq>").arg(id));
    return rs(answer, "InvoiceQueryRs").selectSingleNode("InvoiceRet/RefNumber").text();
  };
  // Each call makes a new processor and session, so each time the cache decides whether to use its
  // copy or read the file again.
  const auto refNumberNow = [&] {
    open();
    const QString number = refNumber();
    processor_->EndSession(ticket_);
    processor_->CloseConnection();
    return number;
  };
  // The company file with the invoice's number changed in its last character: the same size.
  const auto renumbered = [&](const QByteArray& bytes, QString& number) {
    // Switches the RefNumber's last character between 7 and 8. For example, "1047" becomes "1048"
    // and "1043" becomes "1047": one byte changes and the size stays the same.
    const qsizetype record = bytes.indexOf("<TxnID>" + id.toUtf8() + "</TxnID>");
    const qsizetype end = bytes.indexOf("</RefNumber>", record);
    EXPECT_GT(record, 0);
    EXPECT_GT(end, record);
    QByteArray changed = bytes;
    changed[end - 1] = changed[end - 1] == '7' ? '8' : '7';
    // Adding 11 skips "<RefNumber>" to reach the number itself.
    const qsizetype start = changed.lastIndexOf("<RefNumber>", end) + 11;
    number = QString::fromUtf8(changed.mid(start, end - start));
    return changed;
  };
  const auto identity = [](const QString& path) {
    struct stat s {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &s), 0);
    return s;
  };
  const auto setModified = [](const QString& path, const timespec& when) {
    // UTIME_OMIT leaves the access time alone. Setting the times moves the status change time
    // anyway.
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
  };
  const auto sameTime = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };

  enum Change { ANanosecondLater, RenamedOver, RewrittenInPlace, DuringASession };
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"rewritten with the same size, its time a nanosecond on", ANanosecondLater},
      {"replaced by a rename, its size and time kept", RenamedOver},
      {"rewritten in place, its size and time kept", RewrittenInPlace},
      {"rewritten while a session was open", DuringASession},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case restores the generated bytes and reads them in a session first, so the cache holds
    // that file before the change.
    writeFileBytes(companyPath_, *generated_);
    const QString original = refNumberNow();
    ASSERT_FALSE(original.isEmpty());
    const struct stat before = identity(companyPath_);
    QString number;
    const QByteArray changed = renumbered(*generated_, number);
    ASSERT_NE(number, original);
    switch (c.change) {
      case ANanosecondLater: {
        writeFileBytes(companyPath_, changed);
        timespec later = before.st_mtim;
        // Moves the time one nanosecond without leaving its millisecond. For example, .123456789
        // becomes .123456790 and .123999999 becomes .123999998.
        later.tv_nsec += later.tv_nsec % 1000000 == 999999 ? -1 : 1;
        setModified(companyPath_, later);
        break;
      }
      case RenamedOver: {
        // Written beside the company file and renamed over it: a new inode with the old
        // modification time and the same size.
        const QString replacement = companyPath_ + QStringLiteral(".new");
        writeFileBytes(replacement, changed);
        setModified(replacement, before.st_mtim);
        ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(companyPath_).constData()),
                  0);
        EXPECT_NE(identity(companyPath_).st_ino, before.st_ino);
        EXPECT_TRUE(sameTime(identity(companyPath_).st_mtim, before.st_mtim));
        break;
      }
      case RewrittenInPlace: {
        // Written until the file's status change time has moved on: only that tells.
        do {
          writeFileBytes(companyPath_, changed);
          setModified(companyPath_, before.st_mtim);
        } while (sameTime(identity(companyPath_).st_ctim, before.st_ctim));
        // Same inode, same size and same modification time as before.
        EXPECT_EQ(identity(companyPath_).st_ino, before.st_ino);
        EXPECT_TRUE(sameTime(identity(companyPath_).st_mtim, before.st_mtim));
        break;
      }
      case DuringASession: {
        open();
        // The change lands after the session has read the file. The added newline makes the size
        // differ, yet the session still answers from its own copy.
        writeFileBytes(companyPath_, changed + "\n");
        // The open session goes on with the file it read.
        EXPECT_EQ(refNumber(), original);
        processor_->EndSession(ticket_);
        processor_->CloseConnection();
        break;
      }
    }
    // The size is unchanged in the first three cases and one byte larger where the newline was
    // added.
    EXPECT_EQ(identity(companyPath_).st_size, before.st_size + (c.change == DuringASession ? 1 : 0));
    // In every case a new session reads the changed file.
    EXPECT_EQ(refNumberNow(), number);
  }
}

// A print-flag change is saved, and the next session's query sees it in the file kept in memory,
// which stays the one on disk: a change by another program after the save is read again.
TEST_F(StandInTest, APrintFlagChangeIsSeenByTheNextSessionsQuery) {
  const Node invoice = reference_->documentElement().selectSingleNode("InvoiceRet[IsToBePrinted='false'][1]");
  const QString id = invoice.childByPath(u"TxnID").text();
  const QString query = QStringLiteral("<InvoiceQueryRq><TxnID>%1</TxnID></InvoiceQueryRq>").arg(id);
  open();
  const Document answer =
      ask(QStringLiteral("<InvoiceModRq><InvoiceMod><TxnID>%1</TxnID><EditSequence>%2</EditSequence>"
                         "<IsToBePrinted>true</IsToBePrinted></InvoiceMod></InvoiceModRq>")
              .arg(id, invoice.childByPath(u"EditSequence").text()));
  const Node modified = rs(answer, "InvoiceModRs");
  ASSERT_EQ(modified.attribute("statusCode"), "0") << qPrintable(modified.attribute("statusMessage"));
  // The edit sequence returned by the modify, which the next session must report.
  const QString sequence = modified.selectSingleNode("InvoiceRet/EditSequence").text();
  processor_->EndSession(ticket_);
  processor_->CloseConnection();

  // The copy in memory matches the saved file, so the next session sees both the flag and the new
  // sequence.
  open();
  Document now = ask(query);
  Node found = rs(now, "InvoiceQueryRs").selectSingleNode("InvoiceRet");
  EXPECT_EQ(found.childByPath(u"IsToBePrinted").text(), "true");
  EXPECT_EQ(found.childByPath(u"EditSequence").text(), sequence);
  processor_->EndSession(ticket_);
  processor_->CloseConnection();

  // Another program edits the record, in a file of the same size moved over the saved one with
  // the saved one's modification time.
  const QByteArray saved = fileBytes(companyPath_);
  const QByteArray stored = "<EditSequence>" + sequence.toUtf8() + "</EditSequence>";
  // The search starts at this invoice's TxnID, so the EditSequence found is this record's own.
  const qsizetype at = saved.indexOf(stored, saved.indexOf("<TxnID>" + id.toUtf8() + "</TxnID>"));
  ASSERT_GT(at, 0);
  QString edited = sequence;
  // Switches the last digit between 7 and 8 so the edited file keeps its size.
  edited.back() = edited.back() == u'7' ? u'8' : u'7';
  QByteArray changed = saved;
  changed.replace(at, stored.size(), "<EditSequence>" + edited.toUtf8() + "</EditSequence>");
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(companyPath_).constData(), &before), 0);
  const QString replacement = companyPath_ + QStringLiteral(".new");
  writeFileBytes(replacement, changed);
  const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(replacement).constData(), times, 0), 0);
  ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(companyPath_).constData()), 0);
  open();
  now = ask(query);
  found = rs(now, "InvoiceQueryRs").selectSingleNode("InvoiceRet");
  // The edited sequence shows the file was read again. The flag set by the earlier save is in the
  // saved bytes, so it stays true.
  EXPECT_EQ(found.childByPath(u"EditSequence").text(), edited);
  EXPECT_EQ(found.childByPath(u"IsToBePrinted").text(), "true");
}

// A save that fails leaves the next session the file as it was, in memory as on disk.
TEST_F(StandInTest, AFailedSaveLeavesTheNextSessionTheFileAsItWas) {
  const Node invoice = reference_->documentElement().selectSingleNode("InvoiceRet[IsToBePrinted='false'][1]");
  const QString id = invoice.childByPath(u"TxnID").text();
  const QString sequence = invoice.childByPath(u"EditSequence").text();
  const QByteArray before = fileBytes(companyPath_);
  open();
  QString response;
  Result r;
  {
    // Half the file's size, so the save fails partway through the write.
    const vorlane::test::FileSizeLimit sizeLimit(before.size() / 2);
    ASSERT_TRUE(sizeLimit.isSet());
    r = processor_->ProcessRequest(
        ticket_,
        request("3.0", QStringLiteral("<InvoiceModRq><InvoiceMod><TxnID>%1</TxnID><EditSequence>%2</EditSequence>"
                                      "<IsToBePrinted>true</IsToBePrinted></InvoiceMod></InvoiceModRq>")
                           .arg(id, sequence)),
        response);
  }
  ASSERT_EQ(r.hresult, kordocs::heQBINTERNAL);
  processor_->EndSession(ticket_);
  processor_->CloseConnection();

  open();
  const Document now = ask(QStringLiteral("<InvoiceQueryRq><TxnID>%1</TxnID></InvoiceQueryRq>").arg(id));
  const Node found = rs(now, "InvoiceQueryRs").selectSingleNode("InvoiceRet");
  // The flag and sequence are as before the failed modify, so the change was undone in memory as
  // well as kept off the disk.
  EXPECT_EQ(found.childByPath(u"IsToBePrinted").text(), "false");
  EXPECT_EQ(found.childByPath(u"EditSequence").text(), sequence);
  EXPECT_EQ(fileBytes(companyPath_), before);
}

TEST_F(StandInTest, PrintFlagModifyIsSavedAndStaleEditSequenceRefused) {
  open();
  for (const char* base : {"Invoice", "PurchaseOrder", "CreditMemo", "SalesOrder"}) {
    const QString b = QString::fromLatin1(base);
    const Node original = reference_->documentElement().selectSingleNode(b + "Ret[IsToBePrinted='false'][1]");
    ASSERT_FALSE(original.isNull()) << base;
    const QString id = original.childByPath(u"TxnID").text();
    const QString sequence = original.childByPath(u"EditSequence").text();
    const QString mod = QStringLiteral(
        "<%1ModRq requestID=\"row7\"><%1Mod><TxnID>%2</TxnID><EditSequence>%3"
        "</EditSequence><IsToBePrinted>true</IsToBePrinted></%1Mod></%1ModRq>");

    // Sent in 2.1, the earliest version that accepts modify requests.
    Document doc = ask(mod.arg(b, id, sequence), "2.1");
    Node r = rs(doc, b + "ModRs");
    ASSERT_EQ(r.attribute("statusCode"), "0") << base << qPrintable(r.attribute("statusMessage"));
    EXPECT_EQ(r.attribute("requestID"), "row7");
    const Node ret = r.selectSingleNode(b + "Ret");
    EXPECT_EQ(ret.childByPath(u"IsToBePrinted").text(), "true");
    const QString next = ret.childByPath(u"EditSequence").text();
    // The edit sequence grows as a number, and TimeModified changes with the save.
    EXPECT_GT(next.toLongLong(), sequence.toLongLong());
    EXPECT_NE(ret.childByPath(u"TimeModified").text(), original.childByPath(u"TimeModified").text());

    // On disk, and the old edit sequence is now refused without a change to the file.
    const QByteArray saved = fileBytes(companyPath_);
    EXPECT_TRUE(saved.contains("<EditSequence>" + next.toUtf8() + "</EditSequence>"));
    // The old sequence with the flag reset to false is out of date: status 3200, and the file
    // bytes are unchanged.
    doc = ask(mod.arg(b, id, sequence).replace("true", "false"), "3.0");
    r = rs(doc, b + "ModRs");
    EXPECT_EQ(r.attribute("statusCode"), "3200");
    EXPECT_EQ(r.attribute("statusSeverity"), "Error");
    EXPECT_EQ(fileBytes(companyPath_), saved);

    // A well-formed ID that is not in the file, sent with the current sequence, gives 3120.
    doc = ask(mod.arg(b, "ABC-123", next), "3.0");
    EXPECT_EQ(rs(doc, b + "ModRs").attribute("statusCode"), "3120");
  }
  // rollbackOnError undoes the modifications before the failing one; the file stays as it was.
  const Node second = reference_->documentElement().selectSingleNode("InvoiceRet[IsToBePrinted='false'][2]");
  const QByteArray before = fileBytes(companyPath_);
  QString response;
  // Two modifies on the second invoice not set to print. The first is valid; the second, with edit
  // sequence 1, is out of date. rollbackOnError undoes the first as well, so nothing is saved.
  ASSERT_TRUE(processor_
                  ->ProcessRequest(
                      ticket_,
                      request("3.0",
                              QStringLiteral("<InvoiceModRq><InvoiceMod><TxnID>%1</TxnID><EditSequence>%2</"
                                             "EditSequence><IsToBePrinted>true</IsToBePrinted>"
                                             "</InvoiceMod></InvoiceModRq><InvoiceModRq><InvoiceMod><TxnID>%1</"
                                             "TxnID><EditSequence>1</EditSequence>"
                                             "</InvoiceMod></InvoiceModRq>")
                                  .arg(second.childByPath(u"TxnID").text(), second.childByPath(u"EditSequence").text()),
                              "rollbackOnError"),
                      response)
                  .ok());
  EXPECT_TRUE(response.contains("statusCode=\"3200\""));
  EXPECT_EQ(fileBytes(companyPath_), before);

  // A new session sees the saved change.
  processor_->EndSession(ticket_);
  processor_->CloseConnection();
  // The first invoice's change was saved inside the loop, so a new session must see its flag set.
  const Node original = reference_->documentElement().selectSingleNode("InvoiceRet[IsToBePrinted='false'][1]");
  open();
  const Document doc = ask(
      QStringLiteral("<InvoiceQueryRq><TxnID>%1</TxnID></InvoiceQueryRq>").arg(original.childByPath(u"TxnID").text()));
  EXPECT_EQ(rs(doc, "InvoiceQueryRs").selectSingleNode("InvoiceRet/IsToBePrinted").text(), "true");
  // Modify requests do not exist before 2.1.
  EXPECT_EQ(processor_
                ->ProcessRequest(ticket_,
                                 request("2.0",
                                         "<InvoiceModRq><InvoiceMod><TxnID>1-1</TxnID>"
                                         "<EditSequence>1</EditSequence></InvoiceMod>"
                                         "</InvoiceModRq>"),
                                 response)
                .hresult,
            kParseError);
}

TEST_F(StandInTest, RequestHeadsVersionsAndMalformedText) {
  open();
  const QString body = "<QBXML><QBXMLMsgsRq onError=\"stopOnError\"><HostQueryRq/></QBXMLMsgsRq></QBXML>";
  // The 1.x head: an XML declaration, a carriage return, and a DOCTYPE whose public identifier
  // carries the version in place of %1.
  const QString prologue = QStringLiteral(
      "<?xml version=\"1.0\"?>\r<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD "
      "%1//EN' 'http://developer.example.invalid/qbxml%1.dtd'>");
  const struct {
    QString text;
    int expected;
  } cases[] = {
      {prologue.arg("1.1") + body, 0},
      // A second XML declaration after the prologue is not well-formed: refused as the
      // accounting program refuses it.
      {prologue.arg("1.0") + "<?xml version=\"1.0\"?>\n<?qbxml version=\"1.0\"?>\n" + body, kParseError},
      {prologue.arg("1.0") + "<?qbxml version=\"1.0\"?>\n" + body, 0},
      {request("2.1", "<HostQueryRq/>"), 0},
      {request("CA3.0", "<HostQueryRq/>"), kordocs::heUNSUPPORTEDVERSION},
      {prologue.arg("4.0") + body, kordocs::heUNSUPPORTEDVERSION},
      {"<?xml version=\"1.0\"?>" + body, kParseError},
      {request("3.0", "<HostQueryRq>"), kParseError},
      {request("3.0", "<NoSuchQueryRq/>"), kParseError},
      {"<?xml version=\"1.0\"?><?qbxml version=\"3.0\"?><QBXML><QBXMLMsgsRq><HostQueryRq/></QBXMLMsgsRq></QBXML>",
       kParseError},
      {"", kParseError},
      {"<?xml version=\"1.0\"?><!DOCTYPE QBXML [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><?qbxml version=\"3.0\"?>"
       "<QBXML><QBXMLMsgsRq onError=\"stopOnError\"><InvoiceQueryRq requestID=\"&x;\"/></QBXMLMsgsRq></QBXML>",
       kParseError},
  };
  for (const auto& c : cases) {
    QString response;
    const Result r = processor_->ProcessRequest(ticket_, c.text, response);
    EXPECT_EQ(r.hresult, c.expected) << qPrintable(c.text.left(120));
    // Every accepted case answers the host query, and the session's version list includes 3.0.
    if (c.expected == 0)
      EXPECT_TRUE(response.contains("<SupportedQBXMLVersion>3.0</SupportedQBXMLVersion>"));
    else
      EXPECT_FALSE(r.description.isEmpty());
  }
}

TEST_F(StandInTest, CanadianCompanySessionsSpeakTheCanadianVersions) {
  tools::companygen::Options options;
  options.size = 150;
  options.edition = "CA";
  // Replaces the company written in SetUp with a Canadian edition file. The state names no
  // versions, so the session's versions come from the file's Edition.
  ASSERT_TRUE(tools::companygen::writeCompanyFile(companyPath_, options));
  open();
  QStringList versions;
  ASSERT_TRUE(processor_->QBXMLVersionsForSession(ticket_, versions).ok());
  EXPECT_EQ(versions, (QStringList{"CA2.0", "CA3.0"}));
  const Document doc = ask("<HostQueryRq/>", "CA3.0");
  EXPECT_EQ(rs(doc, "HostQueryRs").selectSingleNode("HostRet/Country").text(), "CA");
}

// Every stored query template, emptied, given the values the link server sets and pruned, is
// answered without a parse error in its own version.
TEST_F(StandInTest, EveryCatalogueQueryTemplateIsAnswered) {
  // All US and Canadian versions are listed, so each template can run in its own version.
  setState(QJsonObject{{"running", true},
                       {"openCompany", "company.xml"},
                       {"versions", QJsonArray{"1.0", "1.1", "2.0", "2.1", "3.0", "CA2.0", "CA3.0"}}});
  open();
  const kordocs::Documents documents;
  // Empties each element whose only child is text. Other elements are cleared recursively; an
  // element with no children is left as it is.
  std::function<void(Node)> clear = [&](Node n) {
    for (Node c = n.firstChild(); !c.isNull(); c = c.nextSibling()) {
      if (c.type() != platform::xml::ElementNode) continue;
      if (c.childNodes().count() == 1 && c.firstChild().type() == platform::xml::TextNode)
        c.setText(QString());
      else
        clear(c);
    }
  };
  // Removes comments, then, bottom-up, every element left with no children. It walks backward and
  // takes the previous sibling first, so removing c keeps the place. It would also remove a
  // childless request such as HostQueryRq.
  std::function<void(Node)> prune = [&](Node n) {
    for (Node c = n.lastChild(); !c.isNull();) {
      const Node previous = c.previousSibling();
      if (c.type() == platform::xml::CommentNode) {
        n.removeChild(c);
      } else if (c.type() == platform::xml::ElementNode) {
        prune(c);
        if (!c.hasChildNodes()) n.removeChild(c);
      }
      c = previous;
    }
  };
  int answered = 0;
  // Codes with no template, or whose template has no query start tag with attributes (the name
  // followed by a space), are skipped.
  for (int code = 1; code < 1000; ++code) {
    const QString text = documents.RequestXML(static_cast<kordocs::RequestCodes>(code), kordocs::CallerCode);
    if (text.isEmpty() || !text.contains(QLatin1String("QueryRq "))) continue;
    Document doc = Document::parse(text);
    ASSERT_FALSE(doc.isNull()) << code;
    clear(doc.documentElement());
    const Node rq = doc.documentElement().selectSingleNode("QBXMLMsgsRq/*");
    // A path absent from the template is skipped, so each template keeps only the filters it
    // already had.
    auto set = [&](const QString& path, const QString& value) {
      Node n = rq.selectSingleNode(path);
      if (!n.isNull()) n.setText(value);
    };
    set("TxnDateRangeFilter/FromTxnDate", "2003-01-01");
    set("TxnDateRangeFilter/ToTxnDate", "2005-12-31");
    set("IncludeLineItems", "1");
    set("MaxReturned", "50");
    set("ActiveStatus", "All");
    set("OwnerID", "0");
    // The host query goes out emptied but unpruned.
    if (rq.name() != "HostQueryRq") prune(doc.documentElement());
    // 1.x templates carry no qbxml instruction: they go out behind the DOCTYPE prologue.
    QString sent = doc.xml();
    // Without the processing instruction only the root is sent, behind the DOCTYPE prologue. The
    // version comes from searching request types 1 to 202 for one whose 1.0 or 1.1 code equals
    // this code. 1.1 wins when both match, since it is checked last.
    if (!sent.contains(QLatin1String("<?qbxml"))) {
      sent = doc.documentElement().xml();
      QString version;
      const kordocs::EnumStrings strings;
      for (const QString& v : {QStringLiteral("1.0"), QStringLiteral("1.1")})
        for (int type = 1; type <= 202; ++type)
          if (strings.GetCode(static_cast<kordocs::RequestTypes>(type), v) == code) version = v;
      ASSERT_FALSE(version.isEmpty()) << code;
      sent = QStringLiteral(
                 "<?xml version=\"1.0\"?>\r<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD %1//EN' "
                 "'http://developer.example.invalid/qbxml.dtd'>")
                 .arg(version) +
             sent;
    }
    QString response;
    const Result r = processor_->ProcessRequest(ticket_, sent, response);
    ASSERT_TRUE(r.ok()) << code << " " << qPrintable(r.description) << qPrintable(doc.xml());
    const Document answer = Document::parse(response);
    const Node rs = answer.documentElement().selectSingleNode("QBXMLMsgsRs/*");
    const QString status = rs.attribute("statusCode");
    // Each query must answer 0; only the host query may answer 1.
    EXPECT_TRUE(status == "0" || (status == "1" && rs.name() == "HostQueryRs"))
        << code << " " << qPrintable(rs.name()) << " " << qPrintable(rs.attribute("statusMessage"));
    ++answered;
  }
  // More than 200 answered templates show the loop did not skip nearly all of them.
  EXPECT_GT(answered, 200);
}

TEST(RequestProcessorDefaults, ASampleInstallOnAFullDiskSaysWhy) {
  // No state path in the environment, and VORLANE_HOME set to an empty temporary folder, so the
  // default state and the sample company are installed there.
  qunsetenv("VORLANE_QB_STATE");
  QTemporaryDir home;
  const QByteArray previousHome = qgetenv("VORLANE_HOME");
  qputenv("VORLANE_HOME", home.path().toUtf8());
  Result error;
  std::unique_ptr<RequestProcessor> p;
  {
    const vorlane::test::FileSizeLimit full(64 * 1024);  // far below the sample company's size
    ASSERT_TRUE(full.isSet());
    p = CreateRequestProcessor(QString(), error);
  }
  // VORLANE_HOME is restored right after creation.
  qputenv("VORLANE_HOME", previousHome);
  EXPECT_EQ(p, nullptr);
  EXPECT_TRUE(error.description.contains("sample-company.xml")) << qPrintable(error.description);
  // The description is longer than the "Cannot write <path>: " head alone, so it carries a reason
  // after it.
  EXPECT_GT(error.description.size(), QString("Cannot write " + home.path() + "/sample-company/sample-company.xml: ").size())
      << qPrintable(error.description);
  // The failed install leaves no file, hidden or not, in sample-company.
  EXPECT_TRUE(QDir(home.filePath("sample-company")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(RequestProcessorDefaults, DefaultStateInstallsTheSampleCompany) {
  qunsetenv("VORLANE_QB_STATE");
  Result error;
  // With no state path, creation installs the sample company and its state at DefaultStateFile().
  auto p = CreateRequestProcessor(QString(), error);
  ASSERT_TRUE(p) << qPrintable(error.description);
  EXPECT_TRUE(QFile::exists(DefaultStateFile()));
  ASSERT_TRUE(p->OpenConnection("x", "Vorlane").ok());
  QString ticket, path, response;
  ASSERT_TRUE(p->BeginSession(QString(), 2, ticket).ok());
  ASSERT_TRUE(p->GetCurrentCompanyFileName(ticket, path).ok());
  EXPECT_EQ(QFileInfo(path).fileName(), "sample-company.xml");
  ASSERT_TRUE(p->ProcessRequest(ticket, request("3.0", "<InvoiceQueryRq><MaxReturned>5</MaxReturned></InvoiceQueryRq>"),
                                response)
                  .ok());
  const Document doc = Document::parse(response);
  // MaxReturned caps the answer at five invoices.
  EXPECT_EQ(doc.documentElement().selectNodes("QBXMLMsgsRs/InvoiceQueryRs/InvoiceRet").count(), 5);

  QTemporaryDir dir;
  const QString state = dir.filePath("elsewhere.json");
  QFile file(state);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"installed\": false}");
  file.close();
  // The environment path decides both DefaultStateFile and creation with an empty path. Its
  // installed false gives heMISSINGQBXML. It is unset afterwards so later tests use the default
  // again.
  qputenv("VORLANE_QB_STATE", state.toUtf8());
  EXPECT_EQ(DefaultStateFile(), state);
  EXPECT_EQ(CreateRequestProcessor(QString(), error), nullptr);
  EXPECT_EQ(error.hresult, kordocs::heMISSINGQBXML);
  qunsetenv("VORLANE_QB_STATE");
}

}  // namespace
