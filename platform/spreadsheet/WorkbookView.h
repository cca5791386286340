#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QTabWidget>

#include <memory>
#include <vector>

class QTableView;

namespace platform::spreadsheet {

class Workbook;

// One sheet of a workbook as a read-only table: each cell's shown text (through its number
// format), its font (the workbook's, bold or italic), font and fill colours (red where the number
// format asks for it) and alignment (numbers to the right, texts to the left; top or bottom as
// the workbook says). Headers are the sheet's column letters and row numbers.
class SheetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  SheetModel(std::shared_ptr<const Workbook> Book, int SheetIndex, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  std::shared_ptr<const Workbook> m_book;
  int m_sheet;
  std::vector<QFont> m_fonts;  // by format
};

// A workbook shown read-only: one tab per sheet (tabs at the bottom, named as the sheets), each a
// table of the sheet's cells with the sheet's column widths.
class WorkbookView : public QTabWidget {
  Q_OBJECT

 public:
  explicit WorkbookView(QWidget* parent = nullptr);

  // Shows Book (kept while shown); null shows nothing.
  void setWorkbook(std::shared_ptr<const Workbook> Book);
  std::shared_ptr<const Workbook> workbook() const { return m_book; }
  // The table of sheet Index; null when there is none.
  QTableView* SheetView(int Index) const;

  // A column width in characters as pixels on screen (the default width for 0).
  static int ColumnPixels(double Width);

 private:
  std::shared_ptr<const Workbook> m_book;
};

}  // namespace platform::spreadsheet
