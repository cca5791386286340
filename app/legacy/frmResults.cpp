/*
 * Runs one search as a window of tabbed result lists: setSearchObject sends one link-server
 * request per included item, and each response that arrives through mInt_Response queues a fill
 * job on mRunner that scans the records into that item's list. The items of mSearch carry each
 * request's message, done flag and response text, and every part of the window reads and writes
 * that shared state. The bottom bar re-searches the returned records, either with new words or
 * within columns chosen in frmFieldSelect, by re-queuing the fills and then an EndReSearch job
 * behind them. mClosing, set by closeEvent and the destructor, makes queued jobs and late
 * callbacks return early.
 */
#include "app/legacy/frmResults.h"

#include "app/database/IOManager.h"
#include "app/legacy/WordScan.h"
#include "app/legacy/frmFieldSelect.h"
#include "app/model/QBXMLTag.h"
#include "app/model/ResponseFilter.h"
#include "app/model/Text.h"
#include "app/results/ListExport.h"
#include "app/results/PrintFlagsNotice.h"
#include "app/results/ResultsBusy.h"
#include "app/results/ResultsMenus.h"
#include "app/results/frmReport.h"
#include "app/shell/BusyPane.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmMsg.h"
#include "kordocs/EnumStrings.h"
#include "platform/waits/SynchronousWait.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/DrawnPicture.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QTabWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace vorlane {

using platform::widgets::fromOleColor;
using platform::widgets::toPixels;
using platform::widgets::toTwips;
using platform::widgets::verdanaFont;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// Status text of an item whose response has arrived but whose fill has not finished yet.
const QString kReceived = QStringLiteral("Received records, please wait ...");
// Base colour of locked boxes: the read-only status box and the entry box while it is locked.
constexpr quint32 kButtonFace = 0x8000000F;
constexpr quint32 kWhite = 0xFFFFFF;
// Base of every list while a re-search refills it; a fill's Finished callback or EndReSearch puts
// white back.
constexpr quint32 kReSearchTint = 0xFFF8DC;  // red 220, green 248, blue 255

// Changes only the Base role, which is the background of entry boxes and item views. It works on a
// copy of the widget's palette, so the other roles set on it stay as they are.
void setBase(QWidget* widget, quint32 oleColor) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, fromOleColor(oleColor, palette));
  widget->setPalette(palette);
}

// The re-search buttons' pictures, 16 x 16.
void drawToolbarPicture(QPainter& p, const QString& key) {
  // Every picture is drawn in dark green with a 2-pixel pen. "find" is a magnifier: an 8-pixel
  // ring with a thicker handle running from its lower right to the corner.
  const QColor ink(0, 100, 0);
  p.setPen(QPen(ink, 2));
  if (key == QLatin1String("find")) {
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(ink, 3));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
  } else {
    // A turning arrow; a plus beside it adds to the results, lines below list everything.
    p.drawArc(QRectF(2, 2, 10, 10), 30 * 16, 270 * 16);
    // The brush fills the arrowhead triangle at the arc's open end.
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({QPointF(9, 1), QPointF(13, 5), QPointF(8, 6)}));
    // "redoplus" adds a red plus in the lower right corner; plain "redo" gets only the arrow.
    if (key == QLatin1String("redoplus")) {
      p.setPen(QPen(QColor(200, 0, 0), 2));
      p.drawLine(QPointF(12, 11), QPointF(12, 16));
      p.drawLine(QPointF(9.5, 13.5), QPointF(14.5, 13.5));
    } else if (key == QLatin1String("redoall")) {
      // "redoall" adds two thin blue lines, at y 12.5 and 15.
      p.setPen(QPen(QColor(0, 0, 160), 1.5));
      for (qreal y : {12.5, 15.0}) p.drawLine(QPointF(9, y), QPointF(16, y));
    }
  }
}

QIcon toolbarIcon(const QString& key) {
  // The key is copied into the painting lambda, so the icon does not depend on the caller's
  // string.
  return platform::widgets::drawnIcon([key](QPainter& p) { drawToolbarPicture(p, key); }, 16, {16});
}

// The records of a response in document order, as a fill numbers them: the elements bearing one
// of the names that do not lie inside another such element.
std::vector<Node> RecordElements(const Document& Response, const QStringList& Names) {
  std::vector<Node> records;
  // Visits every element under the document element. Each one whose name is listed is then kept
  // only if none of its element ancestors also bears a listed name. For example, with names {"A"},
  // an A inside another A is skipped, and only the outer A counts as a record.
  for (const Node& element : Response.documentElement().getElementsByTagName(QStringLiteral("*"))) {
    if (!Names.contains(element.name())) continue;
    bool inside = false;
    // The walk up stops at the first listed ancestor or at the top of the tree.
    for (Node up = element.parent(); !up.isNull() && !inside; up = up.parent())
      inside = up.type() == platform::xml::ElementNode && Names.contains(up.name());
    if (!inside) records.push_back(element);
  }
  return records;
}

}  // namespace

// "blink" is the application icon drawn in its Disabled mode, at each size the normal icon offers.
// If the normal icon lists no sizes, "blink" stays empty.
ImageList ClassicWindowIcons() {
  const QIcon normal = AppIcon();
  QIcon blink;
  for (const QSize& size : normal.availableSizes()) blink.addPixmap(normal.pixmap(size, QIcon::Disabled));
  return {{QStringLiteral("normal"), normal}, {QStringLiteral("blink"), blink}};
}

