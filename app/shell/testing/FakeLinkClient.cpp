/*
 * Fake link-server handles for the shell tests. Each FakeLinkClient logs its calls as text in
 * `calls` and reads or writes the settings of the FakeLinkServer it was made with. Answers queued
 * on the server with queueResponse and queueMessage wait, per request type, until an AddRequest of
 * that type takes them all. AddRequest then emits the submitted message and either raises the
 * answers at once or parks them in m_pending for deliverPending. The server hands ShellContext a
 * factory whose handles hold a reference back to it, so the server must outlive every handle.
 */
#include "app/shell/testing/FakeLinkClient.h"

namespace vorlane::shelltest {

FakeLinkClient::FakeLinkClient(FakeLinkServer& Server) : m_server(Server) {}

void FakeLinkClient::setOwnerID(int value) {
  calls << QStringLiteral("setOwnerID(%1)").arg(value);
  m_ownerID = value;
}

void FakeLinkClient::AddRequest(double FromDate, double ToDate,
                                kordocs::DateFilterTypes DateFilter, int Max,
                                const QString& XMLString, const QString& Name,
                                const QString& SourcePath, kordocs::RequestTypes RequestType) {
  // The request type is logged as its integer: a request of type 3 named "Invoices" logs
  // "AddRequest(3, Invoices)".
  calls << QStringLiteral("AddRequest(%1, %2)").arg(int(RequestType)).arg(Name);
  requests.append({FromDate, ToDate, int(DateFilter), Max, XMLString, Name, SourcePath,
                   int(RequestType)});
  // The answers are copied out and the server's list is removed before any event is raised. A
  // handler that calls AddRequest again for the same type therefore finds nothing queued instead
  // of replaying the same answers.
  QList<Pending> answers;
  for (const auto& answer : m_server.m_answers.value(RequestType))
    answers.append({answer.IsResponse, answer.Response, answer.Message});
  m_server.m_answers.remove(RequestType);

  // A handler of these signals may destroy this handle. The QPointer then turns null, and the
  // returns below stop before any member is touched.
  QPointer<FakeLinkClient> alive(this);
  emit Message(RequestType, korqbcom::MsgSubmitted, false, QString());
  if (!alive) return;
  // Held-back answers go behind any left over from earlier requests and keep their queued order.
  if (!m_server.deliverAtOnce) {
    m_pending += answers;
    return;
  }
  for (const Pending& event : answers) {
    raise(event);
    // Later answers are dropped if a handler destroyed the handle.
    if (!alive) return;
  }
}

void FakeLinkClient::InteractiveShow(const QString& ID, kordocs::RequestTypes RequestType,
                                     const QString& FileName, const QString& Version) {
  // The two-string arg fills %3 and %4 in one pass, so a % sign inside FileName is not taken as a
  // marker for Version.
  calls << QStringLiteral("InteractiveShow(%1, %2, %3, %4)")
               .arg(ID)
               .arg(int(RequestType))
               .arg(FileName, Version);
}

QString FakeLinkClient::SetToPrint(kordocs::RequestTypes RequestType,
                                   const QString& TransactionIDs, const QString& FileName,
                                   bool Enable, short Block, bool Fast) {
  // The three-string arg fills %2 to %4 in one pass; Block and Fast then fill %5 and %6.
  calls << QStringLiteral("SetToPrint(%1, %2, %3, %4, %5, %6)")
               .arg(int(RequestType))
               .arg(TransactionIDs, FileName, Enable ? "true" : "false")
               .arg(Block)
               .arg(Fast ? "true" : "false");
  // This is an empty QString unless the test sets setToPrintResult.
  return m_server.setToPrintResult;
}

void FakeLinkClient::setForErrorLog(bool value) {
  calls << QStringLiteral("setForErrorLog(%1)").arg(value ? "true" : "false");
  m_forErrorLog = value;
}

QString FakeLinkClient::LogFile() {
  calls << QStringLiteral("LogFile()");
  return m_server.logFile;
}

void FakeLinkClient::ClearLog() {
  calls << QStringLiteral("ClearLog()");
  // The count lives on the server, so clears through any handle add up in one number.
  ++m_server.clearLogCalls;
}

bool FakeLinkClient::UseErrorLog() {
  calls << QStringLiteral("UseErrorLog()");
  return m_server.useErrorLog;
}

void FakeLinkClient::setUseErrorLog(bool value) {
  calls << QStringLiteral("setUseErrorLog(%1)").arg(value ? "true" : "false");
  // Stored on the server, so the new value is what UseErrorLog returns on every handle.
  m_server.useErrorLog = value;
}

void FakeLinkClient::emitResponse(int RequestType, const QString& XMLString, const QString& Name,
                                  const QString& Version) {
  // The int is cast without a range check, so any value reaches the handlers.
  emit Response(static_cast<kordocs::RequestTypes>(RequestType), XMLString, Name, Version);
}

void FakeLinkClient::emitMessage(int RequestType, const QString& Text, bool Done,
                                 const QString& FileName) {
  emit Message(static_cast<kordocs::RequestTypes>(RequestType), Text, Done, FileName);
}

void FakeLinkClient::emitPopUp(int ErrorNumber, const QString& Text) {
  emit PopUp(ErrorNumber, Text);
}

void FakeLinkClient::deliverPending() {
  // takeFirst removes each event before it is raised, so a handler calling deliverPending again
  // cannot raise it twice. The loop ends if a handler destroyed the handle.
  QPointer<FakeLinkClient> alive(this);
  while (alive && !m_pending.isEmpty()) raise(m_pending.takeFirst());
}

void FakeLinkClient::raise(const Pending& event) {
  // Both event structs are always present; IsResponse picks which one's fields are used.
  if (event.IsResponse)
    emitResponse(event.Response.RequestType, event.Response.XMLString, event.Response.Name,
                 event.Response.Version);
  else
    emitMessage(event.Message.RequestType, event.Message.Message, event.Message.Done,
                event.Message.FileName);
}

ShellContext::LinkClientFactory FakeLinkServer::factory() {
  // Ownership of each handle goes to the caller through the unique_ptr. `clients` keeps a QPointer
  // only, so an entry reads null once that handle is deleted.
  return [this]() -> std::unique_ptr<LinkClient> {
    auto client = std::make_unique<FakeLinkClient>(*this);
    clients.append(client.get());
    return client;
  };
}

void FakeLinkServer::queueResponse(int RequestType, const QString& XMLString, const QString& Name,
                                   const QString& Version) {
  Answer answer;
  answer.Response = {RequestType, XMLString, Name, Version};
  // operator[] creates the list on the first answer of a type; later answers queue behind it.
  m_answers[RequestType].append(answer);
}

void FakeLinkServer::queueMessage(int RequestType, const QString& Text, bool Done,
                                  const QString& FileName) {
  Answer answer;
  // Cleared because an Answer is a response by default.
  answer.IsResponse = false;
  answer.Message = {RequestType, Text, Done, FileName};
  m_answers[RequestType].append(answer);
}

}  // namespace vorlane::shelltest
