#pragma once

#include "app/model/ResponseFilter.h"
#include "app/model/SearchObject2.h"
#include "app/results/ListFill.h"
#include "app/results/ResultsListModel.h"
#include "app/results/SliceRunner.h"
#include "app/shell/ResultsCommands.h"
#include "kordocs/Enums.h"
#include "platform/widgets/ClickTest.h"
#include "platform/xml/XmlDocument.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QMdiSubWindow;
class QModelIndex;
class QPropertyAnimation;
class QStackedWidget;
class QTabWidget;
class QTreeView;

namespace vorlane {

class BusyPane;
class LinkClient;
class ShellContext;
class frmReSearch;
class frmReport;

// The results window of one search, a child of the main window's multiple-document area. The
// search console makes one per search and then, in this order: copies its search into
// SearchObject(), sets the window title to the search's Caption, starts tmrCheck(), captions
// busyView() "Initializing, please wait ...", shows the window, calls SetDisplay() and Start().
//
// The window has its own link-server handle (owner number: the context's next), sends one
// request per included request, and fills list k - 1 (tab k) from the response of the included
// request whose Index is k. Fills run one at a time, in slices from the event loop (a Response
// that arrives meanwhile is filled after the running fill); each parses its own copy of the
// response with its own copy of the rules, so nothing the window does meanwhile disturbs it.
// Every failure (no handle, a failed AddRequest, an unreadable response) ends the item done with
// the error as its Message: the window always completes.
//
// Each included request's Message is its tab's tooltip, and stands, as a green-on-black notice,
// in place of a list without rows.
//
// The window tells the main window, through the message hub, which print-flag menus fit the
// selected list and which lists have rows (UpdateMenus), and switches it all off (MenusOff)
// while requests or a re-filter are outstanding, on deactivation and on close.
//
// Opening hits: a click on a row (press and release on the same pixel, with the same button and
// Shift, Ctrl and Alt) opens its record. A left click, ignored while requests are outstanding,
// asks the link server to show the record in the accounting program when the response's qbXML
// version supports that, else opens a record data view; a right click always opens a data view.
// From the keyboard, Return on the current row does what a left click does, and the menu key or
// Shift+F10 what a right click does.
//
// Search again: ReSearch opens the window's search-again window (made once, kept until the window
// closes) over a copy of its search. When the user searches there, the edited rules are taken
// back (TakeSearchRules: the stored responses stay) and the lists are filled again (ReFilter)
// without a request to the link server.
class frmSearchResults : public QWidget, public ResultsCommands {
  Q_OBJECT

 public:
  explicit frmSearchResults(ShellContext& Context, QWidget* parent = nullptr);
  ~frmSearchResults() override;

  // Opens the search-again window over this window's search, modal for the application; returns
  // at once. Does nothing while the window closes or a re-filter runs.
  void ReSearch() override;
  // The window's own search definition (not a copy).
  SearchObject2& SearchObject() { return mSearchObject; }
  // The owner number of the window's handle; 0 without one.
  int OwnerID() const override;
  // Builds one tab and one column set per included request, then selects tab 1. The value is
  // not used.
  void SetDisplay(bool Value = false);
  // Sends one request per included request.
  void Start();
  // Sets or clears the print flags of the selected list's transactions in one call of the link
  // server (every row in list order, "TxnID<Tab>EditSequence<Tab>key" joined by ",", Block 100,
  // Fast the context's FastSetToPrint), with the please-wait notice shown meanwhile. Each entry
  // the server confirms ("key<Tab>IsToBePrinted<Tab>EditSequence") is written into its record of
  // the stored response and into the list's IsToBePrinted column when it has one; the response
  // is then stored again. Fewer changed rows than listed (the accounting program refused some;
  // RefusedPrintFlagsNotice), a malformed entry, a record without IsToBePrinted or a failed call
  // is told in one notice captioned Caption, after the rest is applied; the please-wait notice
  // always closes.
  void SetToPrint(bool Enable, const QString& Caption, const QString& Message) override;
  // Writes the list of RequestType to a CSV or tab-separated file (ExportListFile, ListExport.h);
  // false, with nothing asked, when the search has no such list.
  bool Export(int& RequestType, const QString& FileName, SaveFileDialog& Dialog,
              const QString& Path, int& Filter, bool Silent) override;
  // Opens a workbook window (frmExcel) beside this one, captioned as this one and
  // " [Excel WorkBook]", and has it write one sheet per included request, in their order, named
  // as the tabs, from the lists as they stand now.
  void Excel() override;

  // --- lists --------------------------------------------------------------------------------------

