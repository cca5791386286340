/*
 * Drives a ListPalette with real key clicks in a shown host window, then checks its line count,
 * line texts, focus and the event log that LogPalette hooks up in SetUp. Keys only reach a line
 * once the host window is active, so SetUp waits for that and fails the test if it never happens.
 * The type and key helpers focus a line by its 0-based index before sending input. fill goes
 * through AddData with 1-based indices, so value i lands on line i-1 and no trailing empty line is
 * added.
 */
#include "app/criteria/ListPalette.h"
#include "app/model/CompareData.h"
#include "app/shell/ShellContext.h"

#include "InputsTestSupport.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/Eventually.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::inputstest;

namespace {

class Palette : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(200, 200);
    // 19 pixels is one line at the default LineHeight of 285 twips (285 / 15), the height Clear
    // returns the palette to.
    palette.resize(90, 19);
    // Placed below the palette so the two widgets never overlap.
    after.move(0, 150);
    host.show();
    host.activateWindow();
    // A fatal assertion in SetUp ends the test before any key is sent to a window without focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    LogPalette(palette, log);
  }

  // Line gives nullptr for an index past the last line, which the Backspace test relies on.
  QLineEdit* line(int i) const { return Line(palette, i); }

  // Focuses line i, puts the caret at the end of its text and types Keys.
  void type(int i, const QString& keys) {
    QLineEdit* target = line(i);
    target->setFocus();
    // Focusing can leave the text selected, and typed keys would then replace it instead of
    // appending.
    target->deselect();
    target->end(false);
    QTest::keyClicks(target, keys);
  }
  // Unlike type, this leaves the caret wherever focusing put it and sends a single key.
  void key(int i, Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    line(i)->setFocus();
    QTest::keyClick(line(i), k, modifiers);
  }

  // Values 1..n shown through AddData.
  void fill(const QStringList& values) {
    for (int i = 0; i < values.size(); ++i) {
      CompareData value;
      // AddData index n rewrites line n-1 when it exists and appends a line when n is Count() + 1.
      value.setIndex(i + 1);
      value.setValue(values[i]);
      palette.AddData(value);
    }
  }

  // Members are built in this order: the palette needs context.app and host first, and after is
  // built later so Qt's default tab order puts it behind the palette.
  RecordingContext context;
  QWidget host;
  ListPalette palette{context.app, &host};
  QLineEdit after{&host};  // the next stop of the tab chain
  QStringList log;
};

TEST_F(Palette, TextLinesEndAValueOnTheSevenEndingKeysOfTheLastLine) {
  type(0, "ab ");
  EXPECT_EQ(log, QStringList({"Change 0 a", "Change 0 ab", "Added 1", "CheckSize 1"}));
  EXPECT_EQ(palette.Count(), 2);
  EXPECT_EQ(line(0)->text(), "ab");
  EXPECT_TRUE(line(1)->isVisible());
  EXPECT_TRUE(line(1)->hasFocus());

  log.clear();
  type(1, " ");  // an empty line ends nothing
  type(0, " ");  // nor does a line that is not the last
  EXPECT_EQ(palette.Count(), 2);
  EXPECT_TRUE(log.isEmpty());

  // Digits, letters and "-" go in anywhere; the ending keys never do.
  type(0, "1-x:;,.");
  EXPECT_EQ(line(0)->text(), "ab1-x");
  // Each ending key after "v" adds a line and moves the focus to it, so the count grows from 2 to
  // 6.
  for (const char* ending : {",", ".", ":", ";"}) {
    type(palette.Count() - 1, QString("v") + ending);
    EXPECT_TRUE(line(palette.Count() - 1)->hasFocus()) << ending;
  }
  key(palette.Count() - 1, Qt::Key_Return);  // empty new line: nothing
  type(palette.Count() - 1, "w");
  key(palette.Count() - 1, Qt::Key_Return);
  // The lines are "ab1-x", four "v", one "w" and an empty last line; ListItem is 0-based.
  EXPECT_EQ(palette.Count(), 7);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(palette.ListItem(i), QVariant(i == 5 ? "w" : "v"));
}

