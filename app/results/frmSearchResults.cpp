/*
 * Runs one search and shows its results, one tab per included request. Start sends one request per
 * item through the LinkClient. Each Response stores the XML on its item and queues a fill on
 * mRunner, which filters the records into that item's list model and updates the item's message.
 * Each tab page stacks the list view over a notice label, and the notice shows while the list has
 * no rows. A 500 ms timer ticks the busy pane and, once every item is done, stops; the pane then
 * slides away and the menus follow through MsgInterface. ReSearch opens frmReSearch; its Search
 * signal copies the rules back, and ReFilter runs the fills again over the stored responses
 * without asking the server. mClosing, set on the first close, makes later callbacks return early.
 */
#include "app/results/frmSearchResults.h"

#include "app/database/IOManager.h"
#include "app/results/ListExport.h"
#include "app/results/ResultsBusy.h"
#include "app/results/ResultsMenus.h"
#include "app/results/frmExcel.h"
#include "app/results/frmReSearch.h"
#include "app/shell/BusyPane.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "kordocs/EnumStrings.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

namespace vorlane {

using platform::widgets::fromOleColor;
using platform::widgets::toPixels;
using platform::widgets::verdanaFont;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// An item shows this message from the arrival of its response until its fill reports progress.
const QString kReceived = QStringLiteral("Received records, please wait ...");

// The rules a fill tests with: its own copy, so that the window may replace its search meanwhile.
struct FillRules {
  // Only the Examinors are copied into it, in MakeFill.
  SearchObject2 search;
  IncItem item;
};

}  // namespace

// One list: its tab's page shows the view, or the notice in its place while the list has no rows.
struct frmSearchResults::List {
  QStackedWidget* page = nullptr;
  QTreeView* view = nullptr;
  ResultsListModel* model = nullptr;
  QLabel* notice = nullptr;
  // Filled by the list's fill. RecordNodeByKey reads from it only while it belongs to the item's
  // current response.
  RecordIndex records;
  bool stopsAtMax = false;  // its answer held the search's maximum of records
};

frmSearchResults::frmSearchResults(ShellContext& Context, QWidget* parent)
    : QWidget(parent),
      mContext(Context),
      mLblFile(new QLabel(this)),
      mTabView(new QTabWidget(this)),
      mBusyView(new BusyPane(this)),
      mBusySlide(new QPropertyAnimation(mBusyView, "pos", this)) {
  setWindowIcon(AppIcon());
  setAttribute(Qt::WA_DeleteOnClose);

  mLblFile->setObjectName(QStringLiteral("lblFile"));
  mLblFile->setText(QString());
  mLblFile->setFont(verdanaFont());
  mLblFile->setAutoFillBackground(true);
  QPalette band = mLblFile->palette();
  band.setColor(QPalette::WindowText, fromOleColor(0x00ECFF));
  band.setColor(QPalette::Window, fromOleColor(0x006400));
  mLblFile->setPalette(band);
  mLblFile->setTextFormat(Qt::PlainText);

  mTabView->setObjectName(QStringLiteral("tabView"));
  // Later tabs get their pages from ListAt when they are first needed.
  mTabView->addTab(ListAt(0).page, QString());  // tab 1 exists from the start
  // Tab changes made while SetDisplay builds the tabs are ignored; SetDisplay calls tabView_Click
  // once at its end.
  connect(mTabView, &QTabWidget::currentChanged, this, [this] {
    if (!mBuildingTabs) tabView_Click();
  });

  mBusyView->setObjectName(QStringLiteral("busyView"));
  mBusySlide->setDuration(250);
  // The pane is hidden when its slide ends.
  connect(mBusySlide, &QPropertyAnimation::finished, mBusyView, &QWidget::hide);

  mTmrCheck.setInterval(500);
  connect(&mTmrCheck, &QTimer::timeout, this, &frmSearchResults::tmrCheck_Timer);
  // Idle ends only a refilter; fills started by responses finish through EndBusyWhenAllDone.
  connect(&mRunner, &SliceRunner::Idle, this, [this] {
    if (mReFiltering) ReFilterDone();
  });

  InitResults();
  // The timer is running when LayoutWindow runs, so the busy pane covers the window from the
  // start.
  mTmrCheck.start();
  resize(toPixels(9000, 5400));
  LayoutWindow();
}

