#include "tabulon/Database.h"

#include "platform/jet/Engine.h"

#include <QFile>
#include <QFileInfo>

namespace tabulon {

using namespace platform::jet;

Database::Database() : SchemaItem(QStringLiteral("db")) { Clear(); }

void Database::setName(const QString& name) {
  m_name = name;
  m_exists = QFileInfo(name).isFile();
}

Table* Database::AddTable(const QString& TableName) {
  Table* table = m_tables.Add(m_tables.Count() + 1, TableName, TableName);
  m_lastError = m_tables.LastError();
  return table;
}

Relation* Database::AddRelation(const QString& RelationName, const QString& TableName,
                                const QString& ForeignTableName) {
  m_lastError = {};
  return m_relations.Add(m_relations.Count() + 1, RelationName, TableName, ForeignTableName);
}

void Database::Clear() {
  resetItem();
  m_name.clear();
  m_updated = false;
  m_tables.Clear();
  m_relations.Clear();
}

bool Database::fail(const Error& error) {
  m_lastError = error;
  return false;
}

bool Database::CompareSchema() {
  m_lastError = {};
  Engine engine;
  const std::unique_ptr<platform::jet::Database> file = engine.OpenDatabase(m_name);
  if (!file) {
    setCompatibilityCode(COMPNOTFOUND);
    // A file that is there but cannot be opened is told apart from a missing one.
    if (engine.LastError().Number != errFileNotFound) m_lastError = engine.LastError();
    return false;
  }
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
  return found(all ? COMPOK : COMPNOTSAME);
}

bool Database::CreateSchemaDatabase(bool AutoCreateIndexes) {
  m_lastError = {};
  if (m_name.trimmed().isEmpty()) return false;
  const Error exists{errDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(m_name),
                     QStringLiteral("Tabulon")};
  if (QFileInfo::exists(m_name)) return fail(exists);

  const QString work = WorkFileName(m_name);
  Engine engine;
  std::unique_ptr<platform::jet::Database> file = engine.CreateDatabase(work);
  if (!file) return fail(engine.LastError());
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
  if (!QFile::rename(work, m_name)) {
    QFile::remove(work);
    return fail(exists);
  }
  return all;
}

}  // namespace tabulon
