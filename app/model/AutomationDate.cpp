/*
 * Converts between QDateTime and the automation day scale, using whole days counted from the zero
 * date plus the milliseconds of the day as a fraction.
 */
#include "app/model/AutomationDate.h"

#include <cmath>

namespace vorlane {

namespace {
constexpr qint64 kMSecsPerDay = 86'400'000;
const QDate kZeroDate(1899, 12, 30);
}  // namespace

double ToAutomationDate(const QDateTime& value) {
  if (!value.isValid()) return 0.0;
  const qint64 days = kZeroDate.daysTo(value.date());
  const double fraction = static_cast<double>(value.time().msecsSinceStartOfDay()) / kMSecsPerDay;
  // 1899-12-29 06:00 gives days -1 and fraction 0.25, so the result is -1.25.
  return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}

QDateTime FromAutomationDate(double value) {
  if (!std::isfinite(value)) return QDateTime();
  const double whole = std::trunc(value);
  // For -1.25, whole is -1 and the absolute fraction 0.25 gives 21,600,000 ms forward from
  // 1899-12-29.
  qint64 msecs = std::llround(std::fabs(value - whole) * kMSecsPerDay);
  QDate date = kZeroDate.addDays(static_cast<qint64>(whole));
  // Rounding can reach a whole day. For 0.9999999999 this gives 86,400,000 ms, which becomes
  // 1899-12-31 00:00.
  if (msecs >= kMSecsPerDay) {
    date = date.addDays(1);
    msecs -= kMSecsPerDay;
  }
  return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

QString FormatAutomationDate(double value) {
  return FromAutomationDate(value).date().toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace vorlane
