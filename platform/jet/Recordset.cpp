/*
 * Implements the table cursor over one SQLite table without caching rows: every move runs one
 * SELECT with WHERE, ORDER BY and LIMIT 1 through fetch, which copies the rowid and stored values
 * into m_row. A position is the current row's index key values plus its rowid, so neighbours are
 * found by comparison rather than by offset, and moves keep working after the row is deleted.
 * setIndex sets m_keyColumns and the statement texts; Seek and moveFrom build ordered lists of
 * conditions and take the first that yields a row. Changes collect converted values in m_pending
 * and m_touched until Update writes the touched columns.
 */
#include "platform/jet/Recordset.h"

#include "platform/jet/Schema.h"
#include "platform/jet/Sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace platform::jet {

using detail::Operation;
using detail::Query;
using detail::quoted;

namespace {

const QString Source = QStringLiteral("Jet.Recordset");

// A stored value as the column's type presents it.
QVariant presented(int type, const QVariant& stored) {
  // Null stays null; whole-number types come back as int and the others as double, so a stored 1
  // for dtBoolean reads as true.
  if (stored.isNull()) return QVariant();
  switch (type) {
    case dtBoolean:
      return QVariant(stored.toLongLong() != 0);
    case dtByte:
    case dtInteger:
    case dtLong:
      return QVariant(int(stored.toLongLong()));
    case dtCurrency:
    case dtSingle:
    case dtDouble:
    case dtDate:
      return QVariant(stored.toDouble());
    case dtText:
    case dtMemo:
      return QVariant(stored.toString());
    default:
      return stored;
  }
}

Error conversionError(const QString& field) {
  return {errConversion, QStringLiteral("Data type conversion error in field '%1'.").arg(field), Source};
}

Error overflowError(const QString& field) {
  return {errNumericOverflow, QStringLiteral("Numeric field overflow in field '%1'.").arg(field), Source};
}

// A value given for the column as it is stored; nullopt with the error when it does not fit.
std::optional<QVariant> stored(const FieldDef& field, const QVariant& value, Error& error) {
  // Null passes through and text columns take any value as its string form; every other type must
  // first become a finite number.
  if (value.isNull()) return QVariant();
  if (field.Type == dtText || field.Type == dtMemo) return QVariant(value.toString());
  bool ok = false;
  double number = 0;
  // True becomes -1 and false 0 before the type is applied; strings are trimmed, so " 12 " parses
  // as 12, while "abc" fails with a conversion error.
  if (value.typeId() == QMetaType::Bool)
    number = value.toBool() ? -1 : 0, ok = true;
  else if (value.typeId() == QMetaType::QString)
    number = value.toString().trimmed().toDouble(&ok);
  else
    number = value.toDouble(&ok);
  if (!ok || !std::isfinite(number)) {
    error = conversionError(field.Name);
    return std::nullopt;
  }
  auto whole = [&](double low, double high) -> std::optional<QVariant> {
    // Rounds to nearest before the range check, so 255.4 fits dtByte as 255 while 256 overflows.
    const double rounded = std::nearbyint(number);
    if (rounded < low || rounded > high) {
      error = overflowError(field.Name);
      return std::nullopt;
    }
    return QVariant(qint64(rounded));
  };
  switch (field.Type) {
    // Any non-zero number, including -1 from true, is stored as 1.
    case dtBoolean: return QVariant(qint64(number != 0 ? 1 : 0));
    case dtByte: return whole(0, 255);
    case dtInteger: return whole(-32768, 32767);
    case dtLong: return whole(-2147483648.0, 2147483647.0);
    case dtCurrency: {
      // Beyond this magnitude the value overflows; within it the amount is kept to four decimals,
      // e.g. 1.23456 becomes 1.2346.
      if (std::fabs(number) > 922337203685477.0) {
        error = overflowError(field.Name);
        return std::nullopt;
      }
      return QVariant(std::round(number * 10000.0) / 10000.0);
    }
    case dtSingle: {
      if (std::fabs(number) > FLT_MAX) {
        error = overflowError(field.Name);
        return std::nullopt;
      }
      // Rounded through float so the stored value has single precision, e.g. 0.1 is kept as
      // 0.100000001490116.
      return QVariant(double(float(number)));
    }
    default: return QVariant(number);
  }
}

}  // namespace

