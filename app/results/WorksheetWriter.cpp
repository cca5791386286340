/*
 * Turns a results list into one worksheet. ListSheetSource copies the list's headings and cells
 * into a SheetSource, and WorksheetWriter writes it as a SliceJob, moving through heading, rows,
 * totals and column fitting one step at a time. The constructor adds each column's formats to the
 * workbook before anything is written. WriteRow adds each number into mTotals, which WriteTotals
 * then passes as the computed value of each SUM formula.
 */
#include "app/results/WorksheetWriter.h"

#include "app/model/Text.h"
#include "app/results/ResultsListModel.h"
#include "kordocs/Enums.h"
#include "platform/spreadsheet/Workbook.h"

namespace vorlane {

using platform::spreadsheet::AbsoluteRange;
using platform::spreadsheet::Format;

namespace {

const QString kCurrencyFormat = QStringLiteral("$#,##0.00_);[Red]($#,##0.00)");
const QString kCountFormat = QStringLiteral("_(* #,##0_);_(* (#,##0);_(* \"-\"??_);_(@_)");
const QString kPercentFormat = QStringLiteral("##0.00%_);[Red](##0.00%)");
const QString kTextFormat = QStringLiteral("@");

// The number format of a column's data cells; "" for none.
QString NumberFormatOf(int DataType) {
  switch (DataType) {
    case kordocs::qbxAMOUNT:
    case kordocs::qbxPRICE: return kCurrencyFormat;
    case kordocs::qbxFLOAT:
    case kordocs::qbxQUANTITY: return kCountFormat;
    case kordocs::qbxPERCENT: return kPercentFormat;
    case kordocs::qbxSTRING: return kTextFormat;
    default: return {};
  }
}

bool IsNumberColumn(int DataType) {
  return DataType == kordocs::qbxAMOUNT || DataType == kordocs::qbxFLOAT ||
         DataType == kordocs::qbxPRICE || DataType == kordocs::qbxQUANTITY ||
         DataType == kordocs::qbxPERCENT;
}

// Price and percent columns are numbers but get no total row.
bool HasTotal(int DataType) {
  return DataType == kordocs::qbxAMOUNT || DataType == kordocs::qbxFLOAT ||
         DataType == kordocs::qbxQUANTITY;
}

}  // namespace

// The data types come from the caller, not from the list's columns, so a caller can export a
// column under a different type.
SheetSource ListSheetSource(const ResultsListModel& List, const QString& Name,
                            const QList<int>& DataTypes) {
  SheetSource source;
  source.Name = Name;
  source.DataTypes = DataTypes;
  for (int column = 0; column < List.ColumnCount(); ++column)
    source.Headings << List.ColumnHeading(column);
  source.Rows.reserve(static_cast<size_t>(List.RowCount()));
  for (int row = 0; row < List.RowCount(); ++row) source.Rows.push_back(List.RowAt(row).Cells);
  return source;
}

void PrepareListWorkbook(platform::spreadsheet::Workbook& Book) {
  Book.setFont(QStringLiteral("Verdana"), 8);
  Book.setTopAligned(true);
}

WorksheetWriter::WorksheetWriter(SheetSource Source, platform::spreadsheet::Workbook& Book,
                                 platform::spreadsheet::Sheet& Target, std::function<void()> Tick)
    : mSource(std::move(Source)), mBook(Book), mSheet(Target), mTick(std::move(Tick)) {
  const int columns = static_cast<int>(mSource.Headings.size());
  while (mSource.DataTypes.size() < columns) mSource.DataTypes << 0;
  mTotals.assign(static_cast<size_t>(columns), 0);
  for (int column = 0; column < columns; ++column) {
    const int type = mSource.DataTypes[column];
    Format data;
    data.NumberFormat = NumberFormatOf(type);
    mDataFormats << mBook.AddFormat(data);
    if (HasTotal(type)) {
      Format total = data;
      total.Bold = total.Italic = true;
      total.FillColor = QColor(0xCC, 0xFF, 0xCC);
      mTotalFormats << mBook.AddFormat(total);
    } else {
      // A -1 here tells WriteTotals to skip the column.
      mTotalFormats << -1;
    }
  }
}

void WorksheetWriter::WriteHeading() {
  Format heading;
  heading.FillColor = QColor(0x69, 0x69, 0x69);
  heading.FontColor = QColor(0xFF, 0xFF, 0x00);
  const int format = mBook.AddFormat(heading);
  for (int column = 0; column < mSource.Headings.size(); ++column)
    mSheet.setText(0, column, mSource.Headings[column], format);
  mSheet.setPrintTitleRows(0, 0);
  // Room for the heading row, every data row and the total row: 100 rows reserve 102.
  mSheet.ReserveRows(static_cast<int>(mSource.Rows.size()) + 2);
}

void WorksheetWriter::WriteRow(int Row) {
  const QStringList& cells = mSource.Rows[static_cast<size_t>(Row)];
  // Sheet row 0 holds the headings, so list row 0 goes to sheet row 1.
  const int sheetRow = Row + 1;
  for (int column = 0; column < mSource.Headings.size(); ++column) {
    const QString text = cells.value(column);
    const int type = mSource.DataTypes[column];
    const int format = mDataFormats[column];
    // An empty cell is blank but keeps the column format, and it adds nothing to the total.
    if (text.isEmpty()) {
      mSheet.setBlank(sheetRow, column, format);
    } else if (IsNumberColumn(type)) {
      double value = LeadingNumber(text);
      // A percent format shows a value times 100, so the text's number is divided first: 12.5
      // becomes 0.125.
      if (type == kordocs::qbxPERCENT) value /= 100;
      mSheet.setNumber(sheetRow, column, value, format);
      mTotals[static_cast<size_t>(column)] += value;
    } else {
      mSheet.setText(sheetRow, column, text, format);
    }
  }
  // Tick runs after every tenth row: 25 rows tick after rows 10 and 20.
  if (++mCounter >= 10) {
    mCounter = 0;
    if (mTick) mTick();
  }
}

void WorksheetWriter::WriteTotals() {
  const int count = static_cast<int>(mSource.Rows.size());
  // An empty list gets no total row.
  if (count == 0) return;
  for (int column = 0; column < mSource.Headings.size(); ++column) {
    if (mTotalFormats[column] < 0) continue;
    // The total goes just below the last data row: 3 rows put it in sheet row 4, summing rows 1 to
    // 3.
    mSheet.setFormula(count + 1, column,
                      QStringLiteral("=SUM(%1)").arg(AbsoluteRange(1, column, count, column)),
                      mTotals[static_cast<size_t>(column)], mTotalFormats[column]);
  }
}

// Does one step per pass and checks the deadline only afterwards, so a slice can run past Until by
// one row or one column fit.
bool WorksheetWriter::RunSlice(const QDeadlineTimer& Until) {
  do {
    switch (mStep) {
      case HeadingStep:
        WriteHeading();
        mStep = RowsStep;
        break;
      case RowsStep:
        if (mRow < static_cast<int>(mSource.Rows.size())) {
          WriteRow(mRow++);
        } else {
          mStep = TotalsStep;
        }
        break;
      case TotalsStep:
        WriteTotals();
        mStep = FitStep;
        break;
      case FitStep:
        if (mColumn < mSheet.ColumnCount()) {
          mBook.FitColumn(mSheet, mColumn++);
        } else {
          mStep = FinishedStep;
        }
        break;
      case FinishedStep: return true;
    }
  } while (!Until.hasExpired());
  return mStep == FinishedStep;
}

void WorksheetWriter::RunToEnd() {
  // A deadline of Forever never expires, so the first call already goes through every step.
  while (!RunSlice(QDeadlineTimer(QDeadlineTimer::Forever))) {
  }
}

}  // namespace vorlane
