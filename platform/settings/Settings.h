#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace platform::settings {

// The per-user settings of one program, by section and key, in the GetSetting / SaveSetting /
// DeleteSetting shape. They live in the INI file "Vorlane/<appName>.ini" of the per-user config
// folder ($XDG_CONFIG_HOME, else ~/.config), so each program (the main program, the link server)
// keeps its own file and clearing one never clears the other.
//
// Section and key names are not case-sensitive (stored lower-cased); an empty one is refused.
// Values are text. Every change is written to the file at once.
//
// A file that cannot be parsed is set aside when the settings are made: renamed, in its folder,
// to "<appName> unreadable <date and time>.ini" (setAsideFile() tells the name, so that the owner
// can say so in its error log), and the settings start again from their defaults and are stored
// as usual.
class Settings {
 public:
  explicit Settings(const QString& appName);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The stored value, or `defaultValue` when there is none.
  QString value(const QString& section, const QString& key,
                const QString& defaultValue = QString()) const;
  // Each returns false when the name is empty or the file cannot be written.
  bool setValue(const QString& section, const QString& key, const QString& value);
  bool remove(const QString& section, const QString& key);  // a missing key is no error
  bool removeSection(const QString& section);
  bool removeAll();

  QString fileName() const { return settings_->fileName(); }
  // Where an unreadable file was set aside; empty when none was.
  QString setAsideFile() const { return setAsideFile_; }

 private:
  bool written();
  void setAside(const QString& appName);

  std::unique_ptr<QSettings> settings_;
  QString setAsideFile_;
};

}  // namespace platform::settings
