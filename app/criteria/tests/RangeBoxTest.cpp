#include "app/criteria/txtRange.h"
#include "app/model/CompareData.h"

#include "testsupport/QtPrinters.h"
#include "testsupport/Eventually.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

class RangeBox : public ::testing::Test {
 protected:
  void SetUp() override {
    box.setRange(&range);
    box.setEnabled(true);
    box.resize(200, 19);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    from = box.findChild<QLineEdit*>("txtFrom");
    to = box.findChild<QLineEdit*>("txtTo");
    ASSERT_TRUE(from && to);
  }

  // Sets the box's text, puts the caret at its end and types Keys.
  void type(QLineEdit* line, const QString& start, const QString& keys) {
    line->setFocus();
    line->setText(start);
    line->deselect();
    line->end(false);
    QTest::keyClicks(line, keys);
  }

  CompareRange range;
  txtRange box;
  QLineEdit* from = nullptr;
  QLineEdit* to = nullptr;
};

TEST_F(RangeBox, KeysAreJudgedOnTheWholeText) {
  struct Case {
    const char* start;
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {"", "-5", "-5"},          // minus into an empty box
      {"   ", "-", "   -"},      // ... or a blank one
      {"5", "-", "5"},           // not after a digit
      {"1.5", ".", "1.5"},       // a second full stop
      {"", ".5", ".5"},
      {"", ",", ""},             // a comma into an empty box
      {"12", ",", "12,"},
      {"12,", ",", "12,"},       // a comma after a comma
      {"12,5", ",", "12,5,"},
      {"", "a1b2 x+3", "123"},   // letters, space and other signs
  };
  for (QLineEdit* line : {from, to}) {
    for (const Case& c : cases) {
      type(line, c.start, c.keys);
      EXPECT_EQ(line->text(), c.result) << line->objectName().toStdString() << " '" << c.start << "' + " << c.keys;
    }
  }
  // A selected full stop still counts: the key is refused although it would replace it.
  type(from, "1.5", "");
  from->selectAll();
  QTest::keyClicks(from, ".");
  EXPECT_EQ(from->text(), "1.5");
  // Backspace always goes through.
  type(to, "1.5", "");
  QTest::keyClick(to, Qt::Key_Backspace);
  EXPECT_EQ(to->text(), "1.");
}

TEST_F(RangeBox, EnterMovesFromTheLowerBoxToTheUpperAndInsertsNothing) {
  type(from, "12", "");
  QTest::keyClick(from, Qt::Key_Return);
  EXPECT_TRUE(to->hasFocus());
  EXPECT_EQ(from->text(), "12");
  QTest::keyClick(to, Qt::Key_Enter);
  EXPECT_TRUE(to->hasFocus());
  EXPECT_EQ(to->text(), "");
}

TEST_F(RangeBox, EveryTextChangeReachesTheRangeBeforeChange) {
  QStringList seen;
  QObject::connect(&box, &txtRange::Change, [&] {
    seen << range.A().TextValue() + "|" + range.B().TextValue();
  });
  type(from, "", "12");
  type(to, "", "3,5");
  EXPECT_EQ(seen, QStringList({"1|", "12|", "12|3", "12|3,", "12|3,5"}));
  EXPECT_EQ(range.A().Value(), QVariant(12.0));
  EXPECT_EQ(range.B().Value(), QVariant(35.0));

  seen.clear();
  box.Clear();
  EXPECT_EQ(seen, QStringList({"|3,5", "|"}));
  EXPECT_EQ(from->text(), "");
  box.Clear();  // nothing left to change
  EXPECT_EQ(seen.size(), 2);

  box.setFromNumber(2.5);
  box.setToNumber(1000);
  EXPECT_EQ(from->text(), "2.5");
  EXPECT_EQ(to->text(), "1000");
  EXPECT_EQ(seen.last(), "2.5|1000");
}

