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

// Answers that came before the release are not kept for it; logged errors are no one handle's
// and stay for the windows that take them, and the pop-up its request raised goes to whichever
// handle finds it first.
TEST_F(HandleReleaseTest, AnswersWaitingForAReleasedHandleAreDroppedButLoggedErrorsStay) {
  auto window = attach(1);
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
  QStringList logged;
  for (const auto& tran : context.ResponseTrans().NewEnum())
    logged << QString::number(tran->Owner()) + " " + tran->Text();
  EXPECT_EQ(logged, (QStringList{"-5 Broken", "-1 Info"}));
  ASSERT_EQ(context.Messages().Count(), 1);
  const Msgs::Record popUp = context.Messages().Item(1);
  EXPECT_TRUE(popUp->IsPopUp());
  EXPECT_EQ(popUp->Owner(), -5);
  EXPECT_EQ(popUp->Handle(), 0);
  auto other = attach(2);
  QSignalSpy popUps(other.get(), &ClientHandle::PopUp);
  ASSERT_TRUE(QTest::qWaitFor([&] { return popUps.count() == 1; }, 20'000));
  loop.Tick();
  EXPECT_EQ(qb.calls.value("ProcessRequest"), 0);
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
