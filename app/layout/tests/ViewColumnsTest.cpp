/*
 * Tests ViewColumns, the page that lists each tag of a request type 11 view as a flat tree of
 * checkable rows. The tests cover which rows come checked, each row's stored path and colour by
 * level, and the half-and-half layout. They also cover how IsValid renumbers the checked rows and
 * writes them back, which mouse and key gestures toggle a mark, and that unvalidated marks vanish
 * at the next showing. The fixture places the panel, finds its tvwView tree, and lays out the view
 * through LayoutFixture before each showing.
 */
#include "LayoutFixture.h"

#include "app/layout/ViewColumns.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

class ViewColumnsPanel : public LayoutFixture {
 protected:
  // The tree is found by object name, so it is null if no child is named tvwView; the first test
  // asserts against that.
  ViewColumnsPanel() : panel(place<ViewColumns>()), tree(panel->findChild<QTreeWidget*>("tvwView")) {}

  // Lays the view out and shows the page.
  void open(const QStringList& paths, const QList<int>& sequences) {
    // Always request type 11; sequences pair with paths by position, and a 0 means not shown, so
    // that row comes unchecked.
    layout(11, paths, sequences);
    showAgain(panel);
  }

  QTreeWidgetItem* rowOf(const QString& heading) const {
    const QList<QTreeWidgetItem*> found = tree->findItems(heading, Qt::MatchExactly);
    // nullptr when no row has exactly this text; callers that dereference it rely on the heading
    // being present.
    return found.isEmpty() ? nullptr : found.first();
  }
  QStringList marks() const {
    QStringList list;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = tree->topLevelItem(i);
      // Each row as its heading plus + when checked or - otherwise, in tree order, e.g. Number+ or
      // Memo-.
      list << item->text(0) + (item->checkState(0) == Qt::Checked ? "+" : "-");
    }
    return list;
  }
  // A point on the row's text, well right of its check indicator.
  QPoint onText(const QString& heading) const { return tree->visualItemRect(rowOf(heading)).center(); }
  // The centre of the row's check indicator, as the style places it.
  QPoint onIndicator(const QString& heading) const {
    // Builds the option as an item delegate would, so the indicator rectangle follows the running
    // style rather than a fixed pixel offset.
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualItemRect(rowOf(heading));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = heading;
    return tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree).center();
  }

  ViewColumns* panel;
  QTreeWidget* tree;
};

}  // namespace

TEST_F(ViewColumnsPanel, ListsEveryTagFlatWithItsMarkKeyAndLevelColour) {
  ASSERT_NE(tree, nullptr);
  open({Number, Memo, Customer, LineDesc, LineItem}, {2, 0, 1, 0, 0});
  // Rows follow the order of the given paths, not their sequences: Number (2) stays above Customer
  // (1).
  EXPECT_EQ(marks(), (QStringList{"Number+", "Memo-", "Customer+", "Line Description-", "Line Item-"}));
  EXPECT_EQ(rowOf("Number")->data(0, Qt::UserRole).toString(), Number);
  EXPECT_EQ(rowOf("Line Item")->data(0, Qt::UserRole).toString(), LineItem);
  for (int i = 0; i < tree->topLevelItemCount(); ++i) EXPECT_EQ(tree->topLevelItem(i)->childCount(), 0);
  EXPECT_FALSE(tree->rootIsDecorated());

  EXPECT_EQ(rowOf("Number")->foreground(0).style(), Qt::NoBrush);  // level 1: the tree's colour
  // Customer comes out blue, and both line rows come out red.
  EXPECT_EQ(rowOf("Customer")->foreground(0).color(), QColor(0, 0, 255));
  EXPECT_EQ(rowOf("Line Description")->foreground(0).color(), QColor(255, 0, 0));
  EXPECT_EQ(rowOf("Line Item")->foreground(0).color(), QColor(255, 0, 0));
  EXPECT_EQ(tree->toolTip(),
            "Select the columns you want to appear in your search results by clicking the checkbox(es).");

  // The tree takes the left half, the label the right half.
  EXPECT_EQ(tree->geometry(), QRect(0, 0, 265, PageHeight));
  EXPECT_EQ(infoArea(panel)->geometry(), QRect(265, 0, 265, PageHeight));
}

