// The core against the accounting program stand-in over the bundled sample company.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "korqbcom/LinkServer.h"
#include "platform/requestprocessor/RequestProcessor.h"
#include "platform/xml/XmlDocument.h"
#include "suite/linkserver/core/RequestLoop.h"
#include "suite/linkserver/core/tests/FreshServerSettings.h"
#include "testsupport/QtPrinters.h"

using namespace korqbcom;

namespace {

class CoreOnStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::copy(SAMPLE_COMPANY, dir.filePath("company.xml")));
    setState({{"running", true}, {"openCompany", "company.xml"}});
  }

  // Replaces the whole state file with the given object.
  void setState(QJsonObject state) {
    QFile file(statePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(state).toJson());
  }
  // A running state in which the named operation fails with the given HRESULT on the given call
  // number.
  static QJsonObject failing(const char* operation, int call, int hresult) {
    return {{"running", true},
            {"openCompany", "company.xml"},
            {"failures", QJsonArray{QJsonObject{{"operation", operation}, {"call", call}, {"hresult", hresult}}}}};
  }

  // Adds a pending request with an empty XML body and Max 500, named by the request type's query
  // name. Null dates are converted like any others.
  void queue(int owner, int type, int filter = kordocs::dfNONE, QDate from = {}, QDate to = {}) {
    const auto code = static_cast<kordocs::RequestTypes>(type);
    context.PendingTrans().Add("", owner, toAutomationDate(from), toAutomationDate(to), filter, 500,
                               context.ServerEnumStrings().QueryName(code), "", type);
  }
  // The owner's messages, then its responses' request types with their versions.
  QStringList delivered(int owner) {
    QStringList out;
    for (const auto& msg : context.Messages().NewEnum())
      if (msg->Owner() == owner) out << msg->Message() + (msg->Done() ? ":done" : "");
    for (const auto& tran : context.ResponseTrans().NewEnum())
      if (tran->Owner() == owner) out << QString("R%1 %2").arg(tran->RequestType()).arg(tran->Version());
    return out;
  }
  // The first response of this owner and type, or an empty record when none arrived. Callers check
  // it before use.
  Trans::Record response(int owner, int type) {
    for (const auto& tran : context.ResponseTrans().NewEnum())
      if (tran->Owner() == owner && tran->RequestType() == type) return tran;
    return {};
  }
  // Keeps the second space-separated word of each line, so "x BEGIN y" yields "BEGIN".
  QStringList journal() {
    QFile file(dir.filePath("company.journal"));
    QStringList events;
    if (file.open(QIODevice::ReadOnly))
      for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) events << QString::fromUtf8(line.mid(line.indexOf(' ') + 1).split(' ').value(0));
    return events;
  }
  QString version() { return context.ServerEnumStrings().Version(); }

  test::FreshServerSettings settings;
  QTemporaryDir dir;
  QString statePath = dir.filePath("qbstate.json");
  // The factory creates a real request processor on this test's state file, so each new session
  // sees the state last written.
  ServerContext context{[this](platform::requestprocessor::Result& error) {
                          return platform::requestprocessor::CreateRequestProcessor(statePath, error);
                        },
                        dir.path()};
  QBSession session{context};
  RequestLoop loop{context, session, 3'600'000};
};

}  // namespace

