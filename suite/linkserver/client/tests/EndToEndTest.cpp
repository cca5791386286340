// The client handle, the link server program and the accounting program's stand-in together.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "korqbcom/LinkServer.h"
#include "platform/xml/XmlDocument.h"
#include "suite/linkserver/client/Wire.h"
#include "suite/linkserver/client/tests/LinkTestSupport.h"

using korqbcom::Interface;
using namespace linktest;

namespace {

struct Txn {
  QString id;
  QString editSequence;
  QString toBePrinted;
};

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(books.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_COMPANY), company()));
    QFile::setPermissions(company(), QFile::ReadOwner | QFile::WriteOwner);
    writeState(R"({"running": true, "openCompany": "sample-company.xml"})");
    qputenv("VORLANE_QB_STATE", books.filePath("qbstate.json").toUtf8());
  }
  void TearDown() override { qunsetenv("VORLANE_QB_STATE"); }

  QString company() const { return books.filePath("sample-company.xml"); }
  void writeState(const QByteArray& json) {
    QFile state(books.filePath("qbstate.json"));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly | QIODevice::Truncate));
    state.write(json);
  }
  // The records of one kind in the company file as it is now.
  QList<Txn> records(const QString& ret) const {
    QFile file(company());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const platform::xml::Document doc = platform::xml::Document::parseBytes(file.readAll());
    QList<Txn> out;
    for (const platform::xml::Node& node : doc.documentElement().getElementsByTagName(ret)) {
      const platform::xml::Node id =
          node.childByPath(ret.startsWith("Invoice") ? u"TxnID" : u"ListID");
      out << Txn{id.text(), node.childByPath(u"EditSequence").text(),
                 node.childByPath(u"IsToBePrinted").text()};
    }
    return out;
  }
  Txn invoice(const QString& id) const {
    for (const Txn& txn : records("InvoiceRet"))
      if (txn.id == id) return txn;
    return {};
  }
  QString journal() const {
    QFile file(books.filePath("sample-company.journal"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  QString logText(Interface& handle) const {
    QFile file(handle.LogFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  FreshServerState fresh;
  ServerReaper reaper;
  QTemporaryDir books;
};

QString entry(const Txn& txn, const QString& key) {
  return txn.id + '\t' + txn.editSequence + '\t' + key;
}

}  // namespace

TEST_F(EndToEndTest, SetToPrintChangesTheCompanyFileInBothModes) {
  const QList<Txn> invoices = records("InvoiceRet").mid(0, 5);
  ASSERT_EQ(invoices.size(), 5);
  QStringList list, keys;
  for (int i = 0; i < invoices.size(); ++i) {
    list << entry(invoices[i], QString("row%1").arg(i));
    keys << QString("row%1").arg(i);
  }
  Interface handle;

  // Careful mode, chunks of 2: the current edit sequences are asked for first.
  QStringList stale = list;
  stale[0] = invoices[0].id + "\tstale\trow0";
  QString result = handle.SetToPrint(kordocs::rtINV, stale.join(","), QString(), true, 2, false);
  ASSERT_EQ(handle.LastError().Number, 0);
  QStringList rows = result.split(",");
  ASSERT_EQ(rows.size(), 5) << result.toStdString();
  for (int i = 0; i < invoices.size(); ++i) {
    const Txn now = invoice(invoices[i].id);
    EXPECT_EQ(now.toBePrinted, "true");
    EXPECT_NE(now.editSequence, invoices[i].editSequence);
    EXPECT_EQ(rows[i], keys[i] + "\ttrue\t" + now.editSequence);
  }

  // Fast mode, chunks of 2, with the new edit sequences but one that is out of date again: that
  // one is refused, left as it was and logged.
  QStringList current;
  for (int i = 0; i < invoices.size(); ++i)
    current << invoices[i].id + '\t' + rows[i].section('\t', 2) + '\t' + keys[i];
  const QString outdated = invoices[3].editSequence;
  current[3] = invoices[3].id + '\t' + outdated + '\t' + keys[3];
  result = handle.SetToPrint(kordocs::rtINV, current.join(","), QString(), false, 2, true);
  rows = result.split(",");
  ASSERT_EQ(rows.size(), 4) << result.toStdString();
  EXPECT_FALSE(result.contains(keys[3] + '\t'));
  for (int i : {0, 1, 2, 4}) EXPECT_EQ(invoice(invoices[i].id).toBePrinted, "false");
  EXPECT_EQ(invoice(invoices[3].id).toBePrinted, "true");
  EXPECT_TRUE(logText(handle).contains("\t3200\t"));
  handle.ClearLog();
  EXPECT_FALSE(QFile::exists(handle.LogFile()));

  // Fast mode, one chunk of five in which the second row is out of date and the third names a
  // transaction that is not there: the rows after them are changed all the same, and each
  // refused row is logged.
  current.clear();
  for (int i = 0; i < invoices.size(); ++i)
    current << invoices[i].id + '\t' + invoice(invoices[i].id).editSequence + '\t' + keys[i];
  current[1] = invoices[1].id + "\t1\t" + keys[1];
  current[2] = "ABCDEF-1234567890\t1\t" + keys[2];
  result = handle.SetToPrint(kordocs::rtINV, current.join(","), QString(), true, 5, true);
  rows = result.split(",");
  ASSERT_EQ(rows.size(), 3) << result.toStdString();
  for (int i : {0, 3, 4}) {
    const Txn now = invoice(invoices[i].id);
    EXPECT_EQ(now.toBePrinted, "true") << i;
    EXPECT_TRUE(rows.contains(keys[i] + "\ttrue\t" + now.editSequence)) << i;
  }
  EXPECT_EQ(invoice(invoices[1].id).toBePrinted, "false");
  const QString log = logText(handle);
  EXPECT_TRUE(log.contains("\t3200\t")) << log.toStdString();
  EXPECT_TRUE(log.contains("\t3120\t")) << log.toStdString();
}

TEST_F(EndToEndTest, InteractiveShowReachesTheAccountingProgramAsADisplayRequest) {
  const Txn shown = records("InvoiceRet").at(0);
  const Txn notShown = records("InvoiceRet").at(1);
  const Txn customer = records("CustomerRet").at(0);
  Interface handle;
  handle.InteractiveShow(shown.id, kordocs::rtINV, QString(), "3.0");
  handle.InteractiveShow(customer.id, kordocs::rtCUS, QString(), "3.0");
  handle.InteractiveShow(notShown.id, kordocs::rtINV, QString(), "2.1");  // no display in 2.1
  EXPECT_EQ(handle.LastError().Number, 0);

  ASSERT_TRUE(waitFor([&] { return journal().contains("DISPLAY ListDisplayModRq"); }))
      << journal().toStdString();
  EXPECT_TRUE(journal().contains("DISPLAY TxnDisplayModRq Invoice " + shown.id));
  EXPECT_TRUE(journal().contains("DISPLAY ListDisplayModRq Customer " + customer.id));
  QTest::qWait(1500);  // three more show ticks
  EXPECT_FALSE(journal().contains(notShown.id));
  EXPECT_EQ(journal().count("DISPLAY"), 2);
}

// A click on a hit shows it at once: the server's fallback ticks are an hour apart here.
TEST_F(EndToEndTest, AShowReachesTheAccountingProgramWithoutWaitingForATick) {
  const Txn shown = records("InvoiceRet").at(0);
  qputenv(korqbcom::wire::kFallbackVariable, "3600000");
  Interface handle;
  qunsetenv(korqbcom::wire::kFallbackVariable);
  ASSERT_EQ(handle.LastError().Number, 0);
  handle.InteractiveShow(shown.id, kordocs::rtINV, QString(), "3.0");
  ASSERT_TRUE(waitFor([&] { return journal().contains("DISPLAY TxnDisplayModRq Invoice " + shown.id); }))
      << journal().toStdString();
}

TEST_F(EndToEndTest, EachClientProgramGetsItsOwnResponses) {
  Interface mine;
  Helper other;
  ASSERT_EQ(other.line(), "owner\t2");
  QSignalSpy messages(&mine, &Interface::Message);
  QSignalSpy responses(&mine, &Interface::Response);
  mine.AddRequest(0, 0, kordocs::dfNONE, 5, QString(), "InvoiceQueryRq", QString(), kordocs::rtINV);
  other.send("add " + QByteArray::number(kordocs::rtCUS) + " CustomerQueryRq");

  ASSERT_TRUE(waitFor([&] { return responses.size() == 1; }));
  EXPECT_EQ(responses.at(0).at(0).value<kordocs::RequestTypes>(), kordocs::rtINV);
  EXPECT_EQ(responses.at(0).at(2).toString(), "InvoiceQueryRq");
  EXPECT_EQ(responses.at(0).at(3).toString(), "3.0");
  const QString xml = responses.at(0).at(1).toString();
  EXPECT_EQ(xml.count("<InvoiceRet>"), 5);
  EXPECT_FALSE(xml.contains("<CustomerRet>"));
  ASSERT_GE(messages.size(), 2);
  EXPECT_EQ(messages.at(0).at(1).toString(), korqbcom::MsgSubmitted);
  EXPECT_EQ(messages.at(1).at(1).toString(), korqbcom::MsgRequesting);
  EXPECT_EQ(messages.at(1).at(3).toString(), company());

  QStringList lines;
  ASSERT_TRUE(waitFor([&] {
    lines << other.lines();
    return !lines.filter(QRegularExpression("^Response\t")).isEmpty();
  })) << lines.join("\n").toStdString();
  const QStringList response = lines.filter(QRegularExpression("^Response\t")).at(0).split('\t');
  EXPECT_EQ(response.value(1), QString::number(kordocs::rtCUS));
  EXPECT_EQ(response.value(3), "CustomerQueryRq");
  EXPECT_EQ(mine.LastFile(), company());
  EXPECT_EQ(mine.Version(), "3.0");
  QTest::qWait(1500);
  EXPECT_EQ(responses.size(), 1);
}

TEST_F(EndToEndTest, ResponseGoesToTheHandleThatAskedWhateverItsOwnerNumber) {
  Interface asking, later;
  QSignalSpy askingResponses(&asking, &Interface::Response);
  QSignalSpy laterResponses(&later, &Interface::Response);
  asking.AddRequest(0, 0, kordocs::dfNONE, 2, QString(), "InvoiceQueryRq", QString(),
                    kordocs::rtINV);
  const int owner = asking.OwnerID();
  asking.setOwnerID(40);
  later.setOwnerID(owner);
  ASSERT_TRUE(waitFor([&] { return askingResponses.size() == 1; }));
  EXPECT_EQ(askingResponses.at(0).at(1).toString().count("<InvoiceRet>"), 2);
  // Delivered once, so never to the other handle.
  EXPECT_EQ(laterResponses.size(), 0);
}

// Two programs number their handles alike. Both search at once; each lists only its own records
// and hears only of its own requests.
TEST_F(EndToEndTest, TwoClientProgramsWithTheSameOwnerNumberEachListOnlyTheirOwnRecords) {
  struct Search {
    QByteArray script;
    QStringList responses;  // "type records", in the order asked
  };
  const Search searches[2] = {
      {"add 11 InvoiceQueryRq\nadd 2 BillQueryRq\nadd 4 CheckQueryRq",
       {"11 InvoiceRet", "2 BillRet", "4 CheckRet"}},
      {"add 8 CustomerQueryRq\nadd 22 VendorQueryRq\nadd 9 EmployeeQueryRq",
       {"8 CustomerRet", "22 VendorRet", "9 EmployeeRet"}},
  };
  Helper programs[2];
  for (Helper& program : programs) {
    ASSERT_TRUE(program.line().startsWith("owner\t"));
    program.send("owner 1");
    ASSERT_EQ(program.line(), "owner\t1");
  }
  for (int i = 0; i < 2; ++i) programs[i].send(searches[i].script);

  QStringList lines[2];
  // "type records" of each response, where records are those of the kinds either program asked
  // for (a record may hold others, such as line items, too).
  const auto responses = [&](int i) {
    QStringList kinds;
    for (const Search& search : searches)
      for (const QString& response : search.responses) kinds << response.section(' ', 1);
    QStringList out;
    for (const QString& line : lines[i].filter(QRegularExpression("^Response\t"))) {
      const QStringList fields = line.split('\t');
      QStringList held;
      for (const QString& kind : fields.value(5).split(','))
        if (kinds.contains(kind)) held << kind;
      out << fields.value(1) + ' ' + held.join(',');
    }
    return out;
  };
  ASSERT_TRUE(waitFor([&] {
    for (int i = 0; i < 2; ++i) lines[i] << programs[i].lines();
    return responses(0).size() >= 3 && responses(1).size() >= 3;
  })) << lines[0].join("\n").toStdString() << "\n--\n" << lines[1].join("\n").toStdString();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(responses(i), searches[i].responses) << i;
    QSet<QString> asked;
    for (const QString& response : searches[i].responses) asked << response.section(' ', 0, 0);
    for (const QString& message : lines[i].filter(QRegularExpression("^Message\t")))
      EXPECT_TRUE(asked.contains(message.section('\t', 1, 1))) << i << message.toStdString();
    EXPECT_EQ(lines[i].filter(korqbcom::MsgRequesting).size(), 3) << i;
  }
}

// The answers of one batch over the real server come in the order the requests were queued, and
// come at once: the server's fallback ticks are an hour apart here.
TEST_F(EndToEndTest, ABatchsAnswersComeInQueueOrderWithoutWaitingForATick) {
  qputenv(korqbcom::wire::kFallbackVariable, "3600000");
  Interface handle;
  qunsetenv(korqbcom::wire::kFallbackVariable);
  ASSERT_EQ(handle.LastError().Number, 0);
  QStringList events;
  QObject::connect(&handle, &Interface::Message, [&](int type, const QString& text, bool done) {
    events << QStringLiteral("M %1 %2%3").arg(type).arg(text, done ? " done" : "");
  });
  const QMap<int, QString> names = {
      {kordocs::rtINV, "Invoice"}, {kordocs::rtCUS, "Customer"}, {kordocs::rtBILL, "Bill"}};
  QObject::connect(&handle, &Interface::Response, [&](int type, const QString& xml) {
    events << QStringLiteral("R %1 %2").arg(type).arg(xml.count("<" + names.value(type) + "Ret>"));
  });
  const QList<int> types = {kordocs::rtINV, kordocs::rtCUS, kordocs::rtBILL};
  for (int type : types)
    handle.AddRequest(0, 0, kordocs::dfNONE, 3, QString(), names.value(type) + "QueryRq",
                      QString(), static_cast<kordocs::RequestTypes>(type));
  ASSERT_TRUE(waitFor([&] { return events.filter(QRegularExpression("^R ")).size() == 3; }))
      << events.join("\n").toStdString();

  QStringList responses, requesting;
  for (int type : types) {
    responses << QStringLiteral("R %1 3").arg(type);
    requesting << QStringLiteral("M %1 ").arg(type) + korqbcom::MsgRequesting;
    // Each request: submitted, then requested, then answered.
    const qsizetype submitted =
        events.indexOf(QStringLiteral("M %1 ").arg(type) + korqbcom::MsgSubmitted);
    const qsizetype requested = events.indexOf(requesting.last());
    const qsizetype answered = events.indexOf(responses.last());
    EXPECT_GE(submitted, 0) << type;
    EXPECT_LT(submitted, requested) << type;
    EXPECT_LT(requested, answered) << type;
  }
  EXPECT_EQ(events.filter(QRegularExpression("^R ")), responses);
  EXPECT_EQ(events.filter(korqbcom::MsgRequesting), requesting);
  EXPECT_EQ(events.size(), 9) << events.join("\n").toStdString();
}

// The company file takes longer to load than a call may wait: every call of the search is still
// answered at once, and the search lists everything once the file is in.
TEST_F(EndToEndTest, ASearchsCallsAreAnsweredAtOnceWhileTheCompanyFileLoads) {
  constexpr int kLoadMs = 6000;
  constexpr int kCallLimitMs = 2000;
  writeState(QStringLiteral(R"({"running": true, "openCompany": "sample-company.xml",
                                "delays": [{"operation": "BeginSession", "ms": %1}]})")
                 .arg(kLoadMs)
                 .toUtf8());
  const ScopedEnv limit(korqbcom::wire::kCallTimeoutVariable, QByteArray::number(kCallLimitMs));
  Interface handle;
  ASSERT_EQ(handle.LastError().Number, 0);
  QSignalSpy responses(&handle, &Interface::Response);
  QSignalSpy popUps(&handle, &Interface::PopUp);

  const QMap<int, QString> names = {
      {kordocs::rtINV, "Invoice"}, {kordocs::rtCUS, "Customer"}, {kordocs::rtBILL, "Bill"}};
  QElapsedTimer started;
  started.start();
  QList<qint64> callMs;
  for (auto it = names.cbegin(); it != names.cend(); ++it) {
    QElapsedTimer call;
    call.start();
    handle.AddRequest(0, 0, kordocs::dfNONE, 4, QString(), it.value() + "QueryRq", QString(),
                      static_cast<kordocs::RequestTypes>(it.key()));
    callMs << call.elapsed();
    ASSERT_EQ(handle.LastError().Number, 0) << handle.LastError().Description.toStdString();
  }
  // While the file loads the server goes on answering, however often it is asked.
  QElapsedTimer call;
  call.start();
  EXPECT_GT(handle.OwnerID(), 0);
  callMs << call.elapsed();
  ASSERT_LT(started.elapsed(), kLoadMs) << "the calls waited for the load";
  for (qint64 ms : callMs) EXPECT_LT(ms, kCallLimitMs);

  ASSERT_TRUE(waitFor([&] { return responses.size() == 3; }, kLongWaitMs + kLoadMs));
  for (const QList<QVariant>& response : responses) {
    const QString name = names.value(response.at(0).toInt());
    EXPECT_EQ(response.at(1).toString().count("<" + name + "Ret>"), 4) << name.toStdString();
  }
  EXPECT_GE(started.elapsed(), kLoadMs);
  EXPECT_EQ(popUps.size(), 0);
}

// One program is idle, another searches while its company file is missing: the pop-up that
// tells why goes to the program that searched, never to the idle one, which holds the oldest
// handle.
TEST_F(EndToEndTest, APopUpRaisedByASearchGoesToTheProgramThatSearched) {
  writeState(R"({"running": true, "openCompany": "missing.xml"})");
  Helper idle;
  ASSERT_TRUE(idle.line().startsWith("owner\t"));
  Interface searching;
  ASSERT_EQ(searching.LastError().Number, 0);
  QSignalSpy popUps(&searching, &Interface::PopUp);
  QSignalSpy messages(&searching, &Interface::Message);
  searching.AddRequest(0, 0, kordocs::dfNONE, 10, QString(), "InvoiceQueryRq", QString(),
                       kordocs::rtINV);
  ASSERT_TRUE(waitFor([&] {
    for (const QList<QVariant>& message : messages)
      if (message.at(2).toBool()) return true;  // the request is finished
    return false;
  }));
  ASSERT_TRUE(waitFor([&] { return !popUps.isEmpty(); }));
  EXPECT_TRUE(popUps.at(0).at(1).toString().contains("missing.xml"))
      << popUps.at(0).at(1).toString().toStdString();

  // Whatever the idle program was sent before its answer to this has been printed by then.
  idle.send("owner 7");
  QStringList lines;
  ASSERT_TRUE(waitFor([&] {
    lines << idle.lines();
    return lines.contains("owner\t7");
  }));
  EXPECT_TRUE(lines.filter(QRegularExpression("^PopUp\t")).isEmpty())
      << lines.join("\n").toStdString();
}

// A program is idle, holding the oldest handle; another closes its search window while the
// accounting program answers its request, which then fails: the failure is logged, and the idle
// program is shown nothing of it.
TEST_F(EndToEndTest, AFailureOfAClosedWindowsRequestPopsUpInNoOtherProgram) {
  // The host query is the first request of a session; the search is the second, and fails.
  writeState(R"({"running": true, "openCompany": "sample-company.xml",
                 "delays": [{"operation": "ProcessRequest", "call": 2, "ms": 1500}],
                 "failures": [{"operation": "ProcessRequest", "call": 2, "hresult": -2147220472}]})");
  Helper idle;
  ASSERT_TRUE(idle.line().startsWith("owner\t"));
  auto searching = std::make_unique<Interface>();
  ASSERT_EQ(searching->LastError().Number, 0);
  const QString logFile = searching->LogFile();
  QSignalSpy messages(searching.get(), &Interface::Message);
  searching->AddRequest(0, 0, kordocs::dfNONE, 10, QString(), "InvoiceQueryRq", QString(),
                        kordocs::rtINV);
  // The request is in the accounting program's hands: the window closes.
  ASSERT_TRUE(waitFor([&] {
    for (const QList<QVariant>& message : messages)
      if (message.at(1).toString() == korqbcom::MsgRequesting) return true;
    return false;
  }));
  searching.reset();
  ASSERT_TRUE(waitFor([&] {
    QFile log(logFile);
    return log.open(QIODevice::ReadOnly) && log.readAll().contains("-2147220472");
  }));

  // The idle program searches now: its messages are queued behind anything queued for it
  // before, so it has been told all there was to tell once its answer is in.
  idle.send("add " + QByteArray::number(kordocs::rtCUS) + " CustomerQueryRq");
  QStringList lines;
  ASSERT_TRUE(waitFor([&] {
    lines << idle.lines();
    return !lines.filter(QRegularExpression("^Response\t")).isEmpty();
  }));
  EXPECT_TRUE(lines.filter(QRegularExpression("^PopUp\t")).isEmpty())
      << lines.join("\n").toStdString();
}

