#pragma once

#include <QByteArray>
#include <QCborArray>
#include <QCborMap>
#include <QString>

class QIODevice;

// What the client handles and the link server say to each other over the per-user local socket.
//
// Every message is one frame holding one CBOR map. A plain frame is a 4-byte big-endian length
// below 2^31, then that many bytes of CBOR. A text frame carries one long text beside its map,
// so that neither side passes the text through CBOR: a 4-byte big-endian word with the top bit
// set whose other bits are the length of the map, a 4-byte big-endian length of the text, the
// map's CBOR, then the text in UTF-8. The map's "text" entry is the index of the argument the text
// stands for (that argument is null in the map). A reader hands out the text apart from the map
// (FrameReader::next) or put in its place.
//
// A client sends calls {"call": Call, "id": n, "args": [...]}, always as plain frames; the server
// answers each with {"reply": n, "value": v} or {"reply": n, "error": [number, description]}, in
// call order but for SetToPrint, which is answered when its batch is done, and pushes events
// {"event": Event, "args": [...]} as soon as they are queued for the handle: a Response as a text
// frame whose text is its XML (argument 1), the others as plain frames. Events a call raises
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
// A call whose wait the program ended because it is ending; the server finishes the work.
constexpr int kCancelled = static_cast<int>(0x80010002u);

// How long a call waits without hearing from the server before the handle gives up on it.
constexpr int kCallTimeoutMs = 30000;
// How often a server that works on a call tells its client that it lives; well within any bound
// a client waits.
constexpr int kKeepAliveMs = 500;

// Largest frame a reader accepts (a text frame's map and its text, each): the server takes calls
// up to kMaxCallFrame bytes; clients take any frame the length fields can describe, since
// responses can be very large documents.
constexpr quint32 kMaxCallFrame = 256u * 1024u * 1024u;
constexpr quint32 kMaxEventFrame = 0xFFFFFFFFu;
// The top bit of a frame's first word: a text frame.
constexpr quint32 kTextFrame = 0x80000000u;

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

// A plain frame.
QByteArray frame(const QCborMap& body);
// What goes before the text of a text frame: the caller writes the text's `textBytes` bytes of
// UTF-8 right after it. `body` names the argument the text stands for (textEventBody).
QByteArray textFrameHead(const QCborMap& body, qsizetype textBytes);

QCborMap callBody(Call call, qint64 id, const QCborArray& args);
QCborMap replyBody(qint64 id, const QCborValue& value);
QCborMap errorBody(qint64 id, int number, const QString& description);
QCborMap eventBody(Event event, const QCborArray& args);
// An event whose argument `textArg` travels as the text of a text frame (left null in `args`).
QCborMap textEventBody(Event event, const QCborArray& args, int textArg);

// A long text written as the text of a text frame: in UTF-8, a piece at a time, so that the writer
// never holds a copy of the whole. A surrogate pair is never cut between two pieces.
class TextPieces {
 public:
  static constexpr qsizetype kPieceCharacters = 256 * 1024;

  explicit TextPieces(const QString& text);
  // The bytes of every piece together: the text frame's text length.
  qsizetype utf8Size() const { return utf8Size_; }
  bool atEnd() const { return at_ >= text_.size(); }
  // The next piece's UTF-8.
  QByteArray next();

 private:
  qsizetype pieceEnd(qsizetype from) const;

  QString text_;
  qsizetype at_ = 0;
  qsizetype utf8Size_ = 0;
};

// Cuts a byte stream into frames.
class FrameReader {
 public:
  explicit FrameReader(quint32 maxFrame) : maxFrame_(maxFrame) {}

  void append(const QByteArray& bytes);
  // Takes what the device holds, the text of a text frame straight into the place the frame's
  // text is kept (no copy of it passes through the buffer). Returns the number of bytes taken.
  qint64 readFrom(QIODevice& device);
  // Takes the next complete frame into `body`. The text of a text frame goes into `text` (as its
  // UTF-8 bytes; `text` is null after a plain frame) or, when `text` is null, into its argument
  // in `body`. False when no complete frame is buffered, or when the stream is broken (a frame
  // too long or not a CBOR map); then failed() is true and the stream must be dropped.
  bool next(QCborMap& body, QByteArray* text = nullptr);
  bool failed() const { return failed_; }

 private:
  bool fail();

  QByteArray buffer_;
  qsizetype start_ = 0;
  quint32 maxFrame_;
  bool failed_ = false;
  // The text frame whose map has been read and whose text is coming.
  bool inText_ = false;
  QCborMap textBody_;
  QByteArray text_;
  qsizetype textFilled_ = 0;
};

}  // namespace korqbcom::wire
