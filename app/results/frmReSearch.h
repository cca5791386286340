#pragma once

// The search-again window: a modal dialog in which the user refines the rules of a search whose
// results are shown, before the results window filters its stored responses again.

#include "app/model/SearchObject2.h"

#include <QDialog>

class QTreeWidget;

namespace vorlane {

class ReSearchConsole;
class ShellContext;

// What a results window takes back from a search: Edited's global rules, and each included
// request's field rules and search columns into Target's request of the same name. Everything
// else of Target stays, the stored responses and run state of its requests included.
void TakeSearchRules(SearchObject2& Edited, SearchObject2& Target);

// At the left lstView, headed "Request Types": "Global Search Rule(s)" (tag 0) and one row per
// included request type (its title; tag the request type), in the search's order. A click on a
// row, or Return or Space on the current one, shows that row's rules in the console (conView) at
// the right. The user cannot resize the window: it is as wide as the list and the console, whose
// width follows the editor it shows.
//
// The window keeps no definition of its own: SearchObject is the console's. Search is raised
// after the window has hidden; Reset just before it hides. The window is hidden, not closed, by
// its buttons; closing it (the close box) saves its placement under "frmReSearch", which the
// next window restores. Esc cancels field mode, or else resets as the Reset button does; F1
// opens the help contents.
class frmReSearch : public QDialog {
  Q_OBJECT

 public:
  explicit frmReSearch(ShellContext& Context, QWidget* parent = nullptr);
  ~frmReSearch() override;

  // The console's definition (not a copy).
  SearchObject2& SearchObject();
  // The console copies Value and resets its editors; the caption becomes the definition's
  // Caption and " [Search Rule Sets]"; the list is filled again.
  void setSearchObject(SearchObject2& Value);

  QTreeWidget* lstView() const { return mLstView; }
  ReSearchConsole* conView() const { return mConView; }

 signals:
  void Search();
  void Reset();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Select(int Row);
  void Layout();

  ShellContext& mContext;
  QTreeWidget* mLstView;
  ReSearchConsole* mConView;
  bool mInLayout = false;
};

}  // namespace vorlane
