// The error-log viewer while the link server's log fills, as after print batches whose rows were
// refused: a real viewer under the offscreen platform over a log file of 1,000 or 10,000 entries,
// its handle a fake one that raises the logged errors' Response events as the link server pushes
// them.
//
//   open      the viewer made and shown over the log while every entry's Response still waits;
//             the waiting events then arrive 100 to an event-loop turn. "shown" is the time to the
//             list showing every entry, "settled" to the last waiting event handled.
//   appends   then 388 more entries, written to the file one by one in bursts of 13 every 20 ms
//             (a print batch's pace), a Response after each: the time from the first burst to
//             the last entry listed, beside the same bursts with no viewer open.
//
// "stall" is the longest time the event loop did not turn (a 10 ms heartbeat's longest gap). A
// phase still running after 60 s is given up, with the events it handled by then.

#include "app/shell/frmErrorLog.h"
#include "app/shell/testing/TestShell.h"
#include "bench/Heartbeat.h"
#include "bench/OffscreenHome.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <functional>

using namespace vorlane;

namespace {

constexpr int kGiveUpMs = 60000;
constexpr int kAppended = 388;
constexpr int kBurst = 13;
constexpr int kBurstEveryMs = 20;
constexpr int kWaitingPerTurn = 100;

const QByteArray Headings =
    "TimeStamp\tError Number\tError Description\tClass\tClass Member\tRequest Type\tDate "
    "Filter\tFrom Date\tTo Date\tMax Records Returned\tDone\tText\r\n";

// One refused row of a print batch, as the link server logs it.
QByteArray entry(int n) {
  return QStringLiteral("2026-12-13 09:%1:%2\t3200\tThe provided edit sequence \"%3\" is "
                        "out-of-date.\tfrmQBRP\tSetToPrint\tInvoices\tAll\t1899-12-30\t1899-12-30\t0\t"
                        "False\t\r\n")
      .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(n % 60, 2, 10, QLatin1Char('0'))
      .arg(1765617302 + n)
      .toUtf8();
}

void append(const QString& path, const QByteArray& bytes) {
  QFile log(path);
  if (!log.open(QIODevice::Append) || log.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

// Turns the event loop until `done` holds; false when the phase was given up.
bool runUntil(const std::function<bool()>& done, const QDeadlineTimer& deadline) {
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

QString seconds(bool finished, double value) {
  return finished ? QString::asprintf("%.3f", value) : QStringLiteral("> 60");
}

// The appended entries in bursts, a Response after each when there is a handle; false when given
// up. `handled` counts the events raised.
bool appendInBursts(const QString& path, int first, shelltest::FakeLinkClient* client,
                    const std::function<bool()>& shown, int& handled) {
  const QDeadlineTimer deadline(kGiveUpMs);
  QTimer bursts;
  bursts.setTimerType(Qt::PreciseTimer);
  int written = 0;
  QObject::connect(&bursts, &QTimer::timeout, [&] {
    for (int i = 0; i < kBurst && written < kAppended && !deadline.hasExpired(); ++i) {
      append(path, entry(first + written++));
      if (client) {
        client->emitResponse(-1, QStringLiteral("The provided edit sequence is out-of-date."));
        ++handled;
      }
    }
    if (written == kAppended) bursts.stop();
  });
  bursts.start(kBurstEveryMs);
  return runUntil([&] { return written == kAppended && shown(); }, deadline);
}

// One round over a log of `entries` entries; printed as a line of the table when `report`.
void measure(int entries, bool report = true) {
  QTemporaryDir folder;
  shelltest::TestShell shell(QStringLiteral("bench_errorlog"));
  shell.linkServer.logFile = folder.filePath(QStringLiteral("korqbcomv.log"));
  QByteArray log = Headings;
  for (int n = 0; n < entries; ++n) log += entry(n);
  append(shell.linkServer.logFile, log);

  // Open, with every entry's event waiting.
  QDeadlineTimer deadline(kGiveUpMs);
  QElapsedTimer clock;
  clock.start();
  Heartbeat openBeat;
  auto* viewer = new frmErrorLog(shell.context);
  viewer->resize(900, 600);
  viewer->show();
  QCoreApplication::processEvents();
  const QAbstractItemModel* rows = viewer->lstView()->model();
  bool shownAll = runUntil([&] { return rows->rowCount() == entries; }, deadline);
  const double shown = clock.nsecsElapsed() / 1e9;
  shelltest::FakeLinkClient* client = shell.linkServer.last();
  int waiting = entries;
  QTimer delivery;
  QObject::connect(&delivery, &QTimer::timeout, [&] {
    for (int i = 0; i < kWaitingPerTurn && waiting > 0 && !deadline.hasExpired(); ++i, --waiting)
      client->emitResponse(-1, QStringLiteral("The provided edit sequence is out-of-date."));
    if (waiting == 0) delivery.stop();
  });
  delivery.start(0);
  const bool settledAll = runUntil([&] { return waiting == 0; }, deadline);
  QCoreApplication::processEvents();
  const double settled = clock.nsecsElapsed() / 1e9;
  const double openStall = openBeat.longestMs();

  // The appends with the viewer open, then the same with none.
  int handled = 0;
  clock.restart();
  Heartbeat appendBeat;
  const bool appendedAll =
      appendInBursts(shell.linkServer.logFile, entries, client,
                     [&] { return rows->rowCount() == entries + kAppended; }, handled);
  const double appended = clock.nsecsElapsed() / 1e9;
  const double appendStall = appendBeat.longestMs();
  delete viewer;
  QCoreApplication::processEvents();

  int none = 0;
  clock.restart();
  Heartbeat bareBeat;
  appendInBursts(shell.linkServer.logFile, entries + kAppended, nullptr, [] { return true; }, none);
  const double bare = clock.nsecsElapsed() / 1e9;
  const double bareStall = bareBeat.longestMs();

  if (!report) return;
  std::printf("%7d  %9s %9s %9.0f   %9s %9.0f   %9.3f %9.0f   %s\n", entries,
              qPrintable(seconds(shownAll, shown)), qPrintable(seconds(settledAll, settled)),
              openStall, qPrintable(seconds(appendedAll, appended)), appendStall, bare, bareStall,
              settledAll && appendedAll
                  ? ""
                  : qPrintable(QStringLiteral("given up: %1 of %2 waiting events, %3 of %4 appends")
                                   .arg(entries - waiting)
                                   .arg(entries)
                                   .arg(handled)
                                   .arg(kAppended)));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const OffscreenHome home;
  QApplication app(argc, argv);
  QList<int> sizes;
  for (const QString& argument : app.arguments().mid(1)) sizes << argument.toInt();
  if (sizes.isEmpty()) sizes = {1000, 10000};
  std::printf("entries  open: shown  settled  stall ms   appends s  stall ms   no viewer  stall ms\n");
  measure(10, false);  // fonts and styles loaded before the first round that counts
  for (int entries : sizes) measure(entries);
  return 0;
}
