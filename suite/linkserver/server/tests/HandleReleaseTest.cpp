#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "korqbcom/LinkServer.h"
#include "suite/linkserver/core/RequestLoop.h"
#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/Session.h"
#include "suite/linkserver/core/tests/FakeProcessor.h"
#include "suite/linkserver/core/tests/FreshServerSettings.h"
#include "suite/linkserver/server/ClientHandle.h"
#include "suite/linkserver/server/ShowTimer.h"
#include "testsupport/QtPrinters.h"

using namespace korqbcom;

namespace {

// Timers that never tick on their own: batches start when requests are queued or by hand.
constexpr int kNever = 24 * 60 * 60 * 1000;

class HandleReleaseTest : public ::testing::Test {
 protected:
  std::unique_ptr<ClientHandle> attach(int owner) {
    return std::make_unique<ClientHandle>(context, owner, kNever);
  }
  void add(ClientHandle& handle, kordocs::RequestTypes type) {
    handle.AddRequest(0, 0, kordocs::dfNONE, 10, "", context.ServerEnumStrings().QueryName(type),
                      "", type);
  }
  // The requests, responses and messages queued for the handle numbered `handle`.
  int queuedFor(int handle) {
    int count = 0;
    for (const auto& tran : context.PendingTrans().NewEnum()) count += tran->Handle() == handle;
    for (const auto& tran : context.ResponseTrans().NewEnum()) count += tran->Handle() == handle;
    for (const auto& msg : context.Messages().NewEnum()) count += msg->Handle() == handle;
    return count;
  }
  static QList<int> types(const QSignalSpy& responses) {
    QList<int> out;
    for (const QList<QVariant>& response : responses) out << response.at(0).toInt();
    return out;
  }

  test::FreshServerSettings settings;
  QTemporaryDir dir;
  test::FakeQB qb;
  ServerContext context{qb.factory(), dir.path()};
  QBSession session{context};
  RequestLoop loop{context, session, kNever};
  ShowTimer shows{context, session, kNever};
};

}  // namespace

// A results window closed before its search started: none of its requests is sent.
TEST_F(HandleReleaseTest, RequestsOfAReleasedHandleNeverReachTheAccountingProgram) {
  auto window = attach(1);
  const int id = window->HandleID();
  add(*window, kordocs::rtINV);
  add(*window, kordocs::rtCUS);
  add(*window, kordocs::rtBILL);
  window.reset();

  loop.Tick();
  QCoreApplication::processEvents();
  EXPECT_EQ(qb.calls.value("ProcessRequest"), 0);
  EXPECT_EQ(qb.calls.value("BeginSession"), 0);
  EXPECT_EQ(context.PendingTrans().Count(), 0);
  EXPECT_EQ(queuedFor(id), 0);
}

// Answers and pop-ups that came before the release are not kept for it: they belong to no other
// program. Logged errors are no one handle's and stay for the windows that take them.
TEST_F(HandleReleaseTest, AnswersAndPopUpsWaitingForAReleasedHandleAreDroppedButLoggedErrorsStay) {
  auto window = attach(1);
  auto other = attach(2);
  QSignalSpy otherPopUps(other.get(), &ClientHandle::PopUp);
  const int id = window->HandleID();
  add(*window, kordocs::rtINV);
  // Queued for it, and not delivered: control has not been back in the event loop.
  context.Messages().Add(1, kordocs::rtCUS, MsgRequesting, false, "", id);
  context.ResponseTrans().Add("<r/>", 1, 0, 0, 0, 10, "CustomerQueryRq", "", kordocs::rtCUS, "3.0",
                              id);
  ASSERT_TRUE(context.LogError(-5, "Broken", "frmQBRP", "tmrCheck",
                               context.PendingTrans().Item(1).get()));
  ASSERT_TRUE(context.LogError(7, "Info", "frmQBRP", "OpenQB", nullptr));
  ASSERT_EQ(queuedFor(id), 4);  // with the pop-up of its request
  window.reset();

  EXPECT_EQ(queuedFor(id), 0);
  EXPECT_EQ(context.PendingTrans().Count(), 0);
  EXPECT_EQ(context.Messages().Count(), 0);
  QStringList logged;
  for (const auto& tran : context.ResponseTrans().NewEnum())
    logged << QString::number(tran->Owner()) + " " + tran->Text();
  EXPECT_EQ(logged, (QStringList{"-5 Broken", "-1 Info"}));
  loop.Tick();
  QCoreApplication::processEvents();
  EXPECT_EQ(qb.calls.value("ProcessRequest"), 0);
  EXPECT_EQ(otherPopUps.count(), 0);
}

