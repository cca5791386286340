#pragma once

#include <QCborMap>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

#include "suite/linkserver/client/Wire.h"
#include "suite/linkserver/server/ClientHandle.h"
#include "suite/linkserver/server/PrintFlags.h"

namespace korqbcom {

class LinkServer;

// One client connection: it reads the client's calls, runs them on its handle and writes the
// replies, and writes the events of the handle's delivery timer. A connection holds a handle
// from its Attach call on; when it drops, the handle is detached at once. While a call waits for
// the session work (a print batch), the client is sent a keep-alive every wire::kKeepAliveMs, so
// that it goes on waiting however long the work ahead of it takes.
class Connection : public QObject {
  Q_OBJECT

 public:
  Connection(LinkServer& server, QLocalSocket* socket);
  ~Connection() override;

 private:
  void read();
  void run(const QCborMap& body);
  void reply(const QCborMap& body);
  // The call's answer, or nothing when it is answered later (a print batch).
  std::optional<QCborValue> runCall(wire::Call call, qint64 id, const QCborArray& args,
                                    CallFailure& failure);
  // Queues the print batch the call `id` asks for; its answer goes out when the batch is done.
  void print(qint64 id, PrintBatch batch);
  void printDone(qint64 id, const std::optional<QString>& result);
  void keepAlive();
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
  QTimer keepAlive_;
  int printsInHand_ = 0;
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
