#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "korqbcom/LinkServer.h"
#include "suite/linkserver/client/tests/LinkTestSupport.h"
#include "suite/linkserver/client/tests/ScriptedServer.h"
#include "testsupport/QtPrinters.h"

using korqbcom::Interface;
using namespace linktest;

namespace {

class InterfaceTest : public ::testing::Test {
 protected:
  FreshServerState fresh;
  ServerReaper reaper;
};

// A handle on a scripted server of its own.
struct ScriptedLink {
  QTemporaryDir dir;
  ScriptedServer server{dir.filePath("scripted")};
  ScopedEnv socket{korqbcom::wire::kSocketVariable, dir.filePath("scripted").toUtf8()};
  Interface handle;
};

}  // namespace

TEST_F(InterfaceTest, FirstHandleStartsTheServerAndTheLastReleaseEndsIt) {
  ASSERT_EQ(serverPid(), 0);
  auto first = std::make_unique<Interface>();
  ASSERT_EQ(first->LastError().Number, 0) << first->LastError().Description.toStdString();
  const qint64 pid = serverPid();
  ASSERT_GT(pid, 0);

  auto second = std::make_unique<Interface>();
  EXPECT_EQ(first->OwnerID(), 1);
  EXPECT_EQ(second->OwnerID(), 2);
  first.reset();
  // The default owner number counts handles, passing over the numbers still held.
  Interface third;
  EXPECT_EQ(third.OwnerID(), 3);
  EXPECT_EQ(serverPid(), pid);

  EXPECT_EQ(third.Version(), "");
  EXPECT_TRUE(third.UseErrorLog());
  EXPECT_FALSE(third.ForErrorLog());
  third.setForErrorLog(true);
  EXPECT_TRUE(third.ForErrorLog());
  EXPECT_TRUE(third.LogFile().endsWith("/korqbcomv.log"));
  third.ClearLog();  // no log file: nothing happens
  EXPECT_EQ(third.LastError().Number, 0);
  third.setOwnerID(77);
  EXPECT_EQ(third.OwnerID(), 77);

  second.reset();
  EXPECT_EQ(serverPid(), pid);
}

TEST_F(InterfaceTest, DefaultOwnerNumberIsNeverOneStillHeld) {
  auto first = std::make_unique<Interface>();
  Interface second;
  ASSERT_EQ(first->OwnerID(), 1);
  ASSERT_EQ(second.OwnerID(), 2);
  first.reset();
  Interface third;  // two live handles, but 2 is held
  EXPECT_EQ(third.OwnerID(), 3);
  // A number a client chose counts as held, also one chosen in another program.
  second.setOwnerID(4);
  Helper other;  // three live handles, and 4 is held
  EXPECT_EQ(other.line(), "owner\t5");
  other.send("owner 6");
  ASSERT_EQ(other.line(), "owner\t6");
  Interface fifth;  // 4 is held, 5 is free again
  EXPECT_EQ(fifth.OwnerID(), 5);
  Interface sixth;  // 5 and the other program's 6 are held
  EXPECT_EQ(sixth.OwnerID(), 7);
}

TEST_F(InterfaceTest, ServerEndsWithItsLastHandle) {
  qint64 pid = 0;
  {
    Interface handle;
    pid = serverPid();
    ASSERT_GT(pid, 0);
  }
  EXPECT_TRUE(waitGone(pid));
  EXPECT_FALSE(QFileInfo::exists(korqbcom::wire::socketName()));
}

// The message a call raises comes once control is back in the event loop, never inside the call.
TEST_F(InterfaceTest, AddRequestsMessageFollowsOnceControlIsBackInTheEventLoop) {
  Interface handle;
  QSignalSpy messages(&handle, &Interface::Message);
  handle.AddRequest(0, 0, kordocs::dfNONE, 100, QString(), "InvoiceQueryRq", "/tmp/x.xml",
                    kordocs::rtINV);
  EXPECT_EQ(handle.LastError().Number, 0);
  EXPECT_EQ(messages.count(), 0);
  ASSERT_TRUE(waitFor([&] { return messages.count() >= 1; }));
  EXPECT_EQ(messages.at(0).at(0).value<kordocs::RequestTypes>(), kordocs::rtINV);
  EXPECT_EQ(messages.at(0).at(1).toString(), korqbcom::MsgSubmitted);
  EXPECT_EQ(messages.at(0).at(2).toBool(), false);
  EXPECT_EQ(messages.at(0).at(3).toString(), "");
}

