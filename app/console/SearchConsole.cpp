/*
 * Builds the search console: a caption, the request list beside the saved sets, the date range,
 * one of two rule editors and a row of joined buttons, stacked in a vertical layout whose rows are
 * placed by three small helper widgets. Button clicks and signals from the lists run the commands,
 * which read the children into the console's single search definition (m_search), hand a copy of
 * it to a new results window, or store it through the IO manager. Refining swaps the global editor
 * for one request rule's field editor and back. Each switch of mode and each resize of the shown
 * editor runs FitWidth, so the console's fixed width follows that editor. While hiding, the layout
 * is disabled and Arrange does nothing.
 */
#include "app/console/SearchConsole.h"

#include "app/console/ConsolePictures.h"
#include "app/console/ConsoleSearch.h"
#include "app/console/DateControl.h"
#include "app/console/RequestControl.h"
#include "app/console/SavedSearches.h"
#include "app/console/frmSaveSearch.h"
#include "app/criteria/CriteriaControl.h"
#include "app/criteria/FieldCriteriaControl.h"
#include "app/database/IOManager.h"
#include "app/model/AutomationDate.h"
#include "app/model/Text.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/BusyPane.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ToolbarPictures.h"
#include "app/shell/frmDialog.h"
#include "kordocs/EnumStrings.h"
#include "platform/text/CaseFold.h"
#include "platform/waits/SynchronousWait.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace vorlane {

using platform::widgets::JoinedButton;
using platform::widgets::roundHalfEven;
using platform::widgets::verdanaFont;

namespace {

// Set names are the same letter case aside, as the database tells them.
bool SameName(const QString& a, const QString& b) {
  return platform::text::compareFolded(a, b) == 0;
}

}  // namespace

// The request types and the saved sets side by side: each 0.99 / 2 of the width, one flush left,
// the other flush right.
class SearchConsole::ListsRow : public QWidget {
 public:
  ListsRow(QWidget* parent) : QWidget(parent) {
    // Ignored vertically, so the layout hands this row whatever height its stretch earns, whatever
    // the lists' own hints say.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  }
  // Must be called before the first resize, because resizeEvent uses both pointers without a
  // check; the constructor does this before the row joins the layout.
  void setLists(QWidget* left, QWidget* right) {
    m_left = left;
    m_right = right;
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // Example: a width of 400 gives roundHalfEven(198.0) = 198, so the left list spans 0 to 198
    // and the right one 202 to 400, leaving a 4-pixel gap between them.
    const int half = roundHalfEven(width() * 0.99 / 2);
    m_left->setGeometry(0, 0, half, height());
    m_right->setGeometry(width() - half, 0, half, height());
  }

 private:
  QWidget* m_left = nullptr;
  QWidget* m_right = nullptr;
};

// Where the editors stand: at the top left, as wide as they make themselves, as high as the area.
class SearchConsole::EditorArea : public QWidget {
 public:
  EditorArea(QWidget* parent) : QWidget(parent) {
    // Ignored vertically, so the editor area shares the leftover height with the lists instead of
    // following the editors' hints.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  }
  void setEditors(QWidget* global, QWidget* field) {
    m_global = global;
    m_field = field;
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The hidden editor is placed as well, so it already has the right height when refining shows
    // it; a zero height is skipped while the layout is still forming.
    for (QWidget* editor : {m_global, m_field})
      if (editor && height() > 0) editor->setGeometry(0, 0, editor->width(), height());
  }

 private:
  QWidget* m_global = nullptr;
  QWidget* m_field = nullptr;
};

// The bottom row: More and Less joined at the left, Search flush right with Save joined to its
// left, Clear centred, and while refining Cancel and OK joined just left of the centre.
class SearchConsole::ButtonRow : public QWidget {
 public:
  // A nested class, so it can read the console's private button members; it keeps a reference
  // because the console outlives its own child.
  ButtonRow(SearchConsole& console, QWidget* parent) : QWidget(parent), m_console(console) {}

