// The classic results window filling one list from a large invoice response (the request
// processor stand-in's answer over a generated company file), with a blank search and with a
// two-word search. A real window under the offscreen platform gets the response from a fake
// link-server handle and fills its list in slices from the event loop; a 10 ms heartbeat timer
// meanwhile measures the longest stall of the event loop.
//
// Beside it: a bare libxml2 parse of the same response, and the word scan alone over the records
// of a parsed response. Each time is the best of a few runs.

#include "app/database/TagList.h"
#include "app/legacy/WordScan.h"
#include "app/legacy/frmResults.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject.h"
#include "app/shell/testing/TestShell.h"
#include "bench/InvoiceSearch.h"
#include "bench/OffscreenHome.h"
#include "bench/StandInResponse.h"
#include "kordocs/EnumStrings.h"

#include <libxml/parser.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace vorlane;

namespace {

const QString kTwoWords = QStringLiteral("bakery, marine");

std::unique_ptr<SearchObject> newSearch(const QString& words, int invoices) {
  auto search = std::make_unique<SearchObject>();
  search->setSearch(words);
  search->setWordScan(kordocs::wsANY);
  search->setMax(invoices);
  search->IncludeItems().Add(QStringLiteral("InvoiceQueryRq"), kordocs::rtINV);
  return search;
}

struct Fill {
  double seconds = 0;
  double longestStallMs = 0;
  int hits = 0;
  QString message;
};

// One fill in a real window: from the response's delivery to the item's end.
Fill fillWindow(const QString& response, const QString& words, int invoices) {
  shelltest::TestShell shell;
  database::AddControlTableRows(shell.context.app().CreateTagTable());
  shell.linkServer.deliverAtOnce = false;
  shell.linkServer.queueResponse(kordocs::rtINV, response);
  auto* window = new frmResults(shell.context);
  window->resize(900, 600);
  window->show();
  window->tmrCheck()->start();
  window->setSearchObject(newSearch(words, invoices));
  IncItem* item = window->SearchObject()->IncludeItems().Item(1);

  QElapsedTimer sinceBeat;
  double longest = 0;
  QTimer heartbeat;
  heartbeat.setInterval(10);
  heartbeat.setTimerType(Qt::PreciseTimer);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceBeat.nsecsElapsed() / 1e6);
    sinceBeat.restart();
  });

  QElapsedTimer timer;
  timer.start();
  sinceBeat.start();
  heartbeat.start();
  shell.linkServer.last()->deliverPending();
  while (!item->Done() || window->Filling())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Fill fill;
  fill.seconds = timer.nsecsElapsed() / 1e9;
  heartbeat.stop();
  fill.longestStallMs = longest;
  fill.hits = window->ListModel(0)->RowCount();
  fill.message = item->Message();
  window->close();
  delete window;
  return fill;
}

// The word scan alone over every record of a parsed response.
double scanOnly(const QString& response, const QString& words, int* hits) {
  const platform::xml::Document doc = platform::xml::Document::parse(response);
  auto search = newSearch(words, 0);
  QBXMLTags tags;
  database::AddControlTableRows(tags);
  IncItem& item = *search->IncludeItems().Item(1);
  FillTextSearchColumns(item, tags);
  const platform::xml::NodeList records =
      doc.documentElement().getElementsByTagName(QStringLiteral("InvoiceRet"));
  QElapsedTimer timer;
  timer.start();
  WordScanner scanner(*search, item);
  *hits = 0;
  for (const platform::xml::Node& record : records) *hits += scanner.CheckRecord(record).Found;
  return timer.nsecsElapsed() / 1e9;
}

double bareParse(const QByteArray& utf8) {
  QElapsedTimer timer;
  timer.start();
  xmlDocPtr doc = xmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_COMPACT);
  const double seconds = timer.nsecsElapsed() / 1e9;
  if (!doc) qFatal("the bare parse failed");
  xmlFreeDoc(doc);
  return seconds;
}

void measure(int invoices, int runs) {
  const QString response = StandInInvoiceResponse(invoices);
  const QByteArray utf8 = response.toUtf8();
  double parse = 1e100;
  for (int r = 0; r < runs; ++r) parse = std::min(parse, bareParse(utf8));
  for (const QString& words : {QString(), kTwoWords}) {
    Fill best{1e100, 0, 0, QString()};
    for (int r = 0; r < runs; ++r) {
      const Fill fill = fillWindow(response, words, invoices);
      best.longestStallMs = std::max(best.longestStallMs, fill.longestStallMs);
      if (fill.seconds < best.seconds) {
        best.seconds = fill.seconds;
        best.hits = fill.hits;
        best.message = fill.message;
      }
    }
    int scanHits = 0;
    double scan = 1e100;
    for (int r = 0; r < runs; ++r) scan = std::min(scan, scanOnly(response, words, &scanHits));
    std::printf("%8d  %-14s %7.1f MB %9.0f %9.0f %8.2f %9.2f %9.2f %8.1f %7d  %s\n", invoices,
                words.isEmpty() ? "(blank)" : qPrintable(words), utf8.size() / 1e6, parse * 1e3,
                best.seconds * 1e3, best.seconds / parse, scan / parse,
                best.seconds * 1e6 / invoices, best.longestStallMs, best.hits,
                qPrintable(best.message));
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const OffscreenHome home;
  QApplication app(argc, argv);
  const QList<int> sizes = InvoiceCounts(app.arguments(), {10000, 100000});
  xmlInitParser();
  std::printf("invoices  search         response  parse ms   fill ms   ×parse  scan×parse  µs/record "
              "stall ms    hits  message\n");
  for (int invoices : sizes) measure(invoices, invoices > 50000 ? 2 : 3);
  return 0;
}