// The error log fills while a log window's slot calls its own handle for every entry, as the
// error-log viewer asks for the log's path: no event is raised inside one of the handle's calls,
// so the slot never runs nested in itself, and every entry arrives once.
TEST_F(InterfaceTest, EventsThatArriveDuringACallWaitUntilItReturns) {
  constexpr int kEntries = 200;
  const QString logged = "Request name NoSuchQueryRq is not the query of request type 11";
  Interface handle;
  handle.setForErrorLog(true);
  int inCall = 0, raisedInCall = 0, depth = 0, deepest = 0, entries = 0;
  const auto raised = [&] { raisedInCall += inCall > 0; };
  QObject::connect(&handle, &Interface::Message, [&] { raised(); });
  QObject::connect(&handle, &Interface::PopUp, [&] { raised(); });
  QObject::connect(&handle, &Interface::Response, [&](int, const QString& text) {
    raised();
    entries += text == logged;
    deepest = std::max(deepest, ++depth);
    ++inCall;
    EXPECT_FALSE(handle.LogFile().isEmpty());
    --inCall;
    --depth;
  });
  // A request of a name no type has is logged, and the log entry comes back to this handle
  // while it goes on calling.
  for (int i = 0; i < kEntries; ++i) {
    ++inCall;
    handle.AddRequest(0, 0, kordocs::dfNONE, 1, QString(), "NoSuchQueryRq", QString(),
                      kordocs::rtINV);
    --inCall;
  }
  ASSERT_TRUE(waitFor([&] { return entries == kEntries; })) << entries;
  EXPECT_EQ(raisedInCall, 0);
  EXPECT_EQ(deepest, 1);
}

// A slot that calls its handle and then runs an event loop, as a modal window does, is not entered
// again by the handle's next events: each comes once the slot before it has returned.
TEST_F(InterfaceTest, ASlotThatCallsItsHandleAndRunsALoopIsNotEnteredAgainInsideIt) {
  ScriptedLink link;
  ASSERT_TRUE(link.server.ready());
  Interface& handle = link.handle;
  ASSERT_EQ(handle.LastError().Number, 0);
  QStringList raised;
  int depth = 0, deepest = 0;
  QObject::connect(&handle, &Interface::Message, [&](kordocs::RequestTypes, const QString& text) {
    raised << text;
    deepest = std::max(deepest, ++depth);
    EXPECT_EQ(handle.OwnerID(), 1);
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    --depth;
  });
  link.server.push(ScriptedServer::message(11, "first", false, QString()) +
                   ScriptedServer::message(11, "second", false, QString()) +
                   ScriptedServer::message(11, "third", true, QString()));

  ASSERT_TRUE(waitFor([&] { return raised.size() >= 3 && depth == 0; }));
  EXPECT_EQ(raised.join(" | "), "first | second | third");
  EXPECT_EQ(deepest, 1);
}

// The server writes a message, a long answer and another message, and goes: the handle raises
// them in that order, and says only after them that the server has gone, although the answer's
// text is still being made when the connection drops.
TEST_F(InterfaceTest, TheServersEndIsRaisedAfterEveryEventItSentBefore) {
  ScriptedLink link;
  ASSERT_TRUE(link.server.ready());
  Interface& handle = link.handle;
  ASSERT_EQ(handle.LastError().Number, 0);
  QStringList raised;
  QObject::connect(&handle, &Interface::Message,
                   [&](kordocs::RequestTypes, const QString& text) { raised << text; });
  QObject::connect(&handle, &Interface::Response,
                   [&](kordocs::RequestTypes, const QString& xml) {
                     raised << QString("Response of %1 characters").arg(xml.size());
                   });
  QObject::connect(&handle, &Interface::PopUp,
                   [&](int number) { raised << QString("PopUp %1").arg(number); });
  const QString xml = "<QBXML>" + QString(40 << 20, u'x') + "</QBXML>";
  link.server.push(ScriptedServer::message(11, "before", false, QString()) +
                   ScriptedServer::textResponse(11, xml, "InvoiceQueryRq", "13.0") +
                   ScriptedServer::message(11, "after", true, QString()));
  link.server.hangUp();

  ASSERT_TRUE(waitFor([&] { return raised.size() >= 4; }));
  QTest::qWait(100);
  EXPECT_EQ(raised.join(" | "), QString("before | Response of %1 characters | after | PopUp %2")
                                   .arg(xml.size())
                                   .arg(korqbcom::wire::kDisconnected));
}

