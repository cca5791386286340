#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace korqbcom {

class ServerContext;

// The delivery timer of one client handle: every tick it takes the queued messages and responses
// meant for its owner number out of the server's queues and raises them, messages first, each
// kind in queue order. Messages with a negative owner are pop-ups for whichever controller finds
// them first; responses with a negative owner (logged errors) go to the first controller that is
// for the error log.
class ResponseController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kInterval = 1000;

  // Starts ticking at once; the owner number is 0 until set.
  explicit ResponseController(ServerContext& context, int intervalMs = kInterval,
                              QObject* parent = nullptr);

  void setOwnerID(int owner) { owner_ = owner; }
  bool ForErrorLog() const { return forErrorLog_; }
  void setForErrorLog(bool on) { forErrorLog_ = on; }

  // One tick of the timer.
  void Check();

 signals:
  void Response(int RequestType, const QString& XMLString, const QString& Name,
                const QString& Version);
  void Message(int RequestType, const QString& Text, bool Done, const QString& FileName);
  void PopUp(int ErrorNumber, const QString& Text);

 private:
  ServerContext& context_;
  QTimer tmrCheck_;
  int owner_ = 0;
  bool forErrorLog_ = false;
};

}  // namespace korqbcom