frmSearchResults::~frmSearchResults() { mRunner.Stop(); }

void frmSearchResults::InitResults() {
  mVersion.clear();
  // NewLinkClient may return null. Start then marks every item as failed instead of sending.
  if (!mInt) {
    mInt = mContext.NewLinkClient();
    if (mInt) {
      mInt->setOwnerID(mContext.app().NextOwnerID());
      connect(mInt.get(), &LinkClient::Response, this, &frmSearchResults::mInt_Response);
      connect(mInt.get(), &LinkClient::Message, this, &frmSearchResults::mInt_Message);
      connect(mInt.get(), &LinkClient::PopUp, this, &frmSearchResults::mInt_PopUp);
    }
  }
}

// --- public members -----------------------------------------------------------------------------

void frmSearchResults::ReSearch() {
  // Ignored while closing or refiltering. The dialog is created once and reloaded from the current
  // search on every call.
  if (mClosing || mReFiltering) return;
  if (!mFrmReSearch) {
    mFrmReSearch = new frmReSearch(mContext, this);
    connect(mFrmReSearch, &frmReSearch::Search, this, &frmSearchResults::mFrm_Search);
  }
  mFrmReSearch->setSearchObject(mSearchObject);
  mFrmReSearch->setWindowModality(Qt::ApplicationModal);
  mFrmReSearch->show();
  mFrmReSearch->raise();
  mFrmReSearch->activateWindow();
}

int frmSearchResults::OwnerID() const { return mInt ? mInt->OwnerID() : 0; }

// For each item whose Index lies in 1..MaxLists: the tab of list index-1 is created if it is
// missing, titled and tagged with the item's name, and gets the item's columns. Items out of range
// are skipped.
void frmSearchResults::SetDisplay(bool) {
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  mBuildingTabs = true;
  for (IncItem* item : mSearchObject.IncludeItems()) {
    const int index = item->Index();
    if (index < 1 || index > MaxLists) continue;
    List& list = ListAt(index - 1);
    const QString title =
        vocabulary ? vocabulary->RequestTitle(kordocs::RequestTypes(item->RequestType())) : QString();
    int tab = mTabView->indexOf(list.page);
    if (tab < 0) tab = mTabView->insertTab(index - 1, list.page, QString());
    mTabView->setTabText(tab, title);
    mTabView->tabBar()->setTabData(tab, item->Name());
    for (const DisplayColumn* column : item->DisplayColumns())
      list.model->AddColumn(column->Tag() ? column->Tag()->TagName() : QString(),
                            column->Heading(), column->Tag() ? column->Tag()->DataTypeCode() : 0);
    // Each column at least as wide as its heading.
    QHeaderView* header = list.view->header();
    // 1440 twips is the header's default section size, set in ListAt; a wider heading widens its
    // column.
    for (int column = 0; column < list.model->ColumnCount(); ++column)
      header->resizeSection(column,
                            std::max(header->defaultSectionSize(), header->sectionSizeHint(column)));
    RefreshList(index - 1);
  }
  mBuildingTabs = false;
  LayoutWindow();
  // The first tab is selected, and tabView_Click updates the menus, since currentChanged was
  // suppressed.
  mTabView->setCurrentIndex(0);
  tabView_Click();
}

void frmSearchResults::Start() {
  mBusyView->setCaption(QStringLiteral("Processing search request, please wait ..."));
  // Answers may come inside AddRequest; the items are listed first.
  std::vector<int> indexes;
  // The indexes are copied first because answers may arrive inside AddRequest and change the
  // items. Each item is therefore looked up again by its index.
  for (const IncItem* item : mSearchObject.IncludeItems()) indexes.push_back(item->Index());
  // The QPointer becomes null if the window is deleted during AddRequest.
  QPointer<frmSearchResults> self(this);
  for (int index : indexes) {
    IncItem* item = ItemWithIndex(index);
    if (!item || mClosing) continue;
    if (!mInt) {
      item->setMessage(QStringLiteral("The link server could not be reached."));
      item->setDone(true);
      RefreshList(index - 1);
      continue;
    }
    mInt->AddRequest(mSearchObject.FromDate(), mSearchObject.ToDate(),
                     kordocs::DateFilterTypes(mSearchObject.DateFilter()), mSearchObject.Max(),
                     QString(), item->Name(), XmlFileName(mContext.app(), item->RequestType()),
                     kordocs::RequestTypes(item->RequestType()));
    if (!self || !mInt) return;  // closed by an event raised inside the call
    const korqbcom::CallError error = mInt->LastError();
    // An error number of 0 means the request was sent.
    if (error.Number == 0) continue;
    item = ItemWithIndex(index);
    if (!item) continue;
    // Without a description the message is built from the number; for example, error 5 gives "The
    // request could not be sent (error 5).".
    item->setMessage(error.Description.isEmpty()
                         ? QStringLiteral("The request could not be sent (error %1).").arg(error.Number)
                         : error.Description);
    item->setDone(true);
    RefreshList(index - 1);
  }
  // Covers the case in which every item failed at once and no answer will come.
  EndBusyWhenAllDone();
}