TEST_F(InterfaceTest, UseErrorLogIsReadBackByTheNextServer) {
  qint64 pid = 0;
  {
    Interface handle;
    pid = serverPid();
    handle.setUseErrorLog(false);
    EXPECT_EQ(handle.LastError().Number, 0);
    EXPECT_FALSE(handle.UseErrorLog());
  }
  ASSERT_TRUE(waitGone(pid));
  Interface handle;
  EXPECT_NE(serverPid(), pid);
  EXPECT_FALSE(handle.UseErrorLog());
}

TEST_F(InterfaceTest, TwoClientProgramsShareOneServerAndADeadClientIsDetached) {
  Interface mine;
  ASSERT_EQ(mine.OwnerID(), 1);
  const qint64 pid = serverPid();
  Helper other;
  ASSERT_EQ(other.line(), "owner\t2");
  other.send("owner 20");
  ASSERT_EQ(other.line(), "owner\t20");
  mine.setOwnerID(10);

  QSignalSpy myMessages(&mine, &Interface::Message);
  other.send("add 11 InvoiceQueryRq");
  EXPECT_EQ(other.line(), "Message\t11\t" + QString(korqbcom::MsgSubmitted) + "\tfalse\t");
  EXPECT_EQ(myMessages.count(), 0);

  other.process.kill();
  ASSERT_TRUE(other.process.waitForFinished(kLongWaitMs));
  // The killed client's handle is gone: the count is back to one, so the next handle is 2.
  EXPECT_TRUE(waitFor([] { return Interface().OwnerID() == 2; }));
  EXPECT_EQ(serverPid(), pid);
}

TEST_F(InterfaceTest, HandleReleasedInItsOwnEventSlotLeavesTheClientSound) {
  // The handle is released by the slot of the message AddRequest raises while its call waits,
  // and by the slot of the next event, which the server's delivery timer sends.
  for (const QByteArray& script :
       {QByteArray("releaseonevent\nadd 11 InvoiceQueryRq"),
        QByteArray("add 11 InvoiceQueryRq\nreleaseonevent")}) {
    // The client scribbles over memory it frees, so any later use of the released handle's
    // parts crashes it.
    qputenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0");
    qputenv("MALLOC_PERTURB_", "165");
    Helper other;
    qunsetenv("MALLOC_PERTURB_");
    qunsetenv("GLIBC_TUNABLES");
    ASSERT_TRUE(other.line().startsWith("owner\t"));
    other.send(script);
    ASSERT_EQ(other.line(), "Message\t11\t" + QString(korqbcom::MsgSubmitted) + "\tfalse\t");

    ASSERT_TRUE(other.process.state() == QProcess::NotRunning ||
                other.process.waitForFinished(kLongWaitMs))
        << script.constData();
    EXPECT_EQ(other.process.exitStatus(), QProcess::NormalExit) << script.constData();
    EXPECT_EQ(other.process.exitCode(), 0) << script.constData();
    EXPECT_TRUE(other.lines().contains("released")) << script.constData();
  }
}

