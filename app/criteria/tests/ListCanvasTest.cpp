/*
 * Drives a ListCanvas bound to a CompareList through real key clicks on its palette lines and
 * checks that the list follows. Values are added, emptied and removed, number lines are stored
 * without grouping, and out-of-step list and palette are reported through the context's dialogs.
 * The vertical scroll bar is shown, sized and moved in twips. The fixture shows the canvas as the
 * active window, finds its palette and bar by object name, logs every palette signal as text, and
 * keeps the latest ScrollInfo arguments. Each test then reads the effects from the log,
 * scrollInfo, the bound list and the recorded notices.
 */
#include "app/criteria/ListCanvas.h"
#include "app/criteria/ListPalette.h"
#include "app/model/CompareData.h"
#include "app/shell/ShellContext.h"
#include "platform/widgets/Twips.h"

#include "InputsTestSupport.h"
#include "testsupport/QtPrinters.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::inputstest;

namespace {

// The bound list's stored values as text.
QStringList values(const CompareList& list) {
  QStringList out;
  for (const CompareData* value : list) out << value->TextValue();
  return out;
}

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.resize(100, 21);  // 1500 x 315 twips
    canvas.show();
    canvas.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas));
    // The palette and bar are children of the canvas, found by object name. If either is missing,
    // SetUp's ASSERT ends the test.
    palette = canvas.findChild<ListPalette*>("dylView");
    bar = canvas.findChild<QScrollBar*>("vsbView");
    ASSERT_TRUE(palette && bar);
    LogPalette(*palette, log);
    QObject::connect(&canvas, &ListCanvas::ScrollInfo, [this](int a, int b, int c, int d, int e) {
      // Keeps the latest arguments. For equal sizes, the second to fourth match
      // ListScrollSettings' Maximum, SmallChange and LargeChange.
      scrollInfo = {a, b, c, d, e};
    });
  }

  QLineEdit* line(int i) const { return Line(canvas, i); }
  void type(int i, const QString& keys) {
    line(i)->setFocus();
    // Deselecting and moving to the end make the keys append to the line's text instead of
    // replacing a selection.
    line(i)->deselect();
    line(i)->end(false);
    QTest::keyClicks(line(i), keys);
  }
  void key(int i, Qt::Key k) {
    line(i)->setFocus();
    QTest::keyClick(line(i), k);
  }
  QStringList notices() const {
    QStringList out;
    for (const auto& notice : context.dialogs->messages) {
      // Every recorded notice must carry the shell's title as its caption.
      EXPECT_EQ(notice.Caption, ShellContext::Title());
      out << notice.Message;
    }
    return out;
  }

  // The context is declared before the canvas, which takes context.app in its initialiser.
  RecordingContext context;
  ListCanvas canvas{context.app};
  CompareList list;
  ListPalette* palette = nullptr;
  QScrollBar* bar = nullptr;
  QStringList log;
  QList<int> scrollInfo;
};

TEST_F(Canvas, BindingAnEmptyListGivesItOneEmptyValue) {
  QSignalSpy added(&list, &CompareList::Added);
  canvas.setList(&list);
  EXPECT_EQ(canvas.List(), &list);
  // Binding an empty list adds one empty value to it, signalled through CompareList::Added.
  EXPECT_EQ(added.count(), 1);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(1)->TextValue(), "");
  EXPECT_EQ(canvas.Count(), 1);
  EXPECT_EQ(line(0)->text(), "");

  // A list with values gets nothing and is not shown.
  CompareList held;
  held.Add(QString("a"));
  canvas.setList(&held);
  EXPECT_EQ(held.Count(), 1);
  EXPECT_EQ(line(0)->text(), "");
  list.Add(QString("not bound any more"));
  // The list bound earlier no longer drives the canvas, so adding to it leaves the line count
  // alone.
  EXPECT_EQ(canvas.Count(), 1);

  // A number list's empty value shows as an empty line and stays empty.
  CompareList numbers;
  numbers.setTypeOfData(64);
  canvas.setList(&numbers);
  EXPECT_EQ(line(0)->text(), "");
  EXPECT_FALSE(numbers.ContainsData());
}

