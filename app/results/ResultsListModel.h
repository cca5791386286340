#pragma once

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
// click on another column sorts it in the order last used. Texts compare without letter case
// ("10.00" before "100.00" before "9.00"); equal texts keep their order.
class ResultsListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Row {
    QString Key;
    QStringList Cells;  // one per column; missing cells read as ""
    QString ToolTip;    // "" for none
  };

  explicit ResultsListModel(QObject* parent = nullptr);

  // Columns; adding one keeps the rows (their missing cells read as "").
  void AddColumn(const QString& Key, const QString& Heading);
  int ColumnCount() const { return static_cast<int>(mColumnKeys.size()); }
  QString ColumnKey(int Column) const { return mColumnKeys.value(Column); }
  QString ColumnHeading(int Column) const { return mHeadings.value(Column); }
  // The column of a key, letter case ignored; -1 when none has it.
  int ColumnOfKey(const QString& Key) const;

  // Appends the rows at the end, in one insertion.
  void AppendRows(std::vector<Row>&& Rows);
  // Removes every row and forgets the sort key and order.
  void Clear();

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
  // Sorts by the column's text as SortByClick does, without changing the click state.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  QStringList mColumnKeys;
  QStringList mHeadings;
  std::vector<Row> mRows;
  mutable QHash<QString, int> mRowOfKey;  // made on the first look-up after a change
  mutable bool mIndexed = false;
  int mSortColumn = -1;
  Qt::SortOrder mSortOrder = Qt::AscendingOrder;
};

}  // namespace vorlane
