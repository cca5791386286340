#pragma once

#include "app/results/ListOrder.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorlane {

// The rows of one results list: each row is one listed record with its key ("k" and the record's
// position in its response), one text per column and a tooltip shown over every cell of the row.
// Columns are keyed (by tag path in the results windows) and headed. Rows are appended in
// batches; a key finds its row again after any sort.
//
// Sorting follows the lists' column-click rule (SortByClick): there is no sort key at first; the
// first click on any column sorts ascending, a click on the sorted column reverses the order, a
// click on another column sorts it in the order last used. A column of a number data type sorts
// by value, any other by text without letter case (CellSortKey, ListOrder.h); equal cells keep
// their order. The sort holds through a refill: Clear keeps the sort column and order, and rows
// appended later take their places in it (after the equal ones already there). The rows a Clear
// takes out are freed a piece at a time from the event loop (ReleasedPerTurn rows a turn), since
// freeing a list of 100,000 rows at once would hold up the window.
class ResultsListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Row {
    QString Key;
    QStringList Cells;  // one per column; missing cells read as ""
    QString ToolTip;    // "" for none
  };

  explicit ResultsListModel(QObject* parent = nullptr);

  // Columns; adding one keeps the rows (their missing cells read as ""). DataType: the qbXML
  // data type code of the column's tag, which tells how it sorts (0: as text).
  void AddColumn(const QString& Key, const QString& Heading, int DataType = 0);
  int ColumnCount() const { return static_cast<int>(mColumnKeys.size()); }
  QString ColumnKey(int Column) const { return mColumnKeys.value(Column); }
  QString ColumnHeading(int Column) const { return mHeadings.value(Column); }
  int ColumnDataType(int Column) const { return mDataTypes.value(Column); }
  // The column of a key, letter case ignored; -1 when none has it.
  int ColumnOfKey(const QString& Key) const;

  // Adds the rows in one insertion: at the end, or, once sorted, each at its place in the sort.
  void AppendRows(std::vector<Row>&& Rows);
  // Removes every row; the sort column and order stay for the rows that come next.
  void Clear();
  // Rows a Clear took out that have not been freed yet, and how many are freed a turn.
  int ReleasedRows() const { return static_cast<int>(mReleasedRows.size()); }
  static constexpr int ReleasedPerTurn = 1024;

  int RowCount() const { return static_cast<int>(mRows.size()); }
  const Row& RowAt(int RowIndex) const { return mRows.at(static_cast<size_t>(RowIndex)); }
  // The row of a key; -1 when no row has it.
  int RowOfKey(const QString& Key) const;
  QString Cell(int RowIndex, int Column) const;
  // Changes one cell (the print flag column, say); false when the row or column is not there.
  bool SetCell(int RowIndex, int Column, const QString& Text);

  // The column-click rule: sorts and returns the order used.
  Qt::SortOrder SortByClick(int Column);
  // The sorted column, -1 before the first click.
  int SortColumn() const { return mSortColumn; }
  Qt::SortOrder SortOrder() const { return mSortOrder; }

  // QAbstractTableModel
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  // Sorts by the column as SortByClick does, without changing the click state.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  // The sort keys of a column for every row, made once and kept while rows come and go.
  void MakeKeys(int Column);
  // Puts the rows in the order of Positions (the old row at each new place).
  void Reorder(const std::vector<int>& Positions);
  // Moves the persistent indexes (a view's current row and selection) with their rows: NewRow
  // holds the new place of each old row.
  void MovePersistentRows(const std::vector<int>& NewRow);
  // Frees a piece of what Clear took out, and asks for the next turn while some is left.
  void ReleaseSome();

  QStringList mColumnKeys;
  QStringList mHeadings;
  QList<int> mDataTypes;
  std::vector<Row> mRows;
  std::vector<CellSortKey> mKeys;  // of column mKeysColumn, one per row
  int mKeysColumn = -1;
  mutable QHash<QString, int> mRowOfKey;  // made on the first look-up after a change
  // Taken out by Clear, to be freed by ReleaseSome.
  std::vector<Row> mReleasedRows;
  std::vector<CellSortKey> mReleasedKeys;
  QHash<QString, int> mReleasedRowOfKey;
  mutable bool mIndexed = false;
  int mSortColumn = -1;
  Qt::SortOrder mSortOrder = Qt::AscendingOrder;
};

}  // namespace vorlane
