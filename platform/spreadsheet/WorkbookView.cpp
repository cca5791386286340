/*
 * Shows a shared, read-only Workbook in Qt widgets. SheetModel answers a table view's requests for
 * one sheet by reading cells straight from the workbook, and WorkbookView builds one QTableView
 * per sheet in setWorkbook, each table owning its model. The models and the view hold the workbook
 * by shared pointer, so it stays alive while any table shows it. Fonts are built once per format
 * when a model is made, and ColumnPixels turns widths in characters into pixels.
 */
#include "platform/spreadsheet/WorkbookView.h"

#include "platform/spreadsheet/Workbook.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <cmath>

namespace platform::spreadsheet {

namespace {

// Width in characters used for a column whose width is 0, meaning the default.
constexpr double kDefaultWidth = 8.43;

}  // namespace

// One font per workbook format, in index order, so FontRole looks a cell's font up by its format
// index instead of building a font on every request.
SheetModel::SheetModel(std::shared_ptr<const Workbook> Book, int SheetIndex, QObject* parent)
    : QAbstractTableModel(parent), m_book(std::move(Book)), m_sheet(SheetIndex) {
  for (int index = 0; index < m_book->FormatCount(); ++index) {
    QFont font(m_book->FontName());
    font.setPointSizeF(m_book->FontSize());
    font.setBold(m_book->FormatAt(index).Bold);
    font.setItalic(m_book->FormatAt(index).Italic);
    m_fonts.push_back(font);
  }
}

int SheetModel::rowCount(const QModelIndex& parent) const {
  // A valid parent would be a cell; a flat table has nothing below a cell, so no rows are reported
  // there.
  return parent.isValid() ? 0 : m_book->SheetAt(m_sheet).RowCount();
}

int SheetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_book->SheetAt(m_sheet).ColumnCount();
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // CellAt gives a blank of format 0 for a cell never set, so every index the view asks for has a
  // cell to read.
  const Cell& cell = m_book->SheetAt(m_sheet).CellAt(index.row(), index.column());
  const Format& format = m_book->FormatAt(cell.Format);
  switch (role) {
    case Qt::DisplayRole: return m_book->DisplayText(cell);
    // Formula cells show their computed value; the formula text appears only as the tooltip.
    case Qt::ToolTipRole: return cell.Kind == Cell::FormulaCell ? QVariant(cell.Text) : QVariant();
    // A format index at or beyond the fonts built at construction falls back to format 0's font.
    case Qt::FontRole: return m_fonts.at(cell.Format < m_fonts.size() ? cell.Format : 0);
    // Only number and formula cells go through DisplayText, to learn whether their number format
    // asks for red. Red wins over the format's font colour. An invalid colour gives an empty
    // QVariant, so the view uses its own colour.
    case Qt::ForegroundRole: {
      bool red = false;
      if (cell.Kind == Cell::NumberCell || cell.Kind == Cell::FormulaCell)
        m_book->DisplayText(cell, &red);
      if (red) return QColor(Qt::red);
      return format.FontColor.isValid() ? QVariant(format.FontColor) : QVariant();
    }
    case Qt::BackgroundRole:
      return format.FillColor.isValid() ? QVariant(format.FillColor) : QVariant();
    case Qt::TextAlignmentRole: {
      const bool number = cell.Kind == Cell::NumberCell || cell.Kind == Cell::FormulaCell;
      // Example: a number cell in a top-aligned workbook gets AlignRight | AlignTop.
      const Qt::Alignment vertical = m_book->TopAligned() ? Qt::AlignTop : Qt::AlignBottom;
      return QVariant::fromValue(
          Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | vertical));
    }
    default: return {};
  }
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // Column 0 is headed "A" and row 0 is headed "1".
  return orientation == Qt::Horizontal ? ColumnLetters(section) : QString::number(section + 1);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
  // There is no ItemIsEditable flag, so cells can be selected but never edited.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

WorkbookView::WorkbookView(QWidget* parent) : QTabWidget(parent) {
  setTabPosition(QTabWidget::South);
  setDocumentMode(true);
}

int WorkbookView::ColumnPixels(double Width) {
  // Example: width 0 uses 8.43, giving 8.43 * 7 + 5 = 64.01, rounded to 64 pixels; a width of 10
  // gives 75.
  return static_cast<int>(std::lround((Width > 0 ? Width : kDefaultWidth) * 7 + 5));
}

void WorkbookView::setWorkbook(std::shared_ptr<const Workbook> Book) {
  // Each table is the parent of its model, so deleting a page also deletes its model and that
  // model's hold on the old workbook.
  while (count() > 0) {
    QWidget* page = widget(0);
    removeTab(0);
    delete page;
  }
  m_book = std::move(Book);
  // A null book leaves the widget with no tabs.
  if (!m_book) return;
  QFont font(m_book->FontName());
  font.setPointSizeF(m_book->FontSize());
  // Every row gets the same height: the font's line height plus 4 pixels.
  const int rowHeight = QFontMetrics(font).height() + 4;
  for (int index = 0; index < m_book->SheetCount(); ++index) {
    const Sheet& sheet = m_book->SheetAt(index);
    auto* view = new QTableView(this);
    // Each table is named by its sheet index: sheetView0, sheetView1, and so on.
    view->setObjectName(QStringLiteral("sheetView%1").arg(index));
    view->setModel(new SheetModel(m_book, index, view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setWordWrap(false);
    view->setFont(font);
    // Fixed sizes: the view never measures its rows, however many there are.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Columns past the sheet's ColumnCount keep this default width.
    view->horizontalHeader()->setDefaultSectionSize(ColumnPixels(0));
    for (int column = 0; column < sheet.ColumnCount(); ++column)
      view->setColumnWidth(column, ColumnPixels(sheet.ColumnWidth(column)));
    addTab(view, sheet.Name());
  }
}

QTableView* WorkbookView::SheetView(int Index) const {
  return qobject_cast<QTableView*>(widget(Index));
}

}  // namespace platform::spreadsheet
