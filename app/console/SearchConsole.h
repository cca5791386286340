#pragma once

#include "app/console/ConsoleSettings.h"
#include "app/model/SearchObject2.h"
#include "app/shell/ConsolePanel.h"

#include <functional>

class QLabel;

namespace platform::widgets {
class JoinedButton;
}

namespace vorlane {

class CriteriaControl;
class DateControl;
class FieldCriteriaControl;
class RequestControl;
class RequestSearchRule;
class SavedSearches;
class ShellContext;
class frmSaveSearch;

// The search console docked at the main window's left: the request types with their per-type
// rules (lstView), the saved rule sets (tvwView), the date range (datView), the global rules
// editor (criView), the field rules editor of one request type (fldView), a caption label with
// the current set's name, and seven command buttons. It turns what they show into a search
// definition, opens a results window per search, saves named rule sets and loads them back.
//
// The host (main()) makes it and hands it to the main window, which docks it beside its area of
// child windows and calls InitControl and then setIOManager. Results windows open in that area
// (MdiAreaOf); a console outside a main window shows them as windows of their own. The console
// needs the context's lookup lists filled when it is made, and saves through the context's
// database manager.
//
// Modes. Normal: criView shows, with Clear, More, Less, Save and Search below. Refining (the
// request list's "Refine Search" on a row): fldView shows that row's field rules in criView's
// place, with OK (writes them to the row's rule) and Cancel (drops them) in place of Clear;
// Search and Save are disabled. Refining another row while the open editor was edited asks
// whether to keep its rules first. Save is enabled while the request list or either editor
// reports a change, and after "Change Display Columns" and "Clear Search" on a row. ArrangeNeeded
// is raised after every switch of mode and after a results window opened.
//
// Layout: top to bottom the caption, the two lists side by side (each 0.99 / 2 of the width,
// flush left and flush right), the dates, the shown editor, and the button row. The lists and
// the editor share the height left over equally. The console is as wide as the shown editor,
// and at least as wide as the dates need. Nothing is laid out while Hiding is true.
class SearchConsole : public ConsolePanel {
  Q_OBJECT

 public:
  // Shows the save dialog modally; by default its exec(). Tests play the user here.
  using SaveDialogRunner = std::function<void(frmSaveSearch& Dialog)>;

  explicit SearchConsole(ShellContext& Context, QWidget* parent = nullptr);
  ~SearchConsole() override;

  // Fills the list with the request types 1 to 35 but 14 (34 rows, each with its rule), ticked
  // from the "Console" settings, and the dates and date filter from them. Without a request
  // vocabulary the list stays empty.
  void InitControl() override;
  // Passed on to the saved searches, which load the stored sets. The console keeps nothing.
  void setIOManager(IOManager* value) override;

  // Empties the console: refining left as Cancel leaves it, every row unticked with its rule
  // reset, the definition cleared, both editors emptied, the caption empty, Save disabled. The
  // dates and the settings stay.
  void Clear();
  bool Hiding() const { return m_hiding; }
  void setHiding(bool value);

  // After the tag table was reloaded (a preferences Finish): every rule's default columns are
  // built again from it; rules that showed their old defaults show the new ones, rules whose
  // display columns the user changed keep them. See ConsoleSearch.h.
  void RefreshDefaultColumns();

  // The commands, as the buttons and the saved searches run them. Save names the definition in
  // the save dialog and stores it: under the name of the set it came from (letter case aside)
  // it replaces that set, under another name it is stored as a new set and the one it came from
  // stays. When another set of that name exists and the user declines to replace it, the dialog
  // comes back with the name selected, so that another can be entered. After a save the
  // definition carries the stored set's ID.
  void Search();
  void Save();
  void UseThis();
  void ExecuteThis();
  // A stored set was deleted: when it is the one the console shows (came from or was saved as),
  // the definition loses that set's name, description and ID, and the caption goes blank. The
  // rules, dates and ticked rows stay.
  void SavedSetDeleted(const QString& Name);
  void More();
  void Less();
  void OK();
  void Cancel();

  // The console's own search definition, and the rule whose field rules fldView shows (or
  // showed last; null before the first refining).
  SearchObject2& SearchObject() { return m_search; }
  RequestSearchRule* RefinedRule() const { return m_refined; }
  void setSaveDialogRunner(SaveDialogRunner value) { m_runSaveDialog = std::move(value); }

  // The children, for the host and for tests.
  QLabel* lblCaption() const { return m_lblCaption; }
  RequestControl* lstView() const { return m_lstView; }
  SavedSearches* tvwView() const { return m_tvwView; }
  DateControl* datView() const { return m_datView; }
  CriteriaControl* criView() const { return m_criView; }
  FieldCriteriaControl* fldView() const { return m_fldView; }
  platform::widgets::JoinedButton* cmdSearch() const { return m_cmdSearch; }
  platform::widgets::JoinedButton* cmdSave() const { return m_cmdSave; }
  platform::widgets::JoinedButton* cmdClear() const { return m_cmdClear; }
  platform::widgets::JoinedButton* cmdMore() const { return m_cmdMore; }
  platform::widgets::JoinedButton* cmdLess() const { return m_cmdLess; }
  platform::widgets::JoinedButton* cmdOK() const { return m_cmdOK; }
  platform::widgets::JoinedButton* cmdCancel() const { return m_cmdCancel; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class ListsRow;
  class EditorArea;
  class ButtonRow;

  bool Refining() const;
  void RefineRules(RequestSearchRule* Rule);
  void ReturnToNormal();
  void UpdateSave();
  // Validates and builds the definition; false (after the notice) when nothing is ticked.
  bool BuildSearch();
  // The console's width: the shown editor's, and at least what the dates need.
  void FitWidth();
  // FitWidth, then the layout at once.
  void Arrange();

  ShellContext& m_context;
  ConsoleSettings m_settings;
  SearchObject2 m_search;
  RequestSearchRule* m_refined = nullptr;
  SaveDialogRunner m_runSaveDialog;
  bool m_hiding = false;

  QLabel* m_lblCaption;
  ListsRow* m_lists;
  RequestControl* m_lstView;
  SavedSearches* m_tvwView;
  DateControl* m_datView;
  EditorArea* m_editors;
  CriteriaControl* m_criView;
  FieldCriteriaControl* m_fldView;
  ButtonRow* m_buttons;
  platform::widgets::JoinedButton* m_cmdSearch;
  platform::widgets::JoinedButton* m_cmdSave;
  platform::widgets::JoinedButton* m_cmdClear;
  platform::widgets::JoinedButton* m_cmdMore;
  platform::widgets::JoinedButton* m_cmdLess;
  platform::widgets::JoinedButton* m_cmdOK;
  platform::widgets::JoinedButton* m_cmdCancel;
};

}  // namespace vorlane
