#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include "korqbcom/LinkServer.h"
#include "platform/settings/Settings.h"
#include "suite/linkserver/core/Session.h"
#include "suite/linkserver/core/tests/FakeProcessor.h"
#include "suite/linkserver/core/tests/FreshServerSettings.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/QtPrinters.h"

using namespace korqbcom;
using korqbcom::test::FakeQB;

namespace {

class SessionTest : public ::testing::Test {
 protected:
  // The version the last successful OpenQB chose, as the context's enum strings hold it.
  QString version() { return context.ServerEnumStrings().Version(); }
  // Descriptions of the logged entries, in order.
  QStringList logged() {
    QStringList texts;
    for (const auto& entry : context.ResponseTrans().NewEnum()) texts << entry->Text();
    return texts;
  }
  // Reads the context's log file and skips its first line. For each nonempty line it joins
  // tab-separated fields 1 and 4 with a space, so "a\t-5\tb\tc\tOpenQB" gives "-5 OpenQB". It
  // returns an empty list when the file cannot be opened.
  QStringList loggedMembers() {
    QStringList lines;
    QFile file(context.LogFile());
    if (file.open(QIODevice::ReadOnly))
      for (const QByteArray& line : file.readAll().split('\n').mid(1))
        if (!line.isEmpty()) lines << QString::fromUtf8(line.split('\t').value(1) + " " + line.split('\t').value(4));
    return lines;
  }

  test::FreshServerSettings settings;
  QTemporaryDir dir;
  FakeQB qb;
  // Built from dir and qb, which are declared above it and so exist first. session depends on
  // context the same way, and is destroyed before it.
  ServerContext context{qb.factory(), dir.path()};
  QBSession session{context};
};

// The prologue expected ahead of every message body when a 1.x version is chosen: an XML
// declaration, a bare carriage return, then the DOCTYPE line.
const QString kPrologue11 =
    "<?xml version=\"1.0\"?>\r<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' "
    "'http://developer.intuit.com/qbXML/qbxmlops.dtd'>";

}  // namespace

TEST_F(SessionTest, OpensNegotiatesAndCloses) {
  // An empty file name opens whatever file the fake reports as open.
  ASSERT_TRUE(session.OpenQB("", false));
  EXPECT_TRUE(session.HasSession());
  EXPECT_EQ(version(), "3.0");
  EXPECT_EQ(context.LastFile(), "/books/open.xml");
  // A second context on the same folder reads the last file back, so it was persisted and not only
  // held in memory.
  EXPECT_EQ(ServerContext(qb.factory(), dir.path()).LastFile(), "/books/open.xml");  // stored
  EXPECT_EQ(logged(), QStringList{"*INFO* Opened QuickBooks files /books/open.xml, using continuing "
                                  "with QBXML version 3.0"});
  EXPECT_FALSE(session.OpenQB("/books/last.xml", true));  // already open: nothing changes
  session.CloseQB();
  EXPECT_FALSE(session.HasSession());
  EXPECT_EQ(session.Processor(), nullptr);
  // Closing ends the session with the ticket BeginSession returned, then closes the connection.
  EXPECT_EQ(qb.journal, (QStringList{"OpenConnection 2704-19366-4081527 Vorlane", "BeginSession",
                                     "GetCurrentCompanyFileName", "QBXMLVersionsForSession",
                                     "HostQuery", "EndSession ticket-1", "CloseConnection"}));
  // Every object the fake handed out has been released.
  EXPECT_EQ(qb.liveObjects, 0);
}

