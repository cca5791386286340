// The pieces of a results list without a window: the list model and its sort rule, the slice
// runner, a fill read a slice at a time, and the record index that leads a row back to its record.

#include "app/model/Text.h"
#include "app/results/ListFill.h"
#include "app/results/ListOrder.h"
#include "app/results/ResultsListModel.h"
#include "app/results/SliceRunner.h"
#include "kordocs/Enums.h"
#include "testsupport/Eventually.h"
#include "testsupport/QtPrinters.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// What a fill told when it finished, kept as values: the runner frees the fill once its Finished
// has returned.
struct FillEnd {
  bool seen = false;
  ListFill::Outcome state{};
  int read = 0;
  int hits = 0;
  QString error;
  std::function<void(const ListFill&)> note() {
    return [this](const ListFill& done) {
      seen = true;
      state = done.State();
      read = done.Read();
      hits = done.Hits();
      error = done.Error();
    };
  }
};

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

  // Clearing keeps the sort for the rows that come next; the next click on another column
  // sorts it in that order.
  model.Clear();
  model.AppendRows({row("k0", {"2", "a"}), row("k1", {"1", "b"})});
  EXPECT_EQ(column(model, 1), QStringList({"a", "b"}));
  EXPECT_EQ(model.SortByClick(0), Qt::AscendingOrder);
  EXPECT_EQ(column(model, 0), QStringList({"1", "2"}));
}

TEST(ListOrder, ACellIsANumberWhenItReadsToItsEnd) {
  struct Case {
    const char* text;
    bool number;
    double value;
  };
  const Case cases[] = {
      {"9.00", true, 9},         {"-10.00", true, -10},      {"+7", true, 7},
      {"1,234.50", true, 1234.5}, {"1,234,567", true, 1234567}, {" 12 ", true, 12},
      {"1 500", true, 1500},      {".5", true, 0.5},         {"5.", true, 5},
      {"1e3", true, 1000},        {"-2.5E-1", true, -0.25},  {"0", true, 0},
      {"", false, 0},             {"   ", false, 0},         {"abc", false, 0},
      {"12abc", false, 0},        {"$5", false, 0},          {"1.2.3", false, 0},
      {"1,", false, 0},           {",5", false, 0},          {"1,,5", false, 0},
      {"--5", false, 0},          {"-", false, 0},           {".", false, 0},
      {"1e", false, 0},           {"12%", false, 0},         {"(10.00)", false, 0},
      {"12\r\n", true, 12},       {"\r\n-5", true, -5},      {"1\r2", true, 12}};
  for (const Case& c : cases) {
    double value = -99;
    EXPECT_EQ(ReadWholeNumber(QString::fromUtf8(c.text), value), c.number) << c.text;
    EXPECT_DOUBLE_EQ(value, c.number ? c.value : -99) << c.text;
  }
  double value = 0;
  EXPECT_TRUE(ReadWholeNumber(QString(70, u'9'), value));  // longer than a short number
  EXPECT_DOUBLE_EQ(value, 1e70);
  EXPECT_TRUE(ReadWholeNumber("1e999", value));
  EXPECT_TRUE(std::isinf(value));
}

TEST(ListOrder, NumberTypesSortByValueWithBlanksFirstAndOtherTextAfterTheNumbers) {
  for (const int type : {kordocs::qbxAMOUNT, kordocs::qbxFLOAT, kordocs::qbxINT,
                         kordocs::qbxPERCENT, kordocs::qbxPRICE, kordocs::qbxQUANTITY})
    EXPECT_TRUE(SortsByValue(type)) << type;
  for (const int type : std::initializer_list<int>{
           0, kordocs::qbxSTRING, kordocs::qbxDATE, kordocs::qbxDATETIME, kordocs::qbxBOOL,
           kordocs::qbxID, kordocs::qbxENUM, kordocs::qbxGUID, kordocs::qbxTIMEINTERVAL})
    EXPECT_FALSE(SortsByValue(type)) << type;

  // Ascending order of each column's cells, for a number column and for a text column.
  struct Case {
    QStringList cells;
    QStringList byValue;
    QStringList byText;
  };
  const Case cases[] = {
      {{"10.00", "100.00", "55.00", "9.00"},
       {"9.00", "10.00", "55.00", "100.00"},
       {"10.00", "100.00", "55.00", "9.00"}},
      {{"5", "-10.5", "0", "-2"}, {"-10.5", "-2", "0", "5"}, {"-10.5", "-2", "0", "5"}},
      {{"1,500.00", "999.99", "12,000"}, {"999.99", "1,500.00", "12,000"},
       {"1,500.00", "12,000", "999.99"}},
      {{"7", "", "n/a", " ", "-1", "Abc"},
       {"", " ", "-1", "7", "Abc", "n/a"},
       {"", " ", "-1", "7", "Abc", "n/a"}},
      {{"b", "A", "a", "B"}, {"A", "a", "b", "B"}, {"A", "a", "b", "B"}},
      {{"2.50", "2.5", "02.500"}, {"2.50", "2.5", "02.500"}, {"02.500", "2.5", "2.50"}},
  };
  for (const Case& c : cases) {
    for (const bool byValue : {true, false}) {
      QStringList sorted = c.cells;
      std::stable_sort(sorted.begin(), sorted.end(), [byValue](const QString& a, const QString& b) {
        return CellSortKey(a, byValue) < CellSortKey(b, byValue);
      });
      EXPECT_EQ(sorted, byValue ? c.byValue : c.byText) << c.cells.join('|').toStdString()
                                                        << (byValue ? " by value" : " by text");
    }
  }
}