// One list per tab. The view is a child of this window, and the model is a child of the view, so
// both are deleted with the window. records caches the response's record positions for
// RecordNodeByKey.
struct frmResults::List {
  QTreeView* view = nullptr;
  ResultsListModel* model = nullptr;
  RecordIndex records;
};

frmResults::frmResults(ShellContext& Context, QWidget* parent)
    : QWidget(parent),
      mContext(Context),
      mLblFile(new QLabel(this)),
      mTabView(new QTabWidget(this)),
      mTlbInfo(new QToolBar(this)),
      mTxtStatus(new QLineEdit(mTlbInfo)),
      mTxtInfo(new QLineEdit(mTlbInfo)),
      mBusyView(new BusyPane(this)) {
  setWindowTitle(QStringLiteral("Search Results"));
  setWindowIcon(AppIcon());
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(verdanaFont());

  mLblFile->setObjectName(QStringLiteral("lblFile"));
  mLblFile->setTextFormat(Qt::PlainText);
  mLblFile->setAutoFillBackground(true);
  QPalette band = mLblFile->palette();
  // The file label is a coloured band; setAutoFillBackground makes the Window colour actually
  // paint.
  band.setColor(QPalette::WindowText, fromOleColor(0x00ECFF));
  band.setColor(QPalette::Window, fromOleColor(0x006400));
  mLblFile->setPalette(band);

  mTabView->setObjectName(QStringLiteral("tabView"));
  // lstView creates list 0 on first use. SetDisplay inserts the other lists' tabs.
  mTabView->addTab(lstView(0), QString());  // tab 1 is there from the start
  // While SetDisplay inserts tabs, the current index can change; mBuildingTabs keeps tabView_Click
  // from running halfway through.
  connect(mTabView, &QTabWidget::currentChanged, this, [this] {
    if (!mBuildingTabs) tabView_Click();
  });

  // The bottom bar: status box, the four re-search buttons between two separators, entry box.
  mTlbInfo->setObjectName(QStringLiteral("tlbInfo"));
  mTlbInfo->setMovable(false);
  mTlbInfo->setFloatable(false);
  mTlbInfo->setIconSize(QSize(16, 16));
  mTxtStatus->setObjectName(QStringLiteral("txtStatus"));
  mTxtStatus->setReadOnly(true);
  // The status box grows when its text would no longer fit (it holds room for it). On a bar too
  // narrow for it the box shows the text from its start, where the count is, and the whole text
  // shows over the box.
  connect(mTxtStatus, &QLineEdit::textChanged, this, [this] {
    mTxtStatus->setToolTip(mTxtStatus->text());
    mTxtStatus->setCursorPosition(0);
    // The box only grows here. Shrinking waits for the next LayoutWindow from a resize or a state
    // change.
    if (StatusTextWidth() > mTxtStatus->width()) LayoutWindow();
  });
  setBase(mTxtStatus, kButtonFace);
  mTxtInfo->setObjectName(QStringLiteral("txtInfo"));
  mTxtInfo->setToolTip(
      QStringLiteral("Enter search words here to re-search the returned records."));
  mTlbInfo->addWidget(mTxtStatus);
  mSeparators << mTlbInfo->addSeparator();
  // The toolbar order follows this array. Each key is also the action's object name and its key in
  // mButtons, which EnableReSearchButtons, EnableSearchWords and Button look up.
  const std::pair<const char*, const char*> buttons[] = {
      {"redo", "Re-Do Search (replace results)"},
      {"redoplus", "Re-Do Search (add to results)."},
      {"redoall", "List ALL returned records without searching."},
      {"find", "Find in Data Column (Field)"}};
  for (const auto& [key, tip] : buttons) {
    QAction* action = mTlbInfo->addAction(toolbarIcon(QLatin1String(key)), QLatin1String(tip));
    action->setObjectName(QLatin1String(key));
    action->setToolTip(QLatin1String(tip));
    mButtons.insert(QLatin1String(key), action);
    connect(action, &QAction::triggered, this,
            [this, key = QString::fromLatin1(key)] { tlbInfo_ButtonClick(key); });
    // Reached with Tab from the entry box, pressed with Space.
    if (QWidget* button = mTlbInfo->widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);
  }
  mSeparators << mTlbInfo->addSeparator();
  mTlbInfo->addWidget(mTxtInfo);
  connect(mTxtInfo, &QLineEdit::textChanged, this, &frmResults::txtInfo_Change);
  // Return in the entry box acts as the "redo" button, but only when the text is not blank.
  connect(mTxtInfo, &QLineEdit::returnPressed, this, [this] {
    if (!IsBlank(mTxtInfo->text())) tlbInfo_ButtonClick(QStringLiteral("redo"));
  });
  // tlbInfo_ButtonClick shows its message box and the field picker only through these two members,
  // each run modally.
  mInformationBox = [this](const QString& Title, const QString& Text) {
    QMessageBox box(QMessageBox::Information, Title, Text, QMessageBox::Ok, this);
    platform::waits::RunModal(box);
  };
  mFieldPickerShow = [](frmFieldSelect& Picker) { platform::waits::RunModal(Picker); };

  mBusyView->setObjectName(QStringLiteral("busyView"));
  mBusyView->hide();

  // The widget-with-children context lets F1 work from any child of this window, such as a list or
  // the entry box.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WidgetWithChildrenShortcut);
  connect(help, &QShortcut::activated, this, [this] { ShowHelpTopic(mContext, this); });

  // The timer ticks every 500 ms. mInt_Response starts it, and EndBusyWhenAllDone decides when it
  // ends.
  mTmrCheck.setInterval(500);
  connect(&mTmrCheck, &QTimer::timeout, this, &frmResults::tmrCheck_Timer);

  // Load: re-search off, the entry box locked.
  EnableReSearchButtons(false);
  // Locking the entry box also disables "redoall"; the other three buttons were disabled on the
  // line above.
  EnableSearchWords(false);

  // NewLinkClient can return null. Every request in setSearchObject then ends at once with a fixed
  // message. The owner ID taken from the application's counter identifies this window in menu
  // notifications.
  mInt = mContext.NewLinkClient();
  if (mInt) {
    mInt->setOwnerID(mContext.app().NextOwnerID());
    connect(mInt.get(), &LinkClient::Message, this, &frmResults::mInt_Message);
    connect(mInt.get(), &LinkClient::Response, this, &frmResults::mInt_Response);
    connect(mInt.get(), &LinkClient::PopUp, this, &frmResults::mInt_PopUp);
  }
  // 9600 by 5400 twips, converted to pixels.
  resize(toPixels(9600, 5400));
}