Recordset::Recordset(std::shared_ptr<detail::Connection> connection, TableDef table)
    : m_connection(std::move(connection)), m_table(std::move(table)) {}

Recordset::~Recordset() = default;

void Recordset::Close() {
  // Drops this cursor's share of the connection; after this ready() fails with errObjectClosed.
  m_connection.reset();
  m_hasRow = m_hasPosition = false;
  m_editMode = emNone;
}

bool Recordset::fail(Error error) const {
  m_lastError = std::move(error);
  return false;
}

bool Recordset::failSql(int rc, int operation) const {
  return fail(detail::translate(*m_connection, rc, static_cast<Operation>(operation), Source, m_table.Name));
}

bool Recordset::ready() const {
  // Clears the last error first; callers rely on that to tell a fetch that found nothing from one
  // that failed.
  m_lastError = {};
  if (m_connection && m_connection->isOpen()) return true;
  return fail({errObjectClosed, QStringLiteral("The recordset is closed."), Source});
}

bool Recordset::usable(bool needCurrent) const {
  if (!ready()) return false;
  // With a position but no row the row was deleted under the cursor (Delete keeps the position);
  // with neither there is no current record.
  if (!needCurrent || m_hasRow) return true;
  if (m_hasPosition) return fail({errRecordDeleted, QStringLiteral("Record is deleted."), Source});
  return fail({errNoCurrentRecord, QStringLiteral("No current record."), Source});
}

