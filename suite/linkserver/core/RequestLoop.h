#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "suite/linkserver/core/PostedCall.h"
#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/Session.h"

namespace korqbcom {

// The request processor's request loop: each tick that finds requests in the pending queue
// handles all of them in one batch inside one session, queueing for each request's owner its
// progress messages and its response. A request queued while no batch runs starts one as soon as
// control is back in the event loop; the timer is only the fallback. Between two requests the
// batch yields to the event loop; a tick that falls due meanwhile returns at once, and requests
// queued meanwhile join the batch. A batch on a thread whose interruption was requested ends
// after the request in hand, leaving the rest queued.
// The requests of a client handle that is released are dropped; one in hand finishes, and what
// it answers is not queued.
// It also keeps the status text and the state of the "log errors" switch that the request
// processor form shows.
//
// The context and the session must outlive the loop. Whatever runs during a yield may use or
// close the session; the loop reopens it for its next request. A loop deleted during a yield
// returns from its batch without touching anything, so delete it before its session.
class RequestLoop : public QObject {
  Q_OBJECT

 public:
  static constexpr int DefaultInterval = 1000;

  // Starts the timer with `interval` milliseconds.
  RequestLoop(ServerContext& context, QBSession& session, int interval = DefaultInterval,
              QObject* parent = nullptr);

  int Interval() const { return timer_.interval(); }
  void setInterval(int milliseconds) { timer_.setInterval(milliseconds); }

  QString StatusText() const { return statusText_; }
  // Whether the "log errors" box is checked; checking or clearing it switches the error log.
  bool LogErrorsChecked() const { return logErrorsChecked_; }
  void setLogErrorsChecked(bool checked);
  // A batch is running (and may be yielding).
  bool InBatch() const { return inBatch_; }

 public slots:
  // One tick of the timer.
  void Tick();
  // Runs a tick once control is back in the event loop (several calls before then run one): the
  // client's call that queued the request returns first, and a wake while a batch yields finds
  // the batch running and leaves the request to it.
  void Wake();

 signals:
  void statusTextChanged(const QString& text);
  void logErrorsCheckedChanged(bool checked);

 private:
  void setStatusText(const QString& text);
  // Handles one request; false when the batch must end.
  bool handle(Trans::Record request);

  ServerContext& context_;
  QBSession& session_;
  QTimer timer_;
  QString statusText_;
  bool logErrorsChecked_ = false;
  bool inBatch_ = false;
  PostedCall wake_{this, [this] { Tick(); }};
};

}  // namespace korqbcom
