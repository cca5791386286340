/*
 * Wraps an SQLite handle with a per-connection cache of prepared statements, and provides a Query
 * type that borrows one statement for as long as it lives. A Query acquires its statement from the
 * Connection on construction, binds parameters in order, steps through rows, and hands the
 * statement back on destruction; a cached statement is then reset for reuse and an uncached one
 * finalized. A Query keeps a reference to its Connection, so it must be destroyed first. Failures
 * are kept as SQLite result codes, and translate turns a code plus the handle's message into the
 * engine's Error.
 */
#include "platform/jet/Sqlite.h"

#include <sqlite3.h>

namespace platform::jet::detail {

// The Connection takes ownership of db, and close releases it.
Connection::Connection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

Connection::~Connection() { close(); }

// Cached statements are finalized before the handle closes, so sqlite3_close_v2 can close at once
// rather than waiting for them. m_db is cleared, so a second close only clears an empty cache.
void Connection::close() {
  for (const Cached& cached : std::as_const(m_cache)) sqlite3_finalize(cached.statement);
  m_cache.clear();
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

// Cached statements are keyed by their SQL text, and busy marks one that a live Query holds. When
// the cached statement is busy, a fresh one is prepared; since the key already exists it is not
// cached, and release finalizes it. A preparation failure returns null and leaves the error on the
// handle for Query to read.
sqlite3_stmt* Connection::acquire(const QString& sql, bool cache) {
  if (!m_db) return nullptr;
  if (cache) {
    auto it = m_cache.find(sql);
    if (it != m_cache.end() && !it->busy) {
      it->busy = true;
      return it->statement;
    }
  }
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* statement = nullptr;
  const unsigned flags = cache ? SQLITE_PREPARE_PERSISTENT : 0;
  if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), flags, &statement, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  if (cache && !m_cache.contains(sql)) m_cache.insert(sql, Cached{statement, true});
  return statement;
}

// A statement found in the cache is reset and its bindings cleared so the next Query starts clean.
// Any other statement is finalized. Null is ignored.
void Connection::release(sqlite3_stmt* statement) {
  if (!statement) return;
  for (Cached& cached : m_cache) {
    if (cached.statement == statement) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
      cached.busy = false;
      return;
    }
  }
  sqlite3_finalize(statement);
}

// Without a statement, m_rc takes the handle's error code, or SQLITE_MISUSE when the connection is
// closed. A handle that reports SQLITE_OK is turned into SQLITE_ERROR, so failed() reports the
// missing statement.
Query::Query(Connection& connection, const QString& sql, bool cache)
    : m_connection(connection), m_statement(connection.acquire(sql, cache)) {
  if (m_statement) return;
  m_rc = connection.isOpen() ? sqlite3_errcode(connection.handle()) : SQLITE_MISUSE;
  if (m_rc == SQLITE_OK) m_rc = SQLITE_ERROR;
}

// SQLITE_ROW and SQLITE_DONE are step results, not errors.
bool Query::failed() const { return m_rc != SQLITE_OK && m_rc != SQLITE_ROW && m_rc != SQLITE_DONE; }

Query::~Query() { m_connection.release(m_statement); }

// Parameters are numbered from 1 in the order of the calls. A failed bind is kept in m_rc, which
// stops next() from stepping. Integers are bound as 64-bit, and any type not listed is bound as
// its UTF-8 string.
Query& Query::bind(const QVariant& value) {
  if (!m_statement) return *this;
  const int index = ++m_bound;
  int rc = SQLITE_OK;
  if (value.isNull()) {
    rc = sqlite3_bind_null(m_statement, index);
  } else {
    switch (value.typeId()) {
      case QMetaType::Bool:
        rc = sqlite3_bind_int(m_statement, index, value.toBool() ? 1 : 0);
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Char:
      case QMetaType::UChar:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::ULong:
      case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(m_statement, index, value.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which matters because bytes and text are
        // destroyed at the end of their case.
        rc = sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                 SQLITE_TRANSIENT);
        break;
      }
      default: {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text64(m_statement, index, text.constData(), sqlite3_uint64(text.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
    }
  }
  if (rc != SQLITE_OK) m_rc = rc;
  return *this;
}

Query& Query::bindAll(const QVariantList& values) {
  for (const QVariant& value : values) bind(value);
  return *this;
}

// m_rc holds SQLITE_ROW while rows remain, SQLITE_DONE at the end, or the error code.
bool Query::next() {
  if (!m_statement || failed()) return false;
  m_rc = sqlite3_step(m_statement);
  return m_rc == SQLITE_ROW;
}

// Steps through all rows; returns true only when the statement ran to SQLITE_DONE.
bool Query::exec() {
  while (next()) {
  }
  return m_rc == SQLITE_DONE;
}

// Integers come back as qint64, and SQL NULL as an invalid QVariant.
QVariant Query::value(int column) const {
  switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
      return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_TEXT:
      return QVariant(text(column));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column)));
    default:
      return QVariant();
  }
}

qint64 Query::integer(int column) const { return sqlite3_column_int64(m_statement, column); }

