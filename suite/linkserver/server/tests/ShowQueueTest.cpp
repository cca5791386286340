#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "suite/linkserver/core/RequestLoop.h"
#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/Session.h"
#include "suite/linkserver/core/tests/FakeProcessor.h"
#include "suite/linkserver/core/tests/FreshServerSettings.h"
#include "suite/linkserver/server/ShowTimer.h"
#include "testsupport/QtPrinters.h"

using namespace korqbcom;

namespace {

// Fallback ticks a day apart: a show that goes out goes because it was queued.
constexpr int kNever = 24 * 60 * 60 * 1000;

class ShowQueueTest : public ::testing::Test {
 protected:
  void show(const QString& id) { context.ShowQueue().Add(id, kordocs::rtINV, "", 1, "3.0"); }
  // The transactions of the display requests sent, in order.
  QStringList shown() const {
    static const QRegularExpression txn("<TxnID>([^<]*)</TxnID>");
    QStringList ids;
    for (const QString& request : qb.requests)
      if (request.contains("<TxnDisplayModRq")) ids << txn.match(request).captured(1);
    return ids;
  }
  // The sessions and the requests sent in them, in order: "begin", "search", "show", "end".
  QStringList sessions() const {
    QStringList sent;
    for (const QString& request : qb.requests)
      if (!request.contains("HostQueryRq")) sent << (request.contains("DisplayModRq") ? "show" : "search");
    QStringList out;
    for (const QString& line : qb.journal) {
      if (line.startsWith("BeginSession")) out << "begin";
      if (line.startsWith("EndSession")) out << "end";
      if (line.startsWith("ProcessRequest")) out << sent.value(out.count("search") + out.count("show"));
    }
    return out;
  }
  // Sessions follow one another, never one inside another.
  static bool oneAtATime(const QStringList& sessions) {
    bool open = false;
    for (const QString& step : sessions) {
      if (step == "begin" && open) return false;
      if (step == "end" && !open) return false;
      if (step != "begin" && step != "end" && !open) return false;
      if (step == "begin") open = true;
      if (step == "end") open = false;
    }
    return !open;
  }

  test::FreshServerSettings settings;
  QTemporaryDir dir;
  test::FakeQB qb;
  ServerContext context{qb.factory(), dir.path()};
  QBSession session{context};
  ShowTimer timer{context, session, kNever};
};

}  // namespace

TEST_F(ShowQueueTest, AQueuedShowGoesOutWithoutWaitingForATick) {
  show("A-1");
  EXPECT_TRUE(shown().isEmpty());  // not inside the call that queued it
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, 20'000));
  EXPECT_EQ(shown(), QStringList{"A-1"});
  EXPECT_EQ(context.ShowQueue().Count(), 0);
  show("B-2");
  show("b-2");  // already queued
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().size() == 2; }, 20'000));
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), (QStringList{"A-1", "B-2"}));
}

// The accounting program lets the event loop run while it shows the first entry, and a second
// one is queued meanwhile: it is shown after the first, in a session of its own, never inside it.
TEST_F(ShowQueueTest, AShowQueuedWhileOneIsSentWaitsForIt) {
  qb.whileProcessing = [&](const QString& request) {
    if (!request.contains("<TxnID>A-1</TxnID>")) return;
    show("B-2");
    QCoreApplication::processEvents();
    timer.Tick();  // the fallback falls due too
  };
  show("A-1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().size() == 2; }, 20'000));
  EXPECT_EQ(shown(), (QStringList{"A-1", "B-2"}));
  EXPECT_EQ(sessions(), (QStringList{"begin", "show", "end", "begin", "show", "end"}));
}

// A show queued while a batch yields goes out in that batch's yield, borrowing its session; the
// batch opens one again for its next request, and every search is answered.
TEST_F(ShowQueueTest, AShowQueuedWhileABatchYieldsTakesItsTurnAndTheBatchGoesOn) {
  RequestLoop loop(context, session, kNever);
  for (int type : {kordocs::rtCUS, kordocs::rtBILL, kordocs::rtCHK})
    context.PendingTrans().Add("", 1, 0, 0, 0, 10,
                               context.ServerEnumStrings().QueryName(
                                   static_cast<kordocs::RequestTypes>(type)),
                               "", type);
  bool shownInsideTheCall = false;
  QTimer::singleShot(0, &loop, [&] {
    show("A-1");
    shownInsideTheCall = !shown().isEmpty();
  });
  loop.Tick();
  EXPECT_FALSE(shownInsideTheCall);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, 20'000));
  EXPECT_EQ(shown(), QStringList{"A-1"});
  // Sent between two of the batch's requests in the session the batch opened, which it closes;
  // the batch opens another for the requests left.
  const QString order = sessions().join(" ");
  EXPECT_TRUE(order.contains(QRegularExpression("^begin search (search )?show end begin search( search)? end$")))
      << order.toStdString();
  EXPECT_TRUE(oneAtATime(sessions())) << order.toStdString();
  EXPECT_EQ(qb.liveObjects, 0);
  int answered = 0;
  for (const auto& response : context.ResponseTrans().NewEnum()) answered += response->Owner() == 1;
  EXPECT_EQ(answered, 3);
}
