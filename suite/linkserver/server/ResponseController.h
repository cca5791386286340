#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "suite/linkserver/core/PostedCall.h"

namespace korqbcom {

class Msg;
class ServerContext;

// The delivery timer of one client handle: it takes the queued messages and responses meant for
// its handle out of the server's queues and raises them, messages first, each kind in queue order;
// what is queued while it raises them waits for the next look, so that a request's messages never
// come after its response.
// It looks as soon as control is back in the event loop after something was queued; its timer is
// only the fallback. An entry queued by a handle goes to that handle alone; an entry without one
// goes by owner number. A pop-up goes to its handle, or, when it has none, to whichever
// controller finds it first (so does a message with a negative owner and no handle); responses
// with a negative owner and no handle (logged errors) go to the first controller that is for the
// error log.
class ResponseController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kInterval = 1000;

  // Starts ticking at once; the owner number and the handle are 0 until set.
  explicit ResponseController(ServerContext& context, int intervalMs = kInterval,
                              QObject* parent = nullptr);

  void setOwnerID(int owner);
  void setHandleID(int handle) { handle_ = handle; }
  bool ForErrorLog() const { return forErrorLog_; }
  void setForErrorLog(bool on);

  // While held, nothing is delivered; on release it looks at once.
  void setHeld(bool held);

  // One tick of the timer. A tick that comes while this controller is raising an event (a slot
  // that runs the event loop) is left to the walk in progress, which looks again when it is done.
  void Check();
  // Runs a tick once control is back in the event loop (several calls before then run one).
  void Wake();

 signals:
  void Response(int RequestType, const QString& XMLString, const QString& Name,
                const QString& Version);
  void Message(int RequestType, const QString& Text, bool Done, const QString& FileName);
  void PopUp(int ErrorNumber, const QString& Text);

 private:
  // One walk over both queues; false when the controller was deleted meanwhile.
  bool walk();
  bool isMine(int owner, int handle) const;
  enum class Take { Nothing, PopUp, Message };
  // How this controller raises `message`, if at all.
  Take take(const Msg& message) const;

  ServerContext& context_;
  QTimer tmrCheck_;
  int owner_ = 0;
  int handle_ = 0;
  bool forErrorLog_ = false;
  bool checking_ = false;
  bool lookAgain_ = false;
  bool held_ = false;
  PostedCall wake_{this, [this] { Check(); }};
};

}  // namespace korqbcom
