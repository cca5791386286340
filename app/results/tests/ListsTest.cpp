// The pieces of a results list without a window: the list model and its sort rule, the slice
// runner, a fill read a slice at a time, and the record index that leads a row back to its record.

#include "app/results/ListFill.h"
#include "app/results/ResultsListModel.h"
#include "app/results/SliceRunner.h"
#include "testsupport/QtPrinters.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vorlane;
using platform::xml::Document;
using platform::xml::Node;

namespace {

ResultsListModel::Row row(const QString& key, const QStringList& cells, const QString& tip = {}) {
  return {key, cells, tip};
}

QStringList column(const ResultsListModel& model, int c) {
  QStringList texts;
  for (int r = 0; r < model.RowCount(); ++r) texts << model.Cell(r, c);
  return texts;
}

QStringList keys(const ResultsListModel& model) {
  QStringList texts;
  for (int r = 0; r < model.RowCount(); ++r) texts << model.RowAt(r).Key;
  return texts;
}

// A response of `count` records <R n="i"><V>i</V></R>, with other elements between them.
QString response(int count) {
  QString text = "<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs><RQueryRs statusCode=\"0\">";
  for (int i = 0; i < count; ++i)
    text += QString("<R n=\"%1\"><V>%1</V><W>caf\u00e9 %2</W></R>%3").arg(i).arg(i % 3).arg(i % 5 ? "" : "<S/>");
  return text + "</RQueryRs></QBXMLMsgsRs></QBXML>";
}

// Lists records whose V is a multiple of `every`, with V and W as cells and V as tooltip.
ListFill::MakeRow multiplesOf(int every) {
  return [every](const Node& record, ResultsListModel::Row& row) {
    const QString v = record.childByPath(u"V").text();
    if (v.toInt() % every != 0) return false;
    row.Cells = {v, record.childByPath(u"W").text()};
    row.ToolTip = "tip " + v;
    return true;
  };
}

}  // namespace

TEST(ResultsListModel, ColumnClicksSortAsTextWithoutCaseAndKeepTies) {
  ResultsListModel model;
  model.AddColumn("//InvoiceRet/Subtotal", "Sub Total");
  model.AddColumn("//InvoiceRet/Memo", "Memo");
  model.AppendRows({row("k0", {"9.00", "b"}), row("k1", {"100.00", "A"}),
                    row("k2", {"10.00", "a"}), row("k3", {"9.00", "B"})});
  EXPECT_EQ(model.SortColumn(), -1);

  // First click, any column: ascending, as text.
  EXPECT_EQ(model.SortByClick(0), Qt::AscendingOrder);
  EXPECT_EQ(column(model, 0), QStringList({"10.00", "100.00", "9.00", "9.00"}));
  EXPECT_EQ(keys(model), QStringList({"k2", "k1", "k0", "k3"}));  // equal texts keep their order
  // The same column again: reversed.
  EXPECT_EQ(model.SortByClick(0), Qt::DescendingOrder);
  EXPECT_EQ(column(model, 0), QStringList({"9.00", "9.00", "100.00", "10.00"}));
  // Another column: in the order last used; letter case ignored, ties in list order.
  EXPECT_EQ(model.SortByClick(1), Qt::DescendingOrder);
  EXPECT_EQ(column(model, 1), QStringList({"b", "B", "A", "a"}));
  EXPECT_EQ(model.SortByClick(1), Qt::AscendingOrder);
  EXPECT_EQ(column(model, 1), QStringList({"A", "a", "b", "B"}));

  // Keys find their rows after every sort; cells change in place.
  for (const QString key : {"k0", "k1", "k2", "k3"})
    EXPECT_EQ(model.RowAt(model.RowOfKey(key)).Key, key);
  EXPECT_EQ(model.RowOfKey("k9"), -1);
  EXPECT_TRUE(model.SetCell(model.RowOfKey("k2"), 1, "changed"));
  EXPECT_EQ(model.Cell(model.RowOfKey("k2"), 1), "changed");
  EXPECT_FALSE(model.SetCell(0, 2, "no such column"));

  // Clearing forgets the sort: the next click is ascending again.
  model.Clear();
  model.AppendRows({row("k0", {"2"}), row("k1", {"1"})});
  EXPECT_EQ(model.SortByClick(1), Qt::AscendingOrder);
}

