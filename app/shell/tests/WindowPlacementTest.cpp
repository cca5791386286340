#include "app/shell/WindowPlacement.h"
#include "testsupport/QtPrinters.h"
#include "platform/settings/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

class WindowPlacement : public ::testing::TestWithParam<int> {
 protected:
  WindowPlacement() { settings.removeAll(); }
  void store(const QString& top, const QString& left, const QString& width, const QString& height,
             const QString& state = QStringLiteral("0")) {
    settings.setValue("frmTest", "top", top);
    settings.setValue("frmTest", "left", left);
    settings.setValue("frmTest", "width", width);
    settings.setValue("frmTest", "height", height);
    settings.setValue("frmTest", "windowstate", state);
  }
  QRect screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

  platform::settings::Settings settings{QStringLiteral("placementtest")};
};

}  // namespace

TEST_P(WindowPlacement, RoundTripInPlainDecimalTwips) {
  QWidget first;
  first.resize(300, 200);
  first.move(40, 30);
  SaveWindowPlacement(first, settings, "frmTest", GetParam());
  EXPECT_EQ(settings.value("frmTest", "left"), "600");
  EXPECT_EQ(settings.value("frmTest", "top"), "450");
  EXPECT_EQ(settings.value("frmTest", "width"), "4500");
  EXPECT_EQ(settings.value("frmTest", "height"), "3000");
  EXPECT_EQ(settings.value("frmTest", "windowstate"), "0");

  QWidget second;
  second.resize(100, 100);
  RestoreWindowPlacement(second, settings, "frmTest", GetParam());
  EXPECT_EQ(second.pos(), QPoint(40, 30));
  EXPECT_EQ(second.size(), QSize(300, 200));
}

TEST_P(WindowPlacement, NothingStoredCentresTheWindowKeepingItsSize) {
  QWidget window;
  window.resize(200, 100);
  RestoreWindowPlacement(window, settings, "frmTest", GetParam());
  EXPECT_EQ(window.size(), QSize(200, 100));
  EXPECT_EQ(window.pos(), QPoint(screen().left() + screen().width() / 2 - 100,
                                 screen().top() + screen().height() / 2 - 50));
}

TEST_P(WindowPlacement, AStoredStateIsRestoredAlone) {
  store("450", "600", "4500", "3000", "2");
  QWidget window;
  window.resize(100, 100);
  window.move(5, 5);
  RestoreWindowPlacement(window, settings, "frmTest", GetParam());
  EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(window.size(), QSize(100, 100));
  EXPECT_EQ(window.pos(), QPoint(5, 5));
}

TEST_P(WindowPlacement, OnlyAllFourZeroCentres) {
  store("0", "600", "4500", "3000");
  QWidget window;
  RestoreWindowPlacement(window, settings, "frmTest", GetParam());
  EXPECT_EQ(window.geometry(), QRect(40, 0, 300, 200));
}

TEST_P(WindowPlacement, ARectangleMeetingNoScreenIsCentred) {
  const int beyond = (screen().right() + 500) * 15;
  store("450", QString::number(beyond), "1500", "1500");
  QWidget window;
  window.resize(200, 100);
  RestoreWindowPlacement(window, settings, "frmTest", GetParam());
  EXPECT_TRUE(screen().contains(window.geometry()));
  EXPECT_EQ(window.size(), QSize(200, 100));
}

INSTANTIATE_TEST_SUITE_P(BothVariants, WindowPlacement, ::testing::Values(pvMAIN, pvDIALOG),
                         [](const auto& info) { return info.param == pvMAIN ? "Main" : "Dialog"; });

TEST(WindowPlacementVariants, DialogLeavesAnUnreadableStoreAloneMainReadsItAsZero) {
  platform::settings::Settings settings(QStringLiteral("placementtest"));
  settings.removeAll();
  settings.setValue("frmTest", "top", "450");
  settings.setValue("frmTest", "left", "600");
  settings.setValue("frmTest", "width", "40000");  // beyond 16 bits
  settings.setValue("frmTest", "height", "3000");
  settings.setValue("frmTest", "windowstate", "0");

  QWidget dialog;
  dialog.resize(120, 80);
  dialog.move(7, 9);
  RestoreWindowPlacement(dialog, settings, "frmTest", pvDIALOG);
  EXPECT_EQ(dialog.geometry(), QRect(7, 9, 120, 80));
  EXPECT_EQ(dialog.windowState(), Qt::WindowNoState);

  QWidget main;  // the main variant takes 40000 as it is
  RestoreWindowPlacement(main, settings, "frmTest", pvMAIN);
  EXPECT_EQ(main.geometry(), QRect(40, 30, 2667, 200));

  settings.setValue("frmTest", "width", "wide");  // unreadable: 0, the rest applied
  QWidget other;
  other.resize(50, 50);
  RestoreWindowPlacement(other, settings, "frmTest", pvMAIN);
  EXPECT_EQ(other.pos(), QPoint(40, 30));
  EXPECT_EQ(other.height(), 200);
}

TEST(WindowPlacementVariants, AMinimizedOrMaximizedWindowStoresItsState) {
  platform::settings::Settings settings(QStringLiteral("placementtest"));
  QWidget window;
  window.setWindowState(Qt::WindowMaximized);
  SaveWindowPlacement(window, settings, "frmMain", pvMAIN);
  EXPECT_EQ(settings.value("frmMain", "windowstate"), "2");
  window.setWindowState(Qt::WindowMinimized);
  SaveWindowPlacement(window, settings, "frmMain", pvDIALOG);
  EXPECT_EQ(settings.value("frmMain", "windowstate"), "1");
}
