/*
 * Loads every stored search rule set from the database manager into a tree and turns clicks and
 * the menu key on a set node into a selection plus a signal or a menu. Set nodes store their
 * 1-based position in the loaded list, and setOf maps a node back to its set through it, sharing
 * the list's ownership. Refresh drops the selection and the list before rebuilding; setIOManager
 * and a successful delete both end in Refresh, and read, delete and manager errors are shown
 * through showError.
 */
#include "app/console/SavedSearches.h"

#include "app/console/ConsolePictures.h"
#include "app/console/ItemViewClicks.h"

#include "app/database/IOManager.h"
#include "app/model/AppContext.h"
#include "app/model/Dialogs.h"
#include "app/model/SearchObject2.h"
#include "app/shell/ShellUtilities.h"
#include "kordocs/EnumStrings.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

namespace vorlane {

namespace {

// A set node keeps its set's position in the list (1-based); other nodes keep 0.
constexpr int PositionRole = Qt::UserRole;

}  // namespace

SavedSearches::SavedSearches(AppContext& Context, QWidget* parent)
    : CaptionedPanel(QStringLiteral("SavedSearches"), QStringLiteral("lblHdr"), parent),
      m_context(Context),
      m_view(new QTreeWidget(this)),
      m_menu(new QMenu(QStringLiteral("Edit"), this)) {
  m_view->setObjectName(QStringLiteral("tvwView"));
  m_view->setColumnCount(1);
  m_view->setHeaderHidden(true);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  new ItemViewClicks(
      m_view, [this](const QMouseEvent& release, bool isClick) { mouseRelease(release, isClick); },
      [this] { menuKey(); });
  setFocusProxy(m_view);

  m_menu->setObjectName(QStringLiteral("EditMenu"));
  // Use and Execute emit only while a set is selected; index 3 holds the separator so the indexes
  // match the menu numbering.
  m_items[miUSE] = m_menu->addAction(QStringLiteral("Use this Search Rule Set"));
  m_items[miEXECUTE] = m_menu->addAction(QStringLiteral("Execute this Search Rule Set"));
  m_items[3] = m_menu->addSeparator();
  m_items[miDELETE] = m_menu->addAction(QStringLiteral("Delete this Search Rule"));
  connect(m_items[miUSE], &QAction::triggered, this, [this] {
    if (m_selected) emit UseThis();
  });
  connect(m_items[miEXECUTE], &QAction::triggered, this, [this] {
    if (m_selected) emit ExecuteThis();
  });
  connect(m_items[miDELETE], &QAction::triggered, this, &SavedSearches::DeleteSelected);
}

SavedSearches::~SavedSearches() = default;

void SavedSearches::Refresh() {
  // The selection is dropped first: it shares ownership with the list, so the old list is freed
  // only once both are reset.
  m_selected.reset();
  m_sets.reset();
  m_view->clear();
  if (!m_io) return;

  std::unique_ptr<SearchObject2s> sets = m_io->SearchObjects();
  // On a failed read the manager's last error is shown and the tree stays empty.
  if (!sets) {
    const platform::jet::Error& error = m_io->LastError();
    showError(QStringLiteral("IOManager::SearchObjects"), error.Number, error.Description,
              error.Source);
    return;
  }
  m_sets = std::move(sets);

  const QIcon searchIcon = SearchIcon();
  const QIcon documentIcon = DocumentIcon();
  const kordocs::EnumStrings* vocabulary = m_context.enumStrings();
  // Positions count from 1 in iteration order, matching what setOf passes to Item: the third set
  // gets 3.
  int position = 0;
  for (const SearchObject2* set : *m_sets) {
    auto* node = new QTreeWidgetItem(m_view, {set->Name()});
    node->setIcon(0, searchIcon);
    node->setData(0, PositionRole, ++position);
    node->setToolTip(0, set->Description());
    if (!set->Description().trimmed().isEmpty())
      new QTreeWidgetItem(node, {set->Description()});
    for (const IncItem* item : set->IncludeItems()) {
      const QString title =
          vocabulary ? vocabulary->RequestTitle(kordocs::RequestTypes(item->RequestType()))
                     : QString();
      auto* request = new QTreeWidgetItem(node, {title});
      request->setIcon(0, documentIcon);
    }
  }
}

void SavedSearches::setIOManager(IOManager* value) {
  // The old manager's signals are cut first so its errors stop reaching this panel; m_io turns
  // null by itself if the manager is destroyed.
  if (m_io) disconnect(m_io, nullptr, this, nullptr);
  m_io = value;
  if (m_io) {
    connect(m_io, &IOManager::ErrorOccurred, this,
            [this](int Number, const QString& Description, const QString& Source,
                   const QString& Procedure) { showError(Procedure, Number, Description, Source); });
  }
  Refresh();
}

QFont SavedSearches::Font() const { return m_view->font(); }
void SavedSearches::setFont(const QFont& value) { m_view->setFont(value); }

QAction* SavedSearches::MenuItem(int Index) const {
  return Index >= 1 && Index <= 4 ? m_items[Index] : nullptr;
}

void SavedSearches::resizeEvent(QResizeEvent* event) {
  CaptionedPanel::resizeEvent(event);
  placeCaptionAndContent(m_view);
}

void SavedSearches::menuKey() {
  QTreeWidgetItem* node = m_view->currentItem();
  if (!node) return;
  // A node without a set makes m_selected null, so the menu key on a description or request node
  // leaves nothing selected and pops up no menu.
  m_selected = setOf(node);
  if (m_selected)
    m_menu->popup(m_view->viewport()->mapToGlobal(m_view->visualItemRect(node).bottomLeft()));
}

QTreeWidgetItem* SavedSearches::nodeAt(const QPoint& viewportPos) const {
  // The node's own rectangle: its expand sign and the indentation before it are not the node.
  QTreeWidgetItem* node = m_view->itemAt(viewportPos);
  return node && m_view->visualItemRect(node).contains(viewportPos) ? node : nullptr;
}

std::shared_ptr<SearchObject2> SavedSearches::setOf(const QTreeWidgetItem* node) const {
  // Description and request nodes carry no position, read as 0, and so yield null; so does a tree
  // with no loaded list.
  const int position = node ? node->data(0, PositionRole).toInt() : 0;
  SearchObject2* set = m_sets && position > 0 ? m_sets->Item(position) : nullptr;
  // Shares the list's ownership: the set lives as long as someone holds it.
  return set ? std::shared_ptr<SearchObject2>(m_sets, set) : nullptr;
}

void SavedSearches::mouseRelease(const QMouseEvent& release, bool isClick) {
  // A release that is no click leaves the earlier selection as it was.
  if (!isClick) return;
  const QPoint pos = release.position().toPoint();
  QTreeWidgetItem* node = nodeAt(pos);
  if (!node) return;
  m_selected = setOf(node);
  if (!m_selected) return;
  if (release.button() == Qt::LeftButton)
    emit UseThis();
  else if (release.button() == Qt::RightButton)
    m_menu->popup(m_view->viewport()->mapToGlobal(pos));
}

void SavedSearches::DeleteSelected() {
  if (!m_selected || !m_io) return;
  Dialogs* dialogs = m_context.dialogs();
  const QString message = QStringLiteral("Are you sure you want to delete ") + QLatin1Char('"') +
                          m_selected->Name() + QLatin1Char('"') + QStringLiteral(". ") +
                          QStringLiteral("Click OK to confirm the delete, or CANCEL to stop the delete.");
  // Without a dialog service, or for any answer but 1, nothing is deleted.
  if (!dialogs || dialogs->ShowQuestion(QStringLiteral("Delete Search Rules"), message, 2) != 1) return;
  if (m_io->DeleteSearchObject(m_selected->ID())) {
    // The name is copied before Refresh, which drops the selection the name comes from.
    const QString name = m_selected->Name();
    Refresh();
    emit Deleted(name);
    return;
  }
  const platform::jet::Error& error = m_io->LastError();
  // A failed delete with no error recorded shows nothing.
  if (error.isError())
    showError(QStringLiteral("IOManager::DeleteSearchObject"), error.Number, error.Description,
              error.Source);
}

void SavedSearches::showError(const QString& Procedure, int Number, const QString& Description,
                              const QString& Source) {
  // For Number 3, Source "Db" and Description "Locked" the message reads "(3) Db", a carriage
  // return, then "Locked".
  ShowMessage(m_context, Procedure,
              QStringLiteral("(") + QString::number(Number) + QStringLiteral(") ") + Source +
                  QLatin1Char('\r') + Description);
}

}  // namespace vorlane
