// List files: the bytes of CSV and tab-separated files, the naming of the export in both modes
// against a scripted save-file dialog, the replace question, a failed write, and a results
// window's Export of its sorted list.

#include "ResultsTestSupport.h"

#include "app/results/ListExport.h"
#include "app/shell/testing/ScriptedSaveFileDialog.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vorlane;
using shelltest::ScriptedSaveFileDialog;

namespace {

using vorlane::test::fileBytes;
using vorlane::test::writeFileBytes;

// A list of names, amounts and memos, as a results list holds it.
void fill(ResultsListModel& list, const std::vector<QStringList>& rows) {
  // The three headings become the heading line of any file written from this list, and each row's
  // cells follow the same column order.
  list.AddColumn("//A", "Name");
  list.AddColumn("//B", "Amount");
  list.AddColumn("//C", "Memo");
  std::vector<ResultsListModel::Row> made;
  // Keys run "k0", "k1", … from zero on each call, so the rows of one call never share a key; the
  // third member of each row, the tooltip, is left empty.
  int key = 0;
  for (const QStringList& cells : rows)
    made.push_back({QStringLiteral("k%1").arg(key++), cells, {}});
  // All rows go in as one batch.
  list.AppendRows(std::move(made));
}

// Each test starts with a fresh shell, an empty temporary folder, an empty list and a scripted
// dialog; folderPath() carries the trailing "/" that the export functions are handed.
class ListExport : public ::testing::Test {
 protected:
  AppContext& app() { return shell.context.app(); }
  QString path(const QString& name) const { return folder.filePath(name); }
  QString folderPath() const { return folder.path() + "/"; }

  // The shell's dialogs record every question and message shown and take the queued answers in
  // order, so an answer is queued before the call that asks.
  shelltest::TestShell shell;
  QTemporaryDir folder;
  ResultsListModel list;
  ScriptedSaveFileDialog dialog;
};

}  // namespace

