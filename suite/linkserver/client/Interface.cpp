#include "korqbcom/Interface.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QPromise>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <optional>

#include "korqbcom/LinkServer.h"
#include "platform/text/LongText.h"
#include "platform/waits/SynchronousWait.h"
#include "suite/linkserver/client/Wire.h"

namespace korqbcom {
namespace {

using wire::Call;

// How long a new handle waits for a link server it started to answer.
constexpr int kStartTimeoutMs = 30000;
constexpr int kConnectPollMs = 50;

// A frame's text at least this long is made into a string on another thread: done here it would
// hold up the window for milliseconds or more.
constexpr qsizetype kTextAsideBytes = 1 << 20;

CallError disconnectedError() {
  return {wire::kDisconnected,
          QStringLiteral("The link server has ended; this handle is no longer connected to it.")};
}

// How long a call waits without a word from the server: $VORLANE_LINKSERVER_CALL_TIMEOUT_MS, else
// the fixed bound.
int callTimeoutMs() {
  bool ok = false;
  const int overridden = qEnvironmentVariableIntValue(wire::kCallTimeoutVariable, &ok);
  return ok && overridden > 0 ? overridden : wire::kCallTimeoutMs;
}

CallError timedOutError(int timeoutMs) {
  return {wire::kTimedOut,
          QStringLiteral("The link server did not answer within %1 seconds; this handle is no longer "
                         "connected to it.")
              .arg(timeoutMs / 1000.0)};
}

// The link server program: $VORLANE_LINKSERVER_PROGRAM, else the one beside this program, else
// the one the build made.
QString serverProgram() {
  const QString overridden = qEnvironmentVariable(wire::kProgramVariable);
  if (!overridden.isEmpty()) return overridden;
  const QString beside =
      QCoreApplication::applicationDirPath() + QLatin1Char('/') + ServerProgramName;
  if (QFileInfo(beside).isExecutable()) return beside;
  return QStringLiteral(KORQBCOMV_BUILD_PATH);
}

// True when the process has ended; a process its parent has not reaped yet has ended too.
bool processEnded(qint64 pid) {
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return true;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  const qsizetype nameEnd = line.lastIndexOf(')');
  return nameEnd >= 0 && line.mid(nameEnd + 2, 1) == "Z";
}

wire::Event eventOf(const QCborMap& body) {
  return static_cast<wire::Event>(body.value(QStringLiteral("event")).toInteger());
}

// The string of UTF-8 `text`, made on a thread of the pool.
QFuture<QString> madeApart(QByteArray text) {
  auto made = std::make_shared<QPromise<QString>>();
  made->start();
  QFuture<QString> future = made->future();
  QThreadPool::globalInstance()->start([made, text = std::move(text)] {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString string;
    platform::text::ReserveLongText(string, decoder.requiredSpace(text.size()));
    string.resize(decoder.requiredSpace(text.size()));
    string.truncate(decoder.appendToBuffer(string.data(), text) - string.constData());
    made->addResult(std::move(string));
    made->finish();
  });
  return future;
}

}  // namespace

class Interface::Private {
 public:
  explicit Private(Interface* q) : q(q), reader(wire::kMaxEventFrame) {}

  bool connectOrStart(const QDeadlineTimer& deadline);
  void attach();
  QCborValue call(Call which, const QCborArray& args = {}, bool keepPainting = false);
  bool read();
  bool take();
  void takeAll();
  bool dispatch(const QCborMap& body, const QString& text);
  void readLater();
  void dropped() { giveUp(disconnectedError()); }
  void giveUp(const CallError& why);

