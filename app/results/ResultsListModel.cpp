/*
 * A flat Qt table model of string rows. Columns are added one at a time with a key, a heading and
 * a data type, and rows arrive in batches. Sorting reads the sort column once into CellSortKeys
 * cached in mKeys, a cache that holds only while mKeysColumn matches and there is one key per row.
 * Rows are then permuted in place, and persistent indexes are moved with them. Lookup from row key
 * to row uses a hash that is rebuilt on demand whenever mIndexed is false, and every reorder
 * clears that flag.
 */
#include "app/results/ResultsListModel.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace vorlane {

ResultsListModel::ResultsListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Existing rows are not extended here; Cell and data read missing cells as empty through value().
void ResultsListModel::AddColumn(const QString& Key, const QString& Heading, int DataType) {
  const int column = ColumnCount();
  beginInsertColumns(QModelIndex(), column, column);
  mColumnKeys << Key;
  mHeadings << Heading;
  mDataTypes << DataType;
  endInsertColumns();
}

// Matches in any letter case, returns the first match, and gives -1 when there is none.
int ResultsListModel::ColumnOfKey(const QString& Key) const {
  for (int column = 0; column < ColumnCount(); ++column)
    if (mColumnKeys.at(column).compare(Key, Qt::CaseInsensitive) == 0) return column;
  return -1;
}

namespace {

// Room for Count more, growing by at least half so that batch after batch costs no more than
// one append each.
template <typename T>
void MakeRoom(std::vector<T>& Items, size_t Count) {
  // With size 90, capacity 100 and 20 more items, 110 is needed, so capacity becomes max(110, 150)
  // = 150.
  const size_t needed = Items.size() + Count;
  if (needed > Items.capacity()) Items.reserve(std::max(needed, Items.capacity() * 3 / 2));
}

}  // namespace

