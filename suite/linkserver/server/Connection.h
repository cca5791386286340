#pragma once

#include <QCborMap>
#include <QLocalSocket>
#include <QObject>

#include <memory>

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
  void relay(wire::Event event, const QCborArray& args, const char* member);
  void dropped();

  LinkServer& server_;
  QLocalSocket* socket_;
  wire::FrameReader reader_;
  std::unique_ptr<ClientHandle> handle_;
};

}  // namespace korqbcom
