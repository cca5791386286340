#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/Session.h"
#include "suite/linkserver/server/PrintFlags.h"
#include "suite/linkserver/server/ShowTimer.h"
#include "suite/linkserver/server/tests/ScriptedQB.h"

using namespace korqbcom;
using korqbcom::test::ScriptedQB;

namespace {

constexpr int kNever = 24 * 60 * 60 * 1000;

class PrintAndShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"A-1", "B-2", "C-3", "D-4", "E-5"}) qb.invoices[id] = {"100", false, {}};
  }
  QString log() const {
    QFile file(context.LogFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // "number Tab description" of each log entry about a transaction left as it was.
  QStringList unchanged() const {
    QStringList out;
    for (const QString& line : log().split("\r\n"))
      if (line.contains(" was not changed: ")) out << line.section('\t', 1, 2);
    return out;
  }
  QStringList requestsNamed(const QString& name) const {
    QStringList out;
    for (const QString& request : qb.requests)
      if (request.contains("<" + name)) out << request;
    return out;
  }

  QTemporaryDir dir;
  ScriptedQB qb;
  ServerContext context{qb.factory(), dir.path()};
  QBSession session{context};
  PrintFlags printFlags{context, session};
};

QString entries(const QStringList& rows) { return rows.join(","); }

}  // namespace

TEST_F(PrintAndShowTest, CarefulModeAsksForEditSequencesPerChunkAndReportsWhatWasConfirmed) {
  qb.invoices["B-2"].editSequence = "200";  // the caller's copy is out of date
  const QString list =
      entries({"A-1\t100\trowA", "B-2\t100\trowB", "C-3\t100\trowC", "A-1\t999\tagain", "",
               "short\tonly", "D-4\t100\trowD", "E-5\t100\trowE"});
  const QString result = printFlags.SetToPrint({kordocs::rtINV, list, "", true, 2, false});

  EXPECT_EQ(result, entries({"rowA\ttrue\t101", "rowB\ttrue\t201", "rowC\ttrue\t101",
                             "rowD\ttrue\t101", "rowE\ttrue\t101"}));
  for (const ScriptedQB::Invoice& invoice : qb.invoices) EXPECT_TRUE(invoice.toBePrinted);
  // Three chunks of 2, 2 and 1: a query, then a modify request, for each.
  ASSERT_EQ(qb.requests.size(), 6);
  EXPECT_EQ(ScriptedQB::shape(qb.requests[0]),
            QStringList({"QBXML", "QBXMLMsgsRq", "InvoiceQueryRq", "TxnID=A-1", "TxnID=B-2"}));
  EXPECT_EQ(ScriptedQB::shape(qb.requests[1]),
            QStringList({"QBXML", "QBXMLMsgsRq", "InvoiceModRq", "InvoiceMod", "TxnID=A-1",
                         "EditSequence=100", "IsToBePrinted=true", "InvoiceModRq", "InvoiceMod",
                         "TxnID=B-2", "EditSequence=200", "IsToBePrinted=true"}));
  EXPECT_EQ(ScriptedQB::shape(qb.requests[4]),
            QStringList({"QBXML", "QBXMLMsgsRq", "InvoiceQueryRq", "TxnID=E-5"}));
  EXPECT_FALSE(qb.requests[1].contains("requestID=\"row"));
  // One session for the call, closed at its end.
  EXPECT_EQ(qb.sessionsBegun, 1);
  EXPECT_EQ(qb.sessionsEnded, 1);
}

TEST_F(PrintAndShowTest, FastModeSendsTheGivenEditSequencesAndLeavesOutRefusedOnes) {
  qb.invoices["B-2"].editSequence = "200";
  const QString result = printFlags.SetToPrint(
      {kordocs::rtINV, entries({"A-1\t100\trowA", "B-2\t100\trowB"}), "", true, 100, true});

  EXPECT_EQ(result, "rowA\ttrue\t101");
  EXPECT_TRUE(qb.invoices["A-1"].toBePrinted);
  EXPECT_FALSE(qb.invoices["B-2"].toBePrinted);
  ASSERT_EQ(qb.requests.size(), 1);  // no query in the fast mode
  EXPECT_TRUE(qb.requests[0].contains("requestID=\"rowA\""));
  EXPECT_TRUE(qb.requests[0].contains("requestID=\"rowB\""));
  // The refusal is in the error log, naming the invoice.
  EXPECT_TRUE(log().contains("3200\tThe print flag of Invoice with ID B-2 was not changed: The edit "
                             "sequence is out of date.\tfrmQBRP\tSetToPrint"));
}