frmResults::~frmResults() {
  // Set before Stop so that any job or callback reached during the stop returns early.
  mClosing = true;
  mRunner.Stop();
}

// --- the search -----------------------------------------------------------------------------

bool frmResults::Export(int& RequestType, const QString& FileName, SaveFileDialog& Dialog,
                        const QString& Path, int& Filter, bool Silent) {
  // Maps the request type to its item, then the item's 1-based Index to a 0-based list. With no
  // search, no item or an out-of-range index, ExportListFile receives a null model.
  const IncItem* item = mSearch ? mSearch->IncludeItems().ItemByRequestType(RequestType) : nullptr;
  const int index = item ? item->Index() - 1 : -1;
  const QAbstractItemModel* list = index >= 0 && index < MaxLists ? ListModel(index) : nullptr;
  return ExportListFile(mContext.app(), list, FileName, Dialog, Path, Filter, Silent,
                        ReplaceText::FullName);
}

// Returns 0 once closeEvent has released the link client.
int frmResults::OwnerID() const { return mInt ? mInt->OwnerID() : 0; }

void frmResults::setSearchObject(std::unique_ptr<vorlane::SearchObject> Search) {
  // The busy pane covers the window and is repainted at once, before the requests go out.
  mBusyView->setCaption(QStringLiteral("Processing search request, please wait ..."));
  mBusyView->setGeometry(rect());
  mBusyView->show();
  mBusyView->raise();
  mBusyView->repaint();
  mSearch = std::move(Search);
  if (!mSearch) return;
  // Builds the tabs and columns before any response arrives, without a re-scan.
  SetDisplay(false);
  for (IncItem* item : mSearch->IncludeItems()) {
    // Stops sending if the window is closing.
    if (mClosing) return;
    const auto type = static_cast<kordocs::RequestTypes>(item->RequestType());
    if (mInt) {
      mInt->AddRequest(mSearch->FromDate(), mSearch->ToDate(),
                       static_cast<kordocs::DateFilterTypes>(mSearch->DateFilter()),
                       mSearch->Max(), QString(), item->Name(),
                       XmlFileName(mContext.app(), type), type);
      // mInt is checked again because closeEvent can release it. A request that was sent waits for
      // mInt_Response.
      if (mInt && mInt->LastError().Number == 0) continue;
    }
    // A request that cannot be sent ends at once, so the window completes.
    item->setMessage(mInt ? mInt->LastError().Description
                          : QStringLiteral("Unable to reach the link server."));
    item->setDone(true);
    ShowStatus(*item);
  }
  // If every request failed, the window completes now, since no response will ever start the
  // timer.
  EndBusyWhenAllDone();
}

void frmResults::SetDisplay(bool Refilter) {
  if (!mSearch) return;
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  const QBXMLTags* tags = mContext.app().tagTable();
  mBuildingTabs = true;
  for (IncItem* item : mSearch->IncludeItems()) {
    const int index = item->Index();
    // Items whose Index lies outside 1..MaxLists get no tab.
    if (index < 1 || index > MaxLists) continue;
    const QString title =
        vocabulary ? vocabulary->RequestTitle(kordocs::RequestTypes(item->RequestType()))
                   : QString();
    // Tab 1 already exists from the constructor. Example: items with Index 1 and 3 give
    // insertTab(2, …) while only one tab exists, and QTabWidget then appends the tab, at position
    // 1.
    if (index > 1 && mTabView->indexOf(lstView(index - 1)) < 0)
      mTabView->insertTab(index - 1, lstView(index - 1), title);
    mTabView->setTabText(mTabView->indexOf(lstView(index - 1)), title);
    if (tags) {
      FillTextSearchColumns(*item, *tags);
      ResultsListModel* model = ListModel(index - 1);
      // Columns are added only to an empty model, so a later SetDisplay keeps the existing columns
      // and the rows filled against them.
      if (model->ColumnCount() == 0)
        for (const QBXMLTagPtr& row : tags->RequestHeaders(item->RequestType()))
          model->AddColumn(row->TagName(), row->UserHeading(), row->DataTypeCode());
    }
  }
  mBuildingTabs = false;
  LayoutWindow();
  if (mTabView->currentIndex() != 0)
    mTabView->setCurrentIndex(0);  // runs the tab click
  else
    tabView_Click();
  // Refilter re-scans every item's records with the current words.
  if (Refilter) ReSearchRecords(false);
}

// --- re-search --------------------------------------------------------------------------------

