/*
 * Builds and reads the byte frames exchanged with the link server over a local socket, and finds
 * that socket's name and checks who is at its other end. Each frame is a big-endian 4-byte length
 * followed by a CBOR map. A text frame sets the kTextFrame bit in that word, adds a second word
 * giving a text length, and is followed by raw UTF-8 text that TextPieces produces piece by piece.
 * FrameReader gathers bytes from a device into a buffer, or straight into the pending text, and
 * next() hands out one whole frame at a time. It stays failed for good once a length is over its
 * bound or a map does not parse.
 */
#include "suite/linkserver/client/Wire.h"

#include "platform/text/LongText.h"

#include <errno.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringEncoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace korqbcom::wire {

namespace {

// A folder of this user's own in the shared temporary folder, where anybody may make names first.
QString privateTemporaryFolder(QString* error) {
  const QString folder =
      QDir(QDir::tempPath()).filePath(QStringLiteral("vorlane-%1").arg(static_cast<qulonglong>(::getuid())));
  const QByteArray path = QFile::encodeName(folder);
  // An existing folder is accepted here only so it can be checked below, because someone else may
  // have made the name first.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    if (error) *error = QStringLiteral("The folder %1 cannot be made: %2").arg(folder, qt_error_string(errno));
    return {};
  }
  struct stat info {};
  const char* problem = nullptr;
  // lstat rather than stat, so a symbolic link placed under the name is not followed and is
  // refused as not a folder.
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
  // An empty result tells the caller that no socket name could be had, and `error` says why.
  const QString folder = privateTemporaryFolder(error);
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("korqbcomv"));
}

// Asks the kernel for the credentials of the process at the other end. If they cannot be had, the
// peer counts as another user.
bool peerIsSameUser(qintptr socketDescriptor) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &size) != 0)
    return false;
  return credentials.uid == ::getuid();
}

// Example: a map whose CBOR is 10 bytes gives 00 00 00 0A followed by those 10 bytes, 14 bytes in
// all.
QByteArray frame(const QCborMap& body) {
  const QByteArray payload = body.toCborValue().toCbor();
  QByteArray out(4, Qt::Uninitialized);
  qToBigEndian<quint32>(static_cast<quint32>(payload.size()), out.data());
  out.append(payload);
  return out;
}

// Only the head is built here. The caller sends textBytes of UTF-8 after it, and FrameReader::next
// keeps reading until that many have arrived.
QByteArray textFrameHead(const QCborMap& body, qsizetype textBytes) {
  const QByteArray payload = body.toCborValue().toCbor();
  QByteArray out(8, Qt::Uninitialized);
  qToBigEndian<quint32>(kTextFrame | static_cast<quint32>(payload.size()), out.data());
  qToBigEndian<quint32>(static_cast<quint32>(textBytes), out.data() + 4);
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

QCborMap textEventBody(Event event, const QCborArray& args, int textArg) {
  QCborMap body = eventBody(event, args);
  body.insert(QStringLiteral("text"), textArg);
  return body;
}

TextPieces::TextPieces(const QString& text) : text_(text) {
  // Counted as next() writes: a pair is never cut between pieces, and the encoder writes an
  // unpaired surrogate (one ending a piece too) as U+FFFD, 3 bytes.
  const char16_t* const units = QStringView(text_).utf16();
  const qsizetype size = text_.size();
  // Example: "aé€" followed by one emoji stored as a surrogate pair counts 1 + 2 + 3 + 4 = 10
  // bytes.
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t unit = units[i];
    if (unit < 0x80) {
      utf8Size_ += 1;
    } else if (unit < 0x800) {
      utf8Size_ += 2;
    } else if (QChar::isHighSurrogate(unit) && i + 1 < size &&
               QChar::isLowSurrogate(units[i + 1])) {
      utf8Size_ += 4;
      ++i;
    } else {
      utf8Size_ += 3;
    }
  }
}

qsizetype TextPieces::pieceEnd(qsizetype from) const {
  qsizetype end = std::min(text_.size(), from + kPieceCharacters);
  // When a piece would end on a high surrogate with text still after it, the cut moves back one
  // unit so the pair goes whole into the next piece. A one-unit piece is left alone, so every call
  // still advances.
  if (end < text_.size() && end - from > 1 && text_.at(end - 1).isHighSurrogate()) --end;
  return end;
}

QByteArray TextPieces::next() {
  if (atEnd()) return {};
  const qsizetype end = pieceEnd(at_);
  // Stateless: each piece is encoded on its own, which is why pieceEnd must never split a pair.
  QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  const QStringView piece = QStringView(text_).mid(at_, end - at_);
  QByteArray bytes(encoder.requiredSpace(piece.size()), Qt::Uninitialized);
  bytes.truncate(encoder.appendToBuffer(bytes.data(), piece) - bytes.constData());
  at_ = end;
  return bytes;
}

