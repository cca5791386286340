// The criteria palettes (rows grown and shrunk, trees loaded and read) and the criteria viewports
// (scroll numbers, width, the kept scroll value).

#include "app/criteria/CriteriaPal.h"
#include "app/criteria/CriteriaView.h"
#include "app/criteria/CriterionControl.h"
#include "app/criteria/FieldCriteriaPal.h"
#include "app/criteria/FieldCriterionControl.h"
#include "app/criteria/InputRules.h"
#include "app/criteria/ListCanvas.h"
#include "platform/widgets/Twips.h"

#include "EditorsTestSupport.h"
#include "InputsTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace editorstest;
using namespace korcom01;
using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

// Rows are children named "criView(0)", "criView(1)" and so on, counted from 0 in list order.
template <typename Row>
Row* rowOf(const QWidget& owner, int i) {
  return owner.findChild<Row*>(QStringLiteral("criView(%1)").arg(i));
}

// A data-type tree of branches holding these numbers of "contains" rules, texts "b.r".
std::unique_ptr<Examinors> textTree(std::initializer_list<int> sizes) {
  // Branches and rules are counted from 1. The first rule of every branch after the first says
  // "OR" and all others "AND". For example, {2, 1} gives "1.1" AND, "1.2" AND, "2.1" OR, and a
  // size of 0 gives an empty branch.
  auto tree = std::make_unique<Examinors>();
  int b = 0;
  for (int size : sizes) {
    Examinor* branch = tree->Add();
    ++b;
    for (int r = 1; r <= size; ++r) {
      Criterion* rule = branch->Criteria().Add(tcCONTAINS, tctTEXT);
      rule->setAndOr(r == 1 && b > 1 ? "OR" : "AND");
      rule->TextCompare().setValue(QStringLiteral("%1.%2").arg(b).arg(r));
    }
  }
  return tree;
}

class Palettes : public ::testing::Test {
 protected:
  Palettes() { pal.show(); }
  EditorShell shell;
  CriteriaPal pal{shell.app()};
};

TEST_F(Palettes, RowsAreAddedAndRemovedAtTheEndEdgeToEdge) {
  QSignalSpy changes(&pal, &CriteriaPal::Change);
  // Less on a single row keeps it: a palette never has fewer than one row.
  pal.Less();
  EXPECT_EQ(pal.Count(), 1);
  auto* first = rowOf<CriterionControl>(pal, 0);
  ASSERT_TRUE(first);
  // The line height is in twips. Rows are stacked at i * toPixels(315), each as wide as the first
  // row.
  EXPECT_EQ(pal.LineHeight(), 315);
  pal.More();
  pal.More();
  ASSERT_EQ(pal.Count(), 3);
  auto* last = rowOf<CriterionControl>(pal, 2);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->isVisible());
  EXPECT_EQ(last->geometry(), QRect(0, 2 * toPixels(315), first->width(), toPixels(315)));
  EXPECT_EQ(pal.size(), QSize(first->width(), 3 * toPixels(315)));
  // The first row's And/Or box is hidden because no row comes before it. Every later row shows the
  // box with "AND".
  EXPECT_TRUE(last->findChild<QWidget*>("cboAndOr")->isVisible());
  EXPECT_FALSE(first->findChild<QWidget*>("cboAndOr")->isVisible());
  EXPECT_EQ(last->AndOr(), "AND");
  EXPECT_FALSE(last->Changed());
  EXPECT_EQ(changes.count(), 0);

  // Any row's Change is the palette's.
  last->findChild<QComboBox*>("cboDataType")->setCurrentIndex(2);
  EXPECT_EQ(changes.count(), 2);
  EXPECT_TRUE(pal.Changed());

  // Tab goes on from the row above into the new row.
  pal.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&pal));
  auto* second = rowOf<CriterionControl>(pal, 1);
  second->findChild<QWidget*>("txtString")->setFocus();
  // Tab from row 1's text field goes on to the And/Or box of the row added last.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), last->findChild<QWidget*>("cboAndOr"));

  pal.Less();
  EXPECT_EQ(pal.Count(), 2);
  EXPECT_EQ(pal.height(), 2 * toPixels(315));
  // Clear goes back to one row, clears Changed and shrinks the palette to one row's height.
  pal.Clear();
  EXPECT_EQ(pal.Count(), 1);
  EXPECT_FALSE(pal.Changed());
  EXPECT_EQ(pal.height(), toPixels(315));
}

