#pragma once

// Pictures of windows that tests write for a person to look at, never compared: into the build's
// screenshots folder, SCREENSHOT_DIR, which the test's target defines.

#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#ifndef SCREENSHOT_DIR
#error "SCREENSHOT_DIR is defined by the test's target"
#endif

namespace vorlane::test {

// The folder, made when missing.
inline QString screenshotFolder() {
  const QString folder = QStringLiteral(SCREENSHOT_DIR);
  QDir().mkpath(folder);
  return folder;
}

// Writes what the widget shows now to "<name>.png" in the folder; false when it could not.
inline bool saveScreenshot(QWidget& widget, const QString& name) {
  return widget.grab().save(screenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Shows the window, waits until it is on screen, then writes it; a test failure when either fails.
inline void showAndSaveScreenshot(QWidget& window, const QString& name) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(saveScreenshot(window, name));
}

}  // namespace vorlane::test
