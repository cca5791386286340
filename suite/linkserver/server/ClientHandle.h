#pragma once

#include <QObject>
#include <QString>

#include "suite/linkserver/server/ResponseController.h"

namespace korqbcom {

class ServerContext;

// How a call of a client handle failed; Number 0 when it did not.
struct CallFailure {
  int Number = 0;
  QString Description;
};

// The server's side of one client handle: its owner number, its delivery timer, and what its
// calls do. The events of its delivery timer are raised as its own signals. Each handle has a
// number of the server's own, never given twice in a process: the answers to its requests are
// routed by it, so they reach this handle alone whatever owner numbers the clients chose.
class ClientHandle : public QObject {
  Q_OBJECT

 public:
  ClientHandle(ServerContext& context, int ownerId,
               int deliveryIntervalMs = ResponseController::kInterval, QObject* parent = nullptr);
  // Drops what the handle queued and what waits for it: its requests are not sent, and its
  // responses and messages are not kept.
  ~ClientHandle() override;

  CallFailure InteractiveShow(const QString& ID, int RequestType, const QString& FileName,
                              const QString& Version);
  // While a print batch of the handle runs, its events wait: the client hears nothing from the
  // server but the batch's answer until then. Holds nest.
  void holdDelivery();
  void releaseDelivery();
  int OwnerID() const { return ownerId_; }
  void setOwnerID(int value);
  // 0 when the server has run out of numbers.
  int HandleID() const { return handleId_; }
  bool ForErrorLog() const { return frmResp_.ForErrorLog(); }
  void setForErrorLog(bool value) { frmResp_.setForErrorLog(value); }
  QString LastFile() const;
  void ClearLog();
  CallFailure setUseErrorLog(bool value);
  bool UseErrorLog() const;
  QString LogFile() const;
  QString Version() const;
  // Queues the request and raises Message with the submitted text; nothing is raised when the
  // request could not be queued.
  CallFailure AddRequest(double FromDate, double ToDate, int DateFilter, int Max,
                         const QString& XMLString, const QString& Name, const QString& SourcePath,
                         int RequestType);

 signals:
  void Response(int RequestType, const QString& XMLString, const QString& Name,
                const QString& Version);
  void Message(int RequestType, const QString& Text, bool Done, const QString& FileName);
  void PopUp(int ErrorNumber, const QString& Text);

 private:
  ServerContext& context_;
  ResponseController frmResp_;
  int ownerId_;
  int handleId_;
  int holds_ = 0;
};

}  // namespace korqbcom
