/*
 * Tests the laBar toolbar: its ButtonRefs collection, the design of each JoinedButton, the console
 * toggle and the layout on resize. Buttons are fetched by name with bar.button() and through
 * ButtonRefs, whose lookups ignore case and whose positions count from 1 in adding order. Clicks
 * and keys are sent with QTest, and the signals they raise are counted with QSignalSpy.
 */
#include "app/shell/laBar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;
using platform::widgets::JoinedButton;

TEST(Toolbar, ButtonsAreFoundByAnyCaseOfTheirNameOrTheirPositionInAddingOrder) {
  laBar bar;
  ButtonRefs& buttons = bar.Buttons();
  ASSERT_EQ(buttons.Count(), 10);
  ButtonRef* ref = buttons.Item(QStringLiteral("cmdExport"));
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(buttons.Item(QStringLiteral("CMDEXPORT")), ref);
  EXPECT_EQ(buttons.Item(QStringLiteral("cmdexport")), ref);
  EXPECT_EQ(ref->Name(), "cmdExport");
  // Positions count from 1 in adding order, so Item(5) is the fifth added, cmdHelp, and Item(11),
  // past the ten buttons, gives null.
  EXPECT_EQ(buttons.Item(5)->Name(), "cmdHelp");
  EXPECT_EQ(buttons.Item(QStringLiteral("cmdNothing")), nullptr);
  EXPECT_EQ(buttons.Item(11), nullptr);

  // Adding order differs from the left-to-right order on screen: cmdShow sits at x 0 yet comes
  // eighth here.
  const QStringList order = {"cmdCascade", "cmdExcel",       "cmdExport", "cmdExportAll",
                             "cmdHelp",    "cmdHorizontal",  "cmdPreferences",
                             "cmdShow",    "cmdVertical",    "cmdResearch"};
  int position = 0;
  for (ButtonRef* each : buttons) {
    EXPECT_EQ(each->Name(), order[position]);
    // Index() is compared after the pre-increment, so the first button must report 1.
    EXPECT_EQ(each->Index(), ++position);
  }

  // Adding a button that is there adds nothing; removing a missing key is ignored.
  EXPECT_EQ(buttons.Add(bar.button("cmdExport")), ref);
  buttons.Remove(QStringLiteral("cmdNothing"));
  EXPECT_EQ(buttons.Count(), 10);
  // Remove matches names in any case, like Item.
  buttons.Remove(QStringLiteral("CMDHELP"));
  EXPECT_EQ(buttons.Count(), 9);
  EXPECT_EQ(buttons.Item(QStringLiteral("cmdHelp")), nullptr);

  buttons.Clear();
  EXPECT_EQ(buttons.Count(), 0);
  // After Clear the numbering starts again, so the first button added gets Index 1.
  EXPECT_EQ(buttons.Add(bar.button("cmdHelp"))->Index(), 1);
}

