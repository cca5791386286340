/*
 * Holds one declared database schema with its tables and relations, and brings a file on disk into
 * line with it. CompareSchema opens the file and has each table and relation record whether it
 * matches, differs or is missing. UpdateDatabase then creates the file if it is absent, or
 * upgrades only the differing items inside one transaction. Validated ties these together at
 * startup: it either updates silently after making a compacted copy, or shows an update dialog
 * built by m_dialogFactory. While that dialog is open, m_fUpdate points at it so the upgrades can
 * advance its progress bar.
 */
#include "tabulon/Database.h"

#include "platform/jet/Engine.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tabulon {

using namespace platform::jet;

// Clear runs on construction, so a new database starts with no name, no items and m_updated false.
Database::Database() : SchemaItem(QStringLiteral("db")) { Clear(); }

void Database::setName(const QString& name) {
  m_name = name;
  // Whether the file exists is decided once, here. Validated relies on this flag, so a file
  // created or deleted later is not seen until the name is set again.
  m_exists = QFileInfo(name).isFile();
}

Table* Database::AddTable(const QString& TableName) {
  // The new table gets ID Count()+1 and uses its name as both key and name. On failure the
  // collection's error is copied and the null it returns is passed on.
  Table* table = m_tables.Add(m_tables.Count() + 1, TableName, TableName);
  m_lastError = m_tables.LastError();
  return table;
}

Relation* Database::AddRelation(const QString& RelationName, const QString& TableName,
                                const QString& ForeignTableName) {
  m_lastError = {};
  // The relation gets ID Count()+1; its column pairs are added afterwards through the returned
  // pointer.
  return m_relations.Add(m_relations.Count() + 1, RelationName, TableName, ForeignTableName);
}

void Database::Clear() {
  resetItem();
  m_name.clear();
  m_updated = false;
  m_tables.Clear();
  m_relations.Clear();
}

// Records the error and returns false, so each failing path can end with a single return.
bool Database::fail(const Error& error) {
  m_lastError = error;
  return false;
}

bool Database::CompareSchema() {
  m_lastError = {};
  Engine engine;
  const std::unique_ptr<platform::jet::Database> file = engine.OpenDatabase(m_name);
  if (!file) {
    // Both a missing file and one that cannot be opened leave the code at COMPNOTFOUND; only the
    // error differs.
    setCompatibilityCode(COMPNOTFOUND);
    // A file that is there but cannot be opened is told apart from a missing one.
    if (engine.LastError().Number != errFileNotFound) m_lastError = engine.LastError();
    return false;
  }
  // An item that returns false with no error is missing or different. An item that sets error
  // stops the comparison at once with that error.
  bool all = true;
  Error error;
  for (Table* table : m_tables) {
    if (table->Check(*file, error)) continue;
    if (error.isError()) return fail(error);
    all = false;
  }
  for (Relation* relation : m_relations) {
    if (relation->Check(*file, error)) continue;
    if (error.isError()) return fail(error);
    all = false;
  }
  file->Close();
  // The result is what found reports for the recorded code: COMPOK when every item matched, and
  // COMPNOTSAME otherwise, even when some items were missing entirely.
  return found(all ? COMPOK : COMPNOTSAME);
}

bool Database::CreateSchemaDatabase(bool AutoCreateIndexes) {
  m_lastError = {};
  // A blank name creates nothing and returns false with no error set.
  if (m_name.trimmed().isEmpty()) return false;
  const Error exists{errDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(m_name),
                     QStringLiteral("Tabulon")};
  if (QFileInfo::exists(m_name)) return fail(exists);

  // The schema is built in a work file and renamed onto the real name only after the commit, so a
  // failure never leaves a half-built file under that name.
  const QString work = WorkFileName(m_name);
  Engine engine;
  std::unique_ptr<platform::jet::Database> file = engine.CreateDatabase(work);
  if (!file) return fail(engine.LastError());
  // Every failure after the work file exists goes through abandon, which closes the file and
  // deletes it together with its journal.
  auto abandon = [&](const Error& error) {
    file->Close();
    QFile::remove(work);
    QFile::remove(work + QLatin1String("-journal"));
    return fail(error);
  };

  if (!file->BeginTrans()) return abandon(file->LastError());
  bool all = true;
  Error error;
  for (const Table* table : m_tables) {
    if (table->Create(*file, AutoCreateIndexes, error)) continue;
    if (error.isError()) return abandon(error);
    all = false;
  }
  for (Relation* relation : m_relations) {
    if (relation->Create(*file)) continue;
    if (relation->LastError().isError()) return abandon(relation->LastError());
    all = false;
  }
  if (!file->CommitTrans()) return abandon(file->LastError());
  file->Close();
  // If the rename fails, the work file is deleted and the already-exists error is reported.
  if (!QFile::rename(work, m_name)) {
    QFile::remove(work);
    return fail(exists);
  }
  // True only when every table and relation was created. An item that returned false without an
  // error still leaves a committed, renamed file.
  return all;
}