TEST(ResultsListModel, ShowsCellsHeadingsAndTheRowTooltipOverEveryCell) {
  ResultsListModel model;
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  model.AddColumn("//BillRet/RefNumber", "Number");
  model.AddColumn("//BillRet/Memo", "Memo");
  model.AppendRows({row("k0", {"7", "rent"}, "rent"), row("k4", {"8"})});
  EXPECT_EQ(inserted.count(), 1);  // one batch, one insertion
  EXPECT_EQ(model.ColumnOfKey("//billret/MEMO"), 1);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Number");
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "rent");
  EXPECT_EQ(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), "rent");
  EXPECT_EQ(model.data(model.index(0, 1), Qt::ToolTipRole).toString(), "rent");
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "");  // a missing cell
  EXPECT_FALSE(model.data(model.index(1, 0), Qt::ToolTipRole).isValid());
}

TEST(SliceRunner, RunsJobsInTurnAndLetsEventsThroughBetweenSlices) {
  // Each job counts to 3 slices of one step; a timer queued meanwhile runs between slices.
  struct Steps : SliceJob {
    QStringList& log;
    QString name;
    int left = 3;
    Steps(QStringList& l, QString n) : log(l), name(std::move(n)) {}
    bool RunSlice(const QDeadlineTimer&) override {
      log << name + QString::number(left);
      return --left == 0;
    }
  };
  // A job that takes a whole slice each time never keeps events waiting longer than that.
  QStringList log;
  SliceRunner runner;
  QSignalSpy idle(&runner, &SliceRunner::Idle);
  int made = 0;
  runner.Enqueue([&] { return ++made, std::make_unique<Steps>(log, "a"); });
  runner.Enqueue([&] { return ++made, std::unique_ptr<SliceJob>(); });  // made null: skipped
  runner.Enqueue([&] { return ++made, std::make_unique<Steps>(log, "b"); });
  EXPECT_EQ(made, 0);  // made when their turn comes
  EXPECT_TRUE(runner.Busy());
  ASSERT_TRUE(QTest::qWaitFor([&] { return idle.count() == 1; }, 10000));
  EXPECT_EQ(log, QStringList({"a3", "a2", "a1", "b3", "b2", "b1"}));
  EXPECT_EQ(made, 3);
  EXPECT_FALSE(runner.Busy());

  // A slice that overruns: what came meanwhile is handled before the next slice.
  struct Slow : SliceJob {
    QStringList& log;
    int left = 3;
    explicit Slow(QStringList& l) : log(l) {}
    bool RunSlice(const QDeadlineTimer& until) override {
      if (left == 3) QTimer::singleShot(0, [this] { log << "event"; });
      while (!until.hasExpired()) {
      }
      log << "slice";
      return --left == 0;
    }
  };
  log.clear();
  runner.Enqueue([&] { return std::make_unique<Slow>(log); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return idle.count() == 2; }, 10000));
  EXPECT_EQ(log, QStringList({"slice", "event", "slice", "slice"}));

  // Stopped from inside its own slice, a job is neither run again nor followed.
  struct Stopper : SliceJob {
    SliceRunner& runner;
    int& runs;
    Stopper(SliceRunner& r, int& n) : runner(r), runs(n) {}
    bool RunSlice(const QDeadlineTimer&) override {
      ++runs;
      runner.Stop();
      return false;
    }
  };
  int runs = 0;
  runner.Enqueue([&] { return std::make_unique<Stopper>(runner, runs); });
  runner.Enqueue([&] { return std::make_unique<Steps>(log, "never"); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0 && !runner.Busy(); }, 10000));
  QTest::qWait(50);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(log.join(' ').contains("never"));
  EXPECT_EQ(idle.count(), 2);
}

