/*
 * Holds the link server's shared state: the four queues, the numbering and release of client
 * handles, the settings and the error log. Adding to a queue emits that queue's signal, so whoever
 * takes the records can wake. Queueing for a client goes through queueFor, which drops what is
 * meant for a released handle. LogError writes a log line, queues the error as a broadcast
 * response, caps how many of those stay queued and adds a pop-up for negative numbers. mutex_
 * guards the state; settings writes and log writes each have a lock of their own.
 */
#include "suite/linkserver/core/ServerContext.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <limits>

#include "platform/files/Files.h"
#include "suite/linkserver/core/ErrorLog.h"

namespace korqbcom {

namespace {

const QString kSection = ServerProgramName;
const QString kLogErrorsKey = QStringLiteral("logerrors");
const QString kLastFileKey = QStringLiteral("lastfile");

// "True" or "False" in any letter case, or a number (0 is false); anything else reads as true.
bool readSwitch(const QString& text) {
  const QString value = text.trimmed();
  if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool isNumber = false;
  const double number = value.toDouble(&isNumber);
  return !(isNumber && number == 0);
}

}  // namespace

ServerContext::ServerContext(ProcessorFactory factory, const QString& serverPath, QObject* parent)
    : QObject(parent), factory_(std::move(factory)) {
  pending_.setOnAdded([this] { emit requestQueued(); });
  responses_.setOnAdded([this] { emit deliveryQueued(); });
  messages_.setOnAdded([this] { emit deliveryQueued(); });
  shows_.setOnAdded([this] { emit showQueued(); });
  // An empty path falls back to the application folder; the slash lets the log name be appended
  // directly.
  serverPath_ = serverPath.isEmpty() ? platform::files::applicationFolder() : serverPath;
  if (!serverPath_.endsWith(QLatin1Char('/'))) serverPath_ += QLatin1Char('/');
  logFile_ = serverPath_ + ServerProgramName + QLatin1String(".log");
  const platform::settings::Settings settings(ServerProgramName);
  useErrorLog_ = readSwitch(settings.value(kSection, kLogErrorsKey, QStringLiteral("True")));
  lastFile_ = settings.value(kSection, kLastFileKey);
  // useErrorLog_ is read just above, so the stored switch decides whether this is logged.
  // QSettings::FormatError is not negative, so it makes no pop-up.
  if (!settings.setAsideFile().isEmpty())
    LogError(QSettings::FormatError,
             QStringLiteral(
                 "The settings file could not be read. It was kept as \"%1\", and the settings "
                 "start again from their defaults.")
                 .arg(settings.setAsideFile()),
             QStringLiteral("ServerContext"), QStringLiteral("StartServer"), nullptr);
}

QString ServerContext::Version() const {
  const QMutexLocker lock(&mutex_);
  return enumStrings_.Version();
}

void ServerContext::setVersion(const QString& version) {
  const QMutexLocker lock(&mutex_);
  enumStrings_.setVersion(version);
}

QString ServerContext::LastFile() const {
  const QMutexLocker lock(&mutex_);
  return lastFile_;
}

void ServerContext::setLastFile(const QString& path) {
  const QMutexLocker lock(&mutex_);
  lastFile_ = path;
}

bool ServerContext::UseErrorLog() const {
  const QMutexLocker lock(&mutex_);
  return useErrorLog_;
}

// The setting is written even when unchanged, outside mutex_, but the signal fires only on a
// change; the result is whether the write succeeded.
bool ServerContext::setUseErrorLog(bool on) {
  bool changed = false;
  {
    const QMutexLocker lock(&mutex_);
    changed = on != useErrorLog_;
    useErrorLog_ = on;
  }
  const bool stored =
      storeSetting(kLogErrorsKey, on ? QStringLiteral("True") : QStringLiteral("False"));
  if (changed) emit useErrorLogChanged(on);
  return stored;
}

bool ServerContext::StoreLastFile() { return storeSetting(kLastFileKey, LastFile()); }

bool ServerContext::storeSetting(const QString& key, const QString& value) {
  // A settings object of this call's own: settings objects are not shared between threads, and
  // each writes through to the file, where it meets what the others wrote.
  const QMutexLocker lock(&settingsMutex_);
  platform::settings::Settings settings(ServerProgramName);
  return settings.setValue(kSection, key, value);
}

std::unique_ptr<platform::requestprocessor::RequestProcessor> ServerContext::CreateRequestProcessor(
    platform::requestprocessor::Result& error) const {
  error = {};
  std::unique_ptr<platform::requestprocessor::RequestProcessor> processor;
  // A factory that is not set, or one that gives nothing without reporting why, ends with the
  // fixed error below, so a caller given no processor still has an error to show.
  if (factory_) processor = factory_(error);
  if (!processor && error.ok()) {
    error.hresult = kordocs::heMISSINGQBXML;
    error.description = QStringLiteral("The request processor could not be created.");
  }
  return processor;
}

int ServerContext::NextHandleID() {
  const QMutexLocker lock(&mutex_);
  // Numbers start at 1 and are never reused; once the largest int has been handed out every call
  // gives 0, the "no handle" value.
  if (lastHandle_ == std::numeric_limits<int>::max()) return 0;
  liveHandles_.insert(++lastHandle_);
  return lastHandle_;
}

void ServerContext::ReleaseHandle(int handle) {
  {
    const QMutexLocker lock(&mutex_);
    // Handle 0, a number never handed out, or one already released returns before any sweep, so a
    // second release does nothing. The sweep runs after mutex_ is let go, since each queue locks
    // itself.
    if (handle == 0 || !liveHandles_.remove(handle)) return;
  }
  // Whatever is queued from now on for the handle is taken out again by the one who queued it.
  const auto ofHandle = [handle](const auto& entry) { return entry.Handle() == handle; };
  pending_.RemoveWhere(ofHandle);
  responses_.RemoveWhere(ofHandle);
  messages_.RemoveWhere(ofHandle);  // its pop-ups too: they belong to no other program
  shows_.RemoveWhere(ofHandle);
}

bool ServerContext::HandleReleased(int handle) const {
  const QMutexLocker lock(&mutex_);
  return releasedLocked(handle);
}

// Example: with 1 to 5 handed out and 2 and 5 live, 3 counts as released, while 0 and 6 do not.
bool ServerContext::releasedLocked(int handle) const {
  return handle > 0 && handle <= lastHandle_ && !liveHandles_.contains(handle);
}

// True without queueing when the handle is released; false only when Add gives null because the
// queue's counter would overflow.
template <typename Queue, typename Add>
bool ServerContext::queueFor(int handle, Queue& queue, Add add) {
  if (HandleReleased(handle)) return true;
  const typename Queue::Record queued = add(queue);
  if (!queued) return false;
  // Released meanwhile: the release may have swept the queue before this was added.
  if (HandleReleased(handle)) queue.Remove(queued->Key());
  return true;
}

bool ServerContext::QueueResponse(const Tran& request, const QString& response,
                                  const QString& version) {
  return queueFor(request.Handle(), responses_, [&](Trans& queue) {
    return queue.Add(response, request.Owner(), request.FromDate(), request.ToDate(),
                     request.DateFilter(), request.Max(), request.Name(), request.SourcePath(),
                     request.RequestType(), version, request.Handle());
  });
}

void ServerContext::QueueMessage(const Tran& request, const QString& text, bool done) {
  queueFor(request.Handle(), messages_, [&](Msgs& queue) {
    return queue.Add(request.Owner(), request.RequestType(), text, done, LastFile(),
                     request.Handle());
  });
}

bool ServerContext::LogError(int number, const QString& description, const QString& className,
                             const QString& classMember, const Tran* request, int askingHandle) {
  ErrorLog entry;
  entry.setErrorNumber(number);
  entry.setDescription(description);
  entry.setClassName(className);
  entry.setClassMember(classMember);
  entry.setLogTran(request);
  // The pop-up's handle: the one that asked, else none (any handle takes it). A handle that
  // has gone takes nothing, and no other program is shown what it caused.
  int popUpHandle = askingHandle != 0 ? askingHandle : request ? request->Handle() : 0;
  QString line;
  {
    const QMutexLocker lock(&mutex_);
    // With the log switched off nothing is written or queued, and the call returns false.
    if (!useErrorLog_) return false;
    line = entry.LogData(enumStrings_);
    // Example: a live handle keeps its number, a released one keeps it so queueFor drops the
    // pop-up, and 0 or a number never handed out becomes 0, which any handle takes.
    if (!releasedLocked(popUpHandle) && !liveHandles_.contains(popUpHandle)) popUpHandle = 0;
  }

  QString error;
  if (!writeLogLine(line, error)) {
    reportLogFailure(QFile::WriteError, error);
    return false;
  }

  const Tran& logged = entry.LogTran();
  // A negative number such as -5 stays the owner -5; 0 or any positive number becomes -1. The
  // response carries no handle.
  const int broadcast = number < 0 ? number : -1;
  const Trans::Record response =
      responses_.Add(description, broadcast, logged.FromDate(), logged.ToDate(),
                     logged.DateFilter(), logged.Max(), logged.Name(), logged.SourcePath(),
                     logged.RequestType());
  if (!response) {
    reportLogFailure(QueueOverflowError, QueueOverflowText);
    return false;
  }
  {
    const QMutexLocker lock(&mutex_);
    holdLoggedResponseLocked(response->Key());
  }
  // Only a negative number is a pop-up; a message for a number of 0 or more would reach the
  // window whose owner number happened to equal it.
  if (number >= 0) return true;
  const auto popUp = [&](Msgs& queue) { return queue.AddPopUp(number, description, popUpHandle); };
  if (!queueFor(popUpHandle, messages_, popUp)) {
    reportLogFailure(QueueOverflowError, QueueOverflowText);
    return false;
  }
  return true;
}

void ServerContext::BeginWork() {
  const QMutexLocker lock(&mutex_);
  ++workInHand_;
}

void ServerContext::EndWork() {
  {
    const QMutexLocker lock(&mutex_);
    // workEnded follows every EndWork that leaves the count at zero or below, and is emitted
    // outside the lock.
    if (--workInHand_ > 0) return;
  }
  emit workEnded();
}

bool ServerContext::WorkInHand() const {
  const QMutexLocker lock(&mutex_);
  return workInHand_ > 0;
}

// Keeps at most kHeldLoggedErrors logged responses queued. Example with a cap of 3 and keys a, b,
// c held: adding d gives 4. If a was taken already it is only popped; otherwise a is removed from
// the responses queue, leaving b, c, d. The full sweep past twice the cap clears taken keys that
// lie behind one still queued.
void ServerContext::holdLoggedResponseLocked(const QString& key) {
  heldLogged_.push_back(key);
  if (static_cast<int>(heldLogged_.size()) <= kHeldLoggedErrors) return;
  // Those a window took meanwhile no longer count. A window takes them oldest first, so they lie
  // at the front; the rest are swept out now and then.
  while (!heldLogged_.empty() && !responses_.Item(heldLogged_.front())) heldLogged_.pop_front();
  if (static_cast<int>(heldLogged_.size()) > 2 * kHeldLoggedErrors)
    std::erase_if(heldLogged_, [this](const QString& held) { return !responses_.Item(held); });
  while (static_cast<int>(heldLogged_.size()) > kHeldLoggedErrors) {
    responses_.Remove(heldLogged_.front());
    heldLogged_.pop_front();
  }
}

// logMutex_ keeps writes from different threads apart. Existence is checked before opening,
// because opening for append creates the file and the heading belongs only in a new one. A short
// write or failed flush counts as failure.
bool ServerContext::writeLogLine(const QString& line, QString& error) {
  const QMutexLocker lock(&logMutex_);
  QFile file(logFile_);
  const bool exists = QFileInfo::exists(logFile_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    error = file.errorString();
    return false;
  }
  QByteArray bytes;
  if (!exists) bytes += ErrorLog::LogHeader().toUtf8() + "\r\n";
  bytes += line.toUtf8() + "\r\n";
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    error = file.errorString();
    return false;
  }
  return true;
}

// The text goes to standard error and, through logWriteFailed, to whatever is connected, such as
// the request loop's status text.
void ServerContext::reportLogFailure(int number, const QString& description) {
  const QString text = QStringLiteral("Unable to write to error log.\n(%1)  %2").arg(number).arg(description);
  std::fprintf(stderr, "%s\n", qPrintable(text));
  emit logWriteFailed(text);
}

}  // namespace korqbcom