  Interface* q;
  const int timeoutMs = callTimeoutMs();
  qint64 received = 0;  // bytes read from the server so far
  // Shared with every read and call under way. A slot of one of our events may release the
  // handle inside a modal loop of its own, which also runs the deletions left for later, while
  // the socket is still raising readyRead or waiting in waitForReadyRead below it: the socket
  // goes (later) once the last of them has returned.
  std::shared_ptr<QLocalSocket> socket;
  wire::FrameReader reader;
  QHash<qint64, QCborMap> replies;
  qint64 lastId = 0;
  // The reply the innermost call waits for (0: none). No event is raised inside a call: those
  // that came before its reply wait in `held`, those after it in the reader, until the call has
  // returned and control is back in the event loop.
  qint64 awaited = 0;
  // An event's slot runs (raised by read() below it): the reads it causes only take frames in,
  // and that read() raises the next events once the slot has returned, so no slot runs nested
  // in itself.
  bool raising = false;
  // Events read but not raised yet, in order. One whose long text is still being made into a
  // string on another thread holds up those behind it.
  struct HeldEvent {
    QCborMap body;
    QString text;                            // the text the frame carried apart from its map
    std::optional<QFuture<QString>> making;  // that text, while another thread makes it
  };
  std::deque<HeldEvent> held;
  QFutureWatcher<QString> textMade;  // the end of the first held event's text reads on
  bool connected = false;  // the socket is usable
  bool attached = false;   // the server took the handle
  CallError error;
  CallError broken = disconnectedError();  // what every call reports once the handle is dead
};

// Connects to the link server, starting it when none answers. A server of another user is
// never taken for ours.
bool Interface::Private::connectOrStart(const QDeadlineTimer& deadline) {
  QString refused;
  const QString name = wire::socketName(&refused);
  if (name.isEmpty()) {
    error = {wire::kStartFailed, refused};
    return false;
  }
  const auto tryConnect = [&] {
    socket->abort();
    socket->connectToServer(name);
    if (!socket->waitForConnected(kStartTimeoutMs)) return false;
    if (wire::peerIsSameUser(socket->socketDescriptor())) return true;
    socket->abort();
    return false;
  };
  if (tryConnect()) return true;

  const QString program = serverProgram();
  // The server outlives this program: it keeps none of its standard streams, so no pipe the
  // program writes to stays open on its account.
  QProcess server;
  server.setProgram(program);
  server.setStandardInputFile(QProcess::nullDevice());
  server.setStandardOutputFile(QProcess::nullDevice());
  server.setStandardErrorFile(QProcess::nullDevice());
  qint64 pid = 0;
  if (!server.startDetached(&pid)) {
    error = {wire::kStartFailed,
             QStringLiteral("The link server could not be started (%1).").arg(program)};
    return false;
  }
  while (!deadline.hasExpired()) {
    // A server that ends at once found another one answering, or could not listen.
    const bool ended = processEnded(pid);
    if (tryConnect()) return true;
    if (ended) {
      error = {wire::kStartFailed,
               QStringLiteral("The link server ended as it started (%1).").arg(program)};
      return false;
    }
    QThread::msleep(kConnectPollMs);
  }
  error = {
      wire::kStartFailed,
      QStringLiteral("The link server did not answer after it was started (%1).").arg(program)};
  return false;
}

void Interface::Private::attach() {
  socket.reset(new QLocalSocket(q), [](QLocalSocket* gone) { gone->deleteLater(); });
  QObject::connect(socket.get(), &QLocalSocket::readyRead, q, [this] { read(); });
  QObject::connect(socket.get(), &QLocalSocket::disconnected, q, [this] { dropped(); });
  QObject::connect(&textMade, &QFutureWatcherBase::finished, q, [this] { read(); });
  const QDeadlineTimer deadline(kStartTimeoutMs);
  for (;;) {
    if (connectOrStart(deadline)) {
      connected = true;
      call(Call::Attach);
      if (error.Number == 0) {
        attached = true;
        return;
      }
      connected = false;
      socket->abort();
      reader = wire::FrameReader(wire::kMaxEventFrame);
      replies.clear();
      held.clear();
    }
    // A server that was just ending when we came refuses us or goes away: the next one will
    // take us.
    if (error.Number != wire::kDisconnected || deadline.hasExpired()) break;
  }
  broken = error;
}

QCborValue Interface::Private::call(Call which, const QCborArray& args, bool keepPainting) {
  error = {};
  if (!connected) {
    error = broken;
    return {};
  }
  const std::shared_ptr<QLocalSocket> inUse = socket;
  const qint64 id = ++lastId;
  socket->write(wire::frame(wire::callBody(which, id, args)));
  socket->flush();
  const QPointer<Interface> alive(q);
  const qint64 outer = awaited;
  awaited = id;
  const auto done = qScopeGuard([this, alive, outer] {
    if (!alive) return;
    awaited = outer;
    // What came after the reply is raised once control is back in the event loop.
    readLater();
  });
  std::optional<platform::waits::SynchronousWait> painting;
  if (keepPainting) painting.emplace();
  // No call waits without bound: a server that says nothing for the whole bound is given up,
  // as one that has gone away.
  QDeadlineTimer silence(timeoutMs);
  qint64 heard = received;
  while (!replies.contains(id)) {
    if (!read() || !alive) return {};
    if (replies.contains(id)) break;
    if (!connected) {
      error = broken;
      return {};
    }
    if (received != heard) {
      heard = received;
      silence.setRemainingTime(timeoutMs);
    } else if (silence.hasExpired()) {
      giveUp(timedOutError(timeoutMs));
      error = broken;
      return {};
    }
    if (painting) {
      inUse->waitForReadyRead(20);
      const bool going = painting->Turn();
      if (!alive) return {};
      if (!going) {
        // The handle stays connected; the answer, when it comes, is read and left unused.
        error = {wire::kCancelled,
                 QStringLiteral("The program is ending; it no longer waits for the link server.")};
        return {};
      }
    } else {
      // Raises readyRead, whose events may release the handle.
      inUse->waitForReadyRead(static_cast<int>(std::max<qint64>(1, silence.remainingTime())));
      if (!alive) return {};
    }
    if (socket->state() != QLocalSocket::ConnectedState && socket->bytesAvailable() == 0) {
      if (!read() || !alive) return {};
      if (!replies.contains(id)) dropped();
    }
  }
  const QCborMap reply = replies.take(id);
  const QCborValue failure = reply.value(QStringLiteral("error"));
  if (failure.isArray()) {
    const QCborArray parts = failure.toArray();
    error = {static_cast<int>(parts.at(0).toInteger()), parts.at(1).toString()};
    return {};
  }
  return reply.value(QStringLiteral("value"));
}

// Takes what the socket holds and handles every complete frame. False when the handle was
// destroyed by a slot meanwhile.
bool Interface::Private::read() {
  const std::shared_ptr<QLocalSocket> inUse = socket;
  const QPointer<Interface> alive(q);
  received += reader.readFrom(*socket);
  QCborMap body;
  for (;;) {
    if (awaited != 0) {
      // Inside a call only its reply is looked for; the events wait until it has returned.
      if (replies.contains(awaited) || !take()) break;
      continue;
    }
    if (raising) {
      takeAll();
      break;
    }
    if (held.empty()) {
      if (!take()) break;
      continue;
    }
    HeldEvent& first = held.front();
    if (first.making) {
      // Its text is still being made: the frames behind it wait, and its end reads on.
      if (!first.making->isFinished()) {
        textMade.setFuture(*first.making);
        break;
      }
      first.text = first.making->takeResult();
      first.making.reset();
    }
    const HeldEvent event = std::move(first);
    held.pop_front();
    raising = true;
    if (!dispatch(event.body, event.text) || !alive) return false;
    raising = false;
  }
  if (reader.failed() && connected) {
    socket->abort();
    dropped();
  }
  return alive;
}

// Reads one frame, if a whole one is buffered: a reply is kept for its call, an event held until
// it is raised, a keep-alive dropped.
bool Interface::Private::take() {
  QCborMap body;
  QByteArray text;
  if (!reader.next(body, &text)) return false;
  const QCborValue replyId = body.value(QStringLiteral("reply"));
  if (replyId.isInteger()) {
    replies.insert(replyId.toInteger(), body);
    return true;
  }
  if (eventOf(body) == wire::Event::KeepAlive) return true;
  HeldEvent event{std::move(body), QString(), std::nullopt};
  if (text.size() >= kTextAsideBytes)
    event.making = madeApart(std::move(text));
  else
    event.text = QString::fromUtf8(text);
  held.push_back(std::move(event));
  return true;
}

void Interface::Private::takeAll() {
  while (take()) {
  }
}

// Raises what is held once control is back in the event loop.
void Interface::Private::readLater() {
  QMetaObject::invokeMethod(q, [this] { read(); }, Qt::QueuedConnection);
}

// `text`: the text the frame carried apart from its map, if any.
bool Interface::Private::dispatch(const QCborMap& body, const QString& text) {
  const QPointer<Interface> alive(q);
  const QCborArray args = body.value(QStringLiteral("args")).toArray();
  const auto type = [&](int i) {
    return static_cast<kordocs::RequestTypes>(args.at(i).toInteger());
  };
  switch (eventOf(body)) {
    case wire::Event::Response:
      emit q->Response(type(0),
                       body.contains(QStringLiteral("text")) ? text : args.at(1).toString(),
                       args.at(2).toString(), args.at(3).toString());
      break;
    case wire::Event::Message:
      emit q->Message(type(0), args.at(1).toString(), args.at(2).toBool(), args.at(3).toString());
      break;
    case wire::Event::PopUp:
      emit q->PopUp(static_cast<int>(args.at(0).toInteger()), args.at(1).toString());
      break;
    default:  // a keep-alive is never held
      break;
  }
  return !alive.isNull();
}

// The link server went away or stopped answering: the handle is dead from now on, every call
// fails at once with `why`, and it says so once, after every event that came before.
void Interface::Private::giveUp(const CallError& why) {
  if (!connected) return;
  connected = false;
  broken = why;
  // What the server wrote before it went is still to be raised, the frames the socket holds
  // included.
  if (!reader.failed()) {
    received += reader.readFrom(*socket);
    takeAll();
  }
  socket->abort();  // a late answer must not be taken for the answer to a later call
  if (!attached) return;
  held.push_back({wire::eventBody(wire::Event::PopUp, {why.Number, why.Description}), QString(),
                  std::nullopt});
  readLater();
}

Interface::Interface(QObject* parent) : QObject(parent), d(std::make_unique<Private>(this)) {
  d->attach();
}

Interface::~Interface() {
  if (d->socket) {
    d->socket->disconnect(this);
    d->connected = false;
    d->socket->abort();
    // A slot of one of our events may be releasing the handle while the socket is still raising
    // readyRead: the socket outlives this object, and goes once no read or call uses it and
    // control is back in an event loop.
    d->socket->setParent(nullptr);
  }
}

void Interface::InteractiveShow(const QString& ID, kordocs::RequestTypes RequestType,
                                const QString& FileName, const QString& Version) {
  d->call(Call::InteractiveShow, {ID, RequestType, FileName, Version});
}

QString Interface::SetToPrint(kordocs::RequestTypes RequestType, const QString& TransactionIDs,
                              const QString& FileName, bool Enable, short Block, bool Fast) {
  return d
      ->call(Call::SetToPrint, {RequestType, TransactionIDs, FileName, Enable, Block, Fast}, true)
      .toString();
}

int Interface::OwnerID() { return static_cast<int>(d->call(Call::GetOwnerID).toInteger()); }

void Interface::setOwnerID(int value) { d->call(Call::SetOwnerID, {value}); }

bool Interface::ForErrorLog() { return d->call(Call::GetForErrorLog).toBool(); }

void Interface::setForErrorLog(bool value) { d->call(Call::SetForErrorLog, {value}); }

QString Interface::LastFile() { return d->call(Call::GetLastFile).toString(); }

void Interface::ClearLog() { d->call(Call::ClearLog); }

void Interface::setUseErrorLog(bool value) { d->call(Call::SetUseErrorLog, {value}); }

bool Interface::UseErrorLog() { return d->call(Call::GetUseErrorLog).toBool(); }

QString Interface::LogFile() { return d->call(Call::GetLogFile).toString(); }

QString Interface::Version() { return d->call(Call::GetVersion).toString(); }

void Interface::AddRequest(double FromDate, double ToDate, kordocs::DateFilterTypes DateFilter,
                           int Max, const QString& XMLString, const QString& Name,
                           const QString& SourcePath, kordocs::RequestTypes RequestType) {
  d->call(Call::AddRequest,
          {FromDate, ToDate, DateFilter, Max, XMLString, Name, SourcePath, RequestType});
}

const CallError& Interface::LastError() const { return d->error; }

}  // namespace korqbcom