// Filter 1 gives the comma form; any other value (2 and 7 here) gives the tab form.
TEST_F(ListExport, FieldsAreQuotedOnlyWhereTheSeparatorOrALineBreakNeedsIt) {
  struct Case {
    QString text;
    QString csv;
    QString tab;
  };
  // In the comma form a comma, a quote or a line break forces quotes and inner quotes are doubled:
  // a, "b" becomes "a, ""b""". In the tab form a tab or a line break forces quotes, and so does a
  // leading quote; a quote elsewhere stays bare.
  const Case cases[] = {
      {"", "", ""},
      {"plain", "plain", "plain"},
      {"Smith, Jones", "\"Smith, Jones\"", "Smith, Jones"},
      {"a, \"b\"", "\"a, \"\"b\"\"\"", "a, \"b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
      {"\"x, y\"", "\"\"\"x, y\"\"\"", "\"\"\"x, y\"\"\""},  // quoted again
      {"two\r\nlines", "\"two\r\nlines\"", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\"", "\"line\nfeed\""},
      {"tab\there", "tab\there", "\"tab\there\""},
      {"\"lead", "\"\"\"lead\"", "\"\"\"lead\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvField(c.text, 1), c.csv) << c.text.toStdString();
    EXPECT_EQ(CsvField(c.text, 2), c.tab) << c.text.toStdString();
    EXPECT_EQ(CsvField(c.text, 7), c.tab) << c.text.toStdString();
  }
}

TEST_F(ListExport, FilesHoldTheHeadingsAndTheRowsInListOrderWithCrLf) {
  fill(list, {{"Smith, Jones", "12.50", "say \"hi\""},
              {"Café Ørsted", "3", "two\nlines"},
              {"Adams", "", "tab\there"}});
  list.SortByClick(0);  // as sorted on screen: Adams, Café Ørsted, Smith, Jones
  QString error;
  // The out-parameter receives the reason for a failure, which is printed if the write fails.
  ASSERT_TRUE(WriteListFile(list, path("list.csv"), 1, &error)) << error.toStdString();
  // Every line ends in CR LF, the last one included, while a line break inside a field is written
  // as it stands, between quotes.
  EXPECT_EQ(fileBytes(path("list.csv")),
            QString("Name,Amount,Memo\r\n"
                    "Adams,,tab\there\r\n"
                    "Café Ørsted,3,\"two\nlines\"\r\n"
                    "\"Smith, Jones\",12.50,\"say \"\"hi\"\"\"\r\n")
                .toUtf8());  // UTF-8, no byte-order mark
  ASSERT_TRUE(WriteListFile(list, path("list.txt"), 2, &error));
  EXPECT_EQ(fileBytes(path("list.txt")), QString("Name\tAmount\tMemo\r\n"
                                                 "Adams\t\t\"tab\there\"\r\n"
                                                 "Café Ørsted\t3\t\"two\nlines\"\r\n"
                                                 "Smith, Jones\t12.50\tsay \"hi\"\r\n")
                                             .toUtf8());

  // No rows: the heading line alone; no columns either: one empty line.
  ResultsListModel empty;
  // Columns but no rows.
  fill(empty, {});
  ASSERT_TRUE(WriteListFile(empty, path("empty.csv"), 1));
  EXPECT_EQ(fileBytes(path("empty.csv")), "Name,Amount,Memo\r\n");
  // A list with no columns still gets its line ending.
  ASSERT_TRUE(WriteListFile(ResultsListModel(), path("none.csv"), 1));
  EXPECT_EQ(fileBytes(path("none.csv")), "\r\n");
  // Listing hidden files as well shows that no other file is left in the folder beside the four
  // written.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"empty.csv", "list.csv", "list.txt", "none.csv"}));
}

TEST_F(ListExport, AFailedWriteKeepsTheOldBytesAndSaysWhy) {
  std::vector<QStringList> rows;
  // At roughly 25 bytes a row, 5000 rows come to well over 100 KB, far past the 8 KiB limit set
  // below.
  for (int i = 0; i < 5000; ++i)
    rows.push_back({QStringLiteral("Customer %1").arg(i), "10.00", "memo"});
  fill(list, rows);
  writeFileBytes(path("Bills List.csv"), "old bytes");
  // The file exists, so the export asks before it replaces it; 1 answers Yes.
  shell.dialogs->answers << 1;  // Yes, replace it

  int filter = 1;
  bool written = true;
  {
    // The limit is scoped so that it is lifted again before the checks read the folder.
    test::FileSizeLimit limit(8 * 1024);  // the write fails half-way
    ASSERT_TRUE(limit.isSet());
    written = ExportListFile(app(), &list, "Bills List", dialog, folderPath(), filter, true);
  }

  EXPECT_FALSE(written);
  // The old bytes survive the failed write and no partial file is left next to them, so the new
  // bytes never replace the old file in place.
  EXPECT_EQ(fileBytes(path("Bills List.csv")), "old bytes");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"Bills List.csv"}));
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Export List");
  // Only the start of the message is fixed; the rest is left open.
  EXPECT_TRUE(shell.dialogs->messages[0].Message.startsWith("(75)\rCannot write "))
      << shell.dialogs->messages[0].Message.toStdString();
}

TEST_F(ListExport, SilentExportsNameTheFileWithoutADialog) {
  fill(list, {{"Ann", "1", ""}});
  struct Case {
    QString name;
    int filter;
    QString file;
    QByteArray heading;
  };
  // Filter 1 adds ".csv" and any other value adds ".txt"; a name already ending in ".CSV" gets no
  // second extension.
  const Case cases[] = {
      {"Bills List", 1, "Bills List.csv", "Name,Amount,Memo\r\n"},
      {"Bills List", 2, "Bills List.txt", "Name\tAmount\tMemo\r\n"},
      {"Other List", 7, "Other List.txt", "Name\tAmount\tMemo\r\n"},  // any type but 1: tab
      {"CUSTOMERS.CSV", 1, "CUSTOMERS.CSV", "Name,Amount,Memo\r\n"},
      {"list", 1, "list", "Name,Amount,Memo\r\n"},  // 4 characters or fewer: as it stands
  };
  for (const Case& c : cases) {
    int filter = c.filter;
    EXPECT_TRUE(ExportListFile(app(), &list, c.name, dialog, folderPath(), filter, true))
        << c.file.toStdString();
    EXPECT_TRUE(fileBytes(path(c.file)).startsWith(c.heading)) << c.file.toStdString();
  }
  // None of these files existed beforehand, so nothing was asked and no dialog was shown.
  EXPECT_TRUE(dialog.shown.isEmpty());
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());
}

