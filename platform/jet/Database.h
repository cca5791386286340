#pragma once

#include "platform/jet/Error.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/Types.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform::jet {

namespace detail {
class Connection;
}

// One open database file (made by Engine). Its schema is read and extended through the
// definition structs of Types.h; its rows through table cursors (Recordset). Every call that
// fails leaves its error in LastError(); a call that succeeds clears it.
class Database {
 public:
  explicit Database(std::shared_ptr<detail::Connection> connection);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  QString Name() const;  // the file's path
  void Close();
  const Error& LastError() const { return m_lastError; }

  // The user's tables (in name order) and relations (in the order made); lookups by name ignore
  // letter case, and an absent one answers nothing with errItemNotFound.
  QStringList TableDefNames();
  std::optional<TableDef> TableDefs(const QString& name);
  QStringList RelationNames();
  std::optional<RelationDef> Relations(const QString& name);

  // Make new objects part of the file. A table comes with its columns and indexes; a relation is
  // enforced with a foreign key of its foreign table, which is rebuilt around it.
  bool AppendTableDef(const TableDef& table);
  bool AppendField(const QString& table, const FieldDef& field);
  bool AppendIndex(const QString& table, const IndexDef& index);
  bool AppendRelation(const RelationDef& relation);

  // Change existing objects; the table is rebuilt around the change, keeping every row and what
  // the engine did not make (undeclared columns, constraints, indexes, triggers, views), or is
  // refused naming what it could not keep. Every rebuilt table compares text with the engine's
  // current comparison.
  // AlterField gives a column the type, zero-length rule and comparison (ExactCase) of the
  // definition (and its size when the column becomes a text column); its other properties stay.
  bool AlterField(const QString& table, const FieldDef& field);
  // Adds a column to the end of an existing index's key.
  bool AppendIndexField(const QString& table, const QString& index, const QString& field);
  // Gives an existing relation the column pairs and attributes of the definition; its tables stay.
  bool AlterRelation(const RelationDef& relation);

  // Foreign keys are enforced unless switched off. The switch is refused inside a transaction.
  // Rebuilding a table that holds rows inside a transaction needs them off; such a transaction
  // should end with CheckForeignKeys.
  bool setForeignKeys(bool on);
  bool ForeignKeys();
  // Fails with errRelatedRecordRequired when any row lacks the related record a relation needs.
  bool CheckForeignKeys();

  // Transactions nest; Rollback undoes the innermost one.
  bool BeginTrans();
  bool CommitTrans();
  bool Rollback();

  // A cursor on one table, standing on its first row in stored order.
  std::unique_ptr<Recordset> OpenRecordset(const QString& table);

 private:
  bool fail(Error error);
  bool failSql(int rc, const QString& table = {});
  bool ready();
  bool rebuildTable(const QString& table, const FieldDef* changed = nullptr);
  bool keysOffForRebuild(const QString& table, bool& switchOff);

  std::shared_ptr<detail::Connection> m_connection;
  int m_transactionDepth = 0;
  Error m_lastError;
};

}  // namespace platform::jet
