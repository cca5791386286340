#pragma once

// Reads a written .xlsx package back for tests: its parts (through minizip) and what the tests
// look at in them, parsed with the XML layer.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace platform::spreadsheet::testing {

class XlsxPackage {
 public:
  struct CellValue {
    QString Type;     // the cell's t attribute: "" a number, "s" / "inlineStr" / "str" texts
    QString Value;    // a number's or formula's value; a text's text
    QString Formula;  // without "="; "" for none
    int Style = 0;    // the s attribute
  };
  struct Style {
    QString NumberFormat;  // "General" for format 0
    QString FontName;
    double FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    QString FontColor;  // "FFFFFF00" as written, "" for none
    QString Pattern;    // "solid", "" for none
    QString FillColor;  // the fill's foreground colour as written
    QString Vertical;   // "top", "" for the default
  };

  explicit XlsxPackage(const QString& FileName);

  bool isOpen() const { return m_open; }
  QStringList PartNames() const { return m_parts.keys(); }
  QByteArray Part(const QString& Name) const { return m_parts.value(Name); }

  // Sheet names in workbook order.
  QStringList SheetNames() const;
  // The cells of sheet Index (0-based), by reference ("A1").
  QMap<QString, CellValue> Cells(int Index) const;
  // The rows that hold cells, 1-based, in order.
  QList<int> RowNumbers(int Index) const;
  // The column widths of sheet Index: first column (1-based) to width, as written.
  QMap<int, double> ColumnWidths(int Index) const;
  // The cell style Index (the s attribute of a cell).
  Style StyleAt(int Index) const;
  // A defined name's text ("_xlnm.Print_Titles") for the sheet Index; "" for none.
  QString DefinedName(const QString& Name, int Index) const;

 private:
  QString SheetPart(int Index) const;

  bool m_open = false;
  QMap<QString, QByteArray> m_parts;
};

}  // namespace platform::spreadsheet::testing
