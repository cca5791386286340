#pragma once

#include "app/legacy/frmResults.h"

#include <QWidget>

#include <memory>

class QTabWidget;

namespace vorlane {

class General;
class Search;
class SearchObject;
class ShellContext;
class frmMain;

// The quick-search panel: a tab strip (tabView) with the Search tab (schView; "Specifies and
// starts the search", help 10020) and the Options tab (optView; "Sets search options", help
// 10030). The Search tab shows first.
//
// At creation the inputs of the last search come back from the settings section "Console"
// (ConsoleSettings), in this order: the date filter, the ticks of types 1 to 35, the maximum,
// the start and end date, the words and the word-scan type. A stored word-scan type outside 1
// to 4 reads as 1; a date filter or maximum that is not a number reads as its default (1, 5000).
//
// A search from either tab (RunSearch) builds a SearchObject from both tabs, writes "datefilter",
// the 35 "include_" keys, "max", "fromdate", "todate", "search" and "wordscan", and, when some
// request type is ticked, opens a classic results window over it in the main window's area of
// child windows (or on its own outside one); with nothing ticked it opens nothing and shows the
// search console's "Invalid Search" notice instead. Then it raises SearchDone in both cases.
//
// Words typed on one tab show on the other. F1 opens the help page of the selected tab.
class Console : public QWidget {
  Q_OBJECT

 public:
  explicit Console(ShellContext& Context, QWidget* parent = nullptr);
  ~Console() override;

  // The window icons handed to every results window the panel opens ("normal", "blink").
  void setImageList(const vorlane::ImageList& value) { m_images = value; }
  const vorlane::ImageList& ImageList() const { return m_images; }

  // The help context of the selected tab: 10020 (Search) or 10030 (Options).
  int HelpContextID() const;

  // Builds the search from both tabs, stores the inputs and opens the results window.
  void RunSearch();

  QTabWidget* tabView() const { return m_tabs; }
  vorlane::Search* schView() const { return m_search; }
  General* optView() const { return m_options; }

  static constexpr int SearchHelpContext = 10020;
  static constexpr int OptionsHelpContext = 10030;

 signals:
  // The end of every search request, after the results window (if any) was shown.
  void SearchDone();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void restoreInputs();

  ShellContext& m_context;
  vorlane::ImageList m_images;
  QTabWidget* m_tabs;
  vorlane::Search* m_search;
  General* m_options;
};

// The host of the quick-search panel: docks a new panel as "Quick Search" in Main's left dock
// area, tabbed with the search console (the console in front), with the classic window icons;
// each SearchDone re-arranges Main's child windows. Returns the panel (owned by Main).
Console* DockQuickSearch(ShellContext& Context, frmMain& Main);

}  // namespace vorlane