TEST_F(Canvas, TheListFollowsTypingEndingBackspaceAndClear) {
  canvas.setList(&list);
  QSignalSpy changes(&canvas, &ListCanvas::Change);
  QSignalSpy totals(&canvas, &ListCanvas::TotalLines);
  type(0, "ab");
  EXPECT_EQ(values(list), QStringList({"ab"}));
  // Two keys give two Change signals.
  EXPECT_EQ(changes.count(), 2);

  type(0, " ");
  // A space ends the value and appends a new empty value and line.
  EXPECT_EQ(values(list), QStringList({"ab", ""}));
  EXPECT_EQ(totals.last().at(0).toInt(), 2);
  type(1, "cd;");
  type(2, "e,");
  // ';' and ',' also end a value, and the ending character is not stored.
  EXPECT_EQ(values(list), QStringList({"ab", "cd", "e", ""}));
  // Each value's Index is its 1-based position in the list.
  EXPECT_EQ(list.Item(4)->Index(), 4);

  key(3, Qt::Key_Backspace);
  EXPECT_EQ(values(list), QStringList({"ab", "cd", "e"}));
  QTest::keyClick(line(2), Qt::Key_Backspace);  // empties the line
  EXPECT_EQ(values(list), QStringList({"ab", "cd", ""}));
  // Backspace on an empty line removes it, and focus moves to the line above.
  QTest::keyClick(line(2), Qt::Key_Backspace);  // destroys it
  EXPECT_EQ(values(list), QStringList({"ab", "cd"}));
  EXPECT_TRUE(line(1)->hasFocus());
  type(1, "x ");
  type(2, "y ");
  ASSERT_EQ(canvas.Count(), 4);

  log.clear();
  canvas.Clear();
  EXPECT_EQ(log, QStringList({"Removed 3", "Removed 2", "Removed 1", "Change 0 ", "CheckSize 0"}));
  EXPECT_EQ(values(list), QStringList({""}));
  EXPECT_EQ(totals.last().at(0).toInt(), 1);
  EXPECT_TRUE(context.dialogs->messages.isEmpty());
  // The next value reuses the numbers given back.
  type(0, "z ");
  // After Clear, the next new value takes number 2 again.
  EXPECT_EQ(list.Item(2)->Index(), 2);
  EXPECT_TRUE(context.dialogs->messages.isEmpty());
}

TEST_F(Canvas, NumberPalettesAddZeroAndWriteNumbers) {
  canvas.setTypeOfData(64);
  canvas.setList(&list);
  type(0, "1,5,");
  EXPECT_EQ(list.Item(1)->Value(), QVariant(QString("1005")));
  EXPECT_EQ(canvas.ListItem(0), "1005");
  // The stored value "1005" has no grouping, while the line shows the last group padded: "1,5,"
  // becomes "1,005,".
  EXPECT_EQ(line(0)->text(), "1,005,");
  key(0, Qt::Key_Return);
  ASSERT_EQ(list.Count(), 2);
  // Return adds a line, and in this number list the new value is 0.
  EXPECT_EQ(list.Item(2)->NumberValue(), 0);
  EXPECT_EQ(line(1)->text(), "");
  EXPECT_EQ(canvas.ListItem(5), "0");
  EXPECT_TRUE(context.dialogs->messages.isEmpty());

  // An empty line is no value (the palette reads it as 0); a typed 0 is one.
  CompareList numbers;
  numbers.setTypeOfData(64);
  canvas.Clear();
  canvas.setList(&numbers);
  EXPECT_FALSE(numbers.ContainsData());
  type(0, "0 ");
  // A typed 0 is stored as "0", while the new empty line stores "".
  EXPECT_EQ(values(numbers), QStringList({"0", ""}));
  EXPECT_TRUE(numbers.IsIn(0.0));
  type(0, "\b");
  EXPECT_EQ(values(numbers), QStringList({"", ""}));
  EXPECT_FALSE(numbers.ContainsData());
  EXPECT_TRUE(context.dialogs->messages.isEmpty());
}

TEST_F(Canvas, ANumberLineWithoutANumberIsNoValue) {
  canvas.setTypeOfData(64);
  const struct {
    QString keys;  // typed into line 0
    QString stored;
  } cases[] = {
      {"-", ""}, {".", ""}, {"-.", ""}, {"-.5", "-0.5"}, {".0", "0"}, {"-0", "0"}, {"7.", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.toStdString());
    CompareList numbers;
    numbers.setTypeOfData(64);
    canvas.Clear();
    canvas.setList(&numbers);
    type(0, c.keys);
    ASSERT_EQ(line(0)->text(), c.keys);
    EXPECT_EQ(values(numbers), QStringList({c.stored}));
    EXPECT_EQ(numbers.ContainsData(), !c.stored.isEmpty());
    // The canvas is unbound before the local list goes out of scope at the end of the iteration.
    canvas.setList(nullptr);
  }
  EXPECT_TRUE(context.dialogs->messages.isEmpty());
}