 protected:
  // All seven buttons are moved on every resize, the hidden OK and Cancel included, so they stand
  // in place as soon as refining shows them.
  void resizeEvent(QResizeEvent*) override {
    const SearchConsole& c = m_console;
    const int sw = width();
    c.m_cmdMore->move(0, 0);
    c.m_cmdLess->move(c.m_cmdMore->joinPosition(), 0);
    c.m_cmdSearch->move(sw - c.m_cmdSearch->width(), 0);
    // Save's right edge is set to Search's x plus edgeOffset, so the two overlap by that offset
    // and look joined.
    c.m_cmdSave->move(c.m_cmdSearch->x() + c.m_cmdSearch->edgeOffset() - c.m_cmdSave->width(), 0);
    // Example: a width of 400 and a joinPosition of 80 put Cancel at 200 - 92 = 108 and OK at 188,
    // so the pair ends left of the centre.
    c.m_cmdCancel->move(
        roundHalfEven(sw / 2.0) - roundHalfEven(1.15 * c.m_cmdCancel->joinPosition()), 0);
    c.m_cmdOK->move(c.m_cmdCancel->x() + c.m_cmdCancel->joinPosition(), 0);
    // Example: a width of 400 and a Clear width of 90 put Clear at 200 - 45 = 155, centred.
    c.m_cmdClear->move(roundHalfEven(sw / 2.0 - c.m_cmdClear->width() / 2.0), 0);
  }