void ResultsListModel::AppendRows(std::vector<Row>&& Rows) {
  if (Rows.empty()) return;
  const size_t first = mRows.size();
  const size_t count = Rows.size();
  // The cached keys grow only when they already cover every row; otherwise they stay short, and
  // MakeKeys rebuilds them when they are next needed.
  const bool keyed = mKeysColumn >= 0 && mKeys.size() == mRows.size();
  const bool byValue = keyed && SortsByValue(mDataTypes.value(mKeysColumn));
  beginInsertRows(QModelIndex(), static_cast<int>(first), static_cast<int>(first + count) - 1);
  MakeRoom(mRows, count);
  if (keyed) MakeRoom(mKeys, count);
  for (Row& row : Rows) {
    // The hash is kept current only once it has been built. For a duplicate key the later row
    // replaces the earlier one, the same as in RowOfKey's rebuild.
    if (mIndexed) mRowOfKey.insert(row.Key, static_cast<int>(mRows.size()));
    if (keyed) mKeys.emplace_back(row.Cells.value(mKeysColumn), byValue);
    mRows.push_back(std::move(row));
  }
  endInsertRows();
  Rows.clear();
  // Rows stay in the order they were appended when no sort was chosen through SortByClick or fewer
  // than two rows exist.
  if (mSortColumn < 0 || mSortColumn >= ColumnCount() || mRows.size() < 2) return;

  // The rows before are in the sort. The new ones are sorted among themselves, then merged in
  // from the end, each behind the equal ones already there: only rows after the first place
  // taken move.
  MakeKeys(mSortColumn);
  const bool ascending = mSortOrder == Qt::AscendingOrder;
  // Descending swaps the arguments, so rows with equal keys keep their order in both directions.
  const auto before = [ascending](const CellSortKey& a, const CellSortKey& b) {
    return ascending ? a < b : b < a;
  };
  std::vector<int> added(count);
  std::iota(added.begin(), added.end(), static_cast<int>(first));
  std::stable_sort(added.begin(), added.end(), [this, &before](int a, int b) {
    return before(mKeys[static_cast<size_t>(a)], mKeys[static_cast<size_t>(b)]);
  });
  // Nothing needs to move when the smallest new key sorts after the last old row and the new rows
  // are already in order among themselves.
  const bool atTheEnd =
      first == 0 || !before(mKeys[static_cast<size_t>(added.front())], mKeys[first - 1]);
  if (atTheEnd && std::is_sorted(added.begin(), added.end())) return;  // nothing moves

  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<Row> newRows;
  std::vector<CellSortKey> newKeys;
  newRows.reserve(count);
  newKeys.reserve(count);
  // The new rows move to a side buffer in sorted order, leaving their slots at the end free as
  // merge targets.
  for (const int at : added) {
    newRows.push_back(std::move(mRows[static_cast<size_t>(at)]));
    newKeys.push_back(std::move(mKeys[static_cast<size_t>(at)]));
  }
  // The old-to-new row map is built only when persistent indexes exist, and it starts as the
  // identity.
  std::vector<int> newRow(persistentIndexList().isEmpty() ? 0 : mRows.size());
  std::iota(newRow.begin(), newRow.end(), 0);
  auto oldAt = static_cast<ptrdiff_t>(first) - 1;
  auto addedAt = static_cast<ptrdiff_t>(count) - 1;
  // The merge fills slots from the back and stops once every new row is placed, because the old
  // rows still below are already in place. On a tie the new row is placed first, so it lands after
  // the equal old rows. Old keys [1,3,5] with new keys [2,4] give [1,2,3,4,5].
  for (auto to = static_cast<ptrdiff_t>(mRows.size()) - 1; addedAt >= 0; --to) {
    const auto target = static_cast<size_t>(to);
    if (oldAt >= 0 &&
        before(newKeys[static_cast<size_t>(addedAt)], mKeys[static_cast<size_t>(oldAt)])) {
      const auto from = static_cast<size_t>(oldAt--);
      mRows[target] = std::move(mRows[from]);
      mKeys[target] = std::move(mKeys[from]);
      if (!newRow.empty()) newRow[from] = to;
    } else {
      const auto from = static_cast<size_t>(addedAt--);
      mRows[target] = std::move(newRows[from]);
      mKeys[target] = std::move(newKeys[from]);
      // added[from] is the row the new row held before the merge.
      if (!newRow.empty()) newRow[static_cast<size_t>(added[from])] = to;
    }
  }
  mIndexed = false;
  if (!newRow.empty()) MovePersistentRows(newRow);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ResultsListModel::Clear() {
  // With no rows, nothing is reset or signalled; only the stale keys go.
  if (mRows.empty()) {
    mKeys.clear();
    return;
  }
  // Non-empty released buffers mean a ReleaseSome chain is already queued, so a second one is not
  // started.
  const bool releasing = !mReleasedRows.empty() || !mReleasedKeys.empty();
  beginResetModel();
  if (mReleasedRows.empty()) {
    // The first clear only swaps buffers. A clear made while a release is pending appends its rows
    // behind the ones still to be freed.
    mReleasedRows.swap(mRows);
  } else {
    std::move(mRows.begin(), mRows.end(), std::back_inserter(mReleasedRows));
    mRows.clear();
  }
  if (mReleasedKeys.empty()) {
    mReleasedKeys.swap(mKeys);
  } else {
    std::move(mKeys.begin(), mKeys.end(), std::back_inserter(mReleasedKeys));
    mKeys.clear();
  }
  if (mReleasedRowOfKey.isEmpty())
    mReleasedRowOfKey.swap(mRowOfKey);
  else
    mRowOfKey.clear();
  mIndexed = false;
  endResetModel();
  if (!releasing)
    QMetaObject::invokeMethod(this, &ResultsListModel::ReleaseSome, Qt::QueuedConnection);
}

void ResultsListModel::ReleaseSome() {
  mReleasedRowOfKey = QHash<QString, int>();
  // Each turn drops the released hash whole and up to ReleasedPerTurn keys and rows from the back,
  // then queues itself again until both buffers are empty.
  for (int freed = 0; freed < ReleasedPerTurn && !mReleasedKeys.empty(); ++freed)
    mReleasedKeys.pop_back();
  for (int freed = 0; freed < ReleasedPerTurn && !mReleasedRows.empty(); ++freed)
    mReleasedRows.pop_back();
  if (mReleasedRows.empty() && mReleasedKeys.empty()) {
    // The room goes too.
    std::vector<Row>().swap(mReleasedRows);
    std::vector<CellSortKey>().swap(mReleasedKeys);
    return;
  }
  QMetaObject::invokeMethod(this, &ResultsListModel::ReleaseSome, Qt::QueuedConnection);
}

int ResultsListModel::RowOfKey(const QString& Key) const {
  // The hash is rebuilt on the first lookup after rows move. The lookup is case-sensitive, the
  // last row wins for a duplicate key, and an absent key gives -1.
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
  // Keeps the cached sort key in step with the edited cell; the rows are not sorted again here.
  if (Column == mKeysColumn && static_cast<size_t>(RowIndex) < mKeys.size())
    mKeys[static_cast<size_t>(RowIndex)] =
        CellSortKey(Text, SortsByValue(mDataTypes.value(Column)));
  const QModelIndex at = index(RowIndex, Column);
  emit dataChanged(at, at, {Qt::DisplayRole});
  return true;
}

Qt::SortOrder ResultsListModel::SortByClick(int Column) {
  if (Column < 0 || Column >= ColumnCount()) return mSortOrder;
  // Clicking the sorted column again flips the order, while a new column keeps the current order.
  if (Column == mSortColumn)
    mSortOrder = mSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  mSortColumn = Column;
  sort(Column, mSortOrder);
  return mSortOrder;
}

void ResultsListModel::sort(int column, Qt::SortOrder order) {
  // Unlike SortByClick, this leaves mSortColumn and mSortOrder unchanged, so AppendRows keeps
  // merging by the last clicked column.
  if (column < 0 || column >= ColumnCount() || mRows.size() < 2) return;
  // Each cell read once; a stable sort of positions keeps equal cells in their order.
  MakeKeys(column);
  const std::vector<CellSortKey>& keys = mKeys;
  std::vector<int> positions(mRows.size());
  std::iota(positions.begin(), positions.end(), 0);
  if (order == Qt::AscendingOrder)
    std::stable_sort(positions.begin(), positions.end(), [&keys](int a, int b) {
      return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
  else
    std::stable_sort(positions.begin(), positions.end(), [&keys](int a, int b) {
      return keys[static_cast<size_t>(b)] < keys[static_cast<size_t>(a)];
    });
  // Positions[at] is the old row that moves to row at.
  Reorder(positions);
}

void ResultsListModel::MakeKeys(int Column) {
  // The cache is reused only for the same column when it still holds one key per row.
  if (Column == mKeysColumn && mKeys.size() == mRows.size()) return;
  const bool byValue = SortsByValue(mDataTypes.value(Column));
  mKeys.clear();
  mKeys.reserve(mRows.size());
  for (const Row& row : mRows) mKeys.emplace_back(row.Cells.value(Column), byValue);
  mKeysColumn = Column;
}

void ResultsListModel::Reorder(const std::vector<int>& Positions) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const size_t count = mRows.size();
  // Keys that do not cover every row are dropped rather than permuted, and MakeKeys rebuilds them
  // later.
  const bool keyed = mKeys.size() == count;
  if (!keyed) mKeys.clear();
  std::vector<int> newRow(count);
  // Inverts the permutation: Positions [2,0,1] gives newRow [1,2,0], the new row of each old row.
  for (size_t at = 0; at < count; ++at)
    newRow[static_cast<size_t>(Positions[at])] = static_cast<int>(at);

  // In place, one cycle of the permutation after the other: no second copy of the rows.
  std::vector<bool> placed(count);
  // Follows each cycle: the start row is saved, each hole takes the row Positions names, and the
  // saved row fills the last hole. With [2,0,1], slot 0 takes row 2, slot 2 takes row 1, and slot
  // 1 takes the saved row 0.
  for (size_t start = 0; start < count; ++start) {
    if (placed[start]) continue;
    placed[start] = true;
    if (static_cast<size_t>(Positions[start]) == start) continue;
    Row row = std::move(mRows[start]);
    CellSortKey key = keyed ? std::move(mKeys[start]) : CellSortKey();
    size_t at = start;
    for (auto from = static_cast<size_t>(Positions[at]); from != start;
         at = from, from = static_cast<size_t>(Positions[at])) {
      mRows[at] = std::move(mRows[from]);
      if (keyed) mKeys[at] = std::move(mKeys[from]);
      placed[from] = true;
    }
    mRows[at] = std::move(row);
    if (keyed) mKeys[at] = std::move(key);
  }
  mIndexed = false;
  MovePersistentRows(newRow);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ResultsListModel::MovePersistentRows(const std::vector<int>& NewRow) {
  const QModelIndexList before = persistentIndexList();
  if (before.isEmpty()) return;
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before)
    after << this->index(NewRow[static_cast<size_t>(index.row())], index.column());
  changePersistentIndexList(before, after);
}

int ResultsListModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent has no rows or columns.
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
    // An empty tooltip gives an invalid variant, so no tooltip is shown.
    case Qt::ToolTipRole: return row.ToolTip.isEmpty() ? QVariant() : QVariant(row.ToolTip);
    default: return {};
  }
}

QVariant ResultsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal headings exist, and a section past the last column gives an empty string.
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return mHeadings.value(section);
  return {};
}

}  // namespace vorlane