void frmResults::tlbInfo_ButtonClick(const QString& Key) {
  if (!mSearch) return;
  // Every button first drops the column limit, so only a find confirmed with OK searches within
  // chosen columns.
  if (mSearch->DataColumn()) mSearch->setDataColumn(nullptr);
  const QString text = mTxtInfo->text();
  bool searching = false;
  if (Key == QLatin1String("redoall")) {
    // The words become a single space; the button's tip describes this as listing every record.
    mSearch->setSearch(QStringLiteral(" "));
    searching = true;
  } else if (Key == QLatin1String("redo")) {
    mSearch->setSearch(text);
    searching = true;
  } else if (Key == QLatin1String("redoplus")) {
    // When AddSearch accepts the text, the re-search keeps the current rows and adds new finds.
    // When it refuses, the message below is shown and control falls through to AfterClick.
    if (mSearch->AddSearch(text)) {
      StartReSearch(true);
      return;
    }
    mInformationBox(ShellContext::Title(),
                    QStringLiteral("The text \"") + text +
                        QStringLiteral("\" is already part of your previous search, using \"") +
                        mSearch->Search() + QStringLiteral("\"."));
  } else if (Key == QLatin1String("find")) {
    // A picker left without OK puts the previous words back.
    const QString previous = mSearch->Search();
    mSearch->setSearch(text);
    // The picker lists the columns of the current tab's request type, or of type 0 when no tab
    // maps to an item.
    frmFieldSelect picker(mContext, this);
    const IncItem* item = SelectedItem();
    picker.setRequestType(item ? item->RequestType() : 0);
    mFieldPickerShow(picker);
    // A value of 1 means OK. Cancel, Esc and the close box all restore the words. mClosing is
    // checked because the window can close while the picker is modal.
    if (picker.ButtonPressed() == 1 && !mClosing) {
      mSearch->setDataColumn(picker.Selected());
      searching = true;
    } else {
      mSearch->setSearch(previous);
    }
  }
  // When nothing was started, AfterClick unlocks the entry box, which also empties it.
  if (searching)
    StartReSearch(false);
  else
    AfterClick();
}

// The entry box and buttons stay locked until EndReSearch sees mAfterClickPending and runs
// AfterClick.
void frmResults::StartReSearch(bool AddNew) {
  setWindowTitle(mSearch->Caption());
  EnableReSearchButtons(false);
  EnableSearchWords(false);
  LayoutWindow();
  mAfterClickPending = true;
  ReSearchRecords(AddNew);
}

void frmResults::AfterClick() {
  if (mClosing) return;
  EnableSearchWords(true);
  LayoutWindow();
}

void frmResults::ReSearchRecords(bool AddNew) {
  if (!mSearch) return;
  // mReSearching keeps UpdateMenuState switching the menus off until EndReSearch.
  mReSearching = true;
  MenusOff();
  for (const std::unique_ptr<List>& list : mLists) {
    if (!list) continue;
    // The lists are tinted and disabled so they cannot be clicked while they are refilled.
    setBase(list->view, kReSearchTint);
    list->view->setEnabled(false);
  }
  const QString message = QStringLiteral("Re-searching returned records");
  bool first = true;
  for (IncItem* item : mSearch->IncludeItems()) {
    item->setMessage(message);
    // The status box shows the bare message once. Each item ends up with the suffixed text, for
    // example "Re-searching returned records ..." when AddNew is false.
    if (first) mTxtStatus->setText(message);
    first = false;
    item->setMessage(message + (AddNew ? QStringLiteral(", and adding new finds ...")
                                       : QStringLiteral(" ...")));
  }
  // One fill per item is queued ahead of the EndReSearch job below, so that job runs after all of
  // them.
  for (IncItem* item : mSearch->IncludeItems()) {
    if (mClosing) return;
    FillList(*item);
  }
  // Runs once the fills queued above have ended; a close drops it with them.
  mRunner.Enqueue([this]() -> std::unique_ptr<SliceJob> {
    EndReSearch();
    return nullptr;
  });
}

void frmResults::EndReSearch() {
  // Cleared before the mClosing check, so the flag never stays set.
  mReSearching = false;
  if (mClosing) return;
  // Lists already re-enabled by their fill's Finished callback are skipped.
  for (const std::unique_ptr<List>& list : mLists) {
    if (!list || list->view->isEnabled()) continue;
    setBase(list->view, kWhite);
    list->view->setEnabled(true);
  }
  UpdateMenuState();
  if (mAfterClickPending) {
    mAfterClickPending = false;
    AfterClick();
  }
}

void frmResults::txtInfo_Change() {
  // The bar keeps its layout while the user types: its buttons stay under the mouse.
  EnableReSearchButtons(!mTxtInfo->text().isEmpty() && !mTxtInfo->isReadOnly());
}

// --- lists ----------------------------------------------------------------------------------

frmResults::List& frmResults::ListAt(int Index) {
  // at() throws on an index outside mLists; lstView and ListModel check the range first.
  std::unique_ptr<List>& slot = mLists.at(static_cast<size_t>(Index));
  // Lists are created lazily and then kept for the life of the window.
  if (slot) return *slot;
  slot = std::make_unique<List>();
  List& list = *slot;
  list.view = new QTreeView(this);
  list.view->setObjectName(QStringLiteral("lstView%1").arg(Index));
  list.model = new ResultsListModel(list.view);
  list.view->setModel(list.model);
  list.view->setRootIsDecorated(false);
  list.view->setItemsExpandable(false);
  list.view->setUniformRowHeights(true);
  list.view->setAllColumnsShowFocus(true);
  list.view->setSelectionBehavior(QAbstractItemView::SelectRows);
  list.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list.view->setMouseTracking(true);
  list.view->hide();
  QHeaderView* header = list.view->header();
  header->setSectionsMovable(false);
  header->setSectionsClickable(true);
  ResultsListModel* model = list.model;
  // A header click sorts through the model, and the indicator shows whichever order SortByClick
  // chose.
  connect(header, &QHeaderView::sectionClicked, this, [model, header](int column) {
    const Qt::SortOrder order = model->SortByClick(column);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
  });
  // The viewport receives the mouse events and the view the key events. The classicList property
  // tells eventFilter which list either one belongs to.
  list.view->viewport()->installEventFilter(this);
  list.view->viewport()->setProperty("classicList", Index);
  list.view->installEventFilter(this);
  list.view->setProperty("classicList", Index);
  return list;
}