 private:
  SearchConsole& m_console;
};

// The lists are parented to m_lists and the editors to m_editors, which must already exist. This
// holds only because the header declares those members first; reordering the declarations would
// pass uninitialised parents.
SearchConsole::SearchConsole(ShellContext& Context, QWidget* parent)
    : ConsolePanel(parent),
      m_context(Context),
      m_settings(Context.settings()),
      m_lblCaption(new QLabel(this)),
      m_lists(new ListsRow(this)),
      m_lstView(new RequestControl(Context.app(), m_lists)),
      m_tvwView(new SavedSearches(Context.app(), m_lists)),
      m_datView(new DateControl(this)),
      m_editors(new EditorArea(this)),
      m_criView(new CriteriaControl(Context.app(), m_editors)),
      m_fldView(new FieldCriteriaControl(Context.app(), m_editors)),
      m_buttons(new ButtonRow(*this, this)) {
  setObjectName(QStringLiteral("conView"));
  m_lists->setLists(m_lstView, m_tvwView);
  m_editors->setEditors(m_criView, m_fldView);

  m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
  QFont captionFont = verdanaFont();
  captionFont.setBold(true);
  m_lblCaption->setFont(captionFont);
  m_lblCaption->setAlignment(Qt::AlignCenter);
  m_lblCaption->setTextFormat(Qt::PlainText);
  // Six pixels above the font height as padding. Ignored horizontally, so a long set name cannot
  // raise the width that FitWidth fixes.
  m_lblCaption->setFixedHeight(m_lblCaption->fontMetrics().height() + 6);
  m_lblCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

  m_lstView->setObjectName(QStringLiteral("lstView"));
  m_lstView->setCaption(QStringLiteral("Transactions and Lists"));
  m_tvwView->setObjectName(QStringLiteral("tvwView"));
  m_tvwView->setCaption(QStringLiteral("Saved Search Rule Sets"));
  m_datView->setObjectName(QStringLiteral("datView"));
  m_datView->setCaption(QStringLiteral("Date Range for QuickBooks Data"));
  m_criView->setObjectName(QStringLiteral("criView"));
  m_criView->setCaption(QStringLiteral("Global Search Rule Set"));
  m_criView->setBorderStyle(0);
  m_fldView->setObjectName(QStringLiteral("fldView"));
  m_fldView->setCaption(QStringLiteral("Search Rule Set"));
  m_fldView->setBorderStyle(0);
  // Refining() is read from fldView's visibility, so hiding it here starts the console in normal
  // mode.
  m_fldView->hide();
  // Lets eventFilter see the editors' resizes, so that the console width follows them.
  m_criView->installEventFilter(this);
  m_fldView->installEventFilter(this);

  // Three size classes for the strip buttons: More and Less, the text buttons, and the picture
  // buttons Save and Search.
  const QSize wide(1035, 420);
  const QSize narrow(900, 420);
  const QSize picture(600, 420);
  m_cmdMore = NewStripButton(QStringLiteral("cmdMore"), QStringLiteral("More"),
                             QStringLiteral("Add a search rule"), JoinedButton::bsLEFTEND, narrow,
                             m_buttons);
  m_cmdLess = NewStripButton(QStringLiteral("cmdLess"), QStringLiteral("Less"),
                             QStringLiteral("Remove last search rule"), JoinedButton::bsRIGHTEND,
                             narrow, m_buttons);
  m_cmdCancel = NewStripButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), QString(),
                               JoinedButton::bsLEFTEND, wide, m_buttons);
  m_cmdOK = NewStripButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), QString(),
                           JoinedButton::bsRIGHTEND, wide, m_buttons);
  m_cmdClear = NewStripButton(QStringLiteral("cmdClear"), QStringLiteral("Clear"),
                              QStringLiteral("Clear search all search rules"),
                              JoinedButton::bsSTANDALONE, wide, m_buttons);
  m_cmdSave =
      NewStripButton(QStringLiteral("cmdSave"), QString(), QStringLiteral("Save search rule(s)"),
                     JoinedButton::bsLEFTEND, picture, m_buttons);
  m_cmdSearch = NewStripButton(QStringLiteral("cmdSearch"), QString(),
                               QStringLiteral("Submit search request"), JoinedButton::bsRIGHTEND,
                               picture, m_buttons);
  m_cmdSearch->setIcon(SearchIcon());
  m_cmdSearch->setIconSize(QSize(20, 20));
  m_cmdSave->setIcon(ToolbarIcon(QStringLiteral("export")));
  m_cmdSave->setIconSize(QSize(20, 20));
  // Save stays off until a change is reported; Less stays off until More adds a row.
  m_cmdSave->setEnabled(false);
  m_cmdLess->setEnabled(false);
  m_cmdOK->hide();
  m_cmdCancel->hide();
  // Fixed to Search's height, so all the stretch goes to the lists and the editors.
  m_buttons->setFixedHeight(m_cmdSearch->height());

  connect(m_cmdSearch, &JoinedButton::clicked, this, &SearchConsole::Search);
  connect(m_cmdSave, &JoinedButton::clicked, this, &SearchConsole::Save);
  connect(m_cmdClear, &JoinedButton::clicked, this, &SearchConsole::Clear);
  connect(m_cmdMore, &JoinedButton::clicked, this, &SearchConsole::More);
  connect(m_cmdLess, &JoinedButton::clicked, this, &SearchConsole::Less);
  connect(m_cmdOK, &JoinedButton::clicked, this, &SearchConsole::OK);
  connect(m_cmdCancel, &JoinedButton::clicked, this, &SearchConsole::Cancel);
  connect(m_lstView, &RequestControl::RefineRules, this, &SearchConsole::RefineRules);
  // Column changes enable Save only in normal mode; while refining, Save stays disabled until OK
  // or Cancel.
  connect(m_lstView, &RequestControl::EditColumns, this, [this] {
    if (m_criView->isVisibleTo(this)) m_cmdSave->setEnabled(true);
  });
  connect(m_lstView, &RequestControl::ClearRules, this, [this] {
    // Refining is left first, then Save is enabled whatever the change flags say.
    if (Refining()) Cancel();
    m_cmdSave->setEnabled(true);
  });
  // The field editor is not connected here; its changes count through OK and through UpdateSave in
  // ReturnToNormal.
  connect(m_lstView, &RequestControl::Change, this, &SearchConsole::UpdateSave);
  connect(m_criView, &CriteriaControl::Change, this, &SearchConsole::UpdateSave);
  connect(m_tvwView, &SavedSearches::UseThis, this, &SearchConsole::UseThis);
  connect(m_tvwView, &SavedSearches::ExecuteThis, this, &SearchConsole::ExecuteThis);
  connect(m_tvwView, &SavedSearches::Deleted, this, &SearchConsole::SavedSetDeleted);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_lblCaption);
  layout->addWidget(m_lists, 1);
  layout->addWidget(m_datView);
  layout->addWidget(m_editors, 1);
  layout->addWidget(m_buttons);

  QWidget* chain[] = {m_lstView,   m_tvwView,  m_datView,  m_criView, m_fldView,
                      m_cmdMore,   m_cmdLess,  m_cmdCancel, m_cmdOK,  m_cmdClear,
                      m_cmdSave,   m_cmdSearch};
  // Tab moves through the array in order, from the request list to Search.
  for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);

  // Run once here so that the fixed width is set before the console is first shown.
  Arrange();
}

