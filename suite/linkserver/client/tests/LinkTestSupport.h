#pragma once

#include <signal.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <functional>
#include <memory>

#include "korqbcom/Interface.h"
#include "korqbcom/LinkServer.h"
#include "platform/files/Files.h"
#include "platform/settings/Settings.h"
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

// Ends every link server of this test process when it leaves scope, whatever the test did, and
// waits until it is gone, so that it changes nothing the next test starts from.
struct ServerReaper {
  ~ServerReaper() {
    const qint64 pid = serverPid();
    if (pid <= 0) return;
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    waitGone(pid);
  }
};

// What the link servers of this test process keep from one test to the next, in its home and
// settings folders: the stored settings ("logerrors", "lastfile") and the error log. Forgotten
// when made, so that the servers of a test start from the defaults whatever ran before.
struct FreshServerState {
  FreshServerState() {
    platform::settings::Settings(korqbcom::ServerProgramName).removeAll();
    QFile::remove(platform::files::applicationFolder() + korqbcom::ServerProgramName +
                  QStringLiteral(".log"));
  }
};

// Sets an environment variable (unsets it when `value` is null) until it leaves scope, then puts
// back what was there, also when the test returns early.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), was_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
    value.isNull() ? qunsetenv(name) : qputenv(name, value);
  }
  ~ScopedEnv() { wasSet_ ? qputenv(name_, was_) : qunsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  QByteArray was_;
  bool wasSet_;
};

inline QString helperProgram() { return QStringLiteral(LINKCLIENT_HELPER); }

// A second client program, driven line by line.
class Helper {
 public:
  Helper() {
    process.setProgram(helperProgram());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
  }
  ~Helper() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(kLongWaitMs);
    }
  }
  void send(const QByteArray& line) { process.write(line + '\n'); }
  // The lines printed so far, without waiting.
  QStringList lines() {
    QStringList out;
    while (process.canReadLine()) out << QString::fromUtf8(process.readLine()).chopped(1);
    return out;
  }
  // The next line the helper printed, waiting for it.
  QString line() {
    waitFor([this] { return process.canReadLine() || process.state() == QProcess::NotRunning; });
    return QString::fromUtf8(process.readLine()).chopped(1);
  }
  QProcess process;
};

}  // namespace linktest
