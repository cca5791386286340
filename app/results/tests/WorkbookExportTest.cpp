// Workbooks: one list written into a sheet (cells, formats, totals, widths), read back from the
// .xlsx file; the workbook window of a results window (numbers, files, the grid, Edit, the
// changed-file question, failures).

#include "ResultsTestSupport.h"

#include "app/results/WorksheetWriter.h"
#include "app/results/frmExcel.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/testing/ScriptedSaveFileDialog.h"
#include "platform/settings/Settings.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookView.h"
#include "platform/spreadsheet/XlsxWriter.h"
#include "platform/spreadsheet/testing/XlsxPackage.h"
#include "platform/widgets/JoinedButton.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/Screenshots.h"
#include "testsupport/TempHome.h"
#include "testsupport/Eventually.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

using namespace vorlane;
using platform::spreadsheet::Cell;
using platform::spreadsheet::Workbook;
using platform::spreadsheet::testing::XlsxPackage;

namespace {

// Exact format strings the writer must give price and amount, quantity, and percent cells;
// compared verbatim both in memory and in the saved styles.
const QString kCurrency = "$#,##0.00_);[Red]($#,##0.00)";
const QString kCount = "_(* #,##0_);_(* (#,##0);_(* \"-\"??_);_(@_)";
const QString kPercent = "##0.00%_);[Red](##0.00%)";

// Text, text, amount, percent, price, quantity, a column without a display column, float.
SheetSource sampleSource(int rows) {
  SheetSource source;
  source.Name = "Invoices";
  source.Headings = {"Ref", "Customer", "Amount", "Tax %", "Rate", "Qty", "Other", "Factor"};
  // One entry per heading, in the same order, setting each column's kind.
  source.DataTypes = {141, 141, 65, 74, 75, 76, 0, 70};
  const std::vector<QStringList> first = {
      {"00123", "=1+1", "1,234.50", "12.5", "9.99", "3", "x", "2.5"},
      {"7", "Ann", "-10", "", "1", "", "", "abc"}};
  for (int row = 0; row < rows; ++row)
    source.Rows.push_back(
        row < 2 ? first[size_t(row)]
                : QStringList{QString::number(row), "C", "1", "1", "1", "1", "", "1"});
  return source;
}

// Display text may carry padding from the format, which is trimmed here; the width check counts
// that padding.
QString money(const Workbook& book, const Cell& cell) { return book.DisplayText(cell).trimmed(); }

}  // namespace

