/*
 * Tests ViewPreview, the page showing the view's shown columns as the headings of an empty list,
 * in sequence order, with a box to rename the clicked heading. The tests check the layout under
 * the info label and that IsValid writes the visual order as sequences 1, 2, 3 and the texts as
 * headings. Those values reach the tag table unless the view is protected. The tests also cover
 * renaming on each keystroke, keyboard choice and moves, and that an unvalidated move or rename is
 * dropped at the next showing.
 */
#include "LayoutFixture.h"

#include "app/layout/ViewPreview.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

class ViewPreviewPanel : public LayoutFixture {
 protected:
  // Both controls are found by object name; the first test asserts that each exists.
  ViewPreviewPanel()
      : panel(place<ViewPreview>()),
        list(panel->findChild<QTreeWidget*>("lstView")),
        txtHeading(panel->findChild<QLineEdit*>("txtHeading")) {}

  void open(const QStringList& paths, const QList<int>& sequences) {
    layout(11, paths, sequences);
    showAgain(panel);
  }

  QHeaderView* header() const { return list->header(); }
  // The headings as the user sees them, left to right, each with its key.
  QStringList headings() const {
    QStringList shown;
    for (int visual = 0; visual < header()->count(); ++visual) {
      // logicalIndex maps a visual place to its section, so moves that only reorder sections are
      // seen.
      const int section = header()->logicalIndex(visual);
      shown << list->headerItem()->text(section) + " " +
                   list->headerItem()->data(section, Qt::UserRole).toString();
    }
    return shown;
  }
  // Centre of the section now at this visual place, in header viewport coordinates.
  QPoint centreOf(int visual) const {
    const int section = header()->logicalIndex(visual);
    return {header()->sectionViewportPosition(section) + header()->sectionSize(section) / 2,
            header()->height() / 2};
  }
  void clickHeading(int visual) {
    QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, centreOf(visual));
  }
  // Presses at the heading's centre and moves only leftwards in 10 px steps to toX before
  // releasing, so the header sees a drag rather than a click.
  void drag(int visual, int toX) {
    QWidget* target = header()->viewport();
    const QPoint from = centreOf(visual);
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int x = from.x() - 5; x > toX; x -= 10) QTest::mouseMove(target, QPoint(x, from.y()));
    QTest::mouseMove(target, QPoint(toX, from.y()));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(toX, from.y()));
  }

  ViewPreview* panel;
  QTreeWidget* list;
  QLineEdit* txtHeading;
};

}  // namespace

TEST_F(ViewPreviewPanel, ShowsTheShownColumnsAsHeadingsInSequenceOrder) {
  ASSERT_NE(list, nullptr);
  ASSERT_NE(txtHeading, nullptr);
  // Memo's 0 gives it no heading; the rest come by sequence 1, 2, 3, i.e. Customer, Date, Number.
  open({Number, Memo, Customer, Date}, {3, 0, 1, 2});
  EXPECT_EQ(headings(), (QStringList{"Customer " + Customer, "Date " + Date, "Number " + Number}));
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_FALSE(txtHeading->isEnabled());
  // The view itself is sorted: shown columns first, in column order.
  EXPECT_EQ(tags(), (QStringList{"Customer=1", "Date=2", "Number=3", "Memo=0"}));

  // The list from half height down, and below it, as the step's text says, the heading box
  // beside "Column Heading" on the panel's last row.
  auto* caption = panel->findChild<QLabel*>("lblHdr");
  EXPECT_EQ(caption->text(), "Column Heading");
  EXPECT_EQ(infoArea(panel)->geometry(), QRect(0, 0, PageWidth, PageHeight / 2));
  EXPECT_EQ(list->geometry(), QRect(0, PageHeight / 2, PageWidth,
                                    PageHeight - PageHeight / 2 - caption->height()));
  EXPECT_EQ(caption->geometry().topLeft(), QPoint(0, list->geometry().bottom() + 1));
  EXPECT_EQ(caption->geometry().bottom(), PageHeight - 1);
  EXPECT_EQ(caption->width(), 105);
  EXPECT_EQ(txtHeading->geometry(), QRect(105, caption->y(), PageWidth - 105, txtHeading->height()));
}

TEST_F(ViewPreviewPanel, ValidationWritesThePlacesAndTextsAsTheUserSeesThem) {
  // Sequences 9, 4 and 7 come out as 1, 2 and 3 in the same order, so validation closes the gaps.
  open({Number, Memo, Customer, Date}, {9, 0, 4, 7});
  EXPECT_TRUE(panel->IsValid());
  EXPECT_EQ(tags(), (QStringList{"Customer=1", "Date=2", "Number=3", "Memo=0"}));
  EXPECT_EQ(tableRow(11, Customer)->Sequence(), 1);  // unprotected: the rows follow at once

  showAgain(panel);
  // Drags Number from visual place 2 to x = 2, past Customer's middle, so it moves to the front;
  // the next IsValid numbers from that order.
  drag(2, 2);
  EXPECT_EQ(headings(), (QStringList{"Number " + Number, "Customer " + Customer, "Date " + Date}));
  EXPECT_TRUE(panel->IsValid());
  EXPECT_EQ(view.Tags().Item(Number)->Sequence(), 1);
  EXPECT_EQ(view.Tags().Item(Customer)->Sequence(), 2);
  EXPECT_EQ(view.Tags().Item(Date)->Sequence(), 3);
  EXPECT_EQ(view.Tags().Item(Memo)->Sequence(), 0);
  EXPECT_EQ(tableRow(11, Number)->Sequence(), 1);
}