bool frmSearchResults::Export(int& RequestType, const QString& FileName, SaveFileDialog& Dialog,
                              const QString& Path, int& Filter, bool Silent) {
  const IncItem* item = mSearchObject.IncludeItems().ItemByRequestType(RequestType);
  // An unknown request type gives index -1, so a null list is passed to ExportListFile.
  const int index = item ? item->Index() - 1 : -1;
  const QAbstractItemModel* list = index >= 0 && index < MaxLists ? ListModel(index) : nullptr;
  return ExportListFile(mContext.app(), list, FileName, Dialog, Path, Filter, Silent);
}

void frmSearchResults::Excel() {
  auto* book = new frmExcel(mContext);
  book->setWindowTitle(windowTitle() + QStringLiteral(" [Excel WorkBook]"));
  ShowChildWindow(MdiAreaOf(this), book);
  if (MsgInterface* hub = mContext.msgInterface()) hub->Arrange();

  // One sheet per included request, named as its tab, with the columns' data types.
  std::vector<SheetSource> sources;
  for (IncItem* item : mSearchObject.IncludeItems()) {
    const int index = item->Index() - 1;
    if (index < 0 || index >= MaxLists) continue;
    const List& list = ListAt(index);
    const int tab = mTabView->indexOf(list.page);
    QList<int> types;
    // Each column's type is looked up through the column key in the item's DisplayColumns; a
    // column without a tag gets type 0.
    for (int column = 0; column < list.model->ColumnCount(); ++column) {
      const DisplayColumn* shown = item->DisplayColumns().Item(list.model->ColumnKey(column));
      types << (shown && shown->Tag() ? shown->Tag()->DataTypeCode() : 0);
    }
    const QString name = tab >= 0 ? mTabView->tabText(tab) : QString();
    sources.push_back(ListSheetSource(*list.model, name, types));
  }
  book->WriteBook(std::move(sources));
}

// --- lists --------------------------------------------------------------------------------------

void frmSearchResults::FillList(IncItem& Item) {
  const int index = Item.Index();
  if (index < 1 || index > MaxLists || mClosing) return;
  // mPendingFills counts the fills queued for one item index. The item is marked done only when
  // the last of them finishes.
  ++mPendingFills[index];
  // The job is built only when the runner reaches it, so it uses the item's response and the rules
  // current at that moment.
  mRunner.Enqueue([this, index] { return MakeFill(index); });
}

