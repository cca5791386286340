/*
 * Builds the request type list panel: a one-column tree whose rows keep a key and a request type
 * code in item data, a click filter that routes releases and the menu key here, and a nine-entry
 * context menu. Tick changes reach userChangedTicks by two paths: the panel's own toggles call it
 * directly, while the list's native toggles arrive through itemChanged. The counter m_silent is
 * raised around every programmatic change so itemChanged can tell the two apart. The menu works on
 * m_current, the row set by the last click or menu key.
 */
#include "app/console/RequestControl.h"

#include "app/console/ItemViewClicks.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace vorlane {

namespace {

// Item data roles on column 0: the row's key (the query name) and its request type code.
constexpr int KeyRole = Qt::UserRole;
constexpr int RequestTypeRole = Qt::UserRole + 1;

// The delegate of the list, telling where it draws a row's check box.
class CheckDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The rectangle in which a release toggles the row (the delegate's own rule).
  QRect checkIndicatorRect(QStyleOptionViewItem option, const QModelIndex& index) const {
    // The option is taken by value so the delegate's own initStyleOption fills a copy with the
    // row's check state and features before the style computes the indicator rectangle.
    initStyleOption(&option, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget);
  }
};

}  // namespace

// The list itself: a flat one-column tree that knows its check boxes.
class RequestControl::List : public QTreeWidget {
 public:
  explicit List(QWidget* parent) : QTreeWidget(parent), m_delegate(new CheckDelegate(this)) {
    setItemDelegate(m_delegate);
  }

  // True when the point (viewport coordinates) lies on the check box of the row at index.
  bool onCheckBox(const QModelIndex& index, const QPoint& pos) const {
    // Builds the option the view would hand the delegate for this row, so the rectangle matches
    // the one the list itself tests when it toggles a box.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return m_delegate->checkIndicatorRect(option, index).contains(pos);
  }

  using QTreeWidget::indexFromItem;
  using QTreeWidget::itemFromIndex;

 private:
  CheckDelegate* m_delegate;
};

RequestControl::RequestControl(AppContext& Context, QWidget* parent)
    : CaptionedPanel(QStringLiteral("RequestControl"), QStringLiteral("lblHdr"), parent),
      m_rules(&Context),
      m_view(new List(this)),
      m_menu(new QMenu(QStringLiteral("Edit"), this)) {
  m_view->setObjectName(QStringLiteral("lstView"));
  m_view->setColumnCount(1);
  m_view->setHeaderLabels({QStringLiteral("Transactions/Lists")});
  m_view->header()->setStretchLastSection(false);
  m_view->setRootIsDecorated(false);
  m_view->setItemsExpandable(false);
  m_view->setUniformRowHeights(true);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  // The lambdas call back into this panel for every release and for the menu key.
  new ItemViewClicks(
      m_view, [this](const QMouseEvent& release, bool isClick) { mouseRelease(release, isClick); },
      [this] { menuKey(); });
  setFocusProxy(m_view);
  setBackColor(Qt::white);
  connect(m_view, &QTreeWidget::itemChanged, this, &RequestControl::itemChanged);

  m_menu->setObjectName(QStringLiteral("EditMenu"));
  // Index 0 is unused so the array index equals the menu number and the EditMenuItems values; a
  // "-" caption becomes a separator, at 4 and 7.
  const char* captions[] = {nullptr,
                            "Select &All",
                            "Select &Inverse",
                            "Select &None",
                            "-",
                            "Refine Search",
                            "Clear Search",
                            "-",
                            "Change Display Columns",
                            "Reset Display Columns to Preferences"};
  for (int index = 1; index <= 9; ++index) {
    const QString caption = QString::fromLatin1(captions[index]);
    QAction* item = caption == QLatin1String("-") ? m_menu->addSeparator() : m_menu->addAction(caption);
    connect(item, &QAction::triggered, this, [this, index] { runMenuItem(index); });
    m_items[index] = item;
  }
}

RequestControl::~RequestControl() = default;

// Ticks are cleared with byUser false, so neither Changed nor Change is touched.
void RequestControl::Clear() {
  for (RequestSearchRule* rule : m_rules) rule->Reset();
  tickAll([](bool) { return false; }, false);
}

