#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QCborArray>
#include <QCborMap>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

#include "suite/linkserver/client/Wire.h"
#include "testsupport/UnixListener.h"

namespace linktest {

// A stand-in link server for tests that need to say exactly what a handle receives, and when.
// It listens on `path`, takes one client, answers each of its calls at once (GetOwnerID with the
// number SetOwnerID gave, 1 before, every other call with no value), and writes what push() is
// given as one write, so that the client finds it in one read; after hangUp() it closes the
// connection once what was pushed before is written. It runs on a thread of its own: calls of a
// handle on the test's thread are answered while the test waits in them.
class ScriptedServer {
 public:
  explicit ScriptedServer(const QString& path) {
    listener_ = vorlane::test::listenAt(path, 4);
    ready_ = listener_ >= 0 && ::pipe2(wake_, O_CLOEXEC) == 0;
    if (ready_) thread_ = std::thread([this] { serve(); });
  }
  ~ScriptedServer() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    wake();
    if (thread_.joinable()) thread_.join();
    for (const int fd : {listener_, wake_[0], wake_[1]})
      if (fd >= 0) ::close(fd);
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  bool ready() const { return ready_; }
  // True once the client has closed its end.
  bool clientGone() const { return clientGone_; }

  // Writes `frames` to the client in one write (once it is connected).
  void push(const QByteArray& frames) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      outbox_.append(frames);
    }
    wake();
  }
  // Goes away, as a server that ends: the connection is closed after what was pushed.
  void hangUp() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      hangUp_ = true;
    }
    wake();
  }

  static QByteArray popUp(int number, const QString& text) {
    return event(korqbcom::wire::Event::PopUp, {number, text});
  }
  static QByteArray message(int type, const QString& text, bool done, const QString& file) {
    return event(korqbcom::wire::Event::Message, {type, text, done, file});
  }
  static QByteArray response(int type, const QString& xml, const QString& name,
                             const QString& version) {
    return event(korqbcom::wire::Event::Response, {type, xml, name, version});
  }
  // A Response as the link server writes it: a text frame whose text is the XML.
  static QByteArray textResponse(int type, const QString& xml, const QString& name,
                                 const QString& version) {
    korqbcom::wire::TextPieces pieces(xml);
    QByteArray bytes = korqbcom::wire::textFrameHead(
        korqbcom::wire::textEventBody(korqbcom::wire::Event::Response,
                                      {type, nullptr, name, version}, 1),
        pieces.utf8Size());
    while (!pieces.atEnd()) bytes += pieces.next();
    return bytes;
  }

 private:
  static QByteArray event(korqbcom::wire::Event which, const QCborArray& args) {
    return korqbcom::wire::frame(korqbcom::wire::eventBody(which, args));
  }
  void wake() {
    const char byte = 1;
    if (wake_[1] >= 0) (void)!::write(wake_[1], &byte, 1);
  }
  static bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.constData() + done,
                               static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += n;
    }
    return true;
  }
  void serve() {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    korqbcom::wire::FrameReader reader(korqbcom::wire::kMaxCallFrame);
    int owner = 1;
    bool open = true;
    while (open && !stop_) {
      pollfd wanted[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(wanted, 2, -1) <= 0) continue;
      if (wanted[1].revents & POLLIN) {
        char bytes[64];
        (void)!::read(wake_[0], bytes, sizeof bytes);
        QByteArray out;
        bool last = false;
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          out.swap(outbox_);
          last = hangUp_;
        }
        if (!out.isEmpty() && !writeAll(client, out)) break;
        if (last) break;
      }
      if (!(wanted[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char bytes[4096];
      const ssize_t n = ::read(client, bytes, sizeof bytes);
      if (n <= 0) break;
      reader.append(QByteArray(bytes, static_cast<int>(n)));
      QCborMap call;
      while (open && reader.next(call)) {
        const qint64 id = call.value(QStringLiteral("id")).toInteger();
        const auto which =
            static_cast<korqbcom::wire::Call>(call.value(QStringLiteral("call")).toInteger());
        if (which == korqbcom::wire::Call::SetOwnerID)
          owner = static_cast<int>(call.value(QStringLiteral("args")).toArray().at(0).toInteger());
        const QCborValue value =
            which == korqbcom::wire::Call::GetOwnerID ? QCborValue(owner) : QCborValue();
        open = writeAll(client, korqbcom::wire::frame(korqbcom::wire::replyBody(id, value)));
      }
    }
    clientGone_ = true;
    ::close(client);
  }

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  bool ready_ = false;
  std::atomic<bool> stop_ = false;
  bool hangUp_ = false;  // under mutex_
  std::atomic<bool> clientGone_ = false;
  std::mutex mutex_;
  QByteArray outbox_;
  std::thread thread_;
};

}  // namespace linktest