TEST_F(CoreOnStandIn, OneSessionServesTwoOwnersInQueueOrder) {
  // From is later than To here. The response shows the two dates exchanged.
  queue(3, kordocs::rtINV, kordocs::dfTRAN, QDate(2004, 5, 1), QDate(2004, 1, 1));
  queue(4, kordocs::rtCUS, kordocs::dfMOD, QDate(2000, 1, 1), QDate(2030, 1, 1));
  queue(3, kordocs::rtBILL);
  loop.Tick();

  // All three requests are served in one session: one BEGIN and one END.
  EXPECT_EQ(journal(), (QStringList{"BEGIN", "END"}));
  // An owner's messages come first in the list, then its responses in queue order.
  EXPECT_EQ(delivered(3), (QStringList{MsgRequesting, MsgRequesting, "R11 3.0", "R2 3.0"}));
  EXPECT_EQ(delivered(4), (QStringList{MsgRequesting, "R8 3.0"}));
  EXPECT_EQ(context.LastFile(), QDir(dir.path()).absoluteFilePath("company.xml"));

  const auto invoices = response(3, kordocs::rtINV);
  ASSERT_TRUE(invoices);
  EXPECT_EQ(invoices->FormatFrom(), "2004-01-01");  // sent and answered with the dates exchanged
  EXPECT_EQ(invoices->FormatTo(), "2004-05-01");
  const auto doc = platform::xml::Document::parse(invoices->Text());
  ASSERT_FALSE(doc.isNull());
  EXPECT_EQ(doc.node().selectSingleNode("//InvoiceQueryRs").attribute("statusCode"), "0");
  const auto dates = doc.node().selectNodes("//InvoiceRet/TxnDate");
  EXPECT_GT(dates.count(), 0);
  for (const auto& date : dates) {
    // ISO dates compare correctly as text.
    EXPECT_GE(date.text(), "2004-01-01");
    EXPECT_LE(date.text(), "2004-05-01");
  }
  EXPECT_GT(doc.node().selectNodes("//InvoiceRet/InvoiceLineRet").count(), 0);  // IncludeLineItems
  const auto customers = platform::xml::Document::parse(response(4, kordocs::rtCUS)->Text());
  EXPECT_EQ(customers.node().selectSingleNode("//CustomerQueryRs").attribute("statusCode"), "0");
}

TEST_F(CoreOnStandIn, VersionNegotiationAndTheOneDotXHead) {
  // 4.0 is unknown to the server, so 2.0 is chosen.
  setState({{"running", true}, {"openCompany", "company.xml"}, {"versions", QJsonArray{"1.0", "2.0", "4.0"}}});
  queue(1, kordocs::rtINV);
  loop.Tick();
  EXPECT_EQ(version(), "2.0");
  EXPECT_EQ(delivered(1), (QStringList{MsgRequesting, "R11 2.0"}));

  setState({{"running", true}, {"openCompany", "company.xml"}, {"versions", QJsonArray{"1.0", "1.1"}}});
  queue(2, kordocs::rtINV);
  queue(2, kordocs::rtCUS);
  loop.Tick();
  EXPECT_EQ(version(), "1.1");  // a session with fewer versions lowers it
  EXPECT_EQ(delivered(2), (QStringList{MsgRequesting, MsgRequesting, "R11 1.1", "R8 1.1"}));
  for (int type : {kordocs::rtINV, kordocs::rtCUS}) {
    const auto doc = platform::xml::Document::parse(response(2, type)->Text());
    EXPECT_EQ(doc.node().selectSingleNode("//QBXMLMsgsRs/*").attribute("statusCode"), "0")
        << response(2, type)->Text().left(300).toStdString();
  }
}

TEST_F(CoreOnStandIn, NotAvailableAndUnableToConnect) {
  setState({{"running", true}, {"openCompany", "company.xml"}, {"versions", QJsonArray{"2.0"}}});
  queue(1, kordocs::rtSO);  // no sales orders in 2.0
  queue(1, kordocs::rtINV);
  loop.Tick();
  // The sales order is refused as not available under 2.0 before the invoice is sent.
  EXPECT_EQ(delivered(1), (QStringList{"Not Available:done", MsgRequesting, "R11 2.0"}));

  setState({{"running", false}});
  context.setLastFile(dir.filePath("gone.xml"));
  queue(2, kordocs::rtINV);
  queue(2, kordocs::rtCUS);
  loop.Tick();
  // With the program not running, each queued request gets its own connection failure. The journal
  // keeps only the first tick's pair.
  EXPECT_EQ(delivered(2), (QStringList{"Unable to connect to QuickBooks:done",
                                       "Unable to connect to QuickBooks:done"}));
  EXPECT_EQ(journal(), (QStringList{"BEGIN", "END"}));
}

