#pragma once

#include "app/model/SearchObject.h"
#include "app/results/ListFill.h"
#include "app/results/ResultsListModel.h"
#include "app/results/SliceRunner.h"
#include "app/shell/ResultsCommands.h"
#include "app/legacy/ClassicResults.h"
#include "kordocs/Enums.h"
#include "platform/widgets/ClickTest.h"
#include "platform/xml/XmlDocument.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QTabWidget;
class QToolBar;
class QTreeView;

namespace vorlane {

class BusyPane;
class LinkClient;
class ShellContext;
class frmFieldSelect;

// Images by key; the classic window takes its icons "normal" and "blink" from one.
using ImageList = QHash<QString, QIcon>;
// The program's icon as "normal" and a faded one as "blink".
ImageList ClassicWindowIcons();

// The classic results window of the quick search, a child of the main window's multiple-document
// area. Its opener makes it, then, in this order: setImageList, the window title (the search's
// Caption), tmrCheck()->start(), setSearchObject (which lays the lists out and sends the
// requests), and shows it.
//
// The window has its own link-server handle (the context's next owner number) and sends one
// request per included request. Included request k (its Index) owns tab k and list k - 1. Each
// response is read into its list by the word scan of the search (see WordScanner), in slices from
// the event loop, one fill at a time (a response arriving meanwhile is filled after the running
// one); each fill reads its own copy of the response. Rows are keyed "k" and the record's
// position in its response. A failed fill, an unreadable response or a failed request ends its
// item done with the reason as its Message.
//
// Through the message hub the window tells the main window which print-flag menu suits the
// selected list and which lists have rows, and switches them off while requests are outstanding
// or a re-search runs, when it loses the focus and when it closes. It has no workbook and no
// search-again window: Excel and ReSearch do nothing.
//
// Re-search: the bottom bar's entry box and buttons scan the stored responses again ("redo" with
// the entry's words, "redoplus" adding them, "redoall" listing every record, "find" with the
// entry's words in the fields picked in frmFieldSelect). A pass tints and disables every list,
// refills them one after the other and ends by enabling them and the entry box again.
class frmResults : public QWidget, public ResultsCommands {
  Q_OBJECT

 public:
  explicit frmResults(ShellContext& Context, QWidget* parent = nullptr);
  ~frmResults() override;

  // --- results commands ---------------------------------------------------------------------

  // Writes the list of RequestType to a CSV (Filter 1) or tab-separated file, by the shared list
  // export (ExportListFile; the replace question names the file with its folder). False, with
  // nothing asked, for a type the search does not include.
  bool Export(int& RequestType, const QString& FileName, SaveFileDialog& Dialog,
              const QString& Path, int& Filter, bool Silent) override;
  // Sets (Enable) or clears the print flag of every transaction of the selected list, with a
  // please-wait notice (Caption, Message) up meanwhile. Every entry sent is TxnID, Tab,
  // EditSequence ("" when none), Tab, row key. Each confirmed change is written into the row's
  // cell and into the stored response; entries with fewer than three fields and keys outside the
  // response are skipped; a record without IsToBePrinted keeps its cell. The please-wait notice
  // always closes; then fewer changed rows than listed (RefusedPrintFlagsNotice) or a failed call
  // is told in one notice captioned Caption.
  void SetToPrint(bool Enable, const QString& Caption, const QString& Message) override;
  // The classic window has no workbook and no search-again window.
  void Excel() override {}
  void ReSearch() override {}
  bool OffersWorkbook() const override { return false; }
  bool OffersReSearch() const override { return false; }
  // The owner number of the window's handle; 0 without one.
  int OwnerID() const override;

  // --- the search -----------------------------------------------------------------------------

  void setImageList(const vorlane::ImageList& Images) { mImageList = Images; }
  const vorlane::ImageList& ImageList() const { return mImageList; }
  // Takes the search for the window's lifetime and starts it: the busy pane covers the window,
  // SetDisplay(false) lays out the lists, and one request per included request is queued.
  void setSearchObject(std::unique_ptr<vorlane::SearchObject> Search);
  vorlane::SearchObject* SearchObject() const { return mSearch.get(); }
  // For each included request: its tab, captioned with the request title; its search columns
  // (the type's text rows of the tag table); its list's columns (the type's rows with a column
  // position, keyed by tag path and headed by the user heading). Then the window is laid out and
  // tab 1 selected. Refilter: the lists are then searched again (with the re-search).
  void SetDisplay(bool Refilter);

  // --- lists ----------------------------------------------------------------------------------

  // Fills the item's list from its stored Response with the search as it stands when the fill's
  // turn comes: queued behind a running fill.
  void FillList(IncItem& Item);
  // The record of a row key in the item's stored response, in a document of its own (its
  // document element); null when there is no such record.
  platform::xml::Document RecordNodeByKey(IncItem& Item, const QString& Key);
  // The record's TxnID, else its ListID, else "".
  QString RecordIDByKey(IncItem& Item, const QString& Key);

  // The re-search buttons "redo", "redoplus" and "find".
  void EnableReSearchButtons(bool Enable);
  // Empties the entry box; true makes it white and editable, false locks it with the button-face
  // colour. The button "redoall" follows. The bottom bar is from then on laid out for the empty
  // box, whatever is typed into it.
  void EnableSearchWords(bool Enable);
  // Print-flag menus and the request-type notification for the selected list; everything off
  // while a request is outstanding.
  void UpdateMenuState();
  // The layout of the window's parts, from its size. The bottom bar's boxes are sized for the
  // entry box as it stood when the last fill ended, so typing never moves the bar's buttons.
  void LayoutWindow();