std::unique_ptr<SliceJob> frmSearchResults::MakeFill(int ItemIndex) {
  IncItem* item = ItemWithIndex(ItemIndex);
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  // Returns no job when the item is gone or there is no vocabulary, and undoes the pending count
  // so the count stays balanced.
  if (!item || !vocabulary) {
    --mPendingFills[ItemIndex];
    return nullptr;
  }
  List& list = ListAt(ItemIndex - 1);

  auto rules = std::make_shared<FillRules>();
  mSearchObject.Examinors().Copy(rules->search.Examinors(), 0);
  item->Copy(rules->item, 0);
  auto filter = std::make_shared<ResponseFilter>(rules->search, rules->item, *vocabulary);
  // A record becomes a row only if the filter finds it: its cells are the display values, and its
  // tooltip is the match text. The lambda holds the rules and the filter as shared pointers, so
  // both live as long as the fill.
  auto fill = std::make_unique<ListFill>(
      item->Response(), ResponseRecordNames(item->RequestType(), *vocabulary),
      [rules, filter](const Node& record, ResultsListModel::Row& row) {
        TestResult result = filter->TestRecord(record);
        if (!result.Found) return false;
        row.Cells = filter->DisplayValues(record);
        row.ToolTip = std::move(result.MatchText);
        return true;
      },
      *list.model, &list.records);

  fill->Progress = [this, ItemIndex](int read, int count, int hits) {
    IncItem* item = ItemWithIndex(ItemIndex);
    if (!item || mClosing) return;
    item->setMessage(ListFill::ProgressMessage(read, count, hits));
    RefreshList(ItemIndex - 1);
  };
  fill->Finished = [this, ItemIndex](const ListFill& done) {
    // The count is decreased before the closing check, so it stays right even while the window
    // closes.
    const int pending = --mPendingFills[ItemIndex];
    IncItem* item = ItemWithIndex(ItemIndex);
    if (!item || mClosing) return;
    item->setMessage(done.EndMessage(mSearchObject.Max()));
    // stopsAtMax makes RefreshList put a warning icon on the tab.
    ListAt(ItemIndex - 1).stopsAtMax = done.StopsAtMax(mSearchObject.Max());
    // A response that came meanwhile is filled next; the item is done after that one.
    if (pending <= 0) item->setDone(true);
    RefreshList(ItemIndex - 1);
    EndBusyWhenAllDone();
  };
  return fill;
}

// Only items with a stored response are filled again. Menus stay off while the fills run, and the
// runner's Idle signal ends the refilter. If the runner is not busy after queuing, ReFilterDone
// runs at once.
void frmSearchResults::ReFilter() {
  if (mReFiltering || mClosing) return;
  mReFiltering = true;
  MenusOff();
  show();
  LayoutWindow();
  for (IncItem* item : mSearchObject.IncludeItems())
    if (!item->Response().isEmpty()) FillList(*item);
  if (!mRunner.Busy()) ReFilterDone();
}

frmReSearch* frmSearchResults::ReSearchWindow() const { return mFrmReSearch; }

// The search-again window hid itself and asks for a new pass over the stored responses.
void frmSearchResults::mFrm_Search() {
  if (!mFrmReSearch || mClosing) return;
  // The rules are copied into the window's own search, so later fills use them.
  TakeSearchRules(mFrmReSearch->SearchObject(), mSearchObject);
  ReFilter();
}

void frmSearchResults::ReFilterDone() {
  mReFiltering = false;
  if (mClosing) return;
  LayoutWindow();
  UpdateMenus();
}

// Tests against the window's current search, not a copy. Without a vocabulary it returns a default
// TestResult.
TestResult frmSearchResults::TestRecord(IncItem& Item, const Node& Record) {
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  if (!vocabulary) return {};
  return ResponseFilter(mSearchObject, Item, *vocabulary).TestRecord(Record);
}

Document frmSearchResults::RecordNodeByKey(IncItem& Item, const QString& Key) {
  // A key that gives a negative position yields a null document.
  const int position = KeyPosition(Key);
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  if (position < 0 || !vocabulary) return {};
  const int index = Item.Index() - 1;
  // The list's record index is used only if it was built from this item's current response;
  // otherwise the record is read at that position from the stored response.
  if (index >= 0 && index < MaxLists && mLists[index] && mLists[index]->records.IsOf(Item.Response())) {
    Document record = mLists[index]->records.Record(position);
    if (!record.isNull()) return record;
  }
  return ReadRecordAt(Item.Response(), ResponseRecordNames(Item.RequestType(), *vocabulary),
                      position);
}

QString frmSearchResults::RecordIDByKey(IncItem& Item, const QString& Key) {
  const Document record = RecordNodeByKey(Item, Key);
  return record.isNull() ? QString() : RecordID(record.documentElement());
}

// --- parts --------------------------------------------------------------------------------------

