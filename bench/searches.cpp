// Whole searches as the user waits for them: a results window, offscreen, with real link-server
// handles over the link server program and the request processor stand-in, timed from the
// window's start (its handle made, which starts the link server when none runs) to its last list
// filled. Each search lists every record of its request types (no rules):
//
//   invoices     the bundled sample company's invoices
//   five types   its invoices, bills, checks, customers and vendors
//   bills        the bills of a generated company of 50,000 invoices (the sample's seed and size)
//   invoices     the invoices of that company: the search's maximum of records (9,000, what the
//                search console asks for) cuts the answer, the largest one a search gets
//
// Every round starts a link server of its own: the round's first search is cold (the first after
// the server starts), the next one warm (the same search again after the first window closed,
// the server kept up by the handle the program holds). Each time is the best of the rounds (three unless given as the argument).
// "noticed" is when the window itself saw that it was done (its completion check stopped);
// "stall" the longest time its event loop did not turn (a 10 ms heartbeat's longest gap), the
// time the window stood frozen.
// Printed last: how long the stand-in takes to load each company file in this process, and in a
// new process of its own (as the link server of a cold search does: the cold search's goal is
// that load and one second more).
//
// A plain timing harness; the link server program, its socket, the company files and the settings
// all live in a temporary folder.

#include "app/database/TagList.h"
#include "app/model/AppContext.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/BusyPane.h"
#include "app/shell/LinkClient.h"
#include "app/shell/ShellContext.h"
#include "bench/Heartbeat.h"
#include "kordocs/EnumStrings.h"
#include "korqbcom/Interface.h"
#include "platform/requestprocessor/RequestProcessor.h"
#include "tools/companygen/CompanyGenerator.h"

#include <signal.h>
#include <sys/socket.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using namespace vorlane;

namespace {

constexpr int kWaitMs = 120000;  // a search or a server ending that takes longer has failed

// A company file with a state file that has the stand-in running with it open.
struct Company {
  QString label;
  QString folder;
  QString stateFile() const { return folder + QStringLiteral("/qbstate.json"); }
  QString file() const { return folder + QStringLiteral("/company.xml"); }
};

Company makeCompany(const QString& root, const QString& label,
                    const std::function<bool(const QString&)>& write) {
  Company company{label, root + QLatin1Char('/') + QString(label).replace(QLatin1Char(' '), u'-')};
  if (!QDir().mkpath(company.folder)) qFatal("cannot make %s", qPrintable(company.folder));
  if (!write(company.file())) qFatal("cannot write the company file of %s", qPrintable(label));
  QFile state(company.stateFile());
  if (!state.open(QIODevice::WriteOnly)) qFatal("cannot write the state file");
  state.write(R"({"running": true, "openCompany": "company.xml"})");
  return company;
}

struct SearchSpec {
  const char* name;
  const Company* company;
  QList<kordocs::RequestTypes> types;
};

// Runs the event loop until `done` holds; false when the time is up.
bool runUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  poll.setInterval(1);
  const QDeadlineTimer deadline(timeoutMs);
  bool held = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    held = done();
    if (held || deadline.hasExpired()) loop.quit();
  });
  poll.start();
  loop.exec();
  return held;
}

// The process id of the link server answering on the socket, 0 when none answers.
qint64 serverPid() {
  QLocalSocket probe;
  probe.connectToServer(qEnvironmentVariable("VORLANE_LINKSERVER_SOCKET"));
  if (!probe.waitForConnected(2000)) return 0;
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(probe.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                   &credentials, &size) != 0)
    return 0;
  return credentials.pid;
}

// True when the process has ended (a zombie counts as ended).
bool processGone(qint64 pid) {
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return true;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close >= 0 && line.mid(close + 2, 1) == "Z";
}

struct Timing {
  double filled = 0;   // seconds from the start to the last list filled
  double noticed = 0;  // to the window's own completion check
  double stall = 0;    // the longest gap between two heartbeats, seconds
  int rows = 0;
};


