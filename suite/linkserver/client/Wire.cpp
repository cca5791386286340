#include "suite/linkserver/client/Wire.h"

#include <errno.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace korqbcom::wire {

namespace {

// A folder of this user's own in the shared temporary folder, where anybody may make names first.
QString privateTemporaryFolder(QString* error) {
  const QString folder =
      QDir(QDir::tempPath()).filePath(QStringLiteral("vorlane-%1").arg(static_cast<qulonglong>(::getuid())));
  const QByteArray path = QFile::encodeName(folder);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    if (error) *error = QStringLiteral("The folder %1 cannot be made: %2").arg(folder, qt_error_string(errno));
    return {};
  }
  struct stat info {};
  const char* problem = nullptr;
  if (::lstat(path.constData(), &info) != 0)
    problem = "cannot be read";
  else if (!S_ISDIR(info.st_mode))
    problem = "is not a folder";
  else if (info.st_uid != ::getuid())
    problem = "belongs to another user";
  else if ((info.st_mode & 077) != 0)
    problem = "may be entered by other users";
  if (problem) {
    if (error)
      *error = QStringLiteral("The folder %1 %2, so the link server does not use it.").arg(folder, QLatin1String(problem));
    return {};
  }
  return folder;
}

}  // namespace

QString socketName(QString* error) {
  const QString overridden = qEnvironmentVariable(kSocketVariable);
  if (!overridden.isEmpty()) return overridden;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
    return QDir(runtime).filePath(QStringLiteral("vorlane-korqbcomv"));
  const QString folder = privateTemporaryFolder(error);
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("korqbcomv"));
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
