#pragma once

#include <QDateTime>
#include <QString>

#include "korqbcom/LinkServer.h"
#include "suite/linkserver/core/Queues.h"

namespace korqbcom {

// Text as it may stand in one column of the error log: CR LF becomes two spaces, then each Tab,
// LF and CR one space.
QString cleanLogText(const QString& text);

// One entry of the error log, with the request that was being handled.
class ErrorLog {
 public:
  ErrorLog() : timeStamp_(QDateTime::currentDateTime()) {}

  QDateTime TimeStamp() const { return timeStamp_; }
  int ErrorNumber() const { return errorNumber_; }
  QString Description() const { return description_; }
  QString ClassName() const { return className_; }
  QString ClassMember() const { return classMember_; }
  const Tran& LogTran() const { return logTran_; }

  void setErrorNumber(int value) { errorNumber_ = value; }
  void setDescription(const QString& value) { description_ = cleanLogText(value); }
  void setClassName(const QString& value) { className_ = cleanLogText(value); }
  void setClassMember(const QString& value) { classMember_ = cleanLogText(value); }
  // Copies the request's fields (not its Index and Version); null clears the entry's request.
  void setLogTran(const Tran* request);

  // The heading line and the entry's line, without line end.
  static QString LogHeader();
  QString LogData(const kordocs::EnumStrings& vocabulary) const;

 private:
  QDateTime timeStamp_;
  int errorNumber_ = 0;
  QString description_;
  QString className_;
  QString classMember_;
  Tran logTran_;
};

}  // namespace korqbcom