// One search in a new results window, opened as the search console opens one. The window stays
// open; the caller closes it.
Timing runSearch(ShellContext& shell, QMdiArea& area, const SearchSpec& spec,
                 QPointer<QMdiSubWindow>& sub) {
  SearchObject2 search;
  for (kordocs::RequestTypes type : spec.types) {
    IncItem* item = search.IncludeItems().Add(shell.app().enumStrings()->QueryName(type), type);
    for (const QBXMLTagPtr& row : shell.app().tagTable()->RequestHeaders(type))
      item->DisplayColumns().Add(row, QString());
  }

  QElapsedTimer clock;
  clock.start();
  Heartbeat heartbeat;
  auto* window = new frmSearchResults(shell);
  search.Copy(window->SearchObject(), 0);
  window->setWindowTitle(window->SearchObject().Caption());
  window->tmrCheck()->start();
  window->busyView()->setCaption(QStringLiteral("Initializing, please wait ..."));
  sub = area.addSubWindow(window);
  sub->resize(900, 600);
  sub->show();
  window->SetDisplay();
  window->Start();

  Timing timing;
  const auto filled = [window] {
    return window->SearchObject().IncludeItems().AllDone() && !window->Filling();
  };
  if (!runUntil(filled)) {
    for (const IncItem* item : window->SearchObject().IncludeItems())
      std::fprintf(stderr, "%s: %s\n", qPrintable(item->Name()), qPrintable(item->Message()));
    qFatal("%s: the search did not end", spec.name);
  }
  timing.filled = clock.nsecsElapsed() / 1e9;
  if (!runUntil([window] { return !window->tmrCheck()->isActive(); }))
    qFatal("%s: the window did not see its end", spec.name);
  timing.noticed = clock.nsecsElapsed() / 1e9;
  timing.stall = heartbeat.longestMs() / 1e3;
  for (int list = 0; list < spec.types.size(); ++list) {
    timing.rows += window->ListModel(list)->RowCount();
    const IncItem* item = window->ItemOfList(list);
    if (item && window->ListModel(list)->RowCount() == 0)
      std::fprintf(stderr, "%s: list %d is empty: %s\n", spec.name, list + 1,
                   qPrintable(item->Message()));
  }
  return timing;
}

void closeWindow(QPointer<QMdiSubWindow>& sub) {
  if (sub) sub->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  runUntil([] { return true; });
}

// Rounds of a cold and a warm search, each round on a server of its own; the best of each.
void measure(ShellContext& shell, QMdiArea& area, const SearchSpec& spec, int rounds) {
  qputenv("VORLANE_QB_STATE", spec.company->stateFile().toUtf8());
  Timing cold{1e100, 1e100, 1e100, 0};
  Timing warm{1e100, 1e100, 1e100, 0};
  for (int round = 0; round < rounds; ++round) {
    if (serverPid() != 0) qFatal("a link server still runs");
    QPointer<QMdiSubWindow> sub;
    const Timing first = runSearch(shell, area, spec, sub);
    const qint64 pid = serverPid();
    closeWindow(sub);
    const Timing second = runSearch(shell, area, spec, sub);
    closeWindow(sub);
    shell.ReleaseLinkKeeper();
    if (pid <= 0 || !runUntil([pid] { return processGone(pid); }))
      qFatal("the link server did not end");
    const auto best = [](const Timing& so, const Timing& now) {
      return Timing{std::min(so.filled, now.filled), std::min(so.noticed, now.noticed),
                    std::min(so.stall, now.stall), now.rows};
    };
    cold = best(cold, first);
    warm = best(warm, second);
  }
  const double megabytes = QFileInfo(spec.company->file()).size() / 1e6;
  std::printf("%-12s %-17s %7.1f MB %6d %8.2f %8.2f %11.2f %8.2f %11.2f %8.2f\n", spec.name,
              qPrintable(spec.company->label), megabytes, warm.rows, cold.filled, warm.filled,
              cold.noticed, warm.noticed, cold.stall, warm.stall);
  std::fflush(stdout);
}