TEST(Worksheet, ListCellsAreTypedFormattedAndTotalled) {
  Workbook book;
  // Called before any sheet is added, in both tests that write a list.
  PrepareListWorkbook(book);
  int ticks = 0;
  WorksheetWriter writer(sampleSource(25), book, book.AddSheet("Invoices"), [&ticks] { ++ticks; });
  writer.RunToEnd();
  const auto& sheet = book.SheetAt(0);
  EXPECT_EQ(ticks, 2);  // every 10 rows
  // 27 rows: the heading, the 25 list rows and the totals row.
  ASSERT_EQ(sheet.RowCount(), 27);

  // Numbers only in number columns, read with the leading-number rule; all else is text.
  const Cell& ref = sheet.CellAt(1, 0);
  // Text columns keep the string as given: the leading zeros of "00123" survive and "=1+1" does
  // not become a formula.
  EXPECT_EQ(ref.Kind, Cell::TextCell);
  EXPECT_EQ(ref.Text, "00123");
  EXPECT_EQ(sheet.CellAt(1, 1).Kind, Cell::TextCell);
  EXPECT_EQ(sheet.CellAt(1, 1).Text, "=1+1");
  EXPECT_EQ(sheet.CellAt(1, 2).Kind, Cell::NumberCell);
  // The thousands separator is dropped: "1,234.50" reads 1234.5.
  EXPECT_EQ(sheet.CellAt(1, 2).Number, 1234.5);
  // A percent column divides by 100: "12.5" reads 0.125 and shows as 12.50%.
  EXPECT_EQ(sheet.CellAt(1, 3).Number, 0.125);
  EXPECT_EQ(sheet.CellAt(2, 3).Kind, Cell::BlankCell);  // an empty percent stays blank
  EXPECT_EQ(sheet.CellAt(2, 7).Number, 0);              // "abc" in a float column reads 0
  EXPECT_EQ(sheet.CellAt(1, 6).Kind, Cell::TextCell);

  // Shown as the formats say.
  EXPECT_EQ(money(book, sheet.CellAt(1, 2)), "$1,234.50");
  // Negative amounts show in parentheses: -10 shows "($10.00)".
  EXPECT_EQ(money(book, sheet.CellAt(2, 2)), "($10.00)");
  EXPECT_EQ(money(book, sheet.CellAt(1, 3)), "12.50%");
  EXPECT_EQ(book.FormatAt(sheet.CellAt(1, 4).Format).NumberFormat, kCurrency);
  EXPECT_EQ(book.FormatAt(sheet.CellAt(1, 5).Format).NumberFormat, kCount);
  EXPECT_EQ(book.FormatAt(sheet.CellAt(1, 0).Format).NumberFormat, "@");
  EXPECT_EQ(book.FormatAt(sheet.CellAt(1, 6).Format).NumberFormat, "");  // no display column: none
  EXPECT_EQ(book.FormatAt(sheet.CellAt(2, 3).Format).NumberFormat, kPercent);

  // Totals under amount, quantity and float columns, with their values; none under price.
  const Cell& amount = sheet.CellAt(26, 2);
  EXPECT_EQ(amount.Kind, Cell::FormulaCell);
  // The sum covers sheet rows 2 to 26 in A1 terms, the 25 list rows below the heading, and its
  // cached value is 1234.5 - 10 + 23 = 1247.5.
  EXPECT_EQ(amount.Text, "=SUM($C$2:$C$26)");
  EXPECT_DOUBLE_EQ(amount.Number, 1234.5 - 10 + 23);
  EXPECT_EQ(sheet.CellAt(26, 5).Text, "=SUM($F$2:$F$26)");
  EXPECT_EQ(sheet.CellAt(26, 7).Text, "=SUM($H$2:$H$26)");
  // The percent and price columns get only a blank in the totals row.
  EXPECT_EQ(sheet.CellAt(26, 3).Kind, Cell::BlankCell);
  EXPECT_EQ(sheet.CellAt(26, 4).Kind, Cell::BlankCell);
  const auto& total = book.FormatAt(amount.Format);
  EXPECT_TRUE(total.Bold && total.Italic);
  EXPECT_EQ(total.FillColor, QColor(0xCC, 0xFF, 0xCC));
  EXPECT_EQ(money(book, amount), "$1,247.50");

  // Widths from the longest shown text.
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(2), QString("$1,247.50 ").size() * 1.1 + 1);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(1), QString("Customer").size() * 1.1 + 1);
}