  // --- re-search --------------------------------------------------------------------------------

  // A click of the bar's button Key ("redo", "redoplus", "redoall", "find"); Return in the entry
  // box runs "redo" (when it holds more than blanks) whatever the button's state.
  void tlbInfo_ButtonClick(const QString& Key);
  // A re-search pass running (its fills running or waiting).
  bool ReSearching() const { return mReSearching; }
  // How the window shows the information box (title, text) and the field picker, modally. By
  // default a message box with the information icon, and the picker's exec().
  using InformationBox = std::function<void(const QString& Title, const QString& Text)>;
  using FieldPickerShow = std::function<void(frmFieldSelect& Picker)>;
  void setInformationBox(InformationBox Show) { mInformationBox = std::move(Show); }
  void setFieldPickerShow(FieldPickerShow Show) { mFieldPickerShow = std::move(Show); }

  // --- parts, for the opener, the re-search and tests -------------------------------------------

  QLabel* lblFile() const { return mLblFile; }
  QTabWidget* tabView() const { return mTabView; }
  QToolBar* tlbInfo() const { return mTlbInfo; }
  QLineEdit* txtStatus() const { return mTxtStatus; }
  QLineEdit* txtInfo() const { return mTxtInfo; }
  // The toolbar's buttons by key: "redo", "redoplus", "redoall", "find"; null for another key.
  QAction* Button(const QString& Key) const;
  BusyPane* busyView() const { return mBusyView; }
  QTimer* tmrCheck() { return &mTmrCheck; }
  // List Index (0 to 34) and its rows; made when first asked for.
  QTreeView* lstView(int Index);
  ResultsListModel* ListModel(int Index);
  // The included request of the selected tab; null for none.
  IncItem* SelectedItem() const;
  // The company file and qbXML version the link server last named.
  QString FileName() const { return mFileName; }
  QString Version() const { return mVersion; }
  bool Closing() const { return mClosing; }
  // A fill running or waiting.
  bool Filling() const { return mRunner.Busy(); }

  static constexpr int MaxLists = 35;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the status box needs to show its whole text, in pixels.
  int StatusTextWidth() const;
  struct List;

  List& ListAt(int Index);
  IncItem* ItemWithIndex(int Index) const;
  QStringList RecordNames(int RequestType) const;
  std::unique_ptr<SliceJob> MakeFill(int ItemIndex);
  void ShowStatus(const IncItem& Item);
  // Tints and disables every list, then refills each item's list in turn; the end of the pass
  // (queued behind the fills) enables them again and, after a click, the entry box.
  void ReSearchRecords(bool AddNew);
  void EndReSearch();
  // The common steps of a click that searches: caption, bar off, layout, the pass.
  void StartReSearch(bool AddNew);
  // The end of a click: the entry box emptied and editable, "redoall" on.
  void AfterClick();
  void txtInfo_Change();
  void ShowDataView(IncItem& Item, const QString& Key, bool DisplaySupported);
  // Opens the record of a row of list Index as a click of Button does.
  void OpenRow(int Index, int Row, Qt::MouseButton Button);

  void mInt_Message(kordocs::RequestTypes RequestType, const QString& Message, bool Done,
                    const QString& FileName);
  void mInt_Response(kordocs::RequestTypes RequestType, const QString& XMLString,
                     const QString& Name, const QString& Version);
  void mInt_PopUp(int ErrorNumber, const QString& Message);
  void tmrCheck_Timer();
  // Ends the busy state once every request is done: at the answer that completes them, or at
  // the timer's next tick. True when it ended.
  bool EndBusyWhenAllDone();
  void tabView_Click();
  void Form_Activate();
  void Form_LostFocus();

  void NotifyRequestType();
  void MenusOff();

  ShellContext& mContext;
  std::unique_ptr<LinkClient> mInt;
  std::unique_ptr<vorlane::SearchObject> mSearch;
  vorlane::ImageList mImageList;
  QString mFileName;
  QString mVersion;
  bool mClosing = false;
  bool mBuildingTabs = false;
  bool mReSearching = false;
  bool mAfterClickPending = false;
  // The entry box's text as the window itself last set it (EnableSearchWords: when the requests
  // or a re-search end, or a pass starts): the bottom bar is arranged for it, never for typing.
  QString mBarEntryText;
  InformationBox mInformationBox;
  FieldPickerShow mFieldPickerShow;
  platform::widgets::ClickTest mClick;
  IconBlink mBlink;

  QLabel* mLblFile;
  QTabWidget* mTabView;
  QToolBar* mTlbInfo;
  QLineEdit* mTxtStatus;
  QLineEdit* mTxtInfo;
  QHash<QString, QAction*> mButtons;
  QList<QAction*> mSeparators;
  BusyPane* mBusyView;
  QTimer mTmrCheck;
  std::array<std::unique_ptr<List>, MaxLists> mLists;
  QPointer<QMdiSubWindow> mSubWindow;
  SliceRunner mRunner;  // last: stopped before the lists go
};

}  // namespace vorlane
