/*
 * Writes a Workbook as .xlsx through libxlsxwriter and then checks the result through minizip.
 * WriteXlsx gives WritePackage a temporary path through files::writeThroughTemporary. WritePackage
 * makes one library format per workbook format, in index order. For each sheet it then sets column
 * widths, print titles and cells, row by row, in constant-memory mode, keeping only the first
 * error. After workbook_close, CheckPackage reopens the zip and reads every part, to catch failed
 * writes the library did not report. Failures reach the caller as text in *Error.
 */
#include "platform/spreadsheet/XlsxWriter.h"

#include "platform/files/Files.h"
#include "platform/spreadsheet/Workbook.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <minizip/unzip.h>
#include <xlsxwriter.h>

#include <algorithm>

#include <vector>

namespace platform::spreadsheet {

namespace {

lxw_color_t ColorOf(const QColor& Color) {
  // QColor::rgb packs 0xAARRGGBB; the mask drops the alpha. Example: opaque yellow 0xFFFFFF00
  // becomes 0xFFFF00.
  return static_cast<lxw_color_t>(Color.rgb() & 0xFFFFFF);
}

// Each library format repeats the workbook's font name, size and, when set, top alignment, so
// every cell carries them. Returns null when the library cannot add a format.
lxw_format* MakeFormat(lxw_workbook* Target, const Workbook& Book, const Format& Value) {
  lxw_format* format = workbook_add_format(Target);
  if (!format) return nullptr;
  const QByteArray font = Book.FontName().toUtf8();
  format_set_font_name(format, font.constData());
  format_set_font_size(format, Book.FontSize());
  // Bottom alignment is the default, so nothing is set for it.
  if (Book.TopAligned()) format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
  if (Value.Bold) format_set_bold(format);
  if (Value.Italic) format_set_italic(format);
  if (Value.FontColor.isValid()) format_set_font_color(format, ColorOf(Value.FontColor));
  // The fill is written as a solid pattern; the test reader finds its colour as the pattern's
  // fgColor.
  if (Value.FillColor.isValid()) {
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, ColorOf(Value.FillColor));
  }
  // An empty NumberFormat means General, so no code is set and the library default stays.
  if (!Value.NumberFormat.isEmpty()) {
    const QByteArray code = Value.NumberFormat.toUtf8();
    format_set_num_format(format, code.constData());
  }
  return format;
}

// Example: "column width: " followed by the library's message for Error.
QString Failure(lxw_error Error, const QString& What) {
  return What + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(Error));
}

// The writing library does not report every failed write (a full disk, a file size limit), so
// the package is read back: every part must inflate with its checksum right, the workbook and
// each sheet's part must be there and each sheet's part must end where a sheet ends.
bool CheckPackage(const QString& Path, int Sheets, QString* Error) {
  // fail fills *Error when one is given and returns false, so each check can return its result
  // directly.
  const auto fail = [Error](const QString& why) {
    if (Error) *Error = QStringLiteral("the written workbook is damaged (%1)").arg(why);
    return false;
  };
  unzFile zip = unzOpen(QFile::encodeName(Path).constData());
  if (!zip) return fail(QStringLiteral("not a complete package"));
  QSet<QString> parts;
  // One 256 KiB buffer is reused for every part.
  std::vector<char> buffer(256 * 1024);
  bool sound = true;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK && sound;
       status = unzGoToNextFile(zip)) {
    char name[512];
    unz_file_info info;
    // An entry whose info cannot be read, or which cannot be opened, marks the package unsound and
    // ends the scan.
    if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
      sound = false;
      break;
    }
    const QString part = QString::fromUtf8(name);
    QByteArray tail;
    int read = 0;
    // Only the last 32 bytes of a part are kept, which is enough to see its closing tag. Example:
    // reads of 100 and then 10 bytes first keep bytes 68 to 99, then append 10 bytes and keep the
    // last 32 of those 42.
    while ((read = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0)
      tail =
          (tail + QByteArray(buffer.data() + std::max(0, read - 32), std::min(read, 32))).right(32);
    // A negative read is a decompression error and 0 is a clean end. Closing after a full read is
    // where minizip reports a checksum mismatch.
    sound = read == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    // A sheet part whose trimmed tail does not end in </worksheet> counts as cut short.
    if (part.startsWith(QStringLiteral("xl/worksheets/sheet")) &&
        !tail.trimmed().endsWith("</worksheet>"))
      sound = false;
    parts.insert(part);
  }
  unzClose(zip);
  if (!sound) return fail(QStringLiteral("a part cannot be read"));
  if (!parts.contains(QStringLiteral("xl/workbook.xml")))
    return fail(QStringLiteral("no workbook part"));
  // Sheet parts are numbered from 1: sheet1.xml, sheet2.xml, and so on.
  for (int sheet = 1; sheet <= Sheets; ++sheet)
    if (!parts.contains(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)))
      return fail(QStringLiteral("sheet %1 is missing").arg(sheet));
  return true;
}

