#include <gtest/gtest.h>

#include <errno.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

#include "suite/linkserver/server/LinkServer.h"
#include "testsupport/UnixListener.h"

using namespace korqbcom;

namespace {

// A listening socket that never takes a connection, its queue filled up by waiting clients: the
// picture of a server busy with a long job.
class BusyServer {
 public:
  explicit BusyServer(const QString& path) {
    listener_ = vorlane::test::listenAt(path, 0);
    if (listener_ < 0) return;
    const sockaddr_un address = vorlane::test::unixAddress(path);
    for (int i = 0; i < 64; ++i) {
      const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      const bool queued =
          ::connect(waiting, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      const int reason = errno;
      if (!queued) {
        ::close(waiting);
        full_ = reason == EAGAIN;
        return;
      }
      waiting_.push_back(waiting);
    }
  }
  ~BusyServer() {
    for (int fd : waiting_) ::close(fd);
    if (listener_ >= 0) ::close(listener_);
  }
  bool full() const { return full_; }

 private:
  int listener_ = -1;
  std::vector<int> waiting_;
  bool full_ = false;
};

}  // namespace

// A server too busy to take a connection is alive: a second server leaves its socket alone and
// ends, instead of removing the socket and serving beside it.
TEST(ListenTest, ASocketWhoseServerIsBusyIsNotTakenForStale) {
  QTemporaryDir dir;
  const QString name = dir.filePath("korqbcomv");
  BusyServer busy(name);
  ASSERT_TRUE(busy.full());
  LinkServer second(ProcessorFactory(), 1000);
  QString error;
  EXPECT_EQ(second.listen(name, error), LinkServer::Listening::OtherServer) << error.toStdString();
  EXPECT_TRUE(QFileInfo(name).exists());
}

// A socket that refuses connections, or no socket at all, is free to take.
TEST(ListenTest, AStaleSocketIsReplacedAndAMissingOneMade) {
  QTemporaryDir dir;
  const QString name = dir.filePath("korqbcomv");
  {
    BusyServer gone(name);  // closed at once: its socket file stays behind, refusing connections
  }
  ASSERT_TRUE(QFileInfo(name).exists());
  QString error;
  {
    LinkServer server(ProcessorFactory(), 1000);
    EXPECT_EQ(server.listen(name, error), LinkServer::Listening::Yes) << error.toStdString();
  }
  QFile::remove(name);
  LinkServer server(ProcessorFactory(), 1000);
  EXPECT_EQ(server.listen(name, error), LinkServer::Listening::Yes) << error.toStdString();
}
