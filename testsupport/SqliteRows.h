#pragma once

// What SQLite alone answers, apart from the engine under test.

#include <QStringList>

#include <sqlite3.h>

namespace vorlane::test {

// The first column of every row the statement gives on the connection, then "error: " and the
// message if it failed; the connection is closed.
inline QStringList firstColumnAndClose(sqlite3* db, const char* sql) {
  QStringList rows;
  char* message = nullptr;
  sqlite3_exec(
      db, sql,
      [](void* out, int, char** values, char**) {
        *static_cast<QStringList*>(out) << QString::fromUtf8(values[0] ? values[0] : "");
        return 0;
      },
      &rows, &message);
  if (message) rows << QStringLiteral("error: ") + QString::fromUtf8(message);
  sqlite3_free(message);
  sqlite3_close(db);
  return rows;
}

}  // namespace vorlane::test