// Another program's search holds the session work in a company file load longer than a call may
// wait in silence: a print asked meanwhile waits its turn, is answered, and the handle goes on.
TEST_F(EndToEndTest, APrintAskedDuringALongLoadWaitsForItAndTheHandleGoesOn) {
  constexpr int kLoadMs = 4000;
  constexpr int kCallLimitMs = 1500;
  writeState(QStringLiteral(R"({"running": true, "openCompany": "sample-company.xml",
                                "delays": [{"operation": "BeginSession", "call": 1, "ms": %1}]})")
                 .arg(kLoadMs)
                 .toUtf8());
  const ScopedEnv limit(korqbcom::wire::kCallTimeoutVariable, QByteArray::number(kCallLimitMs));
  Interface searching;
  Interface printing;
  ASSERT_EQ(printing.LastError().Number, 0);
  QSignalSpy responses(&searching, &Interface::Response);
  QSignalSpy popUps(&printing, &Interface::PopUp);
  const QList<Txn> invoices = records("InvoiceRet").mid(0, 2);
  ASSERT_EQ(invoices.size(), 2);

  searching.AddRequest(0, 0, kordocs::dfNONE, 4, QString(), "InvoiceQueryRq", QString(),
                       kordocs::rtINV);
  QElapsedTimer waited;
  waited.start();
  const QString result = printing.SetToPrint(
      kordocs::rtINV, entry(invoices[0], "row1") + ',' + entry(invoices[1], "row2"), QString(),
      true, 20, false);
  EXPECT_GT(waited.elapsed(), kCallLimitMs);  // the print waited longer than any silence may last
  ASSERT_EQ(printing.LastError().Number, 0) << printing.LastError().Description.toStdString();
  EXPECT_EQ(result.split(','),
            (QStringList{"row1\ttrue\t" + invoice(invoices[0].id).editSequence,
                         "row2\ttrue\t" + invoice(invoices[1].id).editSequence}));

  EXPECT_GT(printing.OwnerID(), 0);
  EXPECT_EQ(printing.LastError().Number, 0);
  ASSERT_TRUE(waitFor([&] { return responses.size() == 1; }));
  EXPECT_EQ(responses.at(0).at(1).toString().count("<InvoiceRet>"), 4);
  QCoreApplication::processEvents();
  EXPECT_EQ(popUps.size(), 0);
}