int Recordset::column(const QString& field) const {
  for (int i = 0; i < m_table.Fields.size(); ++i) {
    if (m_table.Fields[i].Name.compare(field, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

// The statement texts that stay the same while the current index does.
void Recordset::prepareTexts() {
  // rowid is column 0 of every SELECT, so fetch reads the fields from position 1 on.
  QStringList columns{QStringLiteral("rowid")};
  for (const FieldDef& field : m_table.Fields) columns << quoted(field.Name);
  m_selectSql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1String(", ")), quoted(m_table.Name));
  QStringList keys;
  for (const int position : m_keyColumns) keys << quoted(m_table.Fields[position].Name);
  // rowid ends every ordering as a tie-break, making the order total even with duplicate keys;
  // with no index it is the whole key, giving stored order.
  keys << QStringLiteral("rowid");
  m_keyList = keys.join(QLatin1String(", "));
  m_orderSql[0] = QStringLiteral(" ORDER BY ") + m_keyList;
  // Each term is reversed: keys a, b give "a DESC, b DESC, rowid DESC" with the names quoted.
  m_orderSql[1] = QStringLiteral(" ORDER BY ") + keys.join(QLatin1String(" DESC, ")) + QStringLiteral(" DESC");
}

// "(k1, k2, ...) > (?, ?, ...)" over the first count key columns, and rowid when asked.
QString Recordset::rowValueSql(int count, bool withRowid, const QString& comparison) const {
  QStringList names;
  for (int i = 0; i < count; ++i) names << quoted(m_table.Fields[m_keyColumns[i]].Name);
  if (withRowid) names << QStringLiteral("rowid");
  const QString marks = QStringList(names.size(), QStringLiteral("?")).join(QLatin1String(", "));
  // E.g. count 2 with rowid and ">" gives (a, b, rowid) > (?, ?, ?), with the names quoted.
  return QStringLiteral("(%1) %2 (%3)").arg(names.join(QLatin1String(", ")), comparison, marks);
}

// Reads the first row, in index order for the direction, that meets the condition.
bool Recordset::fetch(const QString& where, const QVariantList& values, Direction direction) {
  const QString sql = m_selectSql + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                      m_orderSql[direction == Direction::Forward ? 0 : 1] + QStringLiteral(" LIMIT 1");
  Query query(*m_connection, sql);
  query.bindAll(values);
  if (!query.next()) {
    // No row and no failure leaves m_lastError as it was, so callers test isError() to tell the
    // end of the rows from an error.
    if (query.failed()) failSql(query.resultCode(), int(Operation::Read));
    return false;
  }
  m_rowid = query.integer(0);
  m_row.clear();
  for (int i = 0; i < m_table.Fields.size(); ++i) m_row << query.value(i + 1);
  m_hasRow = m_hasPosition = true;
  m_bof = m_eof = false;
  return true;
}

void Recordset::leave(bool atEnd) {
  m_hasRow = m_hasPosition = false;
  // Leaves no row or position: atEnd marks past the last row, otherwise before the first.
  m_eof = atEnd;
  m_bof = !atEnd;
}

// The conditions, each an index range, whose first rows in turn are the rows after the given
// leading key values: equal on a shorter prefix and beyond on the next column. NULL sorts first.
QList<QPair<QString, QVariantList>> Recordset::afterTerms(int count, const QVariantList& keys) const {
  QList<QPair<QString, QVariantList>> terms;
  // Deepest column first, so ranges come nearest first: keys (x, y) give a IS x AND b > y, then a
  // > x. IS lets a NULL prefix value match itself.
  for (int i = count - 1; i >= 0; --i) {
    QStringList where;
    QVariantList values;
    for (int j = 0; j < i; ++j) {
      where << quoted(m_table.Fields[m_keyColumns[j]].Name) + QStringLiteral(" IS ?");
      values << keys[j];
    }
    const QString name = quoted(m_table.Fields[m_keyColumns[i]].Name);
    // NULL sorts before every value, so everything not NULL lies after it.
    if (keys[i].isNull()) {
      where << name + QStringLiteral(" IS NOT NULL");
    } else {
      where << name + QStringLiteral(" > ?");
      values << keys[i];
    }
    terms << qMakePair(where.join(QLatin1String(" AND ")), values);
  }
  return terms;
}

bool Recordset::moveFrom(Direction direction) {
  const int count = int(m_keyColumns.size());
  QVariantList keys;
  for (const int position : m_keyColumns) keys << m_row[position];
  const bool forward = direction == Direction::Forward;
  const bool hasNull = std::any_of(keys.begin(), keys.end(), [](const QVariant& key) { return key.isNull(); });

  // Without NULLs in the way one row-value range finds the next row; NULL compares as unknown,
  // so otherwise the ranges are taken one by one.
  if (forward && !hasNull) {
    // One row-value comparison including rowid matches the ORDER BY exactly, so the first hit is
    // the successor.
    if (fetch(rowValueSql(count, true, QStringLiteral(">")), QVariantList(keys) << m_rowid, direction))
      return true;
    if (m_lastError.isError()) return false;
    // Running past the last row is not an error: the cursor goes to EOF and the call succeeds.
    leave(true);
    return true;
  }

  // Same key, further rowid; then the key ranges beyond the current one, nearest first.
  QList<QPair<QString, QVariantList>> terms;
  {
    QStringList where;
    // The key values come from m_row, so this also works from a deleted row.
    QVariantList values = keys;
    for (int j = 0; j < count; ++j)
      where << quoted(m_table.Fields[m_keyColumns[j]].Name) + QStringLiteral(" IS ?");
    where << (forward ? QStringLiteral("rowid > ?") : QStringLiteral("rowid < ?"));
    values << m_rowid;
    terms << qMakePair(where.join(QLatin1String(" AND ")), values);
  }
  if (forward) {
    terms += afterTerms(count, keys);
  } else {
    // Backward within an equal prefix, smaller values come first and then NULLs, which sort
    // lowest: keys (x, y) give a IS x AND b < y, a IS x AND b IS NULL, a < x, a IS NULL.
    for (int i = count - 1; i >= 0; --i) {
      if (keys[i].isNull()) continue;  // nothing sorts before NULL
      QStringList where;
      QVariantList values;
      for (int j = 0; j < i; ++j) {
        where << quoted(m_table.Fields[m_keyColumns[j]].Name) + QStringLiteral(" IS ?");
        values << keys[j];
      }
      const QString name = quoted(m_table.Fields[m_keyColumns[i]].Name);
      terms << qMakePair(QStringList(where + QStringList{name + QStringLiteral(" < ?")}).join(QLatin1String(" AND ")),
                         QVariantList(values) << keys[i]);
      terms << qMakePair(QStringList(where + QStringList{name + QStringLiteral(" IS NULL")}).join(QLatin1String(" AND ")),
                         values);
    }
  }
  // Terms run nearest first; the first that yields a row is the neighbour, and a failing query
  // stops the walk.
  for (const auto& [where, values] : terms) {
    if (fetch(where, values, direction)) return true;
    if (m_lastError.isError()) return false;
  }
  // Running off either end sets EOF forward or BOF backward.
  leave(forward);
  return true;
}

bool Recordset::loadRow(qint64 rowid) {
  // Reads through fetch so m_row and the flags are set the same way as on a move.
  return fetch(QStringLiteral("rowid = ?"), {rowid}, Direction::Forward);
}

bool Recordset::setIndex(const QString& name) {
  if (!ready()) return false;
  m_editMode = emNone;
  if (name.isEmpty()) {
    // An empty name drops the index: no key columns means rowid order.
    m_index = IndexDef();
    m_keyColumns.clear();
  } else {
    if (!m_table.Index(name)) {
      // The table may have gained indexes since the cursor was opened.
      int rc = SQLITE_OK;
      // A failed reread keeps the old definition; the lookup below then reports errNotAnIndex.
      if (auto fresh = detail::readTable(*m_connection, m_table.Name, rc)) m_table = *fresh;
    }
    const IndexDef* index = m_table.Index(name);
    if (!index)
      return fail({errNotAnIndex, QStringLiteral("'%1' isn't an index in this table.").arg(name), Source});
    m_index = *index;
    m_keyColumns.clear();
    for (const QString& field : m_index.Fields) m_keyColumns << column(field);
  }
  prepareTexts();
  // Changing the index moves to its first row; an empty table leaves BOF and EOF both set and
  // still succeeds.
  if (fetch(QString(), {}, Direction::Forward)) return true;
  if (m_lastError.isError()) return false;
  m_hasRow = m_hasPosition = false;
  m_bof = m_eof = true;
  return true;
}

bool Recordset::Seek(const QString& comparison, const QVariantList& keys) {
  if (!ready()) return false;
  m_editMode = emNone;
  if (m_keyColumns.isEmpty())
    return fail({errNoCurrentIndex, QStringLiteral("Operation invalid without a current index."), Source});
  // Only "=" and ">=" are accepted, spaces around them ignored, with one to as many keys as the
  // index has columns.
  const bool equal = comparison.trimmed() == QLatin1String("=");
  if ((!equal && comparison.trimmed() != QLatin1String(">=")) || keys.isEmpty() ||
      keys.size() > m_keyColumns.size())
    return fail({errInvalidArgument, QStringLiteral("Invalid argument."), Source});
  QVariantList values;
  for (int i = 0; i < keys.size(); ++i) {
    Error error;
    // Keys are converted as a stored value would be, so "7" sought on a Long column compares as 7,
    // and a key that does not fit fails.
    const auto value = stored(m_table.Fields[m_keyColumns[i]], keys[i], error);
    if (!value) return fail(error);
    values << *value;
  }
  const int count = int(values.size());
  QList<QPair<QString, QVariantList>> terms;
  const bool hasNull = std::any_of(values.begin(), values.end(), [](const QVariant& key) { return key.isNull(); });
  // ">=" without NULLs is one row-value range; rowid is left out so the first of duplicate keys is
  // found.
  if (!equal && !hasNull) {
    terms << qMakePair(rowValueSql(count, false, QStringLiteral(">=")), values);
  } else {
    // Equality uses IS so a NULL key finds NULLs; for ">=" the ranges after follow, e.g. (x, NULL)
    // tries a IS x AND b IS NULL, then a IS x AND b IS NOT NULL, then a > x.
    QStringList where;
    for (int i = 0; i < count; ++i) where << quoted(m_table.Fields[m_keyColumns[i]].Name) + QStringLiteral(" IS ?");
    terms << qMakePair(where.join(QLatin1String(" AND ")), values);
    if (!equal) terms += afterTerms(count, values);
  }
  for (const auto& [condition, bound] : terms) {
    if (fetch(condition, bound, Direction::Forward)) {
      m_noMatch = false;
      return true;
    }
    if (m_lastError.isError()) return false;
  }
  // No match is not a failure: NoMatch turns true and the cursor stands at EOF.
  m_noMatch = true;
  leave(true);
  return true;
}

bool Recordset::MoveFirst() {
  // Re-applying the current index moves to its first row; an empty table answers
  // errNoCurrentRecord with BOF and EOF set.
  if (!setIndex(m_index.Name)) return false;
  if (m_hasRow) return true;
  return fail({errNoCurrentRecord, QStringLiteral("No current record."), Source});
}

bool Recordset::MoveLast() {
  if (!ready()) return false;
  m_editMode = emNone;
  if (fetch(QString(), {}, Direction::Backward)) return true;
  if (m_lastError.isError()) return false;
  m_bof = m_eof = true;
  return fail({errNoCurrentRecord, QStringLiteral("No current record."), Source});
}

bool Recordset::MoveNext() {
  if (!ready()) return false;
  m_editMode = emNone;
  // At EOF there is nothing further; with no position, as before the first row, the move starts at
  // the first row.
  if (m_eof) return fail({errNoCurrentRecord, QStringLiteral("No current record."), Source});
  if (!m_hasPosition) return MoveFirst();
  return moveFrom(Direction::Forward);
}

bool Recordset::MovePrevious() {
  if (!ready()) return false;
  m_editMode = emNone;
  if (m_bof) return fail({errNoCurrentRecord, QStringLiteral("No current record."), Source});
  if (!m_hasPosition) return MoveLast();
  return moveFrom(Direction::Backward);
}

bool Recordset::AddNew() {
  if (!ready()) return false;
  m_editMode = emAdd;
  m_pending = QList<QVariant>(m_table.Fields.size());
  m_touched = QList<bool>(m_table.Fields.size(), false);
  return true;
}

bool Recordset::Edit() {
  if (!usable(true)) return false;
  m_editMode = emEdit;
  m_pending = QList<QVariant>(m_table.Fields.size());
  m_touched = QList<bool>(m_table.Fields.size(), false);
  return true;
}

bool Recordset::CancelUpdate() {
  if (!ready()) return false;
  if (m_editMode == emNone)
    return fail({errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."), Source});
  m_editMode = emNone;
  return true;
}

QVariant Recordset::Value(const QString& field) const {
  if (!ready()) return QVariant();
  const int position = column(field);
  if (position < 0) {
    fail({errItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(field), Source});
    return QVariant();
  }
  const int type = m_table.Fields[position].Type;
  // A touched pending value wins; an untouched column of a new row reads null, since its default
  // is only known once stored.
  if (m_editMode != emNone && m_touched[position]) return presented(type, m_pending[position]);
  if (m_editMode == emAdd) return QVariant();
  if (!usable(true)) return QVariant();
  return presented(type, m_row[position]);
}

bool Recordset::setValue(const QString& field, const QVariant& value) {
  if (!ready()) return false;
  if (m_editMode == emNone)
    return fail({errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."), Source});
  const int position = column(field);
  if (position < 0)
    return fail({errItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(field), Source});
  if (detail::isCounter(m_table.Fields[position]))
    return fail({errFieldNotUpdatable, QStringLiteral("Field '%1' cannot be updated.").arg(field), Source});
  Error error;
  // Conversion happens here, so a value that does not fit fails at assignment, e.g. 300 for a Byte
  // field gives errNumericOverflow.
  const auto value_ = stored(m_table.Fields[position], value, error);
  if (!value_) return fail(error);
  m_pending[position] = *value_;
  m_touched[position] = true;
  return true;
}

// Names the parent table whose row a refused change lacks, for a clearer message.
QString Recordset::firstMissingParent() const {
  int rc = SQLITE_OK;
  for (const RelationDef& relation : detail::relationsInto(*m_connection, m_table.Name, rc)) {
    if (relation.Attributes & raDontEnforce) continue;
    QStringList where;
    QVariantList values;
    for (const RelationFieldDef& pair : relation.Fields) {
      const int position = column(pair.ForeignName);
      // A foreign value comes from the pending change, else the current row when editing; a new
      // row's untouched column counts as null.
      const QVariant value = m_touched.value(position) ? m_pending[position]
                             : m_editMode == emEdit   ? m_row[position]
                                                      : QVariant();
      // A relation with a null foreign value is not checked; the size test below skips it.
      if (value.isNull()) break;
      where << quoted(pair.Name) + QStringLiteral(" = ?");
      values << value;
    }
    if (values.size() != relation.Fields.size()) continue;
    Query parent(*m_connection, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                    .arg(quoted(relation.Table), where.join(QLatin1String(" AND "))));
    parent.bindAll(values);
    // A lookup that fails is not reported as a missing parent.
    if (!parent.next() && !parent.failed()) return relation.Table;
  }
  return QString();
}

bool Recordset::Update() {
  if (!ready()) return false;
  if (m_editMode == emNone)
    return fail({errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."), Source});
  QStringList names;
  QVariantList values;
  for (int i = 0; i < m_table.Fields.size(); ++i) {
    // Only touched columns are written, so untouched ones keep their stored or default values.
    if (!m_touched[i]) continue;
    names << quoted(m_table.Fields[i].Name);
    values << m_pending[i];
  }
  const bool adding = m_editMode == emAdd;
  // An Edit with nothing changed ends without writing but still records the row as last modified.
  if (!adding && names.isEmpty()) {
    m_editMode = emNone;
    m_lastModified = m_rowid;
    return true;
  }
  QString sql;
  if (adding && names.isEmpty()) {
    sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table.Name));
  } else if (adding) {
    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quoted(m_table.Name), names.join(QLatin1String(", ")),
                   QStringList(names.size(), QStringLiteral("?")).join(QLatin1String(", ")));
  } else {
    // Names a, b give SET a = ?, b = ? WHERE rowid = ?, with the rowid bound last.
    sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
              .arg(quoted(m_table.Name), names.join(QLatin1String(" = ?, ")));
    values << m_rowid;
  }
  Query write(*m_connection, sql);
  write.bindAll(values);
  if (!write.exec()) {
    failSql(write.resultCode(), int(Operation::Write));
    // A refused foreign key is reworded with the parent table that lacks the row, when one can be
    // found.
    if (m_lastError.Number == errRelatedRecordRequired) {
      const QString parent = firstMissingParent();
      if (!parent.isEmpty())
        m_lastError.Description = QStringLiteral("You cannot add or change a record because a related "
                                                 "record is required in table '%1'.")
                                      .arg(parent);
    }
    return false;
  }
  if (adding) {
    // The new row becomes LastModified; the cursor stays where it was.
    m_lastModified = sqlite3_last_insert_rowid(m_connection->handle());
  } else {
    // No changed row means the rowid no longer exists.
    if (sqlite3_changes(m_connection->handle()) == 0)
      return fail({errRecordDeleted, QStringLiteral("Record is deleted."), Source});
    m_lastModified = m_rowid;
    // Rereads the row so m_row shows the values as stored, after conversion.
    if (!loadRow(m_rowid)) return false;
  }
  m_editMode = emNone;
  return true;
}

bool Recordset::Delete() {
  if (!usable(true)) return false;
  m_editMode = emNone;
  Query remove(*m_connection, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_table.Name)));
  remove.bind(m_rowid);
  if (!remove.exec()) return failSql(remove.resultCode(), int(Operation::Delete));
  // Only the row goes; the position stays, so moves continue from the deleted row's keys and
  // current-row calls answer errRecordDeleted.
  m_hasRow = false;
  return true;
}

qint64 Recordset::Bookmark() const {
  if (!usable(true)) return 0;
  return m_rowid;
}

bool Recordset::setBookmark(qint64 bookmark) {
  if (!ready()) return false;
  m_editMode = emNone;
  if (loadRow(bookmark)) return true;
  if (m_lastError.isError()) return false;
  // A rowid with no row is an invalid bookmark; the cursor keeps its old position.
  return fail({errInvalidBookmark, QStringLiteral("Not a valid bookmark."), Source});
}

}  // namespace platform::jet
