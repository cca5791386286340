/*
 * Reads an .xlsx back for tests. The constructor unpacks every part into memory once, and each
 * query parses the part it needs again on every call, so queries can come in any order. Sheet
 * parts are found by the name the writer gives them, sheet Index+1. isOpen is false when the file
 * cannot be opened or a part cannot be read fully; parts read before that stay available.
 */
#include "platform/spreadsheet/testing/XlsxPackage.h"

#include "platform/xml/XmlDocument.h"

#include <QFile>

#include <minizip/unzip.h>

namespace platform::spreadsheet::testing {

using platform::xml::Document;
using platform::xml::Node;

namespace {

Document Parse(const QByteArray& Bytes) { return Document::parseBytes(Bytes); }

// Built-in number formats the tests meet.
QString BuiltInFormat(int Id) {
  // Only the ids the tests meet get their text. Any other id gives "#" and the id, e.g. 14 gives
  // "#14", so a failed comparison shows which id came.
  switch (Id) {
    case 0: return QStringLiteral("General");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("#%1").arg(Id);
  }
}

}  // namespace

XlsxPackage::XlsxPackage(const QString& FileName) {
  unzFile zip = unzOpen(QFile::encodeName(FileName).constData());
  // A file that cannot be opened leaves isOpen false and no parts.
  if (!zip) return;
  m_open = true;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    char name[512];
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
      m_open = false;
      break;
    }
    QByteArray bytes;
    char buffer[65536];
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) bytes.append(buffer, read);
    // A failed read marks the package not open, but the bytes read so far are still stored under
    // the part's name.
    if (read < 0) m_open = false;
    unzCloseCurrentFile(zip);
    m_parts.insert(QString::fromUtf8(name), bytes);
  }
  unzClose(zip);
}

QStringList XlsxPackage::SheetNames() const {
  QStringList names;
  // Part gives empty bytes for a name the package lacks.
  const Document book = Parse(Part(QStringLiteral("xl/workbook.xml")));
  if (book.isNull()) return names;
  // Names come from every sheet element, in document order.
  for (const Node& sheet : book.documentElement().getElementsByTagName(QStringLiteral("sheet")))
    names << sheet.attribute(QStringLiteral("name"));
  return names;
}

QString XlsxPackage::SheetPart(int Index) const {
  // The writer names the parts in workbook order.
  return QStringLiteral("xl/worksheets/sheet%1.xml").arg(Index + 1);
}

QMap<QString, XlsxPackage::CellValue> XlsxPackage::Cells(int Index) const {
  QMap<QString, CellValue> cells;
  QStringList shared;
  // Shared strings are kept in index order; without that part the list stays empty and every
  // shared index reads as "".
  const Document strings = Parse(Part(QStringLiteral("xl/sharedStrings.xml")));
  if (!strings.isNull())
    for (const Node& item : strings.documentElement().getElementsByTagName(QStringLiteral("si")))
      shared << item.text();
  const Document sheet = Parse(Part(SheetPart(Index)));
  if (sheet.isNull()) return cells;
  for (const Node& c : sheet.documentElement().getElementsByTagName(QStringLiteral("c"))) {
    CellValue cell;
    cell.Type = c.attribute(QStringLiteral("t"));
    cell.Style = c.attribute(QStringLiteral("s")).toInt();
    const Node value = c.childByPath(u"v");
    const Node formula = c.childByPath(u"f");
    cell.Formula = formula.text();
    // For t="s", v holds an index into the shared strings. Example: v = 2 gives the third si's
    // text; an index out of range gives "".
    if (cell.Type == QStringLiteral("s"))
      cell.Value = shared.value(value.text().toInt());
    else if (cell.Type == QStringLiteral("inlineStr"))
      cell.Value = c.childByPath(u"is").text();
    else
      cell.Value = value.text();
    // Cells are keyed by their r reference, such as "B3"; a repeated reference keeps the last
    // cell.
    cells.insert(c.attribute(QStringLiteral("r")), cell);
  }
  return cells;
}