frmSearchResults::List& frmSearchResults::ListAt(int Index) {
  // Lists are created on first use. at() throws when Index is out of range, so the public
  // accessors check the range first.
  std::unique_ptr<List>& slot = mLists.at(static_cast<size_t>(Index));
  if (slot) return *slot;
  slot = std::make_unique<List>();
  List& list = *slot;
  list.page = new QStackedWidget(this);
  list.model = new ResultsListModel(list.page);

  list.view = new QTreeView(list.page);
  list.view->setObjectName(QStringLiteral("lstView%1").arg(Index));
  list.view->setModel(list.model);
  list.view->setFont(verdanaFont());
  list.view->setRootIsDecorated(false);
  list.view->setItemsExpandable(false);
  list.view->setExpandsOnDoubleClick(false);
  list.view->setUniformRowHeights(true);
  list.view->setSelectionBehavior(QAbstractItemView::SelectRows);
  list.view->setSelectionMode(QAbstractItemView::SingleSelection);
  list.view->setAllColumnsShowFocus(true);
  list.view->setMouseTracking(true);
  list.view->viewport()->setAttribute(Qt::WA_Hover);
  // The list index is stored on both the view and its viewport, and both are filtered by this
  // window, so either can tell which list an event came from.
  list.view->setProperty("listIndex", Index);
  list.view->installEventFilter(this);
  list.view->viewport()->setProperty("listIndex", Index);
  list.view->viewport()->installEventFilter(this);
  QHeaderView* header = list.view->header();
  header->setSectionsMovable(false);
  header->setSectionsClickable(true);
  header->setStretchLastSection(false);
  // 1440 twips is the width a column gets before SetDisplay widens it for its heading.
  header->setDefaultSectionSize(toPixels(1440.0));
  ResultsListModel* model = list.model;
  connect(header, &QHeaderView::sectionClicked, this, [model, header](int column) {
    // The model sorts the list and returns the order, which the arrow then shows.
    const Qt::SortOrder order = model->SortByClick(column);
    header->setSortIndicator(column, order);
    header->setSortIndicatorShown(true);
  });
  // A refill keeps the list's sort, and so its arrow.
  connect(model, &QAbstractItemModel::modelReset, header, [model, header] {
    header->setSortIndicatorShown(model->SortColumn() >= 0);
    if (model->SortColumn() >= 0) header->setSortIndicator(model->SortColumn(), model->SortOrder());
  });

  list.notice = new QLabel(list.page);
  list.notice->setObjectName(QStringLiteral("lblNotice%1").arg(Index));
  list.notice->setAlignment(Qt::AlignCenter);
  list.notice->setWordWrap(true);
  list.notice->setTextFormat(Qt::PlainText);
  list.notice->setAutoFillBackground(true);
  QPalette colours = list.notice->palette();
  // Black background with green bold text.
  colours.setColor(QPalette::Window, fromOleColor(0x000000));
  colours.setColor(QPalette::WindowText, fromOleColor(0x00FF00));
  list.notice->setPalette(colours);
  QFont bold = list.notice->font();
  bold.setPointSizeF(12);
  bold.setBold(true);
  list.notice->setFont(bold);

  list.page->addWidget(list.view);
  list.page->addWidget(list.notice);
  // The notice shows first; RefreshList switches to the view once the list has rows.
  list.page->setCurrentWidget(list.notice);
  return list;
}

QTreeView* frmSearchResults::lstView(int Index) {
  return Index >= 0 && Index < MaxLists ? ListAt(Index).view : nullptr;
}

ResultsListModel* frmSearchResults::ListModel(int Index) {
  return Index >= 0 && Index < MaxLists ? ListAt(Index).model : nullptr;
}

QLabel* frmSearchResults::ListNotice(int Index) {
  return Index >= 0 && Index < MaxLists ? ListAt(Index).notice : nullptr;
}

IncItem* frmSearchResults::ItemWithIndex(int Index) {
  // A linear search by the one-based Index among the included items; null when none has it.
  for (IncItem* item : mSearchObject.IncludeItems())
    if (item->Index() == Index) return item;
  return nullptr;
}

// List indexes start at 0 and item indexes at 1: list 0 belongs to the item with Index 1.
IncItem* frmSearchResults::ItemOfList(int Index) { return ItemWithIndex(Index + 1); }

IncItem* frmSearchResults::SelectedItem() {
  const QWidget* page = mTabView->currentWidget();
  // Only lists already created can match the current tab's page.
  for (int index = 0; index < MaxLists; ++index)
    if (mLists[index] && mLists[index]->page == page) return ItemOfList(index);
  return nullptr;
}

