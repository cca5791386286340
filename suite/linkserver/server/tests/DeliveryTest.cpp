#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "korqbcom/LinkServer.h"
#include "suite/linkserver/core/RequestLoop.h"
#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/Session.h"
#include "suite/linkserver/core/tests/FakeProcessor.h"
#include "suite/linkserver/server/ClientHandle.h"
#include "suite/linkserver/server/ResponseController.h"

using namespace korqbcom;

namespace {

// Controllers that never tick on their own: the tests tick them by hand.
constexpr int kNever = 24 * 60 * 60 * 1000;

class DeliveryTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ServerContext context{ProcessorFactory(), dir.path()};
};

QStringList texts(const QSignalSpy& spy, int column) {
  QStringList out;
  for (const QList<QVariant>& call : spy) out << call.at(column).toString();
  return out;
}

}  // namespace

TEST_F(DeliveryTest, EachOwnerGetsOnlyItsOwnEntriesMessagesFirst) {
  ResponseController three(context, kNever), four(context, kNever);
  three.setOwnerID(3);
  four.setOwnerID(4);
  QSignalSpy threeMessages(&three, &ResponseController::Message);
  QSignalSpy fourMessages(&four, &ResponseController::Message);
  QSignalSpy fourResponses(&four, &ResponseController::Response);

  context.ResponseTrans().Add("<r/>", 4, 0, 0, 0, 10, "InvoiceQueryRq", "src", 11, "3.0");
  context.Messages().Add(4, 11, "first for 4");
  context.Messages().Add(3, 11, "for 3", true, "co.xml");
  context.Messages().Add(4, 11, "second for 4");
  context.Messages().Add(9, 11, "for nobody");

  // The responses signal is raised after every message of the tick.
  QStringList order;
  QObject::connect(&four, &ResponseController::Message, [&] { order << "Message"; });
  QObject::connect(&four, &ResponseController::Response, [&] { order << "Response"; });
  four.Check();
  EXPECT_EQ(texts(fourMessages, 1), QStringList({"first for 4", "second for 4"}));
  EXPECT_EQ(order, QStringList({"Message", "Message", "Response"}));
  ASSERT_EQ(fourResponses.count(), 1);
  EXPECT_EQ(fourResponses.at(0), QList<QVariant>({11, "<r/>", "InvoiceQueryRq", "3.0"}));
  EXPECT_EQ(threeMessages.count(), 0);

  three.Check();
  ASSERT_EQ(threeMessages.count(), 1);
  EXPECT_EQ(threeMessages.at(0), QList<QVariant>({11, "for 3", true, "co.xml"}));
  // What nobody owns stays queued.
  EXPECT_EQ(context.Messages().Count(), 1);
  EXPECT_EQ(context.ResponseTrans().Count(), 0);
}

TEST_F(DeliveryTest, LoggedErrorPopsUpOnceAndItsResponseGoesToTheLogWindow) {
  ResponseController plain(context, kNever), log(context, kNever);
  plain.setOwnerID(1);
  log.setOwnerID(2);
  log.setForErrorLog(true);
  QSignalSpy plainPopUps(&plain, &ResponseController::PopUp);
  QSignalSpy logPopUps(&log, &ResponseController::PopUp);
  QSignalSpy plainResponses(&plain, &ResponseController::Response);
  QSignalSpy logResponses(&log, &ResponseController::Response);

  ASSERT_TRUE(context.LogError(-5, "Broken\r\nrequest", "frmQBRP", "tmrCheck", nullptr));
  plain.Check();
  log.Check();
  ASSERT_EQ(plainPopUps.count(), 1);
  EXPECT_EQ(plainPopUps.at(0), QList<QVariant>({-5, "Broken\r\nrequest"}));
  EXPECT_EQ(logPopUps.count(), 0);
  EXPECT_EQ(plainResponses.count(), 0);
  ASSERT_EQ(logResponses.count(), 1);
  EXPECT_EQ(logResponses.at(0).at(1).toString(), "Broken\r\nrequest");

  // Without a log window the logged response waits for one.
  ASSERT_TRUE(context.LogError(7, "Info", "frmQBRP", "OpenQB", nullptr));
  plain.Check();
  EXPECT_EQ(plainPopUps.count(), 1);
  EXPECT_EQ(context.ResponseTrans().Count(), 1);
  log.Check();
  EXPECT_EQ(logResponses.count(), 2);
  EXPECT_EQ(logPopUps.count(), 0);
}