// A slot of the handle's event may run a modal loop, as a modal window does, and the handle may
// be released in that loop while it is still raising a burst of events read at once: the socket
// the burst came in on is still raising its own signal then, and must outlive it. Nothing of the
// burst is raised after the release.
TEST_F(InterfaceTest, HandleReleasedInAModalLoopOfItsOwnEventSlotLeavesTheClientSound) {
  QTemporaryDir dir;
  const QString name = dir.filePath("scripted");
  ScriptedServer server(name);
  ASSERT_TRUE(server.ready());
  const ScopedEnv socket(korqbcom::wire::kSocketVariable, name.toUtf8());
  // The client scribbles over memory it frees, so any later use of the released socket crashes
  // it (also in a build with the address sanitizer).
  const ScopedEnv tunables("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0");
  const ScopedEnv perturb("MALLOC_PERTURB_", "165");
  const ScopedEnv sanitizer("ASAN_OPTIONS", "max_free_fill_size=4096:free_fill_byte=165");
  Helper other;
  ASSERT_EQ(other.line(), "owner\t1");
  other.send("releaseinmodal");
  ASSERT_EQ(other.line(), "releaseinmodal");

  server.push(ScriptedServer::popUp(-2147220477, "first") +
              ScriptedServer::message(11, "Received records, please wait ...", false, QString()) +
              ScriptedServer::response(11, "<InvoiceRet></InvoiceRet>", "InvoiceQueryRq", "13.0") +
              ScriptedServer::popUp(-2147220472, "second"));

  ASSERT_TRUE(other.process.state() == QProcess::NotRunning ||
              other.process.waitForFinished(kLongWaitMs));
  EXPECT_EQ(other.process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(other.process.exitCode(), 0);
  EXPECT_EQ(other.lines().join(" | "), "PopUp\t-2147220477\tfirst | released");
  EXPECT_TRUE(waitFor([&] { return server.clientGone(); }));
}

TEST_F(InterfaceTest, KilledServerGivesEveryHandleAClearErrorAndTheNextHandleStartsAnother) {
  Interface first, second;
  const qint64 pid = serverPid();
  ASSERT_GT(pid, 0);
  QSignalSpy firstPopUps(&first, &Interface::PopUp);
  QSignalSpy secondPopUps(&second, &Interface::PopUp);
  ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);

  ASSERT_TRUE(waitFor([&] { return firstPopUps.count() == 1 && secondPopUps.count() == 1; }));
  EXPECT_EQ(firstPopUps.at(0).at(0).toInt(), korqbcom::wire::kDisconnected);
  EXPECT_FALSE(firstPopUps.at(0).at(1).toString().isEmpty());
  EXPECT_EQ(first.OwnerID(), 0);
  EXPECT_EQ(first.LastError().Number, korqbcom::wire::kDisconnected);
  second.AddRequest(0, 0, kordocs::dfNONE, 1, QString(), "InvoiceQueryRq", QString(),
                    kordocs::rtINV);
  EXPECT_EQ(second.LastError().Number, korqbcom::wire::kDisconnected);
  QTest::qWait(100);
  EXPECT_EQ(secondPopUps.count(), 1);  // said once

  // The stale socket of the killed server does not stop the next one.
  Interface third;
  EXPECT_EQ(third.LastError().Number, 0);
  EXPECT_EQ(third.OwnerID(), 1);
  const qint64 next = serverPid();
  EXPECT_GT(next, 0);
  EXPECT_NE(next, pid);
}

TEST_F(InterfaceTest, ServerThatNoHandleAttachesEndsAfterItsGraceTime) {
  QProcess server;
  server.start(QStringLiteral(KORQBCOMV_PROGRAM), {"--grace-ms", "200"});
  ASSERT_TRUE(server.waitForStarted(kLongWaitMs));
  ASSERT_TRUE(server.waitForFinished(kLongWaitMs));
  EXPECT_EQ(server.exitCode(), 0);
}

TEST_F(InterfaceTest, SecondServerLeavesTheRunningOneAlone) {
  Interface handle;
  const qint64 pid = serverPid();
  QProcess second;
  second.start(QStringLiteral(KORQBCOMV_PROGRAM), QStringList());
  ASSERT_TRUE(second.waitForFinished(kLongWaitMs));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(serverPid(), pid);
  EXPECT_EQ(handle.OwnerID(), 1);
  EXPECT_EQ(handle.LastError().Number, 0);
}

