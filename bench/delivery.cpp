// The link server's delivery while logged errors wait for an error-log window that never opens
// (each refused print-flag row logs one): the time of one delivery walk of a results window's
// handle, which takes its one answer past the logged errors, and the whole cost of logging the
// errors one by one with a walk after each, as the server does.
//
// A plain timing harness over the server's core, in-process; the error log lives in a temporary
// folder.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/server/ResponseController.h"

using namespace korqbcom;

namespace {

constexpr int kNever = 24 * 60 * 60 * 1000;

struct Server {
  QTemporaryDir dir;
  ServerContext context{ProcessorFactory(), dir.path()};
  ResponseController window{context, kNever};
  int delivered = 0;

  Server() {
    context.setUseErrorLog(true);
    window.setOwnerID(1);
    QObject::connect(&window, &ResponseController::Response, [this] { ++delivered; });
  }
  void logError(int n) {
    context.LogError(3200, QStringLiteral("The edit sequence of row %1 is out of date.").arg(n),
                     QStringLiteral("frmQBRP"), QStringLiteral("SetToPrint"), nullptr);
  }
  // One walk that delivers one answer for the window; milliseconds.
  double walk() {
    context.ResponseTrans().Add(QStringLiteral("<r/>"), 1, 0, 0, 0, 10, QString(), QString(), 11);
    QElapsedTimer timer;
    timer.start();
    window.Check();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (delivered == 0) std::abort();
    delivered = 0;
    return ms;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The largest number of errors logged one by one (the walks may grow with its square).
  const int most = argc > 1 ? std::atoi(argv[1]) : 20000;

  std::printf("one walk with N logged errors waiting\n");
  for (const int n : {1000, 4000, 16000, 20000}) {
    Server server;
    for (int i = 0; i < n; ++i) server.logError(i);
    double best = 1e300;
    for (int round = 0; round < 3; ++round) best = std::min(best, server.walk());
    std::printf("  %6d waiting: %10.3f ms, %d entries held\n", n, best,
                server.context.ResponseTrans().Count());
  }

  std::printf("N errors logged, a walk after each (log file writes included)\n");
  for (const int n : {1000, 4000, 20000}) {
    if (n > most) break;
    Server server;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i) {
      server.logError(i);
      server.window.Check();
    }
    std::printf("  %6d logged: %10.1f ms in all\n", n, timer.nsecsElapsed() / 1e6);
  }
  return 0;
}