TEST(Toolbar, TheDesignOfEachButton) {
  struct Row {
    const char* Name;
    int Left;
    bool Enabled;
    const char* ToolTip;
    const char* Signal;
  };
  // A Left of -1 marks the help button, which sits against the right edge: a 700-wide bar minus
  // its 80-pixel width gives x 620. The other edges show cmdShow is 57 pixels wide and each later
  // piece steps by 46.
  const Row rows[] = {
      {"cmdShow", 0, true, "", SIGNAL(HideConsole())},
      {"cmdCascade", 57, true, "Arrange windows by cascading them", SIGNAL(Cascade())},
      {"cmdVertical", 103, true, "Arrange windows by tiling them vertically", SIGNAL(Vertical())},
      {"cmdHorizontal", 149, true, "Arrange windows by tiling them horizontally",
       SIGNAL(Horizontal())},
      {"cmdExport", 195, false, "Export current list to a delimited text file", SIGNAL(Export())},
      {"cmdExportAll", 241, false,
       "Export all lists in current search results to delimited text files.", SIGNAL(ExportAll())},
      {"cmdPreferences", 287, true, "Set the default preferences for your search results",
       SIGNAL(Preferences())},
      {"cmdExcel", 333, false, "Export current search results to an Excel workbook",
       SIGNAL(Excel())},
      {"cmdResearch", 379, false, "Set search rules and search again in the search results window",
       SIGNAL(Research())},
      {"cmdHelp", -1, true, "Vorlane help documentation", SIGNAL(ShowHelp())},
  };
  laBar bar;
  bar.resize(700, 40);
  bar.show();
  // The bar keeps a height of 33 though it was resized to 40.
  EXPECT_EQ(bar.height(), 33);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    JoinedButton* button = bar.button(row.Name);
    ASSERT_NE(button, nullptr);
    ButtonRef* ref = bar.Buttons().Item(QString::fromLatin1(row.Name));
    EXPECT_EQ(ref->DefaultToolTipText(), row.ToolTip);
    EXPECT_EQ(ref->ToolTipText(), row.ToolTip);
    EXPECT_EQ(ref->Enabled(), row.Enabled);
    EXPECT_EQ(button->height(), 33);
    EXPECT_EQ(button->x(), row.Left >= 0 ? row.Left : 700 - 80);
    EXPECT_FALSE(button->icon().isNull());
    // Each button raises its own event when clicked.
    QSignalSpy spy(&bar, row.Signal);
    // Buttons that start disabled are enabled first, since a disabled button ignores the click and
    // the spy would count none.
    button->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
  }
  // The strip: a left end, middle pieces, and the help button as right end.
  EXPECT_EQ(bar.button("cmdShow")->Shape(), JoinedButton::bsLEFTEND);
  EXPECT_EQ(bar.button("cmdExcel")->Shape(), JoinedButton::bsMIDDLE);
  EXPECT_EQ(bar.button("cmdHelp")->Shape(), JoinedButton::bsRIGHTEND);
  // Pieces meet edge to edge.
  EXPECT_EQ(bar.button("cmdShow")->geometry().right() + 1, bar.button("cmdCascade")->x());
  EXPECT_EQ(bar.button("cmdHelp")->iconSize(), QSize(32, 32));
}

// cmdShow starts at State 0, where a click raises HideConsole. Each click flips State and swaps
// the tooltip and picture, so the next click raises the other signal.
TEST(Toolbar, TheConsoleButtonTogglesBetweenHideAndShow) {
  laBar bar;
  bar.show();
  QSignalSpy hide(&bar, &laBar::HideConsole);
  QSignalSpy show(&bar, &laBar::ShowConsole);
  JoinedButton* cmdShow = bar.button("cmdShow");
  ButtonRef* ref = bar.Buttons().Item(QStringLiteral("cmdshow"));
  EXPECT_EQ(ref->State(), 0);

  QTest::mouseClick(cmdShow, Qt::LeftButton);
  EXPECT_EQ(hide.count(), 1);
  EXPECT_EQ(show.count(), 0);
  EXPECT_EQ(ref->State(), 1);
  EXPECT_EQ(cmdShow->toolTip(), "Show Search Console");
  // Comparing cache keys ties the icon to the picture ShowPicture returns, not merely to an
  // equal-looking one.
  EXPECT_EQ(cmdShow->icon().cacheKey(), laBar::ShowPicture().cacheKey());

  QTest::mouseClick(cmdShow, Qt::LeftButton);
  EXPECT_EQ(hide.count(), 1);
  EXPECT_EQ(show.count(), 1);
  EXPECT_EQ(ref->State(), 0);
  EXPECT_EQ(cmdShow->toolTip(), "Hide Search Console");
  EXPECT_EQ(cmdShow->icon().cacheKey(), laBar::HidePicture().cacheKey());

  // The keyboard works the toggle too.
  cmdShow->setFocus();
  // Space on the focused button counts as a click; State was back at 0, so HideConsole fires again
  // and the count reaches 2.
  QTest::keyClick(cmdShow, Qt::Key_Space);
  EXPECT_EQ(hide.count(), 2);
}

// Widening from 700 to 1000 leaves every other button where it was and moves help to 1000 - 80 =
// 920.
TEST(Toolbar, WideningMovesOnlyTheHelpButton) {
  laBar bar;
  bar.resize(700, 33);
  bar.show();
  QList<QRect> before;
  for (const char* name : {"cmdShow", "cmdCascade", "cmdExport", "cmdResearch"})
    before << bar.button(name)->geometry();
  bar.resize(1000, 33);
  int i = 0;
  for (const char* name : {"cmdShow", "cmdCascade", "cmdExport", "cmdResearch"})
    EXPECT_EQ(bar.button(name)->geometry(), before[i++]) << name;
  EXPECT_EQ(bar.button("cmdHelp")->geometry(), QRect(920, 0, 80, 33));
  EXPECT_EQ(bar.height(), 33);
}
