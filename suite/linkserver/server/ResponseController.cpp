#include "suite/linkserver/server/ResponseController.h"

#include <QPointer>

#include <vector>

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
  if (held_) return;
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

ResponseController::Take ResponseController::take(const Msg& message) const {
  if (message.IsPopUp())
    return message.Handle() == 0 || message.Handle() == handle_ ? Take::PopUp : Take::Nothing;
  if (isMine(message.Owner(), message.Handle())) return Take::Message;
  return message.Handle() == 0 && message.Owner() < 0 ? Take::PopUp : Take::Nothing;
}

void ResponseController::setHeld(bool held) {
  held_ = held;
  if (!held) Wake();
}

bool ResponseController::walk() {
  // Each walk goes over the entries queued when it starts; an entry that another walk took while
  // an event was being raised is no longer in its queue and is passed over. Whether an entry is
  // for this controller is seen from the entry itself, before the queue is asked.
  // The responses are taken first: the session work queues a request's messages before its
  // response, so each response taken here comes after every message taken with it.
  const QPointer<ResponseController> alive(this);
  Trans& responses = context_.ResponseTrans();
  const std::vector<Trans::Record> queuedResponses = responses.NewEnum();
  Msgs& messages = context_.Messages();
  for (const Msgs::Record& message : messages.NewEnum()) {
    const Take what = take(*message);
    if (what == Take::Nothing || !messages.Item(message->Key())) continue;
    if (what == Take::PopUp)
      emit PopUp(message->Owner(), message->Message());
    else
      emit Message(message->RequestType(), message->Message(), message->Done(),
                   message->FileName());
    messages.Remove(message->Key());
    if (!alive) return false;
  }
  for (const Trans::Record& response : queuedResponses) {
    const bool logged = response->Handle() == 0 && response->Owner() < 0;
    if (!isMine(response->Owner(), response->Handle()) && !(logged && forErrorLog_)) continue;
    if (!responses.Item(response->Key())) continue;
    emit Response(response->RequestType(), response->Text(), response->Name(), response->Version());
    responses.Remove(response->Key());
    if (!alive) return false;
  }
  return true;
}

}  // namespace korqbcom
