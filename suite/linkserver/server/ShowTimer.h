#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace korqbcom {

class QBSession;
class ServerContext;

// Shows queued transactions and list entries in the accounting program: every tick takes each
// queued show request once and sends the matching display request (qbXML 3.0 and CA3.0 only).
// The client gets no answer; a failure is logged.
class ShowTimer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kInterval = 500;

  // Starts ticking at once.
  ShowTimer(ServerContext& context, QBSession& session, int intervalMs = kInterval,
            QObject* parent = nullptr);

  // One tick of the timer.
  void Tick();
  // Each opens its own session on `FileName` (or borrows the batch's) and closes it; true when
  // the display request was sent.
  bool ShowTransaction(const QString& TransactionID, int RequestType, const QString& FileName);
  bool ShowList(const QString& ListID, int RequestType, const QString& FileName);

 private:
  bool show(int displayType, const QString& typeElement, const QString& idElement,
            const QString& member, const QString& id, int requestType, const QString& fileName);

  ServerContext& context_;
  QBSession& session_;
  QTimer tmrShow_;
};

}  // namespace korqbcom
