#pragma once

#include <QCborMap>
#include <QLocalSocket>
#include <QObject>

#include <deque>
#include <memory>
#include <optional>

#include "suite/linkserver/client/Wire.h"
#include "suite/linkserver/server/ClientHandle.h"

namespace korqbcom {

class LinkServer;

// One client connection: it reads the client's calls, runs them on its handle and writes the
// replies, and writes the events of the handle's delivery timer. A connection holds a handle
// from its Attach call on; when it drops, the handle is detached at once.
class Connection : public QObject {
  Q_OBJECT

 public:
  Connection(LinkServer& server, QLocalSocket* socket);
  ~Connection() override;

 private:
  void read();
  void run(const QCborMap& body);
  void reply(const QCborMap& body);
  QCborValue runCall(wire::Call call, const QCborArray& args, CallFailure& failure);
  void relay(wire::Event event, const QCborArray& args, const char* member,
             const QString* text = nullptr);
  // Queues bytes (and the text of a text frame) behind what waits; writes while the socket
  // holds little.
  void send(QByteArray bytes, std::optional<wire::TextPieces> text = std::nullopt);
  void writeOut();
  void dropped();

  LinkServer& server_;
  QLocalSocket* socket_;
  wire::FrameReader reader_;
  std::unique_ptr<ClientHandle> handle_;
  // What waits to be written, in order. A long text is made into UTF-8 a piece at a time as the
  // socket drains, so that the event loop is never held up by a copy of the whole.
  struct Outgoing {
    QByteArray bytes;
    std::optional<wire::TextPieces> text;  // written after bytes
  };
  std::deque<Outgoing> outbox_;
  bool writing_ = false;
};

}  // namespace korqbcom