TEST_F(DeliveryTest, HandleQueuesUnderItsOwnerAndChangedOwnerGetsOnlyTheNewNumbersEntries) {
  ClientHandle handle(context, 1, 10);
  QSignalSpy messages(&handle, &ClientHandle::Message);
  EXPECT_EQ(handle.AddRequest(0, 0, 0, 10, "", "InvoiceQueryRq", "", 11).Number, 0);
  ASSERT_EQ(messages.count(), 1);
  EXPECT_EQ(messages.at(0), QList<QVariant>({11, QString(MsgSubmitted), false, ""}));
  EXPECT_EQ(context.PendingTrans().Item(1)->Owner(), 1);

  handle.setOwnerID(8);
  context.Messages().Add(1, 11, "old number");
  context.Messages().Add(8, 11, "new number");
  ASSERT_TRUE(messages.wait(5000));
  QTest::qWait(50);
  EXPECT_EQ(texts(messages, 1), QStringList({MsgSubmitted, "new number"}));
  EXPECT_EQ(context.Messages().Count(), 1);
  EXPECT_EQ(handle.OwnerID(), 8);
}

TEST_F(DeliveryTest, QueuedEntriesAreDeliveredWithoutWaitingForATick) {
  ResponseController three(context, kNever), log(context, kNever);
  three.setOwnerID(3);
  QSignalSpy messages(&three, &ResponseController::Message);
  QSignalSpy responses(&three, &ResponseController::Response);
  QSignalSpy logResponses(&log, &ResponseController::Response);

  context.Messages().Add(3, 11, "Requesting records ...");
  context.ResponseTrans().Add("<r/>", 3, 0, 0, 0, 10, "InvoiceQueryRq", "", 11, "3.0");
  EXPECT_EQ(messages.count(), 0);  // not inside the call that queued them
  ASSERT_TRUE(QTest::qWaitFor([&] { return responses.count() == 1; }, 20'000));
  EXPECT_EQ(messages.count(), 1);

  // A logged response that waits for a log window goes to one as soon as there is one.
  ASSERT_TRUE(context.LogError(7, "Info", "frmQBRP", "OpenQB", nullptr));
  log.setForErrorLog(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return logResponses.count() == 1; }, 20'000));
  EXPECT_EQ(context.ResponseTrans().Count(), 0);
}

TEST_F(DeliveryTest, DeliveryRaisedInsideADeliveryKeepsTheOrderAndRaisesNothingTwice) {
  ResponseController three(context, kNever);
  three.setOwnerID(3);
  QStringList order;
  bool first = true;
  QObject::connect(&three, &ResponseController::Message,
                   [&](int, const QString& text) {
                     order << "M:" + text;
                     if (!first) return;
                     first = false;
                     // The client's slot runs the event loop; meanwhile more is queued and the
                     // fallback tick falls due.
                     context.Messages().Add(3, 11, "third");
                     context.ResponseTrans().Add("two", 3, 0, 0, 0, 10, "", "", 11);
                     QCoreApplication::processEvents();
                     three.Check();
                   });
  QObject::connect(&three, &ResponseController::Response,
                   [&](int, const QString& text) { order << "R:" + text; });
  context.Messages().Add(3, 11, "first");
  context.Messages().Add(3, 11, "second");
  context.ResponseTrans().Add("one", 3, 0, 0, 0, 10, "", "", 11);
  three.Check();
  QCoreApplication::processEvents();
  // Each entry once, in queue order: what was queued while the walk raised an event (a message,
  // then a response, as the session work queues them) waits for the next walk.
  EXPECT_EQ(order, QStringList({"M:first", "M:second", "R:one", "M:third", "R:two"}));
  EXPECT_EQ(context.Messages().Count(), 0);
  EXPECT_EQ(context.ResponseTrans().Count(), 0);
}

// Two programs numbered their handles alike: each request's answers reach the handle that asked,
// and the owner number a handle changes to after asking does not divert them.
TEST_F(DeliveryTest, AnswersGoToTheHandleThatAskedWhateverTheOwnerNumbers) {
  test::FakeQB qb;
  ServerContext books(qb.factory(), dir.path());
  QBSession session(books);
  RequestLoop loop(books, session, kNever);
  ClientHandle mine(books, 1, kNever), theirs(books, 1, kNever);
  QSignalSpy myMessages(&mine, &ClientHandle::Message);
  QSignalSpy theirMessages(&theirs, &ClientHandle::Message);
  QSignalSpy myResponses(&mine, &ClientHandle::Response);
  QSignalSpy theirResponses(&theirs, &ClientHandle::Response);
  ASSERT_NE(mine.HandleID(), theirs.HandleID());

  mine.AddRequest(0, 0, 0, 10, "", "InvoiceQueryRq", "mine", kordocs::rtINV);
  theirs.AddRequest(0, 0, 0, 10, "", "CustomerQueryRq", "theirs", kordocs::rtCUS);
  mine.AddRequest(0, 0, 0, 10, "", "BillQueryRq", "mine", kordocs::rtBILL);
  mine.setOwnerID(2);
  theirs.setOwnerID(2);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return myResponses.count() == 2 && theirResponses.count() == 1; }, 20'000));
  EXPECT_EQ(myResponses.at(0).at(0).toInt(), kordocs::rtINV);
  EXPECT_EQ(myResponses.at(1).at(0).toInt(), kordocs::rtBILL);
  EXPECT_EQ(theirResponses.at(0).at(0).toInt(), kordocs::rtCUS);
  for (const QList<QVariant>& message : myMessages)
    EXPECT_NE(message.at(0).toInt(), kordocs::rtCUS) << message.at(1).toString().toStdString();
  for (const QList<QVariant>& message : theirMessages)
    EXPECT_EQ(message.at(0).toInt(), kordocs::rtCUS) << message.at(1).toString().toStdString();
  EXPECT_EQ(texts(theirMessages, 1), QStringList({MsgSubmitted, MsgRequesting}));
}

// A pop-up a request raised goes to the handle that asked, even when another handle looks first;
// one that belongs to no handle goes to the first that looks.
TEST_F(DeliveryTest, APopUpGoesToTheHandleThatAsked) {
  ResponseController first(context, kNever), asking(context, kNever);
  first.setOwnerID(1);
  first.setHandleID(context.NextHandleID());
  asking.setOwnerID(1);
  const int askingHandle = context.NextHandleID();
  asking.setHandleID(askingHandle);
  QSignalSpy firstPopUps(&first, &ResponseController::PopUp);
  QSignalSpy askingPopUps(&asking, &ResponseController::PopUp);

  const Trans::Record request = context.PendingTrans().Add(
      "", 1, 0, 0, 0, 10, "InvoiceQueryRq", "", kordocs::rtINV, QString(), askingHandle);
  ASSERT_TRUE(context.LogError(-5, "Request failed", "frmQBRP", "tmrCheck", request.get()));
  ASSERT_TRUE(context.LogError(-6, "No session", "frmQBRP", "OpenQB", nullptr, askingHandle));
  ASSERT_TRUE(context.LogError(-7, "Nobody's", "frmQBRP", "OpenQB", nullptr));
  first.Check();
  asking.Check();
  EXPECT_EQ(texts(firstPopUps, 1), QStringList({"Nobody's"}));
  EXPECT_EQ(texts(askingPopUps, 1), QStringList({"Request failed", "No session"}));
  EXPECT_EQ(context.Messages().Count(), 0);
}

// Logged errors wait for an error-log window only up to a bound, the oldest going first; the log
// file keeps them all.
TEST_F(DeliveryTest, LoggedErrorsWaitingForALogWindowAreBoundedOldestFirst) {
  constexpr int kLogged = ServerContext::kHeldLoggedErrors + 5;
  for (int i = 1; i <= kLogged; ++i)
    ASSERT_TRUE(context.LogError(3200, QString("Refused %1").arg(i), "frmQBRP", "SetToPrint",
                                 nullptr));
  EXPECT_EQ(context.ResponseTrans().Count(), ServerContext::kHeldLoggedErrors);
  QFile file(context.LogFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().count("\tRefused "), kLogged);

  ResponseController log(context, kNever);
  log.setOwnerID(9);
  QSignalSpy responses(&log, &ResponseController::Response);
  log.setForErrorLog(true);
  log.Check();
  ASSERT_EQ(responses.count(), ServerContext::kHeldLoggedErrors);
  EXPECT_EQ(responses.first().at(1).toString(), "Refused 6");
  EXPECT_EQ(responses.last().at(1).toString(), QString("Refused %1").arg(kLogged));

  // Once the window took them, the next ones are held again up to the bound.
  ASSERT_TRUE(context.LogError(3200, "Later", "frmQBRP", "SetToPrint", nullptr));
  EXPECT_EQ(context.ResponseTrans().Count(), 1);
}
