#include "suite/linkserver/server/ResponseController.h"

#include <QPointer>

#include "suite/linkserver/core/ServerContext.h"

namespace korqbcom {

ResponseController::ResponseController(ServerContext& context, int intervalMs, QObject* parent)
    : QObject(parent), context_(context) {
  tmrCheck_.setInterval(intervalMs);
  connect(&tmrCheck_, &QTimer::timeout, this, &ResponseController::Check);
  connect(&context_, &ServerContext::deliveryQueued, this, &ResponseController::Wake);
  tmrCheck_.start();
}

void ResponseController::setOwnerID(int owner) {
  owner_ = owner;
  Wake();  // entries may be waiting for the new number
}

void ResponseController::setForErrorLog(bool on) {
  forErrorLog_ = on;
  if (on) Wake();  // logged responses may be waiting for a log window
}

void ResponseController::Wake() { wake_.post(); }

void ResponseController::Check() {
  if (checking_) {
    lookAgain_ = true;
    return;
  }
  checking_ = true;
  do {
    lookAgain_ = false;
    if (!walk()) return;  // deleted by a slot
  } while (lookAgain_);
  checking_ = false;
}

bool ResponseController::isMine(int owner, int handle) const {
  return handle != 0 ? handle == handle_ : owner == owner_;
}

bool ResponseController::walk() {
  // Each walk goes over the entries queued when it starts; an entry that another walk took while
  // an event was being raised is no longer in its queue and is passed over.
  const QPointer<ResponseController> alive(this);
  Msgs& messages = context_.Messages();
  for (const Msgs::Record& message : messages.NewEnum()) {
    if (!messages.Item(message->Key())) continue;
    if (isMine(message->Owner(), message->Handle())) {
      emit Message(message->RequestType(), message->Message(), message->Done(),
                   message->FileName());
    } else if (message->Handle() == 0 && message->Owner() < 0) {
      emit PopUp(message->Owner(), message->Message());
    } else {
      continue;
    }
    messages.Remove(message->Key());
    if (!alive) return false;
  }
  Trans& responses = context_.ResponseTrans();
  for (const Trans::Record& response : responses.NewEnum()) {
    if (!responses.Item(response->Key())) continue;
    const bool logged = response->Handle() == 0 && response->Owner() < 0;
    if (!isMine(response->Owner(), response->Handle()) && !(logged && forErrorLog_)) continue;
    emit Response(response->RequestType(), response->Text(), response->Name(), response->Version());
    responses.Remove(response->Key());
    if (!alive) return false;
  }
  return true;
}

}  // namespace korqbcom