TEST_F(Palettes, LoadingGivesARowPerRuleAndReadingRefillsOneTree) {
  // Three rules give three rows. The empty third branch gives no row and no branch when read back.
  pal.LoadExaminors(*textTree({2, 1, 0}));
  EXPECT_EQ(pal.Count(), 3);
  EXPECT_FALSE(pal.Changed());
  EXPECT_TRUE(pal.ContainsData());
  Examinors& tree = pal.Examinors();
  EXPECT_EQ(describe(tree), describe(*textTree({2, 1})));
  // Row 2 holds rule "2.1", the first of branch 2, so it says "OR".
  EXPECT_EQ(rowOf<CriterionControl>(pal, 2)->AndOr(), "OR");

  // With its text cleared, row 2 has no data, so its "OR" opens no branch and branch 2 drops out
  // of the tree.
  rowOf<CriterionControl>(pal, 2)->findChild<QLineEdit*>("txtString")->clear();
  Examinors& again = pal.Examinors();
  // Each read refills the same tree object rather than giving a new one.
  EXPECT_EQ(&again, &tree);
  EXPECT_EQ(describe(again), describe(*textTree({2})));

  // An empty tree leaves one blank row and reads back as no branches.
  pal.LoadExaminors(Examinors());
  EXPECT_EQ(pal.Count(), 1);
  EXPECT_FALSE(pal.ContainsData());
  EXPECT_EQ(pal.Examinors().Count(), 0);
}

TEST(FieldPalettes, TheRequestTypeIsRowZerosAndNewRowsTakeItOver) {
  EditorShell shell;
  FieldCriteriaPal pal{shell.app()};
  QSignalSpy resized(&pal, &FieldCriteriaPal::Resize);
  pal.More();
  pal.More();
  // Only row 0 takes the request type; rows added earlier keep 0. The palette sends one Resize and
  // takes row 0's width.
  pal.setRequestType(kordocs::rtINV);
  EXPECT_EQ(resized.count(), 1);
  EXPECT_EQ(pal.RequestType(), kordocs::rtINV);
  EXPECT_EQ(rowOf<FieldCriterionControl>(pal, 1)->RequestType(), 0);
  EXPECT_EQ(pal.width(), rowOf<FieldCriterionControl>(pal, 0)->width());
  // Another row's Resize is not the palette's.
  rowOf<FieldCriterionControl>(pal, 2)->setRequestType(kordocs::rtBILL);
  EXPECT_EQ(resized.count(), 1);

  FieldExaminors tree;
  FieldExaminor* branch = tree.Add();
  for (const char* path : {"//InvoiceRet/Memo", "//InvoiceRet/PONumber", "//InvoiceRet/FOB"}) {
    FieldCriterion* rule = branch->FieldCriteria().Add(shell.tag(kordocs::rtINV, path), tcCONTAINS);
    rule->setAndOr("AND");
    rule->TextCompare().setValue("x");
  }
  // Loading a tree gives every row the palette's request type.
  pal.LoadFieldExaminors(tree);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rowOf<FieldCriterionControl>(pal, i)->RequestType(), kordocs::rtINV);
  EXPECT_EQ(describe(pal.FieldExaminors()), describe(tree));
  EXPECT_TRUE(pal.DuplicateColumns().isEmpty());

  // Two rows on one column in one AND group: one rule kept, the column named.
  rowOf<FieldCriterionControl>(pal, 2)->LoadFieldCriterion(*branch->FieldCriteria().Item(1));
  EXPECT_EQ(pal.FieldExaminors().Item(1)->FieldCriteria().Count(), 2);
  EXPECT_EQ(pal.DuplicateColumns(), QStringList{"Memo"});
}

// Types each key into whichever widget has the focus, as a user does: ending a value moves the
// focus to the list's new line.
void typeIntoFocus(const QString& keys) {
  // The focus widget is looked up again before each key, because ending a value moves the focus.
  // toLatin1() fits only the ASCII keys the cases use.
  for (const QChar key : keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no focus before " << key.toLatin1();
    QTest::keyClick(focus, key.toLatin1());
  }
}

