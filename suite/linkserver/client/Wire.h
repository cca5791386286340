#pragma once

#include <QByteArray>
#include <QCborArray>
#include <QCborMap>
#include <QString>

// What the client handles and the link server say to each other over the per-user local socket.
//
// Every message is one frame: a 4-byte big-endian length, then that many bytes of CBOR holding
// one map. A client sends calls {"call": Call, "id": n, "args": [...]}; the server answers each
// with {"reply": n, "value": v} or {"reply": n, "error": [number, description]}, in call order
// but for SetToPrint, which is answered when its batch is done, and pushes events
// {"event": Event, "args": [...]} as soon as they are queued for the handle. Events a call raises
// (AddRequest's message) are written before the call's reply. While a SetToPrint waits, the
// server sends KeepAlive events (no arguments) every kKeepAliveMs: they only tell the client that
// the server lives.
namespace korqbcom::wire {

enum class Call : int {
  Attach = 1,
  InteractiveShow,
  SetToPrint,
  GetOwnerID,
  SetOwnerID,
  GetForErrorLog,
  SetForErrorLog,
  GetLastFile,
  ClearLog,
  SetUseErrorLog,
  GetUseErrorLog,
  GetLogFile,
  GetVersion,
  AddRequest,
};

enum class Event : int { Response = 1, Message, PopUp, KeepAlive };

// Error numbers a handle reports for the connection itself (the platform's numbers for a server
// that went away, one that could not be started, and a reply that makes no sense).
constexpr int kDisconnected = static_cast<int>(0x80010108u);
constexpr int kStartFailed = static_cast<int>(0x80080005u);
constexpr int kProtocolError = static_cast<int>(0x8000FFFFu);
// A call the server did not answer within the bound below.
constexpr int kTimedOut = static_cast<int>(0x8001011Fu);

// How long a call waits without hearing from the server before the handle gives up on it.
constexpr int kCallTimeoutMs = 30000;
// How often a server that works on a call tells its client that it lives; well within any bound
// a client waits.
constexpr int kKeepAliveMs = 500;

// Largest frame a reader accepts: the server takes calls up to kMaxCallFrame bytes; clients take
// any frame the length field can describe, since responses can be very large documents.
constexpr quint32 kMaxCallFrame = 256u * 1024u * 1024u;
constexpr quint32 kMaxEventFrame = 0xFFFFFFFFu;

// Environment variables for tests: the socket's name or path, the server program to start, the
// call bound in milliseconds (read when a handle is made), and the interval in milliseconds of the
// server's fallback ticks, which look for requests and answers that nothing woke (read when the
// server starts).
inline constexpr char kSocketVariable[] = "VORLANE_LINKSERVER_SOCKET";
inline constexpr char kProgramVariable[] = "VORLANE_LINKSERVER_PROGRAM";
inline constexpr char kCallTimeoutVariable[] = "VORLANE_LINKSERVER_CALL_TIMEOUT_MS";
inline constexpr char kFallbackVariable[] = "VORLANE_LINKSERVER_FALLBACK_MS";

// The socket path: $VORLANE_LINKSERVER_SOCKET when set; else "vorlane-korqbcomv" in the per-user
// runtime folder ($XDG_RUNTIME_DIR). Without one it goes into a folder of the user's own in the
// temporary folder, "vorlane-<uid>": made with mode 0700 when missing, and refused (an empty
// result, the reason in `error`) when it is not a folder of this user's that only this user may
// enter. The server's lock file lies beside the socket.
QString socketName(QString* error = nullptr);

// True when the process at the other end of the connected local socket runs as this user.
bool peerIsSameUser(qintptr socketDescriptor);

QByteArray frame(const QCborMap& body);

QCborMap callBody(Call call, qint64 id, const QCborArray& args);
QCborMap replyBody(qint64 id, const QCborValue& value);
QCborMap errorBody(qint64 id, int number, const QString& description);
QCborMap eventBody(Event event, const QCborArray& args);

// Cuts a byte stream into frames.
class FrameReader {
 public:
  explicit FrameReader(quint32 maxFrame) : maxFrame_(maxFrame) {}

  void append(const QByteArray& bytes) { buffer_.append(bytes); }
  // Takes the next complete frame into `body`. False when no complete frame is buffered, or when
  // the stream is broken (a frame too long or not a CBOR map); then failed() is true and the
  // stream must be dropped.
  bool next(QCborMap& body);
  bool failed() const { return failed_; }

 private:
  QByteArray buffer_;
  qsizetype start_ = 0;
  quint32 maxFrame_;
  bool failed_ = false;
};

}  // namespace korqbcom::wire