// Writes the package to Path; false with *Error told on any failure.
bool WritePackage(const Workbook& Book, const QString& Path, QString* Error) {
  const QByteArray path = QFile::encodeName(Path);
  // Rows are streamed to temporary files as they are written, so a large sheet needs little
  // memory; the cells of a sheet are written row by row, in order.
  // Their temporary files lie beside the file, on the disk that must hold it anyway.
  QByteArray folder = QFile::encodeName(QFileInfo(Path).absolutePath());
  // The options are zero-initialised, so fields left unset keep the library defaults.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  // tmpdir points into folder, which lives until the function returns, past workbook_close.
  options.tmpdir = folder.data();
  lxw_workbook* target = workbook_new_opt(path.constData(), &options);
  if (!target) {
    if (Error) *Error = QStringLiteral("the workbook could not be started");
    return false;
  }
  // formats[i] belongs to workbook format i; an entry is null where the library could not add the
  // format.
  std::vector<lxw_format*> formats;
  for (int index = 0; index < Book.FormatCount(); ++index)
    formats.push_back(MakeFormat(target, Book, Book.FormatAt(index)));

  QString failure;
  // Only the first error is kept and later ones are ignored. The result tells whether nothing has
  // failed yet.
  const auto check = [&failure](lxw_error error, const QString& what) {
    if (error != LXW_NO_ERROR && failure.isEmpty()) failure = Failure(error, what);
    return failure.isEmpty();
  };
  for (int index = 0; index < Book.SheetCount() && failure.isEmpty(); ++index) {
    const Sheet& sheet = Book.SheetAt(index);
    const QByteArray name = sheet.Name().toUtf8();
    lxw_worksheet* worksheet = workbook_add_worksheet(target, name.constData());
    if (!worksheet) {
      failure = QStringLiteral("the sheet \"%1\" could not be added").arg(sheet.Name());
      break;
    }
    // Format 0, the workbook's default format, is what every column carries.
    lxw_format* plain = formats.front();
    for (int column = 0; column < sheet.ColumnCount(); ++column) {
      const double width = sheet.ColumnWidth(column);
      // A width of 0 is written as the library's default column width.
      check(worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column),
                                 width > 0 ? width : LXW_DEF_COL_WIDTH, plain),
            QStringLiteral("column width"));
    }
    // The rest of the sheet's columns, through the last one allowed, get the default format in one
    // range. Example: with ColumnCount 3, that is column 3 to LXW_COL_MAX - 1.
    if (sheet.ColumnCount() < LXW_COL_MAX)
      check(worksheet_set_column(worksheet, lxw_col_t(sheet.ColumnCount()), LXW_COL_MAX - 1,
                                 LXW_DEF_COL_WIDTH, plain),
            QStringLiteral("column format"));
    // A negative PrintTitleFirst means no print titles.
    if (sheet.PrintTitleFirst() >= 0)
      check(worksheet_repeat_rows(worksheet, lxw_row_t(sheet.PrintTitleFirst()),
                                  lxw_row_t(sheet.PrintTitleLast())),
            QStringLiteral("print titles"));

    // The outer loop stops at the first failure; after a cell fails, the inner break ends that
    // row.
    for (int row = 0; row < sheet.RowCount() && failure.isEmpty(); ++row) {
      for (int column = 0; column < sheet.ColumnCount(); ++column) {
        const Cell& cell = sheet.CellAt(row, column);
        // A format index beyond those made falls back to the default format.
        lxw_format* format = cell.Format < formats.size() ? formats[cell.Format] : plain;
        lxw_error error = LXW_NO_ERROR;
        switch (cell.Kind) {
          case Cell::BlankCell:
            // A blank of format 0 is skipped, because its column's default format already gives
            // that look.
            if (cell.Format != 0)
              error = worksheet_write_blank(worksheet, lxw_row_t(row), lxw_col_t(column), format);
            break;
          case Cell::TextCell: {
            const QByteArray text = cell.Text.toUtf8();
            error = worksheet_write_string(worksheet, lxw_row_t(row), lxw_col_t(column),
                                           text.constData(), format);
            break;
          }
          case Cell::NumberCell:
            error = worksheet_write_number(worksheet, lxw_row_t(row), lxw_col_t(column),
                                           cell.Number, format);
            break;
          case Cell::FormulaCell: {
            const QByteArray formula = cell.Text.toUtf8();
            // The computed value is stored beside the formula, so a reader can show it without
            // recalculating.
            error = worksheet_write_formula_num(worksheet, lxw_row_t(row), lxw_col_t(column),
                                                formula.constData(), format, cell.Number);
            break;
          }
        }
        if (error != LXW_NO_ERROR) {
          check(error, QStringLiteral("cell %1%2 of \"%3\"")
                           .arg(ColumnLetters(column))
                           .arg(row + 1)
                           .arg(sheet.Name()));
          break;
        }
      }
    }
  }
  // Closing writes the package; it also frees the workbook after a failure above.
  const lxw_error closed = workbook_close(target);
  // A close error is recorded only if nothing failed before it.
  check(closed, QStringLiteral("the file could not be written"));
  // The package is read back only when every step succeeded; otherwise the first failure is
  // reported.
  if (failure.isEmpty()) return CheckPackage(Path, Book.SheetCount(), Error);
  if (Error) *Error = failure;
  return false;
}

}  // namespace

bool WriteXlsx(const Workbook& Book, const QString& FileName, QString* Error) {
  return files::writeThroughTemporary(
      FileName,
      [&Book](const QString& temporary, QString* error) {
        // WritePackage gets the temporary path, so its own temporary files lie in that file's
        // folder.
        return WritePackage(Book, temporary, error);
      },
      Error);
}

}  // namespace platform::spreadsheet
