// Table cursor walks and seeks on a table of many rows: each step must cost an index lookup,
// not a pass over the table.

#include "platform/jet/Engine.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace platform::jet;

// Builds the table in a temporary folder, fills it inside one transaction and leaves the recordset
// on the ParentKey index, so both benchmarks start from an indexed cursor and only their loops are
// timed.
struct Fixture {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  std::unique_ptr<Recordset> rs;

  explicit Fixture(int rows) {
    Engine engine;
    db = engine.CreateDatabase(dir.filePath("bench.db"));
    db->AppendTableDef({"Rows",
                        {{"id", dtLong, 0, faAutoIncrement, false},
                         {"parent_id", dtLong, 0, 0, false},
                         {"sequence", dtInteger, 0, 0, false},
                         {"name", dtText, 50, 0, true}},
                        {{"ParentKey", false, true, true, {"parent_id", "sequence"}}}});
    rs = db->OpenRecordset("Rows");
    // A single transaction around every insert keeps the fill from committing row by row.
    db->BeginTrans();
    for (int i = 0; i < rows; ++i) {
      rs->AddNew();
      // Parents run from 0 to rows/10 and arrive out of order: with 1000 rows there are 101 parent
      // values, and row 1 gets 7919 % 101 = 41.
      rs->setValue("parent_id", (i * 7919) % (rows / 10 + 1));
      rs->setValue("sequence", i % 1000);
      rs->setValue("name", QStringLiteral("row %1").arg(i));
      rs->Update();
    }
    db->CommitTrans();
    // The index is chosen only after the fill, so MoveFirst, MoveNext and Seek follow (parent_id,
    // sequence) order.
    rs->setIndex("ParentKey");
  }
};

// Outside a transaction every step takes and drops the file's read lock; inside one it is held.
void WalkInIndexOrder(benchmark::State& state) {
  Fixture fixture(int(state.range(0)));
  // The second argument picks the case: 0 walks bare, 1 inside a transaction.
  const bool inTransaction = state.range(1) != 0;
  for (auto _ : state) {
    if (inTransaction) fixture.db->BeginTrans();
    int count = 0;
    for (fixture.rs->MoveFirst(); !fixture.rs->Eof(); fixture.rs->MoveNext()) ++count;
    if (inTransaction) fixture.db->CommitTrans();
    benchmark::DoNotOptimize(count);
  }
  // Items are the rows walked per iteration, so the rate reads as rows per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WalkInIndexOrder)->ArgsProduct({{1000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

void SeekAndReadChildren(benchmark::State& state) {
  Fixture fixture(int(state.range(0)));
  int parent = 0;
  for (auto _ : state) {
    // Seeking ">=" on the first key column lands on the first row whose parent_id is at least
    // `parent`; the loop then reads rows until parent_id changes or the table ends.
    fixture.rs->Seek(">=", {parent});
    int children = 0;
    while (!fixture.rs->Eof() && fixture.rs->Value("parent_id").toInt() == parent) {
      ++children;
      fixture.rs->MoveNext();
    }
    benchmark::DoNotOptimize(children);
    // Parents cycle over the same 0 to rows/10 range the fixture filled, so successive seeks land
    // on different parts of the index.
    parent = (parent + 1) % (int(state.range(0)) / 10 + 1);
  }
}
BENCHMARK(SeekAndReadChildren)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
