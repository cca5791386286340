#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <functional>
#include <memory>

#include <signal.h>
#include <sys/socket.h>

#include "korqbcom/Interface.h"
#include "suite/linkserver/client/Wire.h"

// Helpers for tests that run the link server program and client programs.
namespace linktest {

// Generous: the machine running the tests may be loaded.
constexpr int kLongWaitMs = 30000;

// Runs the event loop until `done` holds or the time is up; true when it holds.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = kLongWaitMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// The process id of the link server answering on the socket, 0 when none answers.
inline qint64 serverPid() {
  QLocalSocket probe;
  probe.connectToServer(korqbcom::wire::socketName());
  if (!probe.waitForConnected(5000)) return 0;
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(probe.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                   &credentials, &size) != 0)
    return 0;
  return credentials.pid;
}

// True when the process has ended (a zombie nobody reaped counts as ended).
inline bool processGone(qint64 pid) {
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return true;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close >= 0 && line.mid(close + 2, 1) == "Z";
}

inline bool waitGone(qint64 pid) {
  return waitFor([pid] { return processGone(pid); });
}

// Ends every link server of this test process when it leaves scope, whatever the test did.
struct ServerReaper {
  ~ServerReaper() {
    const qint64 pid = serverPid();
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
  }
};

inline QString helperProgram() { return QStringLiteral(LINKCLIENT_HELPER); }

}  // namespace linktest
