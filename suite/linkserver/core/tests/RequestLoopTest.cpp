/*
 * Runs RequestLoop against a FakeQB through a ServerContext and a QBSession, and checks how queued
 * requests become batches. It covers one session per batch, responses in queue order, "Not
 * Available" for a missing template or a wrong name, connection failures, a failing request that
 * ends its batch, and work that arrives while a batch yields to the event loop. frmQBRP is checked
 * for following the error-log switch. A last test runs each session error code through
 * BeginSession.
 */
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "korqbcom/LinkServer.h"
#include "suite/linkserver/core/RequestLoop.h"
#include "suite/linkserver/core/frmQBRP.h"
#include "suite/linkserver/core/tests/FakeProcessor.h"
#include "suite/linkserver/core/tests/FreshServerSettings.h"
#include "testsupport/QtPrinters.h"

using namespace korqbcom;
using korqbcom::test::FakeQB;

namespace {

// The loop's timer is slowed right down: the tests tick by hand, except where said.
class RequestLoopTest : public ::testing::Test {
 protected:
  // Every request asks for at most 25 records and names /src/<owner> as its source. A null name
  // takes the version's query name for the type, while an explicit name, even an empty one, goes
  // in unchanged.
  void queue(int owner, int type, int filter = kordocs::dfNONE, QDate from = {}, QDate to = {},
             const QString& name = QString()) {
    const auto code = static_cast<kordocs::RequestTypes>(type);
    context.PendingTrans().Add("", owner, toAutomationDate(from), toAutomationDate(to), filter, 25,
                               name.isNull() ? context.ServerEnumStrings().QueryName(code) : name,
                               "/src/" + QString::number(owner), type);
  }
  // What the owner's window would receive: "M:<message>[:done]" and "R:<request type>".
  QStringList delivered(int owner) {
    QStringList out;
    // All messages come before all responses, and each kind stays in queue order.
    for (const auto& msg : context.Messages().NewEnum())
      if (msg->Owner() == owner)
        out << "M:" + msg->Message() + (msg->Done() ? ":done" : "");
    for (const auto& tran : context.ResponseTrans().NewEnum())
      if (tran->Owner() == owner) out << "R:" + QString::number(tran->RequestType());
    return out;
  }
  int count(const QString& operation) { return qb.journal.filter(QRegularExpression("^" + operation)).size(); }

  // Members are built in declaration order, each after what it uses: the context takes the fake's
  // factory, the session takes the context, and the loop takes both.
  test::FreshServerSettings settings;
  QTemporaryDir dir;
  FakeQB qb;
  ServerContext context{qb.factory(), dir.path()};
  QBSession session{context};
  // An interval of 3,600,000 ms, one hour, keeps the timer from firing during a test.
  RequestLoop loop{context, session, 3'600'000};
};

}  // namespace

TEST_F(RequestLoopTest, EmptyTickChangesNothing) {
  context.setUseErrorLog(false);
  QSignalSpy status(&loop, &RequestLoop::statusTextChanged);
  // With nothing queued, no connection is opened and the status signal stays silent.
  loop.Tick();
  EXPECT_EQ(loop.StatusText(), "Request Processor interface has started.");
  EXPECT_TRUE(loop.LogErrorsChecked());  // not brought in line by an empty tick
  EXPECT_EQ(status.count(), 0);
  EXPECT_TRUE(qb.journal.isEmpty());
}