bool Database::UpdateDatabase() {
  m_lastError = {};
  // An unchecked database is compared first. A comparison error stops here, but a mismatch goes
  // on.
  if (CompatibilityCode() == COMPNOTCHECKED) {
    CompareSchema();
    if (m_lastError.isError()) return false;
  }
  // A missing file is created with indexes. COMPOK returns false, because nothing needs changing.
  if (CompatibilityCode() == COMPNOTFOUND) return CreateSchemaDatabase(true);
  if (CompatibilityCode() != COMPNOTSAME) return false;

  Engine engine;
  const std::unique_ptr<platform::jet::Database> file = engine.OpenDatabase(m_name);
  if (!file) return fail(engine.LastError());
  // Tables that hold rows are rebuilt inside the one transaction, which needs foreign keys off;
  // every relation is checked against the rows before the commit.
  auto abandon = [&](const Error& error) {
    file->Close();
    return fail(error);
  };
  if (!file->setForeignKeys(false) || !file->BeginTrans()) return abandon(file->LastError());
  bool all = true;
  bool changed = false;
  Error error;
  for (Table* table : m_tables) {
    // Items that already match are skipped. m_fUpdate, which is either the open dialog or null,
    // receives the progress steps.
    if (table->CompatibilityCode() == COMPOK) continue;
    const bool done = table->Upgrade(*file, m_fUpdate, error);
    if (error.isError()) return abandon(error);
    if (done)
      changed = true;
    else
      all = false;
  }
  for (Relation* relation : m_relations) {
    if (relation->CompatibilityCode() == COMPOK) continue;
    const bool done = relation->Upgrade(*file, m_fUpdate, error);
    if (error.isError()) return abandon(error);
    if (done)
      changed = true;
    else
      all = false;
  }
  if (!file->CheckForeignKeys() || !file->CommitTrans()) return abandon(file->LastError());
  file->Close();
  // True only when no item fell short and at least one was changed. For example, one table
  // upgraded with the rest at COMPOK gives true, while nothing upgraded gives false.
  return all && changed;
}

namespace {

const QString InfoText = QStringLiteral(
    "The database you have opened is different from the database expected. You can update the "
    "selected database or cancel to select another database.\r\n\r\nYou can double click on the "
    "icons, on the left, to expand and view the details of the differences.");

// A free name beside the database: "<stem> backup <date>.vl3".
QString silentBackupName(const QString& database) {
  const QFileInfo info(database);
  const QString stem = info.completeBaseName() + QLatin1String(" backup ") +
                       QDate::currentDate().toString(Qt::ISODate);
  QString name = info.dir().filePath(stem + QLatin1String(".vl3"));
  // If the dated name is taken, numbered names from (2) upward are tried until one is free.
  for (int n = 2; QFileInfo::exists(name); ++n)
    name = info.dir().filePath(stem + QStringLiteral(" (%1).vl3").arg(n));
  return name;
}

}  // namespace

void Database::fUpdate_DatabaseUpdated(const QString& DatabaseName) {
  // Marks the database as updated when the dialog reports a finished backup, and passes the name
  // on to listeners.
  m_updated = true;
  emit DatabaseUpdated(DatabaseName);
}

bool Database::Validated(bool AutoCreateIndexes, bool AutoUpdate) {
  m_lastError = {};
  // A file that was absent when the name was set is created rather than compared.
  if (!m_exists) return CreateSchemaDatabase(AutoCreateIndexes);
  if (CompareSchema()) return true;
  if (m_lastError.isError()) return false;
  if (AutoUpdate) {
    QString backup;
    // Only a differing file is copied first; a missing one has nothing to save and is created by
    // UpdateDatabase.
    if (CompatibilityCode() == COMPNOTSAME) {
      Engine engine;
      backup = silentBackupName(m_name);
      if (!engine.CompactDatabase(m_name, backup)) return fail(engine.LastError());
    }
    m_updated = UpdateDatabase();
    // An upgrade that failed was rolled back whole: the file is the one the copy was made of, so
    // the copy goes again rather than one more piling up at every start while the failure lasts.
    if (m_lastError.isError() && !backup.isEmpty()) QFile::remove(backup);
    return m_updated;
  }
  // Without a factory, or if the factory gives no dialog, nothing is shown and the result is
  // false.
  if (!m_dialogFactory) return false;
  std::unique_ptr<UpdateDialog> dialog = m_dialogFactory();
  if (!dialog) return false;
  // Upgrades called from UpdateDatabase reach the dialog through m_fUpdate to advance its
  // progress.
  m_fUpdate = dialog.get();
  dialog->setDatabaseUpdatedHandler([this](const QString& name) { fUpdate_DatabaseUpdated(name); });
  dialog->setPassword(m_password);
  dialog->setCaption(m_name);
  dialog->LoadDatabase(*this);
  dialog->setInfo(InfoText);
  dialog->ShowModal();
  bool result = false;
  // Only the Update button leads to an update; any other button leaves the file as it is.
  if (dialog->ButtonPressed() == BUTTONUPDATE) result = UpdateDatabase();
  // m_fUpdate is cleared before the dialog is destroyed, so no later upgrade reaches a freed
  // dialog.
  m_fUpdate = nullptr;
  return result;
}

}  // namespace tabulon
