/*
 * Tests saving and restoring a widget's geometry and window state in settings, running each
 * fixture test for both the pvMAIN and pvDIALOG variants. Each form's section holds top, left,
 * width, height and windowstate as strings. The round trip's numbers show 15 twips per pixel.
 * Restoring centres on the primary screen's available area when nothing is stored or the rectangle
 * misses the screen. The variants differ on stored numbers that are not 32-bit integers.
 */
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
  // Every test here shares the placementtest settings, so each starts by wiping them.
  WindowPlacement() { settings.removeAll(); }
  // Writes raw strings in the order top, left, width, height; the state defaults to 0, a normal
  // window.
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

// A window at 40,30 sized 300x200 is saved as 600, 450, 4500 and 3000, which is 15 twips per
// pixel, written as plain decimal text.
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
  // Centred means the screen's centre less half the window size: 200x100 gives offsets of 100 and
  // 50.
  EXPECT_EQ(window.pos(), QPoint(screen().left() + screen().width() / 2 - 100,
                                 screen().top() + screen().height() / 2 - 50));
}

// State 2 maximises the window and the stored rectangle is not applied, so the size and position
// stay as they were.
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

// With only top at 0 the rectangle is still applied: 600/15 = 40, 0, 4500/15 = 300 and 3000/15 =
// 200.
TEST_P(WindowPlacement, OnlyAllFourZeroCentres) {
  store("0", "600", "4500", "3000");
  QWidget window;
  RestoreWindowPlacement(window, settings, "frmTest", GetParam());
  EXPECT_EQ(window.geometry(), QRect(40, 0, 300, 200));
}

TEST_P(WindowPlacement, ARectangleMeetingNoScreenIsCentred) {
  // The left edge is 500 pixels past the primary screen's right edge, given in twips.
  const int beyond = (screen().right() + 500) * 15;
  store("450", QString::number(beyond), "1500", "1500");
  QWidget window;
  window.resize(200, 100);
  RestoreWindowPlacement(window, settings, "frmTest", GetParam());
  EXPECT_TRUE(screen().contains(window.geometry()));
  EXPECT_EQ(window.size(), QSize(200, 100));
}

TEST_P(WindowPlacement, PlacesBeyondSixteenBitsOfTwipsAreKept) {
  // A window on a second monitor lies beyond 32767 twips (2184 px); a child window placed in a
  // container that large stands for it.
  QWidget desk;
  desk.resize(5000, 4000);
  QWidget window(&desk);
  window.resize(100, 100);
  store("33000", "36000", "34500", "33150");
  RestoreWindowPlacement(window, settings, "frmTest", GetParam());
  // 36000/15 = 2400, 33000/15 = 2200, 34500/15 = 2300 and 33150/15 = 2210, all kept whole; saving
  // and restoring again gives the same rectangle.
  EXPECT_EQ(window.geometry(), QRect(2400, 2200, 2300, 2210));

  QWidget again(&desk);
  SaveWindowPlacement(window, settings, "frmTest", GetParam());
  RestoreWindowPlacement(again, settings, "frmTest", GetParam());
  EXPECT_EQ(again.geometry(), QRect(2400, 2200, 2300, 2210));
}

// Every TEST_P runs once per variant, named Main and Dialog.
INSTANTIATE_TEST_SUITE_P(BothVariants, WindowPlacement, ::testing::Values(pvMAIN, pvDIALOG),
                         [](const auto& info) { return info.param == pvMAIN ? "Main" : "Dialog"; });

// Width is the only broken value. For pvDIALOG a width that is not a 32-bit integer leaves the
// dialog as it was, state included.
TEST(WindowPlacementVariants, DialogLeavesAnUnreadableStoreAloneMainReadsItAsZero) {
  platform::settings::Settings settings(QStringLiteral("placementtest"));
  settings.removeAll();
  settings.setValue("frmTest", "top", "450");
  settings.setValue("frmTest", "left", "600");
  settings.setValue("frmTest", "height", "3000");
  settings.setValue("frmTest", "windowstate", "0");

  // Not a 32-bit whole number.
  for (const char* unreadable : {"5000000000", "-2147483649", "wide", "1500.5"}) {
    settings.setValue("frmTest", "width", unreadable);
    QWidget dialog;
    dialog.resize(120, 80);
    dialog.move(7, 9);
    RestoreWindowPlacement(dialog, settings, "frmTest", pvDIALOG);
    EXPECT_EQ(dialog.geometry(), QRect(7, 9, 120, 80)) << unreadable;
    EXPECT_EQ(dialog.windowState(), Qt::WindowNoState) << unreadable;
  }

  settings.setValue("frmTest", "width", "40000");
  QWidget main;  // the main variant takes 40000 as it is
  RestoreWindowPlacement(main, settings, "frmTest", pvMAIN);
  // 40000/15 is 2666.67 and comes out as 2667, so the conversion rounds to the nearest pixel.
  EXPECT_EQ(main.geometry(), QRect(40, 30, 2667, 200));

  // Unreadable, or beyond 32 bits: 0, the rest applied.
  for (const char* unreadable : {"wide", "5000000000", "1e12"}) {
    settings.setValue("frmTest", "width", unreadable);
    QWidget other;
    other.resize(50, 50);
    RestoreWindowPlacement(other, settings, "frmTest", pvMAIN);
    EXPECT_EQ(other.pos(), QPoint(40, 30)) << unreadable;
    EXPECT_EQ(other.size(), QSize(0, 200)) << unreadable;
  }
}

// A maximised window stores 2 and a minimised one stores 1, in either variant.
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
