// A results window filling its list from one large invoice response (the request processor
// stand-in's answer over a generated company file, as bench_searchroad reads it), with its list
// view shown under the offscreen platform. The response is handed to the window as its link-
// server handle's Response event; from then on the window fills in slices from the event loop.
//
// Printed per search: the time from the event to the list being done, records per second, and the
// longest stall of the event loop meanwhile, as a 10 ms heartbeat timer sees it. With no rules
// every record is listed, the list is then sorted by a few columns (the slowest sort printed),
// and filled again from its stored response with a sort kept (time and longest stall).
//
// A plain timing harness, one run per search; the stand-in's answer is built once.

#include "app/model/AppContext.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/BusyPane.h"
#include "app/shell/LinkClient.h"
#include "app/shell/ShellContext.h"
#include "bench/InvoiceSearch.h"
#include "bench/StandInResponse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace vorlane;

namespace {

// A handle that only hands the window what the benchmark raises.
class BenchClient : public LinkClient {
 public:
  int OwnerID() override { return mOwner; }
  void setOwnerID(int value) override { mOwner = value; }
  void AddRequest(double, double, kordocs::DateFilterTypes, int, const QString&, const QString&,
                  const QString&, kordocs::RequestTypes) override {}
  void InteractiveShow(const QString&, kordocs::RequestTypes, const QString&,
                       const QString&) override {}
  QString SetToPrint(kordocs::RequestTypes, const QString&, const QString&, bool, short,
                     bool) override {
    return {};
  }
  void setForErrorLog(bool) override {}
  QString LogFile() override { return {}; }
  void ClearLog() override {}
  bool UseErrorLog() override { return false; }
  void setUseErrorLog(bool) override {}
  korqbcom::CallError LastError() const override { return {}; }

 private:
  int mOwner = 0;
};

enum Rules { GlobalRules, FieldRules, NoRules };

// The search of bench_searchroad: global rules {number > 9500 and < 9600} or {text contains
// "bakery"}, or the invoices' own field rules {customer starts with B and subtotal > 500}, or none.
void defineSearch(AppContext& context, SearchObject2& search, Rules rules) {
  const QBXMLTags& tags = *context.tagTable();
  if (rules == GlobalRules) AddGlobalRules(search);
  IncItem* invoices = AddInvoices(search, tags);
  if (rules == FieldRules) AddFieldRules(*invoices, tags);
  if (rules == GlobalRules) AddSearchColumns(*invoices, search.Examinors(), tags);
}

// Runs the event loop until `done`, and tells the longest gap between two heartbeats.
qint64 runUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QElapsedTimer since;
  qint64 longest = 0;
  QTimer heartbeat;
  heartbeat.setTimerType(Qt::PreciseTimer);
  heartbeat.setInterval(10);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    longest = std::max(longest, since.restart());
    if (done()) loop.quit();
  });
  since.start();
  heartbeat.start();
  loop.exec();
  return std::max(longest, since.elapsed());
}

BenchClient* gLastClient = nullptr;  // the handle the factory made last

void measure(ShellContext& shell, QMdiArea& area, const QString& response, int invoices,
             Rules rules) {
  auto* window = new frmSearchResults(shell);
  defineSearch(shell.app(), window->SearchObject(), rules);
  QMdiSubWindow* sub = area.addSubWindow(window);
  sub->resize(900, 600);
  sub->show();
  window->SetDisplay();
  window->Start();
  QElapsedTimer settle;  // shown and painted before the clock starts
  settle.start();
  runUntil([&] { return settle.elapsed() > 200; });

  IncItem* item = window->SearchObject().IncludeItems().Item(1);
  QElapsedTimer clock;
  clock.start();
  emit gLastClient->Response(kordocs::rtINV, response, QStringLiteral("InvoiceQueryRq"),
                             QStringLiteral("3.0"));
  const qint64 stall = runUntil([&] { return item->Done() && !window->Filling(); });
  const double seconds = clock.nsecsElapsed() / 1e9;
  const char* name = rules == GlobalRules ? "global" : rules == FieldRules ? "field" : "none";
  std::printf("%8d  %-6s %8.2f %10.0f %9lld %8d", invoices, name, seconds, invoices / seconds,
              static_cast<long long>(stall), window->ListModel(0)->RowCount());

  if (rules == NoRules) {
    // Sorting every record by the customer's name, by the subtotal (an amount, by value), then
    // back by the first column.
    QElapsedTimer sortClock;
    qint64 slowest = 0;
    for (int column : {3, 4, 0}) {
      sortClock.start();
      window->ListModel(0)->SortByClick(column);
      QCoreApplication::processEvents();  // the view lays itself out again and paints
      slowest = std::max(slowest, sortClock.elapsed());
    }
    std::printf(" %9lld", static_cast<long long>(slowest));
    // Filled again from the stored response (search again), by the subtotal: the sort holds.
    window->ListModel(0)->SortByClick(4);
    QElapsedTimer refillClock;
    refillClock.start();
    window->ReFilter();
    const qint64 refillStall = runUntil([&] { return !window->ReFiltering(); });
    std::printf(" %9.2f %8lld", refillClock.nsecsElapsed() / 1e9,
                static_cast<long long>(refillStall));
  }
  std::printf("   %s\n", qPrintable(item->Message()));
  std::fflush(stdout);
  sub->close();
  runUntil([] { return true; });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("VORLANE_HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
  QApplication app(argc, argv);
  const QList<int> sizes = InvoiceCounts(app.arguments(), {100000});

  ShellContext shell(QStringLiteral("vorlane-bench"));
  shell.app().CreateProcessObjects();
  shell.app().FillLookupLists();
  LoadInvoiceTags(shell.app().CreateTagTable());
  shell.setLinkClientFactory([] {
    auto client = std::make_unique<BenchClient>();
    gLastClient = client.get();
    return client;
  });

  QMdiArea area;
  area.resize(1000, 700);
  area.show();

  std::printf(
      "invoices  rules   done s  records/s  stall ms     rows  sort ms  refill s  stall ms   "
      "message\n");
  for (int invoices : sizes) {
    const QString response = StandInInvoiceResponse(invoices);
    for (Rules rules : {GlobalRules, FieldRules, NoRules})
      measure(shell, area, response, invoices, rules);
  }
  return 0;
}
