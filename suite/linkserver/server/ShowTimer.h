#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "suite/linkserver/core/PostedCall.h"

namespace korqbcom {

class QBSession;
class ServerContext;

// Shows queued transactions and list entries in the accounting program: every tick takes each
// queued show request once and sends the matching display request (qbXML 3.0 and CA3.0 only).
// The client gets no answer; a failure is logged. A queued show is looked at as soon as control
// is back in the event loop (also while a batch of the request loop yields); the timer is only
// the fallback. A tick that comes while one runs is left to it, and it looks again when done.
class ShowTimer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kInterval = 500;

  // Starts ticking at once.
  ShowTimer(ServerContext& context, QBSession& session, int intervalMs = kInterval,
            QObject* parent = nullptr);

  // One tick of the timer.
  void Tick();
  // Runs a tick once control is back in the event loop (several calls before then run one).
  void Wake();
  // Each opens its own session on `FileName` (or borrows the batch's) and closes it; true when
  // the display request was sent.
  bool ShowTransaction(const QString& TransactionID, int RequestType, const QString& FileName);
  bool ShowList(const QString& ListID, int RequestType, const QString& FileName);

 private:
  bool show(int displayType, const QString& typeElement, const QString& idElement,
            const QString& member, const QString& id, int requestType, const QString& fileName);

  // One walk over the queue; false when the timer was deleted meanwhile.
  bool walk();

  ServerContext& context_;
  QBSession& session_;
  QTimer tmrShow_;
  bool showing_ = false;
  bool lookAgain_ = false;
  PostedCall wake_{this, [this] { Tick(); }};
};

}  // namespace korqbcom
