#include "suite/linkserver/core/ServerContext.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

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
    : QObject(parent), factory_(std::move(factory)), settings_(ServerProgramName) {
  pending_.setOnAdded([this] { emit requestQueued(); });
  responses_.setOnAdded([this] { emit deliveryQueued(); });
  messages_.setOnAdded([this] { emit deliveryQueued(); });
  shows_.setOnAdded([this] { emit showQueued(); });
  serverPath_ = serverPath.isEmpty() ? platform::files::applicationFolder() : serverPath;
  if (!serverPath_.endsWith(QLatin1Char('/'))) serverPath_ += QLatin1Char('/');
  logFile_ = serverPath_ + ServerProgramName + QLatin1String(".log");
  useErrorLog_ = readSwitch(settings_.value(kSection, kLogErrorsKey, QStringLiteral("True")));
  lastFile_ = settings_.value(kSection, kLastFileKey);
  if (!settings_.setAsideFile().isEmpty())
    LogError(QSettings::FormatError,
             QStringLiteral("The settings file could not be read. It was kept as \"%1\", and the settings "
                            "start again from their defaults.")
                 .arg(settings_.setAsideFile()),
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

bool ServerContext::setUseErrorLog(bool on) {
  const QMutexLocker lock(&mutex_);
  const bool changed = on != useErrorLog_;
  useErrorLog_ = on;
  const bool stored =
      storeSetting(kLogErrorsKey, on ? QStringLiteral("True") : QStringLiteral("False"));
  if (changed) emit useErrorLogChanged(on);
  return stored;
}

bool ServerContext::StoreLastFile() {
  const QMutexLocker lock(&mutex_);
  return storeSetting(kLastFileKey, lastFile_);
}

bool ServerContext::storeSetting(const QString& key, const QString& value) {
  // The settings object belongs to this object's thread (it finishes its writes there).
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(
        this, [this, key, value] { storeSetting(key, value); }, Qt::QueuedConnection);
    return true;
  }
  const QMutexLocker lock(&mutex_);
  return settings_.setValue(kSection, key, value);
}

std::unique_ptr<platform::requestprocessor::RequestProcessor> ServerContext::CreateRequestProcessor(
    platform::requestprocessor::Result& error) const {
  error = {};
  std::unique_ptr<platform::requestprocessor::RequestProcessor> processor;
  if (factory_) processor = factory_(error);
  if (!processor && error.ok()) {
    error.hresult = kordocs::heMISSINGQBXML;
    error.description = QStringLiteral("The request processor could not be created.");
  }
  return processor;
}

int ServerContext::NextHandleID() {
  const QMutexLocker lock(&mutex_);
  if (lastHandle_ == std::numeric_limits<int>::max()) return 0;
  liveHandles_.insert(++lastHandle_);
  return lastHandle_;
}

void ServerContext::ReleaseHandle(int handle) {
  const QMutexLocker lock(&mutex_);
  if (handle == 0 || !liveHandles_.remove(handle)) return;
  pending_.RemoveWhere([handle](const Tran& tran) { return tran.Handle() == handle; });
  responses_.RemoveWhere([handle](const Tran& tran) { return tran.Handle() == handle; });
  messages_.RemoveWhere(
      [handle](const Msg& msg) { return msg.Handle() == handle && !msg.IsPopUp(); });
  // Its pop-ups still tell the user something: whichever handle finds them first takes them.
  bool passedOn = false;
  for (const Msgs::Record& msg : messages_.NewEnum()) {
    if (msg->Handle() != handle) continue;
    msg->setHandle(0);
    passedOn = true;
  }
  if (passedOn) emit deliveryQueued();
}

bool ServerContext::HandleReleased(int handle) const {
  const QMutexLocker lock(&mutex_);
  return handle > 0 && handle <= lastHandle_ && !liveHandles_.contains(handle);
}

bool ServerContext::QueueResponse(const Tran& request, const QString& response,
                                  const QString& version) {
  const QMutexLocker lock(&mutex_);
  if (HandleReleased(request.Handle())) return true;
  return responses_.Add(response, request.Owner(), request.FromDate(), request.ToDate(),
                        request.DateFilter(), request.Max(), request.Name(), request.SourcePath(),
                        request.RequestType(), version, request.Handle()) != nullptr;
}

void ServerContext::QueueMessage(const Tran& request, const QString& text, bool done) {
  const QMutexLocker lock(&mutex_);
  if (HandleReleased(request.Handle())) return;
  messages_.Add(request.Owner(), request.RequestType(), text, done, lastFile_, request.Handle());
}

bool ServerContext::LogError(int number, const QString& description, const QString& className,
                             const QString& classMember, const Tran* request, int askingHandle) {
  const QMutexLocker lock(&mutex_);
  if (!useErrorLog_) return false;

  ErrorLog entry;
  entry.setErrorNumber(number);
  entry.setDescription(description);
  entry.setClassName(className);
  entry.setClassMember(classMember);
  entry.setLogTran(request);

  QString error;
  if (!writeLogLine(entry.LogData(enumStrings_), error)) {
    reportLogFailure(QFile::WriteError, error);
    return false;
  }

  const Tran& logged = entry.LogTran();
  const int broadcast = number < 0 ? number : -1;
  const Trans::Record response =
      responses_.Add(description, broadcast, logged.FromDate(), logged.ToDate(),
                     logged.DateFilter(), logged.Max(), logged.Name(), logged.SourcePath(),
                     logged.RequestType());
  if (response) holdLoggedResponse(response->Key());
  // Only a negative number is a pop-up; a message for a number of 0 or more would reach the
  // window whose owner number happened to equal it.
  int popUpHandle = askingHandle != 0 ? askingHandle : request ? request->Handle() : 0;
  if (!liveHandles_.contains(popUpHandle)) popUpHandle = 0;
  const bool queued =
      response && (number >= 0 || messages_.AddPopUp(number, description, popUpHandle));
  if (!queued) {
    reportLogFailure(QueueOverflowError, QueueOverflowText);
    return false;
  }
  return true;
}

void ServerContext::holdLoggedResponse(const QString& key) {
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

bool ServerContext::writeLogLine(const QString& line, QString& error) const {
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

void ServerContext::reportLogFailure(int number, const QString& description) {
  const QString text = QStringLiteral("Unable to write to error log.\n(%1)  %2").arg(number).arg(description);
  std::fprintf(stderr, "%s\n", qPrintable(text));
  emit logWriteFailed(text);
}

}  // namespace korqbcom