// sqlite3_column_text is called before sqlite3_column_bytes so the byte count describes the UTF-8
// form. A NULL column gives an empty string.
QString Query::text(int column) const {
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
  return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
}

Error makeError(int number, const QString& description, const QString& source) {
  return Error{number, description, source};
}

namespace {

// "UNIQUE constraint failed: T.a, T.b" -> "a, b"
QString uniqueColumns(const QString& message) {
  // With no colon, indexOf gives -1 and the whole message is split. A part without a dot keeps its
  // whole text, because indexOf -1 plus 1 is 0.
  const int colon = message.indexOf(QLatin1Char(':'));
  QStringList columns;
  for (const QString& part : message.mid(colon + 1).split(QLatin1Char(','))) {
    const QString column = part.trimmed();
    columns << column.mid(column.indexOf(QLatin1Char('.')) + 1);
  }
  return columns.join(QLatin1String(", "));
}

Error checkError(const QString& message, const QString& table, const QString& source) {
  // Our check constraints are named "<field>:size" and "<field>:zls".
  const QString name = message.mid(message.indexOf(QLatin1Char(':')) + 1).trimmed();
  // The cut is at the last colon because a field name may itself contain ':'. "CHECK constraint
  // failed: a:b:zls" gives field "a:b" and kind "zls". Any other constraint name becomes errEngine
  // with SQLite's message.
  const int cut = name.lastIndexOf(QLatin1Char(':'));
  const QString field = name.left(cut);
  const QString kind = name.mid(cut + 1);
  if (kind == QLatin1String("size"))
    return makeError(errFieldTooSmall,
                     QStringLiteral("The value is too long for the field '%1.%2'.").arg(table, field),
                     source);
  if (kind == QLatin1String("zls"))
    return makeError(errZeroLength,
                     QStringLiteral("Field '%1.%2' cannot be a zero-length string.").arg(table, field),
                     source);
  return makeError(errEngine, message, source);
}

}  // namespace

Error translate(const Connection& connection, int rc, Operation operation, const QString& source,
                const QString& table) {
  sqlite3* db = connection.handle();
  // The handle tells more, unless a later statement has cleared what it knew.
  const bool known = db && sqlite3_extended_errcode(db) != SQLITE_OK;
  // The handle's extended code is preferred; otherwise rc is used with SQLite's generic text for
  // it.
  const int code = known ? sqlite3_extended_errcode(db) : rc;
  const QString message = known ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
  const QString path = connection.path();
  // Specific extended codes are matched first. Anything else falls through to its primary code.
  switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return makeError(errDuplicateKey,
                       QStringLiteral("The change was refused: it would create a duplicate value in "
                                      "the index on %1 of table '%2'.")
                           .arg(uniqueColumns(message), table),
                       source);
    case SQLITE_CONSTRAINT_CHECK:
      return checkError(message, table, source);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      // A foreign key failure on delete means child rows exist; on any other operation it means a
      // parent row is missing.
      if (operation == Operation::Delete)
        return makeError(errRelatedRecordsExist,
                         QStringLiteral("The record cannot be deleted or changed because another "
                                        "table includes related records."),
                         source);
      return makeError(errRelatedRecordRequired,
                       QStringLiteral("You cannot add or change a record because a related record "
                                      "is required."),
                       source);
    default:
      break;
  }
  // The low byte is the primary code, so for example every SQLITE_IOERR_* variant lands in the
  // SQLITE_IOERR case.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      // Busy or locked while opening means another process holds the file; at any other time it is
      // reported as a locked record.
      if (operation == Operation::Open)
        return makeError(errOpenedExclusively,
                         QStringLiteral("The database '%1' is locked by another process.").arg(path),
                         source);
      return makeError(errRecordLocked,
                       QStringLiteral("Could not update; the database '%1' is locked by another "
                                      "process.")
                           .arg(path),
                       source);
    case SQLITE_NOTADB:
      return makeError(errUnrecognizedFormat,
                       QStringLiteral("Unrecognized database format '%1'.").arg(path), source);
    case SQLITE_CORRUPT:
      return makeError(errCorrupt,
                       QStringLiteral("Cannot open database '%1': the file is damaged.").arg(path),
                       source);
    case SQLITE_READONLY:
      return makeError(errReadOnly,
                       QStringLiteral("Cannot update: the database '%1' is read-only.").arg(path),
                       source);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return makeError(errCannotOpen, QStringLiteral("Cannot open the file '%1'.").arg(path), source);
    case SQLITE_FULL:
      return makeError(errDiskFull, QStringLiteral("Not enough space on disk."), source);
    case SQLITE_IOERR:
      return makeError(errDiskIO, QStringLiteral("Disk or file error: %1").arg(message), source);
    default:
      return makeError(errEngine, message, source);
  }
}

// Every '"' is doubled and the result wrapped in quotes: a"b gives "a""b". This is the same
// doubling that readName and splitCreateTable undo.
QString quoted(const QString& name) {
  QString text = name;
  text.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace platform::jet::detail
