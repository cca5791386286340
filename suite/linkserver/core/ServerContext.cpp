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

bool ServerContext::setUseErrorLog(bool on) {
  const bool changed = on != useErrorLog_;
  useErrorLog_ = on;
  const bool stored =
      settings_.setValue(kSection, kLogErrorsKey, on ? QStringLiteral("True") : QStringLiteral("False"));
  if (changed) emit useErrorLogChanged(on);
  return stored;
}

bool ServerContext::StoreLastFile() { return settings_.setValue(kSection, kLastFileKey, lastFile_); }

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
  if (lastHandle_ == std::numeric_limits<int>::max()) return 0;
  liveHandles_.insert(++lastHandle_);
  return lastHandle_;
}

void ServerContext::ReleaseHandle(int handle) {
  if (handle == 0 || !liveHandles_.remove(handle)) return;
  pending_.RemoveWhere([handle](const Tran& tran) { return tran.Handle() == handle; });
  responses_.RemoveWhere([handle](const Tran& tran) { return tran.Handle() == handle; });
  messages_.RemoveWhere([handle](const Msg& msg) { return msg.Handle() == handle; });
}

bool ServerContext::HandleReleased(int handle) const {
  return handle > 0 && handle <= lastHandle_ && !liveHandles_.contains(handle);
}

bool ServerContext::LogError(int number, const QString& description, const QString& className,
                             const QString& classMember, const Tran* request) {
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
  const bool queued =
      responses_.Add(description, broadcast, logged.FromDate(), logged.ToDate(),
                     logged.DateFilter(), logged.Max(), logged.Name(), logged.SourcePath(),
                     logged.RequestType()) != nullptr &&
      // Only a negative number is a pop-up for whichever window takes it; a message for a number
      // of 0 or more would reach the window whose owner number happened to equal it.
      (number >= 0 || messages_.Add(number, 0, description) != nullptr);
  if (!queued) {
    reportLogFailure(QueueOverflowError, QueueOverflowText);
    return false;
  }
  return true;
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