TEST_F(SessionTest, VersionIsTheHighestKnownThatTheSessionSupports) {
  // Each case opens a new session on the same context, so the chosen version can go down as well
  // as up. It is the highest version known to the server among those the session and its host
  // query report.
  struct Case {
    QStringList versions;
    QStringList host;
    const char* chosen;
  } cases[] = {
      {{"1.0", "2.0", "4.0"}, {}, "2.0"},           // 4.0 is unknown
      {{"1.0", "2.0", "4.0"}, {"2.0", "2.1"}, "2.1"},  // the host query raises it
      {{"1.0", "1.1", "2.0"}, {}, "2.0"},           // a later session with fewer versions lowers it
      {{"2.0", "2.1", "3.0", "CA3.0"}, {}, "CA3.0"},
      {{"CA2.0", "3.0"}, {}, "3.0"},  // compared as versions, not as texts
      {{"2.0", "10.0"}, {"1.1"}, "2.0"},
  };
  for (const Case& c : cases) {
    qb.versions = c.versions;
    qb.hostVersions = c.host;
    ASSERT_TRUE(session.OpenQB("", false));
    EXPECT_EQ(version(), c.chosen) << qPrintable(c.versions.join(","));
    session.CloseQB();
  }
}

TEST_F(SessionTest, OneDotXRequestsCarryTheDoctypeAndOneDeclaration) {
  qb.versions = {"1.0", "1.1"};
  ASSERT_TRUE(session.OpenQB("", false));
  EXPECT_EQ(version(), "1.1");
  // Only the host query is sent while opening, so it is the single recorded request.
  ASSERT_EQ(qb.requests.size(), 1);
  EXPECT_EQ(qb.requests[0], kPrologue11 +
                                "<QBXML><QBXMLMsgsRq onError=\"stopOnError\">"
                                "<HostQueryRq requestID=\"UUIDTYPE\"/></QBXMLMsgsRq></QBXML>");
  // BuildQBXMLHeader puts the same prologue ahead of any body while a 1.x version is in force.
  EXPECT_EQ(session.BuildQBXMLHeader("<x/>"), kPrologue11 + "<x/>");
}

TEST_F(SessionTest, FailedOpeningClosesWhatItOpened) {
  struct Case {
    const char* operation;
    QStringList closing;  // calls after the failing one
    const char* member;
  } cases[] = {
      {"OpenConnection", {}, "OpenQB->Fake.RequestProcessor(1)"},
      {"BeginSession", {"CloseConnection"}, "OpenQB->Fake.RequestProcessor(1)"},
      {"GetCurrentCompanyFileName", {"EndSession ticket-1", "CloseConnection"},
       "OpenQB->Fake.RequestProcessor(1)"},
      {"QBXMLVersionsForSession", {"EndSession ticket-1", "CloseConnection"},
       "OpenQB->Fake.RequestProcessor(1)"},
  };
  for (const Case& c : cases) {
    FakeQB failing;
    failing.failAt[c.operation] = 1;
    QTemporaryDir folder;
    ServerContext ctx(failing.factory(), folder.path());
    QBSession s(ctx);
    EXPECT_FALSE(s.OpenQB("", true)) << c.operation;
    EXPECT_EQ(s.Processor(), nullptr);
    EXPECT_EQ(s.Ticket(), "");
    EXPECT_EQ(failing.liveObjects, 0);
    // Finds the failing call by prefix, since some journal entries carry arguments, and compares
    // everything recorded after it with the expected cleanup.
    const int failed = failing.journal.indexOf(QRegularExpression(QString("^") + c.operation + ".*"));
    EXPECT_EQ(failing.journal.mid(failed + 1), c.closing) << c.operation;
    ASSERT_EQ(ctx.ResponseTrans().Count(), 1);
    // One response entry per failure, naming the operation that failed.
    EXPECT_EQ(ctx.ResponseTrans().Item(1)->Text(), QString(c.operation) + " failed");
    ASSERT_EQ(ctx.Messages().Count(), 1);  // the HRESULT is negative: a pop-up
    EXPECT_EQ(ctx.Messages().Item(1)->Owner(), -2147220448);
    failing.failAt.clear();
    // Opening again after the failure is cleared shows that no half-open state was left behind.
    EXPECT_TRUE(s.OpenQB("", false)) << "a failed opening blocks nothing";
  }
}

