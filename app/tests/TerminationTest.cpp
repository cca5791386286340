// The real program ended by a termination request (as a logout or a service stop ends it), in a
// home, settings folder and link-server socket of its own for each signal: it must end as
// File > Exit ends it, so that the next start does not take it for a crash.

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <ostream>

#include "platform/settings/Settings.h"
#include "suite/linkserver/client/Wire.h"
#include "testsupport/Eventually.h"
#include "testsupport/SqliteRows.h"

namespace {

// A first start makes the database and fills it before its main window shows.
constexpr int kStartMs = 120000;
constexpr int kEndMs = 30000;

const QString kFromDate = QStringLiteral("2004-01-05");

struct Request {
  int signal;
  const char* name;
};
void PrintTo(const Request& request, std::ostream* out) { *out << request.name; }

class Termination : public ::testing::TestWithParam<Request> {
 protected:
  Termination() {
    // The program's settings file, under this test's settings folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath("config"));
  }
  ~Termination() override {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_CONFIG_HOME"));
    for (const int pid : linkServers()) ::kill(pid, SIGKILL);
  }

  QString home(const QString& name) const { return m_dir.filePath("home/" + name); }
  QString marker() const { return home("temptest.txt"); }

  static QString baseName() {
    return QFileInfo(QStringLiteral(VORLANE_PROGRAM)).completeBaseName();
  }
  // Read anew each time, as the program left it.
  static QString stored(const QString& section, const QString& key) {
    return platform::settings::Settings(baseName()).value(section, key);
  }

  void start(QProcess& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VORLANE_HOME", m_dir.filePath("home"));
    environment.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert(korqbcom::wire::kSocketVariable, socket());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // As a desktop starts it: whatever this runner ignores or blocks, the requests are not.
    program.setChildProcessModifier([] {
      sigset_t requests;
      sigemptyset(&requests);
      for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::signal(signal, SIG_DFL);
        sigaddset(&requests, signal);
      }
      sigprocmask(SIG_UNBLOCK, &requests, nullptr);
    });
    program.start(QStringLiteral(VORLANE_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(kEndMs)) << program.errorString().toStdString();
  }

  // Rows of the tag table, which the main window fills while it loads on a first start.
  int tagRows() const {
    sqlite3* db = nullptr;
    const QByteArray path = home(baseName() + ".vl3").toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return 0;
    }
    const QStringList rows = vorlane::test::firstColumnAndClose(db, "SELECT count(*) FROM Basics");
    return rows.size() == 1 ? rows.front().toInt() : 0;
  }

  // Sends the request: the program must end as File > Exit ends it.
  void request(QProcess& program) {
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended by itself";
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam().signal), 0);
    ASSERT_TRUE(program.waitForFinished(kEndMs)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(marker())) << "the unclean-exit marker stayed";
  }

  // Sends the request again and again, a couple of milliseconds apart, until the program has
  // ended: the first is taken, the others are ignored to the very end of the process.
  void burst(QProcess& program) {
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended by itself";
    QDeadlineTimer deadline(kEndMs);
    int sent = 0;
    while (program.state() == QProcess::Running && !deadline.hasExpired()) {
      // A process that has ended may be reaped before QProcess takes note: then it is gone.
      if (::kill(static_cast<pid_t>(program.processId()), GetParam().signal) != 0) {
        ASSERT_EQ(errno, ESRCH);
        break;
      }
      ++sent;
      program.waitForFinished(2);
    }
    if (program.state() != QProcess::NotRunning) program.waitForFinished(kEndMs);
    ASSERT_EQ(program.state(), QProcess::NotRunning) << "the program did not end";
    EXPECT_GT(sent, 1);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "killed after " << sent << " requests";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(marker())) << "the unclean-exit marker stayed";
  }

  QString socket() const { return m_dir.filePath("socket"); }
  // Processes other than this one started with this test's link-server socket.
  QList<int> linkServers() const {
    const QByteArray mark = QByteArray(korqbcom::wire::kSocketVariable) + '=' + socket().toUtf8();
    QList<int> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      bool number = false;
      const int pid = entry.toInt(&number);
      if (!number || pid == int(::getpid())) continue;
      QFile variables("/proc/" + entry + "/environ");
      if (variables.open(QIODevice::ReadOnly) && variables.readAll().split('\0').contains(mark))
        found << pid;
    }
    return found;
  }

  QTemporaryDir m_dir;
};

}  // namespace

