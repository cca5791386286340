#pragma once

#include "app/shell/LinkClient.h"
#include "app/shell/ShellContext.h"
#include "korqbcom/LinkServer.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace vorlane::shelltest {

class FakeLinkServer;

// A link-server handle that records every call and raises canned events at once, inside the call
// that causes them (or when the test says). Made by FakeLinkServer::factory().
class FakeLinkClient : public LinkClient {
  Q_OBJECT

 public:
  struct Request {
    double FromDate = 0;
    double ToDate = 0;
    int DateFilter = 0;
    int Max = 0;
    QString XMLString;
    QString Name;
    QString SourcePath;
    int RequestType = 0;
  };

  explicit FakeLinkClient(FakeLinkServer& Server);

  int OwnerID() override { return m_ownerID; }
  void setOwnerID(int value) override;
  // Records the request and raises Message(RequestType, "Submitted search request, please
  // wait ...", false, ""); then answers with the server's canned events for that request type
  // (see FakeLinkServer::answers), at once or on deliverPending().
  void AddRequest(double FromDate, double ToDate, kordocs::DateFilterTypes DateFilter, int Max,
                  const QString& XMLString, const QString& Name, const QString& SourcePath,
                  kordocs::RequestTypes RequestType) override;
  void InteractiveShow(const QString& ID, kordocs::RequestTypes RequestType,
                       const QString& FileName, const QString& Version) override;
  // Returns the server's setToPrintResult.
  QString SetToPrint(kordocs::RequestTypes RequestType, const QString& TransactionIDs,
                     const QString& FileName, bool Enable, short Block, bool Fast) override;
  void setForErrorLog(bool value) override;
  bool ForErrorLog() const { return m_forErrorLog; }
  QString LogFile() override;
  void ClearLog() override;
  bool UseErrorLog() override;
  void setUseErrorLog(bool value) override;
  korqbcom::CallError LastError() const override { return lastError; }

  // Raise an event now, as the real handle's delivery would.
  void emitResponse(int RequestType, const QString& XMLString, const QString& Name = QString(),
                    const QString& Version = QStringLiteral("3.0"));
  void emitMessage(int RequestType, const QString& Text, bool Done = false,
                   const QString& FileName = QString());
  void emitPopUp(int ErrorNumber, const QString& Text);
  // Raises the canned events held back while the server's deliverAtOnce was false.
  void deliverPending();

  // Every call, as "Name(arg, arg, ...)", in order (events raised are not listed).
  QStringList calls;
  QList<Request> requests;
  korqbcom::CallError lastError;

 private:
  struct Pending {
    bool IsResponse = true;
    korqbcom::ResponseEvent Response;
    korqbcom::MessageEvent Message;
  };
  void raise(const Pending& event);

  FakeLinkServer& m_server;
  int m_ownerID = 0;
  bool m_forErrorLog = false;
  QList<Pending> m_pending;
};

// What the fake handles share, as the real link server is shared by all handles: the error log
// setting and file, the canned answers, and the handles made so far.
class FakeLinkServer {
 public:
  // A factory for ShellContext::setLinkClientFactory; this server must outlive the handles.
  ShellContext::LinkClientFactory factory();

  // Canned answers per request type, raised in the order queued by the next AddRequest of that
  // type (which takes them all): a response or a message.
  void queueResponse(int RequestType, const QString& XMLString, const QString& Name = QString(),
                     const QString& Version = QStringLiteral("3.0"));
  void queueMessage(int RequestType, const QString& Text, bool Done,
                    const QString& FileName = QString());

  // The handles made, in order; an entry is null once its handle was released.
  QList<QPointer<FakeLinkClient>> clients;
  FakeLinkClient* last() const { return clients.isEmpty() ? nullptr : clients.last().data(); }

  bool deliverAtOnce = true;
  bool useErrorLog = false;
  QString logFile = QStringLiteral("/nonexistent/korqbcomv.log");
  int clearLogCalls = 0;
  QString setToPrintResult;

 private:
  friend class FakeLinkClient;
  struct Answer {
    bool IsResponse = true;
    korqbcom::ResponseEvent Response;
    korqbcom::MessageEvent Message;
  };
  QHash<int, QList<Answer>> m_answers;
};

}  // namespace vorlane::shelltest