// The time the stand-in takes to open a session on the company file, the first in this process.
double loadSeconds(const QString& stateFile) {
  using namespace platform::requestprocessor;
  QElapsedTimer clock;
  clock.start();
  Result result;
  std::unique_ptr<RequestProcessor> processor =
      CreateRequestProcessor(stateFile, result);
  QString ticket;
  if (!processor ||
      !processor->OpenConnection(QStringLiteral("bench"), QStringLiteral("Vorlane")).ok() ||
      !processor->BeginSession(QString(), 2, ticket).ok())
    qFatal("the stand-in did not open %s", qPrintable(stateFile));
  const double seconds = clock.nsecsElapsed() / 1e9;
  processor->EndSession(ticket);
  processor->CloseConnection();
  return seconds;
}

// The same in a new process: this program run with "--load" and the state file.
double loadSecondsAnew(const Company& company) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--load"), company.stateFile()});
  if (!child.waitForFinished(kWaitMs) || child.exitCode() != 0)
    qFatal("the load of %s in a new process failed", qPrintable(company.label));
  return child.readAllStandardOutput().trimmed().toDouble();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--load") == 0) {
    QCoreApplication app(argc, argv);
    std::printf("%.3f\n", loadSeconds(QString::fromLocal8Bit(argv[2])));
    return 0;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  if (!home.isValid()) qFatal("no temporary folder");
  qputenv("VORLANE_HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
  const QString runtime = home.filePath(QStringLiteral("runtime"));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
  qputenv("VORLANE_LINKSERVER_SOCKET", home.filePath(QStringLiteral("korqbcomv")).toUtf8());
  qputenv("VORLANE_LINKSERVER_PROGRAM", KORQBCOMV_PROGRAM);
  QApplication app(argc, argv);
  const int rounds = app.arguments().size() > 1 ? std::max(1, app.arguments()[1].toInt()) : 3;

  const Company sample = makeCompany(home.path(), QStringLiteral("sample company"),
                                     [](const QString& path) {
                                       return QFile::copy(QStringLiteral(SAMPLE_COMPANY), path) &&
                                              QFile::setPermissions(path, QFile::ReadOwner |
                                                                              QFile::WriteOwner);
                                     });
  const Company large = makeCompany(home.path(), QStringLiteral("50,000 invoices"),
                                    [](const QString& path) {
                                      tools::companygen::Options options =
                                          tools::companygen::sampleOptions();
                                      options.invoices = 50000;
                                      return tools::companygen::writeCompanyFile(path, options);
                                    });

  ShellContext shell(QStringLiteral("vorlane-bench"));
  AppContext& context = shell.app();
  context.CreateProcessObjects();
  context.FillLookupLists();
  context.setAppPath(home.path() + QLatin1Char('/'));
  context.setTempXmlPath(home.filePath(QStringLiteral("Temporary XML Files")) + QLatin1Char('/'));
  database::AddControlTableRows(context.CreateTagTable());
  shell.setLinkClientFactory([] { return NewInterfaceClient(); });
  shell.setKeepLinkServer(true);  // as the program does

  QMdiArea area;
  area.resize(1000, 700);
  area.show();

  const SearchSpec searches[] = {
      {"invoices", &sample, {kordocs::rtINV}},
      {"five types",
       &sample,
       {kordocs::rtINV, kordocs::rtBILL, kordocs::rtCHK, kordocs::rtCUS, kordocs::rtVENDOR}},
      {"bills", &large, {kordocs::rtBILL}},
      {"invoices", &large, {kordocs::rtINV}},
  };
  std::printf("best of %d rounds, seconds from the window's start\n", rounds);
  std::printf("%-12s %-17s %10s %6s %8s %8s %11s %8s %11s %8s\n", "search", "company file",
              "size", "rows", "cold", "warm", "noticed: cold", "warm", "stall: cold", "warm");
  for (const SearchSpec& spec : searches) measure(shell, area, spec, rounds);

  std::printf("company file load in the stand-in, in this process: %s %.2f s, %s %.2f s\n",
              qPrintable(large.label), loadSeconds(large.stateFile()), qPrintable(sample.label),
              loadSeconds(sample.stateFile()));
  std::printf("in a new process: %s %.2f s, %s %.2f s\n", qPrintable(large.label),
              loadSecondsAnew(large), qPrintable(sample.label), loadSecondsAnew(sample));
  return 0;
}
