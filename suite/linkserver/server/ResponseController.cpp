#include "suite/linkserver/server/ResponseController.h"

#include <QPointer>

#include "suite/linkserver/core/ServerContext.h"

namespace korqbcom {

ResponseController::ResponseController(ServerContext& context, int intervalMs, QObject* parent)
    : QObject(parent), context_(context) {
  tmrCheck_.setInterval(intervalMs);
  connect(&tmrCheck_, &QTimer::timeout, this, &ResponseController::Check);
  tmrCheck_.start();
}

void ResponseController::Check() {
  // Each walk goes over the entries queued when it starts; an entry that another walk took while
  // an event was being raised is no longer in its queue and is passed over.
  const QPointer<ResponseController> alive(this);
  Msgs& messages = context_.Messages();
  for (const Msgs::Record& message : messages.NewEnum()) {
    if (!messages.Item(message->Key())) continue;
    if (message->Owner() == owner_) {
      emit Message(message->RequestType(), message->Message(), message->Done(),
                   message->FileName());
    } else if (message->Owner() < 0) {
      emit PopUp(message->Owner(), message->Message());
    } else {
      continue;
    }
    messages.Remove(message->Key());
    if (!alive) return;
  }
  Trans& responses = context_.ResponseTrans();
  for (const Trans::Record& response : responses.NewEnum()) {
    if (!responses.Item(response->Key())) continue;
    if (response->Owner() != owner_ && !(response->Owner() < 0 && forErrorLog_)) continue;
    emit Response(response->RequestType(), response->Text(), response->Name(), response->Version());
    responses.Remove(response->Key());
    if (!alive) return;
  }
}

}  // namespace korqbcom
