#include "suite/linkserver/core/RequestLoop.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include "korqbcom/LinkServer.h"
#include "suite/linkserver/core/RequestBuilder.h"

namespace korqbcom {

namespace {
const QString kClass = QStringLiteral("frmQBRP");
const QString kMember = QStringLiteral("tmrCheck");
}  // namespace

RequestLoop::RequestLoop(ServerContext& context, QBSession& session, int interval, QObject* parent)
    : QObject(parent),
      context_(context),
      session_(session),
      statusText_(QStringLiteral("Request Processor interface has started.")),
      logErrorsChecked_(context.UseErrorLog()) {
  connect(&timer_, &QTimer::timeout, this, &RequestLoop::Tick);
  connect(&context_, &ServerContext::requestQueued, this, &RequestLoop::Wake);
  connect(&context_, &ServerContext::logWriteFailed, this, &RequestLoop::setStatusText);
  timer_.start(interval);
}

void RequestLoop::setLogErrorsChecked(bool checked) {
  if (checked == logErrorsChecked_) return;
  logErrorsChecked_ = checked;
  context_.setUseErrorLog(checked);
  emit logErrorsCheckedChanged(checked);
}

void RequestLoop::setStatusText(const QString& text) {
  if (text == statusText_) return;
  statusText_ = text;
  emit statusTextChanged(text);
}

void RequestLoop::Tick() {
  if (inBatch_ || context_.PendingTrans().Count() == 0) return;
  const ServerContext::WorkScope work(context_);
  inBatch_ = true;
  setLogErrorsChecked(context_.UseErrorLog());
  session_.CloseQB();
  // The session is opened for the batch's first request, and each request's work is for its own
  // handle, up to the batch's closing of the session: what fails pops up in that program.
  const Trans::Record first = context_.PendingTrans().Item(1);
  const AskingHandleScope asking(session_, first ? first->Handle() : 0);
  session_.ConnectQB();

  QPointer<RequestLoop> alive(this);
  while (Trans::Record request = context_.PendingTrans().Item(1)) {
    if (!handle(request)) {
      inBatch_ = false;
      // The requests behind the failed one start the next batch.
      if (context_.PendingTrans().Count() > 0) Wake();
      return;
    }
    QCoreApplication::processEvents();
    if (!alive) return;  // the server ended while the batch yielded
    if (QThread::currentThread()->isInterruptionRequested()) break;  // the server is ending
  }

  session_.CloseQB();
  session_.setBatchReopened(false);
  session_.setBatchFile(QString());
  setStatusText(QStringLiteral("Waiting ..."));
  inBatch_ = false;
}

void RequestLoop::Wake() { wake_.post(); }

bool RequestLoop::handle(Trans::Record request) {
  const QString key = request->Key();
  session_.setAskingHandle(request->Handle());
  setStatusText(QLatin1String("Processing ... ") + request->Name());
  if (request->FromDate() > request->ToDate()) {
    const double from = request->FromDate();
    request->setFromDate(request->ToDate());
    request->setToDate(from);
  }

  kordocs::EnumStrings& vocabulary = context_.ServerEnumStrings();
  const auto type = static_cast<kordocs::RequestTypes>(request->RequestType());
  // The name picks the element the values are set in; only the type's own query element will do
  // (a type the catalogue does not know has none).
  const QString queryName = vocabulary.QueryName(type);
  const bool knownName = !queryName.isEmpty() && request->Name() == queryName;
  if (!knownName) {
    context_.LogError(0, QLatin1String("Request name ") + request->Name() +
                             QLatin1String(" is not the query of request type ") +
                             QString::number(request->RequestType()),
                      kClass, kMember, request.get());
  }

  auto build = [&] {
    return BuildSearchRequest(*request, vocabulary, context_.ServerDocuments(),
                              session_.WorkDocument());
  };
  bool built = knownName && build();
  if (built && !session_.Processor()) {
    if (session_.BatchReopened()) {
      session_.OpenQB(session_.BatchFile(), true);
    } else {
      session_.ConnectQB();
      session_.setBatchReopened(true);
      session_.setBatchFile(context_.LastFile());
    }
    // Opening a session negotiates in the work document, and may change the version.
    if (session_.HasSession()) built = build();
  }

  if (!built) {
    context_.QueueMessage(*request, MsgNotAvailable, true);
  } else if (!session_.HasSession()) {
    context_.QueueMessage(*request, MsgUnableToConnect, true);
  } else {
    context_.QueueMessage(*request, MsgRequesting, false);
    QString response;
    const platform::requestprocessor::Result result = session_.Processor()->ProcessRequest(
        session_.Ticket(), session_.RequestText(session_.WorkDocument()), response);
    if (!result.ok()) {
      // The batch ends here; the owner is told, so its window does not wait for ever.
      context_.LogError(result.hresult, result.description, kClass, kMember, request.get());
      context_.QueueMessage(*request, result.description, true);
      context_.PendingTrans().Remove(key);
      session_.CloseQB();
      return false;
    }
    // The handle that asked may have gone while the request was answered: nobody takes it then.
    if (!context_.QueueResponse(*request, response, vocabulary.Version()))
      context_.QueueMessage(*request, QueueOverflowText, true);
  }
  request->setDone(true);
  context_.PendingTrans().Remove(key);
  return true;
}

}  // namespace korqbcom
