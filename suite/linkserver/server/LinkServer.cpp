#include "suite/linkserver/server/LinkServer.h"

#include <errno.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QLocalSocket>
#include <QLockFile>

#include <algorithm>
#include <cstring>
#include <limits>

#include "suite/linkserver/client/Wire.h"
#include "suite/linkserver/server/Connection.h"

namespace korqbcom {
namespace {

// How long a starting server waits for another starting server.
constexpr int kLockWaitMs = 10000;

enum class Probe { Gone, Ours, OtherUser, Unknown };

// Knocks once on the socket without waiting. Only a refused connection or a missing path means
// that no server is there: a full queue of pending connections, or one that is taken but not yet
// served, belongs to a server that is alive but busy.
Probe probe(const QString& name, QString& error) {
  const QByteArray path = QFile::encodeName(name);
  sockaddr_un address{};
  if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
    error = QStringLiteral("The socket path %1 is too long.").arg(name);
    return Probe::Unknown;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = qt_error_string(errno);
    return Probe::Unknown;
  }
  Probe found = Probe::Unknown;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    found = wire::peerIsSameUser(fd) ? Probe::Ours : Probe::OtherUser;
  else if (errno == ECONNREFUSED || errno == ENOENT)
    found = Probe::Gone;
  else if (errno == EAGAIN || errno == EINPROGRESS)
    found = Probe::Ours;  // the queue is full: the server is there (and the folder is ours)
  else
    error = QStringLiteral("The socket %1 cannot be tried: %2").arg(name, qt_error_string(errno));
  ::close(fd);
  return found;
}

}  // namespace

LinkServer::LinkServer(ProcessorFactory factory, int graceMs, QObject* parent)
    : QObject(parent), factory_(std::move(factory)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &LinkServer::onNewConnection);
  grace_.setSingleShot(true);
  grace_.setInterval(graceMs);
  connect(&grace_, &QTimer::timeout, this, &LinkServer::StopServerIfIdle);
}

LinkServer::~LinkServer() {
  // Connections detach their handles as they go; the server's objects go after them.
  ending_ = true;
  for (Connection* connection : findChildren<Connection*>(Qt::FindDirectChildrenOnly))
    delete connection;
  worker_.reset();  // closes any open session
  context_.reset();
}

LinkServer::Listening LinkServer::listen(const QString& name, QString& error) {
  // One starting server at a time decides whether the socket is live or stale.
  QLockFile lock(name + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockWaitMs)) {
    error = QStringLiteral("Another link server is starting.");
    return Listening::Failed;
  }
  switch (probe(name, error)) {
    case Probe::Ours: return Listening::OtherServer;
    case Probe::OtherUser:
      error = QStringLiteral("Another user's program answers on %1.").arg(name);
      return Listening::Failed;
    case Probe::Unknown: return Listening::Failed;
    case Probe::Gone: break;
  }
  QLocalServer::removeServer(name);
  if (!server_.listen(name)) {
    error = server_.errorString();
    return Listening::Failed;
  }
  grace_.start();
  return Listening::Yes;
}

void LinkServer::onNewConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // Only this user's programs may use the server.
    if (ending_ || !wire::peerIsSameUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    new Connection(*this, socket);
  }
}

std::unique_ptr<ClientHandle> LinkServer::AttachClient(CallFailure& failure) {
  if (ending_) {
    failure = {wire::kDisconnected, QStringLiteral("The link server is ending.")};
    return nullptr;
  }
  if (!context_) StartServer();
  handles_.removeAll(nullptr);
  int owner = clientCount_ + 1;
  const auto held = [this](int number) {
    return std::any_of(handles_.cbegin(), handles_.cend(), [number](const QPointer<ClientHandle>& h) {
      return h->OwnerID() == number;
    });
  };
  while (owner < std::numeric_limits<int>::max() && held(owner)) ++owner;
  auto handle = std::make_unique<ClientHandle>(
      *context_, owner, fallbackMs_ > 0 ? fallbackMs_ : ResponseController::kInterval);
  if (handle->HandleID() == 0) {
    failure = {QueueOverflowError, QueueOverflowText};
    return nullptr;
  }
  grace_.stop();
  ++clientCount_;
  handles_.append(handle.get());
  return handle;
}

void LinkServer::DetachClient() {
  --clientCount_;
  StopServerIfIdle();
}

bool LinkServer::Print(PrintBatch batch, SessionWorker::PrintDone done) {
  return worker_ && !ending_ && worker_->Print(std::move(batch), this, std::move(done));
}

void LinkServer::StartServer() {
  clientCount_ = 0;
  context_ = std::make_unique<ServerContext>(factory_);
  // The last handle may go while the session work is in hand: the server ends once that is done.
  connect(context_.get(), &ServerContext::workEnded, this, &LinkServer::StopServerIfIdle,
          Qt::QueuedConnection);
  worker_ = std::make_unique<SessionWorker>(*context_, fallbackMs_);
}

void LinkServer::StopServerIfIdle() {
  if (clientCount_ != 0 || ending_) return;
  // The work in hand finishes first, and the socket stays open meanwhile: a program that comes
  // now is served here rather than by a second server with a session of its own.
  if (context_ && context_->WorkInHand()) return;
  ending_ = true;
  server_.close();
  emit finished();
}

}  // namespace korqbcom
