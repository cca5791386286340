#pragma once

#include <QSettings>
#include <QString>

namespace platform::settings {

// The per-user settings of one program, by section and key, in the GetSetting / SaveSetting /
// DeleteSetting shape. They live in the INI file "Vorlane/<appName>.ini" of the per-user config
// folder ($XDG_CONFIG_HOME, else ~/.config), so each program (the main program, the link server)
// keeps its own file and clearing one never clears the other.
//
// Section and key names are not case-sensitive (stored lower-cased); an empty one is refused.
// Values are text. Every change is written to the file at once.
class Settings {
 public:
  explicit Settings(const QString& appName);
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

  QString fileName() const { return settings_.fileName(); }

 private:
  bool written();

  QSettings settings_;
};

}  // namespace platform::settings