TEST(Worksheet, TheWrittenFileReadsBackAsTheListWas) {
  QTemporaryDir folder;
  Workbook book;
  PrepareListWorkbook(book);
  // Two list rows, so the totals land on row 4 of the file.
  WorksheetWriter(sampleSource(2), book, book.AddSheet("Invoices")).RunToEnd();
  SheetSource empty = sampleSource(0);
  empty.Name = "Bills";
  // A zero-row source makes a sheet holding only the heading row.
  WorksheetWriter(empty, book, book.AddSheet("Bills")).RunToEnd();
  const QString path = folder.filePath("book.xlsx");
  QString error;
  ASSERT_TRUE(platform::spreadsheet::WriteXlsx(book, path, &error)) << error.toStdString();

  XlsxPackage package(path);
  ASSERT_TRUE(package.isOpen());
  EXPECT_EQ(package.SheetNames(), QStringList({"Invoices", "Bills"}));
  const auto cells = package.Cells(0);
  // A non-empty cell type marks a text cell in the file; number cells carry none.
  EXPECT_NE(cells["A2"].Type, "");  // "00123" stays a text
  EXPECT_EQ(cells["A2"].Value, "00123");
  EXPECT_NE(cells["B2"].Type, "");  // so does "=1+1"
  // The text "=1+1" is stored as a value, not as a formula.
  EXPECT_EQ(cells["B2"].Formula, "");
  EXPECT_EQ(cells["C2"].Type, "");
  EXPECT_EQ(cells["C2"].Value, "1234.5");
  EXPECT_EQ(cells["D2"].Value, "0.125");
  EXPECT_FALSE(cells["D3"].Value.size());
  EXPECT_EQ(cells["C4"].Formula, "SUM($C$2:$C$3)");
  // Two rows: 1234.5 - 10 = 1224.5, stored as the formula's cached value.
  EXPECT_EQ(cells["C4"].Value, "1224.5");
  EXPECT_EQ(cells["F4"].Formula, "SUM($F$2:$F$3)");
  EXPECT_FALSE(cells.contains("E4"));  // price: no total

  const auto heading = package.StyleAt(cells["A1"].Style);
  EXPECT_EQ(heading.FontName, "Verdana");
  EXPECT_EQ(heading.FontSize, 8);
  EXPECT_EQ(heading.FontColor, "FFFFFF00");
  EXPECT_EQ(heading.FillColor, "FF696969");
  EXPECT_EQ(heading.Vertical, "top");
  EXPECT_EQ(package.StyleAt(cells["C2"].Style).NumberFormat, kCurrency);
  EXPECT_EQ(package.StyleAt(cells["D2"].Style).NumberFormat, kPercent);
  EXPECT_EQ(package.StyleAt(cells["F2"].Style).NumberFormat, kCount);
  EXPECT_EQ(package.StyleAt(cells["A2"].Style).NumberFormat, "@");
  // The empty in-memory format of the column without a display column is saved as General.
  EXPECT_EQ(package.StyleAt(cells["G2"].Style).NumberFormat, "General");
  const auto total = package.StyleAt(cells["C4"].Style);
  EXPECT_TRUE(total.Bold && total.Italic);
  EXPECT_EQ(total.Pattern, "solid");
  EXPECT_EQ(total.FillColor, "FFCCFFCC");
  EXPECT_EQ(total.FontName, "Verdana");
  // The heading row repeats on each printed page of each sheet.
  EXPECT_EQ(package.DefinedName("_xlnm.Print_Titles", 0), "Invoices!$1:$1");

  // An empty list: the heading row only.
  EXPECT_EQ(package.RowNumbers(1), QList<int>({1}));
  // Eight cells, one heading per column.
  EXPECT_EQ(package.Cells(1).size(), 8);
  EXPECT_EQ(package.DefinedName("_xlnm.Print_Titles", 1), "Bills!$1:$1");
}