TEST_F(InterfaceTest, OnlyThisUserReachesTheSocket) {
  // A folder anybody may enter, so only the socket's own mode stands in the way.
  QTemporaryDir open(QDir::tempPath() + "/vorlane-sock-XXXXXX");
  ASSERT_TRUE(open.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0755), 0);
  const QString name = open.filePath("korqbcomv");
  const ScopedEnv socket(korqbcom::wire::kSocketVariable, name.toUtf8());
  {
    Interface handle;
    ASSERT_EQ(handle.LastError().Number, 0);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_uid, ::getuid());
    EXPECT_EQ(info.st_mode & 077, 0u);

    if (::getuid() == 0) {
      // Root may switch to another user: that user's process gets no answer.
      const QByteArray path = QFile::encodeName(name);
      const QByteArray call =
          korqbcom::wire::frame(korqbcom::wire::callBody(korqbcom::wire::Call::Attach, 1, {}));
      const pid_t child = ::fork();
      if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(0);
        if (::write(fd, call.constData(), call.size()) < 0) ::_exit(0);
        char reply[16];
        ::_exit(::read(fd, reply, sizeof reply) > 0 ? 1 : 0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
  }
}

TEST_F(InterfaceTest, ShortLivedHandlesInQuickSuccessionEachFindAServer) {
  // Each release ends the server while the next handle is already knocking.
  for (int i = 0; i < 15; ++i) {
    Interface handle;
    ASSERT_EQ(handle.LastError().Number, 0) << i << handle.LastError().Description.toStdString();
    EXPECT_EQ(handle.OwnerID(), 1);
  }
}

namespace {

// A link server that takes a handle (answers its Attach) and then never answers again, as a
// server hung in a long job would. It drops the connection after `giveUpMs`, so that a client
// that waits without bound fails instead of hanging.
class SilentServer {
 public:
  SilentServer(const QString& path, int giveUpMs) {
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ready_ = listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
             ::listen(listener_, 4) == 0;
    thread_ = std::thread([this, giveUpMs] { serve(giveUpMs); });
  }
  ~SilentServer() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  bool ready() const { return ready_; }
  int calls() const { return calls_; }

 private:
  void serve(int giveUpMs) {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    korqbcom::wire::FrameReader reader(korqbcom::wire::kMaxCallFrame);
    bool attached = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    while (std::chrono::steady_clock::now() < until) {
      pollfd wanted{client, POLLIN, 0};
      if (::poll(&wanted, 1, 50) <= 0) continue;
      char bytes[4096];
      const ssize_t n = ::read(client, bytes, sizeof bytes);
      if (n <= 0) break;
      reader.append(QByteArray(bytes, static_cast<int>(n)));
      QCborMap call;
      while (reader.next(call)) {
        ++calls_;
        if (attached) continue;  // every later call goes unanswered
        attached = true;
        const QByteArray reply = korqbcom::wire::frame(
            korqbcom::wire::replyBody(call.value(QStringLiteral("id")).toInteger(), QCborValue()));
        if (::write(client, reply.constData(), static_cast<size_t>(reply.size())) != reply.size()) break;
      }
    }
    ::close(client);
  }
  int listener_ = -1;
  bool ready_ = false;
  std::atomic<int> calls_ = 0;
  std::thread thread_;
};

}  // namespace

