/*
 * Turns error-log entries into tab-separated text. cleanLogText flattens tabs and line ends so
 * that each field stays inside one column of one line. setLogTran copies a request into the
 * entry's own Tran, and LogHeader and LogData build the heading line and the entry's line: the
 * first five columns come from the entry, the rest from Tran.
 */
#include "suite/linkserver/core/ErrorLog.h"

#include <QStringList>

namespace korqbcom {

// A Tab or line end left in a field would shift the columns or split the entry over several lines
// of the log.
QString cleanLogText(const QString& text) {
  QString cleaned = text;
  cleaned.replace(QLatin1String("\r\n"), QLatin1String("  "));
  cleaned.replace(QLatin1Char('\t'), QLatin1Char(' '));
  cleaned.replace(QLatin1Char('\n'), QLatin1Char(' '));
  cleaned.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return cleaned;
}

void ErrorLog::setLogTran(const Tran* request) {
  if (!request) {
    logTran_.Clear();
    return;
  }
  logTran_.setDateFilter(request->DateFilter());
  logTran_.setDone(request->Done());
  logTran_.setFromDate(request->FromDate());
  logTran_.setMax(request->Max());
  logTran_.setName(request->Name());
  logTran_.setOwner(request->Owner());
  logTran_.setRequestType(request->RequestType());
  logTran_.setSourcePath(request->SourcePath());
  logTran_.setText(request->Text());
  logTran_.setToDate(request->ToDate());
  // The key is built from logTran_'s own index, which is not copied, and the owner just set, so it
  // must come after setOwner.
  logTran_.MakeKey();
}

QString ErrorLog::LogHeader() {
  QStringList headings;
  // Headings 0 to 4 belong to the entry itself; Tran::LogHeader starts at heading 5, so together
  // they cover the whole row.
  for (int column = 0; column < 5; ++column) headings << QLatin1String(ErrorLogHeadings[column]);
  return headings.join(QLatin1Char('\t')) + QLatin1Char('\t') + Tran::LogHeader();
}

QString ErrorLog::LogData(const kordocs::EnumStrings& vocabulary) const {
  const QStringList columns = {timeStamp_.toString(u"yyyy-MM-dd HH:mm:ss"),
                               QString::number(errorNumber_), description_, className_,
                               classMember_, logTran_.LogData(vocabulary)};
  return columns.join(QLatin1Char('\t'));
}

}  // namespace korqbcom
