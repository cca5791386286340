#pragma once

#include "app/console/CaptionedPanel.h"
#include "app/model/RequestSearchRule.h"

#include <QPersistentModelIndex>

#include <functional>

class QAction;
class QMenu;
class QMouseEvent;
class QTreeWidget;

namespace vorlane {

class AppContext;

// The console's request type list: a caption bar over a one-column list with one checkable row
// per request type ("Transactions/Lists"), the per-type rule of every row, and the "Edit"
// context menu that works on the rows and on the rule of the row under the mouse.
//
// The host fills the list: AddRow for each request type and RequestSearchRules().Add for its
// rule (rules are found by the row's key, the request type's query name). It reads the ticks,
// SelectCount and the rules when it builds a search, and reacts to the four signals. The panel
// never opens a rule editor itself.
//
// Ticks. Every tick change the user makes sets Changed and emits Change once: the check box, a
// left click elsewhere on the row, the Space key, and the menu's "Select &All", "Select
// &Inverse" and "Select &None" (even when no tick changes). Clear and the row calls of the host
// are silent and leave Changed alone.
//
// Mouse. A release counts only as a click of the press before it (same button, same Shift, Ctrl
// and Alt, no movement; platform/widgets/ClickTest.h). A left click on a row outside its check
// box inverts its tick; a click on the check box is the list's own toggle, never both. A right
// click pops up the menu for the row under the pointer (or none); so does the context-menu key
// for the list's current row.
//
// Menu ("Edit"), by index; 4 and 7 are separators:
//   1 "Select &All", 2 "Select &Inverse", 3 "Select &None": always enabled.
//   5 "Refine Search": RefineRules(rule). 6 "Clear Search": clears the rule's field rules, then
//   ClearRules(rule). 8 "Change Display Columns": the display-columns editor (see
//   setDisplayColumnsEditor), EditColumns(rule). 9 "Reset Display Columns to Preferences": the
//   rule's default columns become its display columns; no signal.
//   5, 8 and 9 are enabled only for a ticked row that has a rule; 6 only when that rule also
//   holds field rules.
class RequestControl : public CaptionedPanel {
  Q_OBJECT

 public:
  enum EditMenuItems {
    miSELECTALL = 1,
    miINVERT = 2,
    miSELECTNONE = 3,
    miREFINE = 5,
    miCLEARSEARCH = 6,
    miEDITCOLUMNS = 8,
    miRESETCOLUMNS = 9
  };

  // Edits the rule's display columns in place (modally); true when the user finished, false
  // when cancelled.
  using DisplayColumnsEditor = std::function<bool(RequestSearchRule& Rule)>;

  // The context gives the rules their query names and default columns.
  explicit RequestControl(AppContext& Context, QWidget* parent = nullptr);
  ~RequestControl() override;

  // Resets every rule (no field rules, default columns) and unticks every row; silent.
  void Clear();
  // True once the user changed a tick; never false again.
  bool Changed() const { return m_changed; }
  // The rules themselves, keyed by query name; the host adds one per row.
  vorlane::RequestSearchRules& RequestSearchRules() { return m_rules; }
  const vorlane::RequestSearchRules& RequestSearchRules() const { return m_rules; }
  // The number of ticked rows.
  int SelectCount() const;

  // Rows, numbered from 0 in the order they were added. The host's calls are silent.
  void ClearRows();
  // Adds a row at the end: Key (the query name, unique without regard to case), the Title shown,
  // the RequestType code and its tick. False, and nothing added, for a key already present.
  bool AddRow(const QString& Key, const QString& Title, int RequestType, bool Ticked);
  int RowCount() const;
  // The row with that key (letter case ignored), or -1.
  int FindRow(const QString& Key) const;
  QString RowKey(int Row) const;
  QString RowTitle(int Row) const;
  int RowRequestType(int Row) const;
  bool RowTicked(int Row) const;
  // A row outside 0 to RowCount() - 1 is ignored.
  void setRowTicked(int Row, bool Ticked);
  // False when no row has the key.
  bool setTicked(const QString& Key, bool Ticked);

  // The list's font, text colour and background (white at first). These hide QWidget's
  // setFont on purpose: they are the list's, the caption keeps its own font.
  QFont Font() const;
  void setFont(const QFont& value);
  QColor ForeColor() const;
  void setForeColor(const QColor& value);
  QColor BackColor() const;
  void setBackColor(const QColor& value);

  // The editor item 8 runs. Without one, item 8 only emits EditColumns once (as a cancel).
  void setDisplayColumnsEditor(DisplayColumnsEditor value) { m_editor = std::move(value); }

  // For the host's layout and for tests: the list, the menu and its items (1 to 9).
  QTreeWidget* lstView() const;
  QMenu* EditMenu() const { return m_menu; }
  QAction* MenuItem(int Index) const;
  // The row the menu works on, or -1.
  int CurrentRow() const;

 signals:
  void RefineRules(vorlane::RequestSearchRule* Rule);
  void EditColumns(vorlane::RequestSearchRule* Rule);
  void ClearRules(vorlane::RequestSearchRule* Rule);
  void Change();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class List;

  void mouseRelease(const QMouseEvent& release, bool isClick);
  void menuKey();
  void showMenu(const QPoint& viewportPos);
  void updateMenu();
  void runMenuItem(int Index);
  // Sets every row's tick by Rule(old tick); then, when byUser, Changed and one Change.
  void tickAll(const std::function<bool(bool)>& Rule, bool byUser);
  void userChangedTicks();
  void itemChanged();
  RequestSearchRule* currentRule() const;

  vorlane::RequestSearchRules m_rules;
  List* m_view;
  QMenu* m_menu;
  QAction* m_items[10] = {};
  QPersistentModelIndex m_current;
  DisplayColumnsEditor m_editor;
  bool m_changed = false;
  int m_silent = 0;
};

}  // namespace vorlane