TEST_F(PrintAndShowTest, WithoutBlockEachTransactionIsAChunkAndDisableClearsTheFlag) {
  for (ScriptedQB::Invoice& invoice : qb.invoices) invoice.toBePrinted = true;
  const QString result = printFlags.SetToPrint(
      {kordocs::rtINV, entries({"A-1\t100\trowA", "C-3\t100\trowC", "E-5\t100\trowE"}), "", false,
       0, true});
  EXPECT_EQ(result, entries({"rowA\tfalse\t101", "rowC\tfalse\t101", "rowE\tfalse\t101"}));
  ASSERT_EQ(qb.requests.size(), 3);
  for (const QString& request : qb.requests) {
    EXPECT_EQ(request.count("<InvoiceModRq"), 1);
    EXPECT_TRUE(request.contains("<IsToBePrinted>false</IsToBePrinted>"));
  }
  EXPECT_FALSE(qb.invoices["A-1"].toBePrinted);
}

TEST_F(PrintAndShowTest, NothingIsSentWhenThereIsNothingToModify) {
  // A type that cannot be modified, an empty list, and (careful mode) transactions the
  // accounting program does not know: no modify request goes out.
  EXPECT_EQ(printFlags.SetToPrint({kordocs::rtBILL, "A-1\t100\trowA", "", true, 20, true}), "");
  EXPECT_EQ(printFlags.SetToPrint({kordocs::rtINV, "", "", true, 20, false}), "");
  EXPECT_TRUE(qb.requests.isEmpty());
  EXPECT_EQ(printFlags.SetToPrint({kordocs::rtINV, "Z-9\t1\trowZ", "", true, 20, false}), "");
  ASSERT_EQ(qb.requests.size(), 1);
  EXPECT_TRUE(qb.requests[0].contains("<InvoiceQueryRq"));
  EXPECT_EQ(qb.sessionsBegun, qb.sessionsEnded);

  // Before version 2.1 there are no modify requests at all.
  ScriptedQB older;
  older.versions = {"2.0"};
  older.invoices = qb.invoices;
  ServerContext oldContext{older.factory(), dir.path()};
  QBSession oldSession{oldContext};
  PrintFlags oldFlags{oldContext, oldSession};
  EXPECT_EQ(oldFlags.SetToPrint({kordocs::rtINV, "A-1\t100\trowA", "", true, 20, true}), "");
  EXPECT_TRUE(older.requests.isEmpty());

  // The log says why each listed transaction was left as it was.
  EXPECT_EQ(unchanged(),
            QStringList({"0\tThe print flag of Bill with ID A-1 was not changed: print flags "
                         "cannot be changed in qbXML version 3.0.",
                         "0\tThe print flag of Invoice with ID Z-9 was not changed: it is not in "
                         "the company file.",
                         "0\tThe print flag of Invoice with ID A-1 was not changed: print flags "
                         "cannot be changed in qbXML version 2.0."}));
}

TEST_F(PrintAndShowTest, FailurePartWayReturnsWhatWasConfirmedAndIsLogged) {
  qb.failProcessRequestAt = 3;  // the second chunk's query
  const QString result = printFlags.SetToPrint(
      {kordocs::rtINV, entries({"A-1\t100\trowA", "B-2\t100\trowB", "C-3\t100\trowC"}), "", true, 2,
       false});
  EXPECT_EQ(result, entries({"rowA\ttrue\t101", "rowB\ttrue\t101"}));
  EXPECT_EQ(qb.requests.size(), 3);
  EXPECT_FALSE(qb.invoices["C-3"].toBePrinted);
  EXPECT_TRUE(log().contains("The request failed.\tfrmQBRP\tSetToPrint"));
  EXPECT_EQ(unchanged(),
            QStringList({"0\tThe print flag of Invoice with ID C-3 was not changed: the batch "
                         "stopped at an error logged before this entry."}));
}