TEST_F(RequestLoopTest, OneSessionForTheBatchAndResponsesInQueueOrder) {
  // The from date lies after the to date, and the loop exchanges them before building.
  queue(3, kordocs::rtINV, kordocs::dfTRAN, QDate(2004, 5, 1), QDate(2004, 1, 1));
  queue(4, kordocs::rtCUS);
  queue(3, kordocs::rtBILL);
  loop.Tick();

  EXPECT_EQ(count("BeginSession"), 1);
  EXPECT_EQ(count("EndSession"), 1);
  EXPECT_EQ(count("CloseConnection"), 1);
  EXPECT_EQ(context.PendingTrans().Count(), 0);
  EXPECT_EQ(delivered(3), (QStringList{"M:Requesting records ...", "M:Requesting records ...", "R:11", "R:2"}));
  EXPECT_EQ(delivered(4), (QStringList{"M:Requesting records ...", "R:8"}));
  EXPECT_EQ(loop.StatusText(), "Waiting ...");
  EXPECT_FALSE(session.BatchReopened());

  auto invoice = context.ResponseTrans().Item(2);  // after the session's information entry
  ASSERT_EQ(invoice->Owner(), 3);
  // The fake offers versions up to 3.0, and the response records 3.0.
  EXPECT_EQ(invoice->Version(), "3.0");
  // n=1 because the invoice was the first ProcessRequest call.
  EXPECT_EQ(invoice->Text(), "<response n=\"1\"/>");
  EXPECT_EQ(invoice->FormatFrom(), "2004-01-01");  // exchanged
  EXPECT_EQ(invoice->FormatTo(), "2004-05-01");
  EXPECT_EQ(invoice->SourcePath(), "/src/3");
  EXPECT_EQ(invoice->Name(), "InvoiceQueryRq");
  EXPECT_EQ(invoice->Max(), 25);
  // The first entry of requests is the host query, which the fake refuses because hostVersions is
  // empty; the invoice follows with its exchanged dates.
  EXPECT_TRUE(qb.requests[1].contains("<FromTxnDate>2004-01-01</FromTxnDate><ToTxnDate>2004-05-01</ToTxnDate>"));
  // Each message carries the file of the session, here the fake's open file.
  for (const auto& msg : context.Messages().NewEnum()) EXPECT_EQ(msg->FileName(), "/books/open.xml");
}

TEST_F(RequestLoopTest, OneDotXRequestsGoBehindThePrologue) {
  // With only 1.x versions offered, the request gets an XML declaration, a carriage return and a
  // DOCTYPE, with no qbxml instruction.
  qb.versions = {"1.0", "1.1"};
  queue(1, kordocs::rtINV);
  loop.Tick();
  ASSERT_EQ(qb.requests.size(), 2);
  EXPECT_TRUE(qb.requests[1].startsWith("<?xml version=\"1.0\"?>\r<!DOCTYPE QBXML PUBLIC "
                                        "'-//INTUIT//DTD QBXML QBD 1.1//EN'"));
  EXPECT_EQ(qb.requests[1].count("<?xml"), 1);
  EXPECT_FALSE(qb.requests[1].contains("<?qbxml"));
  EXPECT_TRUE(qb.requests[1].endsWith("</QBXML>"));

  // With 2.0 offered, a UTF-8 declaration and the qbxml version instruction lead instead.
  qb.versions = {"2.0"};
  queue(1, kordocs::rtINV);
  loop.Tick();
  EXPECT_TRUE(qb.requests.last().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?qbxml version=\"2.0\"?>\n<QBXML>"))
      << qPrintable(qb.requests.last());
}

TEST_F(RequestLoopTest, NotAvailableWithoutTemplateOrWithAForeignName) {
  qb.versions = {"2.0"};
  queue(1, kordocs::rtSO);  // sales orders have no 2.0 template
  // A name that is the query of another type is refused, and so is a path expression on the next
  // line.
  queue(1, kordocs::rtINV, kordocs::dfNONE, {}, {}, "CustomerQueryRq");
  queue(1, kordocs::rtINV, kordocs::dfNONE, {}, {}, "//*");
  // A type the catalogue does not know has no query element, whatever the name.
  queue(1, 99, kordocs::dfNONE, {}, {}, "");
  queue(1, 99, kordocs::dfNONE, {}, {}, "QueryRq");
  queue(1, kordocs::rtINV);
  loop.Tick();
  EXPECT_EQ(delivered(1), (QStringList{"M:Not Available:done", "M:Not Available:done",
                                       "M:Not Available:done", "M:Not Available:done",
                                       "M:Not Available:done", "M:Requesting records ...", "R:11"}));
  // Only the last request reaches the processor.
  EXPECT_EQ(count("ProcessRequest"), 1);
  // The foreign names are logged for the error log windows.
  QStringList logged;
  // Owner -1 marks the log entries.
  for (const auto& tran : context.ResponseTrans().NewEnum())
    if (tran->Owner() == -1) logged << tran->Text();
  EXPECT_EQ(logged.filter("is not the query of request type 11").size(), 2);
  EXPECT_EQ(logged.filter("is not the query of request type 99").size(), 2);
}