QList<int> XlsxPackage::RowNumbers(int Index) const {
  QList<int> rows;
  const Document sheet = Parse(Part(SheetPart(Index)));
  if (sheet.isNull()) return rows;
  for (const Node& row : sheet.documentElement().getElementsByTagName(QStringLiteral("row")))
    if (row.hasChildNodes()) rows << row.attribute(QStringLiteral("r")).toInt();
  return rows;
}

QMap<int, double> XlsxPackage::ColumnWidths(int Index) const {
  QMap<int, double> widths;
  const Document sheet = Parse(Part(SheetPart(Index)));
  if (sheet.isNull()) return widths;
  // Widths are keyed by the col element's min attribute, so a span such as the writer's range of
  // remaining columns appears once, at its first column.
  for (const Node& col : sheet.documentElement().getElementsByTagName(QStringLiteral("col")))
    widths.insert(col.attribute(QStringLiteral("min")).toInt(),
                  col.attribute(QStringLiteral("width")).toDouble());
  return widths;
}

XlsxPackage::Style XlsxPackage::StyleAt(int Index) const {
  Style style;
  const Document styles = Parse(Part(QStringLiteral("xl/styles.xml")));
  if (styles.isNull()) return style;
  const Node root = styles.documentElement();
  const Node xf = root.childByPath(u"cellXfs").childNodes().at(Index);
  // A style index with no cellXfs entry gives a default Style.
  if (xf.isNull()) return style;

  // The built-in name is set first; a custom numFmt with the same id then replaces it.
  const int numberFormat = xf.attribute(QStringLiteral("numFmtId")).toInt();
  style.NumberFormat = BuiltInFormat(numberFormat);
  for (const Node& format : root.getElementsByTagName(QStringLiteral("numFmt")))
    if (format.attribute(QStringLiteral("numFmtId")).toInt() == numberFormat)
      style.NumberFormat = format.attribute(QStringLiteral("formatCode"));

  // fontId indexes the fonts children; a b or i child element means bold or italic.
  const Node font =
      root.childByPath(u"fonts").childNodes().at(xf.attribute(QStringLiteral("fontId")).toInt());
  style.FontName = font.childByPath(u"name").attribute(QStringLiteral("val"));
  style.FontSize = font.childByPath(u"sz").attribute(QStringLiteral("val")).toDouble();
  style.Bold = !font.childByPath(u"b").isNull();
  style.Italic = !font.childByPath(u"i").isNull();
  style.FontColor = font.childByPath(u"color").attribute(QStringLiteral("rgb"));

  const Node fill =
      root.childByPath(u"fills").childNodes().at(xf.attribute(QStringLiteral("fillId")).toInt());
  const Node pattern = fill.childByPath(u"patternFill");
  style.Pattern = pattern.attribute(QStringLiteral("patternType"));
  // A "none" pattern is reported as "", the same as no fill.
  if (style.Pattern == QStringLiteral("none")) style.Pattern.clear();
  style.FillColor = pattern.childByPath(u"fgColor").attribute(QStringLiteral("rgb"));

  style.Vertical = xf.childByPath(u"alignment").attribute(QStringLiteral("vertical"));
  return style;
}

// A missing localSheetId reads as 0, so a name without one matches Index 0. The first match is
// returned.
QString XlsxPackage::DefinedName(const QString& Name, int Index) const {
  const Document book = Parse(Part(QStringLiteral("xl/workbook.xml")));
  if (book.isNull()) return {};
  for (const Node& defined :
       book.documentElement().getElementsByTagName(QStringLiteral("definedName")))
    if (defined.attribute(QStringLiteral("name")) == Name &&
        defined.attribute(QStringLiteral("localSheetId")).toInt() == Index)
      return defined.text();
  return {};
}

}  // namespace platform::spreadsheet::testing