  // Fills the item's list again from its stored Response: queued behind a running fill.
  void FillList(IncItem& Item);
  // Fills every list again from the stored responses with the window's current rules, without
  // a request to the link server; lists whose request has no response keep what they show.
  // The busy pane shows and the commands stay off until it ends; a second one does not start
  // while one runs. Whoever replaces the included requests (the search again's copy back) does
  // so right before it.
  void ReFilter();
  // The rules of the window's search on one record of the item's type.
  TestResult TestRecord(IncItem& Item, const platform::xml::Node& Record);
  // The record of a row key ("k" and its position among the response's records) of the item's
  // stored response, in a document of its own (its document element); null when there is no
  // such record. Only that record is parsed when the list was filled from the response stored
  // now.
  platform::xml::Document RecordNodeByKey(IncItem& Item, const QString& Key);
  // The record's TxnID, else its ListID, else "".
  QString RecordIDByKey(IncItem& Item, const QString& Key);
  // Opens a new record data view on the row's record: Old when the accounting program cannot show
  // the record now (Supported false) but could with qbXML 3.0. Shown as a child window, then the
  // hub arranges the windows. Returns the view (it deletes itself when closed).
  frmReport* ShowDataView(IncItem& Item, const QString& Key, bool Supported);

  // --- parts, for the opener, the main window's commands and tests --------------------------------

  QLabel* lblFile() const { return mLblFile; }
  QTabWidget* tabView() const { return mTabView; }
  BusyPane* busyView() const { return mBusyView; }
  // The search-again window; null before the first ReSearch and after it was closed.
  frmReSearch* ReSearchWindow() const;
  QTimer* tmrCheck() { return &mTmrCheck; }
  // List view Index (0 to 34), its rows, and the notice standing in for it; made when first
  // asked for.
  QTreeView* lstView(int Index);
  ResultsListModel* ListModel(int Index);
  QLabel* ListNotice(int Index);
  // The included request whose list is Index; null for none.
  IncItem* ItemOfList(int Index);
  // The included request of the selected tab; null for none.
  IncItem* SelectedItem();
  // The qbXML version of the last response that named one.
  QString Version() const { return mVersion; }
  // The company file named by the last message that named one.
  QString FileName() const { return mFileName; }
  bool Closing() const { return mClosing; }
  bool ReFiltering() const { return mReFiltering; }
  // A fill running or waiting.
  bool Filling() const { return mRunner.Busy(); }

  static constexpr int MaxLists = 35;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct List;

  void InitResults();
  List& ListAt(int Index);
  IncItem* ItemWithIndex(int Index);
  std::unique_ptr<SliceJob> MakeFill(int ItemIndex);
  void RefreshList(int Index);
  void LayoutWindow();
  void SlideBusyOut();

  void mInt_Message(kordocs::RequestTypes RequestType, const QString& Message, bool Done,
                    const QString& FileName);
  void mInt_Response(kordocs::RequestTypes RequestType, const QString& XMLString,
                     const QString& Name, const QString& Version);
  void mInt_PopUp(int ErrorNumber, const QString& Message);
  void tmrCheck_Timer();
  // Ends the busy state once every request is done: at the answer that completes them, or at
  // the timer's next tick.
  void EndBusyWhenAllDone();
  void tabView_Click();
  void ReFilterDone();
  void Form_Activate();
  void Form_Deactivate();
  void mFrm_Search();

  void UpdateMenus();
  void NotifyRequestType();
  void MenusOff();

  // Opening hits and print flags.
  void lstView_MouseUp(int Index, const QMouseEvent& Event);
  void OpenRow(int Index, const QModelIndex& Row, Qt::MouseButton Button);
  void ShowChild(QWidget* Window);

  ShellContext& mContext;
  std::unique_ptr<LinkClient> mInt;
  SearchObject2 mSearchObject;
  QString mFileName;
  QString mVersion;
  bool mClosing = false;
  bool mReFiltering = false;
  bool mBuildingTabs = false;

  QLabel* mLblFile;
  QTabWidget* mTabView;
  BusyPane* mBusyView;
  QPropertyAnimation* mBusySlide;
  QTimer mTmrCheck;
  std::array<std::unique_ptr<List>, MaxLists> mLists;
  QHash<int, int> mPendingFills;  // by item Index
  QPointer<QMdiSubWindow> mSubWindow;
  bool mSubWindowWatched = false;  // its state changes are followed (from the first show)
  QPointer<frmReSearch> mFrmReSearch;
  platform::widgets::ClickTest mClick;  // the last press on any list
  SliceRunner mRunner;  // last: stopped before the lists go
};

}  // namespace vorlane