TEST(Worksheet, TemporaryBookNamesAreTold) {
  struct Case {
    const char* name;
    bool temporary;
  };
  // Accepted: VLTE in capitals, exactly ten digits, then nothing or an extension; lower case, nine
  // digits or a non-digit fail, and so does the empty name.
  const Case cases[] = {{"VLTE0000000001.xlsx", true}, {"VLTE0000000001", true},
                        {"VLTE2147483647.xls", true},  {"vlte0000000001.xlsx", false},
                        {"VLTE000000001", false},      {"VLTE00000x0001.xlsx", false},
                        {"Book1.xlsx", false},         {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsTempBookName(c.name), c.temporary) << c.name;
}

namespace {

// Workbook windows opened from a real search; the Excel folder is set with a trailing slash
// because bookFile appends file names directly to it.
class WorkbookWindow : public resultstest::ResultsTest {
 protected:
  // Each test has a temporary Excel folder of its own.
  WorkbookWindow() { app().setTempExcelPath(excelFolder.path() + "/"); }

  // A search of invoices (number, customer, subtotal, tax percentage) and bills, run.
  void runSearch() {
    // Four invoice columns and one bill column; the bill response has no records, so the Bills
    // sheet holds its heading only.
    include(kordocs::rtINV, {"//InvoiceRet/RefNumber", "//InvoiceRet/CustomerRef/FullName",
                             "//InvoiceRet/Subtotal", "//InvoiceRet/SalesTaxPercentage"});
    include(kordocs::rtBILL, {"//BillRet/RefNumber"});
    // Ann's invoice has a subtotal and a percentage, Bob's only a subtotal, so the subtotal total
    // is 1234.50 + 15.50 = 1250.00.
    const QString records =
        "<InvoiceRet><TxnID>T-1</TxnID><CustomerRef><FullName>Ann</FullName></CustomerRef>"
        "<RefNumber>1</RefNumber><Subtotal>1234.50</Subtotal><SalesTaxPercentage>12.5</"
        "SalesTaxPercentage>"
        "</InvoiceRet>"
        "<InvoiceRet><TxnID>T-2</TxnID><CustomerRef><FullName>Bob</FullName></CustomerRef>"
        "<RefNumber>2</RefNumber><Subtotal>15.50</Subtotal></InvoiceRet>";
    shell.linkServer.queueResponse(kordocs::rtINV, resultstest::response("Invoice", records));
    shell.linkServer.queueResponse(kordocs::rtBILL, resultstest::response("Bill", ""));
    open();
    ASSERT_TRUE(waitDone());
  }
  // Returns the last workbook window in the area's list, or null when there is none.
  frmExcel* lastBook() {
    frmExcel* found = nullptr;
    for (QMdiSubWindow* frame : area.subWindowList())
      if (auto* book = qobject_cast<frmExcel*>(frame->widget())) found = book;
    return found;
  }
  // EXPECT rather than ASSERT because gtest's fatal assertions need a void function.
  frmExcel* excel() {
    window->Excel();
    frmExcel* book = lastBook();
    EXPECT_NE(book, nullptr);
    return book;
  }
  // Linked alone is not enough: the busy view must also be hidden before the grid and Edit are
  // checked; gives up after 30 s.
  static bool waitLinked(frmExcel* book) {
    return QTest::qWaitFor([book] { return book->Linked() && !book->busyView()->isVisible(); },
                           30000);
  }
  QTemporaryDir excelFolder;
  // The number is zero-padded to ten digits: 2 gives VLTE0000000002.xlsx.
  QString bookFile(int number) const {
    return shell.context.app().TempExcelPath() +
           QStringLiteral("VLTE%1.xlsx").arg(number, 10, 10, QChar('0'));
  }
};

}  // namespace

TEST_F(WorkbookWindow, EachWindowWritesAndShowsItsOwnNumberedWorkbook) {
  runSearch();
  window->setWindowTitle("Search Results");
  // A number whose file exists belongs to somebody else.
  QFile(bookFile(1)).open(QIODevice::WriteOnly);
  QPointer<frmExcel> first = excel();
  // The caption is the search window's title with " [Excel WorkBook]" appended.
  EXPECT_EQ(first->windowTitle(), "Search Results [Excel WorkBook]");
  // Right after Excel() the window is still writing, so the busy view shows until linking ends.
  EXPECT_EQ(first->busyView()->Caption(), "Creating WorkBook, please wait ...");
  EXPECT_TRUE(first->busyView()->isVisible());
  ASSERT_TRUE(waitLinked(first));
  EXPECT_EQ(first->BookNumber(), 2);
  EXPECT_EQ(first->BookName(), "VLTE0000000002");
  EXPECT_EQ(first->BookPath(), bookFile(2));
  EXPECT_TRUE(first->cmdEdit()->isEnabled());

  XlsxPackage package(first->BookPath());
  ASSERT_TRUE(package.isOpen());
  EXPECT_EQ(package.SheetNames(), QStringList({"Invoices", "Bills"}));
  // Row 4 holds the totals under the two invoices; the Bills sheet has only row 1.
  EXPECT_EQ(package.Cells(0)["C4"].Formula, "SUM($C$2:$C$3)");
  EXPECT_EQ(package.RowNumbers(1), QList<int>({1}));

  // The grid: formatted values, the heading and the totals.
  auto* view = first->excView();
  ASSERT_EQ(view->count(), 2);
  EXPECT_EQ(view->tabText(0), "Invoices");
  const QAbstractItemModel* grid = view->SheetView(0)->model();
  const auto shown = [grid](int row, int column, int role = Qt::DisplayRole) {
    return grid->data(grid->index(row, column), role);
  };
  // Row 0 of the grid is the heading row, showing the tag table's user heading.
  EXPECT_EQ(shown(0, 0).toString(), tag(kordocs::rtINV, "//InvoiceRet/RefNumber")->UserHeading());
  EXPECT_EQ(shown(0, 0, Qt::BackgroundRole).value<QColor>(), QColor(0x69, 0x69, 0x69));
  EXPECT_EQ(shown(1, 2).toString().trimmed(), "$1,234.50");
  EXPECT_EQ(shown(1, 3).toString().trimmed(), "12.50%");
  // Row 3 is the totals row: 1234.50 + 15.50 = 1250.00, bold on the totals fill.
  EXPECT_EQ(shown(3, 2).toString().trimmed(), "$1,250.00");
  EXPECT_TRUE(shown(3, 2, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(shown(3, 2, Qt::BackgroundRole).value<QColor>(), QColor(0xCC, 0xFF, 0xCC));

  // A second window takes the next number; closing either deletes only its own file.
  QPointer<frmExcel> second = excel();
  ASSERT_TRUE(waitLinked(second));
  EXPECT_EQ(second->BookNumber(), 3);
  // Closing the frame deletes only the file this window wrote; number 1, made by the test, stays.
  first->parentWidget()->close();
  EXPECT_FALSE(QFile::exists(bookFile(2)));
  EXPECT_TRUE(QFile::exists(bookFile(3)));
  EXPECT_TRUE(QFile::exists(bookFile(1)));
  second->parentWidget()->close();
  EXPECT_FALSE(QFile::exists(bookFile(3)));
  // Unchanged workbooks close without any question.
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());
}

TEST_F(WorkbookWindow, EditOpensTheFileOrSaysThatNothingCan) {
  runSearch();
  frmExcel* book = excel();
  QStringList opened;
  bool opens = true;
  // Every open request goes through this function; its return value tells the window whether the
  // file opened.
  book->setOpener([&](const QString& file) {
    opened << file;
    return opens;
  });
  ASSERT_TRUE(waitLinked(book));
  // A successful open shows no message.
  QTest::mouseClick(book->cmdEdit(), Qt::LeftButton);
  EXPECT_EQ(opened, QStringList({book->BookPath()}));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());

  // Alt+E is the button's access key.
  opens = false;
  // The key goes to the active window only, so the area and the workbook's frame are activated
  // first.
  area.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(book->parentWidget()));
  QTest::keyClick(book, Qt::Key_E, Qt::AltModifier);  // clicks after a flash
  // The second request, this time failing, must arrive within 10 s.
  EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened.size() == 2; }, 10000));
  // A failed open shows one message pointing to Save Copy and its shortcut.
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Edit WorkBook");
  EXPECT_TRUE(shell.dialogs->messages[0].Message.contains("Save Copy ... (Ctrl+S)"))
      << shell.dialogs->messages[0].Message.toStdString();
}

