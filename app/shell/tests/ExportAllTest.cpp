/*
 * Tests the export-all dialog (frmExportAll) both on its own and when opened from the main
 * window's export menu. Each test gets a TestShell named after the test, so its settings are its
 * own; the constructor clears them and creates the app folder. openWithResults builds a shown main
 * window with a scripted save dialog and a FakeResults window whose notification lists types 9, 4
 * and 11. exportAll then queues a modal answerer before triggering the menu item, so the callback
 * drives the dialog while it is modal. The helpers read the folder tree's background loading and
 * whether its current folder has been scrolled into view.
 */
#include "app/shell/MsgInterface.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmExportAll.h"
#include "app/shell/frmMain.h"
#include "app/shell/testing/ScriptedSaveFileDialog.h"
#include "app/shell/testing/TestShell.h"
#include "app/shell/tests/MainWindowTestSupport.h"
#include "kordocs/EnumStrings.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/JoinedButton.h"
#include "testsupport/Eventually.h"
#include "testsupport/Screenshots.h"
#include "testsupport/TempHome.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vorlane;
using vorlane::shelltest::AnswerNextModal;
using vorlane::shelltest::FakeResults;
using vorlane::shelltest::RecordingConsole;

namespace {

// Turns a request type number into its title; the tests build each row caption as this title plus
// " List", the same captions the export menu shows.
QString title(int type) {
  return kordocs::EnumStrings().RequestTitle(static_cast<kordocs::RequestTypes>(type));
}

// Whether the folder tree has read every folder above Folder (Loaded spies on its model's
// directoryLoaded).
bool foldersAboveRead(const QSignalSpy& Loaded, const QString& Folder) {
  // Collects the folder path that each directoryLoaded emission carried, in the order the model
  // reported them.
  QStringList read;
  for (const QList<QVariant>& signal : Loaded) read << signal[0].toString();
  // The cdUp in the loop condition runs before the first check, so only the folders above Folder
  // are required, root included, and Folder itself is not. For example, "/a/b/" needs "/a" and "/"
  // to have been read; once cdUp fails at the root, the loop ends.
  for (QDir above(Folder); above.cdUp();)
    if (!read.contains(above.absolutePath())) return false;
  return true;
}

bool chosenFolderShows(const frmExportAll& Dialog) {
  const QTreeView* tree = Dialog.dirView();
  // True only when the current folder's row lies wholly inside the visible part of the tree. A row
  // that is cut off at an edge does not count.
  return tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex()));
}

QStringList rowTexts(const QTreeWidget* list) {
  // The column-0 text of each top-level row, in the order the rows appear, with no regard to their
  // check state.
  QStringList texts;
  for (int row = 0; row < list->topLevelItemCount(); ++row)
    texts << list->topLevelItem(row)->text(0);
  return texts;
}

class ExportAllTest : public ::testing::Test {
 protected:
  // The shell's name comes from the test's name, and removeAll clears whatever an earlier run
  // left, so each test starts with no stored path, filter or arrangement.
  ExportAllTest() : shell(std::make_unique<shelltest::TestShell>(baseName())) {
    settings().removeAll();
    QDir().mkpath(shell->context.app().AppPath());
  }
  ~ExportAllTest() override {
    // The window is deleted before the shell it was built on. The deferred deletes that closing it
    // posted are then run here, so that none of those objects outlives the test.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static QString baseName() {
    return QStringLiteral("exportall_") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  platform::settings::Settings& settings() { return shell->context.settings(); }
  AppContext& app() { return shell->context.app(); }

  // The main window with a results window (owner 7) showing list 9 and, besides, lists 4 and 11.
  FakeResults* openWithResults() {
    // The console is a RecordingConsole, so the window can load without a real search console.
    window = std::make_unique<frmMain>(shell->context, new RecordingConsole);
    auto scripted = std::make_unique<shelltest::ScriptedSaveFileDialog>();
    // The raw pointer is kept before ownership moves into the window, so tests can queue answers
    // with Choose.
    dialog = scripted.get();
    window->setSaveFileDialog(std::move(scripted));
    window->resize(1000, 680);
    window->show();
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* results = new FakeResults(7);
    window->AddChildWindow(results);
    // Type 9 is shown, and 4 and 11 are the other lists of owner 7. This fills the export menu and
    // lets mnuExport(2), the export of all lists, open the dialog with three rows.
    shell->context.msgInterface()->SendRequestTypeNotification(9, true, "4,11", 7);
    return results;
  }
  // Runs the export of all lists, with Answer driving its dialog.
  void exportAll(std::function<void(frmExportAll&)> Answer) {
    // The second lambda picks out only an frmExportAll. The static_cast in the first one relies on
    // that check having matched.
    AnswerNextModal([Answer](QWidget* modal) { Answer(*static_cast<frmExportAll*>(modal)); },
                    [](QWidget* modal) { return qobject_cast<frmExportAll*>(modal) != nullptr; });
    // The trigger returns only after the modal dialog has been answered and any exports have run,
    // so the callers check results straight after exportAll.
    window->mnuExport(2)->trigger();
  }

  std::unique_ptr<shelltest::TestShell> shell;
  std::unique_ptr<frmMain> window;
  // Owned by the window once openWithResults has handed it over; it stays null in tests that never
  // call openWithResults.
  shelltest::ScriptedSaveFileDialog* dialog = nullptr;
};

}  // namespace