TEST(ListFill, ReadsAResponseInSlicesAndListsItsHitsInOrder) {
  const QString text = response(20000);
  ResultsListModel list;
  list.AddColumn("V", "V");
  list.AddColumn("W", "W");
  list.AppendRows({row("old", {"stays until the fill starts"})});
  list.SortByClick(0);
  RecordIndex index;
  SliceRunner runner;
  QList<int> reads;
  int counted = 0;
  const ListFill* finished = nullptr;
  runner.Enqueue([&] {
    auto fill = std::make_unique<ListFill>(text, QStringList{"R"}, multiplesOf(3), list, &index);
    fill->Progress = [&](int read, int count, int hits) {
      EXPECT_EQ(hits, (read + 2) / 3);
      reads << read;
      counted = count;
    };
    fill->Finished = [&](const ListFill& done) { finished = &done; };
    return fill;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished != nullptr; }, 60000));
  EXPECT_EQ(finished->State(), ListFill::Completed);
  EXPECT_EQ(finished->Read(), 20000);
  EXPECT_EQ(finished->Hits(), 6667);
  // Under load a slice may take in everything; mostly it takes a part.
  if (!reads.isEmpty()) {
    EXPECT_EQ(counted, 20000);
  }
  EXPECT_TRUE(std::is_sorted(reads.begin(), reads.end()));

  ASSERT_EQ(list.RowCount(), 6667);
  EXPECT_EQ(list.SortColumn(), -1);  // the old rows and their sort went with the fill's start
  EXPECT_EQ(list.RowAt(0).Key, "k0");
  EXPECT_EQ(list.RowAt(1).Key, "k3");
  EXPECT_EQ(list.RowAt(6666).Key, "k19998");
  EXPECT_EQ(list.RowAt(1).Cells, QStringList({"3", "caf\u00e9 0"}));
  EXPECT_EQ(list.RowAt(1).ToolTip, "tip 3");

  // The index parses the one record; a position not listed is not indexed.
  ASSERT_TRUE(index.IsOf(text));
  // An equal copy is not the text the index was made from.
  EXPECT_FALSE(index.IsOf(QString(text.constData(), text.size())));
  const Document record = index.Record(19998);
  ASSERT_FALSE(record.isNull());
  EXPECT_EQ(record.documentElement().attribute("n"), "19998");
  EXPECT_EQ(record.documentElement().childByPath(u"W").text(), "caf\u00e9 0");
  EXPECT_TRUE(index.Record(19997).isNull());
  // Read from the start, any position is found.
  EXPECT_EQ(ReadRecordAt(text, {"R"}, 19997).documentElement().attribute("n"), "19997");
  EXPECT_TRUE(ReadRecordAt(text, {"R"}, 20000).isNull());
  EXPECT_TRUE(ReadRecordAt("<not", {"R"}, 0).isNull());
}

TEST(ListFill, AFaultyResponseListsNothingAndTellsWhy) {
  ResultsListModel list;
  list.AddColumn("V", "V");
  RecordIndex index;
  SliceRunner runner;
  struct Case {
    QString text;
    QString error;  // the start of the reason
  };
  const Case cases[] = {
      {QString(), "Line 1"},
      {response(3000).chopped(10), "Line 1, column"},  // after many records
      {"<QBXML><R><V>0</V></R></QBXML", "Line 1, column"},
  };
  for (const Case& c : cases) {
    const ListFill* finished = nullptr;
    runner.Enqueue([&] {
      auto fill = std::make_unique<ListFill>(c.text, QStringList{"R"}, multiplesOf(1), list, &index);
      fill->Finished = [&](const ListFill& done) { finished = &done; };
      return fill;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished != nullptr; }, 30000));
    EXPECT_EQ(finished->State(), ListFill::Failed);
    EXPECT_TRUE(finished->Error().startsWith(c.error)) << finished->Error().toStdString();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_TRUE(index.Record(0).isNull());
  }
}

TEST(ListFill, AListWithoutColumnsCountsHitsButListsNone) {
  ResultsListModel list;
  SliceRunner runner;
  const ListFill* finished = nullptr;
  runner.Enqueue([&] {
    auto fill = std::make_unique<ListFill>(response(10), QStringList{"R"}, multiplesOf(2), list, nullptr);
    fill->Finished = [&](const ListFill& done) { finished = &done; };
    return fill;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished != nullptr; }, 10000));
  EXPECT_EQ(finished->Hits(), 5);
  EXPECT_EQ(list.RowCount(), 0);
}

TEST(ListFill, CountsRecordStartTagsOfEveryName) {
  const QString text = "<r><A/><A x='1'><AB/></A><B\n/><Bc/><A>";
  EXPECT_EQ(CountRecordTags(text, {"A", "B"}, 0, text.size()), 4);
  EXPECT_EQ(CountRecordTags(text, {"A"}, 0, 8), 2);  // a tag that starts before To counts
  EXPECT_EQ(CountRecordTags(text, {"A"}, 8, 1000), 1);
}
