/*
 * Console builds its two tabs, links them, and restores the last inputs from ConsoleSettings while
 * it is constructed. RunSearch reads both tabs into a SearchObject and writes the inputs back to
 * the same settings section. Only then does it decide whether to open a results window, so the
 * settings hold the last run's inputs either way. Ownership of the SearchObject passes to the
 * results window. DockQuickSearch creates a Console, docks it in frmMain and links SearchDone to
 * re-arranging the child windows.
 */
#include "app/legacy/Console.h"

#include "app/console/ConsoleSearch.h"
#include "app/console/ConsoleSettings.h"
#include "app/legacy/Includes.h"
#include "app/legacy/SearchTabs.h"
#include "app/model/AutomationDate.h"
#include "app/model/SearchObject.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/ConsolePanel.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmMain.h"
#include "kordocs/EnumStrings.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorlane {

namespace {

// These are the defaults used when the stored maximum or word-scan type is absent or unusable.
constexpr int DefaultMax = 5000;
constexpr int DefaultWordScan = 1;

// The date is taken at the start of its day before conversion, so the stored number carries no
// time of day.
double automationDate(const QDate& date) { return ToAutomationDate(date.startOfDay()); }

}  // namespace

Console::Console(ShellContext& Context, QWidget* parent)
    : QWidget(parent),
      m_context(Context),
      m_tabs(new QTabWidget(this)),
      m_search(new vorlane::Search(Context.app())),
      m_options(new General(Context.app())) {
  setObjectName(QStringLiteral("Console"));
  m_tabs->setObjectName(QStringLiteral("tabView"));
  m_tabs->addTab(m_search, QStringLiteral("Search"));
  // The tab order matters: HelpContextID treats index 1 as Options and every other index as
  // Search.
  m_tabs->setTabToolTip(0, QStringLiteral("Specifies and starts the search"));
  m_tabs->addTab(m_options, QStringLiteral("Options"));
  m_tabs->setTabToolTip(1, QStringLiteral("Sets search options"));
  m_tabs->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tabs);

  // Both tabs raise StartSearch, so a search from either one runs the same RunSearch over both
  // tabs' inputs.
  connect(m_search, &Search::StartSearch, this, &Console::RunSearch);
  connect(m_options, &General::StartSearch, this, &Console::RunSearch);
  // Each words box shows what is typed in the other; setting the text a box already holds
  // raises nothing, so one exchange ends it.
  connect(m_search, &Search::ChangeWords, m_options, &General::setSearchWords);
  connect(m_options, &General::ChangeWords, m_search, &Search::setSearchWords);

  restoreInputs();
}

Console::~Console() = default;

int Console::HelpContextID() const {
  // Any index but 1, including -1 when no tab is current, gives the Search help context.
  return m_tabs->currentIndex() == 1 ? OptionsHelpContext : SearchHelpContext;
}

void Console::restoreInputs() {
  const ConsoleSettings settings(m_context.settings());
  m_options->setDateFilterType(settings.DateFilter());
  for (int type = 1; type <= IncPal::Count; ++type)
    m_options->Checked(type, settings.Include(type));
  m_options->setMaxSearch(settings.Number(QStringLiteral("max"), DefaultMax));
  m_search->setFromDate(settings.FromDate());
  m_search->setToDate(settings.ToDate());
  m_search->setSearchWords(settings.Text(QStringLiteral("search")));
  const int scan = settings.Number(QStringLiteral("wordscan"), DefaultWordScan);
  // A stored value outside 1 to 4, such as 7, falls back to DefaultWordScan rather than reaching
  // the tab.
  m_search->setWordScanType(scan >= 1 && scan <= 4 ? scan : DefaultWordScan);
}

void Console::RunSearch() {
  ConsoleSettings settings(m_context.settings());
  const kordocs::EnumStrings fallback;
  // When the app has no vocabulary, a default EnumStrings supplies the query names, so the loop
  // below still has one.
  const kordocs::EnumStrings& vocabulary =
      m_context.app().enumStrings() ? *m_context.app().enumStrings() : fallback;

  auto search = std::make_unique<vorlane::SearchObject>();
  search->setDateFilter(m_options->DateFilterType());
  // Each stored value is read back from the SearchObject rather than from the tab, so the settings
  // keep what the search holds.
  settings.setDateFilter(search->DateFilter());
  for (int type = 1; type <= IncPal::Count; ++type) {
    if (m_options->IsChecked(type))
      search->IncludeItems().Add(vocabulary.QueryName(static_cast<kordocs::RequestTypes>(type)),
                                 type);
    settings.setInclude(type, m_options->IsChecked(type));
  }
  search->setMax(m_options->MaxSearch());
  search->setFromDate(automationDate(m_search->FromDate()));
  search->setToDate(automationDate(m_search->ToDate()));
  search->setSearch(m_search->SearchWords());
  search->setWordScan(m_search->WordScanType());
  settings.setNumber(QStringLiteral("max"), search->Max());
  settings.setFromDate(FromAutomationDate(search->FromDate()).date());
  // The dates round-trip through the automation number and are stored as plain dates.
  settings.setToDate(FromAutomationDate(search->ToDate()).date());
  settings.setText(QStringLiteral("search"), search->Search());
  settings.setNumber(QStringLiteral("wordscan"), search->WordScan());

  // With no type ticked there is nothing to query, so no window opens.
  if (search->IncludeItems().Count() > 0) {
    auto* window = new frmResults(m_context);
    window->setImageList(m_images);
    window->setWindowTitle(search->Caption());  // puts a reversed range in order first
    // The check timer runs from before the window is shown.
    window->tmrCheck()->start();
    // Shown before the search is handed over, so that its busy pane covers the window as shown.
    ShowChildWindow(MdiAreaOf(this), window);
    // The window takes ownership of the search, and search is empty after this line.
    window->setSearchObject(std::move(search));
  } else {
    ShowInvalidSearch(m_context.app());  // the inputs are kept all the same
  }
  // This signal is raised after both branches, so the host re-arranges windows even when the
  // search was refused.
  emit SearchDone();
}

void Console::keyPressEvent(QKeyEvent* event) {
  // Only a bare F1 opens help. Shift+F1 and other keys go on to QWidget.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    ShowHelpContext(m_context, window(), HelpContextID());
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- the host ----

Console* DockQuickSearch(ShellContext& Context, frmMain& Main) {
  // Every panel from this host gets the classic window icons, which RunSearch hands to each
  // results window.
  auto* panel = new Console(Context);
  panel->setImageList(ClassicWindowIcons());
  Main.AddDockPanel(panel, QStringLiteral("Quick Search"));
  // Main is the receiver, so the connection ends when Main is destroyed.
  QObject::connect(panel, &Console::SearchDone, &Main, &frmMain::ArrangeChildWindows);
  return panel;
}

}  // namespace vorlane
