/*
 * Tests CaptionBar's defaults, how its height follows the caption font, and which alignment and
 * border values its setters accept. Each test builds a bar, mostly on a plain panel widget, and
 * checks the alignment flags, frame shape and height that the bar's properties drive.
 */
#include "platform/widgets/CaptionBar.h"

#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

using platform::widgets::CaptionBar;

namespace {

// Height of one text line in `font` as measured on widget `on`; the bar should be this plus 4
// pixels.
int lineHeight(const QFont& font, const QWidget* on) { return QFontMetrics(font, on).height(); }

}  // namespace

TEST(CaptionBar, StartsWithTheDefaultsAndIsOneLinePlusFourPixelsHigh) {
  QWidget panel;
  CaptionBar bar(QStringLiteral("RequestControl"), &panel);
  EXPECT_EQ(bar.Caption().toStdString(), "RequestControl");
  EXPECT_EQ(bar.CaptionBackColor(), QColor(105, 105, 105));
  EXPECT_EQ(bar.CaptionForeColor(), QColor(250, 255, 245));
  EXPECT_EQ(bar.CaptionAlignment(), 2);
  EXPECT_EQ(bar.CaptionBorderStyle(), 1);
  // With no font of its own, the caption takes the panel's font.
  EXPECT_EQ(bar.CaptionFont(), panel.font());
  EXPECT_EQ(bar.height(), lineHeight(panel.font(), &bar) + 4);
  EXPECT_TRUE(bar.alignment() & Qt::AlignHCenter);
  EXPECT_NE(bar.frameShape(), QFrame::NoFrame);
}

TEST(CaptionBar, AFontChangeSetsTheHeightAtOnceAndThePanelsFontNoLongerReachesIt) {
  QWidget panel;
  CaptionBar bar(QString(), &panel);
  const int before = bar.height();

  QFont larger = bar.CaptionFont();
  larger.setPointSizeF(larger.pointSizeF() * 2.5);
  // Setting the caption font must resize the bar at once, without a layout pass, so 2.5 times the
  // point size gives a taller bar.
  bar.setCaptionFont(larger);
  EXPECT_GT(bar.height(), before);
  EXPECT_EQ(bar.height(), lineHeight(larger, &bar) + 4);

  // The panel's own font leaves the caption's alone.
  QFont small = panel.font();
  small.setPointSizeF(6);
  // After setCaptionFont the bar keeps its own font, so a font set later on the parent no longer
  // reaches it.
  panel.setFont(small);
  EXPECT_EQ(bar.CaptionFont().pointSizeF(), larger.pointSizeF());

  // A font set on the bar directly still sizes it.
  bar.setFont(small);
  EXPECT_EQ(bar.height(), lineHeight(small, &bar) + 4);
}

TEST(CaptionBar, AlignmentAndBorderOutsideTheirRangesAreRefused) {
  CaptionBar bar;
  // Each case tells whether the value is accepted as an alignment and as a border style: 0 to 2
  // for alignment, 0 to 1 for border, and -1, 3 and 65536 for neither.
  const struct {
    int value;
    bool alignment;
    bool border;
  } cases[] = {{-1, false, false}, {0, true, true}, {1, true, true},
               {2, true, false},   {3, false, false}, {65536, false, false}};
  for (const auto& c : cases) {
    // Both are reset to 0 first, so a refused value shows up as the property staying at 0.
    bar.setCaptionAlignment(0);
    bar.setCaptionBorderStyle(0);
    EXPECT_EQ(bar.setCaptionAlignment(c.value), c.alignment) << c.value;
    EXPECT_EQ(bar.CaptionAlignment(), c.alignment ? c.value : 0) << c.value;
    EXPECT_EQ(bar.setCaptionBorderStyle(c.value), c.border) << c.value;
    EXPECT_EQ(bar.CaptionBorderStyle(), c.border ? c.value : 0) << c.value;
  }
  // Alignment 0 maps to left, 1 to right, and border 0 removes the frame.
  bar.setCaptionAlignment(0);
  EXPECT_TRUE(bar.alignment() & Qt::AlignLeft);
  bar.setCaptionAlignment(1);
  EXPECT_TRUE(bar.alignment() & Qt::AlignRight);
  bar.setCaptionBorderStyle(0);
  EXPECT_EQ(bar.frameShape(), QFrame::NoFrame);
}
