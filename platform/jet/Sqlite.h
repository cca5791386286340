#pragma once

// Internal to the engine: the SQLite handle, prepared statements and error translation.

#include "platform/jet/Error.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::jet::detail {

// What a statement was doing when it failed; it decides how a broken constraint is told.
enum class Operation { Read, Write, Delete, Schema, Open };

// One open SQLite connection with a cache of prepared statements. Shared by a database and its
// cursors, so a cursor never outlives the handle it reads through.
class Connection {
 public:
  explicit Connection(sqlite3* db, QString path);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return m_db; }
  const QString& path() const { return m_path; }
  bool isOpen() const { return m_db != nullptr; }
  void close();

  // A prepared statement for the text, from the cache when an idle one is there.
  sqlite3_stmt* acquire(const QString& sql, bool cache);
  void release(sqlite3_stmt* statement);

 private:
  struct Cached {
    sqlite3_stmt* statement = nullptr;
    bool busy = false;
  };
  sqlite3* m_db;
  QString m_path;
  QHash<QString, Cached> m_cache;
};

// One run of one statement: bind values in order, then step through the rows.
class Query {
 public:
  Query(Connection& connection, const QString& sql, bool cache = true);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& bind(const QVariant& value);
  Query& bindAll(const QVariantList& values);
  bool next();  // true when a row is ready
  bool exec();  // runs to the end; true on success
  bool failed() const;  // neither SQLITE_OK, SQLITE_ROW nor SQLITE_DONE
  int resultCode() const { return m_rc; }

  QVariant value(int column) const;  // the stored value as it is kept (integer, real, text, blob)
  qint64 integer(int column) const;
  QString text(int column) const;

 private:
  Connection& m_connection;
  sqlite3_stmt* m_statement = nullptr;
  int m_bound = 0;
  int m_rc = 0;
};

// Translates the connection's last failure into an engine error.
Error translate(const Connection& connection, int rc, Operation operation, const QString& source,
                const QString& table = {});
Error makeError(int number, const QString& description, const QString& source);

// A name quoted as an SQL identifier. Names are never values: values are always bound.
QString quoted(const QString& name);

}  // namespace platform::jet::detail