TEST_F(ListExport, ASilentExportAsksBeforeItReplacesAFile) {
  fill(list, {{"Ann", "1", ""}});
  const QString file = path("Bills List.csv");
  int filter = 1;

  // Yes replaces it.
  writeFileBytes(file, "old");
  // 1 is Yes.
  shell.dialogs->answers << 1;
  EXPECT_TRUE(ExportListFile(app(), &list, "Bills List", dialog, folderPath(), filter, true));
  ASSERT_EQ(shell.dialogs->questions.size(), 1);
  const auto& question = shell.dialogs->questions[0];
  // The caption and message both name the file with the extension already added.
  EXPECT_EQ(question.Caption, "Export Bills List.csv");
  EXPECT_EQ(question.Message,
            "You already have a file called Bills List.csv\rDo you wish to replace it?");
  EXPECT_EQ(question.OkCaption, "Yes");
  EXPECT_EQ(question.CancelCaption, "No");
  EXPECT_TRUE(fileBytes(file).startsWith("Name,"));

  // No shows the dialog with the one file type; cancelling it leaves the file as it was.
  writeFileBytes(file, "old");
  // 2 is No: the export then shows the dialog, offering only the type of the current filter and
  // proposing the same file.
  shell.dialogs->answers << 2;
  // The scripted dialog takes answers in order; this one cancels its next showing.
  dialog.Cancel();
  EXPECT_FALSE(ExportListFile(app(), &list, "Bills List", dialog, folderPath(), filter, true));
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].DialogTitle, "Export List As ...");
  EXPECT_EQ(dialog.shown[0].Filter, "Comma Separated Files (*.csv)|*.csv");
  EXPECT_EQ(dialog.shown[0].Flags, 4);
  EXPECT_EQ(dialog.shown[0].FileName, file);
  EXPECT_EQ(fileBytes(file), "old");

  // Closing the question is a No; then another file that exists is chosen in the dialog, which
  // confirmed it: replaced with no second question (one question per file).
  writeFileBytes(path("Other.csv"), "other");
  shell.dialogs->questions.clear();
  // 5 stands for closing the question, which counts as No.
  shell.dialogs->answers << 5;
  dialog.Choose(path("Other.csv"));
  EXPECT_TRUE(ExportListFile(app(), &list, "Bills List", dialog, folderPath(), filter, true));
  // Still only the one question about Bills List.csv; Other.csv was picked in the dialog and so is
  // not asked about.
  EXPECT_EQ(shell.dialogs->questions.size(), 1);
  // The dialog's record keeps adding up across this test; this is its second showing.
  EXPECT_EQ(dialog.shown.size(), 2);
  EXPECT_EQ(fileBytes(file), "old");
  EXPECT_TRUE(fileBytes(path("Other.csv")).startsWith("Name,"));
  // Every queued answer was used.
  EXPECT_TRUE(shell.dialogs->answers.isEmpty());
}