QTreeView* frmResults::lstView(int Index) {
  if (Index < 0 || Index >= MaxLists) return nullptr;
  return ListAt(Index).view;
}

ResultsListModel* frmResults::ListModel(int Index) {
  if (Index < 0 || Index >= MaxLists) return nullptr;
  return ListAt(Index).model;
}

// Returns the first item with that Index. Queued callbacks look the item up again through this
// rather than keeping a pointer to it.
IncItem* frmResults::ItemWithIndex(int Index) const {
  if (!mSearch) return nullptr;
  for (IncItem* item : mSearch->IncludeItems())
    if (item->Index() == Index) return item;
  return nullptr;
}

// Maps the current tab back to its item through the list's view widget. Returns null with no tab,
// no search or no matching list.
IncItem* frmResults::SelectedItem() const {
  const int tab = mTabView->currentIndex();
  if (tab < 0 || !mSearch) return nullptr;
  for (IncItem* item : mSearch->IncludeItems()) {
    const int index = item->Index();
    if (index >= 1 && index <= MaxLists && mLists.at(static_cast<size_t>(index - 1)) &&
        mTabView->indexOf(mLists.at(static_cast<size_t>(index - 1))->view) == tab)
      return item;
  }
  return nullptr;
}

QStringList frmResults::RecordNames(int RequestType) const {
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  // Returns an empty list without a vocabulary, so no element counts as a record.
  return vocabulary ? ResponseRecordNames(RequestType, *vocabulary) : QStringList();
}

void frmResults::ShowStatus(const IncItem& Item) {
  // Only the current tab's item writes to the status box.
  if (SelectedItem() == &Item) mTxtStatus->setText(Item.Message());
}

void frmResults::FillList(IncItem& Item) {
  const int index = Item.Index();
  if (index < 1 || index > MaxLists) return;
  // The fill itself is built only when the runner reaches this job, so it uses the response and
  // words current at that moment.
  mRunner.Enqueue([this, index] { return MakeFill(index); });
}

std::unique_ptr<SliceJob> frmResults::MakeFill(int ItemIndex) {
  IncItem* item = ItemWithIndex(ItemIndex);
  // A null job is returned when the item is gone or the window is closing.
  if (!item || mClosing) return nullptr;
  List& list = ListAt(ItemIndex - 1);
  auto scanner = std::make_shared<WordScanner>(*mSearch, *item);
  // The column keys are read once, when the fill is built. The reference to list is used only
  // inside this immediately run lambda.
  auto cells = std::make_shared<RecordCells>([&list] {
    QStringList keys;
    for (int column = 0; column < list.model->ColumnCount(); ++column)
      keys << list.model->ColumnKey(column);
    return keys;
  }());
  auto fill = std::make_unique<ListFill>(
      item->Response(), RecordNames(item->RequestType()),
      [scanner, cells](const Node& Record, ResultsListModel::Row& Row) {
        ScanResult result = scanner->CheckRecord(Record);
        if (!result.Found) return false;
        Row.Cells = cells->Values(Record);
        Row.ToolTip = std::move(result.MatchText);
        return true;
      },
      *list.model, &list.records);
  // Reports progress with counts of records read, records in total and hits, through the item's
  // message and, if it is shown, the status box.
  fill->Progress = [this, ItemIndex](int Read, int Count, int Hits) {
    IncItem* item = ItemWithIndex(ItemIndex);
    if (!item) return;
    item->setMessage(ListFill::ProgressMessage(Read, Count, Hits));
    ShowStatus(*item);
  };
  fill->Finished = [this, ItemIndex](const ListFill& Fill) {
    IncItem* item = ItemWithIndex(ItemIndex);
    if (!item || mClosing) return;
    item->setMessage(Fill.EndMessage(mSearch ? mSearch->Max() : 0));
    ShowStatus(*item);
    QTreeView* view = lstView(ItemIndex - 1);
    // Re-enables a list disabled by ReSearchRecords as soon as its own fill ends.
    if (!view->isEnabled()) {
      setBase(view, kWhite);
      view->setEnabled(true);
    }
    // The item counts as done only here, after its fill has finished.
    item->setDone(true);
    EndBusyWhenAllDone();
  };
  return fill;
}

Document frmResults::RecordNodeByKey(IncItem& Item, const QString& Key) {
  // A key that yields a negative position, or an item without a list, gives a null document.
  const int position = KeyPosition(Key);
  const int index = Item.Index();
  if (position < 0 || index < 1 || index > MaxLists) return {};
  const List& list = ListAt(index - 1);
  // The cached index is used only if it was built from this same response; otherwise the record is
  // read again from the response.
  if (list.records.IsOf(Item.Response())) return list.records.Record(position);
  return ReadRecordAt(Item.Response(), RecordNames(Item.RequestType()), position);
}

QString frmResults::RecordIDByKey(IncItem& Item, const QString& Key) {
  const Document record = RecordNodeByKey(Item, Key);
  return record.isNull() ? QString() : RecordID(record.documentElement());
}