TEST_F(WorkbookWindow, SaveCopyKeepsTheWorkbookWithoutASpreadsheetProgram) {
  using vorlane::test::fileBytes;
  using vorlane::test::writeFileBytes;
  runSearch();
  QPointer<frmExcel> book = excel();
  // Every open fails, as when no program handles .xlsx files.
  book->setOpener([](const QString&) { return false; });  // no program for .xlsx files
  auto scripted = std::make_unique<shelltest::ScriptedSaveFileDialog>();
  shelltest::ScriptedSaveFileDialog* dialog = scripted.get();
  // The window owns the dialog from here; the raw pointer stays usable while the window lives and
  // scripts each answer.
  book->setSaveFileDialog(std::move(scripted));
  auto* save = book->findChild<platform::widgets::JoinedButton*>("cmdSaveCopy");
  ASSERT_NE(save, nullptr);
  // Disabled while the workbook is being written, enabled once linked.
  EXPECT_FALSE(save->isEnabled());  // nothing to keep while the workbook is made
  ASSERT_TRUE(waitLinked(book));
  EXPECT_TRUE(save->isEnabled());
  // Geometry is checked at this frame size: Save Copy sits flush left of Edit, and the grid ends
  // one pixel above the buttons.
  book->parentWidget()->resize(720, 300);
  // Beside Edit, on its left, its caption whole.
  const QRect edit = book->cmdEdit()->geometry();
  EXPECT_EQ(save->geometry().bottom(), edit.bottom());
  EXPECT_EQ(save->geometry().right() + 1, edit.left());
  EXPECT_GE(save->width(), save->sizeHint().width());
  EXPECT_EQ(book->excView()->geometry().bottom(), edit.top() - 1);

  // The button: the dialog names the copy, .xlsx is added, and the copy is the workbook.
  QTemporaryDir folder;
  // The chosen name lacks an extension, so .xlsx is appended.
  dialog->Choose(folder.filePath("kept"));
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_EQ(dialog->shown.size(), 1);
  EXPECT_EQ(dialog->shown[0].DialogTitle, "Save WorkBook As ...");
  EXPECT_EQ(dialog->shown[0].Filter, "Excel WorkBooks (*.xlsx)|*.xlsx");
  // The copy must equal the window's own file byte for byte.
  const QByteArray workbook = fileBytes(book->BookPath());
  ASSERT_FALSE(workbook.isEmpty());
  EXPECT_EQ(fileBytes(folder.filePath("kept.xlsx")), workbook);
  // Hidden files are listed too, so no temporary or leftover file may sit beside the copy.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kept.xlsx"}));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());

  // Ctrl+S, over a file the dialog confirmed for replacing; a cancel writes nothing.
  writeFileBytes(folder.filePath("other.xlsx"), "old");
  area.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(book->parentWidget()));
  // Ctrl+S is sent to the grid, so the shortcut must work with focus inside the view.
  book->excView()->setFocus();
  dialog->Choose(folder.filePath("other.xlsx"));
  QTest::keyClick(book->excView(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialog->shown.size(), 2);
  EXPECT_EQ(fileBytes(folder.filePath("other.xlsx")), workbook);
  // A cancelled dialog is still shown and counted, but nothing is written.
  dialog->Cancel();
  QTest::keyClick(book->excView(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialog->shown.size(), 3);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"kept.xlsx", "other.xlsx"}));

  // A copy that cannot be written (the disk fills up half-way) is told, and the file of that
  // name stays as it was.
  const QString full = folder.filePath("full");
  ASSERT_TRUE(QDir().mkdir(full));
  writeFileBytes(full + "/book.xlsx", "mine");
  dialog->Choose(full + "/book.xlsx");
  {
    // A file size limit of half the workbook makes the write stop part way; the scope lifts the
    // limit before the checks run.
    test::FileSizeLimit limit(static_cast<rlim_t>(workbook.size() / 2));
    ASSERT_TRUE(limit.isSet());
    QTest::mouseClick(save, Qt::LeftButton);
  }
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Save WorkBook");
  const QString told = shell.dialogs->messages[0].Message;
  // The message joins its lines with a carriage return and names the target path before the
  // system's reason.
  EXPECT_TRUE(
      told.startsWith("The copy could not be saved.\rCannot write " + full + "/book.xlsx: "))
      << told.toStdString();
  // The file already there keeps its bytes, and no partial file is left in the folder.
  EXPECT_EQ(fileBytes(full + "/book.xlsx"), "mine");
  EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden), QStringList({"book.xlsx"}));
  // A folder that is not there: told as well.
  dialog->Choose(folder.filePath("gone/book.xlsx"));
  // A path inside a folder that does not exist fails with the same first line.
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_EQ(shell.dialogs->messages.size(), 2);
  EXPECT_TRUE(shell.dialogs->messages[1].Message.startsWith("The copy could not be saved.\r"));

  // Closing: the window's own file goes unasked, the copies stay.
  const QString temporary = book->BookPath();
  book->parentWidget()->close();
  // The workbook was not changed, so closing asks nothing, deletes the window's file and leaves
  // the copies.
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());
  EXPECT_FALSE(QFile::exists(temporary));
  EXPECT_EQ(fileBytes(folder.filePath("kept.xlsx")), workbook);
}

