#include "suite/linkserver/client/Wire.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCborValue>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace korqbcom::wire {

QString socketName() {
  const QString overridden = qEnvironmentVariable(kSocketVariable);
  if (!overridden.isEmpty()) return overridden;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
    return QDir(runtime).filePath(QStringLiteral("vorlane-korqbcomv"));
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("vorlane-korqbcomv-%1").arg(static_cast<qulonglong>(::getuid())));
}

bool peerIsSameUser(qintptr socketDescriptor) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &size) != 0)
    return false;
  return credentials.uid == ::getuid();
}

QByteArray frame(const QCborMap& body) {
  const QByteArray payload = body.toCborValue().toCbor();
  QByteArray out(4, Qt::Uninitialized);
  qToBigEndian<quint32>(static_cast<quint32>(payload.size()), out.data());
  out.append(payload);
  return out;
}

QCborMap callBody(Call call, qint64 id, const QCborArray& args) {
  QCborMap body;
  body.insert(QStringLiteral("call"), static_cast<int>(call));
  body.insert(QStringLiteral("id"), id);
  body.insert(QStringLiteral("args"), args);
  return body;
}

QCborMap replyBody(qint64 id, const QCborValue& value) {
  QCborMap body;
  body.insert(QStringLiteral("reply"), id);
  body.insert(QStringLiteral("value"), value);
  return body;
}

QCborMap errorBody(qint64 id, int number, const QString& description) {
  QCborMap body;
  body.insert(QStringLiteral("reply"), id);
  body.insert(QStringLiteral("error"), QCborArray{number, description});
  return body;
}

QCborMap eventBody(Event event, const QCborArray& args) {
  QCborMap body;
  body.insert(QStringLiteral("event"), static_cast<int>(event));
  body.insert(QStringLiteral("args"), args);
  return body;
}

bool FrameReader::next(QCborMap& body) {
  if (failed_) return false;
  const qsizetype available = buffer_.size() - start_;
  if (available < 4) return false;
  const quint32 length = qFromBigEndian<quint32>(buffer_.constData() + start_);
  if (length > maxFrame_) {
    failed_ = true;
    return false;
  }
  if (static_cast<quint64>(available) < 4u + static_cast<quint64>(length)) return false;
  QCborParserError error;
  const QCborValue value = QCborValue::fromCbor(buffer_.constData() + start_ + 4,
                                                static_cast<qsizetype>(length), &error);
  start_ += 4 + static_cast<qsizetype>(length);
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > (1 << 20) && start_ > buffer_.size() / 2) {
    buffer_.remove(0, start_);
    start_ = 0;
  }
  if (error.error != QCborError::NoError || !value.isMap()) {
    failed_ = true;
    return false;
  }
  body = value.toMap();
  return true;
}

}  // namespace korqbcom::wire