SearchConsole::~SearchConsole() = default;

void SearchConsole::InitControl() {
  // Emptied first, so a second InitControl does not add the rows twice.
  m_lstView->ClearRows();
  if (const kordocs::EnumStrings* vocabulary = m_context.app().enumStrings()) {
    for (int type = 1; type <= 35; ++type) {
      if (type == 14) continue;
      const auto code = static_cast<kordocs::RequestTypes>(type);
      // Each row is added together with a rule of the same type in RequestSearchRules, and its
      // tick comes from the settings.
      m_lstView->AddRow(vocabulary->QueryName(code), vocabulary->RequestTitle(code), type,
                        m_settings.Include(type));
      m_lstView->RequestSearchRules().Add(type);
    }
  }
  // The dates are loaded from the settings even when there is no vocabulary.
  m_datView->setFromDate(m_settings.FromDate());
  m_datView->setToDate(m_settings.ToDate());
  m_datView->setDateFilterType(m_settings.DateFilter());
}

void SearchConsole::setIOManager(IOManager* value) { m_tvwView->setIOManager(value); }

void SearchConsole::Clear() {
  // Cancel runs first, so the field editor is closed and the normal buttons are back before the
  // editors are emptied.
  if (Refining()) Cancel();
  m_lstView->Clear();
  m_search.Clear();
  m_fldView->Clear();
  m_criView->Clear();
  m_lblCaption->clear();
  m_cmdSave->setEnabled(false);
}

void SearchConsole::setHiding(bool value) {
  m_hiding = value;
  // While hiding, the layout stops placing children; showing again runs Arrange to catch up on the
  // resizes that were missed.
  layout()->setEnabled(!value);
  if (!value) Arrange();
}

void SearchConsole::RefreshDefaultColumns() {
  // Qualified with vorlane:: to reach the free function in ConsoleSearch; an unqualified call
  // would find this member and recurse.
  vorlane::RefreshDefaultColumns(m_lstView->RequestSearchRules(), m_context.app().tagTable());
}

// --- searching and saving --------------------------------------------------------------------

bool SearchConsole::BuildSearch() {
  // On failure m_search is left untouched, so the previous definition stays.
  if (!ValidateSearch(m_context.app(), *m_lstView)) return false;
  BuildSearchObject(m_search, m_criView->Examinors(), *m_datView, *m_lstView,
                    m_context.app().tagTable(), m_settings);
  return true;
}

void SearchConsole::Search() {
  if (!BuildSearch()) return;
  QPointer<frmSearchResults> window = new frmSearchResults(m_context);
  // The results window gets its own copy, so the Clear at the end does not empty the search it
  // runs.
  m_search.Copy(window->SearchObject(), 0);
  window->setWindowTitle(window->SearchObject().Caption());
  window->tmrCheck()->start();
  window->busyView()->setCaption(QStringLiteral("Initializing, please wait ..."));
  ShowChildWindow(MdiAreaOf(this), window);
  emit ArrangeNeeded();
  // The window lives on by itself: it may even be gone again (an error pop-up closes windows).
  if (window) window->SetDisplay(false);
  if (window) window->Start();
  // Runs after every search that passed BuildSearch, ExecuteThis included.
  Clear();
}

