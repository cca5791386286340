#pragma once

// A benchmark's windows with folders and settings of their own, drawn offscreen: made before the
// application object, it sets the program's folder and the settings folder to a temporary
// folder, removed when it goes.

#include <QByteArray>
#include <QTemporaryDir>

class OffscreenHome {
 public:
  OffscreenHome() {
    qputenv("VORLANE_HOME", (home_.path() + "/home").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }

 private:
  QTemporaryDir home_;
};
