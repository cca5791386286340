// The request processor stand-in answering one query of 100,000 invoices with their line items,
// beside the time libxml2 needs just to parse the response it wrote. Also times writing the
// company file and opening a session on it (loading and indexing the file).

#include "platform/requestprocessor/RequestProcessor.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "tools/companygen/CompanyGenerator.h"

namespace {

using namespace platform::requestprocessor;

// Sets both the size of the generated company file and the size of the query's answer.
constexpr int kInvoices = 100000;

// ru_maxrss is the process's peak resident size, in kilobytes on Linux, so dividing by 1024 gives
// megabytes.
double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Writes the company file and a state file that names it as open, then creates the processor from
// that state file and opens a connection and a session; requests use the session's ticket.
struct Company {
  QTemporaryDir dir;
  std::unique_ptr<RequestProcessor> processor;
  QString ticket;
  QString lastResponse;

  Company() {
    tools::companygen::Options options;
    options.seed = 42;
    options.size = 1000;
    options.invoices = kInvoices;
    const QString path = dir.filePath(QStringLiteral("big.xml"));
    QElapsedTimer timer;
    timer.start();
    if (!tools::companygen::writeCompanyFile(path, options)) std::abort();
    std::printf("company file with %d invoices: %.1f MB written in %lld ms\n", kInvoices,
                QFile(path).size() / 1048576.0, static_cast<long long>(timer.elapsed()));
    QFile state(dir.filePath(QStringLiteral("qbstate.json")));
    if (!state.open(QIODevice::WriteOnly)) std::abort();
    state.write("{\"running\": true, \"openCompany\": \"big.xml\"}");
    state.close();
    Result error;
    processor = CreateRequestProcessor(state.fileName(), error);
    if (!processor || !processor->OpenConnection(QStringLiteral("x"), QStringLiteral("Vorlane")).ok()) std::abort();
    timer.restart();
    // Timed on its own because beginning the session is where the file is loaded and indexed.
    if (!processor->BeginSession(QString(), 2, ticket).ok()) std::abort();
    std::printf("session opened (file loaded and indexed) in %lld ms, peak memory %.0f MB\n",
                static_cast<long long>(timer.elapsed()), peakMegabytes());
  }
};

// A function-local static is built on first use and shared by both benchmarks, so generating and
// loading the file falls outside every timed loop.
Company& company() {
  static Company c;
  return c;
}

const QString kQuery = QStringLiteral(
    "<?xml version=\"1.0\"?>\n<?qbxml version=\"3.0\"?>\n<QBXML><QBXMLMsgsRq onError=\"stopOnError\">"
    "<InvoiceQueryRq requestID=\"1\"><MaxReturned>200000</MaxReturned><IncludeLineItems>1</IncludeLineItems>"
    "<OwnerID>0</OwnerID></InvoiceQueryRq></QBXMLMsgsRq></QBXML>");

void AnswerInvoiceQuery(benchmark::State& state) {
  Company& c = company();
  for (auto _ : state) {
    // Cleared so the response holds only this iteration's answer.
    c.lastResponse.clear();
    if (!c.processor->ProcessRequest(c.ticket, kQuery, c.lastResponse).ok()) state.SkipWithError("request failed");
    benchmark::DoNotOptimize(c.lastResponse.size());
  }
  // QString stores UTF-16, two bytes per character, so this estimates the response's size in
  // memory.
  state.counters["response_MB"] = c.lastResponse.size() * 2 / 1048576.0;
  state.counters["peak_MB"] = peakMegabytes();
}

void ParseResponseWithLibxml2(benchmark::State& state) {
  Company& c = company();
  // When this benchmark runs without the first one, there is no response yet, so it makes its own.
  if (c.lastResponse.isEmpty() && !c.processor->ProcessRequest(c.ticket, kQuery, c.lastResponse).ok())
    state.SkipWithError("request failed");
  // Converted once, outside the loop, so only parsing is timed; this counter is UTF-8 bytes,
  // unlike the UTF-16 estimate above.
  const QByteArray bytes = c.lastResponse.toUtf8();
  for (auto _ : state) {
    xmlDoc* doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!doc) state.SkipWithError("response does not parse");
    xmlFreeDoc(doc);
  }
  state.counters["response_MB"] = bytes.size() / 1048576.0;
}

// Fixed at three iterations because each one answers the whole 100,000-invoice query.
BENCHMARK(AnswerInvoiceQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ParseResponseWithLibxml2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
