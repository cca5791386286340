/*
 * Tests DateControl, a captioned panel holding From and To date pickers and a choice between
 * transaction date and modified date. It covers how the dates are put in order, how the filter
 * type maps to 1 or 2, and the pure layout function with its rounding and placement. It also
 * covers the fixed panel height, the tab order, font propagation, and typing a whole date into a
 * picker.
 */
#include "app/console/DateControl.h"
#include "testsupport/Eventually.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

// Shows the panel in a window of its own with the focus in the From picker.
void showWithFocusOnFrom(DateControl& panel) {
  panel.resize(400, 80);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  panel.activateWindow();
  panel.dtpFrom()->setFocus();
  // Focus only arrives once the window is active, so hasFocus is polled for up to ten seconds
  // instead of checked once.
  ASSERT_EVENTUALLY_WITHIN(panel.dtpFrom()->hasFocus(), 10000);
}

}  // namespace

TEST(DateControl, ReadingEitherDatePutsThePickersInOrderVisibly) {
  DateControl panel;
  const QDate march2(2004, 3, 2), march10(2004, 3, 10);

  // From is set later than To. Reading FromDate swaps them, so both the value read and the two
  // pickers show the earlier date first.
  panel.setFromDate(march10);
  panel.setToDate(march2);
  EXPECT_EQ(panel.FromDate(), march2);
  EXPECT_EQ(panel.dtpFrom()->date(), march2);
  EXPECT_EQ(panel.dtpTo()->date(), march10);

  // Reading ToDate puts the dates in order the same way.
  panel.setFromDate(march10);
  panel.setToDate(march2);
  EXPECT_EQ(panel.ToDate(), march10);
  EXPECT_EQ(panel.dtpFrom()->date(), march2);
  EXPECT_EQ(panel.dtpTo()->date(), march10);

  panel.setFromDate(march2);
  panel.setToDate(march2);
  EXPECT_EQ(panel.FromDate(), march2);
  EXPECT_EQ(panel.ToDate(), march2);

  // An invalid date leaves the picker as it was.
  panel.setFromDate(QDate());
  EXPECT_EQ(panel.dtpFrom()->date(), march2);
  // The pickers show the month name and use a calendar popup.
  EXPECT_EQ(panel.dtpFrom()->displayFormat().toStdString(), "MMMM dd, yyyy");
  EXPECT_TRUE(panel.dtpTo()->calendarPopup());
}

TEST(DateControl, TheFilterIsOneForTransactionDateAndTwoForAnythingElse) {
  DateControl panel;
  // A new panel reads 1, with the transaction option checked.
  EXPECT_EQ(panel.DateFilterType(), 1);
  EXPECT_TRUE(panel.optType(0)->isChecked());
  const struct {
    int set;
    int read;
  } cases[] = {{0, 2}, {1, 1}, {2, 2}, {7, 2}, {1, 1}, {-1, 2}};
  for (const auto& c : cases) {
    panel.setDateFilterType(c.set);
    EXPECT_EQ(panel.DateFilterType(), c.read) << c.set;
    EXPECT_EQ(panel.optType(0)->isChecked(), c.read == 1) << c.set;
    EXPECT_NE(panel.optType(0)->isChecked(), panel.optType(1)->isChecked()) << c.set;
  }
  EXPECT_EQ(panel.optType(0)->text().toStdString(), "Use Transaction Date");
  EXPECT_EQ(panel.optType(1)->text().toStdString(), "Use Modified Date");
  EXPECT_EQ(panel.lblHdr(0)->text().toStdString(), "From Date");
  EXPECT_EQ(panel.lblHdr(1)->text().toStdString(), "To Date");
}

TEST(DateControl, LayoutHalvesRoundToEvenAndThePickersFillTheirHalves) {
  // In twips, as the layout is drawn: 5295 wide with 1005-twip labels.
  DateControlGeometry g = DateControlLayout(5295, 300, 1005, 1005, 285, 285);
  EXPECT_EQ(g.Half, 2648);
  EXPECT_EQ(g.FromPicker, QRect(1005, 300, 1643, 285));
  EXPECT_EQ(g.ToLabel, QRect(2648, 300, 1005, 285));
  EXPECT_EQ(g.ToPicker.left() + g.ToPicker.width(), 5295);
  EXPECT_EQ(g.TransactionOption, QRect(0, 585, 2648, 285));
  EXPECT_EQ(g.ModifiedOption, QRect(2648, 585, 2647, 285));
  // The height is the top 300, plus a 285 picker row, plus a 285 option row: 870.
  EXPECT_EQ(g.Height, 870);

  const struct {
    int width, half;
  } halves[] = {{5, 2}, {7, 4}, {353, 176}, {354, 177}, {355, 178}, {0, 0}};
  // The halves round to even: 2.5 gives 2, 3.5 gives 4, 176.5 gives 176 and 177.5 gives 178.
  for (const auto& c : halves) EXPECT_EQ(DateControlLayout(c.width, 0, 0, 0, 0, 0).Half, c.half) << c.width;

  // Too narrow for the labels: the pickers cannot be placed.
  g = DateControlLayout(100, 20, 67, 67, 20, 20);
  EXPECT_EQ(g.FromPicker.width(), -1);
  EXPECT_EQ(g.ToPicker.width(), -1);
}