// In number lists, space, return and tab end a value, a comma is dropped as a thousands mark and
// letters are ignored: "-3x.25" becomes -3.25 and "1,5,000" becomes 1005000. In text lists,
// periods and commas also end values: "19.99" gives "19" and "99".
TEST(IsInLists, NumberListsTakeDecimalsAndThousandsWhileTextListsEndAtPunctuation) {
  const struct {
    bool fieldRow;
    QString choice;
    QString keys;
    QString numbers;  // the values of the row's number list, and of the rule in the tree
    QString texts;
  } cases[] = {
      {false, "Amount", "19.99 1,500\r-3x.25\t", "[19.99,1500,-3.25]", "[]"},
      {false, "Quantity", "1,5,000 .5 ", "[1005000,0.5]", "[]"},
      {true, "Sub Total", "0.5 0 2,000,500 ", "[0.5,0,2000500]", "[]"},
      // Lines without a number are no values, as empty lines are.
      {false, "Amount", "- 5 -. . ", "[5]", "[]"},
      {true, "Sub Total", ". 12 - ", "[12]", "[]"},
      {false, "Text", "19.99 a,b", "[]", "[19,99,a,b]"},
      {true, "Memo", "1,500 x.y", "[]", "[1,500,x,y]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice.toStdString());
    EditorShell shell;
    CriteriaPal types{shell.app()};
    FieldCriteriaPal columns{shell.app()};
    columns.setRequestType(kordocs::rtINV);
    // Both palettes are built for each case, but only the one the case names is shown and typed
    // into.
    QWidget& pal = c.fieldRow ? static_cast<QWidget&>(columns) : types;
    pal.show();
    pal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pal));
    QWidget* row = c.fieldRow ? static_cast<QWidget*>(rowOf<FieldCriterionControl>(pal, 0))
                              : rowOf<CriterionControl>(pal, 0);
    ASSERT_TRUE(row);
    // The data type is chosen first, then "Is In". If a text is missing, findText gives -1, which
    // clears the box and fails the check.
    for (const auto& [combo, text] : {std::pair{"cboDataType", c.choice}, {"cboTrueCompare", QString("Is In")}}) {
      auto* box = row->findChild<QComboBox*>(combo);
      box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
      ASSERT_EQ(box->currentText(), text);
    }
    // A case expecting no texts is a number case and types into the number list.
    const bool numeric = c.texts == "[]";
    auto* list = row->findChild<ListCanvas*>(numeric ? "nbrList" : "txtList");
    ASSERT_TRUE(list->isVisible());
    inputstest::Line(*list, 0)->setFocus();
    typeIntoFocus(c.keys);

    // The values are read from the row's own rule, then again from the rule copied into the
    // palette's tree.
    const RuleValues& values = c.fieldRow ? static_cast<const RuleValues&>(
                                                static_cast<FieldCriterionControl*>(row)->FieldCriterion())
                                          : static_cast<CriterionControl*>(row)->Criterion();
    EXPECT_EQ(listText(values.NumberList()), c.numbers);
    EXPECT_EQ(listText(values.TextList()), c.texts);
    const RuleValues* rule = nullptr;
    if (c.fieldRow) {
      FieldExaminors& tree = columns.FieldExaminors();
      ASSERT_EQ(tree.Count(), 1);
      ASSERT_EQ(tree.Item(1)->FieldCriteria().Count(), 1);
      rule = tree.Item(1)->FieldCriteria().Item(1);
    } else {
      Examinors& tree = types.Examinors();
      ASSERT_EQ(tree.Count(), 1);
      ASSERT_EQ(tree.Item(1)->Criteria().Count(), 1);
      rule = tree.Item(1)->Criteria().Item(1);
    }
    // The tree keeps the typed values only: the empty line left after the last value is none.
    EXPECT_EQ(listText(rule->NumberList()), c.numbers);
    EXPECT_EQ(listText(rule->TextList()), c.texts);
  }
}

// With no border, the view is as wide as the palette. 1215 twips is the height of less than four
// 315-twip rows.
class Viewports : public ::testing::Test {
 protected:
  Viewports() {
    view.setBorderStyle(0);
    view.resize(view.width(), toPixels(1215));
    view.show();
    bar = view.findChild<QScrollBar*>("vsbView");
    palette = view.findChild<QWidget*>("criView");
  }
  int paletteWidth() const { return palette->width(); }

  EditorShell shell;
  CriteriaView view{shell.app()};
  QScrollBar* bar = nullptr;
  QWidget* palette = nullptr;
};