TEST_F(Palette, TabEndsAValueBeforeTheFocusChainTakesItAndOtherwiseMovesOn) {
  type(0, "ab");
  key(0, Qt::Key_Tab);
  EXPECT_EQ(palette.Count(), 2);
  EXPECT_TRUE(line(1)->hasFocus());
  key(1, Qt::Key_Tab);  // an empty line ends nothing: the focus goes on
  EXPECT_EQ(palette.Count(), 2);
  EXPECT_TRUE(after.hasFocus());
  after.setFocus();
  QTest::keyClick(&after, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(line(1)->hasFocus());  // the new line stands in the chain after its neighbour
}

TEST_F(Palette, NumberLinesTakeDigitsAndTheirPunctuation) {
  palette.setTypeOfData(65);
  // 65 reads back as 64.
  EXPECT_EQ(palette.TypeOfData(), 64);
  struct Case {
    const char* keys;
    const char* result;
  };
  // "1,5," becomes "1,005," because the comma pads the group before it to three digits. "12,3456,"
  // is left alone, a group after a full stop is not padded, a second stop or a lone leading comma
  // is refused, and a minus only goes first.
  const Case cases[] = {
      {"-5", "-5"},   {"5-", "5"},     {"1.2.3", "1.23"}, {"1a", "1"},  {",", ""},
      {"1,", "1,"},   {"1,,", "1,"},   {"1,5,", "1,005,"}, {"1.5,", "1.5,"}, {"12,3456,", "12,3456,"},
  };
  for (const Case& c : cases) {
    line(0)->clear();
    type(0, c.keys);
    EXPECT_EQ(line(0)->text(), c.result) << c.keys;
  }
  // In a number line none of these keys ends a value.
  EXPECT_EQ(palette.Count(), 1);
  EXPECT_TRUE(line(0)->alignment() & Qt::AlignHCenter);
}

TEST_F(Palette, ACommaPadsTheLastGroupBeforeItGoesIn) {
  palette.setTypeOfData(64);
  QStringList texts;
  QObject::connect(line(0), &QLineEdit::textChanged, [&](const QString& t) { texts << t; });
  type(0, "1,5,");
  // The second comma fires textChanged twice: once for the padded "1,005" and once for the comma
  // itself.
  EXPECT_EQ(texts, QStringList({"1", "1,", "1,5", "1,005", "1,005,"}));
  // mid(3) skips the entries for the first three keys. A number palette logs its value after "#",
  // with the grouping comma dropped.
  EXPECT_EQ(log.mid(3), QStringList({"Change 0 #1005", "Change 0 #1005"}));
  EXPECT_EQ(palette.ListItem(0), QVariant(1005.0));
}

TEST_F(Palette, NumberValuesEndOnEnterSpaceOrTab) {
  palette.setTypeOfData(64);
  key(0, Qt::Key_Return);  // empty: nothing
  EXPECT_EQ(palette.Count(), 1);
  type(0, "7");
  key(0, Qt::Key_Return);
  type(1, "8 ");
  type(2, "9");
  key(2, Qt::Key_Tab);
  EXPECT_EQ(palette.Count(), 4);
  EXPECT_TRUE(line(3)->hasFocus());
  EXPECT_TRUE(line(3)->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(palette.ListItem(2), QVariant(9.0));
}

TEST_F(Palette, BackspaceDestroysOnlyAnEmptyLastLine) {
  key(0, Qt::Key_Backspace);  // line 0 of a one-line palette
  type(0, "a ");
  type(1, "b ");
  line(1)->clear();
  log.clear();
  key(1, Qt::Key_Backspace);  // empty, but not the last line
  EXPECT_EQ(palette.Count(), 3);
  key(2, Qt::Key_Backspace);
  // The palette logs the removed line and reports the line that now has focus.
  EXPECT_EQ(log, QStringList({"Removed 2", "CheckSize 1"}));
  EXPECT_EQ(palette.Count(), 2);
  EXPECT_EQ(line(2), nullptr);
  EXPECT_TRUE(line(1)->hasFocus());
  // Backspace in a line with text is plain editing.
  type(0, "");
  key(0, Qt::Key_Backspace);
  EXPECT_EQ(line(0)->text(), "");
}

TEST_F(Palette, UpAndDownMoveTheFocusAndAskForTheLine) {
  fill({"a", "b", "c"});
  log.clear();
  key(2, Qt::Key_Down);  // the last line: nothing
  key(2, Qt::Key_Up);
  EXPECT_TRUE(line(1)->hasFocus());
  QTest::keyClick(line(1), Qt::Key_Up);
  QTest::keyClick(line(0), Qt::Key_Up);  // line 0: nothing
  QTest::keyClick(line(0), Qt::Key_Down);
  // Each move logs CheckSize with the newly focused index: Up from 2 gives 1, Up from 1 gives 0,
  // Up on 0 logs nothing, and Down gives 1.
  EXPECT_EQ(log, QStringList({"CheckSize 1", "CheckSize 0", "CheckSize 1"}));
  EXPECT_TRUE(line(1)->hasFocus());
  // The selection arrives after the key is handled, so it is polled within a time limit.
  ASSERT_EVENTUALLY_EQ_WITHIN(line(1)->selectedText(), QString("b"), 10000);
}

TEST_F(Palette, ClearRemovesFromTheEndThenEmptiesLineZero) {
  fill({"a", "b", "c", "d"});
  log.clear();
  palette.Clear();
  EXPECT_EQ(log, QStringList({"Removed 3", "Removed 2", "Removed 1", "Change 0 ", "CheckSize 0"}));
  EXPECT_EQ(palette.Count(), 1);
  EXPECT_EQ(palette.height(), 19);

  palette.setTypeOfData(64);
  fill({"5", "6"});
  log.clear();
  palette.Clear();
  EXPECT_EQ(log, QStringList({"Removed 1", "Change 0 #0", "CheckSize 0"}));
  log.clear();
  palette.Clear();  // line 0 already empty: no Change
  EXPECT_EQ(log, QStringList({"CheckSize 0"}));
}

TEST_F(Palette, AddDataMakesTheNextLineOrRewritesOne) {
  CompareData value;
  value.setIndex(2);
  value.setValue(QString("x"));
  palette.Attention(0, "wrong");
  EXPECT_TRUE(palette.AddData(value));
  EXPECT_EQ(log, QStringList({"Change 1 x", "CheckSize 1"}));
  EXPECT_EQ(palette.Count(), 2);
  EXPECT_EQ(line(1)->toolTip(), "");  // a shown value has the normal look
  EXPECT_EQ(line(1)->palette().color(QPalette::Base), palette.BackColor());
  EXPECT_TRUE(line(1)->isVisible());

  log.clear();
  value.setIndex(1);
  value.setValue(QString("y"));
  EXPECT_TRUE(palette.AddData(value));
  EXPECT_EQ(log, QStringList({"Change 0 y"}));
  EXPECT_EQ(line(0)->toolTip(), "");

  // With two lines, index 4 is neither an existing line nor Count() + 1, so it is refused along
  // with 0 and -1.
  for (int outside : {0, -1, 4}) {
    value.setIndex(outside);
    EXPECT_FALSE(palette.AddData(value)) << outside;
  }
  EXPECT_EQ(palette.Count(), 2);
  EXPECT_EQ(log.size(), 1);

  value.setIndex(3);
  value.setTypeOfData(64);
  value.setValue(QString("1,500"));
  palette.AddData(value);
  EXPECT_EQ(line(2)->text(), "1500");  // a number value in its plain form
}

TEST_F(Palette, RemoveTakesOnlyTheLastLineAndReportsAMiss) {
  fill({"a", "b", "c"});
  log.clear();
  EXPECT_TRUE(palette.Remove(3));
  // Unlike Backspace, Remove logs no "Removed" entry, only the CheckSize of the new last line.
  EXPECT_EQ(log, QStringList({"CheckSize 1"}));
  EXPECT_EQ(palette.Count(), 2);

  EXPECT_FALSE(palette.Remove(1));
  // RecordingContext keeps each message box instead of showing it.
  ASSERT_EQ(context.dialogs->messages.size(), 1);
  EXPECT_EQ(context.dialogs->messages[0].Caption, ShellContext::Title());
  EXPECT_EQ(context.dialogs->messages[0].Message, "ListPalette::Remove out of sync.");
  EXPECT_EQ(palette.Count(), 2);

  EXPECT_TRUE(palette.Remove(2));
  // The count is 1, so index 1 is not the last line; it is refused without a message.
  EXPECT_FALSE(palette.Remove(1));  // line 0 stays, and that is no miss
  EXPECT_EQ(palette.Count(), 1);
  EXPECT_EQ(context.dialogs->messages.size(), 1);
}

TEST_F(Palette, ListItemsAttentionAndTheirEdges) {
  fill({"a", "1,005"});
  // A text palette returns the line text as typed, and an index past the last line gives "".
  EXPECT_EQ(palette.ListItem(1), QVariant("1,005"));
  EXPECT_EQ(palette.ListItem(2), QVariant(""));
  palette.setTypeOfData(64);
  EXPECT_EQ(palette.ListItem(1), QVariant(1005.0));
  EXPECT_EQ(palette.ListItem(0), QVariant(0.0));
  EXPECT_EQ(palette.ListItem(2), QVariant(0));
  EXPECT_EQ(palette.ListItem(2).typeId(), QMetaType::Int);
  EXPECT_EQ(palette.ListItem(-3), QVariant(0));

  palette.Attention(0, "Not a number");
  palette.Attention(1, "Too big");
  palette.Attention(2, "outside");  // nothing
  // A marked line gets a yellow base with red text.
  EXPECT_EQ(line(0)->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(line(0)->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(line(1)->toolTip(), "Too big");
  palette.ClearAttention(palette.Count());  // nothing
  palette.ClearAttention(1);
  EXPECT_EQ(line(1)->toolTip(), "");
  EXPECT_EQ(line(0)->toolTip(), "Not a number");
  palette.ClearAttention(-1);
  EXPECT_EQ(line(0)->toolTip(), "");
  EXPECT_EQ(line(0)->palette().color(QPalette::Base), palette.BackColor());
  EXPECT_EQ(line(0)->palette().color(QPalette::Text), palette.ForeColor());
}

TEST_F(Palette, LinesFollowTheLookAndTheLayout) {
  fill({"a", "b"});
  EXPECT_EQ(palette.LineHeight(), 285);
  palette.setLineHeight(315);
  EXPECT_EQ(palette.height(), 42);
  EXPECT_EQ(line(1)->geometry(), QRect(0, 21, 90, 21));

  palette.setBackColor(Qt::blue);
  palette.setForeColor(Qt::white);
  EXPECT_EQ(line(1)->palette().color(QPalette::Base), QColor(Qt::blue));
  EXPECT_EQ(line(0)->palette().color(QPalette::Text), QColor(Qt::white));
  palette.setAlignment(1);
  EXPECT_EQ(palette.Alignment(), 1);
  EXPECT_TRUE(line(1)->alignment() & Qt::AlignRight);
  palette.setLineHeight(315);  // a layout pass: the data type's alignment again
  EXPECT_EQ(palette.Alignment(), 0);

  QFont font = palette.Font();
  font.setPointSize(20);
  palette.setFont(font);
  const int textHeight = QFontMetrics(font).boundingRect("ABCDEFGHIJKLMNOPQRSTUVWZYZabcdefghijklmnopqrstuvwzyz0123456789").height();
  // For example, a text height of 30 gives 31-pixel lines, a LineHeight of 465 and a palette
  // height of 62.
  EXPECT_EQ(palette.LineHeight(), (textHeight + 1) * 15);  // + 10 twips, to whole pixels
  EXPECT_EQ(line(1)->font().pointSize(), 20);
  EXPECT_EQ(palette.height(), 2 * (textHeight + 1));
  // Font and setFont style the lines; the palette widget's own QWidget font is left as it was.
  EXPECT_NE(palette.font().pointSize(), 20);  // the palette's own font stays

  type(1, "c ");  // a new line looks like line 0
  EXPECT_EQ(line(2)->font().pointSize(), 20);
  EXPECT_EQ(line(2)->height(), textHeight + 1);
  EXPECT_EQ(line(2)->palette().color(QPalette::Base), QColor(Qt::blue));

  palette.setEnabled(false);
  EXPECT_FALSE(palette.Enabled());
  // Disabling the palette also disables every line in it.
  EXPECT_FALSE(line(2)->isEnabled());
}

}  // namespace
