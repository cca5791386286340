/*
 * Runs a workbook window from start to end. The constructor claims a numbered temporary file,
 * WriteBook queues one WorksheetWriter per source on the SliceRunner, and the runner's Idle leads
 * to LinkBook, which writes the shared workbook to the file on a worker thread. BookWritten then
 * records the file's size and time, shows the workbook, enables the buttons, and Done slides the
 * busy pane away. mBuilding, mWriter and mLinked keep the build and the write from starting twice.
 * mUnloading, set once a close is accepted, turns the Idle handler, LinkBook and BookWritten into
 * no-ops.
 */
#include "app/results/frmExcel.h"

#include "app/model/AppContext.h"
#include "app/shell/BusyPane.h"
#include "app/shell/Pictures.h"
#include "app/shell/QtSaveFileDialog.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmDialog.h"
#include "platform/files/Files.h"
#include "platform/settings/Settings.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookView.h"
#include "platform/spreadsheet/XlsxWriter.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace vorlane {

using platform::widgets::JoinedButton;
using platform::widgets::toPixels;
using platform::widgets::verdanaFont;

namespace {

const QString kXlsx = QStringLiteral(".xlsx");
const QString kSection = QStringLiteral("frmExcel");
// The folder the last copy went to.
const QString kCopyPathKey = QStringLiteral("copypath");
const QString kCaptionEnd = QStringLiteral(" [Excel WorkBook]");

// Text as a file name: the characters a file name cannot hold on this or another system become
// "-", blanks around it go; "" when nothing usable is left.
QString AsFileName(QString Text) {
  // Replacement comes before trimming, so a leading control character stays as "-". For example
  // "Q3/Q4: open " becomes "Q3-Q4- open".
  for (QChar& c : Text)
    if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'-';
  Text = Text.trimmed();
  return Text == QStringLiteral(".") || Text == QStringLiteral("..") ? QString() : Text;
}

bool OpenWithDesktop(const QString& FileName) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(FileName));
}

}  // namespace

bool IsTempBookName(const QString& Name) {
  if (!Name.startsWith(QStringLiteral("VLTE")) || Name.size() < 14) return false;
  for (qsizetype at = 4; at < 14; ++at)
    if (!Name.at(at).isDigit() || Name.at(at).unicode() > 0x7F) return false;
  return true;
}

frmExcel::frmExcel(ShellContext& Context, QWidget* parent)
    : QWidget(parent),
      mContext(Context),
      mExcView(new platform::spreadsheet::WorkbookView(this)),
      mCmdEdit(new JoinedButton(QStringLiteral("&Edit"), this)),
      mCmdSaveCopy(new JoinedButton(QStringLiteral("&Save Copy ..."), this)),
      mBusyView(new BusyPane(this)),
      mBusySlide(new QPropertyAnimation(mBusyView, "pos", this)),
      mOpener(OpenWithDesktop) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(AppIcon());

  mExcView->setObjectName(QStringLiteral("excView"));
  mCmdEdit->setObjectName(QStringLiteral("cmdEdit"));
  StyleDialogButton(mCmdEdit);
  mCmdEdit->setFont(verdanaFont());
  mCmdEdit->setHoverForeColor(QColor(192, 0, 0));
  mCmdEdit->setHoverBackColor(QColor(192, 192, 192));
  mCmdEdit->resize(toPixels(1335, 495));
  mCmdEdit->setEnabled(false);
  connect(mCmdEdit, &JoinedButton::clicked, this, &frmExcel::Edit);

  // Save Copy stands left of Edit, as wide as its caption needs.
  mCmdSaveCopy->setObjectName(QStringLiteral("cmdSaveCopy"));
  StyleDialogButton(mCmdSaveCopy);
  mCmdSaveCopy->setFont(verdanaFont());
  mCmdSaveCopy->setHoverForeColor(QColor(192, 0, 0));
  mCmdSaveCopy->setHoverBackColor(QColor(192, 192, 192));
  mCmdSaveCopy->resize(std::max(mCmdEdit->width(), mCmdSaveCopy->sizeHint().width()),
                       mCmdEdit->height());
  mCmdSaveCopy->setEnabled(false);
  connect(mCmdSaveCopy, &JoinedButton::clicked, this, [this] { SaveCopy(); });
  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  save->setContext(Qt::WidgetWithChildrenShortcut);
  connect(save, &QShortcut::activated, this, [this] { SaveCopy(); });
  setTabOrder(mExcView, mCmdSaveCopy);
  setTabOrder(mCmdSaveCopy, mCmdEdit);

  mBusyView->setObjectName(QStringLiteral("busyView"));
  mBusyView->setCaption(QStringLiteral("Creating WorkBook, please wait ..."));
  mBusySlide->setDuration(250);
  // The slide only moves the pane out of view. Hiding it when the slide ends lets LayoutWindow
  // tell a shown pane from a gone one.
  connect(mBusySlide, &QPropertyAnimation::finished, mBusyView, &QWidget::hide);

  connect(&mRunner, &SliceRunner::Idle, this, [this] {
    // Idle may come while nothing is being built, or after closing began. mBuilding is cleared
    // before LinkBook so that a later Idle does not start a second write.
    if (!mBuilding || mUnloading) return;
    mBuilding = false;
    LinkBook();
  });

  ClaimNumber();
  resize(toPixels(4680, 3195));
  LayoutWindow();
}