TEST_F(ExportAllTest, TheDialogIsLaidOutAsDesigned) {
  frmExportAll export_(app());
  export_.AddRow("Bills List", 9);
  export_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&export_));
  EXPECT_EQ(export_.windowTitle(), "Export All Lists");
  // The design size. Later checks on the buttons' bottom-right corner (550, 256) are the last
  // pixel of this 551 by 257 area.
  EXPECT_EQ(export_.size(), QSize(551, 257));
  // Before any button is pressed the dialog reports 5, the same value the close box leaves (see
  // EscapeAnswersCancelAndTheCloseBoxLeavesFive).
  EXPECT_EQ(export_.ButtonPressed(), 5);
  EXPECT_EQ(export_.ListView()->headerItem()->text(0), "File Names");
  EXPECT_EQ(export_.ListView()->geometry(), QRect(0, 0, 275, 257));
  // The column takes 98% of the list's width: 275 * 0.98 = 269.5, truncated to 269.
  EXPECT_EQ(export_.ListView()->columnWidth(0), int(275 * 0.98));
  EXPECT_EQ(export_.lblInfo()->text(),
            "Select Location to save files and change the file names in the list box.  After you "
            "are satisfied with your choices, click the \"Export\" button to export the files.");
  EXPECT_EQ(export_.optFilter(0)->text(), "Export as Comma Separated Files (*.csv)");
  EXPECT_EQ(export_.optFilter(1)->text(), "Export as Text Tab Delimited Files (*.txt)");
  EXPECT_EQ(export_.cmdExport()->Caption(), "Export");
  EXPECT_EQ(export_.cmdCancel()->Caption(), "Cancel");
  // The right half: folders, the note, the two choices, and the buttons in the corner.
  EXPECT_EQ(export_.dirView()->x(), 275);  // half of 8265 twips, to the even twip
  EXPECT_EQ(export_.lblInfo()->y(), export_.dirView()->geometry().bottom() + 1);
  EXPECT_EQ(export_.optFilter(1)->geometry().bottom() + 1, export_.cmdExport()->y());
  // Export sits in the dialog's bottom-right corner, with Cancel directly to its left.
  EXPECT_EQ(export_.cmdExport()->geometry().bottomRight(), QPoint(550, 256));
  EXPECT_EQ(export_.cmdExport()->size(), QSize(89, 33));
  EXPECT_EQ(export_.cmdCancel()->geometry().right() + 1, export_.cmdExport()->x());
  // The note must be at least as tall as its wrapped text needs at its width, so no line is cut
  // off.
  EXPECT_GE(export_.lblInfo()->height(),
            export_.lblInfo()->heightForWidth(export_.lblInfo()->width()));
  const QTreeWidgetItem* row = export_.ListView()->topLevelItem(0);
  EXPECT_EQ(row->checkState(0), Qt::Checked);
  EXPECT_TRUE(row->flags() & Qt::ItemIsEditable);
  // AddRow starts each row ticked and editable, and stores the request type under TagRole, which
  // is what tells later code which list a row exports.
  EXPECT_EQ(row->data(0, frmExportAll::TagRole).toInt(), 9);
}

