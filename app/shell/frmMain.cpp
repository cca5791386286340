/*
 * The application's main window: it hosts result and log windows in an MDI area, a fixed left dock
 * holding the search console and any added panels, a toolbar and the menus. The constructor builds
 * the widgets and menus, hands the closing steps to a ShutDownSequence, then calls load, which
 * reads settings, prepares the database and binds the message hub. Hub signals then drive the
 * Tools and Export menus, window arrangement and error pop-ups. The Export menu entries carry each
 * list's request type in their data, which Export and ExportAllLists read back. Settings are kept
 * under the "frmMain" section.
 */
#include "app/shell/frmMain.h"

#include "app/database/IOManager.h"
#include "app/database/frmInit.h"
#include "app/model/Text.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/ConsolePanel.h"
#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/Pictures.h"
#include "app/shell/QtSaveFileDialog.h"
#include "app/shell/RepeatGuard.h"
#include "app/shell/ResultsCommands.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/Startup.h"
#include "app/shell/WindowPlacement.h"
#include "app/shell/frmAbout.h"
#include "app/shell/frmErrorLog.h"
#include "app/shell/frmExportAll.h"
#include "app/shell/frmPopUp.h"
#include "app/shell/laBar.h"
#include "korcom01/Enums.h"
#include "korcom01/ToolBox.h"
#include "kordocs/EnumStrings.h"
#include "platform/settings/Settings.h"
#include "platform/waits/SynchronousWait.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QTreeWidget>