void SearchConsole::Save() {
  if (!BuildSearch()) return;
  // Lives on the stack: each loop pass shows the same dialog again, with the name and description
  // already typed.
  frmSaveSearch dialog(m_context, window());
  dialog.setMessage(QStringLiteral("Enter a name for the search rule(s).  You can optionally "
                                   "enter a brief description ") +
                    QStringLiteral("about the search rules."));
  dialog.setSearchName(m_search.Name());
  dialog.setDescription(m_search.Description());
  IOManager* io = m_context.ioManager();
  for (;;) {
    if (m_runSaveDialog)
      m_runSaveDialog(dialog);
    else
      platform::waits::RunModal(dialog);
    // Any value other than 1 (Save) ends the command: 2 after Cancel, or 5 when the dialog was
    // closed in another way.
    if (dialog.ButtonPressed() != 1) return;

    // The old ID, name and description are kept so that a failed save leaves the definition as it
    // was.
    const int id = m_search.ID();
    const QString name = m_search.Name();
    const QString description = m_search.Description();
    // Under another name the definition is stored as a new set: the one it came from stays.
    if (!SameName(dialog.SearchName(), name)) m_search.setID(0);
    m_search.setName(dialog.SearchName());
    m_search.setDescription(dialog.Description());
    // Without an IO manager the save counts as failed.
    const bool saved = io && io->SaveSearchObject(&m_search);
    // Refreshed on failure too, so the list shows whatever the store now holds.
    m_tvwView->Refresh();
    if (saved) {
      // The definition now stands for the set just stored.
      m_search.setID(io->SavedID());
      m_lblCaption->setText(dialog.SearchName());
      return;
    }
    m_search.setID(id);
    m_search.setName(name);
    m_search.setDescription(description);
    // Declining to replace the set of that name means entering another: back to the name.
    if (!io || !io->SaveDeclined()) return;
    dialog.ReturnToName();
  }
}

void SearchConsole::UseThis() {
  // Runs before the lookup, so with no saved set chosen the console is left cleared.
  Clear();
  const std::shared_ptr<SearchObject2> set = m_tvwView->SearchObject();
  if (!set) return;
  set->Copy(m_search, 0);
  m_lblCaption->setText(m_search.Name());
  // The stored dates are automation dates and are converted before the date control gets them.
  m_datView->setFromDate(FromAutomationDate(m_search.FromDate()).date());
  m_datView->setToDate(FromAutomationDate(m_search.ToDate()).date());
  m_datView->setDateFilterType(m_search.DateFilter());
  ShowSearchRows(m_search, *m_lstView);
  m_criView->LoadExaminors(m_search.Examinors());
}

void SearchConsole::ExecuteThis() {
  UseThis();
  // When no set was chosen, UseThis leaves every row unticked, so BuildSearch stops the search
  // with its notice.
  Search();
}

void SearchConsole::SavedSetDeleted(const QString& Name) {
  // A blank current name never matches, so deleting a set cannot reset an unnamed definition.
  if (IsBlank(m_search.Name()) || !SameName(m_search.Name(), Name)) return;
  // The definition no longer stands for a stored set; its rules stay.
  m_search.setID(0);
  m_search.setName(QString());
  m_search.setDescription(QString());
  m_lblCaption->clear();
}

// --- modes --------------------------------------------------------------------------------------

bool SearchConsole::Refining() const { return m_fldView->isVisibleTo(this); }

void SearchConsole::UpdateSave() {
  m_cmdSave->setEnabled(m_lstView->Changed() || m_fldView->Changed() || m_criView->Changed());
}

void SearchConsole::RefineRules(RequestSearchRule* Rule) {
  // A null rule is ignored and leaves the mode as it is.
  if (!Rule) return;
  // Must run before m_refined is replaced at the assignment below, because OK writes to the rule
  // that is open now, not to the new one.
  if (Refining() && m_fldView->Changed() &&
      AskKeepFieldRules(m_context.app(), *m_fldView, QString()))
    OK();
  m_cmdClear->setEnabled(false);
  m_cmdClear->hide();
  m_criView->hide();
  m_refined = Rule;
  m_fldView->setRequestType(Rule->RequestType());
  m_fldView->LoadFieldExaminors(Rule->FieldExaminors());
  m_fldView->show();
  // Less is enabled only when the editor holds more than one row.
  m_cmdLess->setEnabled(m_fldView->Count() > 1);
  m_cmdOK->setToolTip(QStringLiteral("Set ") + m_fldView->Title());
  m_cmdOK->show();
  m_cmdCancel->setToolTip(QStringLiteral("Cancel ") + m_fldView->Title());
  m_cmdCancel->show();
  m_cmdSearch->setEnabled(false);
  m_cmdSave->setEnabled(false);
  Arrange();
  emit ArrangeNeeded();
}

