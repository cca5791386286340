#include "platform/jet/Engine.h"

#include "platform/jet/Schema.h"
#include "platform/jet/Sqlite.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>


namespace platform::jet {

namespace {

const QString Source = QStringLiteral("Jet.Engine");
constexpr int BusyTimeoutMs = 500;

// Deletes a file and the rollback journal SQLite may leave beside it; failures to remove are
// ignored, so it also serves for files that were never made.
void removeWithJournal(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QLatin1String("-journal"));
}

// Opens the file with SQLite (never creating it) and proves that it is a readable database.
std::shared_ptr<detail::Connection> connect(const QString& path, bool readOnly, Error& error) {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file fails instead of appearing; NOMUTEX leaves it to the
  // caller to keep one thread at a time on the connection.
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
  // The handle is wrapped before rc is checked because SQLite can hand back a handle even when
  // opening fails, and translate is given that connection when building the error.
  auto connection = std::make_shared<detail::Connection>(db, path);
  if (rc != SQLITE_OK) {
    error = detail::translate(*connection, rc, detail::Operation::Open, Source);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, BusyTimeoutMs);
  if (const int collation = detail::registerTextCollation(db); collation != SQLITE_OK) {
    error = detail::translate(*connection, collation, detail::Operation::Open, Source);
    return nullptr;
  }
  // Renaming a table never rewrites the views and triggers that name tables: the engine renames
  // only a rebuilt table onto the name they mean.
  for (const QString& sql : {QStringLiteral("SELECT count(*) FROM sqlite_schema"),
                             QStringLiteral("PRAGMA foreign_keys = ON"),
                             QStringLiteral("PRAGMA legacy_alter_table = ON")}) {
    // SQLite opens lazily; the count over sqlite_schema makes it read the file, so a file that is
    // no database fails here rather than on first use. Foreign-key enforcement is per connection
    // and off unless switched on.
    detail::Query query(*connection, sql, false);
    if (!query.exec()) {
      error = detail::translate(*connection, query.resultCode(), detail::Operation::Open, Source);
      return nullptr;
    }
  }
  return connection;
}

}  // namespace

int RegisterTextComparison(sqlite3* db) { return detail::registerTextCollation(db); }

QString WorkFileName(const QString& target) {
  // Same directory as target, so the final rename stays on one file system; e.g. target /d/a.db
  // gives /d/.a.db.<32 hex digits>.tmp, unique by the random UUID.
  const QFileInfo info(target);
  return info.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                 .arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

bool Engine::fail(Error error) {
  m_lastError = std::move(error);
  return false;
}

std::unique_ptr<Database> Engine::OpenDatabase(const QString& path) {
  m_lastError = {};
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) {
    fail({errFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path), Source});
    return nullptr;
  }
  // SQLite takes an empty file for an empty database; the engine does not.
  if (info.isFile() && info.size() == 0) {
    fail({errUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path), Source});
    return nullptr;
  }
  auto connection = connect(path, false, m_lastError);
  if (!connection) return nullptr;
  return std::make_unique<Database>(std::move(connection));
}

std::unique_ptr<Database> Engine::CreateDatabase(const QString& path) {
  m_lastError = {};
  if (path.isEmpty() || QFileInfo::exists(path)) {
    fail({errDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path), Source});
    return nullptr;
  }
  QFile file(path);
  // NewOnly refuses a file that appeared since the check above; existence then tells that case
  // apart from a path that cannot be created.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    if (QFileInfo::exists(path))
      fail({errDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path), Source});
    else
      fail({errInvalidPath, QStringLiteral("'%1' isn't a valid path.").arg(path), Source});
    return nullptr;
  }
  // Closed empty before SQLite opens it; SQLite reads a zero-length file as an empty database.
  file.close();
  auto connection = connect(path, false, m_lastError);
  if (connection) {
    const int rc = detail::createMetadata(*connection);
    if (rc == SQLITE_OK) return std::make_unique<Database>(std::move(connection));
    m_lastError = detail::translate(*connection, rc, detail::Operation::Schema, Source);
    // Closed before the file is removed so nothing still holds it; whether connecting or writing
    // metadata failed, the half-made file and its journal are deleted.
    connection->close();
  }
  removeWithJournal(path);
  return nullptr;
}

bool Engine::CompactDatabase(const QString& source, const QString& destination) {
  m_lastError = {};
  if (!QFileInfo(source).isFile())
    return fail({errFileNotFound, QStringLiteral("Could not find file '%1'.").arg(source), Source});
  if (QFileInfo::exists(destination))
    return fail({errDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(destination),
                 Source});
  if (!QFileInfo(destination).dir().exists())
    return fail({errInvalidPath, QStringLiteral("'%1' isn't a valid path.").arg(destination), Source});
  auto connection = connect(source, true, m_lastError);
  if (!connection) return false;
  const QString work = WorkFileName(destination);
  {
    // VACUUM INTO writes the compacted copy to a fresh file; it goes to the work name so a failure
    // never leaves a partial destination.
    detail::Query vacuum(*connection, QStringLiteral("VACUUM INTO ?"), false);
    vacuum.bind(work);
    if (!vacuum.exec()) {
      fail(detail::translate(*connection, vacuum.resultCode(), detail::Operation::Write, Source));
      removeWithJournal(work);
      return false;
    }
  }
  connection->close();
  // QFile::rename does not replace an existing file, so a destination created since the check is
  // left untouched and the work file is dropped.
  if (!QFile::rename(work, destination)) {
    removeWithJournal(work);
    return fail({errDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(destination),
                 Source});
  }
  return true;
}

}  // namespace platform::jet
