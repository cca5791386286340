/*
 * Drives the save-search dialog through real widgets, key presses and clicks under a test shell.
 * The tests check its texts and layout, a name limit of 50 whole characters, the refusal of blank
 * names, the ButtonPressed value each way of closing leaves, text selection on entering a box, and
 * the size and state it keeps in settings. Every test builds its own dialog over the shell's
 * context. Notices the dialog raises are recorded by the shell's dialogs instead of being shown,
 * so tests can count and read them. The fixture clears the dialog's settings section first,
 * because the placement test writes it and each dialog reads it when built.
 */
#include "ConsoleTestHost.h"

#include "app/console/frmSaveSearch.h"
#include "app/shell/testing/TestShell.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/JoinedButton.h"
#include "testsupport/Eventually.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

class SaveDialog : public ::testing::Test {
 protected:
  // Without this, the width, height and window state the placement test writes could size later
  // dialogs and move what the layout checks measure.
  void SetUp() override { settings().removeSection(QStringLiteral("frmSaveSearch")); }
  platform::settings::Settings& settings() { return shell.context.settings(); }
  // Being a void helper, a failing ASSERT_TRUE here returns from this helper only; the calling
  // test goes on with its own checks.
  void showAndWait(frmSaveSearch& dialog) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }

  shelltest::TestShell shell;
};

TEST_F(SaveDialog, ShowsItsTextsAndTakesFiftyCharacters) {
  frmSaveSearch dialog(shell.context);
  EXPECT_EQ(dialog.windowTitle(), "Save Search Rules As ...");
  // Before any button is used ButtonPressed reads 5, the same value Escape and the close box leave
  // in a later test.
  EXPECT_EQ(dialog.ButtonPressed(), 5);
  EXPECT_EQ(dialog.lblName()->text(), "Search Name");
  EXPECT_EQ(dialog.lblDesc()->text(), "Description of Search Rules");
  EXPECT_EQ(dialog.txtName()->toolTip(), "Enter the name you want to use, for the search you defined.");
  EXPECT_EQ(dialog.txtDesc()->toolTip(),
            "This description is displayed as tooltip text, when the search is listed.");
  EXPECT_EQ(dialog.cmdSave()->Caption(), "Save");
  EXPECT_EQ(dialog.cmdCancel()->Caption(), "Cancel");
  EXPECT_FALSE(dialog.imgView()->pixmap().isNull());
  dialog.setMessage(QStringLiteral("Enter a name."));
  EXPECT_EQ(dialog.Message(), "Enter a name.");

  showAndWait(dialog);
  dialog.txtName()->setFocus();
  // Sixty key presses go in and only the first 50 stay; the other ten are ignored, not reported.
  QTest::keyClicks(dialog.txtName(), QString(60, u'x'));
  EXPECT_EQ(dialog.SearchName(), QString(50, u'x'));

  // The picture top right, the name beside its label, Cancel joined left of Save at the bottom.
  EXPECT_EQ(dialog.imgView()->geometry().topRight(), QPoint(dialog.width() - 1, 0));
  // The name box starts at the very pixel where its label ends, with no gap between them.
  EXPECT_EQ(dialog.txtName()->x(), dialog.lblName()->width());
  EXPECT_EQ(dialog.cmdSave()->geometry().bottomRight(), QPoint(dialog.width() - 1, dialog.height() - 1));
  // QRect::right() is left + width - 1, hence the + 1: Cancel ends exactly where Save begins;
  // bottom() below works the same way.
  EXPECT_EQ(dialog.cmdCancel()->geometry().right() + 1, dialog.cmdSave()->x());
  EXPECT_EQ(dialog.txtDesc()->geometry().bottom() + 1, dialog.cmdSave()->y());
}

