/*
 * A fixed-size dialog edits a search's rule sets. On the left is a one-column list: a global row
 * tagged 0, then one row per include item tagged with its request type. On the right is a
 * ReSearchConsole. Clicking a row, or pressing Return, Enter or Space on it, passes the row's tag
 * to the console through Select, which then lays the dialog out again. The dialog's width is the
 * list's width plus the console's, recomputed whenever the console signals Resize. The height
 * comes from the stored placement and then stays fixed. TakeSearchRules stands apart and copies
 * examiners and search columns between two searches.
 */
#include "app/results/frmReSearch.h"

#include "app/criteria/FieldCriteriaControl.h"
#include "app/results/ReSearchConsole.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/WindowPlacement.h"
#include "kordocs/EnumStrings.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace vorlane {

using platform::widgets::toPixels;
using platform::widgets::verdanaFont;

namespace {

const QString PlacementSection = QStringLiteral("frmReSearch");
const QString GlobalRow = QStringLiteral("Global Search Rule(s)");
constexpr int FirstRequestType = 1;
constexpr int LastRequestType = 35;

}  // namespace

// Include items are matched by name, and a Target item without a same-named item in Edited is
// skipped. The global examiners are copied regardless.
void TakeSearchRules(SearchObject2& Edited, SearchObject2& Target) {
  Edited.Examinors().Copy(Target.Examinors(), 0);
  for (IncItem* item : Target.IncludeItems()) {
    IncItem* edited = Edited.IncludeItems().Item(item->Name());
    if (!edited) continue;
    edited->FieldExaminors().Copy(item->FieldExaminors(), 0);
    edited->SearchColumns().Copy(item->SearchColumns(), 0);
  }
}

