/*
 * Checks HelpService against the built-in help resources: each context number in use must show a
 * distinct, titled page of some length, the window must show, hide and be made again, numbers
 * without a page must do nothing, and clicked links must stay inside the help pages.
 */
#include "platform/help/HelpService.h"

#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using platform::help::HelpService;

TEST(HelpService, EveryContextNumberInUseHasAPageOfItsOwn) {
  HelpService help("Vorlane Help");
  QSet<QString> titles;
  // Each number must show its own page; the distinct titles are counted after the loop.
  for (int id : {10009, 10020, 10030, 10052, 10054, 10056, 10058}) {
    ASSERT_TRUE(help.ShowContext(id)) << id;
    const QString title = help.browser()->documentTitle();
    EXPECT_FALSE(title.isEmpty()) << id;
    // A page of fewer than 200 characters of text counts as missing content.
    EXPECT_GT(help.browser()->toPlainText().size(), 200) << id;
    titles.insert(title);
  }
  EXPECT_EQ(titles.size(), 7);
  help.ShowTopic();
  EXPECT_EQ(help.browser()->documentTitle(), "Vorlane Help");
}

TEST(HelpService, TheAboutPageIsShownAndClosedAndShownAgain) {
  HelpService help("Vorlane Help");
  EXPECT_EQ(help.window(), nullptr);
  ASSERT_TRUE(help.ShowContext(10009));
  // Waits until the window is really on screen before its state is checked.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help.window()));
  EXPECT_EQ(help.browser()->source(), QUrl("qrc:/help/about.html"));
  EXPECT_TRUE(help.browser()->toPlainText().contains("How to get Vorlane"));
  EXPECT_EQ(help.window()->windowTitle(), "Vorlane Help");

  help.CloseAll();
  EXPECT_FALSE(help.window()->isVisible());
  ASSERT_TRUE(help.ShowContext(10009));
  EXPECT_TRUE(help.window()->isVisible());

  // Esc only hides the window; the same window object stays.
  QTest::keyClick(help.window(), Qt::Key_Escape);
  EXPECT_FALSE(help.window()->isVisible());

  // After Uninitialize the window is gone, and the next page makes a new one.
  help.Uninitialize();
  EXPECT_EQ(help.window(), nullptr);
  ASSERT_TRUE(help.ShowContext(10052));
  EXPECT_TRUE(help.window()->isVisible());
}

TEST(HelpService, ANumberWithoutAPageDoesNothing) {
  HelpService help("Vorlane Help");
  EXPECT_FALSE(help.HasContext(12345));
  EXPECT_FALSE(help.ShowContext(12345));
  EXPECT_EQ(help.window(), nullptr);
  // Zero has no page either, so ShowContext answers false.
  EXPECT_FALSE(help.ShowContext(0));
}

TEST(HelpService, LinksFollowOnlyBetweenTheBuiltInPages) {
  HelpService help("Vorlane Help");
  help.ShowTopic();
  QTextBrowser* browser = help.browser();
  // Emitting the signal stands for a click; the relative link is resolved against the contents
  // page.
  emit browser->anchorClicked(QUrl("about.html"));
  EXPECT_EQ(browser->source(), QUrl("qrc:/help/about.html"));
  // A web link, a local file and another resource folder must each leave the page unchanged.
  for (const char* outside : {"https://example.com/buy", "file:///etc/passwd", "qrc:/kordocs/x"}) {
    emit browser->anchorClicked(QUrl(outside));
    EXPECT_EQ(browser->source(), QUrl("qrc:/help/about.html")) << outside;
  }
}
