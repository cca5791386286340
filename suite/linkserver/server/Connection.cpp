#include "suite/linkserver/server/Connection.h"

#include <QCborArray>
#include <QPointer>

#include "suite/linkserver/server/LinkServer.h"

namespace korqbcom {

using wire::Call;

Connection::Connection(LinkServer& server, QLocalSocket* socket)
    : QObject(&server), server_(server), socket_(socket), reader_(wire::kMaxCallFrame) {
  socket_->setParent(this);
  connect(socket_, &QLocalSocket::readyRead, this, &Connection::read);
  connect(socket_, &QLocalSocket::disconnected, this, &Connection::dropped);
  connect(socket_, &QLocalSocket::bytesWritten, this, &Connection::writeOut);
  keepAlive_.setInterval(wire::kKeepAliveMs);
  connect(&keepAlive_, &QTimer::timeout, this, &Connection::keepAlive);
  if (socket_->bytesAvailable() > 0) read();
}

Connection::~Connection() {
  socket_->disconnect(this);
  if (handle_) {
    handle_.reset();
    server_.DetachClient();
  }
}

void Connection::read() {
  reader_.append(socket_->readAll());
  QCborMap body;
  while (socket_->state() == QLocalSocket::ConnectedState && reader_.next(body)) run(body);
  if (reader_.failed()) socket_->abort();
}

void Connection::run(const QCborMap& body) {
  const qint64 id = body.value(QStringLiteral("id")).toInteger();
  const auto call = static_cast<Call>(body.value(QStringLiteral("call")).toInteger());
  CallFailure failure;
  const std::optional<QCborValue> value =
      runCall(call, id, body.value(QStringLiteral("args")).toArray(), failure);
  if (!value) return;  // answered when its work is done
  reply(failure.Number != 0 ? wire::errorBody(id, failure.Number, failure.Description)
                            : wire::replyBody(id, *value));
}

// The answer goes through the outbox behind what is already in it, so the events the call raised
// (AddRequest's message) reach the client before it.
void Connection::reply(const QCborMap& body) {
  if (socket_->state() != QLocalSocket::ConnectedState) return;
  send(wire::frame(body));
  socket_->flush();
}

std::optional<QCborValue> Connection::runCall(Call call, qint64 id, const QCborArray& args,
                                              CallFailure& failure) {
  const auto text = [&](int i) { return args.at(i).toString(); };
  const auto number = [&](int i) { return static_cast<int>(args.at(i).toInteger()); };
  const auto truth = [&](int i) { return args.at(i).toBool(); };

  if (call == Call::Attach) {
    if (handle_) {
      failure = {wire::kProtocolError, QStringLiteral("The handle is attached already.")};
      return QCborValue();
    }
    handle_ = server_.AttachClient(failure);
    if (!handle_) return QCborValue();
    connect(handle_.get(), &ClientHandle::Response, this,
            [this](int type, const QString& xml, const QString& name, const QString& version) {
              relay(wire::Event::Response, {type, nullptr, name, version}, "mFrm_Response",
                    &xml);
            });
    connect(handle_.get(), &ClientHandle::Message, this,
            [this](int type, const QString& message, bool done, const QString& file) {
              relay(wire::Event::Message, {type, message, done, file}, "mFrm_Message");
            });
    connect(handle_.get(), &ClientHandle::PopUp, this, [this](int number, const QString& message) {
      relay(wire::Event::PopUp, {number, message}, "mFrm_PopUp");
    });
    return handle_->OwnerID();
  }
  if (!handle_) {
    failure = {wire::kProtocolError, QStringLiteral("The handle is not attached.")};
    return QCborValue();
  }
  ClientHandle& handle = *handle_;
  switch (call) {
    case Call::InteractiveShow:
      failure = handle.InteractiveShow(text(0), number(1), text(2), text(3));
      return QCborValue();
    case Call::SetToPrint:
      print(id, {number(0), text(1), text(2), truth(3), number(4), truth(5), handle.HandleID()});
      return std::nullopt;
    case Call::GetOwnerID:
      return handle.OwnerID();
    case Call::SetOwnerID:
      handle.setOwnerID(number(0));
      return QCborValue();
    case Call::GetForErrorLog:
      return handle.ForErrorLog();
    case Call::SetForErrorLog:
      handle.setForErrorLog(truth(0));
      return QCborValue();
    case Call::GetLastFile:
      return handle.LastFile();
    case Call::ClearLog:
      handle.ClearLog();
      return QCborValue();
    case Call::SetUseErrorLog:
      failure = handle.setUseErrorLog(truth(0));
      return QCborValue();
    case Call::GetUseErrorLog:
      return handle.UseErrorLog();
    case Call::GetLogFile:
      return handle.LogFile();
    case Call::GetVersion:
      return handle.Version();
    case Call::AddRequest:
      failure = handle.AddRequest(args.at(0).toDouble(), args.at(1).toDouble(), number(2),
                                  number(3), text(4), text(5), text(6), number(7));
      return QCborValue();
    case Call::Attach:
      break;
  }
  failure = {wire::kProtocolError, QStringLiteral("Unknown call.")};
  return QCborValue();
}

void Connection::print(qint64 id, PrintBatch batch) {
  // The handle's events wait until the batch is done: its client hears nothing from the server
  // meanwhile but the batch's answer and the keep-alives.
  handle_->holdDelivery();
  if (printsInHand_++ == 0) keepAlive_.start();
  const QPointer<Connection> self(this);
  const bool queued =
      server_.Print(std::move(batch), [self, id](const std::optional<QString>& result) {
        if (self) self->printDone(id, result);
      });
  if (!queued) printDone(id, std::nullopt);
}

void Connection::printDone(qint64 id, const std::optional<QString>& result) {
  if (handle_) handle_->releaseDelivery();
  if (--printsInHand_ == 0) keepAlive_.stop();
  reply(result ? wire::replyBody(id, *result)
               : wire::errorBody(id, wire::kDisconnected,
                                 QStringLiteral("The link server is ending; no print flag was "
                                                "changed.")));
}

void Connection::keepAlive() {
  if (socket_->state() != QLocalSocket::ConnectedState) return;
  send(wire::frame(wire::eventBody(wire::Event::KeepAlive, {})));
  socket_->flush();
}

// Writes an event of the handle to its client; a `text` (argument 1, null in `args`) goes as the
// text of a text frame. When the client cannot take it the failure is logged under the relay's
// name, and the delivered entry is gone all the same.
void Connection::relay(wire::Event event, const QCborArray& args, const char* member,
                       const QString* text) {
  if (socket_->state() == QLocalSocket::ConnectedState && socket_->isWritable()) {
    if (!text) {
      send(wire::frame(wire::eventBody(event, args)));
    } else {
      wire::TextPieces pieces(*text);
      // Read first: the call's arguments are evaluated in no fixed order, and one moves the pieces.
      const qsizetype bytes = pieces.utf8Size();
      send(wire::textFrameHead(wire::textEventBody(event, args, 1), bytes), std::move(pieces));
    }
    return;
  }
  if (ServerContext* context = server_.Context())
    context->LogError(wire::kDisconnected, socket_->errorString(), QStringLiteral("Interface"),
                      QString::fromLatin1(member), nullptr);
}

void Connection::send(QByteArray bytes, std::optional<wire::TextPieces> text) {
  outbox_.push_back({std::move(bytes), std::move(text)});
  writeOut();
}

void Connection::writeOut() {
  // About as much as the socket passes on in one go is kept ahead of it.
  constexpr qint64 kAhead = 1 << 20;
  if (writing_) return;
  writing_ = true;
  while (!outbox_.empty() && socket_->bytesToWrite() < kAhead &&
         socket_->state() == QLocalSocket::ConnectedState) {
    Outgoing& next = outbox_.front();
    if (!next.bytes.isEmpty()) {
      socket_->write(next.bytes);
      next.bytes.clear();
    } else if (next.text && !next.text->atEnd()) {
      socket_->write(next.text->next());
    } else {
      outbox_.pop_front();
    }
  }
  writing_ = false;
}

// The client is gone: its handle is detached at once, so nothing more is delivered to it.
void Connection::dropped() {
  if (handle_) {
    handle_.reset();
    server_.DetachClient();
  }
  deleteLater();
}

}  // namespace korqbcom