TEST_F(ExportAllTest, FilterAndPathReadBackAsTheyAreChosen) {
  frmExportAll export_(app());
  // Filter reads 1 (comma separated) when nothing has been set.
  EXPECT_EQ(export_.Filter(), 1);
  for (const int value : {0, 2, 7, -1}) {
    export_.setFilter(value);
    // Every value other than 1 selects the tab-delimited choice, optFilter(1), and reads back as
    // 2. Out-of-range values such as 7 or -1 land there too.
    EXPECT_EQ(export_.Filter(), 2) << value;
    EXPECT_TRUE(export_.optFilter(1)->isChecked());
  }
  export_.setFilter(1);
  EXPECT_EQ(export_.Filter(), 1);

  QTemporaryDir folder;
  export_.setPath(folder.path());
  // A path without a trailing slash gains one; a path that already has one, and the root "/", are
  // kept as they are.
  EXPECT_EQ(export_.Path(), folder.path() + "/");
  export_.setPath(folder.path() + "/");
  EXPECT_EQ(export_.Path(), folder.path() + "/");
  export_.setPath("/");
  EXPECT_EQ(export_.Path(), "/");
  export_.setPath(folder.filePath("missing"));
  // A folder that does not exist is not taken; Path falls back to the documents folder.
  EXPECT_EQ(export_.Path(), DocumentsPath());

  // Choosing a folder in the tree; one that went away meanwhile leaves the last good one.
  ASSERT_TRUE(QDir(folder.path()).mkpath("Data"));
  ASSERT_TRUE(QDir(folder.path()).mkpath("Gone"));
  auto* folders = static_cast<QFileSystemModel*>(export_.dirView()->model());
  // Choosing a row in the tree updates Path, with a trailing slash added.
  export_.dirView()->setCurrentIndex(folders->index(folder.filePath("Data")));
  EXPECT_EQ(export_.Path(), folder.filePath("Data") + "/");
  // The index is taken while the folder still exists, so the tree still holds a row for it after
  // rmdir.
  const QModelIndex gone = folders->index(folder.filePath("Gone"));
  ASSERT_TRUE(QDir(folder.path()).rmdir("Gone"));
  export_.dirView()->setCurrentIndex(gone);
  // Choosing the removed folder leaves Path at the last good folder, moves the tree's selection
  // back to it, and shows no message.
  EXPECT_EQ(export_.Path(), folder.filePath("Data") + "/");
  EXPECT_EQ(folders->filePath(export_.dirView()->currentIndex()), folder.filePath("Data"));
  EXPECT_TRUE(shell->dialogs->messages.isEmpty());
}

TEST_F(ExportAllTest, TheFolderTreeShowsTheChosenFolderOrTheDocumentsFolder) {
  const QString documents = vorlane::test::tempRoot() + "/documents/";
  // The cases below depend on the documents folder being under the test's temporary root.
  ASSERT_EQ(DocumentsPath(), documents);
  QTemporaryDir folder;
  const QString deep = folder.filePath("Exports/2026/December");
  ASSERT_TRUE(QDir().mkpath(deep));
  const struct {
    const char* what;
    QString written;  // none: the dialog as made
    QString chosen;
  } cases[] = {
      {"as made", QString(), documents},
      {"a folder written", deep, deep + "/"},
      {"a folder that is not there", folder.filePath("gone"), documents},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frmExportAll export_(app());
    // The spy is connected before the dialog is shown, so no folder load is missed.
    QSignalSpy loaded(static_cast<QFileSystemModel*>(export_.dirView()->model()),
                      &QFileSystemModel::directoryLoaded);
    export_.AddRow("Bills List", 9);
    // An empty written path means the dialog is left as it was made, with setPath never called.
    if (!c.written.isEmpty()) export_.setPath(c.written);
    EXPECT_EQ(export_.Path(), c.chosen);
    export_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&export_));
    QTreeView* tree = export_.dirView();
    const auto* folders = static_cast<QFileSystemModel*>(tree->model());
    // The current row is already set before the background loading finishes; only its scroll
    // position waits for the rows above it.
    EXPECT_EQ(folders->filePath(tree->currentIndex()) + "/", c.chosen);
    // The tree reads its folders in the background, moving the rows: once those above the chosen
    // one are in, it shows.
    ASSERT_EVENTUALLY(foldersAboveRead(loaded, c.chosen));
    ASSERT_EVENTUALLY(chosenFolderShows(export_));
    // Loading and scrolling do not move the choice or change Path.
    EXPECT_EQ(folders->filePath(tree->currentIndex()) + "/", c.chosen);
    EXPECT_EQ(export_.Path(), c.chosen);
  }
}