TEST_F(ViewPreviewPanel, AClickedHeadingIsRenamedKeystrokeByKeystroke) {
  open({Number, Customer, Date}, {1, 2, 3});
  clickHeading(1);
  EXPECT_TRUE(txtHeading->isEnabled());
  EXPECT_EQ(txtHeading->text(), "Customer");
  txtHeading->setFocus();
  txtHeading->selectAll();
  QTest::keyClicks(txtHeading, "Client");
  // The header text follows each keystroke before any validation.
  EXPECT_EQ(list->headerItem()->text(1), "Client");
  QTest::keyClick(txtHeading, Qt::Key_Backspace);
  EXPECT_EQ(list->headerItem()->text(1), "Clien");

  clickHeading(2);
  EXPECT_EQ(txtHeading->text(), "Date");
  // keyClicks adds at the cursor after the box was filled with Date by the click, giving Date!.
  QTest::keyClicks(txtHeading, "!");
  EXPECT_EQ(headings(), (QStringList{"Number " + Number, "Clien " + Customer, "Date! " + Date}));

  EXPECT_TRUE(panel->IsValid());
  EXPECT_EQ(tags(), (QStringList{"Number=1", "Clien=2", "Date!=3"}));
  // Unprotected: the new heading reaches the tag table, while the unrenamed Number keeps its text.
  EXPECT_EQ(tableRow(11, Customer)->UserHeading(), "Clien");
  EXPECT_EQ(tableRow(11, Number)->UserHeading(), "Number");
}

TEST_F(ViewPreviewPanel, AProtectedViewKeepsPlacesAndTextsToItself) {
  view.setProtect(true);
  open({Number, Customer}, {1, 2});
  // Moves Customer in front, so visual place 0 is Customer when it is renamed Client.
  drag(1, 2);
  clickHeading(0);
  txtHeading->setText("Client");
  EXPECT_TRUE(panel->IsValid());
  EXPECT_EQ(tags(), (QStringList{"Number=2", "Client=1"}));
  // Protected: the table rows keep their own numbers and headings; only the view holds 1, 2 and
  // Client.
  EXPECT_EQ(tableRow(11, Customer)->Sequence(), 3);
  EXPECT_EQ(tableRow(11, Customer)->UserHeading(), "Customer");
  EXPECT_EQ(tableRow(11, Number)->Sequence(), 2);
}

TEST_F(ViewPreviewPanel, EachShowingDropsUnvalidatedMovesNamesAndTheClickedHeading) {
  open({Number, Customer, Date}, {1, 2, 3});
  drag(2, 2);
  clickHeading(0);
  txtHeading->setText("First");
  // Back without IsValid leaves the view as it was, so the move and the rename are not kept.
  panel->ClickBack();
  showAgain(panel);
  EXPECT_EQ(headings(), (QStringList{"Number " + Number, "Customer " + Customer, "Date " + Date}));
  EXPECT_FALSE(txtHeading->isEnabled());
  EXPECT_EQ(txtHeading->text(), "First");  // left as it was
  txtHeading->setText("Nowhere");           // no heading is clicked: nothing is renamed
  EXPECT_EQ(headings(), (QStringList{"Number " + Number, "Customer " + Customer, "Date " + Date}));
}

TEST_F(ViewPreviewPanel, AViewWithoutShownColumnsHasNoHeadingsAndIsValid) {
  // Both sequences are 0, so there are no headings, yet IsValid accepts the empty preview.
  open({Number, Memo}, {0, 0});
  EXPECT_EQ(header()->count(), 0);
  EXPECT_TRUE(panel->IsValid());
  EXPECT_EQ(tags(), (QStringList{"Number=0", "Memo=0"}));
}

TEST_F(ViewPreviewPanel, TheKeyboardChoosesAndMovesHeadings) {
  open({Number, Customer, Date}, {1, 2, 3});
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Right);  // nothing chosen: the leftmost
  EXPECT_EQ(txtHeading->text(), "Number");
  QTest::keyClick(list, Qt::Key_Right);
  EXPECT_EQ(txtHeading->text(), "Customer");
  // Ctrl+Left moves the chosen heading one place left; the second press, at the left edge, changes
  // nothing.
  QTest::keyClick(list, Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_Left, Qt::ControlModifier);  // already leftmost
  EXPECT_EQ(headings(), (QStringList{"Customer " + Customer, "Number " + Number, "Date " + Date}));
  // Right now chooses the heading to the right of Customer, which after the move is Number.
  QTest::keyClick(list, Qt::Key_Right);
  EXPECT_EQ(txtHeading->text(), "Number");
  EXPECT_TRUE(txtHeading->isEnabled());
  EXPECT_TRUE(panel->IsValid());
  EXPECT_EQ(tags(), (QStringList{"Number=2", "Customer=1", "Date=3"}));
}