// Whatever keeps a listed invoice as it was, the error log names it, by its reference number
// once the accounting program has given it, and says why.
TEST_F(PrintAndShowTest, EveryListedInvoiceLeftAsItWasIsNamedInTheLogWithTheReason) {
  qb.invoices["A-1"].refNumber = "1001";
  qb.invoices["C-3"].refNumber = "1003";
  qb.inUse = {"C-3"};
  // Careful mode: one invoice deleted since it was listed, one another user has open.
  EXPECT_EQ(printFlags.SetToPrint({kordocs::rtINV,
                                   entries({"A-1\t100\trowA", "Z-9\t100\trowZ", "C-3\t100\trowC"}),
                                   "", true, 2, false}),
            "rowA\ttrue\t101");
  EXPECT_EQ(unchanged(),
            QStringList({"0\tThe print flag of Invoice with ID Z-9 was not changed: it is not in "
                         "the company file.",
                         "3170\tThe print flag of Invoice 1003 was not changed: The record is in "
                         "use."}));
  QFile::remove(context.LogFile());

  // Fast mode knows no reference numbers.
  EXPECT_EQ(printFlags.SetToPrint(
                {kordocs::rtINV, entries({"C-3\t100\trowC", "D-4\t1\trowD"}), "", true, 20, true}),
            "");
  EXPECT_EQ(unchanged(),
            QStringList({"3170\tThe print flag of Invoice with ID C-3 was not changed: The record "
                         "is in use.",
                         "3200\tThe print flag of Invoice with ID D-4 was not changed: The edit "
                         "sequence is out of date."}));
}

TEST_F(PrintAndShowTest, PrintBorrowsTheBatchSessionButReplacesOneTheBatchReopened) {
  // The batch opened its session at its start: the print batch uses it, then closes it.
  ASSERT_TRUE(session.ConnectQB());
  EXPECT_EQ(printFlags.SetToPrint({kordocs::rtINV, "A-1\t100\trowA", "", true, 20, true}),
            "rowA\ttrue\t101");
  EXPECT_EQ(qb.sessionsBegun, 1);
  EXPECT_EQ(qb.sessionsEnded, 1);
  EXPECT_FALSE(session.HasSession());

  // The batch reopened it itself: the print batch closes it and opens its own.
  ASSERT_TRUE(session.ConnectQB());
  session.setBatchReopened(true);
  EXPECT_EQ(printFlags.SetToPrint({kordocs::rtINV, "A-1\t101\trowA", "", false, 20, true}),
            "rowA\tfalse\t102");
  EXPECT_EQ(qb.sessionsBegun, 3);
  EXPECT_EQ(qb.sessionsEnded, 3);
}

TEST_F(PrintAndShowTest, ShowSendsOneDisplayRequestPerEntryEachInItsOwnSession) {
  ShowTimer show(context, session, kNever);
  context.ShowQueue().Add("A-1", kordocs::rtINV, "", 3, "3.0");
  context.ShowQueue().Add("a-1", kordocs::rtINV, "", 4, "3.0");  // already queued
  context.ShowQueue().Add("80000001-1", kordocs::rtCUS, "", 3, "3.0");
  context.ShowQueue().Add("C-3", kordocs::rtINV, "", 3, "2.1");  // no display requests in 2.1
  show.Tick();

  EXPECT_EQ(context.ShowQueue().Count(), 0);
  ASSERT_EQ(qb.requests.size(), 2);
  EXPECT_EQ(ScriptedQB::shape(qb.requests[0]),
            QStringList({"QBXML", "QBXMLMsgsRq", "TxnDisplayModRq", "TxnDisplayModType=Invoice",
                         "TxnID=A-1"}));
  EXPECT_EQ(ScriptedQB::shape(qb.requests[1]),
            QStringList({"QBXML", "QBXMLMsgsRq", "ListDisplayModRq", "ListDisplayModType=Customer",
                         "ListID=80000001-1"}));
  EXPECT_EQ(qb.sessionsBegun, 2);
  EXPECT_EQ(qb.sessionsEnded, 2);
}

TEST_F(PrintAndShowTest, FailedShowIsLoggedAndNotTriedAgain) {
  ShowTimer show(context, session, kNever);
  qb.failProcessRequestAt = 1;
  context.ShowQueue().Add("A-1", kordocs::rtINV, "", 3, "3.0");
  show.Tick();
  show.Tick();
  EXPECT_EQ(qb.requests.size(), 1);
  EXPECT_TRUE(log().contains("The request failed.\tfrmQBRP\tShowTransaction"));
}