namespace vorlane {

using platform::widgets::toPixels;

namespace {

// Serves as the object name, the settings section and the window-placement key, so changing it
// orphans stored settings.
const QString Section = QStringLiteral("frmMain");
// Enforced on the outer frame width by resizeEvent after conversion with toPixels.
constexpr int MinimumOuterWidth = 9015;  // twips
constexpr int ConsoleWidth = 6420;       // twips

// Ends in "for " because callers append the command, giving e.g. "...which window to use for the
// Export.".
const QString NotActiveMessage = QStringLiteral(
    "Activate the Search Results window, by clicking on it, so Vorlane can tell which window to "
    "use for ");

// A setting read as a Boolean: "True" or "False" (any letter case), or a number (0 false).
bool readBoolean(const QString& text, bool Default) {
  // Examples: " TRUE " gives true, "0" false, "2.5" true, and "yes" is neither a Boolean word nor
  // a number, so it gives Default.
  const QString value = text.trimmed();
  if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double number = value.toDouble(&ok);
  return ok ? number != 0 : Default;
}

// Returns the separator's action so it can be streamed into the action lists, keeping their
// indices in step with menu positions.
QAction* separator(QMenu* menu) { return menu->addSeparator(); }

// A dock of the left area without a title bar, that cannot be closed, moved or floated.
void fixDock(QDockWidget* dock) {
  // A zero-height widget replaces the default title bar, so the dock shows no title.
  auto* noTitle = new QWidget(dock);
  noTitle->setFixedHeight(0);
  dock->setTitleBarWidget(noTitle);
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock->setAllowedAreas(Qt::LeftDockWidgetArea);
}

}  // namespace

// Gives CRLF line ends: CRLF pairs first become LF so they are not doubled, then every LF becomes
// CRLF. "a\r\nb\nc" becomes "a\nb\nc", then "a\r\nb\r\nc". No vocabulary gives an empty string.
QString PopUpSolution(const kordocs::EnumStrings* Vocabulary, int ErrorNumber) {
  if (!Vocabulary) return QString();
  QString text = Vocabulary->ErrorSolution(static_cast<kordocs::HandledErrors>(ErrorNumber));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

// buildMenus must run before load, which reads and checks m_mnuOptions[0]; the shutdown hooks are
// in place before load so a later close finds them.
frmMain::frmMain(ShellContext& Context, ConsolePanel* Console, QWidget* parent)
    : QMainWindow(parent),
      m_context(Context),
      m_mdiArea(new QMdiArea(this)),
      m_dock(new QDockWidget(this)),
      m_conView(Console),
      m_cdlOne(std::make_unique<QtSaveFileDialog>(this)) {
  setObjectName(Section);
  setWindowIcon(AppIcon());
  m_repeats = new RepeatGuard(this);
  setContextMenuPolicy(Qt::PreventContextMenu);  // no menu to hide the toolbar or the dock

  m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
  m_mdiArea->setBackground(QColor(192, 192, 192));
  setCentralWidget(m_mdiArea);

  m_dock->setObjectName(QStringLiteral("conViewDock"));
  m_dock->setWindowTitle(QStringLiteral("Search Console"));
  fixDock(m_dock);
  if (Console) {
    Console->setObjectName(QStringLiteral("conView"));
    m_dock->setWidget(Console);
    connect(Console, &ConsolePanel::ArrangeNeeded, this, &frmMain::conView_ArrangeNeeded);
  }
  addDockWidget(Qt::LeftDockWidgetArea, m_dock);
  // Gives the console dock its starting width of 6420 twips; a stored placement read in load may
  // change the window around it.
  resizeDocks({m_dock}, {toPixels(ConsoleWidth)}, Qt::Horizontal);

  buildToolbar();
  buildMenus();

  // The hooks capture this, so they are valid only while this window lives; m_shutDown owns them
  // and dies with the window.
  ShutDownSequence::Hooks hooks;
  hooks.SaveWindowPlacement = [this] {
    vorlane::SaveWindowPlacement(*this, m_context.settings(), Section, pvMAIN);
  };
  hooks.CloseChildWindows = [this] { m_mdiArea->closeAllSubWindows(); };
  // deleteLater is used so a pop-up still inside its own modal loop is not deleted from under it.
  hooks.ReleasePopUp = [this] {
    if (m_popUp) m_popUp->deleteLater();
    m_popUp = nullptr;
  };
  hooks.UnbindMessageInterface = [this] { unbindMessageInterface(); };
  m_shutDown = std::make_unique<ShutDownSequence>(m_context, this, std::move(hooks));

  // Before any placement is stored: room for the console and a few child windows.
  resize(1000, 680);
  load();
}

// ShutDown is also reached from closeEvent and from Exit, so it can run more than once in a
// window's life.
frmMain::~frmMain() { ShutDown(); }

// A null value is ignored, keeping the dialog already set (a QtSaveFileDialog from the
// constructor).
void frmMain::setSaveFileDialog(std::unique_ptr<SaveFileDialog> value) {
  if (value) m_cdlOne = std::move(value);
}

// ---- Building ----

void frmMain::buildToolbar() {
  // A fixed toolbar with no margins or spacing, so laBar alone fills its width.
  auto* bar = new QToolBar(QStringLiteral("Toolbar"), this);
  bar->setObjectName(QStringLiteral("laBarDock"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setContentsMargins(0, 0, 0, 0);
  if (bar->layout()) {
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
  }
  m_laBar = new laBar(bar);
  m_laBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  bar->addWidget(m_laBar);
  addToolBar(Qt::TopToolBarArea, bar);

  connect(m_laBar, &laBar::Excel, this, &frmMain::OpenResultsInExcel);
  // The numbers are Export's indices: 1 exports the displayed list, 2 opens the all-lists dialog.
  connect(m_laBar, &laBar::Export, this, [this] { Export(1); });
  connect(m_laBar, &laBar::ExportAll, this, [this] { Export(2); });
  connect(m_laBar, &laBar::ShowHelp, this, &frmMain::ShowHelp);
  connect(m_laBar, &laBar::Preferences, this, &frmMain::ShowPreferences);
  connect(m_laBar, &laBar::ShowConsole, this, [this] { setConsoleVisible(true); });
  connect(m_laBar, &laBar::HideConsole, this, [this] { setConsoleVisible(false); });
  // These go through setArrangeMode, which also stores the mode and asks the hub to arrange.
  connect(m_laBar, &laBar::Cascade, this, [this] { setArrangeMode(amCASCADE); });
  connect(m_laBar, &laBar::Horizontal, this, [this] { setArrangeMode(amTILEHORIZONTAL); });
  connect(m_laBar, &laBar::Vertical, this, [this] { setArrangeMode(amTILEVERTICAL); });
  connect(m_laBar, &laBar::Research, this, &frmMain::SearchResultsAgain);
}

void frmMain::buildMenus() {
  QMenuBar* bar = menuBar();

  // File
  m_fileMenu = bar->addMenu(QStringLiteral("&File"));
  m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
  m_advancedMenu = m_fileMenu->addMenu(QStringLiteral("&Advanced ..."));
  m_mnuFile << m_advancedMenu->menuAction();
  // Opening the submenu refreshes the check mark of "&Log Errors".
  connect(m_advancedMenu, &QMenu::aboutToShow, this, &frmMain::RefreshLogErrorsCheck);
  // Indices: 0 Open, 1 Clear, 2 separator, 3 Log Errors, 4 separator, 5 Update, 6 Reset; index 3
  // is the checkable one read by ToggleLogErrors.
  m_mnuAdvanced << m_advancedMenu->addAction(QStringLiteral("&Open Error Log"), this,
                                             &frmMain::OpenErrorLog)
                << m_advancedMenu->addAction(QStringLiteral("&Clear Error Log"), this,
                                             &frmMain::ClearErrorLog)
                << separator(m_advancedMenu)
                << m_advancedMenu->addAction(QStringLiteral("&Log Errors"), this,
                                             &frmMain::ToggleLogErrors)
                << separator(m_advancedMenu)
                << m_advancedMenu->addAction(QStringLiteral("&Update Vorlane"), this,
                                             &frmMain::ConfirmDatabaseUpdate)
                << m_advancedMenu->addAction(QStringLiteral("&Reset Vorlane"), this,
                                             &frmMain::ConfirmDatabaseReset);
  m_mnuAdvanced[3]->setCheckable(true);
  m_mnuFile << separator(m_fileMenu);
  m_exportMenu = m_fileMenu->addMenu(QStringLiteral("&Export to SpreadSheet"));
  m_mnuFile << m_exportMenu->menuAction();
  m_mnuFile[2]->setEnabled(false);
  // The two fixed entries, index 0 the displayed list and 1 all lists; request notifications
  // append a separator at 2 and one entry per other list from 3 on.
  m_mnuExport << addExportEntry() << addExportEntry();
  m_mnuExport[0]->setText(QStringLiteral("Displayed Result Lists"));
  m_mnuExport[1]->setText(QStringLiteral("All Search Result Lists"));
  m_mnuFile << separator(m_fileMenu);
  // close() leads to closeEvent, which calls ShutDown again after this one.
  m_mnuFile << m_fileMenu->addAction(QStringLiteral("E&xit"), this, [this] {
    ShutDown();
    close();
  });

  // Tools: the print-flag commands of the active results window.
  m_toolsMenu = bar->addMenu(QStringLiteral("&Tools"));
  m_toolsMenu->setObjectName(QStringLiteral("ToolsMenu"));
  // Each call appends its submenu's action to m_mnuTools, so index 0 is Invoices, 1 POs, 2 Sales
  // Orders and 3 Credit Memos, matching the mMsgInt_*Menu handlers. Items are appended in order On
  // then Off, so SetToPrint's Index 1 turns printing on and 2 turns it off.
  const auto submenu = [this](const QString& Caption, QList<QAction*>& Items, const QString& On,
                              const QString& Off) {
    QMenu* menu = m_toolsMenu->addMenu(Caption);
    m_mnuTools << menu->menuAction();
    menu->menuAction()->setEnabled(false);
    QList<QAction*>* items = &Items;
    // A pointer to the member list is captured, not a copy, so the slot sees the list as it is
    // when triggered; it lives as long as this window.
    Items << menu->addAction(On, this, [this, items] { SetToPrint(*items, 1); })
          << menu->addAction(Off, this, [this, items] { SetToPrint(*items, 2); });
  };
  submenu(QStringLiteral("Invoices"), m_mnuInvoices,
          QStringLiteral("Set All Invoices Listed To Print"),
          QStringLiteral("Set All Invoices Listed To Not Print"));
  submenu(QStringLiteral("Purchase Orders"), m_mnuPOs,
          QStringLiteral("Set All POs Listed to Print"),
          QStringLiteral("Set All POs Listed To Not Print"));
  submenu(QStringLiteral("Sales Orders"), m_mnuSOs,
          QStringLiteral("Set All Sales Orders Listed To Print"),
          QStringLiteral("Set All Sales Orders Listed To Not Print"));
  submenu(QStringLiteral("Credit Memos"), m_mnuCreditMemos,
          QStringLiteral("Set All Credit Memos Listed To Print"),
          QStringLiteral("Set All Credit Memos Listed To Not Print"));

  // Options
  m_optionsMenu = bar->addMenu(QStringLiteral("&Options"));
  m_optionsMenu->setObjectName(QStringLiteral("OptionsMenu"));
  m_mnuOptions << m_optionsMenu->addAction(QStringLiteral("Double Check Edit Sequences"), this,
                                           &frmMain::optionsDoubleCheck);
  m_mnuOptions[0]->setCheckable(true);
  m_mnuOptions[0]->setEnabled(false);

  // Windows, with the open child windows listed below the commands.
  m_windowsMenu = bar->addMenu(QStringLiteral("&Windows"));
  m_windowsMenu->setObjectName(QStringLiteral("WindowsMenu"));
  // Unlike setArrangeMode, the menu path arranges this area directly without going through the
  // hub.
  const auto arrange = [this](int Mode) {
    m_arrangeMode = Mode;
    ArrangeSubWindows(*m_mdiArea, Mode);
    saveArrangeMode();
  };
  m_mnuWindows << m_windowsMenu->addAction(QStringLiteral("&Cascade Windows"), this,
                                           [arrange] { arrange(amCASCADE); })
               << m_windowsMenu->addAction(QStringLiteral("Tile Windows &Vertically"), this,
                                           [arrange] { arrange(amTILEVERTICAL); })
               << m_windowsMenu->addAction(QStringLiteral("Tile Windows &Horizontally"), this,
                                           [arrange] { arrange(amTILEHORIZONTAL); })
               << separator(m_windowsMenu)
               << m_windowsMenu->addAction(QStringLiteral("Close &All Windows"), this, [this] {
                    CloseAllWindows();
                    saveArrangeMode();
                  });
  // The window list is rebuilt each time the menu opens, so it always reflects the open child
  // windows.
  connect(m_windowsMenu, &QMenu::aboutToShow, this, &frmMain::fillWindowList);

  // Help
  m_helpMenu = bar->addMenu(QStringLiteral("&Help"));
  m_helpMenu->setObjectName(QStringLiteral("HelpMenu"));
  m_mnuHelp << m_helpMenu->addAction(QStringLiteral("About ..."), this, &frmMain::ShowAbout)
            << m_helpMenu->addAction(QStringLiteral("Documentation ..."), this,
                                     &frmMain::ShowHelp);
}

// The slot looks up the entry's index when triggered instead of capturing it, because entries past
// index 1 are deleted and re-added; the index plus one goes to Export, so entry 0 gives Export(1)
// and entry 1 the all-lists Export(2).
QAction* frmMain::addExportEntry() {
  QAction* entry = m_exportMenu->addAction(QString());
  connect(entry, &QAction::triggered, this, [this, entry] {
    const qsizetype at = m_mnuExport.indexOf(entry);
    if (at >= 0) Export(int(at) + 1);
  });
  return entry;
}

void frmMain::fillWindowList() {
  // Deleting the actions, the separator included, takes them out of the menu before it is filled
  // again.
  qDeleteAll(m_windowList);
  m_windowList.clear();
  const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
  QList<QMdiSubWindow*> listed;
  for (QMdiSubWindow* window : windows) {
    if (!window->isHidden()) listed.append(window);
  }
  if (listed.isEmpty()) return;
  m_windowList << separator(m_windowsMenu);
  QMdiSubWindow* current = m_mdiArea->currentSubWindow();
  for (int i = 0; i < listed.size(); ++i) {
    QMdiSubWindow* window = listed[i];
    QString caption = window->windowTitle();
    // A literal "&" is doubled so it is not read as a mnemonic; only the first nine windows get
    // "&1" to "&9", the tenth shows its bare caption.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString text =
        i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(caption) : caption;
    // A window closed while the menu is still open is skipped instead of being dereferenced.
    QPointer<QMdiSubWindow> target = window;
    QAction* entry = m_windowsMenu->addAction(text, this, [this, target] {
      if (!target) return;
      if (target->isMinimized()) target->showNormal();
      m_mdiArea->setActiveSubWindow(target);
    });
    entry->setCheckable(true);
    entry->setChecked(window == current);
    m_windowList << entry;
  }
}

// ---- Load, resize, close ----

void frmMain::load() {
  // Placement is restored and the hub bound before the database is loaded, so pop-ups raised while
  // loading reach this window.
  AppContext& app = m_context.app();
  platform::settings::Settings& settings = m_context.settings();
  setWindowTitle(ShellContext::Title());
  RestoreWindowPlacement(*this, settings, Section, pvMAIN);
  bindMessageInterface();
  if (IOManager* manager = m_context.ioManager()) {
    // A first run initialises the data; otherwise the stored data is loaded and updated only when
    // the manager says it needs it.
    if (manager->FirstTime()) {
      manager->InitDataA();
    } else {
      manager->LoadData();
      if (manager->NeedsUpdate()) RunUpdate(*manager);
    }
  }
  if (m_conView) m_conView->InitControl();
  m_mnuOptions[0]->setChecked(
      readBoolean(settings.value(Section, QStringLiteral("dblchkedtseq")), false));
  bool ok = false;
  // A missing key reads as "1"; text that is not an integer, e.g. "x", falls back to
  // amTILEHORIZONTAL.
  const int mode = settings.value(Section, QStringLiteral("arrange"), QStringLiteral("1"))
                       .trimmed()
                       .toInt(&ok);
  m_arrangeMode = ok ? mode : amTILEHORIZONTAL;
  // Fast set-to-print is on exactly when double-checking edit sequences is off; optionsDoubleCheck
  // keeps the same rule.
  app.setFastSetToPrint(!m_mnuOptions[0]->isChecked());
  HelpInitialize(m_context);
  if (m_conView) m_conView->setIOManager(m_context.ioManager());
}

// Keeps the outer frame at least the minimum width. frameExtra is the frame's share of the width:
// with a 600 px minimum and 16 px of frame, an outer width of 500 resizes the client to 584.
// Minimized windows are left alone.
void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isMinimized()) return;
  const int minimum = toPixels(MinimumOuterWidth);
  const int frameExtra = frameGeometry().width() - width();
  if (frameGeometry().width() < minimum) resize(minimum - frameExtra, height());
  ArrangeChildWindows();
}

// The close is always accepted; Unloaded is emitted only after the shutdown steps ran.
void frmMain::closeEvent(QCloseEvent* event) {
  ShutDown();
  event->accept();
  emit Unloaded();
}

// Only a bare F1 opens help; F1 with any modifier and all other keys go to the default handling.
void frmMain::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    ShowHelp();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void frmMain::ShutDown() {
  if (m_shutDown) m_shutDown->ShutDown();
}

void frmMain::CloseAllWindows() {
  if (m_shutDown) m_shutDown->CloseAllWindows();
}

// ---- Child windows ----

frmPopUp* frmMain::PopUpWindow() const { return m_popUp.data(); }
frmErrorLog* frmMain::ErrorLog() const { return m_errorLog.data(); }

QMdiSubWindow* frmMain::AddChildWindow(QWidget* Window) {
  return ShowChildWindow(m_mdiArea, Window);
}

// Null when no child window is current or the current one does not implement ResultsCommands.
ResultsCommands* frmMain::ActiveResultsWindow() const {
  QMdiSubWindow* current = m_mdiArea->currentSubWindow();
  return current ? dynamic_cast<ResultsCommands*>(current->widget()) : nullptr;
}

void frmMain::ArrangeChildWindows() { ArrangeSubWindows(*m_mdiArea, m_arrangeMode); }

void frmMain::conView_ArrangeNeeded() {
  // The console may have just changed its width: its dock, then the MDI area, take their new
  // sizes before the children are arranged in the area.
  if (QLayout* dock = m_dock->layout()) dock->activate();
  if (layout()) layout()->activate();
  ArrangeChildWindows();
}

// The mode is stored first; with a hub the arrangement is asked of it, otherwise this area is
// arranged at once.
void frmMain::setArrangeMode(int Mode) {
  m_arrangeMode = Mode;
  saveArrangeMode();
  if (MsgInterface* hub = m_context.msgInterface())
    hub->Arrange();
  else
    ArrangeChildWindows();
}

void frmMain::saveArrangeMode() {
  m_context.settings().setValue(Section, QStringLiteral("arrange"), QString::number(m_arrangeMode));
}

// The dock is named after the panel plus "Dock", or "panelDock" when the panel is null or unnamed.
// It is tabbed behind the console, hidden when the console is hidden so all left docks share one
// visibility, and the console is raised to stay the front tab.
QDockWidget* frmMain::AddDockPanel(QWidget* Panel, const QString& Title) {
  auto* dock = new QDockWidget(Title, this);
  dock->setObjectName(Panel && !Panel->objectName().isEmpty() ? Panel->objectName() + "Dock"
                                                              : QStringLiteral("panelDock"));
  fixDock(dock);
  dock->setWidget(Panel);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
  tabifyDockWidget(m_dock, dock);
  if (m_dock->isHidden()) dock->hide();
  m_panelDocks << dock;
  m_dock->raise();
  return dock;
}

// When hiding, the last dock found with a visible area is remembered as the front tab; when
// showing, it is raised again so the same tab returns to front.
void frmMain::setConsoleVisible(bool Visible) {
  QList<QDockWidget*> docks{m_dock};
  docks += m_panelDocks;
  if (!Visible) {
    // A dock behind another tab is moved out of sight, not hidden.
    for (QDockWidget* dock : docks)
      if (dock->isVisible() && !dock->visibleRegion().isEmpty()) m_frontDock = dock;
  }
  for (QDockWidget* dock : docks) dock->setVisible(Visible);
  if (Visible && m_frontDock) m_frontDock->raise();
  // The MDI area takes the freed width (or gives it back) before the children are arranged.
  if (layout()) layout()->activate();
  if (MsgInterface* hub = m_context.msgInterface())
    hub->Arrange();
  else
    ArrangeChildWindows();
}

// ---- Message hub ----

void frmMain::bindMessageInterface() {
  // m_bound stops a second call from connecting each signal twice. Direct connections run each
  // handler at once in the emitting thread, before the emit returns.
  MsgInterface* hub = m_context.msgInterface();
  if (!hub || m_bound) return;
  m_bound = true;
  const auto direct = Qt::DirectConnection;
  connect(hub, &MsgInterface::ArrangeWindows, this, &frmMain::ArrangeChildWindows, direct);
  connect(hub, &MsgInterface::PopUp, this, &frmMain::mMsgInt_PopUp, direct);
  connect(hub, &MsgInterface::ContextualHelp, this, &frmMain::mMsgInt_ContextualHelp, direct);
  connect(hub, &MsgInterface::InvoiceMenu, this, &frmMain::mMsgInt_InvoiceMenu, direct);
  connect(hub, &MsgInterface::POMenu, this, &frmMain::mMsgInt_POMenu, direct);
  connect(hub, &MsgInterface::SOMenu, this, &frmMain::mMsgInt_SOMenu, direct);
  connect(hub, &MsgInterface::CreditMemoMenu, this, &frmMain::mMsgInt_CreditMemoMenu, direct);
  connect(hub, &MsgInterface::ToPrintOff, this, &frmMain::mMsgInt_ToPrintOff, direct);
  connect(hub, &MsgInterface::RequestTypeNotification, this,
          &frmMain::mMsgInt_RequestTypeNotification, direct);
}

void frmMain::unbindMessageInterface() {
  // Drops every connection from the hub to this window, and clears m_bound so a later bind can
  // reconnect.
  if (MsgInterface* hub = m_context.msgInterface()) hub->disconnect(this);
  m_bound = false;
}

void frmMain::mMsgInt_ContextualHelp(int ContextID) {
  ShowHelpContext(m_context, this, ContextID);
}

// Each Tools handler also sets the shared double-check option, so the last message received
// decides its state.
void frmMain::mMsgInt_InvoiceMenu(bool Enable) {
  m_mnuTools[0]->setEnabled(Enable);
  m_mnuOptions[0]->setEnabled(Enable);
}

void frmMain::mMsgInt_POMenu(bool Enable) {
  m_mnuTools[1]->setEnabled(Enable);
  m_mnuOptions[0]->setEnabled(Enable);
}

void frmMain::mMsgInt_SOMenu(bool Enable) {
  m_mnuTools[2]->setEnabled(Enable);
  m_mnuOptions[0]->setEnabled(Enable);
}

void frmMain::mMsgInt_CreditMemoMenu(bool Enable) {
  m_mnuTools[3]->setEnabled(Enable);
  m_mnuOptions[0]->setEnabled(Enable);
}

// Turns off all four Tools submenus and the option together.
void frmMain::mMsgInt_ToPrintOff() {
  m_mnuOptions[0]->setEnabled(false);
  for (QAction* item : m_mnuTools) item->setEnabled(false);
}

// Example: while error A's pop-up is up, error B arrives and is queued, and this nested call
// returns; when A closes, the outer loop takes B and shows it. Another B arriving while B waits is
// dropped by the contains check.
void frmMain::mMsgInt_PopUp(int ErrorNumber, const QString& Message) {
  // One fault, one pop-up: the same error as one up, waiting or just shown is not shown again
  // (a batch raises its session's failure once per request).
  const QPair<int, QString> error{ErrorNumber, Message};
  if (m_repeats->IsRepeat(ErrorNumber, Message) || m_pendingPopUps.contains(error)) return;
  // A pop-up raised while one is up waits for it, then shows.
  m_pendingPopUps.append(error);
  if (m_showingPopUp) return;
  m_showingPopUp = true;
  QPointer<frmMain> self(this);
  // self guards the loop because showPopUp runs a modal loop in which this window may be
  // destroyed; then the flag is not touched.
  while (self && !m_pendingPopUps.isEmpty()) {
    const auto [number, text] = m_pendingPopUps.takeFirst();
    showPopUp(number, text);
  }
  if (self) m_showingPopUp = false;
}

void frmMain::showPopUp(int ErrorNumber, const QString& Message) {
  AppContext& app = m_context.app();
  // The pop-up is made once and reused; ReleasePopUp in the shutdown hooks disposes of it.
  if (!m_popUp) m_popUp = new frmPopUp(ShellContext::Title(), this);
  const kordocs::EnumStrings* vocabulary = app.enumStrings();
  const bool missingProcessor = ErrorNumber == kordocs::heMISSINGQBXML;
  // For the missing-processor error the vocabulary's own text replaces the message, when a
  // vocabulary exists.
  m_popUp->setMessage(missingProcessor && vocabulary
                          ? vocabulary->ErrorText(kordocs::heMISSINGQBXML)
                          : Message);
  m_popUp->setSolution(PopUpSolution(vocabulary, ErrorNumber));
  QPointer<frmMain> self(this);
  // Showing and Closed bracket the modal run, so the guard knows which error is up while it is
  // shown.
  m_repeats->Showing(ErrorNumber, Message);
  platform::waits::RunModal(*m_popUp);
  // When this window died during the modal run, nothing else may touch its members.
  if (!self) return;
  m_repeats->Closed(ErrorNumber, Message);
  // Every other window goes, the one that raised the error included (deleted later).
  CloseAllWindows();
  if (missingProcessor) {
    ShowMessage(app, ShellContext::Title(),
                QStringLiteral("The QuickBooks request processor installer (QBXMLRP2Installer) "
                               "cannot be run on this system."));
  }
}

// Rebuilds the Export menu and toolbar buttons from a results window's news. Example: RequestType
// 5, RequestOn true, AllRequests "3,5,7": entry 0 becomes the type-5 list; part 3 adds a separator
// at index 2 and a type-3 entry at 3, also enabling the all-lists entry and button; 5 is skipped;
// 7 adds a type-7 entry at 4. The File export submenu is then enabled because the list holds five
// entries.
void frmMain::mMsgInt_RequestTypeNotification(int RequestType, bool RequestOn,
                                              const QString& AllRequests, int OwnerID) {
  ResultsCommands* active = ActiveResultsWindow();
  // Another results window's news changes nothing while a results window is in front.
  if (active && active->OwnerID() != OwnerID) return;

  // Reset.
  if (RequestType == 0) m_mnuExport[0]->setEnabled(false);
  if (AllRequests.isEmpty()) m_mnuExport[1]->setEnabled(false);
  if (RequestType == 0 && AllRequests.isEmpty()) m_mnuFile[2]->setEnabled(false);
  while (m_mnuExport.size() > 2) delete m_mnuExport.takeLast();
  ButtonRefs& buttons = m_laBar->Buttons();
  ButtonRef* cmdexport = buttons.Item(QStringLiteral("cmdexport"));
  ButtonRef* cmdexportall = buttons.Item(QStringLiteral("cmdexportall"));
  ButtonRef* cmdexcel = buttons.Item(QStringLiteral("cmdexcel"));
  ButtonRef* cmdresearch = buttons.Item(QStringLiteral("cmdresearch"));
  cmdexport->setEnabled(false);
  cmdexport->setToolTipText(cmdexport->DefaultToolTipText());
  cmdexportall->setEnabled(false);
  const bool excel = m_context.app().ExcelAvailable();
  // The Excel button is touched only when Excel is available.
  if (excel) cmdexcel->setEnabled(false);
  cmdresearch->setEnabled(false);

  if (!active) return;

  const kordocs::EnumStrings* vocabulary = m_context.app().enumStrings();
  const auto title = [vocabulary](int Type) {
    return vocabulary ? vocabulary->RequestTitle(static_cast<kordocs::RequestTypes>(Type))
                      : QString();
  };
  if (RequestType != 0) {
    if (excel) cmdexcel->setEnabled(RequestOn && active->OffersWorkbook());
    cmdresearch->setEnabled(RequestOn && active->OffersReSearch());
    QAction* displayed = m_mnuExport[0];
    displayed->setEnabled(RequestOn);
    displayed->setData(QString::number(RequestType));
    displayed->setText(title(RequestType) + QStringLiteral(" List"));
    cmdexport->setEnabled(RequestOn);
    cmdexport->setToolTipText(QStringLiteral("Export ") + displayed->text());

    int n = 2;
    const QStringList parts =
        AllRequests.isEmpty() ? QStringList() : AllRequests.split(QLatin1Char(','));
    for (const QString& part : parts) {
      // The leading number of each part is narrowed to 16 bits before it is compared with
      // RequestType.
      const int type = static_cast<qint16>(LeadingNumber(part));
      if (type == RequestType) continue;
      ++n;
      QAction* entry = addExportEntry();
      m_mnuExport << entry;
      if (n == 3) {
        m_mnuExport[1]->setEnabled(true);
        cmdexportall->setEnabled(true);
        entry->setSeparator(true);
        entry->setEnabled(true);
        n = 4;
        entry = addExportEntry();
        m_mnuExport << entry;
      }
      entry->setEnabled(true);
      entry->setData(QString::number(type));
      entry->setText(title(type) + QStringLiteral(" List"));
    }
  }
  m_mnuFile[2]->setEnabled(m_mnuExport.size() > 3 || RequestOn);
}

// ---- Commands ----

void frmMain::OpenErrorLog() {
  // IsLoaded false covers a log window closed since it was last opened.
  if (!m_errorLog || !m_errorLog->IsLoaded()) {
    // Made anew when never opened or closed since: its load step reads the log.
    m_errorLog = new frmErrorLog(m_context);
    AddChildWindow(m_errorLog);
  } else {
    m_errorLog->Display();
  }
  // The window's MDI frame is shown, raised and made active so the log comes to front either way.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(m_errorLog->parentWidget())) {
    frame->show();
    frame->raise();
    m_mdiArea->setActiveSubWindow(frame);
  }
}

void frmMain::ClearErrorLog() {
  // With no link client nothing is cleared; an open log window is redisplayed to show the emptied
  // log.
  if (std::unique_ptr<LinkClient> client = m_context.NewLinkClient()) client->ClearLog();
  if (m_errorLog && m_errorLog->IsLoaded()) m_errorLog->Display();
}

void frmMain::ToggleLogErrors() {
  // The action has already flipped its check mark.
  const bool on = m_mnuAdvanced[3]->isChecked();
  if (std::unique_ptr<LinkClient> client = m_context.NewLinkClient()) client->setUseErrorLog(on);
}

void frmMain::RefreshLogErrorsCheck() {
  // Read each time the Advanced menu opens, so the check mark shows the link client's setting
  // rather than the last click.
  if (std::unique_ptr<LinkClient> client = m_context.NewLinkClient())
    m_mnuAdvanced[3]->setChecked(client->UseErrorLog());
}

void frmMain::ConfirmDatabaseUpdate() {
  const int answer = AskQuestion(
      m_context.app(), QStringLiteral("Update Vorlane Database"),
      QStringLiteral("You should only update your Vorlane database, if you have installed "
                     "a newer version.\rDo you need to update Vorlane?"),
      QStringLiteral("No"), QStringLiteral("Yes"));
  // Only an answer of 1 goes on; any other answer leaves the database untouched.
  if (answer != 1) return;
  if (IOManager* manager = m_context.ioManager()) RunUpdate(*manager);
}

void frmMain::ConfirmDatabaseReset() {
  const int answer = AskQuestion(
      m_context.app(), QStringLiteral("Reset Vorlane Database"),
      QStringLiteral("Resetting your Vorlane database will remove all default, user-defined "
                     "column headings.  The application defaults will be used instead.\rAre you "
                     "sure you need to reset the Vorlane database?"),
      QStringLiteral("No"), QStringLiteral("Yes"));
  if (answer != 1) return;
  if (IOManager* manager = m_context.ioManager()) RunReset(*manager);
}

void frmMain::ShowAbout() {
  frmAbout about(m_context, this);
  platform::waits::RunModal(about);
}

// Without a factory, or when it returns no dialog, nothing happens.
void frmMain::ShowPreferences() {
  if (!m_preferencesFactory) return;
  std::unique_ptr<QDialog> wizard = m_preferencesFactory(this);
  if (wizard) platform::waits::RunModal(*wizard);
}

void frmMain::ShowHelp() { ShowHelpTopic(m_context, this); }

void frmMain::Export(int Index) {
  ResultsCommands* window = ActiveResultsWindow();
  if (!window) {
    ShowMessage(m_context.app(), QStringLiteral("Export Search Results"),
                NotActiveMessage + QStringLiteral("the Export."));
    return;
  }
  // Index 2 is the all-lists entry; every other index names one list through its menu entry.
  if (Index == 2) {
    ExportAllLists(*window);
    return;
  }
  const QAction* entry = mnuExport(Index);
  if (!entry) return;
  platform::settings::Settings& settings = m_context.settings();
  // The entry's data holds the request type as text, written by mMsgInt_RequestTypeNotification.
  int requestType = static_cast<int>(LeadingNumber(entry->data().toString()));
  const QString title = entry->text();
  const QString folder =
      settings.value(Section, QStringLiteral("exportpath"), DocumentsPath());
  int filter = 1;
  if (!window->Export(requestType, title, *m_cdlOne, folder, filter, false)) return;
  // Only after a successful export is the folder of the chosen file stored as the next starting
  // folder.
  if (const korcom01::ToolBox* toolBox = m_context.app().toolBox())
    settings.setValue(Section, QStringLiteral("exportpath"),
                      toolBox->GetPath(m_cdlOne->FileName(), korcom01::True));
}

// Skips index 1 (all lists) and 2 (the separator) and keeps only enabled entries. For the example
// in mMsgInt_RequestTypeNotification this gives 5, 3, 7 in menu order; with RequestOn false the
// displayed type 5 is left out.
QList<int> frmMain::ExportListTypes() const {
  QList<int> types;
  for (qsizetype i = 0; i < m_mnuExport.size(); ++i) {
    if (i == 1 || i == 2) continue;  // all lists, and the separator
    const QAction* entry = m_mnuExport[i];
    if (entry->isEnabled())
      types.append(static_cast<int>(LeadingNumber(entry->data().toString())));
  }
  return types;
}

// Fills the dialog with one row per exportable list plus the stored folder and file type, shows it
// modally, stores the answer, then exports the ticked rows.
void frmMain::ExportAllLists(ResultsCommands& Window) {
  // The results window may close while the dialog or an export asks something.
  const QPointer<QWidget> alive(dynamic_cast<QWidget*>(&Window));
  frmExportAll dialog(m_context.app(), this);
  const kordocs::EnumStrings* vocabulary = m_context.app().enumStrings();
  for (const int type : ExportListTypes()) {
    const QString title =
        vocabulary ? vocabulary->RequestTitle(kordocs::RequestTypes(type)) : QString();
    dialog.AddRow(title + QStringLiteral(" List"), type);
  }
  platform::settings::Settings& settings = m_context.settings();
  dialog.setPath(settings.value(Section, QStringLiteral("exportpath"), DocumentsPath()));
  dialog.setFilter(static_cast<int>(
      LeadingNumber(settings.value(Section, QStringLiteral("exportfilter"), QStringLiteral("1")))));
  platform::waits::RunModal(dialog);
  // Cancel, Esc, closing the dialog or losing the results window skips everything, settings
  // included.
  if (dialog.ButtonPressed() != 1 || !alive) return;

  const QString folder = dialog.Path();
  const int filter = dialog.Filter();
  // The folder and file type are stored before any list is written, so they are kept even when an
  // export then fails.
  settings.setValue(Section, QStringLiteral("exportpath"), folder);
  settings.setValue(Section, QStringLiteral("exportfilter"), QString::number(filter));
  // The ticked lists, in list order, until one is not written.
  const QTreeWidget* list = dialog.ListView();
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = list->topLevelItem(row);
    if (item->checkState(0) != Qt::Checked) continue;
    int type = item->data(0, frmExportAll::TagRole).toInt();
    int fileType = filter;
    // alive is checked on each row because an export may close the results window; the first
    // failed export stops the rest.
    if (!alive || !Window.Export(type, item->text(0), *m_cdlOne, folder, fileType, true)) break;
  }
}