TEST(ResultsListModel, ANumberColumnSortsByValueBlanksFirstAndDescendingIsTheReverse) {
  ResultsListModel model;
  model.AddColumn("//InvoiceRet/Subtotal", "Sub Total", kordocs::qbxAMOUNT);
  model.AddColumn("//InvoiceRet/Memo", "Memo", kordocs::qbxSTRING);
  EXPECT_EQ(model.ColumnDataType(0), kordocs::qbxAMOUNT);
  model.AppendRows({row("k0", {"10.00", "b"}), row("k1", {"100.00", "A"}), row("k2", {"", "a"}),
                    row("k3", {"55.00", "B"}), row("k4", {"9.00", ""}), row("k5", {"9", "c"})});
  EXPECT_EQ(model.SortByClick(0), Qt::AscendingOrder);
  EXPECT_EQ(column(model, 0), QStringList({"", "9.00", "9", "10.00", "55.00", "100.00"}));
  EXPECT_EQ(model.SortByClick(0), Qt::DescendingOrder);
  // Equal values keep the order they had.
  EXPECT_EQ(column(model, 0), QStringList({"100.00", "55.00", "10.00", "9.00", "9", ""}));
  // The text column keeps its order without letter case.
  EXPECT_EQ(model.SortByClick(1), Qt::DescendingOrder);
  EXPECT_EQ(column(model, 1), QStringList({"c", "B", "b", "A", "a", ""}));
  // A changed cell is read again for the next sort.
  EXPECT_TRUE(model.SetCell(model.RowOfKey("k2"), 0, "1000"));
  model.SortByClick(0);
  EXPECT_EQ(model.RowAt(0).Key, "k2");
}

TEST(ResultsListModel, RowsOfARefillTakeTheirPlacesInTheSortKept) {
  ResultsListModel model;
  model.AddColumn("//InvoiceRet/Subtotal", "Sub Total", kordocs::qbxAMOUNT);
  model.AddColumn("//InvoiceRet/RefNumber", "Ref", kordocs::qbxSTRING);
  model.AppendRows({row("k0", {"1", "x"}), row("k1", {"2", "y"})});
  model.SortByClick(0);
  model.SortByClick(0);  // descending
  QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

  // The refill: cleared, then its rows come in batches, in response order.
  model.Clear();
  EXPECT_EQ(model.SortColumn(), 0);
  EXPECT_EQ(model.SortOrder(), Qt::DescendingOrder);
  model.AppendRows({row("k0", {"20.00", "a"}), row("k1", {"", "b"}), row("k2", {"3", "c"})});
  EXPECT_EQ(keys(model), QStringList({"k0", "k2", "k1"}));
  model.AppendRows({row("k3", {"3.00", "d"}), row("k4", {"100", "e"}), row("k5", {"-1", "f"})});
  // Equal values in the order they came: k2 before k3.
  EXPECT_EQ(keys(model), QStringList({"k4", "k0", "k2", "k3", "k5", "k1"}));
  model.AppendRows({row("k6", {"", "g"})});  // its place is the end: nothing else moves
  EXPECT_EQ(keys(model), QStringList({"k4", "k0", "k2", "k3", "k5", "k1", "k6"}));
  EXPECT_EQ(layouts.count(), 2);
  for (const QString& key : keys(model)) EXPECT_EQ(model.RowAt(model.RowOfKey(key)).Key, key);

  // A current row stays on its record as rows come in before it.
  QPersistentModelIndex current = model.index(model.RowOfKey("k5"), 1);
  model.AppendRows({row("k7", {"50", "h"})});
  EXPECT_EQ(current.data().toString(), "f");
  EXPECT_EQ(keys(model).mid(0, 3), QStringList({"k4", "k7", "k0"}));
  // And through sorts, either way.
  for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    EXPECT_EQ(model.SortByClick(0), order);
    EXPECT_EQ(current.data().toString(), "f");
    EXPECT_EQ(model.RowAt(current.row()).Key, "k5");
  }

  // Another column: kept as well, in its own way of sorting.
  model.SortByClick(1);
  model.Clear();
  model.AppendRows({row("k0", {"1", "b"}), row("k1", {"2", "C"}), row("k2", {"3", "a"})});
  EXPECT_EQ(column(model, 1), QStringList({"C", "b", "a"}));
}

