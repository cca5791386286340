#include "app/results/ResultsListModel.h"

#include <algorithm>
#include <numeric>

namespace vorlane {

ResultsListModel::ResultsListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultsListModel::AddColumn(const QString& Key, const QString& Heading) {
  const int column = ColumnCount();
  beginInsertColumns(QModelIndex(), column, column);
  mColumnKeys << Key;
  mHeadings << Heading;
  endInsertColumns();
}

int ResultsListModel::ColumnOfKey(const QString& Key) const {
  for (int column = 0; column < ColumnCount(); ++column)
    if (mColumnKeys.at(column).compare(Key, Qt::CaseInsensitive) == 0) return column;
  return -1;
}

void ResultsListModel::AppendRows(std::vector<Row>&& Rows) {
  if (Rows.empty()) return;
  const int first = RowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(Rows.size()) - 1);
  mRows.reserve(mRows.size() + Rows.size());
  for (Row& row : Rows) {
    if (mIndexed) mRowOfKey.insert(row.Key, static_cast<int>(mRows.size()));
    mRows.push_back(std::move(row));
  }
  endInsertRows();
  Rows.clear();
}

void ResultsListModel::Clear() {
  mSortColumn = -1;
  mSortOrder = Qt::AscendingOrder;
  if (mRows.empty()) return;
  beginResetModel();
  mRows.clear();
  mRowOfKey.clear();
  mIndexed = false;
  endResetModel();
}

int ResultsListModel::RowOfKey(const QString& Key) const {
  if (!mIndexed) {
    mRowOfKey.clear();
    mRowOfKey.reserve(static_cast<qsizetype>(mRows.size()));
    for (size_t at = 0; at < mRows.size(); ++at)
      mRowOfKey.insert(mRows[at].Key, static_cast<int>(at));
    mIndexed = true;
  }
  return mRowOfKey.value(Key, -1);
}

QString ResultsListModel::Cell(int RowIndex, int Column) const {
  if (RowIndex < 0 || RowIndex >= RowCount()) return {};
  return mRows[static_cast<size_t>(RowIndex)].Cells.value(Column);
}

bool ResultsListModel::SetCell(int RowIndex, int Column, const QString& Text) {
  if (RowIndex < 0 || RowIndex >= RowCount() || Column < 0 || Column >= ColumnCount())
    return false;
  QStringList& cells = mRows[static_cast<size_t>(RowIndex)].Cells;
  while (cells.size() <= Column) cells << QString();
  cells[Column] = Text;
  const QModelIndex at = index(RowIndex, Column);
  emit dataChanged(at, at, {Qt::DisplayRole});
  return true;
}

Qt::SortOrder ResultsListModel::SortByClick(int Column) {
  if (Column < 0 || Column >= ColumnCount()) return mSortOrder;
  if (Column == mSortColumn)
    mSortOrder = mSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  mSortColumn = Column;
  sort(Column, mSortOrder);
  return mSortOrder;
}

void ResultsListModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= ColumnCount() || mRows.size() < 2) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

  // Each text folded once; a stable sort of positions keeps equal texts in their order.
  std::vector<QString> folded(mRows.size());
  for (size_t at = 0; at < mRows.size(); ++at)
    folded[at] = mRows[at].Cells.value(column).toCaseFolded();
  std::vector<int> positions(mRows.size());
  std::iota(positions.begin(), positions.end(), 0);
  if (order == Qt::AscendingOrder)
    std::stable_sort(positions.begin(), positions.end(),
                     [&folded](int a, int b) { return folded[a] < folded[b]; });
  else
    std::stable_sort(positions.begin(), positions.end(),
                     [&folded](int a, int b) { return folded[b] < folded[a]; });

  std::vector<Row> sorted;
  sorted.reserve(mRows.size());
  std::vector<int> newRow(mRows.size());
  for (size_t at = 0; at < positions.size(); ++at) {
    newRow[static_cast<size_t>(positions[at])] = static_cast<int>(at);
    sorted.push_back(std::move(mRows[static_cast<size_t>(positions[at])]));
  }
  mRows = std::move(sorted);
  mIndexed = false;

  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before)
    after << this->index(newRow[static_cast<size_t>(index.row())], index.column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ResultsListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCount();
}

int ResultsListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount();
}

QVariant ResultsListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= RowCount()) return {};
  const Row& row = mRows[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: return row.Cells.value(index.column());
    case Qt::ToolTipRole: return row.ToolTip.isEmpty() ? QVariant() : QVariant(row.ToolTip);
    default: return {};
  }
}

QVariant ResultsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return mHeadings.value(section);
  return {};
}

}  // namespace vorlane
