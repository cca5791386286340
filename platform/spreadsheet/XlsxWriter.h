#pragma once

#include <QString>

namespace platform::spreadsheet {

class Workbook;

// Writes Book as an .xlsx file: every sheet in order with its cells (texts as texts, numbers as
// numbers, formulas with their computed values), formats (the workbook's font and alignment in
// each), column widths and print titles; every column of a sheet carries the default format, so
// empty cells show the workbook's font too. The file is written beside FileName under another
// name and renamed over it when complete: on failure FileName is left as it was, nothing else
// remains, and *Error says why.
bool WriteXlsx(const Workbook& Book, const QString& FileName, QString* Error = nullptr);

}  // namespace platform::spreadsheet
