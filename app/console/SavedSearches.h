#pragma once

#include "app/console/CaptionedPanel.h"

#include <QPointer>

#include <memory>

class QAction;
class QMenu;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorlane {

class AppContext;
class IOManager;
class SearchObject2;
class SearchObject2s;

// The console's saved searches: a caption bar over a tree of every stored search rule set. A set
// node (picture "search", tool tip its description) shows the set's name; under it come its
// description when that is not blank, then one node per included request type with the type's
// title (picture "document"), in the set's order. Sets come in the order the database manager
// gives them.
//
// A left click on a set node selects the set and emits UseThis; a right click selects it and
// pops up the menu ("Use this Search Rule Set" UseThis, "Execute this Search Rule Set"
// ExecuteThis, "Delete this Search Rule"), as does the context-menu key on the current node.
// Clicks follow the shared click test (platform/widgets/ClickTest.h). A click on a description
// or request node selects nothing. Nodes find their set by position, so any name works.
//
// Delete asks first ("Delete Search Rules", OK and Cancel); after OK the manager deletes the set
// by its ID, the tree reloads and Deleted tells the set's name. The manager's ErrorOccurred, a failed read and a failed delete
// are shown as the shell's notice: caption the procedure ("IOManager::SearchObjects"), message
// "(" number ") " source, a carriage return, description.
class SavedSearches : public CaptionedPanel {
  Q_OBJECT

 public:
  enum EditMenuItems { miUSE = 1, miEXECUTE = 2, miDELETE = 4 };

  // The context gives the request titles and the shell's notice and question.
  explicit SavedSearches(AppContext& Context, QWidget* parent = nullptr);
  ~SavedSearches() override;

  // The selected set, or null. The pointer keeps the set alive after the tree reloads, but the
  // set then no longer belongs to the tree.
  std::shared_ptr<SearchObject2> SearchObject() const { return m_selected; }
  // Reloads the tree from the database manager (empty without one) and drops the selection.
  void Refresh();
  // Keeps the manager (the caller owns it), listens to its errors, and reloads. Null empties
  // the tree.
  void setIOManager(IOManager* value);

  // The tree's font (the caption keeps its own). Hides QWidget's setFont on purpose.
  QFont Font() const;
  void setFont(const QFont& value);

  // For tests: the tree, the menu and its items (1, 2 and 4; 3 is the separator).
  QTreeWidget* tvwView() const { return m_view; }
  QMenu* EditMenu() const { return m_menu; }
  QAction* MenuItem(int Index) const;

 signals:
  void UseThis();
  void ExecuteThis();
  // A set was deleted through the menu.
  void Deleted(const QString& Name);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void mouseRelease(const QMouseEvent& release, bool isClick);
  void menuKey();
  // The set of a node (null for description and request nodes).
  std::shared_ptr<SearchObject2> setOf(const QTreeWidgetItem* node) const;
  QTreeWidgetItem* nodeAt(const QPoint& viewportPos) const;
  void DeleteSelected();
  void showError(const QString& Procedure, int Number, const QString& Description,
                 const QString& Source);

  AppContext& m_context;
  QPointer<IOManager> m_io;
  std::shared_ptr<SearchObject2s> m_sets;
  std::shared_ptr<SearchObject2> m_selected;
  QTreeWidget* m_view;
  QMenu* m_menu;
  QAction* m_items[5] = {};
};

}  // namespace vorlane
