/*
 * Sends display requests for queued show entries through the shared session. Tick is driven by the
 * fallback timer and by Wake, which the context's showQueued signal triggers through a posted
 * call. Tick refuses re-entry with showing_ and repeats walk while a nested tick has set
 * lookAgain_. walk takes each entry off the queue before showing it and picks ShowTransaction or
 * ShowList by its interactive type. Both go through show, which opens a session on the file, fills
 * the display template, sends it and closes the session.
 */
#include "suite/linkserver/server/ShowTimer.h"

#include <QPointer>

#include "suite/linkserver/core/RequestBuilder.h"
#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/Session.h"

namespace korqbcom {

ShowTimer::ShowTimer(ServerContext& context, QBSession& session, int intervalMs, QObject* parent)
    : QObject(parent), context_(context), session_(session) {
  tmrShow_.setInterval(intervalMs);
  connect(&tmrShow_, &QTimer::timeout, this, &ShowTimer::Tick);
  connect(&context_, &ServerContext::showQueued, this, &ShowTimer::Wake);
  tmrShow_.start();
}

void ShowTimer::Wake() { wake_.post(); }

void ShowTimer::Tick() {
  // A show that lets the event loop run must not have another sent inside it: the other would
  // use and close its session.
  if (showing_) {
    lookAgain_ = true;
    return;
  }
  showing_ = true;
  do {
    lookAgain_ = false;
    // On deletion it returns at once without touching members; showing_ is left set, but the
    // object is gone.
    if (!walk()) return;  // deleted while a show ran
  } while (lookAgain_);
  showing_ = false;
}

bool ShowTimer::walk() {
  // Becomes null if the timer is destroyed while a show runs the event loop.
  const QPointer<ShowTimer> alive(this);
  ToShows& queue = context_.ShowQueue();
  for (const ToShows::Record& entry : queue.NewEnum()) {
    if (entry->Done()) continue;
    const ServerContext::WorkScope work(context_);
    // Taken before it is shown, so that nothing can show it a second time; one that its
    // handle's release took out first is not shown at all.
    if (!queue.Remove(entry->Key())) continue;
    entry->setDone(true);
    const auto type = static_cast<kordocs::RequestTypes>(entry->RequestType());
    // Entries with any other interactive type are taken off the queue and marked done without
    // being shown.
    const AskingHandleScope asking(session_, entry->Handle());
    switch (context_.ServerEnumStrings().InteractiveType(type, entry->Version())) {
      case kordocs::itTRAN:
        ShowTransaction(entry->ID(), entry->RequestType(), entry->FileName());
        break;
      case kordocs::itLIST:
        ShowList(entry->ID(), entry->RequestType(), entry->FileName());
        break;
      default:
        break;
    }
    if (!alive) return false;
  }
  return true;
}

bool ShowTimer::ShowTransaction(const QString& TransactionID, int RequestType,
                                const QString& FileName) {
  return show(kordocs::rtTXNDISPLAY, QStringLiteral("TxnDisplayModType"), QStringLiteral("TxnID"),
              QStringLiteral("ShowTransaction"), TransactionID, RequestType, FileName);
}

bool ShowTimer::ShowList(const QString& ListID, int RequestType, const QString& FileName) {
  return show(kordocs::rtLIST, QStringLiteral("ListDisplayModType"), QStringLiteral("ListID"),
              QStringLiteral("ShowList"), ListID, RequestType, FileName);
}

bool ShowTimer::show(int displayType, const QString& typeElement, const QString& idElement,
                     const QString& member, const QString& id, int requestType,
                     const QString& fileName) {
  if (session_.BatchReopened()) session_.CloseQB();
  session_.OpenQB(fileName, true);
  bool sent = false;
  // When OpenQB gives no session, nothing is sent, the session is still closed and false is
  // returned; the same holds when the template does not parse.
  if (session_.HasSession()) {
    const kordocs::EnumStrings& vocabulary = context_.ServerEnumStrings();
    const auto display = static_cast<kordocs::RequestTypes>(displayType);
    platform::xml::Document doc = platform::xml::Document::parse(
        context_.ServerDocuments().RequestXML(vocabulary.GetCode(display), kordocs::CallerCode));
    if (!doc.isNull()) {
      ClearTemplateValues(doc);
      const QString request = vocabulary.QueryName(display);
      // The type element gets the request name of the entry's original request type, and the id
      // element gets the entry's ID. Pruning then removes every element left empty.
      SetElementValue(doc, request, typeElement, QString(),
                      vocabulary.RequestName(static_cast<kordocs::RequestTypes>(requestType)));
      SetElementValue(doc, request, idElement, QString(), id);
      PruneEmptyElements(doc);
      QString response;
      const platform::requestprocessor::Result result =
          session_.Processor()->ProcessRequest(session_.Ticket(), doc.xml(), response);
      if (!result.ok()) {
        // The session stays open: the next batch or show closes or borrows it.
        context_.LogError(result.hresult, result.description, QStringLiteral("frmQBRP"), member,
                          nullptr, session_.AskingHandle());
        // Returns before CloseQB, so a failed send leaves the session open.
        return false;
      }
      sent = true;
    }
  }
  session_.CloseQB();
  return sent;
}

}  // namespace korqbcom