TEST_F(WorkbookWindow, SaveCopyProposesTheSearchsNameInTheDocumentsFolderThenInTheLastFolder) {
  // No remembered copy folder, so the first proposal uses the documents folder.
  shell.context.settings().removeSection("frmExcel");
  runSearch();
  window->setWindowTitle("Large invoices");
  QPointer<frmExcel> book = excel();
  auto scripted = std::make_unique<shelltest::ScriptedSaveFileDialog>();
  shelltest::ScriptedSaveFileDialog* dialog = scripted.get();
  book->setSaveFileDialog(std::move(scripted));
  ASSERT_TRUE(waitLinked(book));
  const QString documents = vorlane::test::tempRoot() + "/documents/";
  // The documents folder lies under the test's temporary home.
  ASSERT_EQ(DocumentsPath(), documents);

  // At first: the user's documents folder, the search's name.
  dialog->Cancel();
  // A cancelled dialog makes SaveCopy return false.
  EXPECT_FALSE(book->SaveCopy());
  ASSERT_EQ(dialog->shown.size(), 1);
  EXPECT_EQ(dialog->shown[0].FileName, documents + "Large invoices.xlsx");

  // After a copy: the folder it went to, also for the next window.
  QTemporaryDir folder;
  dialog->Choose(folder.filePath("kept"));
  ASSERT_TRUE(book->SaveCopy());
  // The setting stores the folder without a trailing slash; later proposals and other windows read
  // it from there.
  EXPECT_EQ(shell.context.settings().value("frmExcel", "copypath"), folder.path());
  dialog->Cancel();
  book->SaveCopy();
  EXPECT_EQ(dialog->shown.value(2).FileName, folder.path() + "/Large invoices.xlsx");
  QPointer<frmExcel> other = excel();
  ASSERT_TRUE(waitLinked(other));
  // CopyFolder adds the trailing slash.
  EXPECT_EQ(other->CopyFolder(), folder.path() + "/");

  // A folder that went away: the documents folder again.
  shell.context.settings().setValue("frmExcel", "copypath", folder.filePath("gone"));
  // A remembered folder that no longer exists is ignored.
  EXPECT_EQ(other->CopyFolder(), documents);

  // The name: the search's caption made a file name, else the first list's, else the window's
  // own file name.
  const struct {
    QString caption;
    QString name;
  } names[] = {
      {"Large invoices [Excel WorkBook]", "Large invoices"},
      {"(2004-01-01 and 2004-03-31) [Excel WorkBook]", "(2004-01-01 and 2004-03-31)"},
      {"Q1/Q2: \"big\" <ones>? [Excel WorkBook]", "Q1-Q2- -big- -ones--"},
      {"Caption without the mark", "Caption without the mark"},
      {" [Excel WorkBook]", "Invoices"},
      {".. [Excel WorkBook]", "Invoices"},
  };
  for (const auto& c : names) {
    other->setWindowTitle(c.caption);
    EXPECT_EQ(other->CopyName(), c.name) << c.caption.toStdString();
  }
  // A window never given any sheets has no first list name, so it falls back to its own book name.
  frmExcel empty(shell.context);
  empty.setWindowTitle(" [Excel WorkBook]");
  EXPECT_EQ(empty.CopyName(), empty.BookName());
}

