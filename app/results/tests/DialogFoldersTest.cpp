// Where the file dialogs of the exports start: the single-list export, the export of all lists
// and the workbook's Save Copy follow one rule.

#include "ResultsTestSupport.h"

#include "app/results/frmExcel.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmExportAll.h"
#include "app/shell/testing/ScriptedSaveFileDialog.h"
#include "platform/settings/Settings.h"
#include "testsupport/Eventually.h"
#include "testsupport/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace vorlane;
using shelltest::ScriptedSaveFileDialog;

namespace {

// The folder of a proposed file name, ending with "/".
QString folderOf(const QString& FileName) { return QFileInfo(FileName).path() + "/"; }

class DialogFolders : public resultstest::ResultsTest {
 protected:
  DialogFolders() { app().setTempExcelPath(excelFolder.path() + "/"); }

  // A search of invoices, run, and its workbook, written.
  void runSearch() {
    include(kordocs::rtINV, {"//InvoiceRet/RefNumber"});
    shell.linkServer.queueResponse(kordocs::rtINV,
                                   resultstest::response("Invoice", resultstest::invoice(1, "Ann", "5")));
    open();
    ASSERT_TRUE(waitDone());
    window->Excel();
    for (QMdiSubWindow* frame : area.subWindowList())
      if (auto* found = qobject_cast<frmExcel*>(frame->widget())) book = found;
    ASSERT_TRUE(book);
    auto scripted = std::make_unique<ScriptedSaveFileDialog>();
    bookDialog = scripted.get();
    book->setSaveFileDialog(std::move(scripted));
    ASSERT_EVENTUALLY_WITHIN(book->Linked(), 30000);
  }

  QTemporaryDir excelFolder;
  QPointer<frmExcel> book;
  ScriptedSaveFileDialog* bookDialog = nullptr;
};

// Moves a folder aside for a while; it comes back when this goes.
class FolderAway {
 public:
  explicit FolderAway(const QString& Folder) : mFolder(Folder), mAway(Folder + "-away") {
    mMoved = QDir().rename(mFolder, mAway);
  }
  ~FolderAway() {
    if (mMoved) QDir().rename(mAway, mFolder);
  }
  bool Moved() const { return mMoved; }

 private:
  QString mFolder;
  QString mAway;
  bool mMoved = false;
};

}  // namespace

// A folder is stored (the last one a dialog went to), then removed; the dialog opened next starts
// in the documents folder, and with that gone too in the home folder.
TEST_F(DialogFolders, EachDialogStartsInTheStoredFolderWhileItIsThereElseDocumentsElseHome) {
  runSearch();
  const QString documents = vorlane::test::tempRoot() + "/documents";
  ASSERT_EQ(DocumentsPath(), documents + "/");

  // The main window keeps "exportpath" with its separator and hands it to the list export and to
  // the export of all lists.
  QString exportPath;
  ScriptedSaveFileDialog listDialog;
  const struct {
    const char* dialog;
    std::function<void(const QString&)> store;
    std::function<QString()> open;  // the folder it starts in
  } dialogs[] = {
      {"list export", [&](const QString& folder) { exportPath = folder + "/"; },
       [&] {
         int type = kordocs::rtINV;
         int filter = 1;
         listDialog.Cancel();
         window->Export(type, "Invoices List", listDialog, exportPath, filter, false);
         return listDialog.shown.isEmpty() ? QString() : folderOf(listDialog.shown.last().FileName);
       }},
      {"export all", [&](const QString& folder) { exportPath = folder + "/"; },
       [&] {
         frmExportAll dialog(app());
         dialog.setPath(exportPath);
         return dialog.Path();
       }},
      {"workbook copy",
       [&](const QString& folder) {
         shell.context.settings().setValue("frmExcel", "copypath", folder);
       },
       [&] {
         bookDialog->Cancel();
         book->SaveCopy();
         return bookDialog->shown.isEmpty() ? QString() : folderOf(bookDialog->shown.last().FileName);
       }},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.dialog);
    QTemporaryDir kept;
    const QString folder = kept.filePath("exports");
    ASSERT_TRUE(QDir().mkpath(folder));
    d.store(folder);
    EXPECT_EQ(d.open(), folder + "/");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(d.open(), documents + "/");
    const FolderAway away(documents);
    ASSERT_TRUE(away.Moved());
    EXPECT_EQ(d.open(), QDir::homePath() + "/");
  }
}
