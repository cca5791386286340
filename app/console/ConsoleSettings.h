#pragma once

#include <QDate>
#include <QString>

namespace platform::settings {
class Settings;
}

namespace vorlane {

// The "Console" section of the program's settings: what the search console and the quick-search
// panel remember between runs. One reader and writer for both, so the two agree on every key and
// on how an odd stored value reads.
//
// Keys and how they read (a missing value reads as its default):
//   "include_<n>"  "True" or "False" for request type n (n in plain decimal digits); any letter
//                  case, blanks around it allowed. Anything else reads as the default: ticked
//                  for bills (2), checks (4) and invoices (11), unticked for every other type.
//   "fromdate",    "yyyy-MM-dd". Any other form, or a day that does not exist, reads as today.
//   "todate"
//   "datefilter"   a whole number (blanks around it allowed); anything else reads as 1
//                  (transaction date). The search console reads it and never writes it.
// The quick-search panel keeps its own keys in the same section through Number and Text.
//
// Writers return false when the settings file cannot be written.
class ConsoleSettings {
 public:
  explicit ConsoleSettings(platform::settings::Settings& Settings) : m_settings(Settings) {}

  static QString Section() { return QStringLiteral("Console"); }
  // "include_" followed by the request type in plain decimal digits ("include_11").
  static QString IncludeKey(int RequestType);
  // The tick of a request type when nothing readable is stored: bills, checks and invoices.
  static bool DefaultInclude(int RequestType);

  bool Include(int RequestType) const;
  // Writes "True" or "False".
  bool setInclude(int RequestType, bool Ticked);

  QDate FromDate() const { return date(QStringLiteral("fromdate")); }
  bool setFromDate(const QDate& value) { return setDate(QStringLiteral("fromdate"), value); }
  QDate ToDate() const { return date(QStringLiteral("todate")); }
  bool setToDate(const QDate& value) { return setDate(QStringLiteral("todate"), value); }

  // 1 transaction date, 2 modification date (0 none, for the quick-search panel).
  int DateFilter() const { return Number(QStringLiteral("datefilter"), 1); }
  bool setDateFilter(int value) { return setNumber(QStringLiteral("datefilter"), value); }

  // Any key of the section: a whole number (32-bit, blanks around it allowed), else Default.
  int Number(const QString& Key, int Default) const;
  bool setNumber(const QString& Key, int value);
  // Any key of the section as stored, else Default.
  QString Text(const QString& Key, const QString& Default = QString()) const;
  bool setText(const QString& Key, const QString& value);

 private:
  QDate date(const QString& Key) const;
  bool setDate(const QString& Key, const QDate& value);

  platform::settings::Settings& m_settings;
};

}  // namespace vorlane