void SearchConsole::OK() {
  // m_refined is null until the first refining, and then OK only returns to normal mode.
  if (m_refined) {
    // An editor holding no data clears the rule's field rules instead of copying empty rows into
    // it.
    if (m_fldView->ContainsData())
      m_fldView->FieldExaminors().Copy(m_refined->FieldExaminors(), 0);
    else
      m_refined->FieldExaminors().Clear();
    if (m_fldView->Changed()) m_cmdSave->setEnabled(true);
  }
  ReturnToNormal();
}

void SearchConsole::Cancel() { ReturnToNormal(); }

void SearchConsole::ReturnToNormal() {
  m_fldView->hide();
  m_cmdCancel->hide();
  m_cmdOK->hide();
  m_criView->show();
  // Less is disabled only when exactly one global row remains.
  m_cmdLess->setEnabled(m_criView->Count() != 1);
  m_cmdSearch->setEnabled(true);
  m_cmdClear->setEnabled(true);
  m_cmdClear->show();
  UpdateSave();
  Arrange();
  emit ArrangeNeeded();
}

void SearchConsole::More() {
  // Acts on whichever editor is shown; Less becomes usable once that editor has a row.
  if (m_criView->isVisibleTo(this)) {
    m_criView->More();
    if (m_criView->Count() > 0) m_cmdLess->setEnabled(true);
  } else if (Refining()) {
    m_fldView->More();
    if (m_fldView->Count() > 0) m_cmdLess->setEnabled(true);
  }
}

void SearchConsole::Less() {
  if (m_criView->isVisibleTo(this)) {
    m_criView->Less();
    // When one row remains Less is disabled, so the last row cannot be removed with the button.
    if (m_criView->Count() == 1) m_cmdLess->setEnabled(false);
  } else if (Refining()) {
    m_fldView->Less();
    if (m_fldView->Count() == 1) m_cmdLess->setEnabled(false);
  }
}

// --- layout -------------------------------------------------------------------------------------

void SearchConsole::Arrange() {
  // While hiding nothing is fitted or laid out, and setHiding(false) repeats this.
  if (m_hiding) return;
  FitWidth();
  // Invalidate, then activate, so the geometry is recomputed now rather than on a later pass of
  // the event loop.
  layout()->invalidate();
  layout()->activate();
}

void SearchConsole::FitWidth() {
  // The cast gives both branches of the conditional one type.
  QWidget* shown = Refining() ? static_cast<QWidget*>(m_fldView) : m_criView;
  // Example: an editor 520 wide and dates that need 480 give 520; an editor 300 wide gives 480.
  const int wanted = std::max(shown->width(), m_datView->minimumSizeHint().width());
  // Only a real change calls setFixedWidth, so a repeated fit causes no extra resize.
  if (minimumWidth() != wanted || maximumWidth() != wanted) setFixedWidth(wanted);
}

bool SearchConsole::eventFilter(QObject* watched, QEvent* event) {
  // An editor makes itself as wide as its rows need: the console follows the shown one.
  if (event->type() == QEvent::Resize && (watched == m_criView || watched == m_fldView) &&
      static_cast<QWidget*>(watched)->isVisibleTo(this) && !m_hiding)
    FitWidth();
  // The event is always passed on; the filter never consumes it.
  return ConsolePanel::eventFilter(watched, event);
}

void SearchConsole::keyPressEvent(QKeyEvent* event) {
  // Escape without modifiers cancels only while refining; every other key reaches the base panel.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && Refining()) {
    Cancel();
    return;
  }
  ConsolePanel::keyPressEvent(event);
}

}  // namespace vorlane
