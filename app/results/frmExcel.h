#pragma once

// The workbook window: a child window of the main window that holds one workbook made from a
// results window's lists. While the workbook is made a busy pane covers the window; then the
// window shows the workbook's sheets (formatted values, heading and totals) read-only, Edit
// opens the workbook's file in the desktop's spreadsheet program, and Save Copy (also Ctrl+S)
// keeps a copy of it wherever the user says, with or without such a program.
//
// How a results window opens one:
//   auto* book = new frmExcel(context);                 // takes the next free number
//   book->setWindowTitle(caption + " [Excel WorkBook]");
//   show it as a child window, then context.msgInterface()->Arrange();
//   book->WriteBook(sources);                            // sheets, then LinkBook, then Done
// The window deletes itself when closed.
//
// The file is "VLTE" and the number in ten digits ".xlsx" in the temporary Excel folder; the
// number is the context's next workbook number whose file does not exist, and the window claims
// it by making the file. Closing the window deletes its own file; when the file was changed
// since the window wrote it (through Edit) the user is asked first whether to save a copy.

#include "app/results/SliceRunner.h"
#include "app/results/WorksheetWriter.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPropertyAnimation;
class QThread;

namespace platform::spreadsheet {
class Workbook;
class WorkbookView;
}  // namespace platform::spreadsheet
namespace platform::widgets {
class JoinedButton;
}

namespace vorlane {

class BusyPane;
class SaveFileDialog;
class ShellContext;

// Whether Name is a workbook window's file name: "VLTE" (that letter case), at least 14
// characters, and its ten characters from the fifth on all digits.
bool IsTempBookName(const QString& Name);

class frmExcel : public QWidget {
  Q_OBJECT

 public:
  // Opens a file in the desktop's program for it; false when there is none.
  using Opener = std::function<bool(const QString& FileName)>;

  explicit frmExcel(ShellContext& Context, QWidget* parent = nullptr);
  ~frmExcel() override;

  // Advances the busy pane's animation.
  void Tick();
  // Takes the busy pane away: it slides down out of the window (at once while minimised).
  void Done();
  // The window's workbook (Verdana 8, top aligned), made when first asked for.
  platform::spreadsheet::Workbook& Workbook();
  // Writes the workbook to the window's file (on a thread of its own; the window stays live)
  // and then shows it, enables Edit and raises BookLinked(true). When it cannot be written the
  // user is told ("Excel WorkBook"), the file is deleted, the busy pane goes and
  // BookLinked(false) is raised; the window stays, empty.
  void LinkBook();
  // The whole job: the workbook's sheets become one per source (named as the sources say),
  // written a slice at a time, then LinkBook, then Done.
  void WriteBook(std::vector<SheetSource> Sources);
  // Opens the written file with the opener; a notice, which points to Save Copy, when nothing
  // opens it.
  void Edit();
  // Asks for a file name (the save-file dialog, .xlsx added when missing, a name that exists
  // confirmed) and copies the workbook's file there: written beside it and renamed into place,
  // so a file of that name stays as it was when the copy fails, which a notice then tells.
  // The dialog proposes CopyName() in CopyFolder(); the folder of a copy made is kept ("copypath"
  // in the settings section "frmExcel"). False when cancelled, failed or there is no workbook yet.
  bool SaveCopy();
  // The folder a copy is proposed in: the last one a copy went to, while it is there, else the
  // user's documents folder (FileDialogFolder); ends with "/".
  QString CopyFolder() const;
  // The name a copy is proposed under, without ".xlsx": the search's caption (the window's, less
  // " [Excel WorkBook]"), else the first list's name, else the window's own file name; characters
  // a file name cannot hold become "-".
  QString CopyName() const;

  int BookNumber() const { return mBookNumber; }
  QString BookName() const { return mBookName; }
  QString BookPath() const { return mBookPath; }
  // The file is written and shown.
  bool Linked() const { return mLinked; }
  // The workbook is being made or written.
  bool Busy() const;

  platform::spreadsheet::WorkbookView* excView() const { return mExcView; }
  platform::widgets::JoinedButton* cmdEdit() const { return mCmdEdit; }
  platform::widgets::JoinedButton* cmdSaveCopy() const { return mCmdSaveCopy; }
  BusyPane* busyView() const { return mBusyView; }

  // QDesktopServices unless set.
  void setOpener(Opener value) { mOpener = std::move(value); }
  // The dialog that names a copy of the workbook; a Qt one unless set.
  void setSaveFileDialog(std::unique_ptr<SaveFileDialog> value);

 signals:
  void BookLinked(bool Written);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ClaimNumber();
  void BookWritten(bool Written, const QString& Error);
  void LayoutWindow();
  bool ChangedSinceWritten() const;
  void WaitForWriter();
  void DiscardWorkbook();

  ShellContext& mContext;
  platform::spreadsheet::WorkbookView* mExcView;
  platform::widgets::JoinedButton* mCmdEdit;
  platform::widgets::JoinedButton* mCmdSaveCopy;
  BusyPane* mBusyView;
  QPropertyAnimation* mBusySlide;
  SliceRunner mRunner;
  std::shared_ptr<platform::spreadsheet::Workbook> mBook;
  QThread* mWriter = nullptr;
  Opener mOpener;
  std::unique_ptr<SaveFileDialog> mSaveDialog;

  int mBookNumber = 0;
  QString mBookName;
  QString mBookPath;
  bool mClaimed = false;
  bool mBuilding = false;
  bool mLinked = false;
  bool mUnloading = false;
  qint64 mWrittenSize = -1;
  QDateTime mWrittenTime;
};

}  // namespace vorlane