// The list's notice and its tab's tooltip tell the item's Message; a list cut at the search's
// maximum shows a warning on its tab.
void frmSearchResults::RefreshList(int Index) {
  if (Index < 0 || Index >= MaxLists) return;
  List& list = ListAt(Index);
  const IncItem* item = ItemOfList(Index);
  const QString message = item ? item->Message() : QString();
  const int tab = mTabView->indexOf(list.page);
  if (tab >= 0) {
    mTabView->setTabToolTip(tab, message);
    mTabView->setTabIcon(
        tab, list.stopsAtMax ? style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
  }
  list.notice->setText(message);
  // The view shows only when the model has rows; otherwise the notice shows the message.
  list.page->setCurrentWidget(list.model->RowCount() > 0 ? static_cast<QWidget*>(list.view)
                                                         : list.notice);
}

// --- layout -------------------------------------------------------------------------------------

void frmSearchResults::LayoutWindow() {
  // Layout is skipped while minimized; the sub-window's restore calls LayoutWindow again from
  // event().
  if (isMinimized() || (mSubWindow && mSubWindow->isMinimized())) return;
  const int width = this->width();
  const int height = this->height();
  mBusyView->resize(width, height);
  // While the timer runs or a refilter is under way, the busy pane sits at the top left and covers
  // the whole window. Otherwise a pane that is still visible slides out.
  if (mTmrCheck.isActive()) {
    mBusySlide->stop();
    mBusyView->move(0, 0);
    mBusyView->show();
  } else if (mBusyView->isVisible() && !mReFiltering) {
    SlideBusyOut();
  } else if (mReFiltering) {
    mBusySlide->stop();
    mBusyView->move(0, 0);
    mBusyView->show();
  }
  mBusyView->raise();
  // The file band is 285 twips high, and the tabs take the rest of the height, never less than
  // zero.
  const int band = toPixels(285.0);
  mLblFile->setGeometry(0, 0, width, band);
  mTabView->setGeometry(0, band, width, std::max(0, height - band));
}

// The busy pane leaves downwards in a quarter of a second, at once when there is no room.
void frmSearchResults::SlideBusyOut() {
  // A slide already running is only given the new bottom edge as its end point.
  if (mBusySlide->state() == QAbstractAnimation::Running) {
    mBusySlide->setEndValue(QPoint(0, height()));
    return;
  }
  // With no height, or while the window is hidden, the pane is hidden at once.
  if (height() <= 0 || !isVisible()) {
    mBusyView->hide();
    return;
  }
  mBusySlide->setStartValue(mBusyView->pos());
  mBusySlide->setEndValue(QPoint(0, height()));
  mBusySlide->start();
}

void frmSearchResults::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutWindow();
}

// --- events -------------------------------------------------------------------------------------

void frmSearchResults::mInt_Message(kordocs::RequestTypes RequestType, const QString& Message,
                                    bool Done, const QString& FileName) {
  // A non-blank file name updates the band and the IOManager's list of files.
  if (!FileName.trimmed().isEmpty()) {
    mLblFile->setText(QStringLiteral("QuickBooks File in use ") + FileName);
    mFileName = FileName;
    if (IOManager* io = mContext.ioManager()) io->UpdateQuickBooksFiles(mFileName);
  }
  // Every item of the request type gets the message; Done marks each of them done.
  for (IncItem* item : mSearchObject.IncludeItems()) {
    if (item->RequestType() != RequestType) continue;
    if (Done) item->setDone(true);
    item->setMessage(Message);
    RefreshList(item->Index() - 1);
  }
  if (Done) EndBusyWhenAllDone();
}

void frmSearchResults::mInt_Response(kordocs::RequestTypes RequestType, const QString& XMLString,
                                     const QString&, const QString& Version) {
  // A non-blank version is kept; UpdateMenus passes it to the print menu.
  if (!Version.trimmed().isEmpty()) mVersion = Version;
  // Only the item that ItemByRequestType returns gets the response.
  IncItem* item = mSearchObject.IncludeItems().ItemByRequestType(RequestType);
  if (!item) return;
  item->setResponse(XMLString);
  item->setMessage(kReceived);
  // The item is not done until its fill finishes. The response is stored even while closing, but
  // no fill is queued then.
  item->setDone(false);
  RefreshList(item->Index() - 1);
  if (mClosing) return;
  FillList(*item);
  // Restarting the timer brings the busy pane back at the next layout.
  mTmrCheck.start();
}