TEST_F(SessionTest, MissingProcessorIsLoggedAsStepZero) {
  qb.installed = false;
  // With no processor installed the factory itself fails, and the log names step 0 of opening.
  EXPECT_FALSE(session.OpenQB("/books/last.xml", true));
  EXPECT_EQ(loggedMembers(), QStringList{"-2147024770 OpenQB->Fake.Factory(0)"});
}

TEST_F(SessionTest, ConnectLogsOnlyTheAttemptOnTheLastFile) {
  // The fake reports no open file, so the session must begin on the last file the context holds.
  qb.openFile.clear();
  context.setLastFile("/books/last.xml");
  ASSERT_TRUE(session.ConnectQB());
  EXPECT_TRUE(qb.journal.contains("BeginSession /books/last.xml"));
  EXPECT_EQ(context.LastFile(), "/books/last.xml");
  session.CloseQB();

  context.setLastFile("/books/gone.xml");
  EXPECT_FALSE(session.ConnectQB());
  EXPECT_EQ(loggedMembers().last(), "-2147220448 OpenQB->Fake.RequestProcessor(1)");
  // After both calls the log holds exactly one OpenQB entry: the failed attempt on the missing
  // file.
  EXPECT_EQ(loggedMembers().filter("OpenQB->").size(), 1);
}

TEST_F(SessionTest, FailedCloseStillDropsTheConnection) {
  // EndSession fails on its first call. CloseQB must still close the connection, clear the
  // processor and ticket, and log the failure under CloseQB.
  qb.failAt["EndSession"] = 1;
  ASSERT_TRUE(session.OpenQB("", false));
  session.CloseQB();
  EXPECT_EQ(session.Processor(), nullptr);
  EXPECT_EQ(session.Ticket(), "");
  EXPECT_TRUE(qb.journal.contains("CloseConnection"));
  EXPECT_EQ(loggedMembers().last(), "-2147220448 CloseQB");
  EXPECT_TRUE(session.OpenQB("", false));  // a stale session never blocks the next one
}

TEST_F(SessionTest, BlankTicketSkipsEndSession) {
  // A blank ticket counts as no session. Closing then skips EndSession but still closes the
  // connection.
  qb.blankTicket = true;
  ASSERT_TRUE(session.OpenQB("", false));
  EXPECT_FALSE(session.HasSession());
  session.CloseQB();
  EXPECT_FALSE(qb.journal.filter("EndSession").size());
  EXPECT_EQ(qb.journal.last(), "CloseConnection");
}

// The session work stores the last file on its own thread, while the thread the context belongs
// to may be waiting for that work to end (the server's final join): the setting is in the file
// when the call returns, and a write that fails says so.
TEST_F(SessionTest, TheLastFileStoredFromTheSessionThreadIsInTheFileWhenTheCallReturns) {
  const QString settingsFile = platform::settings::Settings(ServerProgramName).fileName();
  context.setLastFile("/books/last.xml");
  bool stored = false;
  QString inFile;
  std::thread sessionWork([&] {
    stored = context.StoreLastFile();
    inFile = platform::settings::Settings(ServerProgramName).value(ServerProgramName, "lastfile");
  });
  sessionWork.join();  // this thread's event loop never runs meanwhile
  EXPECT_TRUE(stored);
  EXPECT_EQ(inFile, "/books/last.xml");

  context.setLastFile("/books/other.xml");
  {
    // With this limit set the store must fail, and the file must still hold the value from the
    // first store.
    const vorlane::test::FileSizeLimit full(8);
    ASSERT_TRUE(full.isSet());
    std::thread failing([&] { stored = context.StoreLastFile(); });
    // Joined inside the block, so the limit is lifted before the file is reread.
    failing.join();
  }
  EXPECT_FALSE(stored);
  QFile file(settingsFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("lastfile=/books/last.xml"));
}
