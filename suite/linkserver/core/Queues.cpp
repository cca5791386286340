/*
 * Converts between QDate and automation day numbers, which count days from 1899-12-30, and builds
 * the queued records. Each Add takes the next index from nextIndex, fills a new shared record, and
 * appends it under a string key. When no index is left it returns an empty Record and appends
 * nothing. ToShows and ToBePrinteds hand back the record already stored under the same key instead
 * of adding a second one.
 */
#include "suite/linkserver/core/Queues.h"

#include <QLocale>

#include <cmath>

#include "kordocs/EnumStrings.h"
#include "suite/linkserver/core/ErrorLog.h"

namespace korqbcom {

namespace {

// Day 0 of the automation numbering, so 1900-01-01 is day 2.
const QDate kZeroDate(1899, 12, 30);
// Far beyond any calendar date a client means; keeps the day count a sane integer.
constexpr double kDayLimit = 1e8;

// For example, index 3 and owner 7 give "k3_7".
QString keyOf(int index, int owner) {
  return QLatin1String("k") + QString::number(index) + QLatin1Char('_') + QString::number(owner);
}

QString formatDate(double value) { return fromAutomationDate(value).toString(u"yyyy-MM-dd"); }

}  // namespace

// An invalid date becomes 0.0, which fromAutomationDate reads back as the zero date itself.
double toAutomationDate(const QDate& date) {
  return date.isValid() ? static_cast<double>(kZeroDate.daysTo(date)) : 0.0;
}

QDate fromAutomationDate(double value) {
  // NaN, infinities and day counts beyond the limit all fall back to the zero date.
  if (!std::isfinite(value) || std::fabs(value) > kDayLimit) return kZeroDate;
  // The whole part counts days, the fraction is the time of day (also before the zero date);
  // a time that rounds to midnight at millisecond precision is the next day.
  double whole = std::trunc(value);
  // For example, 2.9999999999 leaves a fraction of 86399999.99 ms, which rounds to 86400000, so
  // day 3 is returned. fabs gives a negative value such as -1.5 the same treatment: trunc gives
  // -1, and 0.5 of a day does not round up.
  if (std::llround(std::fabs(value - whole) * 86'400'000.0) >= 86'400'000) whole += 1;
  return kZeroDate.addDays(static_cast<qint64>(whole));
}

// --- Tran ---------------------------------------------------------------------------------------

QString Tran::FormatFrom() const { return formatDate(fromDate_); }
QString Tran::FormatTo() const { return formatDate(toDate_); }

void Tran::MakeKey() { key_ = keyOf(index_, owner_); }

// Index, version and the from and to dates keep their values.
void Tran::Clear() {
  text_.clear();
  name_.clear();
  sourcePath_.clear();
  key_.clear();
  owner_ = 0;
  dateFilter_ = 0;
  max_ = 0;
  requestType_ = 0;
  done_ = false;
  handle_ = 0;
}

QString Tran::LogHeader() {
  QStringList headings;
  for (int column = 5; column < ErrorLogColumnCount; ++column)
    headings << QLatin1String(ErrorLogHeadings[column]);
  return headings.join(QLatin1Char('\t'));
}

QString Tran::LogData(const kordocs::EnumStrings& vocabulary) const {
  QLocale grouped;
  // With the separator, a max of 1234 reads "1,234" in an English locale.
  grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
  // The order must match Tran::LogHeader's headings 5 onward.
  const QStringList columns = {
      cleanLogText(vocabulary.RequestName(static_cast<kordocs::RequestTypes>(requestType_))),
      cleanLogText(vocabulary.DateFilterType(static_cast<kordocs::DateFilterTypes>(dateFilter_))),
      FormatFrom(),
      FormatTo(),
      grouped.toString(max_),
      done_ ? QStringLiteral("True") : QStringLiteral("False"),
      cleanLogText(text_)};
  return columns.join(QLatin1Char('\t'));
}

// --- Msg ----------------------------------------------------------------------------------------

void Msg::MakeKey() { key_ = keyOf(index_, owner_); }

// --- collections --------------------------------------------------------------------------------

Trans::Record Trans::Add(const QString& text, int owner, double fromDate, double toDate,
                         int dateFilter, int max, const QString& name, const QString& sourcePath,
                         int requestType, const QString& version, int handle) {
  // With no free index, nothing is created or appended.
  int index = 0;
  if (!nextIndex(index)) return {};
  auto tran = std::make_shared<Tran>();
  tran->setName(name);
  tran->setText(text);
  tran->setFromDate(fromDate);
  tran->setToDate(toDate);
  tran->setDateFilter(dateFilter);
  tran->setMax(max);
  tran->setOwner(owner);
  tran->setIndex(index);
  tran->setSourcePath(sourcePath);
  tran->setRequestType(requestType);
  tran->setVersion(version);
  tran->setHandle(handle);
  // The key depends on owner and index, so it is made after both are set.
  tran->MakeKey();
  append(tran->Key(), tran);
  return tran;
}

Msgs::Record Msgs::Add(int owner, int requestType, const QString& message, bool done,
                       const QString& fileName, int handle) {
  return add(owner, requestType, message, done, fileName, handle, false);
}

// The error number is stored in the owner field, with request type 0 and no file.
Msgs::Record Msgs::AddPopUp(int errorNumber, const QString& message, int handle) {
  return add(errorNumber, 0, message, false, QString(), handle, true);
}

Msgs::Record Msgs::add(int owner, int requestType, const QString& message, bool done,
                       const QString& fileName, int handle, bool popUp) {
  int index = 0;
  if (!nextIndex(index)) return {};
  auto msg = std::make_shared<Msg>();
  msg->setOwner(owner);
  msg->setRequestType(requestType);
  msg->setMessage(message);
  msg->setIndex(index);
  // The key is made once owner and index are in place; the fields set after it do not enter the
  // key.
  msg->MakeKey();
  msg->setDone(done);
  msg->setFileName(fileName);
  msg->setHandle(handle);
  msg->setPopUp(popUp);
  return append(msg->Key(), msg);
}

ToShows::Record ToShows::Add(const QString& id, int requestType, const QString& fileName,
                             int ownerId, const QString& version, int handle) {
  // A second Add with the same id returns the queued record unchanged and ignores the new
  // arguments.
  const QString key = QLatin1String("k") + id;
  if (Record queued = Item(key)) return queued;
  int index = 0;
  if (!nextIndex(index)) return {};
  auto show = std::make_shared<ToShow>();
  show->setID(id);
  show->setRequestType(requestType);
  show->setFileName(fileName);
  show->setOwnerID(ownerId);
  show->setVersion(version);
  show->setHandle(handle);
  show->setIndex(index);
  return append(key, show);
}

ToBePrinteds::Record ToBePrinteds::Add(int requestType, const QString& key,
                                       const QString& transactionId, const QString& editSequence,
                                       const QString& enable) {
  // Entries are keyed by transaction ID, not by the key argument; a repeated ID returns the stored
  // entry untouched.
  if (Record stored = Item(transactionId)) return stored;
  int index = 0;
  if (!nextIndex(index)) return {};
  auto entry = std::make_shared<ToBePrinted>();
  entry->setIndex(index);
  entry->setEnable(enable);
  entry->setRequestType(requestType);
  entry->setKey(key);
  entry->setTransactionID(transactionId);
  entry->setEditSequence(editSequence);
  return append(transactionId, entry);
}

}  // namespace korqbcom