frmReSearch::frmReSearch(ShellContext& Context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mContext(Context),
      mLstView(new QTreeWidget(this)),
      mConView(new ReSearchConsole(Context.app(), this)) {
  setObjectName(PlacementSection);
  setWindowIcon(AppIcon());
  setAttribute(Qt::WA_DeleteOnClose);

  mLstView->setObjectName(QStringLiteral("lstView"));
  mLstView->setFont(verdanaFont());
  mLstView->setColumnCount(1);
  mLstView->setHeaderLabels({QStringLiteral("Request Types")});
  mLstView->setRootIsDecorated(false);
  mLstView->setItemsExpandable(false);
  mLstView->setUniformRowHeights(true);
  mLstView->setSelectionMode(QAbstractItemView::SingleSelection);
  mLstView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mLstView->header()->setStretchLastSection(false);
  mLstView->header()->setSectionsMovable(false);
  mLstView->installEventFilter(this);
  connect(mLstView, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { Select(mLstView->indexOfTopLevelItem(item)); });

  // The list is as wide as its longest text can be, whatever the search holds.
  const QFontMetrics metrics(mLstView->font());
  int widest = metrics.horizontalAdvance(GlobalRow);
  if (const kordocs::EnumStrings* vocabulary = Context.app().enumStrings())
    for (int type = FirstRequestType; type <= LastRequestType; ++type)
      widest = std::max(widest, metrics.horizontalAdvance(
                                    vocabulary->RequestTitle(kordocs::RequestTypes(type))));
  const int margins = 4 * mLstView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                      2 * mLstView->frameWidth() + metrics.averageCharWidth() * 2;
  // Layout gives the column 96% of the list width, so dividing by 0.96 here lets the column still
  // hold the widest text plus margins. For example, 192 pixels needed gives a 200-pixel list and a
  // 192-pixel column.
  mLstView->resize(static_cast<int>(std::ceil((widest + margins) / 0.96)), 0);

  connect(mConView, &ReSearchConsole::Search, this, [this] {
    // The dialog hides before raising Search, so whatever handles the search runs with it out of
    // view.
    hide();
    emit Search();
  });
  connect(mConView, &ReSearchConsole::Reset, this, &frmReSearch::Reset);
  // The console may change its own width; Layout then resizes the dialog to match.
  connect(mConView, &ReSearchConsole::Resize, this, &frmReSearch::Layout);
  connect(mConView, &ReSearchConsole::Hide, this, &QWidget::hide);

  setTabOrder(mLstView, mConView);

  // Load: the design size, the stored placement, then the width from the list and the console.
  resize(toPixels(8910, 3075));
  RestoreWindowPlacement(*this, mContext.settings(), PlacementSection, pvDIALOG);
  // A modal window without a task-bar entry must not come back minimized.
  if (windowState() & Qt::WindowMinimized)
    setWindowState(windowState() & ~Qt::WindowMinimized);
  // The height is fixed from the placement; Layout fixes the width.
  setFixedHeight(height());
  Layout();
}

// The list is a child destroyed after this destructor body. Removing the filter keeps its late
// events away from a partly destroyed dialog.
frmReSearch::~frmReSearch() { mLstView->removeEventFilter(this); }

SearchObject2& frmReSearch::SearchObject() { return mConView->SearchObject(); }

void frmReSearch::setSearchObject(SearchObject2& Value) {
  mConView->setSearchObject(Value);
  SearchObject2& search = mConView->SearchObject();
  setWindowTitle(search.Caption() + QStringLiteral(" [Search Rule Sets]"));
  // Rows are rebuilt from the console's search each time, so any earlier selection is lost. With
  // no vocabulary the rows stay, untitled.
  mLstView->clear();
  auto* global = new QTreeWidgetItem(mLstView, {GlobalRow});
  global->setData(0, Qt::UserRole, 0);
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  for (const IncItem* item : search.IncludeItems()) {
    const QString title =
        vocabulary ? vocabulary->RequestTitle(kordocs::RequestTypes(item->RequestType())) : QString();
    auto* row = new QTreeWidgetItem(mLstView, {title});
    row->setData(0, Qt::UserRole, item->RequestType());
  }
}

void frmReSearch::Select(int Row) {
  const QTreeWidgetItem* item = mLstView->topLevelItem(Row);
  // An unknown row, such as -1 from a missing item, does nothing.
  if (!item) return;
  mConView->NewSelection(item->data(0, Qt::UserRole).toInt());
  // The console may change width for the new selection, so the dialog is laid out again.
  Layout();
}

// --- layout -------------------------------------------------------------------------------------

void frmReSearch::Layout() {
  if (mInLayout || isMinimized()) return;
  // setFixedWidth raises a resize event that calls Layout again; mInLayout stops that nested pass.
  mInLayout = true;
  const int listWidth = mLstView->width();
  const int width = listWidth + mConView->width();
  if (minimumWidth() != width || maximumWidth() != width) setFixedWidth(width);
  const int height = this->height();
  mLstView->setGeometry(0, 0, listWidth, height);
  mLstView->setColumnWidth(0, static_cast<int>(0.96 * listWidth));
  // The console keeps its own width, and both the list and the console take the full height.
  mConView->setGeometry(listWidth, 0, mConView->width(), height);
  mInLayout = false;
}

void frmReSearch::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Layout();
}

// --- events -------------------------------------------------------------------------------------

void frmReSearch::closeEvent(QCloseEvent* event) {
  SaveWindowPlacement(*this, mContext.settings(), PlacementSection, pvDIALOG);
  QDialog::closeEvent(event);
}

void frmReSearch::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier) {
    if (event->key() == Qt::Key_F1) {
      ShowHelpTopic(mContext, this);
      return;
    }
    if (event->key() == Qt::Key_Escape) {
      // Escape first cancels an open field editor, and otherwise resets. Either way it is
      // consumed, so QDialog does not reject and close.
      if (mConView->fldView()->isVisibleTo(mConView))
        mConView->cmdCancel()->click();
      else
        mConView->cmdReset()->click();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

bool frmReSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mLstView && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
         key->key() == Qt::Key_Space) &&
        key->modifiers() == Qt::NoModifier && mLstView->currentItem()) {
      // These keys act like a click on the current row and are consumed; all other keys reach the
      // list as usual.
      Select(mLstView->indexOfTopLevelItem(mLstView->currentItem()));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vorlane