TEST_F(SaveDialog, TheNameLimitCountsWholeCharacters) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
  const QString letters49(49, u'x');
  QString smiles50;
  for (int i = 0; i < 50; ++i) smiles50 += smile;
  // Each case sets `before` with the caret at its end, types `typed` one character at a time and
  // expects `after`; the limit counts code points, not UTF-16 units.
  const struct {
    const char* what;
    QString before;  // set, caret at the end
    QString typed;
    QString after;
  } cases[] = {
      {"an emoji as the 50th character", letters49, smile, letters49 + smile},
      {"an emoji as the 51st character", letters49 + u'y', smile, letters49 + u'y'},
      {"a letter after 50 emoji", smiles50, QStringLiteral("z"), smiles50},
      {"letters then emoji past the end", QString(48, u'x'), smile + smile + smile,
       QString(48, u'x') + smile + smile},
  };
  frmSaveSearch dialog(shell.context);
  showAndWait(dialog);
  // Traced: 49 letters and the emoji make 50 characters, kept though they are 51 UTF-16 units; 49
  // letters and a y already fill the box, so the emoji is dropped; 50 emoji are 100 units but 50
  // characters, so z is dropped; 48 letters take two of three emoji and drop the third, so a run
  // is cut per character rather than refused whole.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialog.setSearchName(c.before);
    dialog.txtName()->setFocus();
    // end(false) moves the caret past the text without selecting, so typed characters are appended
    // instead of replacing a selection.
    dialog.txtName()->end(false);
    consoletest::typeCharacters(dialog.txtName(), c.typed);
    EXPECT_EQ(dialog.SearchName(), c.after);
    // toUcs4() yields one entry per code point, so this checks the limit in characters whatever
    // the UTF-16 length.
    EXPECT_LE(dialog.SearchName().toUcs4().size(), frmSaveSearch::MaxNameLength);
  }

  // A full box refuses a character typed in its middle and keeps its own.
  dialog.setSearchName(letters49 + smile);
  dialog.txtName()->setCursorPosition(10);
  consoletest::typeCharacters(dialog.txtName(), QStringLiteral("q"));
  // The emoji at the end is not pushed out to make room for the q.
  EXPECT_EQ(dialog.SearchName(), letters49 + smile);

  // A longer name handed in is cut after its 50th character, never inside one.
  dialog.setSearchName(letters49 + smile + smile);
  EXPECT_EQ(dialog.SearchName(), letters49 + smile);
  // With plain letters, 51 characters become the first 50 and the z is dropped.
  dialog.setSearchName(QString(49, u'x') + u'y' + u'z');
  EXPECT_EQ(dialog.SearchName(), QString(49, u'x') + u'y');
}

TEST_F(SaveDialog, RefusesABlankNameAndHandsNamesBackUntrimmed) {
  frmSaveSearch dialog(shell.context);
  showAndWait(dialog);
  // An empty name and one of spaces only are both refused, so the blank check looks past spaces.
  for (const QString& blank : {QString(), QStringLiteral("   ")}) {
    dialog.setSearchName(blank);
    QTest::mouseClick(dialog.cmdSave(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // A refused save leaves the dialog open and ButtonPressed at its starting 5.
    EXPECT_EQ(dialog.ButtonPressed(), 5);
  }
  // One notice per refused click: two clicks, two notices with the same caption and text.
  ASSERT_EQ(shell.dialogs->messages.size(), 2);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Cannot Save Search");
  EXPECT_EQ(shell.dialogs->messages[0].Message, "You must enter a name for the search, before you can save it.");

  // Surrounding spaces count only for the blank check; the name handed back keeps them.
  dialog.setSearchName(QStringLiteral("  Large bills  "));
  dialog.setDescription(QStringLiteral("Over 500\nunpaid"));
  QTest::mouseClick(dialog.cmdSave(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.ButtonPressed(), 1);
  EXPECT_EQ(dialog.SearchName(), "  Large bills  ");
  EXPECT_EQ(dialog.Description(), "Over 500\nunpaid");
  // A successful save adds no notice to the two already recorded.
  EXPECT_EQ(shell.dialogs->messages.size(), 2);
}

TEST_F(SaveDialog, EnterInTheNameBoxSavesAsTheSaveButtonDoes) {
  for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "Enter");
    // The shell's notice list lives across passes, so it is emptied for the count of one checked
    // below.
    shell.dialogs->messages.clear();
    frmSaveSearch dialog(shell.context);
    showAndWait(dialog);
    dialog.txtName()->setFocus();

    // A blank name is refused as the button refuses it.
    QTest::keyClick(dialog.txtName(), enter);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ButtonPressed(), 5);
    ASSERT_EQ(shell.dialogs->messages.size(), 1);
    EXPECT_EQ(shell.dialogs->messages[0].Caption, "Cannot Save Search");

    // In the description Enter starts a new line.
    dialog.txtDesc()->setFocus();
    QTest::keyClicks(dialog.txtDesc(), "Over 500");
    // In the multi-line description Return and Enter insert a newline; only the name box treats
    // them as Save.
    QTest::keyClick(dialog.txtDesc(), enter);
    QTest::keyClicks(dialog.txtDesc(), "unpaid");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Description(), "Over 500\nunpaid");

    dialog.txtName()->setFocus();
    QTest::keyClicks(dialog.txtName(), "Large bills");
    QTest::keyClick(dialog.txtName(), enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ButtonPressed(), 1);
    EXPECT_EQ(dialog.SearchName(), "Large bills");
    EXPECT_EQ(shell.dialogs->messages.size(), 1);
  }
}

