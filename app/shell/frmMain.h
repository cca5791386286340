#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QDialog;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace kordocs {
class EnumStrings;
}

namespace vorlane {

class ConsolePanel;
class RepeatGuard;
class ResultsCommands;
class SaveFileDialog;
class ShellContext;
class ShutDownSequence;
class frmErrorLog;
class frmPopUp;
class laBar;

// The error pop-up's remedy for an error number: the vocabulary's solution with CR LF line
// breaks. "" without a vocabulary.
QString PopUpSolution(const kordocs::EnumStrings* Vocabulary, int ErrorNumber);

// The program's main window: the toolbar at the top, the search console docked at the left, the
// child windows (results windows, the error log, ...) in the grey MDI area, and the menu bar.
// It turns menu and toolbar commands into work, keeps the arrangement of the child windows,
// follows the message hub's events (the export menu and the commands that act on the active
// results window among them), and runs the shut-down when it closes.
//
// Child windows: ShowChildWindow(MdiAreaOf(widget), window) (ChildWindows.h) or AddChildWindow
// puts a window into the MDI area; the commands find the active results window with
// ActiveResultsWindow(), a cast of the current child to ResultsCommands.
class frmMain : public QMainWindow {
  Q_OBJECT

 public:
  // Makes the preferences wizard, to be shown modally over Owner and deleted afterwards.
  using PreferencesFactory = std::function<std::unique_ptr<QDialog>(QWidget* Owner)>;

  // Makes the window and runs its load step: caption, placement ("frmMain"), the hub's events,
  // the tag table (first fill, or load and the update the database check asked for), the
  // console's InitControl, "dblchkedtseq", "arrange", the fast print flag, help, and the
  // console's database manager. Console (taken over; may be null) is docked at the left.
  frmMain(ShellContext& Context, ConsolePanel* Console, QWidget* parent = nullptr);
  ~frmMain() override;

  void setPreferencesFactory(PreferencesFactory value) { m_preferencesFactory = std::move(value); }
  // The save-file dialog handed to the exports (a real one is made with the window).
  SaveFileDialog& cdlOne() { return *m_cdlOne; }
  void setSaveFileDialog(std::unique_ptr<SaveFileDialog> value);

  ShellContext& context() { return m_context; }
  QMdiArea* mdiArea() const { return m_mdiArea; }
  ConsolePanel* conView() const { return m_conView; }
  QDockWidget* consoleDock() const { return m_dock; }
  laBar* toolbar() const { return m_laBar; }
  // Adds Window to the MDI area as a child window deleted when it closes, and shows it.
  QMdiSubWindow* AddChildWindow(QWidget* Window);
  // The current child window when it is a results window; else null.
  ResultsCommands* ActiveResultsWindow() const;

  // 0 cascade, 1 tile horizontally, 2 tile vertically ("arrange").
  int ArrangeMode() const { return m_arrangeMode; }
  void ArrangeChildWindows();
  // The console shown or hidden with its dock, then the children re-arranged. Panels docked
  // beside it (AddDockPanel) are shown and hidden with it; the tab in front stays in front.
  void setConsoleVisible(bool Visible);
  // Docks Panel (taken over) in a tab of the console's dock area captioned Title, docked as the
  // console is (no title bar; it cannot be closed, moved or floated). The console stays in front.
  QDockWidget* AddDockPanel(QWidget* Panel, const QString& Title);

  // The menus: the top menus, and the items by their 1-based index in each menu.
  QMenu* FileMenu() const { return m_fileMenu; }
  QMenu* ToolsMenu() const { return m_toolsMenu; }
  QMenu* OptionsMenu() const { return m_optionsMenu; }
  QMenu* WindowsMenu() const { return m_windowsMenu; }
  QMenu* HelpMenu() const { return m_helpMenu; }
  QAction* mnuFile(int Index) const { return m_mnuFile.value(Index - 1); }
  QAction* mnuAdvanced(int Index) const { return m_mnuAdvanced.value(Index - 1); }
  QAction* mnuExport(int Index) const { return m_mnuExport.value(Index - 1); }
  int mnuExportCount() const { return int(m_mnuExport.size()); }
  QAction* mnuTools(int Index) const { return m_mnuTools.value(Index - 1); }
  QAction* mnuInvoices(int Index) const { return m_mnuInvoices.value(Index - 1); }
  QAction* mnuPOs(int Index) const { return m_mnuPOs.value(Index - 1); }
  QAction* mnuSOs(int Index) const { return m_mnuSOs.value(Index - 1); }
  QAction* mnuCreditMemos(int Index) const { return m_mnuCreditMemos.value(Index - 1); }
  QAction* mnuOptions(int Index) const { return m_mnuOptions.value(Index - 1); }
  QAction* mnuWindows(int Index) const { return m_mnuWindows.value(Index - 1); }
  QAction* mnuHelp(int Index) const { return m_mnuHelp.value(Index - 1); }