void frmSearchResults::mInt_PopUp(int ErrorNumber, const QString& Message) {
  if (MsgInterface* hub = mContext.msgInterface()) hub->ShowPopUp(ErrorNumber, Message);
}

void frmSearchResults::tmrCheck_Timer() {
  mBusyView->Tick();
  EndBusyWhenAllDone();
}

void frmSearchResults::EndBusyWhenAllDone() {
  // Layout and menus are refreshed only when StopTimerWhenAllDone returns true.
  if (!StopTimerWhenAllDone(mTmrCheck, mClosing, &mSearchObject.IncludeItems())) return;
  LayoutWindow();
  UpdateMenus();
}

void frmSearchResults::tabView_Click() { UpdateMenus(); }

void frmSearchResults::Form_Activate() { UpdateMenus(); }

void frmSearchResults::Form_Deactivate() { MenusOff(); }

bool frmSearchResults::event(QEvent* event) {
  // Activation comes from the multiple-document area's sub-window that holds the window. The
  // area connects to the sub-window when it takes it in; this window connects once it is shown,
  // after the area, so that the area's current window is already this one when the menus follow
  // an activation (the main window's commands act on the current window only).
  if (event->type() == QEvent::ParentChange) {
    // Drops the old sub-window's connections to this window before taking the new parent.
    if (mSubWindow) disconnect(mSubWindow, nullptr, this, nullptr);
    mSubWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Cleared so that the next Show connects to the new sub-window exactly once.
    mSubWindowWatched = false;
  } else if (event->type() == QEvent::Show && mSubWindow && !mSubWindowWatched) {
    mSubWindowWatched = true;
    connect(mSubWindow, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
              if (mClosing) return;
              const bool was = before.testFlag(Qt::WindowActive);
              const bool is = now.testFlag(Qt::WindowActive);
              if (!was && is) Form_Activate();
              if (was && !is) Form_Deactivate();
              // A restore from minimized lays the window out again, since LayoutWindow skipped it
              // while minimized.
              if (before.testFlag(Qt::WindowMinimized) && !now.testFlag(Qt::WindowMinimized))
                LayoutWindow();
            });
  }
  return QWidget::event(event);
}

void frmSearchResults::closeEvent(QCloseEvent* event) {
  // Only the first close tears down: it stops the runner, the timer and the slide, turns the menus
  // off and closes the dialog. Every close is accepted.
  if (!mClosing) {
    mClosing = true;
    mRunner.Stop();
    mTmrCheck.stop();
    mBusySlide->stop();
    MenusOff();
    if (mFrmReSearch) mFrmReSearch->close();
    // The link server drops this owner's handle; it may be raising an event right now.
    if (mInt) {
      mInt->disconnect(this);
      // deleteLater defers the deletion to the event loop, so a LinkClient that is in the middle
      // of raising an event is not deleted under it.
      mInt.release()->deleteLater();
    }
  }
  event->accept();
}

// --- menus --------------------------------------------------------------------------------------

void frmSearchResults::UpdateMenus() {
  MsgInterface* hub = mContext.msgInterface();
  if (!hub || mClosing) return;
  // Menus stay off until every item is done and no refilter is running.
  if (!mSearchObject.IncludeItems().AllDone() || mReFiltering) {
    MenusOff();
    return;
  }
  UpdatePrintFlagMenu(*hub, mContext.app().enumStrings(), SelectedItem(), mVersion);
  NotifyRequestType();
}

void frmSearchResults::NotifyRequestType() {
  MsgInterface* hub = mContext.msgInterface();
  if (!hub) return;
  // A request counts as having rows only if its list exists and its model has at least one row.
  const auto hasRows = [this](const IncItem& item) {
    const int index = item.Index() - 1;
    return index >= 0 && index < MaxLists && mLists[index] && mLists[index]->model->RowCount() > 0;
  };
  NotifyRequestTypes(*hub, mSearchObject.IncludeItems(), SelectedItem(), hasRows, OwnerID());
}

void frmSearchResults::MenusOff() {
  if (MsgInterface* hub = mContext.msgInterface()) ResultsMenusOff(*hub, OwnerID());
}

}  // namespace vorlane