void frmMain::OpenResultsInExcel() {
  ResultsCommands* window = ActiveResultsWindow();
  if (!window) {
    ShowMessage(m_context.app(), QStringLiteral("Open Results in Excel"),
                NotActiveMessage + QStringLiteral("Excel."));
    return;
  }
  window->Excel();
}

void frmMain::SearchResultsAgain() {
  ResultsCommands* window = ActiveResultsWindow();
  if (!window) {
    ShowMessage(m_context.app(), QStringLiteral("Search Results Again"),
                QStringLiteral("Activate the Search Results window, by clicking on it, so "
                               "Vorlane can tell which window to search over again."));
    return;
  }
  window->ReSearch();
}

void frmMain::SetToPrint(const QList<QAction*>& Menu, int Index) {
  ResultsCommands* window = ActiveResultsWindow();
  // value returns null for an index outside the list, so a bad Index does nothing, as does no
  // active results window.
  const QAction* item = Menu.value(Index - 1);
  if (!window || !item) return;
  const QString message = QStringLiteral(
      "Please wait, while Vorlane processes your request.  This may take a few minutes.");
  window->SetToPrint(Index == 1, item->text(), message);
}

void frmMain::optionsDoubleCheck() {
  // The action has already flipped its check mark.
  const bool on = m_mnuOptions[0]->isChecked();
  // Stored as "True" or "False", which readBoolean reads back in load.
  m_context.settings().setValue(Section, QStringLiteral("dblchkedtseq"),
                                on ? QStringLiteral("True") : QStringLiteral("False"));
  m_context.app().setFastSetToPrint(!on);
}

}  // namespace vorlane
