#pragma once

#include "app/console/ConsoleSettings.h"
#include "app/model/SearchObject2.h"
#include "app/shell/ConsolePanel.h"

#include <QPointer>

class QLabel;

namespace platform::widgets {
class JoinedButton;
}

namespace vorlane {

class DateControl;
class RequestControl;
class SavedSearches;
class ShellContext;

// The search console docked at the main window's left: the request types with their per-type
// rules (lstView), the saved rule sets (tvwView), the date range (datView), a caption label with
// the current set's name, and the command buttons. It turns what they show into a search
// definition, opens a results window per search, saves and reloads named rule sets.
//
// The host (main()) makes it and hands it to the main window, which docks it beside its area of
// child windows and calls InitControl and then setIOManager. Results windows open in that area
// (MdiAreaOf); a console outside a main window shows them as windows of their own.
//
// Layout: top to bottom the caption, the two lists side by side (each 0.99 / 2 of the width,
// flush left and flush right), the dates, the rule editor, and the button row. The lists and the
// editor share the height left over equally. Nothing is laid out while Hiding is true.
class SearchConsole : public ConsolePanel {
  Q_OBJECT

 public:
  explicit SearchConsole(ShellContext& Context, QWidget* parent = nullptr);
  ~SearchConsole() override;

  // Fills the list with the request types 1 to 35 but 14 (34 rows, each with its rule), ticked
  // from the "Console" settings, and the dates and date filter from them. Without a request
  // vocabulary the list stays empty.
  void InitControl() override;
  // Passed on to the saved searches, which load the stored sets. The console keeps nothing.
  void setIOManager(IOManager* value) override;

  // Empties the console: every row unticked with its rule reset, the definition cleared, the
  // caption empty, Save disabled. The dates and the settings stay.
  void Clear();
  bool Hiding() const { return m_hiding; }
  void setHiding(bool value);

  // The console's own search definition.
  SearchObject2& SearchObject() { return m_search; }

  // The children, for the host and for tests.
  QLabel* lblCaption() const { return m_lblCaption; }
  RequestControl* lstView() const { return m_lstView; }
  SavedSearches* tvwView() const { return m_tvwView; }
  DateControl* datView() const { return m_datView; }
  platform::widgets::JoinedButton* cmdSearch() const { return m_cmdSearch; }
  platform::widgets::JoinedButton* cmdSave() const { return m_cmdSave; }
  platform::widgets::JoinedButton* cmdClear() const { return m_cmdClear; }
  platform::widgets::JoinedButton* cmdMore() const { return m_cmdMore; }
  platform::widgets::JoinedButton* cmdLess() const { return m_cmdLess; }
  platform::widgets::JoinedButton* cmdOK() const { return m_cmdOK; }
  platform::widgets::JoinedButton* cmdCancel() const { return m_cmdCancel; }

 private:
  class ListsRow;
  class ButtonRow;

  // The console's width: the shown editor's, and at least what the dates need.
  void fitWidth();

  ShellContext& m_context;
  ConsoleSettings m_settings;
  SearchObject2 m_search;
  bool m_hiding = false;

  QLabel* m_lblCaption;
  ListsRow* m_lists;
  RequestControl* m_lstView;
  SavedSearches* m_tvwView;
  DateControl* m_datView;
  QWidget* m_editors;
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
