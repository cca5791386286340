#include "platform/settings/Settings.h"

namespace platform::settings {
namespace {

// The settings path of a key; empty when the section or the key is empty.
QString keyPath(const QString& section, const QString& key) {
  if (section.isEmpty() || key.isEmpty()) return {};
  return section.toLower() + QLatin1Char('/') + key.toLower();
}

}  // namespace

Settings::Settings(const QString& appName)
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vorlane"), appName) {}

QString Settings::value(const QString& section, const QString& key,
                        const QString& defaultValue) const {
  const QString path = keyPath(section, key);
  if (path.isEmpty() || !settings_.contains(path)) return defaultValue;
  return settings_.value(path).toString();
}

bool Settings::setValue(const QString& section, const QString& key, const QString& value) {
  const QString path = keyPath(section, key);
  if (path.isEmpty()) return false;
  settings_.setValue(path, value);
  return written();
}

bool Settings::remove(const QString& section, const QString& key) {
  const QString path = keyPath(section, key);
  if (path.isEmpty()) return false;
  settings_.remove(path);
  return written();
}

bool Settings::removeSection(const QString& section) {
  if (section.isEmpty()) return false;
  settings_.remove(section.toLower());
  return written();
}

bool Settings::removeAll() {
  settings_.clear();
  return written();
}

bool Settings::written() {
  settings_.sync();
  return settings_.status() == QSettings::NoError;
}

}  // namespace platform::settings
