/*
 * Lets the user reorder and rename the view's shown columns through the header of an empty tree
 * widget. Showing builds one header section per tag with a positive Sequence, carrying the tag's
 * name as UserRole data. Header clicks and the arrow-key filter pick a section into mClicked,
 * whose text the line edit renames live. IsValid then copies each section's on-screen position and
 * text back into the tags, matched by name. mClicked is a logical section index, so it keeps
 * naming the same heading across drags.
 */
#include "app/layout/ViewPreview.h"

#include "app/model/View.h"
#include "platform/widgets/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace vorlane {

namespace {
constexpr int HeaderWidth = 1575;  // twips, as designed
}  // namespace

ViewPreview::ViewPreview(AppContext& Context, QWidget* parent)
    : ColumnPanel(Context, QStringLiteral("ViewPreview"), 10058, parent) {
  mLstView = AddControl<QTreeWidget>(QStringLiteral("lstView"));
  mLstView->setRootIsDecorated(false);
  // No sections exist until Showing supplies a header item.
  mLstView->setColumnCount(0);
  QHeaderView* header = mLstView->header();
  header->setSectionsMovable(true);
  header->setFirstSectionMovable(true);
  header->setSectionsClickable(true);
  header->setStretchLastSection(false);
  // The filter on the list sees arrow keys before the tree handles them itself; see eventFilter.
  mLstView->installEventFilter(this);
  connect(header, &QHeaderView::sectionClicked, this, &ViewPreview::columnClick);

  mLblHdr = AddControl<QLabel>(QStringLiteral("lblHdr"));
  mLblHdr->setText(QStringLiteral("Column Heading"));
  mLblHdr->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  mTxtHeading = AddControl<QLineEdit>(QStringLiteral("txtHeading"));
  mTxtHeading->setEnabled(false);
  mLblHdr->setBuddy(mTxtHeading);
  connect(mTxtHeading, &QLineEdit::textChanged, this, &ViewPreview::headingChanged);

  mTxtHeading->resize(mTxtHeading->sizeHint());
  mLblHdr->resize(platform::widgets::toPixels(HeaderWidth), mTxtHeading->height());
  setFocusProxy(mLstView);
}

void ViewPreview::Showing() {
  mClicked = -1;
  mTxtHeading->setEnabled(false);

  // Emptying the list also forgets where the user had dragged its headings.
  mLstView->setColumnCount(0);
  mLstView->header()->reset();
  View* layout = view();
  if (!layout) return;
  layout->Tags().Sort(true);
  // The tree takes ownership of this item at setHeaderItem, replacing the previous header item.
  auto* headings = new QTreeWidgetItem;
  int column = 0;
  for (const ViewTag* tag : layout->Tags()) {
    if (tag->Sequence() <= 0) continue;
    headings->setText(column, tag->Heading());
    headings->setData(column, Qt::UserRole, tag->TagName());
    ++column;
  }
  mLstView->setHeaderItem(headings);
}

bool ViewPreview::IsValid() {
  View* layout = view();
  if (!layout) return true;
  const QTreeWidgetItem* headings = mLstView->headerItem();
  for (int section = 0; section < mLstView->columnCount(); ++section) {
    // Sections are matched to tags by the name in UserRole, not by index; a name the view no
    // longer holds is skipped.
    ViewTag* tag = layout->Tags().Item(headings->data(section, Qt::UserRole).toString());
    if (!tag) continue;
    // A section built third and dragged to the far left has visual index 0, so its tag gets
    // Sequence 1.
    tag->setSequence(mLstView->header()->visualIndex(section) + 1);
    tag->setHeading(headings->text(section));
  }
  return true;
}

void ViewPreview::columnClick(int Section) {
  mClicked = Section;
  mTxtHeading->setText(mLstView->headerItem()->text(Section));
  mTxtHeading->setEnabled(true);
}

void ViewPreview::headingChanged(const QString& Text) {
  // columnClick sets mClicked before setting the text, so the textChanged echo only writes the
  // same text back; after Showing, -1 keeps edits from reaching any heading.
  if (mClicked >= 0 && mClicked < mLstView->columnCount())
    mLstView->headerItem()->setText(mClicked, Text);
}

void ViewPreview::chooseNeighbour(int Step) {
  const QHeaderView* header = mLstView->header();
  const int count = header->count();
  if (count == 0) return;
  // With nothing chosen, Right starts at the leftmost heading and Left at the rightmost; otherwise
  // the step is clamped, so Left on the leftmost heading chooses it again.
  const int visual = mClicked < 0 ? (Step > 0 ? 0 : count - 1)
                                  : std::clamp(header->visualIndex(mClicked) + Step, 0, count - 1);
  const int section = header->logicalIndex(visual);
  columnClick(section);
  // Keep the chosen heading in sight.
  QScrollBar* bar = mLstView->horizontalScrollBar();
  const int left = header->sectionPosition(section);
  const int right = left + header->sectionSize(section);
  const int shown = mLstView->viewport()->width();
  // Scrolls only as far as needed: a section spanning 300 to 400 in a 250-wide viewport scrolled
  // to 0 sets the value to 150.
  if (left < bar->value()) {
    bar->setValue(left);
  } else if (right > bar->value() + shown) {
    bar->setValue(right - shown);
  }
}

void ViewPreview::moveChosen(int Step) {
  QHeaderView* header = mLstView->header();
  if (mClicked < 0) return;
  const int from = header->visualIndex(mClicked);
  const int to = from + Step;
  if (to < 0 || to >= header->count()) return;
  // moveSection works on visual indexes; mClicked stays the same logical section, so repeated
  // Ctrl+Right keeps moving it.
  header->moveSection(from, to);
}

bool ViewPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mLstView && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int step = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : 0;
    // Only Shift, Ctrl and Alt are compared, so a keypad flag on the arrow keys does not stop
    // them.
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (step != 0 && modifiers == Qt::NoModifier) {
      chooseNeighbour(step);
      return true;
    }
    if (step != 0 && modifiers == Qt::ControlModifier) {
      moveChosen(step);
      return true;
    }
  }
  // Other keys and other arrow combinations go on to the tree's normal handling.
  return ColumnPanel::eventFilter(watched, event);
}

void ViewPreview::resizeEvent(QResizeEvent* event) {
  ColumnPanel::resizeEvent(event);
  const int W = ScaleWidth();
  const int H = ScaleHeight();
  const int top = platform::widgets::roundHalfEven(H * 0.5);
  Place(infoArea(), 0, 0, W, top);
  // The heading box stands below the list, where the step's text points the user.
  const int listHeight = H - (HeightOf(infoArea()) + HeightOf(mLblHdr));
  Place(mLstView, 0, top, W, listHeight);
  // max with 0 keeps the label row from rising into the info area when the page is too short to
  // leave any list.
  Place(mLblHdr, 0, top + std::max(listHeight, 0), WidthOf(mLblHdr), HeightOf(mLblHdr));
  Place(mTxtHeading, WidthOf(mLblHdr), TopOf(mLblHdr), W - WidthOf(mLblHdr), HeightOf(mTxtHeading));
}

}  // namespace vorlane
