#pragma once

#include "tabulon/Relations.h"
#include "tabulon/SchemaItem.h"
#include "tabulon/Tables.h"

#include <QObject>

namespace tabulon {

// One declared database file with its tables and relations. Calls that reach the file report
// an engine failure in LastError() (cleared by each such call) and answer false.
class Database : public QObject, public SchemaItem {
  Q_OBJECT

 public:
  Database();

  using SchemaItem::setID;
  using SchemaItem::setIndex;

  QString Name() const { return m_name; }
  // Stores the file's full path and notes whether an ordinary file is there now.
  void setName(const QString& name);
  bool Exists() const { return m_exists; }
  bool Updated() const { return m_updated; }
  tabulon::Tables& Tables() { return m_tables; }
  const tabulon::Tables& Tables() const { return m_tables; }
  tabulon::Relations& Relations() { return m_relations; }
  const tabulon::Relations& Relations() const { return m_relations; }

  Table* AddTable(const QString& TableName);
  // The relation already declared under that name (any letter case), unchanged, or a new one.
  Relation* AddRelation(const QString& RelationName, const QString& TableName,
                        const QString& ForeignTableName);
  void Clear();

  // Compares the file with the declaration and records a finding on every item reached; true
  // when everything matches. A missing file is COMPNOTFOUND without error; a file that exists
  // but cannot be opened (locked, damaged, not a database) is COMPNOTFOUND with the engine's
  // error in LastError().
  bool CompareSchema();
  // Creates the file from the declaration, in one transaction under a temporary name renamed
  // into place at the end: a failed creation leaves no file, and an existing file is never
  // written over. A blank Name does nothing and answers false.
  bool CreateSchemaDatabase(bool AutoCreateIndexes);

  const Error& LastError() const { return m_lastError; }

 signals:
  void NameNotSet();
  void DatabaseUpdated(const QString& DatabaseName);

 private:
  friend class Manager;
  // Kept for the declaration; the SQLite engine has no database password.
  QString Password() const { return m_password; }
  void setPassword(const QString& password) { m_password = password; }
  bool fail(const Error& error);

  QString m_name;
  bool m_exists = false;
  bool m_updated = false;
  QString m_password;
  tabulon::Tables m_tables;
  tabulon::Relations m_relations;
  Error m_lastError;
};

}  // namespace tabulon
