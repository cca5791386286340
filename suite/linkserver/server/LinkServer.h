#pragma once

#include <QLocalServer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/server/ClientHandle.h"
#include "suite/linkserver/server/SessionWorker.h"

namespace korqbcom {

// The link server process: listens on the per-user socket, attaches a client handle for each
// connection that asks, starts the server's objects with the first handle and ends when the last
// handle has gone and the session work in hand is finished (or when no handle attaches within the
// grace time after the start). Until then it goes on serving: a program that comes while the
// work finishes is served by this server, so that only one ever holds a session on the company
// file. The session work runs on a thread of its own (SessionWorker); this object's thread only
// takes calls and delivers events, so it answers every call at once.
class LinkServer : public QObject {
  Q_OBJECT

 public:
  // How long a server that no handle ever attached waits before it ends.
  static constexpr int kGraceMs = 30000;

  enum class Listening { Yes, OtherServer, Failed };

  LinkServer(ProcessorFactory factory, int graceMs = kGraceMs, QObject* parent = nullptr);
  ~LinkServer() override;

  // Listens on `name`. A socket left by a server that is gone (connecting is refused) is removed
  // first; when a server is there, even one too busy to take the connection, OtherServer is
  // returned and nothing is changed.
  Listening listen(const QString& name, QString& error);

  // Null until the first handle attaches.
  ServerContext* Context() const { return context_.get(); }

  // The interval of the request loop's, the show timer's and the delivery timers' fallback ticks,
  // for the objects made from now on; 0 or less: their usual intervals.
  void setFallbackInterval(int milliseconds) { fallbackMs_ = milliseconds; }

  // Attaches a handle, starting the server's objects with the first; null with the reason in
  // `failure` when the server is ending. Its default owner number counts the live handles, and
  // passes over any number a live handle holds.
  std::unique_ptr<ClientHandle> AttachClient(CallFailure& failure);
  void DetachClient();

  // Queues a print batch on the session work's thread; `done` gets its answer on this object's
  // thread (see SessionWorker::Print). False at once when the server is ending.
  bool Print(PrintBatch batch, SessionWorker::PrintDone done);

 signals:
  // The server has no handle left (or never got one): the process should end.
  void finished();

 private:
  void onNewConnection();
  void StartServer();
  void StopServerIfIdle();

  ProcessorFactory factory_;
  QLocalServer server_;
  QTimer grace_;
  // The server's objects, from the first handle on.
  std::unique_ptr<ServerContext> context_;
  std::unique_ptr<SessionWorker> worker_;
  // The handles attached, for their owner numbers; a released one is null.
  QList<QPointer<ClientHandle>> handles_;
  int clientCount_ = 0;
  int fallbackMs_ = 0;
  bool ending_ = false;
};

}  // namespace korqbcom
