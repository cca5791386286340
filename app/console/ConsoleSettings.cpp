/*
 * Reads and writes the Console section through the shared settings store, with every value kept as
 * text. Include, Number and date each parse the stored string and fall back to a default on
 * anything unreadable. Every writer formats its value and goes through setText.
 */
#include "app/console/ConsoleSettings.h"

#include "platform/settings/Settings.h"

namespace vorlane {

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

}  // namespace

QString ConsoleSettings::IncludeKey(int RequestType) {
  return QStringLiteral("include_") + QString::number(RequestType);
}

bool ConsoleSettings::DefaultInclude(int RequestType) {
  // Bills (2), checks (4) and invoices (11) start ticked.
  return RequestType == 2 || RequestType == 4 || RequestType == 11;
}

bool ConsoleSettings::Include(int RequestType) const {
  const QString stored = Text(IncludeKey(RequestType)).trimmed();
  // The text is trimmed and compared without case, so " TRUE " reads true, while "1" or "yes"
  // falls through to the type's default.
  if (stored.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
  if (stored.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
  return DefaultInclude(RequestType);
}

bool ConsoleSettings::setInclude(int RequestType, bool Ticked) {
  return setText(IncludeKey(RequestType), Ticked ? QStringLiteral("True") : QStringLiteral("False"));
}

int ConsoleSettings::Number(const QString& Key, int Default) const {
  bool ok = false;
  // toInt accepts only a whole 32-bit number after trimming: " 42 " gives 42, while "4x" or an
  // overflowing value gives Default.
  const int value = Text(Key).trimmed().toInt(&ok);
  return ok ? value : Default;
}

bool ConsoleSettings::setNumber(const QString& Key, int value) {
  return setText(Key, QString::number(value));
}

QString ConsoleSettings::Text(const QString& Key, const QString& Default) const {
  return m_settings.value(Section(), Key, Default);
}

bool ConsoleSettings::setText(const QString& Key, const QString& value) {
  return m_settings.setValue(Section(), Key, value);
}

QDate ConsoleSettings::date(const QString& Key) const {
  const QDate stored = QDate::fromString(Text(Key).trimmed(), DateFormat);
  // A blank, malformed or non-existent day, such as a 30th of February, reads as today, never as
  // an invalid date.
  return stored.isValid() ? stored : QDate::currentDate();
}

bool ConsoleSettings::setDate(const QString& Key, const QDate& value) {
  // Same "yyyy-MM-dd" format as the reader, so a written date always reads back unchanged.
  return setText(Key, value.toString(DateFormat));
}

}  // namespace vorlane