TEST_F(RequestLoopTest, UnreachableAccountingProgram) {
  // With no file open and a last file the fake does not know, every BeginSession fails.
  qb.openFile.clear();
  context.setLastFile("/books/gone.xml");
  queue(1, kordocs::rtINV);
  queue(2, kordocs::rtCUS);
  loop.Tick();  // no version negotiated yet: no template can be chosen
  EXPECT_EQ(delivered(1), QStringList{"M:Not Available:done"});
  EXPECT_EQ(delivered(2), QStringList{"M:Not Available:done"});

  // One good batch negotiates a version, so templates exist for the requests that follow.
  qb.openFile = "/books/open.xml";
  queue(1, kordocs::rtINV);
  loop.Tick();
  // When it fails again, the session itself cannot start, and the message changes to the
  // connection failure.
  qb.openFile.clear();
  context.setLastFile("/books/gone.xml");
  context.Messages().Clear();
  context.ResponseTrans().Clear();
  queue(1, kordocs::rtINV);
  queue(2, kordocs::rtCUS);
  const int attempts = count("BeginSession");
  loop.Tick();
  EXPECT_EQ(delivered(1), QStringList{"M:Unable to connect to QuickBooks:done"});
  EXPECT_EQ(delivered(2), QStringList{"M:Unable to connect to QuickBooks:done"});
  // At the start, then for the first request the open file and the last one, then the batch's file.
  EXPECT_EQ(count("BeginSession") - attempts, 2 + 2 + 1);
  // Every processor object that was made has been destroyed.
  EXPECT_EQ(qb.liveObjects, 0);
}

TEST_F(RequestLoopTest, FailingRequestEndsTheBatchAndTellsItsOwner) {
  // The second ProcessRequest call, counted over all processor objects, fails.
  qb.failAt["ProcessRequest"] = 2;
  queue(1, kordocs::rtINV);
  queue(2, kordocs::rtCUS);
  queue(3, kordocs::rtBILL);
  loop.Tick();
  EXPECT_EQ(delivered(1), (QStringList{"M:Requesting records ...", "R:11"}));
  EXPECT_EQ(delivered(2), (QStringList{"M:Requesting records ...", "M:ProcessRequest failed:done"}));
  // Owner 3's request was never started, so it hears nothing and stays pending.
  EXPECT_EQ(delivered(3), QStringList{});
  EXPECT_EQ(context.PendingTrans().Count(), 1);
  EXPECT_EQ(count("EndSession"), 1) << qPrintable(qb.journal.join("\n"));
  // The failure releases the processor as well as ending the session.
  EXPECT_EQ(session.Processor(), nullptr);
  // Logged with the request: a pop-up for its negative number, a response for the log windows.
  auto logged = context.ResponseTrans().NewEnum().back();
  EXPECT_EQ(logged->Owner(), -2147220448);
  EXPECT_EQ(logged->Name(), "CustomerQueryRq");
  EXPECT_EQ(context.Messages().Item(context.Messages().Count() - 1)->Owner(), -2147220448);

  loop.Tick();  // the third is left for the next batch
  EXPECT_EQ(delivered(3), (QStringList{"M:Requesting records ...", "R:2"}));
  EXPECT_EQ(context.PendingTrans().Count(), 0);
}