// A refill of a long list while the window must stay live: the rows the refill's Clear takes out
// are freed a piece at a time from the event loop, the list filling anew meanwhile in the sort
// kept, and an event posted meanwhile is served before the last piece goes.
TEST(ResultsListModel, RowsARefillTakesOutAreFreedAPieceATimeAsTheListFillsAgain) {
  ResultsListModel model;
  model.AddColumn("//InvoiceRet/Subtotal", "Sub Total", kordocs::qbxAMOUNT);
  const int count = 3 * ResultsListModel::ReleasedPerTurn;
  std::vector<ResultsListModel::Row> rows;
  for (int i = 0; i < count; ++i) rows.push_back(row(RowKey(i), {QString::number(i) + ".00"}));
  model.AppendRows(std::move(rows));
  model.SortByClick(0);
  ASSERT_EQ(model.RowOfKey("k7"), 7);
  const QString first = model.RowAt(0).Cells.first();  // shares the row's text while it lives

  model.Clear();
  EXPECT_EQ(model.RowCount(), 0);
  EXPECT_EQ(model.ReleasedRows(), count);
  EXPECT_FALSE(first.isDetached());
  model.AppendRows({row("k0", {"7"}), row("k1", {"5"})});
  EXPECT_EQ(keys(model), QStringList({"k1", "k0"}));
  EXPECT_EQ(model.RowOfKey("k1"), 0);

  int releasedWhenServed = -1;
  QMetaObject::invokeMethod(
      &model, [&] { releasedWhenServed = model.ReleasedRows(); }, Qt::QueuedConnection);
  ASSERT_EVENTUALLY(first.isDetached());
  EXPECT_GT(releasedWhenServed, 0);
  EXPECT_LT(releasedWhenServed, count);
  EXPECT_EQ(model.ReleasedRows(), 0);
  EXPECT_EQ(keys(model), QStringList({"k1", "k0"}));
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
  FillEnd finished;
  runner.Enqueue([&] {
    auto fill = std::make_unique<ListFill>(text, QStringList{"R"}, multiplesOf(3), list, &index);
    fill->Progress = [&](int read, int count, int hits) {
      EXPECT_EQ(hits, (read + 2) / 3);
      reads << read;
      counted = count;
    };
    fill->Finished = finished.note();
    return fill;
  });
  ASSERT_EVENTUALLY_WITHIN(finished.seen, 60000);
  EXPECT_EQ(finished.state, ListFill::Completed);
  EXPECT_EQ(finished.read, 20000);
  EXPECT_EQ(finished.hits, 6667);
  // Under load a slice may take in everything; mostly it takes a part.
  if (!reads.isEmpty()) {
    EXPECT_EQ(counted, 20000);
  }
  EXPECT_TRUE(std::is_sorted(reads.begin(), reads.end()));

  ASSERT_EQ(list.RowCount(), 6667);
  // The old rows went with the fill's start; their sort stays: V as text.
  EXPECT_EQ(list.SortColumn(), 0);
  const QStringList values = column(list, 0);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(list.RowAt(0).Key, "k0");
  EXPECT_EQ(list.RowAt(6666).Key, "k9999");
  ASSERT_GE(list.RowOfKey("k19998"), 0);
  EXPECT_EQ(list.RowAt(list.RowOfKey("k3")).Cells, QStringList({"3", "caf\u00e9 0"}));
  EXPECT_EQ(list.RowAt(list.RowOfKey("k3")).ToolTip, "tip 3");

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
    FillEnd finished;
    runner.Enqueue([&] {
      auto fill = std::make_unique<ListFill>(c.text, QStringList{"R"}, multiplesOf(1), list, &index);
      fill->Finished = finished.note();
      return fill;
    });
    ASSERT_EVENTUALLY_WITHIN(finished.seen, 30000);
    EXPECT_EQ(finished.state, ListFill::Failed);
    EXPECT_TRUE(finished.error.startsWith(c.error)) << finished.error.toStdString();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_TRUE(index.Record(0).isNull());
  }
}

TEST(ListFill, AListWithoutColumnsCountsHitsButListsNone) {
  ResultsListModel list;
  SliceRunner runner;
  FillEnd finished;
  runner.Enqueue([&] {
    auto fill = std::make_unique<ListFill>(response(10), QStringList{"R"}, multiplesOf(2), list, nullptr);
    fill->Finished = finished.note();
    return fill;
  });
  ASSERT_EVENTUALLY_WITHIN(finished.seen, 10000);
  EXPECT_EQ(finished.hits, 5);
  EXPECT_EQ(list.RowCount(), 0);
}

TEST(ListFill, CountsRecordStartTagsOfEveryName) {
  const QString text = "<r><A/><A x='1'><AB/></A><B\n/><Bc/><A>";
  EXPECT_EQ(CountRecordTags(text, {"A", "B"}, 0, text.size()), 4);
  EXPECT_EQ(CountRecordTags(text, {"A"}, 0, 8), 2);  // a tag that starts before To counts
  EXPECT_EQ(CountRecordTags(text, {"A"}, 8, 1000), 1);
}