int RequestControl::SelectCount() const {
  int count = 0;
  for (int row = 0; row < RowCount(); ++row) count += RowTicked(row) ? 1 : 0;
  return count;
}

void RequestControl::ClearRows() {
  // Guarded like every host call, so any itemChanged emitted meanwhile is not taken for a user
  // change.
  ++m_silent;
  m_view->clear();
  --m_silent;
}

bool RequestControl::AddRow(const QString& Key, const QString& Title, int RequestType,
                            bool Ticked) {
  // Duplicate keys are rejected up front, compared without case as FindRow does: "ABC" after "abc"
  // returns false.
  if (FindRow(Key) >= 0) return false;
  // setText, setData and setCheckState on an attached item each emit itemChanged; the guard covers
  // them all.
  ++m_silent;
  auto* item = new QTreeWidgetItem(m_view);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setText(0, Title);
  item->setData(0, KeyRole, Key);
  item->setData(0, RequestTypeRole, RequestType);
  item->setCheckState(0, Ticked ? Qt::Checked : Qt::Unchecked);
  --m_silent;
  return true;
}

int RequestControl::RowCount() const { return m_view->topLevelItemCount(); }

int RequestControl::FindRow(const QString& Key) const {
  for (int row = 0; row < RowCount(); ++row) {
    if (RowKey(row).compare(Key, Qt::CaseInsensitive) == 0) return row;
  }
  return -1;
}

QString RequestControl::RowKey(int Row) const {
  // topLevelItem gives null for an out-of-range row, hence the empty defaults here and in the
  // accessors below.
  const QTreeWidgetItem* item = m_view->topLevelItem(Row);
  return item ? item->data(0, KeyRole).toString() : QString();
}

QString RequestControl::RowTitle(int Row) const {
  const QTreeWidgetItem* item = m_view->topLevelItem(Row);
  return item ? item->text(0) : QString();
}

int RequestControl::RowRequestType(int Row) const {
  const QTreeWidgetItem* item = m_view->topLevelItem(Row);
  return item ? item->data(0, RequestTypeRole).toInt() : 0;
}

bool RequestControl::RowTicked(int Row) const {
  const QTreeWidgetItem* item = m_view->topLevelItem(Row);
  return item && item->checkState(0) == Qt::Checked;
}

void RequestControl::setRowTicked(int Row, bool Ticked) {
  QTreeWidgetItem* item = m_view->topLevelItem(Row);
  if (!item) return;
  // A counter rather than a flag, so guarded calls may nest; itemChanged counts as a user change
  // only at zero.
  ++m_silent;
  item->setCheckState(0, Ticked ? Qt::Checked : Qt::Unchecked);
  --m_silent;
}

bool RequestControl::setTicked(const QString& Key, bool Ticked) {
  const int row = FindRow(Key);
  if (row < 0) return false;
  setRowTicked(row, Ticked);
  return true;
}

QFont RequestControl::Font() const { return m_view->font(); }
void RequestControl::setFont(const QFont& value) { m_view->setFont(value); }

QColor RequestControl::ForeColor() const { return m_view->palette().color(QPalette::Text); }

void RequestControl::setForeColor(const QColor& value) {
  QPalette colours = m_view->palette();
  colours.setColor(QPalette::Text, value);
  m_view->setPalette(colours);
}

QColor RequestControl::BackColor() const { return m_view->palette().color(QPalette::Base); }

void RequestControl::setBackColor(const QColor& value) {
  QPalette colours = m_view->palette();
  colours.setColor(QPalette::Base, value);
  m_view->setPalette(colours);
}

QTreeWidget* RequestControl::lstView() const { return m_view; }

QAction* RequestControl::MenuItem(int Index) const {
  // Indexes 4 and 7 give the separator actions; anything outside 1 to 9 gives null.
  return Index >= 1 && Index <= 9 ? m_items[Index] : nullptr;
}

// A persistent index follows its row when other rows are added or removed, and turns invalid when
// its own row goes.
int RequestControl::CurrentRow() const { return m_current.isValid() ? m_current.row() : -1; }

void RequestControl::resizeEvent(QResizeEvent* event) {
  CaptionedPanel::resizeEvent(event);
  placeCaptionAndContent(m_view);
  // With the last section not stretched, the column is set to nine tenths of the list's width: a
  // 300-pixel list gets a 270-pixel column.
  m_view->setColumnWidth(0, static_cast<int>(0.9 * m_view->width()));
}

