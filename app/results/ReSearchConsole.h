#pragma once

// The search-again console: the right-hand side of the search-again window, in which the user
// refines the global rules and the field rules of a search whose results are shown.

#include "app/model/SearchObject2.h"

#include <QWidget>

namespace platform::widgets {
class JoinedButton;
}

namespace vorlane {

class AppContext;
class CriteriaControl;
class FieldCriteriaControl;

// The console holds its own copy of a search definition and shows one editor at a time.
//
// Global mode: criView ("Global Search Rule Set") with More/Less at the bottom left, Save/Search
// at the bottom right and Reset in the middle. Field mode (NewSelection of a request type):
// fldView shows that request's field rules in criView's place, with Cancel/OK in the middle in
// Reset's place; Search and Save are disabled. OK writes the field rules into the request (or
// clears them when the editor was emptied), Cancel drops them; both return to global mode.
// Leaving an edited field editor by another selection asks first whether to keep its rules.
//
// Search copies the global rules into the definition, rebuilds the search columns
// (RebuildSearchColumns over the context's tag table) and raises Search. Reset raises Reset and
// then Hide and changes nothing. Save is enabled while either editor reports an edit, and does
// nothing.
//
// Layout: the console is as wide as the shown editor; the editors fill the height above the
// buttons. Resize follows every layout.
class ReSearchConsole : public QWidget {
  Q_OBJECT

 public:
  // The context's lookup lists must be filled, and its tag table loaded, before the console is
  // made; its dialogs ask the keep-rules question and show the editors' notices.
  explicit ReSearchConsole(AppContext& Context, QWidget* parent = nullptr);
  ~ReSearchConsole() override;

  // The console's own definition (not a copy).
  SearchObject2& SearchObject() { return mSearch; }
  // Copies Value in (deep) and resets the editors: field mode is left as Cancel leaves it, the
  // field editor emptied, the global editor loaded with the definition's global rules, Save
  // disabled. Less keeps its state.
  void setSearchObject(SearchObject2& Value);
  // Switches to the field rules of the included request of that type, or to the global rules for
  // 0. When the shown field editor was edited, the user is asked first whether to keep its rules
  // (OK keeps them as the OK button does; Cancel or closing the question drops them).
  void NewSelection(int RequestType);

  // The children, for the window and for tests.
  CriteriaControl* criView() const { return mCriView; }
  FieldCriteriaControl* fldView() const { return mFldView; }
  platform::widgets::JoinedButton* cmdMore() const { return mCmdMore; }
  platform::widgets::JoinedButton* cmdLess() const { return mCmdLess; }
  platform::widgets::JoinedButton* cmdSave() const { return mCmdSave; }
  platform::widgets::JoinedButton* cmdSearch() const { return mCmdSearch; }
  platform::widgets::JoinedButton* cmdReset() const { return mCmdReset; }
  platform::widgets::JoinedButton* cmdCancel() const { return mCmdCancel; }
  platform::widgets::JoinedButton* cmdOK() const { return mCmdOK; }

 signals:
  // The definition is ready for a search: rules and search columns are up to date.
  void Search();
  // The user chose to drop the changes; Hide follows at once.
  void Reset();
  // The console laid itself out (its width may have changed).
  void Resize();
  // The window should hide.
  void Hide();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FieldMode() const;
  void OK();
  void Cancel();
  void ReturnToGlobal();
  void More();
  void Less();
  void DoSearch();
  void DoReset();
  void UpdateSave();
  void Layout();

  AppContext& mContext;
  SearchObject2 mSearch;
  bool mInLayout = false;

  FieldCriteriaControl* mFldView;
  CriteriaControl* mCriView;
  platform::widgets::JoinedButton* mCmdMore;
  platform::widgets::JoinedButton* mCmdLess;
  platform::widgets::JoinedButton* mCmdSave;
  platform::widgets::JoinedButton* mCmdSearch;
  platform::widgets::JoinedButton* mCmdReset;
  platform::widgets::JoinedButton* mCmdCancel;
  platform::widgets::JoinedButton* mCmdOK;
};

}  // namespace vorlane