// --- the link server's events ---------------------------------------------------------------

void frmResults::mInt_Message(kordocs::RequestTypes RequestType, const QString& Message,
                              bool Done, const QString& FileName) {
  // A non-blank file name updates the label and the IO manager's file list and is kept for
  // interactive shows and print flags.
  if (!IsBlank(FileName)) {
    mLblFile->setText(QStringLiteral("QuickBooks File in use ") + FileName);
    mFileName = FileName;
    if (IOManager* io = mContext.ioManager()) io->UpdateQuickBooksFiles(FileName);
  }
  if (!mSearch) return;
  for (IncItem* item : mSearch->IncludeItems()) {
    // Every matching item is updated until the one on the current tab is reached; the loop stops
    // there.
    if (item->RequestType() != RequestType) continue;
    if (Done) item->setDone(true);
    item->setMessage(Message);
    if (SelectedItem() == item) {
      mTxtStatus->setText(Message);
      break;
    }
  }
  // A finished request can complete the window.
  if (Done) EndBusyWhenAllDone();
}

void frmResults::mInt_PopUp(int ErrorNumber, const QString& Message) {
  if (MsgInterface* hub = mContext.msgInterface()) hub->ShowPopUp(ErrorNumber, Message);
}

void frmResults::mInt_Response(kordocs::RequestTypes RequestType, const QString& XMLString,
                               const QString& /*Name*/, const QString& Version) {
  // The version decides whether interactive display is supported and feeds the print-flag menu.
  if (!IsBlank(Version)) mVersion = Version;
  IncItem* item = mSearch ? mSearch->IncludeItems().ItemByRequestType(RequestType) : nullptr;
  if (!item) return;
  item->setResponse(XMLString);
  item->setMessage(kReceived);
  // The item counts as not done again until its fill's Finished callback runs.
  item->setDone(false);
  ShowStatus(*item);
  if (mClosing) return;
  FillList(*item);
  // Starts the busy ticks and the icon blinking.
  mTmrCheck.start();
}

// --- timer, tabs, menus ---------------------------------------------------------------------

void frmResults::tmrCheck_Timer() {
  mBusyView->Tick();
  // Nothing blinks once the window has completed.
  if (EndBusyWhenAllDone()) return;
  if (mImageList.isEmpty()) return;
  const QString image = mBlink.Tick();
  // The icon changes only to a key that mImageList holds.
  if (!image.isEmpty() && mImageList.contains(image)) setWindowIcon(mImageList.value(image));
}

bool frmResults::EndBusyWhenAllDone() {
  // Returns false, leaving the window busy, until StopTimerWhenAllDone reports that everything is
  // done.
  if (!StopTimerWhenAllDone(mTmrCheck, mClosing, mSearch ? &mSearch->IncludeItems() : nullptr))
    return false;
  if (mImageList.contains(QStringLiteral("normal")))
    setWindowIcon(mImageList.value(QStringLiteral("normal")));
  // Unlocking also empties the entry box. LayoutWindow hides the busy pane once the timer is
  // inactive.
  EnableSearchWords(true);
  LayoutWindow();
  UpdateMenuState();
  return true;
}

void frmResults::tabView_Click() {
  mTxtStatus->clear();
  if (const IncItem* item = SelectedItem()) mTxtStatus->setText(item->Message());
  UpdateMenuState();
}

void frmResults::UpdateMenuState() {
  MsgInterface* hub = mContext.msgInterface();
  if (!hub) return;
  // The menus are off while a re-search runs or while any request is still pending.
  if (mReSearching || (mSearch && !mSearch->IncludeItems().AllDone())) {
    MenusOff();
    return;
  }
  UpdatePrintFlagMenu(*hub, mContext.app().enumStrings(), SelectedItem(), mVersion);
  NotifyRequestType();
}

void frmResults::NotifyRequestType() {
  MsgInterface* hub = mContext.msgInterface();
  if (!hub) return;
  // A list counts as having rows only if it exists and its model holds at least one row.
  auto hasRows = [this](const IncItem& item) {
    const int index = item.Index();
    return index >= 1 && index <= MaxLists && mLists.at(static_cast<size_t>(index - 1)) &&
           mLists.at(static_cast<size_t>(index - 1))->model->RowCount() > 0;
  };
  // An empty item collection, used when there is no search.
  static const IncItems none;
  NotifyRequestTypes(*hub, mSearch ? mSearch->IncludeItems() : none, SelectedItem(), hasRows,
                     OwnerID());
}

void frmResults::MenusOff() {
  if (MsgInterface* hub = mContext.msgInterface()) ResultsMenusOff(*hub, OwnerID());
}

void frmResults::EnableReSearchButtons(bool Enable) {
  // "redoall" is left to EnableSearchWords.
  for (const char* key : {"redo", "redoplus", "find"})
    mButtons.value(QLatin1String(key))->setEnabled(Enable);
}

void frmResults::EnableSearchWords(bool Enable) {
  // The entry box is emptied both when it locks and when it unlocks. The emptying fires
  // txtInfo_Change, which disables the re-search buttons, and mBarEntryText records the empty text
  // for the bar layout.
  mTxtInfo->clear();
  mBarEntryText = mTxtInfo->text();
  mTxtInfo->setReadOnly(!Enable);
  setBase(mTxtInfo, Enable ? kWhite : kButtonFace);
  mButtons.value(QStringLiteral("redoall"))->setEnabled(Enable);
}

QAction* frmResults::Button(const QString& Key) const { return mButtons.value(Key); }