frmExcel::~frmExcel() {
  // The runner is stopped first so that no further slice writes into mBook. The writer thread is
  // waited for because a QThread must not be destroyed while it runs.
  mRunner.Stop();
  if (mWriter) {
    mWriter->wait();
    delete mWriter;
    mWriter = nullptr;
  }
  // A file changed through Edit that nobody was asked about stays where it is.
  if (!mUnloading && !ChangedSinceWritten()) DiscardWorkbook();
}

// A number whose file exists belongs to another window, another run or a crashed one: skipped.
// The file is made at once, so that nobody else takes the number meanwhile.
void frmExcel::ClaimNumber() {
  // At most 1000 numbers are tried, each made into "VLTE" plus ten digits, so 42 gives
  // "VLTE0000000042". When all are taken, the window keeps the last name tried with mClaimed
  // false, so DiscardWorkbook never deletes that file.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    mBookNumber = mContext.app().NextExcelBookNumber();
    mBookName = QStringLiteral("VLTE%1").arg(mBookNumber, 10, 10, QLatin1Char('0'));
    mBookPath = mContext.app().TempExcelPath() + mBookName + kXlsx;
    if (platform::files::fileExists(mBookPath)) continue;
    QFile claim(mBookPath);
    // NewOnly fails when another process made the file since the exists check; the loop then finds
    // the file existing and moves on. The empty file is closed at the end of this pass and stays
    // as the claim.
    if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      mClaimed = true;
      return;
    }
    if (!platform::files::fileExists(mBookPath))
      return;  // the folder cannot take it: told when written
  }
}

void frmExcel::setSaveFileDialog(std::unique_ptr<SaveFileDialog> value) {
  mSaveDialog = std::move(value);
}

bool frmExcel::Busy() const { return mBuilding || mWriter != nullptr || mRunner.Busy(); }

// --- public members -----------------------------------------------------------------------------

void frmExcel::Tick() { mBusyView->Tick(); }

void frmExcel::Done() {
  // A slide cannot be seen while the window or its parent is minimised, hidden or of no height, so
  // the pane is hidden at once instead.
  if (isMinimized() || (parentWidget() && parentWidget()->isMinimized()) || height() <= 0 ||
      !isVisible()) {
    mBusySlide->stop();
    mBusyView->hide();
    return;
  }
  mBusySlide->stop();
  mBusySlide->setStartValue(mBusyView->pos());
  mBusySlide->setEndValue(QPoint(0, height()));
  mBusySlide->start();
}

platform::spreadsheet::Workbook& frmExcel::Workbook() {
  if (!mBook) {
    mBook = std::make_shared<platform::spreadsheet::Workbook>();
    PrepareListWorkbook(*mBook);
  }
  return *mBook;
}

void frmExcel::WriteBook(std::vector<SheetSource> Sources) {
  // A window makes its workbook once: nothing happens while closing, while a build or write is
  // under way, or after a file is linked.
  if (mUnloading || Busy() || mLinked) return;  // one workbook per window
  platform::spreadsheet::Workbook& book = Workbook();
  book.RemoveSheets();
  mBuilding = true;
  for (SheetSource& source : Sources) {
    platform::spreadsheet::Sheet& sheet = book.AddSheet(source.Name);
    // The source is held by shared_ptr so that the factory lambda, which is not mutable, can still
    // move it into the WorksheetWriter when the runner asks for the job.
    auto taken = std::make_shared<SheetSource>(std::move(source));
    mRunner.Enqueue([this, taken, &sheet]() -> std::unique_ptr<SliceJob> {
      return std::make_unique<WorksheetWriter>(std::move(*taken), *mBook, sheet,
                                               [this] { Tick(); });
    });
  }
  // When the runner is not busy right after queueing, as when Sources is empty and nothing was
  // queued, the workbook is linked here instead of from the Idle handler.
  if (!mRunner.Busy()) {
    mBuilding = false;
    LinkBook();
  }
}