TEST_F(RangeBox, ReadingABoundPutsTheBoundsInOrder) {
  struct Case {
    const char* from;
    const char* to;
    bool fromFirst;  // read FromNumber (else ToNumber)
    double number;
    const char* fromAfter;
    const char* toAfter;
    int changes;
  };
  const Case cases[] = {
      {"10", "2", true, 2, "2", "10", 2},
      {"10", "2", false, 10, "2", "10", 2},
      {"3", "3", true, 3, "3", "3", 0},
      {"1,500", "20", true, 20, "20", "1,500", 2},  // 1,500 reads 1500
      {"abc", "-4", true, -4, "-4", "abc", 2},       // no number reads 0
      {"", "7", true, 0, "", "7", 0},
  };
  // The range holds each box's text, but "" for a text without a number: no value.
  const auto held = [](const char* text) {
    return QString(text) == "abc" ? QString() : QString(text);
  };
  for (const Case& c : cases) {
    from->setText(c.from);
    to->setText(c.to);
    QSignalSpy changes(&box, &txtRange::Change);
    EXPECT_EQ(c.fromFirst ? box.FromNumber() : box.ToNumber(), c.number) << c.from << " " << c.to;
    EXPECT_EQ(from->text(), c.fromAfter);
    EXPECT_EQ(to->text(), c.toAfter);
    EXPECT_EQ(changes.count(), c.changes);
    EXPECT_EQ(range.A().TextValue(), held(c.fromAfter));
    EXPECT_EQ(range.B().TextValue(), held(c.toAfter));
  }
}

TEST_F(RangeBox, TypeOfDataIsTheBoundRangesAndStartsDisabled) {
  EXPECT_EQ(box.TypeOfData(), 64);
  box.setTypeOfData(128);
  EXPECT_EQ(range.A().TypeOfData(), 128);
  EXPECT_EQ(range.B().TypeOfData(), 128);

  txtRange unbound;
  EXPECT_EQ(unbound.TypeOfData(), 0);
  unbound.setTypeOfData(64);  // nothing to type
  EXPECT_FALSE(unbound.Enabled());
  EXPECT_FALSE(unbound.findChild<QLineEdit*>("txtTo")->isEnabled());
  unbound.Clear();
  unbound.setFromNumber(4);  // no range: the text changes, nothing else
  EXPECT_EQ(unbound.findChild<QLineEdit*>("txtFrom")->text(), "4");
}

TEST_F(RangeBox, ABoxTakingTheFocusByTheMouseSelectsItsText) {
  to->setText("250");
  from->setFocus();
  QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(to->width() - 3, to->height() / 2));
  ASSERT_EVENTUALLY_EQ_WITHIN(to->selectedText(), QString("250"), 10000);
  from->setText("12");
  QTest::keyClick(to, Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EVENTUALLY_EQ_WITHIN(from->selectedText(), QString("12"), 10000);
}

TEST_F(RangeBox, BoxesShareTheWidthAndTakeTheHeight) {
  box.resize(163, 21);  // 2445 twips: 972 and 973 twips
  const QLabel* label = box.findChild<QLabel*>("lblHdr");
  EXPECT_EQ(from->geometry(), QRect(0, 0, 65, 21));
  EXPECT_EQ(label->geometry(), QRect(65, 0, 33, 21));
  EXPECT_EQ(to->geometry(), QRect(98, 0, 65, 21));
  EXPECT_EQ(label->text(), "and");
  EXPECT_TRUE(from->alignment() & Qt::AlignHCenter);

  box.resize(20, 21);  // narrower than the label: the boxes keep their last widths
  EXPECT_EQ(from->width(), 65);
}

TEST_F(RangeBox, ForeColourAndFontReachBothBoxes) {
  box.setForeColor(Qt::red);
  EXPECT_EQ(box.ForeColor(), QColor(Qt::red));
  EXPECT_EQ(to->palette().color(QPalette::Text), QColor(Qt::red));
  QFont font = box.font();
  font.setPointSize(15);
  box.setFont(font);
  EXPECT_EQ(box.Font().pointSize(), 15);
  EXPECT_EQ(to->font().pointSize(), 15);
}

}  // namespace