// The window goes while the accounting program answers its request, and the request then fails:
// the failure is logged, and the other program is shown nothing of it.
TEST_F(HandleReleaseTest, ReleasedWhileItsRequestFailsTheFailureIsOnlyLogged) {
  auto mine = attach(1);
  auto theirs = attach(2);
  QSignalSpy theirPopUps(theirs.get(), &ClientHandle::PopUp);
  add(*mine, kordocs::rtINV);
  qb.failAt["ProcessRequest"] = 1;
  qb.whileProcessing = [&](const QString&) { mine.reset(); };

  loop.Tick();
  ASSERT_EQ(mine, nullptr);
  EXPECT_EQ(context.Messages().Count(), 0);
  QStringList logged;
  for (const auto& tran : context.ResponseTrans().NewEnum()) logged << tran->Text();
  EXPECT_TRUE(logged.contains("ProcessRequest failed")) << logged.join("\n").toStdString();
  QCoreApplication::processEvents();
  EXPECT_EQ(theirPopUps.count(), 0);
}

// A show of another window runs in the batch's yield and fails, leaving its session open: the
// batch's closing of that session is still the batch's work, and what fails there pops up in the
// program whose request the batch answered.
TEST_F(HandleReleaseTest, TheBatchsClosingFailurePopsUpForTheBatchAfterAShowInItsYield) {
  auto searching = attach(1);
  auto showing = attach(2);
  add(*searching, kordocs::rtINV);
  qb.whileProcessing = [&](const QString& request) {
    if (request.contains("<InvoiceQueryRq"))
      showing->InteractiveShow("A-1", kordocs::rtINV, "", "3.0");  // shown in the next yield
  };
  qb.failAt["ProcessRequest"] = 2;  // the display request
  qb.failAt["EndSession"] = 1;

  loop.Tick();
  ASSERT_EQ(qb.calls.value("ProcessRequest"), 2);
  QMap<QString, int> popUpHandles;
  for (const auto& message : context.Messages().NewEnum())
    if (message->IsPopUp()) popUpHandles.insert(message->Message(), message->Handle());
  EXPECT_EQ(popUpHandles.value("ProcessRequest failed"), showing->HandleID());
  EXPECT_EQ(popUpHandles.value("EndSession failed"), searching->HandleID());
  EXPECT_EQ(session.AskingHandle(), 0);  // nothing is left set after the batch
}

// A window queues a show while another's search is answered, and is closed before the show's
// turn: the show is never sent.
TEST_F(HandleReleaseTest, AShowQueuedByAWindowClosedBeforeItsTurnIsNeverSent) {
  auto searching = attach(1);
  auto showing = attach(2);
  add(*searching, kordocs::rtINV);
  qb.whileProcessing = [&](const QString& request) {
    if (!request.contains("<InvoiceQueryRq")) return;
    showing->InteractiveShow("A-1", kordocs::rtINV, "", "3.0");
    showing.reset();
  };

  loop.Tick();
  QCoreApplication::processEvents();
  shows.Tick();
  EXPECT_EQ(qb.calls.value("ProcessRequest"), 1);
  EXPECT_EQ(context.ShowQueue().Count(), 0);
}

// The window goes while the accounting program answers its request: the request finishes, its
// answer is not kept, its next request is not sent, and the other window's requests in the same
// batch are answered in order.
TEST_F(HandleReleaseTest, ReleasedWhileItsRequestIsInFlight) {
  auto mine = attach(1);
  auto theirs = attach(2);
  const int id = mine->HandleID();
  QSignalSpy theirResponses(theirs.get(), &ClientHandle::Response);
  add(*mine, kordocs::rtINV);
  add(*theirs, kordocs::rtCUS);
  add(*mine, kordocs::rtBILL);
  add(*theirs, kordocs::rtVENDOR);
  qb.whileProcessing = [&](const QString& request) {
    if (request.contains("<InvoiceQueryRq")) mine.reset();
  };

  loop.Tick();
  EXPECT_EQ(mine, nullptr);
  EXPECT_EQ(qb.calls.value("ProcessRequest"), 3);
  EXPECT_EQ(queuedFor(id), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return theirResponses.count() == 2; }, 20'000));
  EXPECT_EQ(types(theirResponses), (QList<int>{kordocs::rtCUS, kordocs::rtVENDOR}));
}

// The window goes while the batch yields between two requests.
TEST_F(HandleReleaseTest, ReleasedWhileTheBatchYields) {
  auto mine = attach(1);
  auto theirs = attach(2);
  const int id = mine->HandleID();
  QSignalSpy theirResponses(theirs.get(), &ClientHandle::Response);
  add(*mine, kordocs::rtINV);
  add(*mine, kordocs::rtBILL);
  add(*theirs, kordocs::rtCUS);
  QTimer::singleShot(0, theirs.get(), [&] { mine.reset(); });  // in the first yield

  loop.Tick();
  EXPECT_EQ(mine, nullptr);
  EXPECT_FALSE(loop.InBatch());
  EXPECT_EQ(qb.calls.value("ProcessRequest"), 2);  // the bills were never asked for
  EXPECT_EQ(queuedFor(id), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return theirResponses.count() == 1; }, 20'000));
  EXPECT_EQ(types(theirResponses), QList<int>{kordocs::rtCUS});
}