// A server that is alive but does not answer: past the bound (shortened here) the handle acts as
// after a server death: the call fails, PopUp comes once, later calls fail at once. SetToPrint,
// which keeps the caller's windows painting while it waits, is bounded the same way.
TEST_F(InterfaceTest, ACallTheServerNeverAnswersGivesUpAfterTheBound) {
  QTemporaryDir dir;
  const QString name = dir.filePath("silent");
  for (const bool print : {false, true}) {
    QFile::remove(name);
    SilentServer server(name, 20000);
    ASSERT_TRUE(server.ready());
    qputenv(korqbcom::wire::kSocketVariable, name.toUtf8());
    qputenv(korqbcom::wire::kCallTimeoutVariable, "300");
    Interface handle;
    qunsetenv(korqbcom::wire::kCallTimeoutVariable);
    qunsetenv(korqbcom::wire::kSocketVariable);
    ASSERT_EQ(handle.LastError().Number, 0) << handle.LastError().Description.toStdString();
    QSignalSpy popUps(&handle, &Interface::PopUp);

    if (print)
      EXPECT_EQ(handle.SetToPrint(kordocs::rtINV, "A\t1\tk", QString(), true), "");
    else
      EXPECT_EQ(handle.OwnerID(), 0);
    EXPECT_EQ(handle.LastError().Number, korqbcom::wire::kTimedOut) << print;
    EXPECT_TRUE(handle.LastError().Description.contains("did not answer")) << print;

    // Later calls fail at once: nothing more is sent.
    handle.AddRequest(0, 0, kordocs::dfNONE, 1, QString(), "InvoiceQueryRq", QString(), kordocs::rtINV);
    EXPECT_EQ(handle.LastError().Number, korqbcom::wire::kTimedOut);
    EXPECT_EQ(server.calls(), 2);  // Attach and the call it never answered
    ASSERT_TRUE(waitFor([&] { return popUps.count() >= 1; }));
    QTest::qWait(100);
    ASSERT_EQ(popUps.count(), 1);
    EXPECT_EQ(popUps.at(0).at(0).toInt(), korqbcom::wire::kTimedOut);
  }
}

