// The database manager: the first-time fill of the tag table from the catalogue's control table,
// and reading back 1,000 saved searches with their rules, value lists and display columns.

#include "app/database/IOManager.h"
#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject2.h"
#include "korcom01/Enums.h"
#include "kordocs/EnumStrings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vorlane;

void FirstFill(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    AppContext context;
    context.CreateProcessObjects();
    IOManager manager(context);
    manager.CheckDatabase(dir.filePath(QStringLiteral("bench.vl3")));
    state.ResumeTiming();
    if (!manager.InitDataA()) state.SkipWithError("the first fill failed");
    state.PauseTiming();
    if (context.tagTable()->Count() != 2178) state.SkipWithError("not every tag row was written");
    state.ResumeTiming();
  }
}
BENCHMARK(FirstFill)->Unit(benchmark::kMillisecond);

// Two request types, each with two field rules (one with a three-value list) and three display
// columns; two global rule groups, one with a number list.
std::unique_ptr<SearchObject2> typicalSearch(AppContext& context, int number) {
  auto search = std::make_unique<SearchObject2>();
  search->setName(QStringLiteral("Search %1").arg(number, 4, 10, QLatin1Char('0')));
  search->setDescription(QStringLiteral("Saved search number %1").arg(number));
  for (const int type : {int(kordocs::rtBILL), int(kordocs::rtINV)}) {
    const QList<QBXMLTagPtr> columns = context.tagTable()->RequestHeaders(type);
    IncItem* item = search->IncludeItems().Add(
        context.enumStrings()->QueryName(kordocs::RequestTypes(type)), type);
    FieldCriteria& rules = item->FieldExaminors().Add()->FieldCriteria();
    FieldCriterion* among = rules.Add(columns.value(0), korcom01::tcISIN);
    for (const char* value : {"Acme", "Brill", "Corda"}) among->TextList().Add(QLatin1String(value));
    among->NumberList().Add(double(number));
    rules.Add(columns.value(1), korcom01::tcCONTAINS)->TextCompare().setValue(QStringLiteral("x"));
    for (int c = 0; c < 3; ++c) item->DisplayColumns().Add(columns.value(c), QString());
  }
  Criterion* text = search->Examinors().Add()->Criteria().Add(korcom01::tcCONTAINS, korcom01::tctTEXT);
  text->TextCompare().setValue(QStringLiteral("fuel"));
  Criterion* numbers = search->Examinors().Add()->Criteria().Add(korcom01::tcISIN, korcom01::tctNUMBER);
  for (const double value : {1.0, 2.5, 40.0}) numbers->NumberList().Add(value);
  return search;
}

void ReadSavedSearches(benchmark::State& state) {
  QTemporaryDir dir;
  AppContext context;
  context.CreateProcessObjects();
  IOManager manager(context);
  manager.CheckDatabase(dir.filePath(QStringLiteral("bench.vl3")));
  manager.InitDataA();
  for (int number = 1; number <= 1000; ++number) {
    if (!manager.SaveSearchObject(typicalSearch(context, number).get())) {
      state.SkipWithError("a search was not saved");
      return;
    }
  }
  for (auto _ : state) {
    const std::unique_ptr<SearchObject2s> searches = manager.SearchObjects();
    if (!searches || searches->Count() != 1000) state.SkipWithError("not every search was read");
    benchmark::DoNotOptimize(searches.get());
  }
}
BENCHMARK(ReadSavedSearches)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A private application folder, so no tag file of the user's is read.
  QTemporaryDir home;
  qputenv("VORLANE_HOME", home.path().toUtf8());
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