// --- layout and window events ---------------------------------------------------------------

int frmResults::StatusTextWidth() const {
  const int frame = mTxtStatus->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, mTxtStatus);
  // The text's width, plus the frame on both sides, plus 8 pixels of slack.
  return mTxtStatus->fontMetrics().horizontalAdvance(mTxtStatus->text()) + 2 * frame + 8;
}

void frmResults::LayoutWindow() {
  // A minimized window is not laid out; the subwindow's state change from minimized lays it out
  // again.
  if (mSubWindow ? mSubWindow->isMinimized() : isMinimized()) return;
  const int width = this->width();
  const int height = this->height();
  // The busy pane covers the whole window for as long as the timer runs.
  if (mTmrCheck.isActive()) {
    mBusyView->setGeometry(0, 0, width, height);
    mBusyView->show();
    mBusyView->raise();
  } else if (mBusyView->isVisible()) {
    mBusyView->hide();
  }
  const int labelHeight = mLblFile->sizeHint().height();
  const int barHeight = mTlbInfo->sizeHint().height();
  mLblFile->setGeometry(0, 0, width, labelHeight);
  // The list area never gets a negative height on a very short window.
  mTabView->setGeometry(0, labelHeight, width, std::max(height - barHeight - labelHeight, 0));
  mTlbInfo->setGeometry(0, height - barHeight, width, barHeight);

  // What the buttons, separators and the bar's own margins and spacing take.
  int fixed = mTlbInfo->contentsMargins().left() + mTlbInfo->contentsMargins().right();
  if (QLayout* layout = mTlbInfo->layout()) {
    const QMargins margins = layout->contentsMargins();
    // There is one spacing between each pair of the bar's eight actions (status box, separator,
    // four buttons, separator, entry box), which makes seven spacings.
    fixed += margins.left() + margins.right() + layout->spacing() * (mTlbInfo->actions().size() - 1);
  }
  QList<QAction*> parts = mSeparators;
  for (QAction* button : mButtons) parts << button;
  for (QAction* part : parts)
    if (QWidget* widget = mTlbInfo->widgetForAction(part)) fixed += widget->sizeHint().width();
  // ArrangeInfoBar splits the width that is left between the status box and the entry box, working
  // in twips.
  const InfoBarWidths widths = ArrangeInfoBar(toTwips(width), toTwips(fixed), mTxtInfo->isReadOnly(),
                                              mBarEntryText, toTwips(StatusTextWidth()));
  mTxtStatus->setFixedWidth(toPixels(widths.Status));
  mTxtInfo->setFixedWidth(toPixels(widths.Info));
  if (QLayout* layout = mTlbInfo->layout()) {
    layout->invalidate();  // laid out now, not at the next event
    layout->activate();
  }
}

void frmResults::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutWindow();
}

void frmResults::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The subwindow is found and connected once, on the first show inside an MDI area.
  if (mSubWindow) return;
  mSubWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!mSubWindow) return;
  connect(mSubWindow, &QMdiSubWindow::windowStateChanged, this,
          [this](Qt::WindowStates was, Qt::WindowStates is) {
            const bool wasActive = was & Qt::WindowActive;
            const bool isActive = is & Qt::WindowActive;
            if (!wasActive && isActive) Form_Activate();
            if (wasActive && !isActive) Form_LostFocus();
            // Activating and deactivating the subwindow updates the menus and turns off the
            // printer icon; leaving the minimized state lays the window out again.
            if ((was & Qt::WindowMinimized) && !(is & Qt::WindowMinimized)) LayoutWindow();
          });
}

void frmResults::Form_Activate() { UpdateMenuState(); }

void frmResults::Form_LostFocus() {
  if (MsgInterface* hub = mContext.msgInterface()) hub->SetPrinterIcon(false);
}

void frmResults::closeEvent(QCloseEvent* event) {
  // Every queued job and callback returns early from now on. The runner, the timer and the menus
  // are stopped before the handle is released.
  mClosing = true;
  mRunner.Stop();
  mTmrCheck.stop();
  MenusOff();
  // The handle goes back to the link server; later, since the close can come from inside one of
  // the handle's own events (a pop-up closes every window).
  if (mInt) {
    // Disconnecting first keeps any late signal from reaching this window.
    mInt->disconnect(this);
    mInt.release()->deleteLater();
  }
  QWidget::closeEvent(event);
}

// --- clicks on rows -------------------------------------------------------------------------