TEST_F(ExportAllTest, ExportIsRefusedWhileATickedNameCannotBeAFileName) {
  // The names refused are: empty, ".", "..", one with a slash, and one with an embedded NUL
  // character.
  const QString bad[] = {"", ".", "..", "Bills/List", QString("Bills") + QChar(0) + "List"};
  for (const QString& name : bad) {
    shell->dialogs->messages.clear();
    frmExportAll export_(app());
    export_.AddRow("Bills List", 9);
    export_.AddRow(name, 4);
    // An unticked row with a bad name is not checked at all, so the only refusal comes from row 2.
    export_.AddRow("..", 11)->setCheckState(0, Qt::Unchecked);  // not exported: not checked
    export_.show();
    QTest::mouseClick(export_.cmdExport(), Qt::LeftButton);
    // Exactly one message per click. Its text gives the row's position counting from 1, so the
    // second row is "row 2".
    ASSERT_EQ(shell->dialogs->messages.size(), 1) << name.toStdString();
    EXPECT_EQ(shell->dialogs->messages[0].Caption, "Export All Lists");
    EXPECT_TRUE(
        shell->dialogs->messages[0].Message.startsWith("The file name in row 2 cannot be used."));
    // A refused export leaves the dialog open, and its answer stays 5, as if nothing had been
    // pressed.
    EXPECT_EQ(export_.ButtonPressed(), 5);
    EXPECT_TRUE(export_.isVisible());

    // Once the bad row is unticked, Export is accepted: the answer becomes 1 and the dialog
    // closes.
    export_.ListView()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(export_.cmdExport(), Qt::LeftButton);
    EXPECT_EQ(export_.ButtonPressed(), 1);
    EXPECT_FALSE(export_.isVisible());
  }
}

TEST_F(ExportAllTest, EscapeAnswersCancelAndTheCloseBoxLeavesFive) {
  frmExportAll escaped(app());
  escaped.show();
  QTest::keyClick(&escaped, Qt::Key_Escape);
  // Escape gives the same answer as Cancel, 2, and closes the dialog.
  EXPECT_EQ(escaped.ButtonPressed(), 2);
  EXPECT_FALSE(escaped.isVisible());

  frmExportAll closed(app());
  closed.show();
  closed.close();
  // Closing by the close box keeps the initial 5, which callers can tell apart from Cancel's 2.
  EXPECT_EQ(closed.ButtonPressed(), 5);

  frmExportAll cancelled(app());
  cancelled.show();
  QTest::mouseClick(cancelled.cmdCancel(), Qt::LeftButton);
  EXPECT_EQ(cancelled.ButtonPressed(), 2);
}