TEST_F(ViewColumnsPanel, ValidationNumbersTheCheckedRowsAfterTheGreatestSequence) {
  struct Case {
    const char* name;
    QList<int> sequences;       // of Customer, Date, Number, listed in that order
    QStringList unchecked;      // rows cleared before validating
    bool valid;
    QStringList expected;
  };
  // With Customer 2, Date 3 and Number 1 the greatest is 3, so the checked rows in tree order get
  // 4, 5 and 6. Unchecking Date gives it 0 and lets Number take 5. From 32766 the third row would
  // reach 32769, above 32767, so all checked rows restart at 1.
  const QList<Case> cases = {
      {"shown columns move behind in tree order", {2, 3, 1}, {}, true,
       {"Customer=4", "Date=5", "Number=6"}},
      {"an unchecked row loses its column", {2, 3, 1}, {"Date"}, true,
       {"Customer=4", "Date=0", "Number=5"}},
      {"none checked writes nothing", {2, 3, 1}, {"Customer", "Date", "Number"}, false,
       {"Customer=2", "Date=3", "Number=1"}},
      {"numbers up to 32767 are used", {32764, 0, 1}, {"Date"}, true,
       {"Customer=32765", "Date=0", "Number=32766"}},
      {"past 32767 the checked rows are numbered from 1", {32766, 0, 1}, {}, true,
       {"Customer=1", "Date=2", "Number=3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.dialogs->messages.clear();
    open({Customer, Date, Number}, c.sequences);
    // The wildcard matches every row, so all are checked before the case clears its own.
    for (QTreeWidgetItem* item : tree->findItems("*", Qt::MatchWildcard)) item->setCheckState(0, Qt::Checked);
    for (const QString& heading : c.unchecked) rowOf(heading)->setCheckState(0, Qt::Unchecked);

    EXPECT_EQ(panel->IsValid(), c.valid);
    EXPECT_EQ(tags(), c.expected);
    // Unprotected: the tag table rows carry the same numbers.
    for (const ViewTag* tag : view.Tags()) EXPECT_EQ(tag->Tag()->Sequence(), tag->Sequence());
    // A refused case shows exactly one message through the test shell's dialogs and leaves the
    // sequences as they were.
    if (c.valid) {
      EXPECT_TRUE(shell.dialogs->messages.isEmpty());
    } else {
      ASSERT_EQ(shell.dialogs->messages.size(), 1);
      EXPECT_EQ(shell.dialogs->messages.first().Caption, "Vorlane Wizard");
      EXPECT_EQ(shell.dialogs->messages.first().Message,
                "You must select at least one column to display in search results.");
    }
  }
}

TEST_F(ViewColumnsPanel, AProtectedViewKeepsItsNumbersToItself) {
  // With protect set, IsValid numbers the view's tags but not the tag table rows: Memo becomes 1
  // in the view while its table row stays 0.
  view.setProtect(true);
  open({Memo, Date}, {0, 0});
  rowOf("Memo")->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(panel->IsValid());
  EXPECT_EQ(tags(), (QStringList{"Memo=1", "Date=0"}));
  EXPECT_EQ(tableRow(11, Memo)->Sequence(), 0);
  EXPECT_EQ(tableRow(11, Date)->Sequence(), 1);  // the view's 0 never reached it
}

TEST_F(ViewColumnsPanel, AClickBesideTheIndicatorTogglesTheRowOnce) {
  open({Number, Memo}, {1, 0});
  QWidget* viewport = tree->viewport();
  struct Case {
    const char* name;
    Qt::MouseButton press, release;
    Qt::KeyboardModifiers pressKeys, releaseKeys;
    QPoint moved;
    bool toggles;
  };
  // Only a press and release of the same button, with the same modifiers and at the same point,
  // toggles; a 1 px move or a changed modifier does not.
  const QList<Case> cases = {
      {"left click", Qt::LeftButton, Qt::LeftButton, {}, {}, {0, 0}, true},
      {"right click", Qt::RightButton, Qt::RightButton, {}, {}, {0, 0}, true},
      {"Ctrl click", Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, Qt::ControlModifier, {0, 0}, true},
      {"moved one pixel right", Qt::LeftButton, Qt::LeftButton, {}, {}, {1, 0}, false},
      {"moved one pixel down", Qt::LeftButton, Qt::LeftButton, {}, {}, {0, 1}, false},
      {"Shift pressed before the release", Qt::LeftButton, Qt::LeftButton, {}, Qt::ShiftModifier, {0, 0}, false},
      {"another button released", Qt::LeftButton, Qt::RightButton, {}, {}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Qt::CheckState before = rowOf("Memo")->checkState(0);
    const QPoint at = onText("Memo");
    QTest::mousePress(viewport, c.press, c.pressKeys, at);
    QTest::mouseRelease(viewport, c.release, c.releaseKeys, at + c.moved);
    // When the case released another button, the pressed one is released too, far off the row, so
    // the next case starts with no button held.
    if (c.release != c.press) QTest::mouseRelease(viewport, c.press, {}, at + QPoint(40, 0));  // far off
    EXPECT_EQ(rowOf("Memo")->checkState(0) != before, c.toggles);
  }
  // Number is never clicked and stays checked through every case.
  EXPECT_EQ(rowOf("Number")->checkState(0), Qt::Checked);
}

TEST_F(ViewColumnsPanel, TheIndicatorSpaceAndEmptySpaceEachDoTheirOwn) {
  open({Number, Memo}, {1, 0});
  QWidget* viewport = tree->viewport();

  QTest::mouseClick(viewport, Qt::LeftButton, {}, onIndicator("Memo"));
  EXPECT_EQ(marks(), (QStringList{"Number+", "Memo+"}));  // once, by the tree itself

  // A point 3 px above the viewport's bottom lies below both rows, so it hits no item.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(onText("Memo").x(), viewport->height() - 3));
  EXPECT_EQ(marks(), (QStringList{"Number+", "Memo+"}));  // beside every row

  tree->setFocus();
  tree->setCurrentItem(rowOf("Number"));
  // Space toggles the current row through the tree's own key handling.
  QTest::keyClick(tree, Qt::Key_Space);
  EXPECT_EQ(marks(), (QStringList{"Number-", "Memo+"}));
}

TEST_F(ViewColumnsPanel, MarksNotValidatedAreDroppedAtTheNextShowing) {
  open({Number, Memo}, {1, 0});
  rowOf("Memo")->setCheckState(0, Qt::Checked);
  rowOf("Number")->setCheckState(0, Qt::Unchecked);
  // Back without IsValid: the marks are never written, so the next showing rebuilds them from the
  // view's sequences.
  panel->ClickBack();
  showAgain(panel);
  EXPECT_EQ(marks(), (QStringList{"Number+", "Memo-"}));
  EXPECT_EQ(tags(), (QStringList{"Number=1", "Memo=0"}));
}