TEST_F(Canvas, ALineJustPastTheListsEndAppendsToIt) {
  canvas.setList(&list);
  type(0, "a ");
  // The palette now has two lines but the list holds one value.
  list.Remove(2);  // the list is now one value short of the palette
  type(1, "b");
  // Typing into the line just past the list's end appends a value instead of reporting a mismatch.
  EXPECT_EQ(values(list), QStringList({"a", "b"}));
  EXPECT_EQ(line(1)->text(), "b");

  // Loading: values handed to AddData beyond the list's end are appended.
  CompareList stored;
  stored.Add(QString("p"));
  stored.Add(QString("q"));
  stored.Add(QString("r"));
  canvas.Clear();
  // AddData appends each value and a palette line, giving three of each.
  for (const CompareData* value : stored) canvas.AddData(*value);
  EXPECT_EQ(values(list), QStringList({"p", "q", "r"}));
  EXPECT_EQ(canvas.Count(), 3);
  EXPECT_EQ(canvas.ListItem(2), "r");
}

TEST_F(Canvas, OutOfStepListsAndPalettesAreReported) {
  // A value numbered 3 for line 1: the list had given number 2 away.
  list.Add(QString("a"));
  list.Add(QString("b"));
  // Removing value 1 leaves "b" renumbered while the list has already handed out number 2. The
  // next new line's number therefore does not match, and a notice is raised.
  list.Remove(1);
  canvas.setList(&list);
  type(0, "q ");
  EXPECT_EQ(notices(), QStringList({"ListCanvas::Add out of sync. Check!"}));
  EXPECT_EQ(list.Count(), 2);  // the value stays
  EXPECT_EQ(canvas.Count(), 2);

  // The list already holds a value for the new line.
  CompareList full;
  full.Add(QString("a"));
  full.Add(QString("b"));
  full.Add(QString("c"));
  canvas.Clear();
  canvas.setList(&full);
  context.dialogs->messages.clear();
  type(0, "x ");
  // A new line whose value already exists in the list raises a shorter notice and leaves the list
  // at three values.
  EXPECT_EQ(notices(), QStringList({"ListCanvas::Add out of sync."}));
  EXPECT_EQ(full.Count(), 3);

  // A destroyed line that is not the list's last value.
  context.dialogs->messages.clear();
  // Destroying an empty line that is not the list's last value is reported. The list keeps all
  // three values while the palette drops to one line.
  key(1, Qt::Key_Backspace);
  EXPECT_EQ(notices(), QStringList({"ListCanvas::Removed out of sync."}));
  EXPECT_EQ(full.Count(), 3);
  EXPECT_EQ(canvas.Count(), 1);
}

TEST_F(Canvas, WithoutAListThePalettesEventsChangeNothing) {
  QSignalSpy changes(&canvas, &ListCanvas::Change);
  type(0, "a ");
  type(1, "b ");
  ASSERT_EQ(canvas.Count(), 3);
  key(2, Qt::Key_Backspace);
  canvas.Clear();
  // With no list bound, typing, removing lines and Clear raise no Change and no notice.
  EXPECT_EQ(changes.count(), 0);
  EXPECT_TRUE(context.dialogs->messages.isEmpty());

  canvas.setList(&list);
  canvas.setList(nullptr);
  type(0, "c");
  // After unbinding, typing no longer reaches the list, which keeps its one empty value.
  EXPECT_EQ(values(list), QStringList({""}));
}

