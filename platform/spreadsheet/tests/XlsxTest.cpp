/*
 * Writes a workbook to an xlsx file and reads the package back with XlsxPackage to check sheet
 * names, cell types and values, styles, column widths and print titles. The second test caps the
 * process's file size during a large write: the write must fail with an error message, leave the
 * old file's bytes as they were, and leave no other file in the directory.
 */
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/XlsxWriter.h"
#include "platform/spreadsheet/testing/XlsxPackage.h"
#include "SampleFormats.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::spreadsheet;
using platform::spreadsheet::testing::XlsxPackage;

namespace {

// Two sheets: texts, a number, a formula with its value, formats and a print title row.
void FillBook(Workbook& book) {
  // "=1+1" is set as text under "@", so it must be written as a text rather than a formula; "00123
  // & <Sons>" keeps its leading zeros and has characters that XML must escape.
  const auto [h, m, t] = platform::spreadsheet::test::AddSampleFormats(book);
  Format text;
  text.NumberFormat = "@";
  const int x = book.AddFormat(text);
  Sheet& first = book.AddSheet("Invoices");
  first.setText(0, 0, "Customer", h);
  first.setText(0, 1, "Amount", h);
  first.setText(1, 0, "=1+1", x);
  first.setNumber(1, 1, 1234.5, m);
  first.setText(2, 0, "00123 & <Sons>", x);
  first.setBlank(2, 1, m);
  first.setFormula(3, 1, "=SUM($B$2:$B$3)", 1234.5, t);
  // The first row is set as the print title row of each sheet.
  first.setPrintTitleRows(0, 0);
  first.setColumnWidth(0, 16.4);
  Sheet& second = book.AddSheet("Bills");
  second.setText(0, 0, "Vendor", h);
  second.setPrintTitleRows(0, 0);
}

}  // namespace

TEST(Xlsx, WritesSheetsCellsFormatsAndPrintTitles) {
  QTemporaryDir dir;
  Workbook book;
  FillBook(book);
  const QString path = dir.filePath("book.xlsx");
  QString error;
  ASSERT_TRUE(WriteXlsx(book, path, &error)) << error.toStdString();
  // Only the target file is in the directory after the write, so nothing else was left there.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"book.xlsx"}));

  XlsxPackage package(path);
  ASSERT_TRUE(package.isOpen());
  EXPECT_EQ(package.SheetNames(), QStringList({"Invoices", "Bills"}));

  const auto cells = package.Cells(0);
  // Seven cells on the first sheet: four texts, one number, one formatted blank and one formula.
  EXPECT_EQ(cells.size(), 7);
  // An empty Type marks a number; texts carry one.
  EXPECT_NE(cells["A1"].Type, "");  // texts are texts
  EXPECT_EQ(cells["A1"].Value, "Customer");
  EXPECT_EQ(cells["A2"].Value, "=1+1");
  EXPECT_EQ(cells["A2"].Formula, "");
  EXPECT_NE(cells["A2"].Type, "");
  EXPECT_EQ(cells["A3"].Value, "00123 & <Sons>");
  EXPECT_EQ(cells["B2"].Type, "");  // a number
  EXPECT_EQ(cells["B2"].Value, "1234.5");
  EXPECT_EQ(cells["B3"].Value, "");  // a blank that keeps its format
  // The formula is stored without its leading "=", with its given value 1234.5 beside it.
  EXPECT_EQ(cells["B4"].Formula, "SUM($B$2:$B$3)");
  EXPECT_EQ(cells["B4"].Value, "1234.5");

  const XlsxPackage::Style heading = package.StyleAt(cells["A1"].Style);
  EXPECT_EQ(heading.FontName, "Verdana");
  EXPECT_EQ(heading.FontSize, 8);
  // Colours are read back as ARGB hex with an opaque FF alpha.
  EXPECT_EQ(heading.FontColor, "FFFFFF00");
  EXPECT_EQ(heading.Pattern, "solid");
  EXPECT_EQ(heading.FillColor, "FF696969");
  EXPECT_EQ(heading.Vertical, "top");
  EXPECT_EQ(package.StyleAt(cells["A2"].Style).NumberFormat, "@");
  EXPECT_EQ(package.StyleAt(cells["B2"].Style).NumberFormat, "$#,##0.00_);[Red]($#,##0.00)");
  EXPECT_EQ(package.StyleAt(cells["B3"].Style).NumberFormat, "$#,##0.00_);[Red]($#,##0.00)");
  const XlsxPackage::Style total = package.StyleAt(cells["B4"].Style);
  EXPECT_TRUE(total.Bold);
  EXPECT_TRUE(total.Italic);
  EXPECT_EQ(total.FillColor, "FFCCFFCC");
  EXPECT_EQ(total.NumberFormat, "$#,##0.00_);[Red]($#,##0.00)");

  // Every column carries the workbook's font: the set width, then the default ones.
  const QMap<int, double> widths = package.ColumnWidths(0);
  // Columns are keyed from 1; the width read back is the set 16.4 plus 5/7 of padding, about
  // 17.11.
  EXPECT_NEAR(widths.value(1), 16.4 + 5.0 / 7, 0.1);  // stored with the cell padding
  EXPECT_TRUE(widths.contains(3));
  // One print-title name per sheet index, each the absolute row 1 of its sheet.
  EXPECT_EQ(package.DefinedName("_xlnm.Print_Titles", 0), "Invoices!$1:$1");
  EXPECT_EQ(package.DefinedName("_xlnm.Print_Titles", 1), "Bills!$1:$1");
  // The second sheet has only row 1.
  EXPECT_EQ(package.RowNumbers(1), QList<int>({1}));
}

TEST(Xlsx, AFailedWriteLeavesTheOldFileByteForByte) {
  QTemporaryDir dir;
  const QString path = dir.filePath("book.xlsx");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old workbook");
  }
  Workbook book;
  FillBook(book);
  Sheet& big = book.AddSheet("Big");
  // 20000 rows of text make the file far larger than the 16 KiB limit set below.
  for (int row = 0; row < 20000; ++row)
    big.setText(row, 0, QStringLiteral("row %1 of a large sheet").arg(row));

  QString error;
  bool written = true;
  {
    // The limit is scoped to the write alone, so the checks after it can read the file.
    vorlane::test::FileSizeLimit limit(16 * 1024);
    ASSERT_TRUE(limit.isSet());
    written = WriteXlsx(book, path, &error);
  }

  EXPECT_FALSE(written);
  EXPECT_FALSE(error.isEmpty());
  // The old file's bytes are still there after the failed write.
  EXPECT_EQ(vorlane::test::fileBytes(path), "old workbook");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"book.xlsx"}));

  // A path in a directory that does not exist fails.
  EXPECT_FALSE(WriteXlsx(book, dir.filePath("missing/book.xlsx"), &error));
}
