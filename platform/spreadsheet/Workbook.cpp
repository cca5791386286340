/*
 * Stores sheets as ragged rows of cells with a shared, deduplicated table of formats, and turns
 * cells into shown text. A cell's Format indexes the workbook's parallel vectors of Format and
 * parsed NumberFormat, whose entry 0 is the General default that any out-of-range index falls back
 * to. DisplayText sends text cells through FormatText and number and formula cells through Format;
 * FitColumn sizes columns from that text. Free functions build unique sheet names, column letters
 * and absolute ranges.
 */
#include "platform/spreadsheet/Workbook.h"

#include <algorithm>

namespace platform::spreadsheet {

namespace {

// Returned for reads outside the stored area, so reading does not grow a sheet.
const Cell kBlank;

}  // namespace

// --- Sheet
// ----------------------------------------------------------------------------------------

const Cell& Sheet::CellAt(int Row, int Column) const {
  if (Row < 0 || Column < 0 || Row >= RowCount()) return kBlank;
  const std::vector<Cell>& row = m_rows[static_cast<size_t>(Row)];
  return Column < static_cast<int>(row.size()) ? row[static_cast<size_t>(Column)] : kBlank;
}

// Grows the row list, then only the one row, just far enough to hold the cell, so rows stay
// ragged; m_columnCount keeps the widest column placed.
Cell& Sheet::Place(int Row, int Column) {
  if (Row >= RowCount()) m_rows.resize(static_cast<size_t>(Row) + 1);
  std::vector<Cell>& row = m_rows[static_cast<size_t>(Row)];
  if (Column >= static_cast<int>(row.size())) row.resize(static_cast<size_t>(Column) + 1);
  m_columnCount = std::max(m_columnCount, Column + 1);
  return row[static_cast<size_t>(Column)];
}

void Sheet::setText(int Row, int Column, const QString& Text, int Format) {
  // Each setter ignores a negative row or column; a text cell also has its Number reset to 0.
  if (Row < 0 || Column < 0) return;
  Cell& cell = Place(Row, Column);
  cell.Kind = Cell::TextCell;
  cell.Text = Text;
  cell.Number = 0;
  cell.Format = static_cast<quint16>(Format);
}

void Sheet::setNumber(int Row, int Column, double Value, int Format) {
  if (Row < 0 || Column < 0) return;
  Cell& cell = Place(Row, Column);
  cell.Kind = Cell::NumberCell;
  cell.Text.clear();
  cell.Number = Value;
  cell.Format = static_cast<quint16>(Format);
}

// A formula keeps both its text and its last value, and DisplayText shows the value.
void Sheet::setFormula(int Row, int Column, const QString& Formula, double Value, int Format) {
  if (Row < 0 || Column < 0) return;
  Cell& cell = Place(Row, Column);
  cell.Kind = Cell::FormulaCell;
  cell.Text = Formula;
  cell.Number = Value;
  cell.Format = static_cast<quint16>(Format);
}

void Sheet::setBlank(int Row, int Column, int Format) {
  if (Row < 0 || Column < 0) return;
  Cell& cell = Place(Row, Column);
  // Resetting to a default Cell drops any earlier text or number before the format is set.
  cell = Cell();
  cell.Format = static_cast<quint16>(Format);
}

void Sheet::setFormat(int Row, int Column, int Format) {
  if (Row < 0 || Column < 0) return;
  // Only the format changes; kind, text and number are left as they were.
  Place(Row, Column).Format = static_cast<quint16>(Format);
}

double Sheet::ColumnWidth(int Column) const {
  return Column >= 0 && Column < static_cast<int>(m_widths.size())
             ? m_widths[static_cast<size_t>(Column)]
             : 0;
}

void Sheet::setColumnWidth(int Column, double Width) {
  if (Column < 0) return;
  // New columns get width 0 until set; the width given is clamped into [0, MaxColumnWidth].
  if (Column >= static_cast<int>(m_widths.size()))
    m_widths.resize(static_cast<size_t>(Column) + 1, 0);
  m_widths[static_cast<size_t>(Column)] = std::clamp(Width, 0.0, Workbook::MaxColumnWidth);
}

void Sheet::setPrintTitleRows(int First, int Last) {
  // A negative first row or a last row before the first clears both to -1.
  if (First < 0 || Last < First) {
    m_titleFirst = m_titleLast = -1;
    return;
  }
  m_titleFirst = First;
  m_titleLast = Last;
}

// --- Workbook
// -------------------------------------------------------------------------------------

Workbook::Workbook() {
  // Entry 0 in both vectors is the default, so FormatAt and NumberFormatAt have a fallback for bad
  // indices.
  m_formats.emplace_back();
  m_numberFormats.emplace_back();
}

void Workbook::setFont(const QString& Name, double Size) {
  m_fontName = Name;
  m_fontSize = Size;
}

int Workbook::AddFormat(const Format& Value) {
  // An equal Format already stored returns its index; a new one gets its parsed NumberFormat at
  // the same index, keeping the vectors parallel.
  const auto found = std::find(m_formats.begin(), m_formats.end(), Value);
  if (found != m_formats.end()) return static_cast<int>(found - m_formats.begin());
  m_formats.push_back(Value);
  m_numberFormats.emplace_back(Value.NumberFormat);
  return static_cast<int>(m_formats.size()) - 1;
}

const Format& Workbook::FormatAt(int Index) const {
  return Index >= 0 && Index < FormatCount() ? m_formats[static_cast<size_t>(Index)] : m_formats[0];
}

const NumberFormat& Workbook::NumberFormatAt(int Index) const {
  return Index >= 0 && Index < FormatCount() ? m_numberFormats[static_cast<size_t>(Index)]
                                             : m_numberFormats[0];
}

Sheet& Workbook::AddSheet(const QString& Name) {
  QStringList taken;
  for (const auto& sheet : m_sheets) taken << sheet->Name();
  // The name is made unique, ignoring case, against every existing sheet; sheets are held by
  // pointer, so the returned reference survives later additions.
  m_sheets.push_back(std::make_unique<Sheet>(SheetName(Name, taken)));
  return *m_sheets.back();
}

QString Workbook::DisplayText(const Cell& Value, bool* Red) const {
  if (Red) *Red = false;
  const NumberFormat& format = NumberFormatAt(Value.Format);
  switch (Value.Kind) {
    case Cell::BlankCell: return {};
    case Cell::TextCell: return format.FormatText(Value.Text);
    case Cell::NumberCell:
    case Cell::FormulaCell: return format.Format(Value.Number, Red);
  }
  return {};
}

void Workbook::FitColumns(Sheet& Target) const {
  for (int column = 0; column < Target.ColumnCount(); ++column) FitColumn(Target, column);
}

void Workbook::FitColumn(Sheet& Target, int Column) const {
  if (Column < 0) return;
  // Texts that a format shows as they stand are measured without a copy.
  std::vector<char> plain(static_cast<size_t>(FormatCount()));
  for (int format = 0; format < FormatCount(); ++format)
    plain[static_cast<size_t>(format)] =
        NumberFormatAt(format).FormatText(QStringLiteral("x")) == u"x";
  qsizetype longest = 0;
  for (const std::vector<Cell>& row : Target.m_rows) {
    if (Column >= static_cast<int>(row.size())) continue;
    const Cell& cell = row[static_cast<size_t>(Column)];
    if (cell.Kind == Cell::BlankCell) continue;
    const bool asItStands =
        cell.Kind == Cell::TextCell && cell.Format < plain.size() && plain[cell.Format];
    longest = std::max(longest, asItStands ? cell.Text.size() : DisplayText(cell).size());
  }
  // Width is 1.1 per character plus 1, so 20 characters give 23; a column with nothing shown keeps
  // its width.
  if (longest > 0) Target.setColumnWidth(Column, longest * 1.1 + 1);
}

// --- names
// ----------------------------------------------------------------------------------------

QString SheetName(const QString& Name, const QStringList& Taken) {
  QString base = Name;
  // Characters not allowed in sheet names become "_", and apostrophes are stripped from both ends,
  // again after truncation in case one is exposed.
  for (QChar& c : base)
    if (QStringLiteral("[]:*?/\\").contains(c)) c = u'_';
  while (base.startsWith(u'\'')) base.remove(0, 1);
  while (base.endsWith(u'\'')) base.chop(1);
  base.truncate(Workbook::MaxSheetName);
  while (base.endsWith(u'\'')) base.chop(1);
  if (base.isEmpty()) base = QStringLiteral("Sheet");
  const auto taken = [&Taken](const QString& candidate) {
    return Taken.contains(candidate, Qt::CaseInsensitive);
  };
  QString name = base;
  // On a clash, " (2)", " (3)" and so on are appended, cutting the base so the whole fits
  // MaxSheetName: "Data" with "data" taken gives "Data (2)".
  for (int n = 2; taken(name); ++n) {
    const QString suffix = QStringLiteral(" (%1)").arg(n);
    name = base.left(Workbook::MaxSheetName - suffix.size()) + suffix;
  }
  return name;
}

QString ColumnLetters(int Column) {
  QString letters;
  // Bijective base 26 of Column+1: 0 gives "A", 25 "Z", 26 "AA", 701 "ZZ"; a negative column gives
  // an empty string.
  for (int n = Column + 1; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters;
}

// Zero-based coordinates become a one-based absolute reference: (0, 0, 9, 2) gives "$A$1:$C$10".
QString AbsoluteRange(int FirstRow, int FirstColumn, int LastRow, int LastColumn) {
  return QStringLiteral("$%1$%2:$%3$%4")
      .arg(ColumnLetters(FirstColumn))
      .arg(FirstRow + 1)
      .arg(ColumnLetters(LastColumn))
      .arg(LastRow + 1);
}

}  // namespace platform::spreadsheet
