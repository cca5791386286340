#pragma once

// One results list written into one worksheet of a workbook, a slice at a time (SliceRunner):
// the heading row, the rows in list order with typed cells, number formats by data type, totals,
// print titles and fitted columns.

#include "app/results/SliceRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform::spreadsheet {
class Sheet;
class Workbook;
}  // namespace platform::spreadsheet

namespace vorlane {

class ResultsListModel;

// What one worksheet is made of: the sheet's name, the list's headings, the data type code of
// each column (its tag row's DataTypeCode; 0 for a column without a display column) and the
// rows' cells in list order.
struct SheetSource {
  QString Name;
  QStringList Headings;
  QList<int> DataTypes;
  std::vector<QStringList> Rows;
};

// The list's headings and rows as they stand now (the texts are shared, not copied), so that a
// sort or a new fill meanwhile does not disturb the sheet.
SheetSource ListSheetSource(const ResultsListModel& List, const QString& Name,
                            const QList<int>& DataTypes);

// The font (Verdana 8) and alignment (top) of a workbook of lists.
void PrepareListWorkbook(platform::spreadsheet::Workbook& Book);

// Writes Source into Target (a sheet of Book):
// - row 1 the headings on dim grey (#696969) in yellow, the print title row;
// - then one row per list row: numbers in amount (65), float (70), price (75) and quantity (76)
//   columns and, divided by 100, in percent (74) columns, each read with LeadingNumber; all else
//   (and every empty cell) as text or blank;
// - when there are rows: the data cells formatted by type (65, 75 currency; 70, 76 whole numbers
//   with separators; 74 percent; 141 text; others none) and, under amount, float and quantity
//   columns, "=SUM($C$2:$C$41)" with its value, bold italic on #CCFFCC, in the column's format;
// - every column fitted to its longest shown text.
// Tick is called every 10 rows.
class WorksheetWriter : public SliceJob {
 public:
  WorksheetWriter(SheetSource Source, platform::spreadsheet::Workbook& Book,
                  platform::spreadsheet::Sheet& Target, std::function<void()> Tick = {});

  bool RunSlice(const QDeadlineTimer& Until) override;
  // Runs every slice at once.
  void RunToEnd();

 private:
  enum Steps { HeadingStep, RowsStep, TotalsStep, FitStep, FinishedStep };
  void WriteHeading();
  void WriteRow(int Row);
  void WriteTotals();

  SheetSource mSource;
  platform::spreadsheet::Workbook& mBook;
  platform::spreadsheet::Sheet& mSheet;
  std::function<void()> mTick;
  Steps mStep = HeadingStep;
  int mRow = 0;
  int mColumn = 0;
  int mCounter = 0;
  QList<int> mDataFormats;      // by column
  QList<int> mTotalFormats;     // by column; -1 for no total
  std::vector<double> mTotals;  // by column
};

}  // namespace vorlane
