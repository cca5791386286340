#pragma once

// A workbook in memory: sheets of typed cells with formats, column widths and print titles. It is
// written as an .xlsx file by WriteXlsx (XlsxWriter.h) and shown by WorkbookView. Plain data: a
// thread may write a workbook that nobody changes meanwhile.

#include "platform/spreadsheet/NumberFormat.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform::spreadsheet {

// How a cell looks. The font (name and size) and the vertical alignment are the workbook's.
struct Format {
  QString NumberFormat;  // "" for General
  bool Bold = false;
  bool Italic = false;
  QColor FontColor;  // invalid: the automatic colour
  QColor FillColor;  // invalid: no fill; else a solid fill

  bool operator==(const Format& other) const = default;
};

struct Cell {
  enum Kinds : quint8 { BlankCell, TextCell, NumberCell, FormulaCell };
  QString Text;        // a text cell's text; a formula cell's formula ("=SUM($C$2:$C$41)")
  double Number = 0;   // a number cell's value; a formula cell's computed value
  quint16 Format = 0;  // the workbook's format index; 0 the default
  Kinds Kind = BlankCell;
};

// One sheet. Rows and columns count from 0; a cell never set reads as a blank of format 0.
class Sheet {
 public:
  explicit Sheet(const QString& Name) : m_name(Name) {}

  QString Name() const { return m_name; }
  // Rows up to the last one set, columns up to the last one set in any row.
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  int ColumnCount() const { return m_columnCount; }

  const Cell& CellAt(int Row, int Column) const;
  void setText(int Row, int Column, const QString& Text, int Format = 0);
  void setNumber(int Row, int Column, double Value, int Format = 0);
  void setFormula(int Row, int Column, const QString& Formula, double Value, int Format = 0);
  void setBlank(int Row, int Column, int Format = 0);
  // Changes the format of a cell, kept as it is otherwise (a cell never set becomes a blank).
  void setFormat(int Row, int Column, int Format);
  // Room for this many rows, so that filling a large sheet does not move rows around.
  void ReserveRows(int Rows) { m_rows.reserve(static_cast<size_t>(Rows)); }

  // Width in characters of the default font's digit, as spreadsheet programs count it; 0 for
  // the default width.
  double ColumnWidth(int Column) const;
  void setColumnWidth(int Column, double Width);

  // Rows repeated at the top of every printed page (First..Last); -1 for none.
  int PrintTitleFirst() const { return m_titleFirst; }
  int PrintTitleLast() const { return m_titleLast; }
  void setPrintTitleRows(int First, int Last);

 private:
  friend class Workbook;
  Cell& Place(int Row, int Column);

  QString m_name;
  std::vector<std::vector<Cell>> m_rows;
  int m_columnCount = 0;
  std::vector<double> m_widths;
  int m_titleFirst = -1;
  int m_titleLast = -1;
};

class Workbook {
 public:
  static constexpr int MaxSheetName = 31;
  static constexpr double MaxColumnWidth = 255;

  Workbook();  // format 0 is the default format; Calibri 11 until setFont
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // The font of every cell.
  QString FontName() const { return m_fontName; }
  double FontSize() const { return m_fontSize; }
  void setFont(const QString& Name, double Size);
  // Whether every cell is aligned to its top (else to its bottom, the spreadsheet default).
  bool TopAligned() const { return m_topAligned; }
  void setTopAligned(bool Value) { m_topAligned = Value; }

  // The index of a format equal to Value, added when there is none.
  int AddFormat(const Format& Value);
  int FormatCount() const { return static_cast<int>(m_formats.size()); }
  const Format& FormatAt(int Index) const;
  const NumberFormat& NumberFormatAt(int Index) const;

  // A new sheet at the end. Its name is Name made valid and unique (SheetName).
  Sheet& AddSheet(const QString& Name);
  int SheetCount() const { return static_cast<int>(m_sheets.size()); }
  Sheet& SheetAt(int Index) { return *m_sheets.at(static_cast<size_t>(Index)); }
  const Sheet& SheetAt(int Index) const { return *m_sheets.at(static_cast<size_t>(Index)); }
  void RemoveSheets() { m_sheets.clear(); }

  // The text a spreadsheet program shows for a cell, through its number format; *Red tells when
  // the format asks for red.
  QString DisplayText(const Cell& Value, bool* Red = nullptr) const;
  // Fits every column of a sheet to its contents: the width of its longest shown text (a
  // character and a tenth per character and one more, at most MaxColumnWidth); a column
  // without text keeps the default width.
  void FitColumns(Sheet& Target) const;
  // The same for one column.
  void FitColumn(Sheet& Target, int Column) const;

 private:
  QString m_fontName = QStringLiteral("Calibri");
  double m_fontSize = 11;
  bool m_topAligned = false;
  std::vector<Format> m_formats;
  std::vector<NumberFormat> m_numberFormats;
  std::vector<std::unique_ptr<Sheet>> m_sheets;
};

// Name made a valid sheet name that none of Taken bears (letter case ignored): the characters
// []:*?/\ become "_", a "'" at either end goes, the name is cut to 31 characters, an empty name
// becomes "Sheet"; a name taken gets " (2)", " (3)", ... (cut before it so it still fits).
QString SheetName(const QString& Name, const QStringList& Taken);

// "A", "B", ... "Z", "AA", ... for a 0-based column; "$C$2:$C$41" for a range.
QString ColumnLetters(int Column);
QString AbsoluteRange(int FirstRow, int FirstColumn, int LastRow, int LastColumn);

}  // namespace platform::spreadsheet