TEST_F(RequestLoopTest, RequestsQueuedWhileTheBatchYieldsJoinIt) {
  queue(1, kordocs::rtINV);
  queue(1, kordocs::rtCUS);
  int nested = 0;
  // Runs during the first yield: a tick falls due and a client queues one more request.
  QTimer::singleShot(0, &loop, [&] {
    // The nested Tick must not start a second batch, and the request queued here joins the running
    // one.
    ++nested;
    loop.Tick();
    EXPECT_TRUE(loop.InBatch());
    queue(2, kordocs::rtBILL);
  });
  loop.Tick();
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(count("BeginSession"), 1);
  EXPECT_EQ(count("ProcessRequest"), 3);  // each request taken exactly once
  EXPECT_EQ(delivered(2), (QStringList{"M:Requesting records ...", "R:2"}));
  EXPECT_FALSE(loop.InBatch());
}

TEST_F(RequestLoopTest, QueuedRequestsStartTheirBatchWithoutWaitingForATick) {
  queue(3, kordocs::rtINV);
  queue(4, kordocs::rtCUS);
  EXPECT_FALSE(loop.InBatch());  // not inside the call that queued them
  EXPECT_EQ(context.PendingTrans().Count(), 2);
  // qWaitFor spins the event loop for up to 20 seconds, so the batch starts from a queued event,
  // not from a Tick.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return context.PendingTrans().Count() == 0 && !loop.InBatch(); }, 20'000));
  EXPECT_EQ(count("BeginSession"), 1);  // both in one batch
  EXPECT_EQ(delivered(3), (QStringList{"M:Requesting records ...", "R:11"}));
  EXPECT_EQ(delivered(4), (QStringList{"M:Requesting records ...", "R:8"}));

  // The requests behind one that failed start the next batch.
  qb.failAt["ProcessRequest"] = count("ProcessRequest") + 2;
  queue(5, kordocs::rtINV);
  queue(6, kordocs::rtCUS);
  queue(7, kordocs::rtBILL);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !delivered(7).filter("R:").isEmpty(); }, 20'000));
  EXPECT_EQ(delivered(5), (QStringList{"M:Requesting records ...", "R:11"}));
  EXPECT_EQ(delivered(6),
            (QStringList{"M:Requesting records ...", "M:ProcessRequest failed:done"}));
  // Three sessions in all: the first batch, the one that fails at owner 6, and the one that
  // carries owner 7.
  EXPECT_EQ(count("BeginSession"), 3);
}

TEST_F(RequestLoopTest, BatchReopensASessionClosedDuringItsYield) {
  queue(1, kordocs::rtINV);
  queue(1, kordocs::rtCUS);
  queue(1, kordocs::rtBILL);
  QTimer::singleShot(0, &loop, [&] { session.CloseQB(); });  // as a show request would
  loop.Tick();
  // The batch finds its session closed and opens another for the remaining requests.
  EXPECT_EQ(count("BeginSession"), 2) << qPrintable(qb.journal.join("\n"));
  EXPECT_EQ(count("EndSession"), 2);
  EXPECT_EQ(count("ProcessRequest"), 3);
  // After the batch, neither the reopen flag nor the batch file is left set.
  EXPECT_FALSE(session.BatchReopened());
  EXPECT_EQ(session.BatchFile(), "");
}