void frmExcel::LinkBook() {
  if (mWriter || mUnloading) return;
  Workbook();
  // The thread fills outcome (success and error text) and the finished handler reads it; both hold
  // it by shared_ptr. The thread also holds its own shared_ptr to the workbook and its own copy of
  // the path.
  auto outcome = std::make_shared<std::pair<bool, QString>>(false, QString());
  const std::shared_ptr<const platform::spreadsheet::Workbook> book = mBook;
  const QString path = mBookPath;
  mWriter = QThread::create([book, path, outcome] {
    outcome->first = platform::spreadsheet::WriteXlsx(*book, path, &outcome->second);
  });
  // The pane keeps moving while the file is written.
  auto* ticks = new QTimer(mWriter);
  ticks->setInterval(250);
  connect(ticks, &QTimer::timeout, this, &frmExcel::Tick);
  ticks->start();
  connect(mWriter, &QThread::finished, this, [this, outcome] {
    // mWriter is cleared before BookWritten so that Busy() is false by then. wait() makes sure the
    // thread has fully ended before deleteLater removes it together with its timer.
    QThread* done = mWriter;
    mWriter = nullptr;
    if (done) {
      done->wait();
      done->deleteLater();
    }
    BookWritten(outcome->first, outcome->second);
  });
  mWriter->start();
}

void frmExcel::BookWritten(bool Written, const QString& Error) {
  if (mUnloading) return;
  if (!Written) {
    mBusySlide->stop();
    mBusyView->hide();
    DiscardWorkbook();
    ShowMessage(mContext.app(), QStringLiteral("Excel WorkBook"),
                QStringLiteral("The workbook could not be made.\r") + Error);
    emit BookLinked(false);
    return;
  }
  const QFileInfo file(mBookPath);
  // Size and modification time are kept so that ChangedSinceWritten can tell whether the file was
  // edited through Edit.
  mWrittenSize = file.size();
  mWrittenTime = file.lastModified();
  mClaimed = true;
  mLinked = true;
  mExcView->setWorkbook(mBook);
  mCmdEdit->setEnabled(true);
  mCmdSaveCopy->setEnabled(true);
  emit BookLinked(true);
  Done();
}

void frmExcel::Edit() {
  if (!mLinked) return;
  if (mOpener && mOpener(mBookPath)) return;
  ShowMessage(mContext.app(), QStringLiteral("Edit WorkBook"),
              QStringLiteral("No program for .xlsx workbooks was found on this system, so the "
                             "workbook cannot be opened for editing.\rUse Save Copy ... (Ctrl+S) "
                             "to keep a copy of it; this one is deleted when the window closes."));
}

// --- closing ------------------------------------------------------------------------------------

bool frmExcel::ChangedSinceWritten() const {
  if (!mLinked) return false;
  const QFileInfo file(mBookPath);
  // A file that no longer exists counts as unchanged, since there is nothing left to save; any
  // change in size or time counts as a change.
  return file.exists() && (file.size() != mWrittenSize || file.lastModified() != mWrittenTime);
}

