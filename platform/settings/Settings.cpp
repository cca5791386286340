#include "platform/settings/Settings.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::settings {
namespace {

// The settings path of a key; empty when the section or the key is empty.
QString keyPath(const QString& section, const QString& key) {
  if (section.isEmpty() || key.isEmpty()) return {};
  return section.toLower() + QLatin1Char('/') + key.toLower();
}

std::unique_ptr<QSettings> open(const QString& appName) {
  auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                              QStringLiteral("Vorlane"), appName);
  settings->allKeys();  // reads the file now, so that a fault shows in status()
  return settings;
}

}  // namespace

Settings::Settings(const QString& appName) : settings_(open(appName)) {
  if (settings_->status() == QSettings::FormatError) setAside(appName);
}

Settings::~Settings() = default;

// A file QSettings cannot parse would fail every later write: it is kept under a dated name and
// a fresh one is begun.
void Settings::setAside(const QString& appName) {
  const QFileInfo file(settings_->fileName());
  settings_.reset();
  const QString stem = appName + QStringLiteral(" unreadable ") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
  QString aside = file.dir().filePath(stem + QStringLiteral(".ini"));
  for (int n = 2; QFileInfo::exists(aside); ++n)
    aside = file.dir().filePath(stem + QStringLiteral(" (%1).ini").arg(n));
  if (QFile::rename(file.filePath(), aside)) {
    setAsideFile_ = aside;
    qWarning().noquote() << "The settings file" << file.filePath() << "could not be read; it was set aside as"
                         << aside;
  }
  settings_ = open(appName);
}

QString Settings::value(const QString& section, const QString& key,
                        const QString& defaultValue) const {
  const QString path = keyPath(section, key);
  if (path.isEmpty() || !settings_->contains(path)) return defaultValue;
  return settings_->value(path).toString();
}

bool Settings::setValue(const QString& section, const QString& key, const QString& value) {
  const QString path = keyPath(section, key);
  if (path.isEmpty()) return false;
  settings_->setValue(path, value);
  return written();
}

bool Settings::remove(const QString& section, const QString& key) {
  const QString path = keyPath(section, key);
  if (path.isEmpty()) return false;
  settings_->remove(path);
  return written();
}

bool Settings::removeSection(const QString& section) {
  if (section.isEmpty()) return false;
  settings_->remove(section.toLower());
  return written();
}

bool Settings::removeAll() {
  settings_->clear();
  return written();
}

bool Settings::written() {
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace platform::settings
