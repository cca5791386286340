/*
 * Tests BusyPane: the order of frame keys as it ticks, the column each BusyFrame picture
 * highlights, and where the picture and caption sit as the pane is resized.
 */
#include "app/shell/BusyPane.h"
#include "app/shell/Pictures.h"

#include <QLabel>

#include "testsupport/QtPrinters.h"

#include <gtest/gtest.h>

using vorlane::BusyPane;

namespace {

// The colour in the middle of a column's bottom block of a frame.
QColor column(const QPixmap& frame, int column) {
  // A frame is 120 pixels wide with five 24-pixel columns; column 3 is sampled at x 60, y 19, near
  // the bottom of the 24-high picture.
  return frame.toImage().pixelColor((column - 1) * 24 + 12, 19);
}

}  // namespace

TEST(BusyPane, TicksRunOneToFiveThenThePlainFrame) {
  BusyPane pane;
  EXPECT_EQ(pane.FrameKey(), "bb_00");
  EXPECT_EQ(pane.Caption(), "BusyPane");
  QStringList keys;
  for (int i = 0; i < 7; ++i) {
    pane.Tick();
    keys << pane.FrameKey();
  }
  // After bb_05 the cycle falls back to bb_00, so the seventh tick gives bb_01 again.
  EXPECT_EQ(keys, QStringList({"bb_01", "bb_02", "bb_03", "bb_04", "bb_05", "bb_00", "bb_01"}));
  EXPECT_EQ(pane.imgView()->pixmap().toImage(), vorlane::BusyFrame(1).toImage());
}

TEST(BusyPane, FramesHighlightTheirColumn) {
  for (int frame = 0; frame <= 5; ++frame) {
    const QPixmap picture = vorlane::BusyFrame(frame);
    EXPECT_EQ(picture.size(), QSize(120, 24));
    for (int c = 1; c <= 5; ++c)
      EXPECT_EQ(column(picture, c), c == frame ? QColor(255, 255, 0) : QColor(0, 255, 255))
          << "frame " << frame << " column " << c;
  }
}

TEST(BusyPane, PictureCentredCaptionBelowUnlessScrolling) {
  BusyPane pane;
  pane.setCaption("Processing search request, please wait ...");
  pane.resize(400, 300);
  pane.show();
  // Centred: (400 − 120) / 2 = 140 and (300 − 24) / 2 = 138. The caption starts right under the
  // picture at 138 + 24 = 162 and spans the full width.
  EXPECT_EQ(pane.imgView()->geometry(), QRect(140, 138, 120, 24));
  EXPECT_EQ(pane.lblInfo()->geometry(), QRect(0, 162, 400, 19));

  pane.resize(100, 20);  // smaller than the picture: centred and clipped
  // (100 − 120) / 2 = −10 and (20 − 24) / 2 = −2; the caption starts at −2 + 24 = 22.
  EXPECT_EQ(pane.imgView()->pos(), QPoint(-10, -2));
  EXPECT_EQ(pane.lblInfo()->y(), 22);

  pane.setScrolling(true);
  pane.resize(600, 600);
  // With scrolling on, the resize leaves the picture where it was and the caption at its old
  // width.
  EXPECT_EQ(pane.imgView()->pos(), QPoint(-10, -2));
  EXPECT_EQ(pane.lblInfo()->width(), 100);
}
