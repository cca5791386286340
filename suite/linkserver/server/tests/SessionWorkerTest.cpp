#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>

#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/tests/FakeProcessor.h"
#include "suite/linkserver/core/tests/FreshServerSettings.h"
#include "suite/linkserver/server/SessionWorker.h"
#include "testsupport/QtPrinters.h"

using namespace korqbcom;

namespace {

constexpr int kNever = 24 * 60 * 60 * 1000;

class SessionWorkerTest : public ::testing::Test {
 protected:
  // Queues a careful print batch of one invoice for `handle`; its answer lands in `answer`.
  void print(const QString& txnId, int handle, std::optional<std::optional<QString>>& answer) {
    ASSERT_TRUE(worker->Print({kordocs::rtINV, txnId + "\t1\trow-" + txnId, "", true, 20, false,
                               handle},
                              &receiver,
                              [&answer](const std::optional<QString>& result) { answer = result; }));
  }
  // Whether a request of the accounting program named the transaction. Read once the worker's
  // answers are in.
  bool sent(const QString& txnId) const {
    return qb.requests.filter("<TxnID>" + txnId + "</TxnID>").size() > 0;
  }

  test::FreshServerSettings settings;
  QTemporaryDir dir;
  test::FakeQB qb;
  ServerContext context{qb.factory(), dir.path()};
  QObject receiver;
  std::unique_ptr<SessionWorker> worker = std::make_unique<SessionWorker>(context, kNever);
};

}  // namespace

// A window asks for a print while another's runs, and is closed before its turn: its batch never
// reaches the accounting program, and it is answered with nothing.
TEST_F(SessionWorkerTest, APrintOfAWindowClosedBeforeItsTurnIsNeverRun) {
  const int running = context.NextHandleID();
  const int closed = context.NextHandleID();
  qb.whileProcessing = [&](const QString& request) {
    if (request.contains("<TxnID>A-1</TxnID>")) context.ReleaseHandle(closed);
  };
  std::optional<std::optional<QString>> first, second;
  print("A-1", running, first);
  print("B-2", closed, second);

  ASSERT_TRUE(QTest::qWaitFor([&] { return first && second; }, 20'000));
  EXPECT_TRUE(first->has_value());
  EXPECT_FALSE(second->has_value());
  EXPECT_TRUE(sent("A-1"));
  EXPECT_FALSE(sent("B-2"));
  EXPECT_FALSE(context.WorkInHand());
}

// The worker ends while one print runs and another waits: the one in hand finishes, the waiting
// one is not started and its caller hears so, rather than nothing at all.
TEST_F(SessionWorkerTest, APrintWaitingWhenTheWorkerEndsIsAnsweredWithNothing) {
  const int handle = context.NextHandleID();
  std::atomic<bool> inHand = false;
  qb.whileProcessing = [&](const QString& request) {
    if (!request.contains("<TxnID>A-1</TxnID>")) return;
    inHand = true;
    const QDeadlineTimer deadline(20'000);
    while (!QThread::currentThread()->isInterruptionRequested() && !deadline.hasExpired())
      QThread::yieldCurrentThread();
  };
  std::optional<std::optional<QString>> first, second;
  print("A-1", handle, first);
  print("B-2", handle, second);
  ASSERT_TRUE(QTest::qWaitFor([&] { return inHand.load(); }, 20'000));

  worker.reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return first && second; }, 20'000));
  EXPECT_TRUE(first->has_value());
  EXPECT_FALSE(second->has_value());
  EXPECT_FALSE(sent("B-2"));
  EXPECT_FALSE(context.WorkInHand());
}