TEST_F(Viewports, TenRowsInTwelveHundredTwipsScrollByRowAndPage) {
  ASSERT_TRUE(bar && palette);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(view.width(), paletteWidth());
  EXPECT_EQ(view.MaxWidth(), toTwips(paletteWidth()) + 200);
  for (int i = 1; i < 10; ++i) view.More();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(bar->isEnabled());
  // Ten rows are 3150 twips, so the maximum is 3150 - 1215 = 1935. A small step is one row, and
  // 900 is the area less one row (1215 - 315).
  EXPECT_EQ(bar->maximum(), 1935);
  EXPECT_EQ(bar->singleStep(), 315);
  EXPECT_EQ(bar->pageStep(), 900);
  // Showing the bar widens the view by its 200 twips. MaxWidth already counted the bar, so it does
  // not change.
  EXPECT_EQ(view.width(), paletteWidth() + toPixels(200));
  EXPECT_EQ(bar->geometry(), QRect(paletteWidth(), 0, toPixels(200), toPixels(1215)));
  EXPECT_EQ(view.MaxWidth(), toTwips(paletteWidth()) + 200);

  // The palette moves up by the bar's value converted to pixels. A page step goes from 630 to 630
  // + 900 = 1530.
  bar->setValue(630);
  EXPECT_EQ(palette->y(), -toPixels(630));
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(palette->y(), -toPixels(1530));

  // Fewer rows: the value is held within the smaller maximum.
  for (int i = 0; i < 6; ++i) view.Less();
  EXPECT_EQ(bar->maximum(), 4 * 315 - 1215);
  EXPECT_EQ(bar->value(), 45);
  EXPECT_EQ(palette->y(), -toPixels(45));

  // Back below the area: bar hidden, palette at the top, the value kept.
  view.Less();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_EQ(palette->y(), 0);
  EXPECT_EQ(view.width(), paletteWidth());
  EXPECT_EQ(bar->value(), 45);
}

TEST_F(Viewports, APaletteJustTallerScrollsByOneTwipAndTheWholeDifference) {
  // In twips, 100 over: steps 1 and 100. On screen the nearest whole pixels are 105 over.
  const ScrollSettings settings = ListScrollSettings(3150, 3050, 315);
  EXPECT_EQ(settings.Maximum, 100);
  EXPECT_EQ(settings.SmallChange, 1);
  EXPECT_EQ(settings.LargeChange, 100);

  // Four rows (1260 twips) in an area of 1155 twips give a maximum and a page of 1260 - 1155 =
  // 105, with a step of 1, as the settings above give for their own numbers.
  for (int i = 1; i < 4; ++i) view.More();  // 4 rows: 1260 twips
  view.resize(view.width(), toPixels(1260));
  EXPECT_TRUE(bar->isHidden());  // exactly as tall: no bar
  EXPECT_EQ(palette->y(), 0);
  view.resize(view.width(), toPixels(1155));
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->maximum(), 105);
  EXPECT_EQ(bar->singleStep(), 1);
  EXPECT_EQ(bar->pageStep(), 105);
}

TEST_F(Viewports, LoadingRowsBeyondTheAreaShowsTheBarAtOnce) {
  // Seven rows are 2205 twips, so the maximum is 2205 - 1215 = 990 as soon as the tree is loaded.
  view.LoadExaminors(*textTree({3, 4}));
  EXPECT_EQ(view.Count(), 7);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->maximum(), 7 * 315 - 1215);
  view.Clear();
  EXPECT_TRUE(bar->isHidden());
}

TEST_F(Viewports, ARowTakingTheFocusOutOfSightIsScrolledIntoView) {
  for (int i = 1; i < 10; ++i) view.More();
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  rowOf<CriterionControl>(*palette, 8)->findChild<QWidget*>("txtString")->setFocus();
  // Tabbing into row 9 scrolls to the end, 3150 - 1215 = 1935. Focusing row 2 scrolls up to its
  // top at 630 twips. Row 4 (1260 to 1575) already lies within the shown 630 to 1845, so the bar
  // stays.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // into row 9
  EXPECT_EQ(bar->value(), 10 * 315 - 1215);
  EXPECT_EQ(palette->y(), -toPixels(1935));
  rowOf<CriterionControl>(*palette, 2)->findChild<QWidget*>("cboDataType")->setFocus();
  EXPECT_EQ(bar->value(), 2 * 315);
  // A row in sight leaves the bar alone.
  rowOf<CriterionControl>(*palette, 4)->findChild<QWidget*>("cboDataType")->setFocus();
  EXPECT_EQ(bar->value(), 2 * 315);
}

}  // namespace