bool frmResults::eventFilter(QObject* watched, QEvent* event) {
  const QVariant list = watched->property("classicList");
  // Only the list views and their viewports carry classicList; every other object gets the default
  // handling.
  if (!list.isValid()) return QWidget::eventFilter(watched, event);
  const int index = list.toInt();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      mClick.StoreMouseState(*static_cast<QMouseEvent*>(event));
      break;
    case QEvent::MouseButtonRelease: {
      const auto& release = *static_cast<QMouseEvent*>(event);
      // A left click on a row is ignored until every request is done; right clicks still open
      // rows.
      if (release.button() == Qt::LeftButton && mSearch && !mSearch->IncludeItems().AllDone())
        break;  // left clicks wait until every request is done
      // A release opens a row only if IsClick accepts it against the press stored above.
      if (!mClick.IsClick(release)) break;
      const QModelIndex at = ListAt(index).view->indexAt(release.position().toPoint());
      if (at.isValid()) OpenRow(index, at.row(), release.button());
      break;
    }
    case QEvent::KeyPress: {
      // From the keyboard: Return as a left click on the current row, the menu key or Shift+F10
      // as a right click.
      const auto& key = *static_cast<QKeyEvent*>(event);
      Qt::MouseButton button = Qt::NoButton;
      if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        button = Qt::LeftButton;
      else if (key.key() == Qt::Key_Menu ||
               (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier))
        button = Qt::RightButton;
      if (button == Qt::NoButton) break;
      const QModelIndex current = ListAt(index).view->currentIndex();
      if (current.isValid() &&
          !(button == Qt::LeftButton && mSearch && !mSearch->IncludeItems().AllDone()))
        OpenRow(index, current.row(), button);
      // These keys are consumed even when no row is current.
      return true;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void frmResults::OpenRow(int Index, int Row, Qt::MouseButton Button) {
  // Index is the 0-based list, so it maps to item number Index + 1.
  IncItem* item = mSearch ? mSearch->IncludeItems().Item(Index + 1) : nullptr;
  if (!item) return;
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  const bool supported = vocabulary && vocabulary->SupportsTransactionDisplay(mVersion);
  const QString key = ListAt(Index).model->RowAt(Row).Key;
  if (Button == Qt::LeftButton) {
    const QString id = RecordIDByKey(*item, key);
    // A row whose record has no ID is not opened.
    if (IsBlank(id)) return;
    // Without interactive support, a left click shows the record in a data view; with support, it
    // asks the link server to show it.
    if (!supported)
      ShowDataView(*item, key, false);
    else if (mInt)
      mInt->InteractiveShow(id, kordocs::RequestTypes(item->RequestType()), mFileName, mVersion);
  } else if (Button == Qt::RightButton) {
    ShowDataView(*item, key, supported);
  }
}

void frmResults::ShowDataView(IncItem& Item, const QString& Key, bool DisplaySupported) {
  const Document record = RecordNodeByKey(Item, Key);
  // No window is opened for a record that cannot be found.
  if (record.isNull()) return;  // no view for a record not found
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  const auto type = kordocs::RequestTypes(Item.RequestType());
  auto* view = new frmReport(mContext.app());
  // Marked old when display is not supported and the vocabulary gives the type an interactive form
  // at "3.0".
  view->setOld(!DisplaySupported && vocabulary &&
               vocabulary->InteractiveType(type, QStringLiteral("3.0")) != kordocs::itNONE);
  view->setRequestType(Item.RequestType());
  view->setXMLNode(record.documentElement());
  ShowChildWindow(MdiAreaOf(this), view);
}

// --- print flags ----------------------------------------------------------------------------

void frmResults::SetToPrint(bool Enable, const QString& Caption, const QString& Message) {
  // The please-wait notice is shown and painted before the link server call below blocks.
  auto* notice = new frmMsg(window());
  notice->setAttribute(Qt::WA_DeleteOnClose);
  notice->setWindowTitle(Caption);
  notice->setMessage(Message);
  notice->show();
  notice->repaint();
  // The notice closes whatever happens below. It and this window stay while the call waits, even
  // when something closes them meanwhile (the wait holds their deletion).
  std::unique_ptr<frmMsg, void (*)(frmMsg*)> closer(notice, [](frmMsg* n) { n->close(); });

  IncItem* item = SelectedItem();
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  if (!item || !mInt || !vocabulary) return;
  const int index = item->Index();
  // A fresh parse of the response. Flag changes are written into this copy, and it is stored back
  // only when something changed.
  Document response = Document::parse(item->Response());
  if (response.isNull()) return;
  const QStringList names = RecordNames(item->RequestType());
  const std::vector<Node> records = RecordElements(response, names);
  // Maps a row key to its record by position; a key out of range gives a null node.
  auto recordOf = [&records](const QString& key) {
    const int position = KeyPosition(key);
    return position >= 0 && position < static_cast<int>(records.size())
               ? records[static_cast<size_t>(position)]
               : Node();
  };

  ResultsListModel* model = ListModel(index - 1);
  QStringList entries;
  PrintFlagTally tally;
  // Only records that are still listed are sent, and each is counted in the tally.
  for (int row = 0; row < model->RowCount(); ++row) {
    const QString& key = model->RowAt(row).Key;
    const Node record = recordOf(key);
    if (record.isNull()) continue;
    entries << PrintFlagEntry(record, key);
    tally.Sent(key);
  }
  const QString result =
      mInt->SetToPrint(kordocs::RequestTypes(item->RequestType()), entries.join(QLatin1Char(',')),
                       mFileName, Enable, 100, mContext.app().FastSetToPrint());
  const QList<PrintFlagChange> changes = ReadPrintFlagChanges(result);
  for (const PrintFlagChange& change : changes) {
    const Node record = recordOf(change.Key);
    if (record.isNull()) continue;
    tally.Confirmed(change.Key);
    const QString path = UpdatePrintFlag(*vocabulary, item->RequestType(), record, change);
    // The changed flag's path selects the list column to update; a row or column not found leaves
    // the list as it is.
    const int column = path.isEmpty() ? -1 : model->ColumnOfKey(path);
    const int row = model->RowOfKey(change.Key);
    if (column >= 0 && row >= 0) model->SetCell(row, column, change.Flag);
  }
  // The item's response now holds the new flags, so later record lookups see them.
  if (!changes.isEmpty()) item->setResponse(response.xml());

  // One notice, once the please-wait notice is gone, when not every listed record was changed.
  const QString told = tally.Notice(mInt.get());
  if (told.isEmpty() || mClosing) return;
  // Closes the please-wait notice before the result message appears.
  closer.reset();
  ShowMessage(mContext.app(), Caption, told);
}

}  // namespace vorlane