void FrameReader::append(const QByteArray& bytes) {
  qsizetype used = 0;
  if (inText_) {
    used = std::min(bytes.size(), text_.size() - textFilled_);
    std::memcpy(text_.data() + textFilled_, bytes.constData(), static_cast<size_t>(used));
    textFilled_ += used;
  }
  // Assigning to an empty buffer shares the bytes instead of copying them. Otherwise only what the
  // pending text did not take is appended.
  if (used == 0 && buffer_.isEmpty())
    buffer_ = bytes;
  else if (used < bytes.size())
    buffer_.append(bytes.constData() + used, bytes.size() - used);
}

qint64 FrameReader::readFrom(QIODevice& device) {
  qint64 taken = 0;
  if (!device.isReadable()) return taken;
  // Text bytes are read straight into their place, so a long text is not copied through buffer_
  // first.
  if (inText_ && textFilled_ < text_.size()) {
    const qint64 read = device.read(text_.data() + textFilled_, text_.size() - textFilled_);
    if (read > 0) {
      textFilled_ += read;
      taken += read;
    }
  }
  if (device.bytesAvailable() > 0) {
    const QByteArray rest = device.readAll();
    taken += rest.size();
    append(rest);
  }
  return taken;
}

bool FrameReader::fail() {
  failed_ = true;
  return false;
}

bool FrameReader::next(QCborMap& body, QByteArray* text) {
  if (failed_) return false;
  // consume clears the buffer once all of it is used. Otherwise it drops the used front only when
  // that part is over 1 MiB and over half the buffer: at start_ 1.5 MiB of 2 MiB it compacts, but
  // of 4 MiB it waits.
  const auto consume = [this](qsizetype bytes) {
    start_ += bytes;
    if (start_ == buffer_.size()) {
      buffer_.clear();
      start_ = 0;
    } else if (start_ > (1 << 20) && start_ > buffer_.size() / 2) {
      buffer_.remove(0, start_);
      start_ = 0;
    }
  };
  const auto parse = [this](qsizetype at, quint32 length, QCborMap& map) {
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(buffer_.constData() + at,
                                                  static_cast<qsizetype>(length), &error);
    if (error.error != QCborError::NoError || !value.isMap()) return false;
    map = value.toMap();
    return true;
  };

  if (!inText_) {
    const qsizetype available = buffer_.size() - start_;
    if (available < 4) return false;
    const quint32 word = qFromBigEndian<quint32>(buffer_.constData() + start_);
    if ((word & kTextFrame) == 0) {
      // A length over the bound fails at once, without waiting for that many bytes to arrive.
      if (word > maxFrame_) return fail();
      if (static_cast<quint64>(available) < 4u + static_cast<quint64>(word)) return false;
      const bool read = parse(start_ + 4, word, body);
      // The frame is consumed even when its map does not parse. The reader is then failed, and
      // every later next() returns false.
      consume(4 + static_cast<qsizetype>(word));
      if (!read) return fail();
      if (text) *text = QByteArray();
      return true;
    }
    // A text frame: its map, then its text taken as it comes.
    if (available < 8) return false;
    const quint32 length = word & ~kTextFrame;
    const quint32 textLength = qFromBigEndian<quint32>(buffer_.constData() + start_ + 4);
    if (length > maxFrame_ || textLength > maxFrame_) return fail();
    if (static_cast<quint64>(available) < 8u + static_cast<quint64>(length)) return false;
    const bool read = parse(start_ + 8, length, textBody_);
    consume(8 + static_cast<qsizetype>(length));
    if (!read) return fail();
    // The text buffer is sized once from the head. It is then filled from what is already buffered
    // here, and later by append() and readFrom().
    text_ = QByteArray();
    platform::text::ReserveLongBytes(text_, static_cast<qsizetype>(textLength));
    text_.resize(static_cast<qsizetype>(textLength));
    textFilled_ = std::min(buffer_.size() - start_, text_.size());
    std::memcpy(text_.data(), buffer_.constData() + start_, static_cast<size_t>(textFilled_));
    consume(textFilled_);
    inText_ = true;
  }
  // False means the text is still arriving. The next call skips the head above because inText_
  // stays set.
  if (textFilled_ < text_.size()) return false;

  inText_ = false;
  body = std::move(textBody_);
  textBody_ = QCborMap();
  QByteArray bytes = std::move(text_);
  text_ = QByteArray();
  textFilled_ = 0;
  // A caller that asks for the text gets the raw bytes and the map unchanged. Otherwise the map's
  // integer "text" names the args slot that the decoded string goes into.
  if (text) {
    *text = std::move(bytes);
    return true;
  }
  const QCborValue textArg = body.value(QStringLiteral("text"));
  QCborArray args = body.value(QStringLiteral("args")).toArray();
  // An index that is missing, negative or past the end of args fails the reader; for example, text
  // 3 with three args fails.
  if (!textArg.isInteger() || textArg.toInteger() < 0 || textArg.toInteger() >= args.size())
    return fail();
  args[textArg.toInteger()] = QString::fromUtf8(bytes);
  body.insert(QStringLiteral("args"), args);
  return true;
}

}  // namespace korqbcom::wire
