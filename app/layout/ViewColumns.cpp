/*
 * Implements the columns step. It shows one checkable row for each tag of the shared View. On
 * validation it turns the checked rows into increasing sequence numbers and sets unchecked rows to
 * 0. A private tree subclass also toggles a row when it is clicked away from its check box, and
 * the step splits its area between the tree and the information text.
 */
#include "app/layout/ViewColumns.h"

#include "app/model/View.h"
#include "app/shell/ShellUtilities.h"
#include "platform/widgets/ClickTest.h"
#include "platform/widgets/Twips.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <limits>
#include <vector>

namespace vorlane {

namespace {

// This is 32767, the largest value a 16-bit signed sequence can hold.
constexpr int MaxSequence = std::numeric_limits<qint16>::max();

// The delegate's own idea of where a row's check indicator is drawn (and toggled).
class CheckDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The option is taken by value so that filling it in does not change the caller's copy.
  QRect CheckRect(QStyleOptionViewItem option, const QModelIndex& index, const QWidget* view) const {
    initStyleOption(&option, index);
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
  }
};

// The tree of column candidates: a click beside a row's check indicator toggles the row too.
class ColumnTree : public QTreeWidget {
 public:
  explicit ColumnTree(QWidget* parent) : QTreeWidget(parent), mDelegate(new CheckDelegate(this)) {
    setItemDelegate(mDelegate);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Press state is stored so that, on release, IsClick can decide whether this was a click.
    mClick.StoreMouseState(*event);
    QTreeWidget::mousePressEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    mClick.StoreMouseState(*event);
    QTreeWidget::mouseDoubleClickEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (mClick.IsClick(*event)) {
      const QPoint at = event->position().toPoint();
      QTreeWidgetItem* item = itemAt(at);
      // A click on the indicator itself is toggled by the base class; toggling it here as well
      // would undo it.
      if (item && !onCheckIndicator(item, at)) {
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      }
    }
    QTreeWidget::mouseReleaseEvent(event);
  }

 private:
  bool onCheckIndicator(QTreeWidgetItem* item, const QPoint& at) const {
    const QModelIndex index = indexFromItem(item, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return mDelegate->CheckRect(option, index, this).contains(at);
  }

  CheckDelegate* mDelegate;
  platform::widgets::ClickTest mClick;
};

}  // namespace

ViewColumns::ViewColumns(AppContext& Context, QWidget* parent)
    : ColumnPanel(Context, QStringLiteral("ViewColumns"), 10056, parent) {
  mTvwView = AddControl<ColumnTree>(QStringLiteral("tvwView"));
  mTvwView->setHeaderHidden(true);
  mTvwView->setRootIsDecorated(false);
  mTvwView->setColumnCount(1);
  mTvwView->setToolTip(QStringLiteral(
      "Select the columns you want to appear in your search results by clicking the checkbox(es)."));
  setFocusProxy(mTvwView);
}

void ViewColumns::Showing() {
  // Rebuilt at each showing from the view, so checks that were never validated are dropped.
  mTvwView->clear();
  const View* layout = view();
  if (!layout) return;
  for (const ViewTag* tag : layout->Tags()) {
    auto* item = new QTreeWidgetItem(mTvwView);
    // The tag name is kept so IsValid can find the tag again, since the visible heading may not be
    // unique.
    item->setData(0, Qt::UserRole, tag->TagName());
    item->setText(0, tag->Heading());
    item->setCheckState(0, tag->Sequence() > 0 ? Qt::Checked : Qt::Unchecked);
    // Level 2 is blue and level 3 or above is red; other levels keep the default colour.
    if (tag->Level() == 2) {
      item->setForeground(0, QColor(0, 0, 255));
    } else if (tag->Level() >= 3) {
      item->setForeground(0, QColor(255, 0, 0));
    }
  }
}

bool ViewColumns::IsValid() {
  struct Mark {
    ViewTag* tag;
    bool checked;
  };
  std::vector<Mark> marks;
  int count = 0;
  if (View* layout = view()) {
    for (int row = 0; row < mTvwView->topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = mTvwView->topLevelItem(row);
      ViewTag* tag = layout->Tags().Item(item->data(0, Qt::UserRole).toString());
      // A row whose tag is no longer in the view is ignored.
      if (!tag) continue;
      const bool checked = item->checkState(0) == Qt::Checked;
      marks.push_back({tag, checked});
      if (checked) ++count;
    }
  }
  // Counted before anything is written: a refused step leaves every sequence as it was.
  if (count == 0) {
    ShowMessage(context(), QStringLiteral("Vorlane Wizard"),
                QStringLiteral("You must select at least one column to display in search results."));
    return false;
  }

  int top = 0;
  // The view is non-null here, because a count above 0 needs one; the maximum is taken over all
  // tags.
  for (const ViewTag* tag : view()->Tags()) top = std::max(top, tag->Sequence());
  // Numbers past the 16-bit range start again from 1, in the same order.
  if (top > MaxSequence - count) top = 0;
  // Rows are numbered in tree order, so the column order follows the rows' top-to-bottom order.
  for (const Mark& mark : marks) mark.tag->setSequence(mark.checked ? ++top : 0);
  return true;
}

void ViewColumns::resizeEvent(QResizeEvent* event) {
  ColumnPanel::resizeEvent(event);
  const int W = ScaleWidth();
  const int H = ScaleHeight();
  const int half = platform::widgets::roundHalfEven(W / 2.0);
  // The tree takes the left half and the information area takes the rest, so together they span
  // exactly W.
  Place(mTvwView, 0, 0, half, H);
  Place(infoArea(), half, 0, W - half, H);
}

}  // namespace vorlane