TEST_F(ListExport, AnInteractiveExportTakesTheNameAndTypeFromTheDialog) {
  fill(list, {{"Ann", "1", ""}});
  int filter = 1;

  // The second type and the name "report": report.txt, tab-separated, and the type comes back.
  dialog.Choose(path("report"), 2);
  EXPECT_TRUE(ExportListFile(app(), &list, "Invoices List", dialog, folderPath(), filter, false));
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].DialogTitle, "Export List As ...");
  EXPECT_EQ(dialog.shown[0].Filter,
            "Comma Separated Files (*.csv)|*.csv|Tab Delimited Text Files (*.txt)|*.txt");
  // The proposal is the folder plus the list's name, with no extension.
  EXPECT_EQ(dialog.shown[0].FileName, path("Invoices List"));
  EXPECT_TRUE(dialog.shown[0].CancelError);
  EXPECT_EQ(filter, 2);
  // The dialog's FileName is set to the final name, extension included.
  EXPECT_EQ(dialog.FileName(), path("report.txt"));
  EXPECT_EQ(fileBytes(path("report.txt")), "Name\tAmount\tMemo\r\nAnn\t1\t\r\n");

  // A name the dialog confirmed is replaced without a question.
  writeFileBytes(path("data.csv"), "old");
  dialog.Choose(path("data.csv"), 1);
  EXPECT_TRUE(ExportListFile(app(), &list, "Invoices List", dialog, folderPath(), filter, false));
  // Choosing the first type moves the filter back to 1.
  EXPECT_EQ(filter, 1);
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());
  EXPECT_TRUE(fileBytes(path("data.csv")).startsWith("Name,"));

  // One it did not (the extension was added after it) is asked about; No shows the dialog again.
  writeFileBytes(path("data.csv"), "old");
  shell.dialogs->answers << 2;
  // The first showing returns "data", which becomes data.csv only after the dialog closes, so the
  // question is asked; after No, the second showing is cancelled.
  dialog.Choose(path("data"), 1);
  dialog.Cancel();
  EXPECT_FALSE(ExportListFile(app(), &list, "Invoices List", dialog, folderPath(), filter, false));
  ASSERT_EQ(shell.dialogs->questions.size(), 1);
  EXPECT_EQ(shell.dialogs->questions[0].Caption, "Export data.csv");
  // The dialog comes back proposing the name with its extension.
  EXPECT_EQ(dialog.shown.last().FileName, path("data.csv"));
  EXPECT_EQ(fileBytes(path("data.csv")), "old");
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());  // a cancel is no failure
}

TEST_F(ListExport, NoListMeansNothingAskedOrWritten) {
  int filter = 1;
  // Without a list, neither mode shows a dialog or writes a file.
  EXPECT_FALSE(ExportListFile(app(), nullptr, "Bills List", dialog, folderPath(), filter, false));
  EXPECT_FALSE(ExportListFile(app(), nullptr, "Bills List", dialog, folderPath(), filter, true));
  EXPECT_TRUE(dialog.shown.isEmpty());
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// This fixture brings a full results window, set up through include() and open().
class ResultsExport : public resultstest::ResultsTest {};

TEST_F(ResultsExport, TheWindowExportsItsListAsSortedOnScreen) {
  QTemporaryDir folder;
  include(kordocs::rtINV, {"//InvoiceRet/RefNumber", "//InvoiceRet/CustomerRef/FullName"});
  // The response lists the invoices in the order 2, 1, 3.
  shell.linkServer.queueResponse(
      kordocs::rtINV, resultstest::response("Invoice", resultstest::invoice(2, "Baker, Inc.", "5") +
                                                           resultstest::invoice(1, "Adams", "7") +
                                                           resultstest::invoice(3, "Carr", "9")));
  open();
  ASSERT_TRUE(waitDone());
  // Column 1 is the customer's full name; a second click reverses the sort.
  window->ListModel(0)->SortByClick(1);
  window->ListModel(0)->SortByClick(1);  // descending
  ScriptedSaveFileDialog dialog;
  int type = kordocs::rtINV;
  int filter = 1;
  ASSERT_TRUE(window->Export(type, "Invoices List", dialog, folder.path() + "/", filter, true));
  // The heading is built from the tags' own user headings, so the test does not depend on the
  // wording.
  const QString heading =
      QStringLiteral("%1,%2\r\n")
          .arg(tag(kordocs::rtINV, "//InvoiceRet/RefNumber")->UserHeading(),
               tag(kordocs::rtINV, "//InvoiceRet/CustomerRef/FullName")->UserHeading());
  // The rows come out in the order shown on screen, descending by name, with "Baker, Inc." quoted
  // for its comma.
  EXPECT_EQ(fileBytes(folder.filePath("Invoices List.csv")),
            (heading + "3,Carr\r\n2,\"Baker, Inc.\"\r\n1,Adams\r\n").toUtf8());

  // A type the search does not include: nothing asked, nothing written.
  type = kordocs::rtBILL;
  dialog.Choose(folder.filePath("bills.csv"));
  EXPECT_FALSE(window->Export(type, "Bills List", dialog, folder.path() + "/", filter, false));
  // The queued answer is still waiting, so the dialog was never shown.
  EXPECT_EQ(dialog.answers.size(), 1);
  EXPECT_FALSE(QFile::exists(folder.filePath("bills.csv")));
}