// Without a runtime folder the socket and its lock go into a folder of the user's own in the
// temporary folder: made 0700, and refused when another user owns it, when it is a link or a file,
// or when its mode lets others in.
TEST_F(InterfaceTest, WithoutARuntimeFolderTheSocketLiesInAFolderOfTheUsersOwn) {
  QTemporaryDir temporary;
  const ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
  const ScopedEnv tmp("TMPDIR", temporary.path().toUtf8());
  const QString folder = temporary.filePath(QStringLiteral("vorlane-%1").arg(::getuid()));
  const QByteArray encoded = QFile::encodeName(folder);

  QString error;
  const QString made = korqbcom::wire::socketName(&error);
  EXPECT_EQ(made, folder + "/korqbcomv") << error.toStdString();
  struct stat info {};
  ASSERT_EQ(::lstat(encoded.constData(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(korqbcom::wire::socketName(&error), made);  // taken again as it is

  struct Case {
    const char* what;
    std::function<void()> make;
  };
  QTemporaryDir elsewhere;
  const std::vector<Case> cases = {
      {"may be entered by other users", [&] { ::mkdir(encoded.constData(), 0755); ::chmod(encoded.constData(), 0755); }},
      {"is not a folder", [&] { ::symlink(QFile::encodeName(elsewhere.path()).constData(), encoded.constData()); }},
      {"is not a folder", [&] { QFile file(folder); file.open(QIODevice::WriteOnly); }},
      {"belongs to another user", [&] {
         ::mkdir(encoded.constData(), 0700);
         if (::chown(encoded.constData(), 65534, 65534) != 0) ::chmod(encoded.constData(), 0777);
       }},
  };
  for (const Case& c : cases) {
    QDir(folder).removeRecursively();
    QFile::remove(folder);
    c.make();
    error.clear();
    EXPECT_EQ(korqbcom::wire::socketName(&error), QString()) << c.what;
    if (::getuid() == 0 || std::strcmp(c.what, "belongs to another user") != 0) {
      EXPECT_TRUE(error.contains(c.what)) << error.toStdString();
    }
  }
  // A handle cannot start a server there and says why.
  {
    Interface handle;
    EXPECT_EQ(handle.LastError().Number, korqbcom::wire::kStartFailed);
    EXPECT_TRUE(handle.LastError().Description.contains(folder)) << handle.LastError().Description.toStdString();
  }
  QDir(folder).removeRecursively();
  QFile::remove(folder);
}

namespace {

class PaintCounter : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

TEST_F(InterfaceTest, SetToPrintKeepsTheCallersWindowPaintingWhileItWaits) {
  Interface handle;
  const qint64 pid = serverPid();
  ASSERT_GT(pid, 0);
  PaintCounter window;
  window.resize(100, 100);
  window.show();
  ASSERT_TRUE(waitFor([&] { return window.paints > 0; }));

  // The server is held still until the caller's own timers have run and its window painted.
  ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
  int paintsBefore = window.paints;
  int paintsDuring = 0;
  QTimer::singleShot(50, &window, [&] { window.update(); });
  QTimer::singleShot(500, &window, [&] {
    paintsDuring = window.paints;
    ::kill(static_cast<pid_t>(pid), SIGCONT);
  });
  std::thread watchdog([pid] {
    std::this_thread::sleep_for(std::chrono::seconds(20));
    ::kill(static_cast<pid_t>(pid), SIGCONT);
  });
  watchdog.detach();

  EXPECT_EQ(handle.SetToPrint(kordocs::rtINV, "A\t1\tk", QString(), true), "");
  EXPECT_EQ(handle.LastError().Number, 0);
  EXPECT_GT(paintsDuring, paintsBefore);
}

TEST_F(InterfaceTest, LoggedErrorPopsUpOnceAcrossClientProgramsAndReachesTheLogWindow) {
  // An accounting program that is not installed: opening a session fails and is logged.
  QTemporaryDir books;
  QFile state(books.filePath("qbstate.json"));
  ASSERT_TRUE(state.open(QIODevice::WriteOnly));
  state.write(R"({"installed": false})");
  state.close();
  const ScopedEnv qbState("VORLANE_QB_STATE", state.fileName().toUtf8());

  Interface mine;
  mine.setForErrorLog(true);
  Helper other;
  ASSERT_EQ(other.line(), "owner\t2");
  QSignalSpy messages(&mine, &Interface::Message);
  QSignalSpy popUps(&mine, &Interface::PopUp);
  QSignalSpy responses(&mine, &Interface::Response);
  mine.AddRequest(0, 0, kordocs::dfNONE, 10, QString(), "InvoiceQueryRq", QString(),
                  kordocs::rtINV);

  QStringList otherLines;
  const auto otherPopUps = [&] {
    otherLines << other.lines();
    return otherLines.filter(QRegularExpression("^PopUp\t")).size();
  };
  ASSERT_TRUE(waitFor([&] {
    return messages.size() >= 2 && popUps.size() + otherPopUps() >= 1 && responses.size() >= 1;
  }));
  EXPECT_EQ(messages.at(1).at(1).toString(), korqbcom::MsgNotAvailable);
  EXPECT_TRUE(messages.at(1).at(2).toBool());
  // Three more delivery ticks: nobody gets it a second time.
  QTest::qWait(3500);
  EXPECT_EQ(popUps.size() + otherPopUps(), 1);
  const QString popUp = popUps.isEmpty() ? otherLines.filter(QRegularExpression("^PopUp\t")).at(0)
                                         : "PopUp\t" + popUps.at(0).at(0).toString();
  EXPECT_TRUE(popUp.startsWith("PopUp\t" + QString::number(kordocs::heMISSINGQBXML)))
      << popUp.toStdString();
  EXPECT_EQ(responses.at(0).at(3).toString(), "");  // a logged error carries no version
}

TEST_F(InterfaceTest, HandleWhoseServerCannotStartSaysSoOnEveryCall) {
  qputenv(korqbcom::wire::kProgramVariable, "/nonexistent/korqbcomv");
  Interface handle;
  qunsetenv(korqbcom::wire::kProgramVariable);
  QSignalSpy popUps(&handle, &Interface::PopUp);
  EXPECT_EQ(handle.LastError().Number, korqbcom::wire::kStartFailed);
  EXPECT_EQ(handle.UseErrorLog(), false);
  EXPECT_EQ(handle.LastError().Number, korqbcom::wire::kStartFailed);
  QTest::qWait(50);
  EXPECT_EQ(popUps.count(), 0);
  // The next handle tries again.
  Interface next;
  EXPECT_EQ(next.LastError().Number, 0);
}

TEST_F(InterfaceTest, ServerProgramThatEndsAtOnceFailsTheHandleWithoutWaitingOut) {
  qputenv(korqbcom::wire::kProgramVariable, "/bin/false");
  QElapsedTimer clock;
  clock.start();
  Interface handle;
  qunsetenv(korqbcom::wire::kProgramVariable);
  EXPECT_EQ(handle.LastError().Number, korqbcom::wire::kStartFailed);
  EXPECT_LT(clock.elapsed(), 20000);  // the wait for a started server is 30 s
}