bool frmExcel::SaveCopy() {
  if (!mLinked || mUnloading) return false;
  if (!mSaveDialog) mSaveDialog = std::make_unique<QtSaveFileDialog>(this);
  SaveFileDialog& dialog = *mSaveDialog;
  dialog.setDialogTitle(QStringLiteral("Save WorkBook As ..."));
  dialog.setFilter(QStringLiteral("Excel WorkBooks (*.xlsx)|*.xlsx"));
  dialog.setFilterIndex(1);
  dialog.setFlags(4);
  dialog.setFileName(CopyFolder() + CopyName() + kXlsx);
  for (;;) {
    if (!dialog.ShowSave()) return false;
    const QString chosen = dialog.FileName();
    const QString name = chosen.endsWith(kXlsx, Qt::CaseInsensitive) ? chosen : chosen + kXlsx;
    const QString file = QFileInfo(name).fileName();
    if (QFileInfo(name).absoluteFilePath() == QFileInfo(mBookPath).absoluteFilePath()) continue;
    // The dialog confirmed the name it gave, not one with an extension it never saw.
    if (name != chosen && platform::files::fileExists(name) &&
        AskQuestion(mContext.app(), QStringLiteral("Save ") + file,
                    QStringLiteral("You already have a file called ") + file +
                        QStringLiteral("\rDo you wish to replace it?"),
                    QStringLiteral("No"), QStringLiteral("Yes")) != 1)
      continue;
    // Reached only when the name needed no confirmation or AskQuestion returned 1; any other
    // answer showed the dialog again.
    QString error;
    const QString source = mBookPath;
    const bool copied = platform::files::writeThroughTemporary(
        name,
        [&source](const QString& temporary, QString* why) {
          // A leftover temporary file is removed first because QFile::copy does not overwrite an
          // existing file.
          QFile::remove(temporary);
          QFile from(source);
          if (from.copy(temporary)) return true;
          *why = from.errorString();
          return false;
        },
        &error);
    if (copied) {
      mContext.settings().setValue(kSection, kCopyPathKey, QFileInfo(name).absolutePath());
      return true;
    }
    ShowMessage(mContext.app(), QStringLiteral("Save WorkBook"),
                QStringLiteral("The copy could not be saved.\r") + error);
    return false;
  }
}

QString frmExcel::CopyFolder() const {
  return FileDialogFolder(mContext.settings().value(kSection, kCopyPathKey));
}

QString frmExcel::CopyName() const {
  // For example the title "Open orders [Excel WorkBook]" gives "Open orders". A title that cleans
  // to nothing falls back to the first sheet's name, then to a name like "VLTE0000000042".
  QString caption = windowTitle();
  if (caption.endsWith(kCaptionEnd)) caption.chop(kCaptionEnd.size());
  QString name = AsFileName(caption);
  if (name.isEmpty() && mBook && mBook->SheetCount() > 0)
    name = AsFileName(mBook->SheetAt(0).Name());
  return name.isEmpty() ? mBookName : name;
}

void frmExcel::WaitForWriter() {
  if (mWriter) mWriter->wait();
}

void frmExcel::DiscardWorkbook() {
  // Only a file this window claimed is deleted, never one another window or run owns. Clearing
  // mClaimed makes later calls do nothing.
  if (mClaimed && platform::files::fileExists(mBookPath))
    platform::files::deleteFile(mBookPath, true);
  mClaimed = false;
}

void frmExcel::closeEvent(QCloseEvent* event) {
  if (!mUnloading) {
    // The file is judged (and deleted) only once it is complete.
    WaitForWriter();
    if (ChangedSinceWritten()) {
      const int answer = AskQuestion(
          mContext.app(), QStringLiteral("Close WorkBook"),
          QStringLiteral("The workbook ") + mBookName + kXlsx +
              QStringLiteral(" was changed since Vorlane made it, and it is deleted when this "
                             "window closes.\rDo you wish to save a copy of it?"),
          QStringLiteral("Discard"), QStringLiteral("Save Copy"));
      // Answer 1 closes only once SaveCopy succeeds, 2 closes without a copy, and any other answer
      // keeps the window open.
      if ((answer == 1 && !SaveCopy()) || (answer != 1 && answer != 2)) {
        event->ignore();
        return;
      }
    }
    // mUnloading is set before the runner stops so that a late Idle or writer result does nothing,
    // and the destructor then leaves the file alone.
    mUnloading = true;
    mRunner.Stop();
    mBuilding = false;
    mBusySlide->stop();
    DiscardWorkbook();
  }
  event->accept();
}

// --- layout -------------------------------------------------------------------------------------

void frmExcel::LayoutWindow() {
  if (isMinimized() || (parentWidget() && parentWidget()->isMinimized())) return;
  const int width = this->width();
  const int height = this->height();
  // A shown, resting pane covers the whole window. While it slides only its size follows, so the
  // animation keeps control of its position; a hidden pane is just sized for next time.
  if (mBusyView->isVisible() && mBusySlide->state() != QAbstractAnimation::Running)
    mBusyView->setGeometry(0, 0, width, height);
  else
    mBusyView->resize(width, height);
  mBusyView->raise();
  const QSize edit = mCmdEdit->size();
  mExcView->setGeometry(0, 0, width, std::max(0, height - edit.height()));
  mCmdEdit->move(width - edit.width(), height - edit.height());
  mCmdSaveCopy->move(mCmdEdit->x() - mCmdSaveCopy->width(), height - mCmdSaveCopy->height());
}

void frmExcel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutWindow();
}

}  // namespace vorlane
