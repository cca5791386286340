/*
 * Checks that three panel kinds built on CaptionedPanel share the same caption defaults and show
 * their own type name as the caption. It also checks that they refuse out-of-range alignment and
 * border style values, and that the caption bar grows as soon as its font does.
 */
#include "ConsoleTestHost.h"

#include "app/console/DateControl.h"
#include "app/console/SavedSearches.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vorlane;

TEST(CaptionedPanels, ANewPanelShowsItsTypeNameOnTheDefaultBarAndAFontMakesItTallerAtOnce) {
  shelltest::TestShell shell;
  std::unique_ptr<CaptionedPanel> panels[] = {
      std::make_unique<RequestControl>(shell.context.app()),
      std::make_unique<DateControl>(),
      std::make_unique<SavedSearches>(shell.context.app())};
  const QString names[] = {"RequestControl", "DateControl", "SavedSearches"};
  for (int i = 0; i < 3; ++i) {
    CaptionedPanel& panel = *panels[i];
    panel.resize(400, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.Caption(), names[i]);
    EXPECT_EQ(panel.CaptionBackColor(), QColor(105, 105, 105)) << i;
    EXPECT_EQ(panel.CaptionForeColor(), QColor(250, 255, 245)) << i;
    // Alignment 2 and border style 1 are the defaults; the setters below return false for 3 and 2
    // and leave them unchanged.
    EXPECT_EQ(panel.CaptionAlignment(), 2) << i;
    EXPECT_EQ(panel.CaptionBorderStyle(), 1) << i;
    EXPECT_EQ(panel.CaptionFont(), panel.font()) << i;
    // The bar spans the whole 400-pixel width and is the font's line height plus 4 pixels tall.
    EXPECT_EQ(panel.captionBar()->geometry(),
              QRect(0, 0, 400, QFontMetrics(panel.font()).height() + 4)) << i;

    EXPECT_FALSE(panel.setCaptionAlignment(3));
    EXPECT_FALSE(panel.setCaptionBorderStyle(2));
    EXPECT_EQ(panel.CaptionAlignment(), 2) << i;
    EXPECT_EQ(panel.CaptionBorderStyle(), 1) << i;

    // Doubling the point size must grow the bar at once, with no resize of the panel in between.
    const int before = panel.captionBar()->height();
    QFont larger = panel.CaptionFont();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    panel.setCaptionFont(larger);
    EXPECT_GT(panel.captionBar()->height(), before) << i;
    EXPECT_EQ(panel.CaptionFont(), larger) << i;
  }
}