void RequestControl::menuKey() {
  QTreeWidgetItem* item = m_view->currentItem();
  // The menu key works on the list's current row; with none, m_current is cleared and the menu
  // opens at the viewport's top-left corner.
  m_current = item ? QPersistentModelIndex(m_view->indexFromItem(item)) : QPersistentModelIndex();
  showMenu(item ? m_view->visualItemRect(item).bottomLeft() : QPoint(0, 0));
}

void RequestControl::mouseRelease(const QMouseEvent& release, bool isClick) {
  // Cleared first, so a release that is no click, or a click on empty space, leaves no row for the
  // menu.
  m_current = QPersistentModelIndex();
  if (!isClick) return;
  const QPoint pos = release.position().toPoint();
  QTreeWidgetItem* item = m_view->itemAt(pos);
  if (item) m_current = QPersistentModelIndex(m_view->indexFromItem(item));

  if (release.button() == Qt::LeftButton) {
    // The check box is the list's own toggle.
    if (!item || m_view->onCheckBox(m_current, pos)) return;
    // The toggle is guarded, then reported once as a user change.
    ++m_silent;
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    --m_silent;
    userChangedTicks();
  } else if (release.button() == Qt::RightButton) {
    // A right click on empty space still pops up the menu, with only the three select items
    // enabled.
    showMenu(pos);
  }
}

void RequestControl::showMenu(const QPoint& viewportPos) {
  updateMenu();
  m_menu->popup(m_view->viewport()->mapToGlobal(viewportPos));
}

void RequestControl::updateMenu() {
  // The rule items need a ticked current row whose rule is found by its key; Clear Search also
  // needs field rules in that rule.
  const bool ticked = m_current.isValid() && RowTicked(m_current.row());
  const RequestSearchRule* rule = ticked ? currentRule() : nullptr;
  m_items[miREFINE]->setEnabled(rule);
  m_items[miCLEARSEARCH]->setEnabled(rule && rule->FieldExaminors().ContainsData());
  m_items[miEDITCOLUMNS]->setEnabled(rule);
  m_items[miRESETCOLUMNS]->setEnabled(rule);
}

RequestSearchRule* RequestControl::currentRule() const {
  return m_current.isValid() ? m_rules.Item(RowKey(m_current.row())) : nullptr;
}

// Items 1 to 3 touch only ticks and need no row; the rest act on the current row's rule and do
// nothing without one.
void RequestControl::runMenuItem(int Index) {
  switch (Index) {
    case miSELECTALL:
      tickAll([](bool) { return true; }, true);
      return;
    case miINVERT:
      tickAll([](bool ticked) { return !ticked; }, true);
      return;
    case miSELECTNONE:
      tickAll([](bool) { return false; }, true);
      return;
    default:
      break;
  }
  RequestSearchRule* rule = currentRule();
  if (!rule) return;
  switch (Index) {
    case miREFINE:
      emit RefineRules(rule);
      break;
    case miCLEARSEARCH:
      rule->FieldExaminors().Clear();
      emit ClearRules(rule);
      break;
    case miEDITCOLUMNS:
      if (m_editor && m_editor(*rule)) emit EditColumns(rule);
      emit EditColumns(rule);
      break;
    case miRESETCOLUMNS:
      rule->ResetDisplayColumns();
      break;
    default:
      break;
  }
}

// Only rows whose tick differs are set, all under one guard; Change is emitted once afterwards
// when byUser, even if no row changed.
void RequestControl::tickAll(const std::function<bool(bool)>& Rule, bool byUser) {
  ++m_silent;
  for (int row = 0; row < RowCount(); ++row) {
    QTreeWidgetItem* item = m_view->topLevelItem(row);
    const bool ticked = Rule(item->checkState(0) == Qt::Checked);
    if ((item->checkState(0) == Qt::Checked) != ticked)
      item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
  }
  --m_silent;
  if (byUser) userChangedTicks();
}

void RequestControl::userChangedTicks() {
  m_changed = true;
  emit Change();
}

void RequestControl::itemChanged() {
  // Only the list's own toggles (check box, Space) arrive here unguarded.
  if (m_silent == 0) userChangedTicks();
}

}  // namespace vorlane