TEST_F(Canvas, ScrollBarShowsOnlyWhileThePaletteIsHigher) {
  canvas.setList(&list);
  canvas.Clear();  // a layout pass: one line fits
  // One 285-twip line fits in 315, so every ScrollInfo value is 0 and the bar is hidden.
  EXPECT_EQ(scrollInfo, QList<int>({0, 0, 0, 0, 0}));
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(palette->width(), 100);

  type(0, "a ");
  type(1, "b ");  // three lines of 285 twips in 315
  // Three lines are 855 twips, so Maximum is 540, a step is 285 and a page is 30.
  EXPECT_EQ(scrollInfo.mid(0, 4), QList<int>({0, 540, 285, 30}));
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_FALSE(bar->hasTracking());
  EXPECT_EQ(palette->width(), 100 - bar->width());
  EXPECT_EQ(bar->geometry(), QRect(100 - bar->width(), 0, bar->width(), 21));
  // The last line was asked for: scrolled to the end, its bottom at the viewport's.
  EXPECT_EQ(bar->value(), 540);
  // 540 twips is 36 pixels at the canvas's 15 twips per pixel, so the palette sits 36 pixels up.
  EXPECT_EQ(palette->y(), -36);
  EXPECT_EQ(line(2)->mapTo(&canvas, QPoint(0, line(2)->height())).y(), 21);

  key(2, Qt::Key_Up);
  key(1, Qt::Key_Up);  // CheckSize(0): back to the top
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(palette->y(), 0);

  canvas.setLineHeight(315);  // two lines would fill it exactly: one step is the whole range
  key(2, Qt::Key_Backspace);
  // Two 315-twip lines in 315 give Maximum 315, step 1 and page 315.
  EXPECT_EQ(scrollInfo.mid(0, 4), QList<int>({0, 315, 1, 315}));

  canvas.resize(100, 60);  // everything fits
  EXPECT_EQ(scrollInfo, QList<int>({0, 0, 0, 0, 0}));
  EXPECT_TRUE(bar->isHidden());
  // 60 pixels is 900 twips, which holds both 315-twip lines. The palette is 630 twips, or 42
  // pixels, tall.
  EXPECT_EQ(palette->geometry(), QRect(0, 0, 100, 42));
}

TEST_F(Canvas, OnlyCommittedScrollPositionsMoveThePalette) {
  canvas.setList(&list);
  for (int i = 0; i < 3; ++i) type(i, "v ");
  key(3, Qt::Key_Up);
  key(2, Qt::Key_Up);
  key(1, Qt::Key_Up);
  ASSERT_EQ(bar->value(), 0);
  bar->setSliderDown(true);
  bar->setSliderPosition(300);  // dragging the thumb
  // While the thumb is held, its position does not move the palette.
  EXPECT_EQ(palette->y(), 0);
  bar->setSliderDown(false);  // released
  EXPECT_EQ(bar->value(), 300);
  // Releasing the thumb commits 300 twips, moving the palette up 20 pixels. A single step adds
  // 285, giving 585 and 39 pixels.
  EXPECT_EQ(palette->y(), -20);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), 585);
  EXPECT_EQ(palette->y(), -39);

  // A resize keeps the palette where the bar says.
  canvas.resize(110, 21);
  EXPECT_EQ(palette->y(), -platform::widgets::toPixels(bar->value()));
}

TEST_F(Canvas, ALongListScrollsToItsLastLine) {
  CompareList stored;
  for (int i = 1; i <= 300; ++i) stored.Add(QString::number(i));
  canvas.setList(&list);
  canvas.Clear();
  for (const CompareData* value : stored) canvas.AddData(*value);
  ASSERT_EQ(canvas.Count(), 300);
  EXPECT_EQ(list.Count(), 300);
  // 300 × 285 − 315 = 85185, and the bar ends scrolled to that maximum.
  EXPECT_EQ(bar->maximum(), 300 * 285 - 315);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(line(299)->mapTo(&canvas, QPoint(0, line(299)->height())).y(), 21);
  EXPECT_EQ(canvas.ListItem(299), "300");
}

TEST_F(Canvas, MembersPassThroughToThePalette) {
  EXPECT_TRUE(canvas.Enabled());
  // A new canvas is enabled, with data type 128 and 285-twip lines.
  EXPECT_EQ(canvas.TypeOfData(), 128);
  EXPECT_EQ(canvas.LineHeight(), 285);
  canvas.setBackColor(Qt::green);
  canvas.setForeColor(Qt::darkBlue);
  canvas.setAttnBackColor(Qt::black);
  canvas.setAttnForeColor(Qt::white);
  EXPECT_EQ(palette->BackColor(), QColor(Qt::green));
  EXPECT_EQ(canvas.ForeColor(), QColor(Qt::darkBlue));
  canvas.Attention(0, "Check this");
  EXPECT_EQ(line(0)->palette().color(QPalette::Base), QColor(Qt::black));
  EXPECT_EQ(line(0)->toolTip(), "Check this");
  canvas.ClearAttention(-1);
  EXPECT_EQ(line(0)->palette().color(QPalette::Base), QColor(Qt::green));
  QFont font = canvas.Font();
  font.setPointSize(18);
  canvas.setFont(font);
  EXPECT_EQ(line(0)->font().pointSize(), 18);
  canvas.setEnabled(false);
  EXPECT_FALSE(canvas.Enabled());
  // Disabling the canvas disables its lines.
  EXPECT_FALSE(line(0)->isEnabled());
}

}  // namespace
