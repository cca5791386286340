/*
 * Tests sheet naming, column letters and absolute ranges, format deduplication and column fitting
 * in Workbook, and the WorkbookView that shows each sheet as a tab of read-only tables. The view
 * test builds its formats through the shared sample formats, so it checks the same font, colours
 * and number format the xlsx tests write.
 */
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookView.h"
#include "SampleFormats.h"

#include <QTableView>

#include <gtest/gtest.h>

using namespace platform::spreadsheet;

TEST(Workbook, SheetNamesAreMadeValidAndUnique) {
  struct Case {
    QString name;
    QStringList taken;
    QString expected;
  };
  const QString longName = QString(40, u'x');
  const Case cases[] = {
      {"Invoices", {}, "Invoices"},
      {"a[b]c:d*e?f/g\\h", {}, "a_b_c_d_e_f_g_h"},
      {"'quoted'", {}, "quoted"},
      {"", {}, "Sheet"},
      {longName, {}, QString(31, u'x')},
      {"Bills", {"BILLS"}, "Bills (2)"},
      {"Bills", {"Bills", "Bills (2)"}, "Bills (3)"},
      {longName, {QString(31, u'x')}, QString(27, u'x') + " (2)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SheetName(c.name, c.taken), c.expected) << c.name.toStdString();

  Workbook book;
  // AddSheet applies the same rule against the book's sheets: "bills" clashes with "Bills" and
  // keeps its own case with the suffix.
  book.AddSheet("Bills");
  book.AddSheet("bills");
  EXPECT_EQ(book.SheetAt(1).Name(), "bills (2)");
}

TEST(Workbook, RangesAndFormatsAreCountedOnce) {
  // Zero-based columns in base-26 letters with no zero digit: 25 is Z, 26 is AA, 701 = 26 × 26 +
  // 25 is ZZ, and 702 starts three letters.
  EXPECT_EQ(ColumnLetters(0), "A");
  EXPECT_EQ(ColumnLetters(25), "Z");
  EXPECT_EQ(ColumnLetters(26), "AA");
  EXPECT_EQ(ColumnLetters(701), "ZZ");
  EXPECT_EQ(ColumnLetters(702), "AAA");
  // Zero-based rows 1 to 40 of column 2 become rows 2 to 41 of column C, each part fixed with "$".
  EXPECT_EQ(AbsoluteRange(1, 2, 40, 2), "$C$2:$C$41");

  Workbook book;
  // A new book already holds the default format at index 0.
  EXPECT_EQ(book.FormatCount(), 1);
  Format bold;
  bold.Bold = true;
  const int index = book.AddFormat(bold);
  EXPECT_EQ(index, 1);
  // An equal format returns the index it already has, so AddFormat adds no duplicate; a default
  // Format matches index 0.
  EXPECT_EQ(book.AddFormat(bold), 1);
  EXPECT_EQ(book.AddFormat(Format()), 0);
}

TEST(Workbook, ColumnsFitTheirLongestShownText) {
  Workbook book;
  Format money;
  money.NumberFormat = "$#,##0.00_);[Red]($#,##0.00)";
  const int currency = book.AddFormat(money);
  Sheet& sheet = book.AddSheet("Sheet");
  sheet.setText(0, 0, "Name");
  sheet.setText(1, 0, "A longer name");
  sheet.setText(0, 1, "Amt");
  sheet.setNumber(1, 1, 1234567.5, currency);  // shown "$1,234,567.50 ", 14 characters
  sheet.setBlank(2, 2, currency);
  EXPECT_EQ(book.DisplayText(sheet.CellAt(1, 1)), "$1,234,567.50 ");
  EXPECT_EQ(book.DisplayText(sheet.CellAt(5, 5)), "");
  book.FitColumns(sheet);
  // Width is the longest shown text's character count × 1.1 + 1: "A longer name" has 13
  // characters.
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(0), 13 * 1.1 + 1);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(1), 14 * 1.1 + 1);
  // A blank cell shows nothing even with a format, so column 2 keeps the default width 0.
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(2), 0);  // nothing shown: the default

  sheet.setText(3, 0, QString(400, u'w'));
  book.FitColumns(sheet);
  // 400 characters would give 441, capped at MaxColumnWidth.
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(0), Workbook::MaxColumnWidth);
}

TEST(WorkbookView, ShowsEachSheetWithItsFormattedValuesAndStyles) {
  auto book = std::make_shared<Workbook>();
  const auto [headingFormat, moneyFormat, totalFormat] = platform::spreadsheet::test::AddSampleFormats(*book);
  Sheet& sheet = book->AddSheet("Invoices");
  sheet.setText(0, 0, "Amount", headingFormat);
  sheet.setNumber(1, 0, 1234.5, moneyFormat);
  sheet.setNumber(2, 0, -10, moneyFormat);
  sheet.setFormula(3, 0, "=SUM($A$2:$A$3)", 1224.5, totalFormat);
  sheet.setColumnWidth(0, 12);
  book->AddSheet("Empty");

  WorkbookView view;
  view.setWorkbook(book);
  ASSERT_EQ(view.count(), 2);
  EXPECT_EQ(view.tabText(0), "Invoices");
  EXPECT_EQ(view.tabText(1), "Empty");
  QTableView* table = view.SheetView(0);
  ASSERT_NE(table, nullptr);
  const QAbstractItemModel* model = table->model();
  // Reads column 0 of the given row for the given role.
  const auto at = [model](int row, int role) { return model->data(model->index(row, 0), role); };
  EXPECT_EQ(at(0, Qt::DisplayRole).toString(), "Amount");
  EXPECT_EQ(at(0, Qt::BackgroundRole).value<QColor>(), QColor(0x69, 0x69, 0x69));
  EXPECT_EQ(at(0, Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0x00));
  // Trimmed because a positive amount ends with the "_)" padding space.
  EXPECT_EQ(at(1, Qt::DisplayRole).toString().trimmed(), "$1,234.50");
  EXPECT_EQ(at(2, Qt::DisplayRole).toString(), "($10.00)");
  // The negative took the [Red] section, so its text colour is red.
  EXPECT_EQ(at(2, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(at(3, Qt::DisplayRole).toString().trimmed(), "$1,224.50");
  EXPECT_TRUE(at(3, Qt::FontRole).value<QFont>().bold());
  EXPECT_TRUE(at(3, Qt::FontRole).value<QFont>().italic());
  EXPECT_EQ(at(3, Qt::FontRole).value<QFont>().family(), "Verdana");
  EXPECT_EQ(at(3, Qt::ToolTipRole).toString(), "=SUM($A$2:$A$3)");
  // Numbers align right and texts left; both are top-aligned because AddSampleFormats set the book
  // to top alignment.
  EXPECT_EQ(at(1, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignTop);
  EXPECT_EQ(at(0, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "A");
  EXPECT_EQ(model->headerData(3, Qt::Vertical).toString(), "4");
  EXPECT_EQ(table->columnWidth(0), WorkbookView::ColumnPixels(12));
  // Cells in the view cannot be edited.
  EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);

  // A null workbook removes every tab.
  view.setWorkbook(nullptr);
  EXPECT_EQ(view.count(), 0);
}