TEST_P(Termination, EndsAsFileExitDoesAndTheNextStartKeepsTheSettings) {
  {
    platform::settings::Settings seeded(baseName());
    ASSERT_TRUE(seeded.setValue("frmMain", "arrange", "0"));
    ASSERT_TRUE(seeded.setValue("Console", "fromdate", kFromDate));
  }

  {
    SCOPED_TRACE("a request while the main window is up");
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(start(program));
    ASSERT_EVENTUALLY_WITHIN(tagRows() > 0 || program.state() == QProcess::NotRunning, kStartMs);
    ASSERT_NO_FATAL_FAILURE(request(program));
    EXPECT_EQ(stored("frmMain", "arrange"), "0");
    EXPECT_EQ(stored("Console", "fromdate"), kFromDate);
    for (const char* key : {"top", "left", "width", "height"})
      EXPECT_FALSE(stored("frmMain", key).isEmpty()) << "the placement was not saved: " << key;
  }

  {
    SCOPED_TRACE("a request as soon as the next start made its marker");
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(start(program));
    ASSERT_EVENTUALLY_WITHIN(
        QFileInfo::exists(marker()) || program.state() == QProcess::NotRunning, kStartMs);
    ASSERT_NO_FATAL_FAILURE(request(program));
    EXPECT_EQ(stored("frmMain", "arrange"), "0");
    EXPECT_EQ(stored("Console", "fromdate"), kFromDate);
  }

  ASSERT_EVENTUALLY_WITHIN(linkServers().isEmpty(), kEndMs);
}

// Requests in bursts (a user pressing Ctrl+C again and again, a session manager repeating
// itself), once the main window is up and then from the start-up on: each start ends once,
// normally, and keeps the settings.
TEST_P(Termination, ABurstOfRequestsEndsTheProgramOnceAndNormally) {
  {
    platform::settings::Settings seeded(baseName());
    ASSERT_TRUE(seeded.setValue("frmMain", "arrange", "0"));
  }
  for (const bool windowUp : {true, false, false}) {
    SCOPED_TRACE(windowUp ? "the main window up" : "from the start-up on");
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(start(program));
    if (windowUp)
      ASSERT_EVENTUALLY_WITHIN(tagRows() > 0 || program.state() == QProcess::NotRunning, kStartMs);
    else
      ASSERT_EVENTUALLY_WITHIN(
          QFileInfo::exists(marker()) || program.state() == QProcess::NotRunning, kStartMs);
    ASSERT_NO_FATAL_FAILURE(burst(program));
    EXPECT_EQ(stored("frmMain", "arrange"), "0");
    if (windowUp) {
      EXPECT_FALSE(stored("frmMain", "top").isEmpty()) << "the placement was not saved";
    }
  }
  ASSERT_EVENTUALLY_WITHIN(linkServers().isEmpty(), kEndMs);
}

// The start-up's notice about an unreadable settings file waits in a modal loop, which takes the
// request: the start goes on to its end, and then the program ends instead of running.
TEST_P(Termination, ARequestWhileAStartUpNoticeWaitsEndsTheProgram) {
  const QString settingsFile = platform::settings::Settings(baseName()).fileName();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).path()));
  {
    QFile broken(settingsFile);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("[frmMain]\narrange\n\x01 not a setting\n");
  }

  QProcess program;
  ASSERT_NO_FATAL_FAILURE(start(program));
  ASSERT_EVENTUALLY_WITHIN(
      QFileInfo::exists(marker()) || program.state() == QProcess::NotRunning, kStartMs);
  ASSERT_NO_FATAL_FAILURE(request(program));
  EXPECT_TRUE(QFileInfo::exists(home(baseName() + ".vl3")))
      << "the start-up did not go on after its notice";

  ASSERT_EVENTUALLY_WITHIN(linkServers().isEmpty(), kEndMs);
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination,
                         ::testing::Values(Request{SIGTERM, "SIGTERM"}, Request{SIGINT, "SIGINT"},
                                           Request{SIGHUP, "SIGHUP"}),
                         [](const ::testing::TestParamInfo<Request>& info) {
                           return std::string(info.param.name);
                         });
