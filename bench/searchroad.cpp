// The client side of one search over a large invoice response (the request processor stand-in's
// answer over a generated company file): read the response, test every record against the
// search's rules and collect the display values of those that pass. Its time is set beside a bare
// libxml2 parse of the same response, and its peak memory beside the size of the response.
//
// A plain timing harness: every run is a child process of its own, forked once the response has
// been built; each time is the best of a few runs, each peak the largest.

#include "app/model/AppContext.h"
#include "app/model/ResponseFilter.h"
#include "bench/InvoiceSearch.h"
#include "bench/StandInResponse.h"

#include <libxml/parser.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vorlane;

namespace {

// --- the search --------------------------------------------------------------------------------

struct Search {
  AppContext context;
  QBXMLTags* tags = nullptr;
  SearchObject2 search;
  IncItem* invoices = nullptr;

  // Three global rules: {number > 9500 and number < 9600} or {text contains "bakery"}. With
  // `fieldRules`, the invoices have two field rules of their own, {customer name starts with B
  // and subtotal > 500}, which then decide alone.
  explicit Search(bool fieldRules) {
    context.CreateProcessObjects();
    tags = &context.CreateTagTable();
    LoadInvoiceTags(*tags);
    AddGlobalRules(search);
    invoices = AddInvoices(search, *tags);
    if (fieldRules)
      AddFieldRules(*invoices, *tags);
    else
      AddSearchColumns(*invoices, search.Examinors(), *tags);
  }
};

// --- measuring ---------------------------------------------------------------------------------

qint64 statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ')[0].toLongLong();
  return -1;
}

struct Run {
  double seconds = 0;
  qint64 peak = 0;  // growth of the peak resident size, in bytes
  int hits = 0;
};

// Runs `work` once in a child process, so that every run of either side starts from the same
// memory state, and measures its time and the growth of its peak resident size.
Run isolated(const std::function<int()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) qFatal("no pipe");
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly)) reset.write("5");
    reset.close();
    const qint64 before = statusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    Run run;
    run.hits = work();
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.peak = (statusKb("VmHWM:") - before) * 1024;
    const ssize_t written = write(pipeEnds[1], &run, sizeof run);
    _exit(written == sizeof run ? 0 : 1);
  }
  close(pipeEnds[1]);
  Run run;
  const bool reported = child > 0 && read(pipeEnds[0], &run, sizeof run) == sizeof run;
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  if (!reported) qFatal("a benchmark run failed");
  return run;
}

void measure(int invoices, bool fieldRules, int runs) {
  const QString response = StandInInvoiceResponse(invoices);
  const QByteArray utf8 = response.toUtf8();
  Search setup(fieldRules);
  malloc_trim(0);  // what building the response freed does not count for either side

  const auto clientSide = [&] {
    ResponseFilter filter(setup.search, *setup.invoices, *setup.context.enumStrings());
    const FilterOutcome outcome = filter.Fill(response);
    if (outcome.Count != invoices) std::fprintf(stderr, "read %d records\n", outcome.Count);
    return static_cast<int>(outcome.Rows.size());
  };
  // The bare parse: the document is left for the process's end to drop.
  const auto bareParse = [&] {
    xmlDocPtr doc = xmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr,
                                  "UTF-8", XML_PARSE_NONET | XML_PARSE_COMPACT);
    return doc ? 0 : -1;
  };
  Run parse{1e100, 0, 0};
  Run client{1e100, 0, 0};
  for (int r = 0; r < runs; ++r) {
    const Run p = isolated(bareParse);
    const Run c = isolated(clientSide);
    parse = {std::min(parse.seconds, p.seconds), std::max(parse.peak, p.peak),
             std::min(parse.hits, p.hits)};
    client = {std::min(client.seconds, c.seconds), std::max(client.peak, c.peak), c.hits};
  }
  if (parse.hits != 0) std::fprintf(stderr, "the bare parse failed\n");
  const double size = double(utf8.size());
  std::printf("%8d  %-6s %7.1f MB %9.0f %10.0f %8.2f %9.2f %10.2f %7d\n", invoices,
              fieldRules ? "field" : "global", size / 1e6, parse.seconds * 1e3,
              invoices / client.seconds, client.seconds / parse.seconds, client.peak / size,
              parse.peak / size, client.hits);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QList<int> sizes = InvoiceCounts(app.arguments(), {10000, 100000});
  xmlInitParser();
  std::printf("invoices  rules  response  parse ms  records/s  ×parse  peak×doc  parse×doc    hits\n");
  for (int invoices : sizes) {
    const int runs = invoices > 50000 ? 3 : 5;
    measure(invoices, false, runs);
    measure(invoices, true, runs);
  }
  return 0;
}
