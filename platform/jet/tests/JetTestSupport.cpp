/*
 * Provides helpers for the engine tests: direct SQLite access that bypasses the engine, a holder
 * of an exclusive lock, short builders for field, counter and index definitions, and the fixture's
 * create(). raw and ExclusiveLock open connections of their own, so what they see or hold does not
 * depend on any engine connection.
 */
#include "JetTestSupport.h"

#include <sqlite3.h>

#include <QFile>

namespace jettest {

QStringList raw(const QString& file, const QString& sql, const QVariantList& params) {
  QStringList rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  // Registering the engine's text comparison lets statements on columns and indexes declared with
  // it be prepared and run on this plain connection.
  RegisterTextComparison(db);
  sqlite3_stmt* statement = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), -1, &statement, nullptr) == SQLITE_OK) {
    for (int i = 0; i < params.size(); ++i) {
      const QByteArray value = params[i].toString().toUtf8();
      // Every parameter is bound as text, whatever its QVariant type, at 1-based positions in list
      // order.
      sqlite3_bind_text(statement, i + 1, value.constData(), -1, SQLITE_TRANSIENT);
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
      rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  } else {
    ADD_FAILURE() << sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

ExclusiveLock::ExclusiveLock(const QString& file) {
  sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
  // The exclusive transaction holds the lock until the destructor rolls it back; the EXPECT fails
  // the running test if the lock cannot be taken.
  EXPECT_EQ(sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
}

ExclusiveLock::~ExclusiveLock() {
  sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(m_db);
}

FieldDef field(const QString& name, int type, int size, bool allowZeroLength, int attributes) {
  return FieldDef{name, type, size, attributes, allowZeroLength};
}

// A dtLong column with the auto-increment and updatable bits, as the engine's counter key.
FieldDef counter(const QString& name) { return FieldDef{name, dtLong, 0, faAutoIncrement | faUpdatable, false}; }

IndexDef index(const QString& name, const QStringList& fields, bool unique, bool primary) {
  // IgnoreNulls is always set, and a primary index is always made unique.
  return IndexDef{name, primary, unique || primary, true, fields};
}

std::unique_ptr<Database> JetTest::create(const QString& name) {
  auto db = m_engine.CreateDatabase(path(name));
  EXPECT_TRUE(db) << m_engine.LastError().Description.toStdString();
  return db;
}

}  // namespace jettest