TEST_F(CoreOnStandIn, FailingRequestInTheMiddleOfABatch) {
  // Call 1 is the session's host query.
  setState(failing("ProcessRequest", 3, kordocs::heUNEXPECTED));
  queue(1, kordocs::rtINV);
  queue(2, kordocs::rtCUS);
  queue(3, kordocs::rtBILL);
  loop.Tick();
  // The invoice is call 2 and succeeds. The customer query is call 3 and fails, ending that
  // request as done. The batch stops there, so owner 3 hears nothing yet.
  EXPECT_EQ(delivered(1), (QStringList{MsgRequesting, "R11 3.0"}));
  ASSERT_EQ(delivered(2).size(), 2);
  EXPECT_EQ(delivered(2)[0], MsgRequesting);
  EXPECT_TRUE(delivered(2)[1].endsWith(":done"));
  EXPECT_EQ(delivered(3), QStringList{});
  EXPECT_EQ(journal(), (QStringList{"BEGIN", "END"}));
  // The last message is the pop-up, with the HRESULT as its owner.
  const auto popUp = context.Messages().Item(context.Messages().Count() - 1);
  EXPECT_EQ(popUp->Owner(), kordocs::heUNEXPECTED);

  // The next tick begins a fresh session and serves the request left behind.
  loop.Tick();
  EXPECT_EQ(delivered(3), (QStringList{MsgRequesting, "R2 3.0"}));
  EXPECT_EQ(journal(), (QStringList{"BEGIN", "END", "BEGIN", "END"}));
  EXPECT_EQ(context.PendingTrans().Count(), 0);
}

TEST_F(CoreOnStandIn, EveryHandledErrorAtBeginSession) {
  const int errors[] = {kordocs::heACCESSDENIED, kordocs::heNOTAUTO,    kordocs::heQBINTERNAL,
                        kordocs::heGRANTFILE,    kordocs::heNEEDFILE,   kordocs::heNEEDFILERUN,
                        kordocs::heDIFFMODE,     kordocs::heNOSESSION,  kordocs::heNONAME,
                        kordocs::heUNEXPECTED,   kordocs::heOTHSINGLE,  kordocs::heUNSUPPORTEDVERSION,
                        kordocs::heMISSINGQBXML, kordocs::heMODAL};
  context.ServerEnumStrings().setVersion("3.0");  // negotiated by an earlier session
  context.setLastFile(dir.filePath("company.xml"));
  int owner = 0;
  for (int error : errors) {
    // BeginSession fails with this error, so no session begins on this tick.
    setState(failing("BeginSession", 0, error));
    // Cleared so only this error's pop-ups are counted.
    context.Messages().Clear();
    queue(++owner, kordocs::rtINV);
    loop.Tick();
    EXPECT_EQ(delivered(owner), QStringList{"Unable to connect to QuickBooks:done"}) << error;
    QStringList popUps;
    for (const auto& msg : context.Messages().NewEnum())
      if (msg->Owner() == error) popUps << msg->Message();
    // The attempts on the last file are logged: one at the batch's start, one for the request.
    EXPECT_EQ(popUps.size(), 2) << error;
    EXPECT_EQ(session.Processor(), nullptr);
  }
  EXPECT_EQ(journal(), QStringList{});
  EXPECT_EQ(context.ResponseTrans().Count(), 2 * int(std::size(errors)));  // the logged entries
}

TEST_F(CoreOnStandIn, MissingRequestProcessorIsLogged) {
  setState({{"installed", false}});
  context.setLastFile(dir.filePath("company.xml"));
  queue(1, kordocs::rtINV);
  loop.Tick();
  EXPECT_EQ(delivered(1), QStringList{"Not Available:done"});  // no version negotiated yet
  QFile log(context.LogFile());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = log.readAll().split('\n');
  ASSERT_GE(lines.size(), 2);
  // The log's first line is skipped. Fields 1 and 4 of the first entry hold the error number and
  // the member that failed.
  EXPECT_EQ(lines[1].split('\t').value(1), QByteArray::number(kordocs::heMISSINGQBXML));
  EXPECT_EQ(lines[1].split('\t').value(4), "OpenQB->Vorlane.RequestProcessor(0)");
}