TEST_F(SaveDialog, CancelGivesTwoAndAnyOtherCloseFive) {
  {
    frmSaveSearch dialog(shell.context);
    showAndWait(dialog);
    dialog.setSearchName(QStringLiteral("x"));
    QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Only the Cancel button leaves 2.
    EXPECT_EQ(dialog.ButtonPressed(), 2);
  }
  {
    frmSaveSearch dialog(shell.context);
    showAndWait(dialog);
    dialog.setSearchName(QStringLiteral("x"));
    dialog.close();  // the frame's close box
    EXPECT_FALSE(dialog.isVisible());
    // Closing by the frame leaves 5 even with a name filled in, so nothing counts as saved.
    EXPECT_EQ(dialog.ButtonPressed(), 5);
  }
  {
    frmSaveSearch dialog(shell.context);
    showAndWait(dialog);
    // Escape closes the dialog as the close box does, also leaving 5.
    QTest::keyClick(dialog.txtName(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ButtonPressed(), 5);
  }
}

TEST_F(SaveDialog, EnteringABoxSelectsItsText) {
  frmSaveSearch dialog(shell.context);
  dialog.setSearchName(QStringLiteral("Large bills"));
  dialog.setDescription(QStringLiteral("Over 500"));
  showAndWait(dialog);
  // The window is made active so that setFocus moves keyboard focus into its boxes.
  dialog.activateWindow();
  // Tab is given as the reason, as when the user tabs in; the selection may come after the focus
  // event, so the check polls up to the 10000 limit.
  dialog.txtDesc()->setFocus(Qt::TabFocusReason);
  ASSERT_EVENTUALLY_EQ_WITHIN(dialog.txtDesc()->textCursor().selectedText(), QStringLiteral("Over 500"), 10000);
  dialog.txtName()->setFocus(Qt::TabFocusReason);
  ASSERT_EVENTUALLY_EQ_WITHIN(dialog.txtName()->selectedText(), QStringLiteral("Large bills"), 10000);
}

TEST_F(SaveDialog, KeepsItsPlacementButNeverOpensMinimised) {
  {
    frmSaveSearch dialog(shell.context);
    showAndWait(dialog);
    dialog.resize(500, 300);
    // Closing writes the placement read back below.
    dialog.close();
  }
  // Sizes are stored as 15 times the pixel size: 500 gives 7500 and 300 gives 4500; a normal
  // window stores state 0.
  EXPECT_EQ(settings().value("frmSaveSearch", "width"), "7500");
  EXPECT_EQ(settings().value("frmSaveSearch", "height"), "4500");
  EXPECT_EQ(settings().value("frmSaveSearch", "windowstate"), "0");
  {
    frmSaveSearch dialog(shell.context);
    // A new dialog reads the stored values back to its 500 by 300 size.
    EXPECT_EQ(dialog.size(), QSize(500, 300));
  }

  // A stored state of 1 does not open the dialog minimised, while 2 below opens it maximised.
  settings().setValue("frmSaveSearch", "windowstate", "1");
  {
    frmSaveSearch dialog(shell.context);
    EXPECT_FALSE(dialog.windowState() & Qt::WindowMinimized);
  }
  settings().setValue("frmSaveSearch", "windowstate", "2");
  {
    frmSaveSearch dialog(shell.context);
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
  }
}

}  // namespace