TEST_F(WorkbookWindow, AChangedWorkbookIsNotDeletedUnasked) {
  runSearch();
  QPointer<frmExcel> book = excel();
  ASSERT_TRUE(waitLinked(book));
  const QString file = book->BookPath();
  {
    // Appending changes the file as an outside save would; the window must notice the change when
    // it closes.
    QFile changed(file);  // as the spreadsheet program saves it
    ASSERT_TRUE(changed.open(QIODevice::Append));
    changed.write("edited");
  }
  // The edited bytes, to compare with the copy made later.
  const QByteArray edited = [&file] {
    QFile read(file);
    read.open(QIODevice::ReadOnly);
    return read.readAll();
  }();

  // Closing the question keeps the window and the file.
  shell.dialogs->answers << 5;
  book->parentWidget()->close();
  ASSERT_EQ(shell.dialogs->questions.size(), 1);
  EXPECT_EQ(shell.dialogs->questions[0].Caption, "Close WorkBook");
  EXPECT_EQ(shell.dialogs->questions[0].OkCaption, "Save Copy");
  EXPECT_EQ(shell.dialogs->questions[0].CancelCaption, "Discard");
  EXPECT_TRUE(book && book->isVisible());
  EXPECT_TRUE(QFile::exists(file));

  // Save Copy, the dialog cancelled: the window stays.
  auto scripted = std::make_unique<shelltest::ScriptedSaveFileDialog>();
  shelltest::ScriptedSaveFileDialog* dialog = scripted.get();
  book->setSaveFileDialog(std::move(scripted));
  shell.dialogs->answers << 1;
  dialog->Cancel();
  book->parentWidget()->close();
  EXPECT_TRUE(book && book->isVisible());
  // The Save Copy answer opens the same save dialog the button uses.
  EXPECT_EQ(dialog->shown.value(0).DialogTitle, "Save WorkBook As ...");

  // Save Copy to a name without the extension: the copy is the edited file; then it goes.
  QTemporaryDir folder;
  shell.dialogs->answers << 1;
  dialog->Choose(folder.filePath("kept"));
  book->parentWidget()->close();
  QFile copy(folder.filePath("kept.xlsx"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  // The copy holds the edited bytes, not the bytes first written.
  EXPECT_EQ(copy.readAll(), edited);
  // Once the copy is made the window's own file is deleted and the window closes.
  EXPECT_FALSE(QFile::exists(file));
  // The window is deleted later, so its pointer is polled for up to 10 s.
  ASSERT_EVENTUALLY_WITHIN(book.isNull(), 10000);

  // Discard deletes it.
  QPointer<frmExcel> other = excel();
  ASSERT_TRUE(waitLinked(other));
  {
    QFile changed(other->BookPath());
    ASSERT_TRUE(changed.open(QIODevice::Append));
    changed.write("edited");
  }
  shell.dialogs->answers << 2;
  const QString otherFile = other->BookPath();
  other->parentWidget()->close();
  // Discard removes the edited file without making any copy.
  EXPECT_FALSE(QFile::exists(otherFile));
}

TEST_F(WorkbookWindow, AWorkbookThatCannotBeWrittenEndsTheBusyStateAndLeavesNoFile) {
  // A window on its own, outside any search; constructing it already claims a numbered file.
  frmExcel book(shell.context);
  book.resize(400, 300);
  book.show();
  const QString claimed = book.BookPath();
  EXPECT_TRUE(QFile::exists(claimed));
  // Enough rows that the workbook outgrows the 16 KiB limit set below.
  SheetSource source = sampleSource(3000);
  std::vector<SheetSource> sources;
  sources.push_back(std::move(source));
  QSignalSpy linked(&book, &frmExcel::BookLinked);

  bool finished = false;
  {
    test::FileSizeLimit limit(16 * 1024);  // the file cannot be written
    ASSERT_TRUE(limit.isSet());
    book.WriteBook(std::move(sources));
    // The wait stays inside the scope, so the whole write runs under the limit.
    finished = QTest::qWaitFor([&linked] { return linked.count() > 0; }, 60000);
  }

  ASSERT_TRUE(finished);
  // BookLinked carries false as its first argument when writing fails.
  EXPECT_FALSE(linked[0][0].toBool());
  EXPECT_FALSE(book.busyView()->isVisible());
  EXPECT_FALSE(book.Linked());
  EXPECT_FALSE(book.cmdEdit()->isEnabled());
  // The claimed file is removed too, leaving the temporary folder empty.
  EXPECT_FALSE(QFile::exists(claimed));
  EXPECT_EQ(QDir(app().TempExcelPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Excel WorkBook");
  EXPECT_TRUE(shell.dialogs->messages[0].Message.startsWith("The workbook could not be made.\r"));
}

TEST_F(WorkbookWindow, Screenshots) {
  runSearch();
  window->setWindowTitle("Invoices over 10.00");
  frmExcel* book = excel();
  book->parentWidget()->resize(720, 300);
  // Taken before linking, to capture the busy view.
  EXPECT_TRUE(vorlane::test::saveScreenshot(*book, "frmExcel-busy"));
  ASSERT_TRUE(waitLinked(book));
  EXPECT_TRUE(vorlane::test::saveScreenshot(*book, "frmExcel"));
  EXPECT_TRUE(vorlane::test::saveScreenshot(area, "frmExcel-in-area"));
}