TEST_F(RequestLoopTest, TimerRunsTheBatches) {
  // A 5 ms interval lets the timer start the batches itself, and each queued request here gets its
  // own batch.
  loop.setInterval(5);
  queue(1, kordocs::rtINV);
  EXPECT_TRUE(QTest::qWaitFor([&] { return context.PendingTrans().Count() == 0; }, 20'000));
  queue(2, kordocs::rtCUS);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !delivered(2).filter("R:").isEmpty(); }, 20'000));
  EXPECT_EQ(count("BeginSession"), 2);
}

TEST_F(RequestLoopTest, LogCheckBoxFollowsTheSwitchAtABatch) {
  // The form takes its label and checkbox state from the loop.
  frmQBRP form(loop);
  EXPECT_EQ(form.lblInfo()->text(), "Request Processor interface has started.");
  EXPECT_TRUE(form.chkLogErrors()->isChecked());
  EXPECT_EQ(form.chkLogErrors()->text(), "Write errors to a log file.");

  context.setUseErrorLog(false);  // as a client handle would
  queue(1, kordocs::rtINV);
  loop.Tick();
  // The checkbox and the label follow the loop at the batch.
  EXPECT_FALSE(form.chkLogErrors()->isChecked());
  EXPECT_EQ(form.lblInfo()->text(), "Waiting ...");

  EXPECT_EQ(form.lblInfo()->textFormat(), Qt::PlainText);  // names from clients show as text

  // Checking the box writes the switch back through the context.
  form.chkLogErrors()->setChecked(true);  // the user checks it
  EXPECT_TRUE(context.UseErrorLog());
  EXPECT_TRUE(ServerContext(qb.factory(), dir.path()).UseErrorLog());  // stored
}

TEST_F(RequestLoopTest, FailedLogWriteShowsInTheStatus) {
  // A directory where the log file should be makes the write fail.
  QDir().mkpath(context.LogFile());
  qb.failAt["ProcessRequest"] = 1;
  queue(1, kordocs::rtINV);
  loop.Tick();
  // The status reports the failed write, and the owner is still told of the request's failure.
  EXPECT_TRUE(loop.StatusText().startsWith("Unable to write to error log.\n(")) << loop.StatusText().toStdString();
  EXPECT_EQ(delivered(1), (QStringList{"M:Requesting records ...", "M:ProcessRequest failed:done"}));
}

// Each session error the accounting program may report at the session's start leaves the request
// unanswered but finished, pops up once per logged attempt, and leaves no connection behind.
TEST(RequestLoopSessionErrors, EveryHandledErrorAtBeginSession) {
  // Each code becomes the fake's failure result for every BeginSession.
  const int errors[] = {kordocs::heACCESSDENIED, kordocs::heNOTAUTO,    kordocs::heQBINTERNAL,
                        kordocs::heGRANTFILE,    kordocs::heNEEDFILE,   kordocs::heNEEDFILERUN,
                        kordocs::heDIFFMODE,     kordocs::heNOSESSION,  kordocs::heNONAME,
                        kordocs::heUNEXPECTED,   kordocs::heOTHSINGLE,  kordocs::heUNSUPPORTEDVERSION,
                        kordocs::heMISSINGQBXML, kordocs::heMODAL};
  for (int error : errors) {
    // Each code gets a fresh settings object, directory, fake, context, session and loop, built in
    // that order.
    test::FreshServerSettings settings;
    QTemporaryDir dir;
    FakeQB qb;
    // 0 makes every BeginSession call fail.
    qb.failAt["BeginSession"] = 0;
    qb.failure = error;
    ServerContext context(qb.factory(), dir.path());
    context.ServerEnumStrings().setVersion("3.0");  // negotiated by an earlier session
    // The fake knows this last file, so only the injected failure stops the session.
    context.setLastFile("/books/last.xml");
    QBSession session(context);
    RequestLoop loop(context, session, 3'600'000);
    // Owner 7 queues one invoice query asking for at most 10 records.
    context.PendingTrans().Add("", 7, 0, 0, 0, 10, "InvoiceQueryRq", "", kordocs::rtINV);
    loop.Tick();

    QStringList toOwner, popUps;
    for (const auto& msg : context.Messages().NewEnum()) {
      if (msg->Owner() == 7) toOwner << msg->Message() + (msg->Done() ? ":done" : "");
      // Pop-ups are the messages whose owner is the error code itself.
      if (msg->Owner() == error) popUps << msg->Message();
    }
    EXPECT_EQ(toOwner, QStringList{"Unable to connect to QuickBooks:done"}) << error;
    // Tick start and the first request each try the open file (not logged) and the last file
    // (logged).
    EXPECT_EQ(popUps, (QStringList{"BeginSession failed", "BeginSession failed"})) << error;
    // Each connection that was opened is closed again.
    EXPECT_EQ(qb.journal.filter("CloseConnection").size(), qb.journal.filter("OpenConnection").size());
    EXPECT_EQ(qb.liveObjects, 0);
    // The failed request is not left pending.
    EXPECT_EQ(context.PendingTrans().Count(), 0);
  }
}