TEST_F(ExportAllTest, TheTickedListsAreExportedSilentlyInListOrder) {
  FakeResults* results = openWithResults();
  QTemporaryDir folder;
  // One empty answer is queued for each of the two lists that stay ticked below.
  dialog->Choose("");  // the fake shows the dialog on every export
  dialog->Choose("");
  QStringList rows;
  QString shownPath;
  int shownFilter = 0;
  // The callback first notes the dialog as it was shown: its rows, path and filter. It then
  // unticks the type-4 row, renames the type-11 row, chooses tab-delimited output and a folder,
  // and clicks Export.
  exportAll([&](frmExportAll& export_) {
    rows = rowTexts(export_.ListView());
    shownPath = export_.Path();
    shownFilter = export_.Filter();
    export_.ListView()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    export_.ListView()->topLevelItem(2)->setText(0, "Edited Name");
    export_.setFilter(2);
    export_.setPath(folder.path());
    QTest::mouseClick(export_.cmdExport(), Qt::LeftButton);
  });
  // The rows follow the export menu: the displayed list 9 first, then 4 and 11, each titled with "
  // List".
  EXPECT_EQ(rows, QStringList({title(9) + " List", title(4) + " List", title(11) + " List"}));
  // With nothing stored, the dialog opens on the documents folder with comma-separated output.
  EXPECT_EQ(shownPath, DocumentsPath());
  EXPECT_EQ(shownFilter, 1);
  const QString path = folder.path() + "/";
  // Only the ticked rows are exported, in row order. Each export gets the row's current text as
  // its name, the folder with a trailing slash, and filter 2, and runs silently rather than
  // through a dialog.
  EXPECT_EQ(results->calls,
            QStringList({QString("Export(9, %1 List, %2, 2, silent)").arg(title(9), path),
                         QString("Export(11, Edited Name, %1, 2, silent)").arg(path)}));
  // A completed export stores the folder and the filter under frmMain, and the next export-all
  // dialog opens with them.
  EXPECT_EQ(settings().value("frmMain", "exportpath"), path);
  EXPECT_EQ(settings().value("frmMain", "exportfilter"), "2");

  // The stored choices come back; the first list not written ends the series.
  results->calls.clear();
  // From here the fake reports that nothing was written. After the first list (9) the series
  // stops, so only one call is recorded.
  results->exportWrites = false;
  dialog->Choose("");
  exportAll([&](frmExportAll& export_) {
    shownPath = export_.Path();
    shownFilter = export_.Filter();
    QTest::mouseClick(export_.cmdExport(), Qt::LeftButton);
  });
  EXPECT_EQ(shownPath, path);
  EXPECT_EQ(shownFilter, 2);
  EXPECT_EQ(results->calls.size(), 1);
}

TEST_F(ExportAllTest, CancelOrTheCloseBoxSavesAndExportsNothing) {
  FakeResults* results = openWithResults();
  // Any stored filter other than "1" opens the dialog on the tab-delimited choice, which reads as
  // 2.
  settings().setValue("frmMain", "exportfilter", "7");  // not 1: tab-delimited
  int shownFilter = 0;
  exportAll([&](frmExportAll& export_) {
    shownFilter = export_.Filter();
    export_.setFilter(1);
    QTest::mouseClick(export_.cmdCancel(), Qt::LeftButton);
  });
  EXPECT_EQ(shownFilter, 2);
  // The close box discards a changed filter just as Cancel does.
  exportAll([](frmExportAll& export_) {
    export_.setFilter(1);
    export_.close();
  });
  EXPECT_TRUE(results->calls.isEmpty());
  // Neither Cancel nor the close box writes anything: the stored "7" is untouched and no export
  // path was ever stored.
  EXPECT_EQ(settings().value("frmMain", "exportfilter"), "7");
  EXPECT_EQ(settings().value("frmMain", "exportpath", "none"), "none");
}

TEST_F(ExportAllTest, Screenshot) {
  frmExportAll export_(app());
  QSignalSpy loaded(static_cast<QFileSystemModel*>(export_.dirView()->model()),
                    &QFileSystemModel::directoryLoaded);
  // Four rows, 9, 2, 4 and 11, with the second unticked, so the picture shows both check states.
  for (const int type : {9, 2, 4, 11}) export_.AddRow(title(type) + " List", type);
  export_.ListView()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  export_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&export_));
  // Waits until the tree has read the folders above the chosen one and has scrolled to it;
  // otherwise the picture may catch rows that are still moving.
  ASSERT_EVENTUALLY(foldersAboveRead(loaded, export_.Path()));
  ASSERT_EVENTUALLY(chosenFolderShows(export_));
  EXPECT_TRUE(vorlane::test::saveScreenshot(export_, "frmExportAll"));
}