// A program is killed while its long print batch runs, and another comes at once: the server
// that runs the batch serves it, so that only one session ever writes the company file, and
// every flag set by either program is still set at the end.
TEST_F(EndToEndTest, AProgramThatComesWhileAKilledProgramsPrintRunsIsServedByTheSameServer) {
  writeState(R"({"running": true, "openCompany": "sample-company.xml",
                 "delays": [{"operation": "ProcessRequest", "ms": 25}]})");
  const QList<Txn> all = records("InvoiceRet");
  ASSERT_GT(all.size(), 61);
  const QList<Txn> batch = all.mid(0, 60);
  const Txn last = all.at(60);
  QStringList entries;
  for (const Txn& txn : batch) entries << entry(txn, "row" + QString::number(entries.size()));

  const qint64 companySaved = QFileInfo(company()).lastModified().toMSecsSinceEpoch();
  Helper killed;
  ASSERT_TRUE(killed.line().startsWith("owner\t"));
  const qint64 pid = serverPid();
  ASSERT_GT(pid, 0);
  killed.send("print " + entries.join(',').toUtf8());
  // The batch is under way once it has saved the company file.
  ASSERT_TRUE(waitFor(
      [&] { return QFileInfo(company()).lastModified().toMSecsSinceEpoch() != companySaved; }));
  ASSERT_EQ(::kill(static_cast<pid_t>(killed.process.processId()), SIGKILL), 0);
  ASSERT_TRUE(waitGone(killed.process.processId()));

  {
    Interface coming;
    ASSERT_EQ(coming.LastError().Number, 0);
    EXPECT_EQ(serverPid(), pid);
    QSignalSpy responses(&coming, &Interface::Response);
    coming.AddRequest(0, 0, kordocs::dfNONE, 5, QString(), "InvoiceQueryRq", QString(),
                      kordocs::rtINV);
    EXPECT_EQ(coming.SetToPrint(kordocs::rtINV, entry(last, "rowLast"), QString(), true, 20, false)
                  .section('\t', 0, 1),
              "rowLast\ttrue");
    ASSERT_TRUE(waitFor([&] { return responses.size() == 1; }));
  }
  ASSERT_TRUE(waitGone(pid));
  for (const Txn& txn : batch)
    EXPECT_EQ(invoice(txn.id).toBePrinted, "true") << txn.id.toStdString();
  EXPECT_EQ(invoice(last.id).toBePrinted, "true");
}
