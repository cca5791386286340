#pragma once

#include "tabulon/Relations.h"
#include "tabulon/SchemaItem.h"
#include "tabulon/Tables.h"
#include "tabulon/UpdateDialog.h"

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
  // Brings the file towards the declaration: adds what is missing and changes column types,
  // zero-length rules, index columns and relations that differ; never drops or renames anything.
  // Runs the check first when it has not run. A missing file is created. All changes are one
  // transaction: on failure the file is left byte for byte as it was. True when something was
  // changed and every change succeeded; false for a matching file.
  bool UpdateDatabase();

  // Makes the declared file ready: creates a missing one, accepts a matching one, and upgrades a
  // differing one, silently when AutoUpdate is true (after copying the file to
  // "<name> backup <date>.vl3" beside it), else after the user has seen the differences and made
  // a backup in the difference dialog. Without a dialog factory a differing file is left alone
  // and the answer is false. True when the file matches, was created or was upgraded.
  bool Validated(bool AutoCreateIndexes = false, bool AutoUpdate = false);
  void setUpdateDialogFactory(UpdateDialogFactory factory) { m_dialogFactory = std::move(factory); }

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
  void fUpdate_DatabaseUpdated(const QString& DatabaseName);

  QString m_name;
  bool m_exists = false;
  bool m_updated = false;
  QString m_password;
  tabulon::Tables m_tables;
  tabulon::Relations m_relations;
  UpdateDialogFactory m_dialogFactory;
  UpdateDialog* m_fUpdate = nullptr;  // the open difference dialog, during Validated only
  Error m_lastError;
};

}  // namespace tabulon