  // The error pop-up and the error-log viewer, while they exist. The hub's pop-ups show one at a
  // time; one with the number and text of one up, waiting or just shown (the user has pressed no
  // key or mouse button since) is not shown again.
  frmPopUp* PopUpWindow() const;
  frmErrorLog* ErrorLog() const;

  // ---- Commands ----
  void OpenErrorLog();
  void ClearErrorLog();
  void ToggleLogErrors();
  void RefreshLogErrorsCheck();
  void ConfirmDatabaseUpdate();
  void ConfirmDatabaseReset();
  void ShowAbout();
  void ShowPreferences();
  void ShowHelp();
  // Export of entry Index of the export menu (1 the displayed list, 2 all lists, 4 and up the
  // other lists) from the active results window; a notice when none is active.
  void Export(int Index);
  // The export of all lists, given the active results window: the export-all dialog with one
  // ticked row per list of ExportListTypes(), "exportpath" and "exportfilter"; after Export both
  // settings are saved and the ticked lists are exported silently in list order, up to the first
  // that is not written. Cancel or the close box saves and exports nothing.
  void ExportAllLists(ResultsCommands& Window);
  // The request types of the export menu's enabled list entries, in menu order (entry 1, then 4
  // and up): what an export of all lists offers.
  QList<int> ExportListTypes() const;
  void OpenResultsInExcel();
  void SearchResultsAgain();
  // A print-flag item: Menu one of the four Tools submenus' item lists, Index 1 (to print) or 2.
  void SetToPrint(const QList<QAction*>& Menu, int Index);
  // Help closed and every other window closed (deleted later); the main window stays.
  void CloseAllWindows();
  // Once only: placement saved, marker deleted, every window closed, process objects released.
  void ShutDown();

 signals:
  // The window has shut down ("E&xit", or its close): the program ends its event loop.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildMenus();
  void buildToolbar();
  void load();
  void bindMessageInterface();
  void unbindMessageInterface();
  void saveArrangeMode();
  void setArrangeMode(int Mode);
  void fillWindowList();
  void showPopUp(int ErrorNumber, const QString& Message);
  void conView_ArrangeNeeded();
  void optionsDoubleCheck();
  QAction* addExportEntry();

  // Hub events.
  void mMsgInt_PopUp(int ErrorNumber, const QString& Message);
  void mMsgInt_ContextualHelp(int ContextID);
  void mMsgInt_InvoiceMenu(bool Enable);
  void mMsgInt_POMenu(bool Enable);
  void mMsgInt_SOMenu(bool Enable);
  void mMsgInt_CreditMemoMenu(bool Enable);
  void mMsgInt_ToPrintOff();
  void mMsgInt_RequestTypeNotification(int RequestType, bool RequestOn, const QString& AllRequests,
                                       int OwnerID);

  ShellContext& m_context;
  QMdiArea* m_mdiArea;
  QDockWidget* m_dock;
  QList<QDockWidget*> m_panelDocks;
  QPointer<QDockWidget> m_frontDock;  // the tab in front when the console was hidden
  QPointer<ConsolePanel> m_conView;
  laBar* m_laBar = nullptr;
  std::unique_ptr<SaveFileDialog> m_cdlOne;
  std::unique_ptr<ShutDownSequence> m_shutDown;
  PreferencesFactory m_preferencesFactory;

  QMenu* m_fileMenu = nullptr;
  QMenu* m_advancedMenu = nullptr;
  QMenu* m_exportMenu = nullptr;
  QMenu* m_toolsMenu = nullptr;
  QMenu* m_optionsMenu = nullptr;
  QMenu* m_windowsMenu = nullptr;
  QMenu* m_helpMenu = nullptr;
  QList<QAction*> m_mnuFile;
  QList<QAction*> m_mnuAdvanced;
  QList<QAction*> m_mnuExport;
  QList<QAction*> m_mnuTools;
  QList<QAction*> m_mnuInvoices;
  QList<QAction*> m_mnuPOs;
  QList<QAction*> m_mnuSOs;
  QList<QAction*> m_mnuCreditMemos;
  QList<QAction*> m_mnuOptions;
  QList<QAction*> m_mnuWindows;
  QList<QAction*> m_mnuHelp;
  QList<QAction*> m_windowList;

  int m_arrangeMode = 1;
  QPointer<frmPopUp> m_popUp;
  QPointer<frmErrorLog> m_errorLog;
  QList<QPair<int, QString>> m_pendingPopUps;
  RepeatGuard* m_repeats = nullptr;  // the pop-ups up and just shown
  bool m_showingPopUp = false;
  bool m_bound = false;
};

}  // namespace vorlane