TEST(DateControl, KeepsItsHeightThroughResizesAndPlacesItsChildren) {
  DateControl panel;
  panel.resize(353, 400);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  // The fixed height is the caption bar plus one picker row plus one option row, taken from size
  // hints. The resizes below ask for smaller, much larger and slightly larger heights, and each is
  // overridden.
  const int fixed = panel.captionBar()->height() + panel.dtpFrom()->sizeHint().height() +
                    panel.optType(0)->sizeHint().height();
  EXPECT_EQ(panel.height(), fixed);
  for (const int asked : {10, 1000, fixed + 1}) {
    panel.resize(353, asked);
    EXPECT_EQ(panel.height(), fixed) << asked;
  }

  EXPECT_EQ(panel.captionBar()->geometry(), QRect(0, 0, 353, panel.captionBar()->height()));
  // At width 353 the half is 176. The 67-wide From label leaves the From picker 109 pixels, and
  // the To side starts at 176 and runs to the last pixel, 352.
  EXPECT_EQ(panel.lblHdr(0)->width(), 67);
  EXPECT_EQ(panel.dtpFrom()->geometry().left(), 67);
  EXPECT_EQ(panel.dtpFrom()->width(), 176 - 67);
  EXPECT_EQ(panel.lblHdr(1)->x(), 176);
  EXPECT_EQ(panel.dtpTo()->geometry().right(), 352);
  EXPECT_EQ(panel.optType(1)->x(), 176);
  EXPECT_EQ(panel.optType(0)->y(), panel.dtpFrom()->geometry().bottom() + 1);

  // Narrower than both labels: the pickers keep their widths.
  const int fromWidth = panel.dtpFrom()->width();
  // The half (50) is smaller than a label, so the pickers keep their earlier widths rather than
  // taking the -1 the layout reports.
  panel.resize(100, fixed);
  EXPECT_EQ(panel.dtpFrom()->width(), fromWidth);
}

TEST(DateControl, TabGoesFromToAndThenTheOptionsAndTheFontReachesEveryChild) {
  DateControl panel;
  ASSERT_NO_FATAL_FAILURE(showWithFocusOnFrom(panel));
  // Tab moves from From to To and then to the first option.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(panel.dtpTo()->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(panel.optType(0)->hasFocus());

  QFont font = panel.Font();
  font.setPointSizeF(font.pointSizeF() + 3);
  font.setItalic(true);
  const QFont caption = panel.CaptionFont();
  panel.setFont(font);
  EXPECT_EQ(panel.Font(), font);
  for (QWidget* child : std::initializer_list<QWidget*>{panel.lblHdr(1), panel.dtpFrom(), panel.dtpTo(),
                                                        panel.optType(0), panel.optType(1)})
    EXPECT_EQ(child->font(), font) << child->objectName().toStdString();
  // setFont reaches the labels, pickers and options but leaves the caption with its own font.
  EXPECT_EQ(panel.CaptionFont(), caption);
}

// Typing a date over the selected one: the blank and the comma between the parts move to the
// next part, so the day and the year take what was typed. (Before, every separator sent the
// focus out of the picker, and nothing after it was taken.) Tab still leaves at once.
TEST(DateControl, ADateTypedOverTheSelectedOneFillsItsParts) {
  DateControl panel;
  panel.setFromDate(QDate(2026, 12, 13));
  ASSERT_NO_FATAL_FAILURE(showWithFocusOnFrom(panel));
  // Ctrl+A selects the picker's whole text, so the typing replaces it.
  QTest::keyClick(panel.dtpFrom(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(panel.dtpFrom(), "December 01, 2004");
  // The month name, the day and the year are all taken, and the focus stays in the picker.
  EXPECT_EQ(panel.dtpFrom()->date(), QDate(2004, 12, 1));
  EXPECT_TRUE(panel.dtpFrom()->hasFocus());
  // Shift+Tab leaves the picker at once.
  QTest::keyClick(panel.dtpFrom(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(panel.dtpFrom()->hasFocus());
}
