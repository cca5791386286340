/*
 * Implements schema and transaction work for a database held on a SQLite connection. Definitions
 * of tables, fields, indexes and relations are checked in memory first, then applied inside a
 * Savepoint together with rows in metadata tables that record what SQLite itself does not. Public
 * methods start with ready(), which clears m_lastError, and report a failure by returning false,
 * null or empty after fail() or failSql() has set that error. Changes that ALTER TABLE cannot make
 * go through rebuildTable, which keeps the table's other objects; keysOffForRebuild decides
 * beforehand whether foreign keys must be off around it.
 */
#include "platform/jet/Database.h"

#include "platform/jet/Schema.h"
#include "platform/jet/Sqlite.h"

#include <sqlite3.h>

#include <QSet>

#include <algorithm>

namespace platform::jet {

using detail::Operation;
using detail::Query;
using detail::quoted;

namespace {

const QString Source = QStringLiteral("Jet.Database");

// Statements that step report SQLITE_ROW or SQLITE_DONE, so both count as success.
bool succeeded(int rc) { return rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW; }

// Makes a multi-statement change all-or-nothing: rolled back unless committed. Outside a
// transaction it is a transaction of its own, so a rollback leaves the file byte for byte as it
// was; inside one it is a savepoint.
class Savepoint {
 public:
  explicit Savepoint(detail::Connection& connection)
      : m_connection(connection), m_outermost(sqlite3_get_autocommit(connection.handle()) != 0) {
    m_rc = run(m_outermost ? "BEGIN" : "SAVEPOINT jet_change");
    // When BEGIN or SAVEPOINT fails, the guard is not open and its destructor does nothing.
    m_open = succeeded(m_rc);
  }
  // Any early return in a caller lands here and undoes the change. ROLLBACK TO keeps the savepoint
  // on SQLite's stack, so RELEASE follows to remove it.
  ~Savepoint() {
    if (!m_open) return;
    if (m_outermost) {
      run("ROLLBACK");
    } else {
      run("ROLLBACK TO jet_change");
      run("RELEASE jet_change");
    }
  }
  bool open() const { return m_open; }
  int resultCode() const { return m_rc; }
  // A failed commit leaves the guard open, so its destructor still rolls back.
  int commit() {
    const int rc = run(m_outermost ? "COMMIT" : "RELEASE jet_change");
    if (succeeded(rc)) m_open = false;
    return rc;
  }

 private:
  int run(const char* sql) {
    Query query(m_connection, QString::fromLatin1(sql), false);
    query.exec();
    return query.resultCode();
  }
  detail::Connection& m_connection;
  bool m_outermost;
  bool m_open = false;
  int m_rc = SQLITE_OK;
};

// Foreign keys switched off for the life of the guard. SQLite ignores the switch inside a
// transaction, so the guard is only made outside one.
class ForeignKeysOff {
 public:
  // The destructor switches keys on again whatever they were before; the guard is made only after
  // keysOffForRebuild found them on.
  explicit ForeignKeysOff(detail::Connection& connection) : m_connection(connection) {
    Query(connection, QStringLiteral("PRAGMA foreign_keys = OFF"), false).exec();
  }
  ~ForeignKeysOff() { Query(m_connection, QStringLiteral("PRAGMA foreign_keys = ON"), false).exec(); }

 private:
  detail::Connection& m_connection;
};

bool knownType(int type) {
  switch (type) {
    case dtBoolean: case dtByte: case dtInteger: case dtLong: case dtCurrency: case dtSingle:
    case dtDouble: case dtDate: case dtText: case dtMemo:
      return true;
    default:
      return false;
  }
}

Error invalidName(const QString& name) {
  return {errInvalidName, QStringLiteral("'%1' isn't a valid name.").arg(name), Source};
}

// Checks one new column against the columns the table has (or will have).
std::optional<Error> fieldProblem(const FieldDef& field, const QList<FieldDef>& others) {
  // Checks run in this order, so the first problem found is the one reported. Only text fields
  // have their size checked.
  if (!detail::validFieldName(field.Name)) return invalidName(field.Name);
  if (!knownType(field.Type))
    return Error{errInvalidFieldType, QStringLiteral("Invalid data type for field '%1'.").arg(field.Name),
                 Source};
  if (field.Type == dtText && (field.Size < 0 || field.Size > MaxTextSize))
    return Error{errInvalidArgument,
                 QStringLiteral("The size of text field '%1' must be 1 to %2.").arg(field.Name).arg(MaxTextSize),
                 Source};
  // Names compare without case, so "Id" clashes with "ID"; a second counter field is refused too.
  for (const FieldDef& other : others) {
    if (other.Name.compare(field.Name, Qt::CaseInsensitive) == 0)
      return Error{errFieldDefinedTwice,
                   QStringLiteral("Field '%1' is defined more than once.").arg(field.Name), Source};
    if (detail::isCounter(other) && detail::isCounter(field))
      return Error{errInvalidArgument,
                   QStringLiteral("A table can hold only one counter field ('%1').").arg(field.Name),
                   Source};
  }
  return std::nullopt;
}

std::optional<Error> indexProblem(const IndexDef& index, const QList<FieldDef>& fields,
                                  const QList<IndexDef>& others) {
  if (!detail::validName(index.Name)) return invalidName(index.Name);
  if (index.Fields.isEmpty())
    return Error{errNoFieldDefined,
                 QStringLiteral("No field defined--cannot append index '%1'.").arg(index.Name), Source};
  // Each field an index names must exist in the table, compared without case.
  for (const QString& name : index.Fields) {
    const bool found = std::any_of(fields.begin(), fields.end(), [&](const FieldDef& field) {
      return field.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (!found)
      return Error{errItemNotFound,
                   QStringLiteral("Index '%1' names the field '%2', which the table lacks.")
                       .arg(index.Name, name),
                   Source};
  }
  for (const IndexDef& other : others) {
    if (other.Name.compare(index.Name, Qt::CaseInsensitive) == 0)
      return Error{errIndexExists, QStringLiteral("Index '%1' already exists.").arg(index.Name), Source};
    if (other.Primary && index.Primary)
      return Error{errPrimaryKeyExists, QStringLiteral("Primary key already exists."), Source};
  }
  return std::nullopt;
}

// An enforced relation needs a primary side that is the table's counter or a unique index.
bool primarySideIsUnique(const TableDef& table, const RelationDef& relation) {
  // Column sets are upper-cased, so order and case do not matter and a column named twice counts
  // once. Example: pairs on ID and id give {"ID"}, which qualifies when ID is the counter.
  QSet<QString> columns;
  for (const RelationFieldDef& pair : relation.Fields) columns.insert(pair.Name.toUpper());
  if (columns.size() == 1) {
    const FieldDef* field = table.Field(relation.Fields.first().Name);
    if (field && detail::isCounter(*field)) return true;
  }
  for (const IndexDef& index : table.Indexes) {
    if (!index.Unique && !index.Primary) continue;
    QSet<QString> indexed;
    for (const QString& name : index.Fields) indexed.insert(name.toUpper());
    // Exact set equality: an index over more columns than the relation uses does not qualify.
    if (indexed == columns) return true;
  }
  return false;
}

}  // namespace

// Returns a pointer into Fields, valid while this TableDef lives and its list is unchanged; the
// same holds for the two lookups below.
const FieldDef* TableDef::Field(const QString& name) const {
  for (const FieldDef& field : Fields) {
    if (field.Name.compare(name, Qt::CaseInsensitive) == 0) return &field;
  }
  return nullptr;
}

const IndexDef* TableDef::Index(const QString& name) const {
  for (const IndexDef& index : Indexes) {
    if (index.Name.compare(name, Qt::CaseInsensitive) == 0) return &index;
  }
  return nullptr;
}

const RelationFieldDef* RelationDef::Field(const QString& name) const {
  for (const RelationFieldDef& pair : Fields) {
    if (pair.Name.compare(name, Qt::CaseInsensitive) == 0) return &pair;
  }
  return nullptr;
}

Database::Database(std::shared_ptr<detail::Connection> connection)
    : m_connection(std::move(connection)) {}

// Closing also rolls back any transaction still open.
Database::~Database() { Close(); }

QString Database::Name() const { return m_connection->path(); }

void Database::Close() {
  // A rollback that fails (SQLite may have undone the transaction itself after an I/O error) ends
  // the loop; closing the connection undoes whatever is still open.
  while (m_transactionDepth > 0 && Rollback()) {
  }
  // Reset even when a rollback failed, since closing the connection ends the transaction anyway.
  m_transactionDepth = 0;
  m_connection->close();
}

bool Database::fail(Error error) {
  m_lastError = std::move(error);
  return false;
}

bool Database::failSql(int rc, const QString& table) {
  return fail(detail::translate(*m_connection, rc, Operation::Schema, Source, table));
}

// Clearing the error first means LastError reports none after any call that succeeds.
bool Database::ready() {
  m_lastError = {};
  if (m_connection->isOpen()) return true;
  return fail({errObjectClosed, QStringLiteral("The database is closed."), Source});
}

QStringList Database::TableDefNames() {
  if (!ready()) return {};
  int rc = SQLITE_OK;
  const QStringList names = detail::tableNames(*m_connection, rc);
  if (!succeeded(rc)) failSql(rc);
  return names;
}

std::optional<TableDef> Database::TableDefs(const QString& name) {
  if (!ready()) return std::nullopt;
  int rc = SQLITE_OK;
  auto table = detail::readTable(*m_connection, name, rc);
  // A SQLite failure and a missing table are told apart: rc reports the first, an empty result the
  // second.
  if (!succeeded(rc))
    failSql(rc, name);
  else if (!table)
    fail({errItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(name), Source});
  return table;
}

QStringList Database::RelationNames() {
  if (!ready()) return {};
  int rc = SQLITE_OK;
  const QStringList names = detail::relationNames(*m_connection, rc);
  if (!succeeded(rc)) failSql(rc);
  return names;
}

std::optional<RelationDef> Database::Relations(const QString& name) {
  if (!ready()) return std::nullopt;
  int rc = SQLITE_OK;
  auto relation = detail::readRelation(*m_connection, name, rc);
  if (!succeeded(rc))
    failSql(rc);
  else if (!relation)
    fail({errItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(name), Source});
  return relation;
}

// Every check runs before any SQL. Fields are checked against those before them, so a duplicate is
// reported at its second occurrence; indexes are checked against all fields and the indexes before
// them.
bool Database::AppendTableDef(const TableDef& table) {
  if (!ready()) return false;
  if (!detail::validName(table.Name)) return fail(invalidName(table.Name));
  int rc = SQLITE_OK;
  if (detail::storedTableName(*m_connection, table.Name, rc))
    return fail({errTableExists, QStringLiteral("Table '%1' already exists.").arg(table.Name), Source});
  if (!succeeded(rc)) return failSql(rc, table.Name);
  if (table.Fields.isEmpty())
    return fail({errNoFieldDefined,
                 QStringLiteral("No field defined--cannot append table '%1'.").arg(table.Name), Source});
  QList<FieldDef> fields;
  for (const FieldDef& field : table.Fields) {
    if (auto problem = fieldProblem(field, fields)) return fail(*problem);
    fields << field;
  }
  QList<IndexDef> indexes;
  for (const IndexDef& index : table.Indexes) {
    if (auto problem = indexProblem(index, fields, indexes)) return fail(*problem);
    indexes << index;
  }

  // Opened only after the checks, so a refused definition writes nothing; each early return below
  // rolls back through the guard's destructor.
  Savepoint change(*m_connection);
  if (!change.open()) return failSql(change.resultCode(), table.Name);
  if (rc = detail::createMetadata(*m_connection); !succeeded(rc)) return failSql(rc, table.Name);
  // Relations already recorded as pointing into this table name are passed on so that the new
  // table's CREATE statement holds their foreign keys.
  const QList<RelationDef> incoming = detail::relationsInto(*m_connection, table.Name, rc);
  if (!succeeded(rc)) return failSql(rc, table.Name);
  {
    Query create(*m_connection, detail::createTableSql(table.Name, fields, incoming), false);
    if (!create.exec()) return failSql(create.resultCode(), table.Name);
  }
  // One metadata row per field, in list order; rebuildTable later reads them back in that order.
  for (const FieldDef& field : fields) {
    if (rc = detail::writeFieldMeta(*m_connection, table.Name, field); !succeeded(rc))
      return failSql(rc, table.Name);
  }
  for (const IndexDef& index : indexes) {
    Query create(*m_connection, detail::createIndexSql(table.Name, index), false);
    if (!create.exec()) return failSql(create.resultCode(), table.Name);
    if (rc = detail::writeIndexMeta(*m_connection, table.Name, index); !succeeded(rc))
      return failSql(rc, table.Name);
  }
  // The change is kept only if this commit succeeds; otherwise the guard rolls everything back.
  if (rc = change.commit(); !succeeded(rc)) return failSql(rc, table.Name);
  return true;
}

bool Database::AppendField(const QString& tableName, const FieldDef& field) {
  // TableDefs does the ready() test and reports a missing table.
  const std::optional<TableDef> table = TableDefs(tableName);
  if (!table) return false;
  if (auto problem = fieldProblem(field, table->Fields)) return fail(*problem);

  int rc = SQLITE_OK;
  Savepoint change(*m_connection);
  if (!change.open()) return failSql(change.resultCode(), table->Name);
  if (rc = detail::createMetadata(*m_connection); !succeeded(rc)) return failSql(rc, table->Name);
  // The metadata row is written before the column because rebuildTable adds described columns that
  // the table lacks, which is how a new counter field gets into the rebuilt table.
  if (rc = detail::writeFieldMeta(*m_connection, table->Name, field); !succeeded(rc))
    return failSql(rc, table->Name);
  if (detail::isCounter(field)) {
    // SQLite adds no key column to an existing table: the table is rebuilt with it.
    if (!rebuildTable(table->Name)) return false;
  } else {
    Query alter(*m_connection,
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table->Name), detail::columnSql(field)),
                false);
    if (!alter.exec()) return failSql(alter.resultCode(), table->Name);
  }
  if (rc = change.commit(); !succeeded(rc)) return failSql(rc, table->Name);
  return true;
}

bool Database::AppendIndex(const QString& tableName, const IndexDef& index) {
  const std::optional<TableDef> table = TableDefs(tableName);
  if (!table) return false;
  // Checked against all existing indexes, so a second primary key or a repeated name is refused.
  if (auto problem = indexProblem(index, table->Fields, table->Indexes)) return fail(*problem);

  int rc = SQLITE_OK;
  Savepoint change(*m_connection);
  if (!change.open()) return failSql(change.resultCode(), table->Name);
  if (rc = detail::createMetadata(*m_connection); !succeeded(rc)) return failSql(rc, table->Name);
  Query create(*m_connection, detail::createIndexSql(table->Name, index), false);
  if (!create.exec()) return failSql(create.resultCode(), table->Name);
  if (rc = detail::writeIndexMeta(*m_connection, table->Name, index); !succeeded(rc))
    return failSql(rc, table->Name);
  if (rc = change.commit(); !succeeded(rc)) return failSql(rc, table->Name);
  return true;
}

bool Database::AppendRelation(const RelationDef& relation) {
  if (!ready()) return false;
  if (!detail::validName(relation.Name)) return fail(invalidName(relation.Name));
  int rc = SQLITE_OK;
  if (detail::readRelation(*m_connection, relation.Name, rc))
    return fail({errObjectExists, QStringLiteral("Object '%1' already exists.").arg(relation.Name), Source});
  if (!succeeded(rc)) return failSql(rc);
  // Index 0 is the primary side and index 1 the foreign side throughout.
  std::optional<TableDef> tables[2];
  const QString names[2] = {relation.Table, relation.ForeignTable};
  for (int i = 0; i < 2; ++i) {
    tables[i] = detail::readTable(*m_connection, names[i], rc);
    if (!succeeded(rc)) return failSql(rc, names[i]);
    if (!tables[i])
      return fail({errObjectNotFound, QStringLiteral("Could not find the object '%1'.").arg(names[i]), Source});
  }
  const TableDef& primary = *tables[0];
  const TableDef& foreign = *tables[1];
  if (relation.Fields.isEmpty())
    return fail({errNoFieldDefined,
                 QStringLiteral("No field defined--cannot append relation '%1'.").arg(relation.Name),
                 Source});
  for (const RelationFieldDef& pair : relation.Fields) {
    if (!primary.Field(pair.Name) || !foreign.Field(pair.ForeignName))
      return fail({errItemNotFound,
                   QStringLiteral("Relation '%1' names the fields '%2' and '%3', which its tables lack.")
                       .arg(relation.Name, pair.Name, pair.ForeignName),
                   Source});
  }
  // Only an enforced relation becomes a foreign key, so only it needs a unique primary side and a
  // rebuild.
  const bool enforced = !(relation.Attributes & raDontEnforce);
  if (enforced && !primarySideIsUnique(primary, relation))
    return fail({errNoUniqueIndex,
                 QStringLiteral("No unique index found for the referenced fields of the primary "
                                "table '%1'.")
                     .arg(primary.Name),
                 Source});

  bool switchOff = false;
  if (enforced && !keysOffForRebuild(foreign.Name, switchOff)) return false;
  std::optional<ForeignKeysOff> keysOff;
  // Declared before the savepoint, the guard is destroyed after it, so keys come back on only once
  // the transaction has been committed or rolled back.
  if (switchOff) keysOff.emplace(*m_connection);

  Savepoint change(*m_connection);
  if (!change.open()) return failSql(change.resultCode());
  if (rc = detail::createMetadata(*m_connection); !succeeded(rc)) return failSql(rc);
  if (rc = detail::writeRelationMeta(*m_connection, relation); !succeeded(rc)) return failSql(rc);
  // The foreign table is rebuilt so that its CREATE statement gains the new foreign key; an
  // unenforced relation is recorded in the metadata only.
  if (enforced && !rebuildTable(foreign.Name)) return false;
  if (rc = change.commit(); !succeeded(rc)) return failSql(rc);
  return true;
}

// Rebuilding a table that holds rows needs foreign keys off: dropping the old table would
// otherwise run the cascades of its own relations. The switch only works outside a transaction,
// so inside one with foreign keys on the rebuild is refused. switchOff tells the caller to turn
// them off around its change.
bool Database::keysOffForRebuild(const QString& table, bool& switchOff) {
  switchOff = false;
  // With keys off there is nothing to switch; false only when ForeignKeys() itself failed, which
  // it reports through m_lastError.
  if (!ForeignKeys()) return m_lastError.Number == errNone;
  Query probe(*m_connection, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(table)), false);
  // One row is enough to know the table is not empty.
  const bool holdsRows = probe.next();
  if (probe.failed()) return failSql(probe.resultCode(), table);
  if (!holdsRows) return true;
  if (sqlite3_get_autocommit(m_connection->handle()) == 0)
    return fail({errNotSupportedInTransaction,
                 QStringLiteral("Table '%1' holds rows and cannot be rebuilt inside a transaction "
                                "while foreign keys are enforced.")
                     .arg(table),
                 Source});
  switchOff = true;
  return true;
}

bool Database::AlterField(const QString& tableName, const FieldDef& field) {
  const std::optional<TableDef> table = TableDefs(tableName);
  if (!table) return false;
  const FieldDef* current = table->Field(field.Name);
  if (!current)
    return fail({errItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(field.Name),
                 Source});
  // Only type, size, AllowZeroLength and ExactCase come from the argument; everything else stays.
  // Example: changing a Long to Text with Size 50 sets Size 50, while a Text field kept as Text
  // keeps its old size.
  FieldDef changed = *current;
  if (changed.Type != field.Type && field.Type == dtText) changed.Size = field.Size;
  changed.Type = field.Type;
  changed.AllowZeroLength = field.AllowZeroLength;
  changed.ExactCase = field.ExactCase;
  // The field being changed is left out, found by address because current points into
  // table->Fields, so its own name does not count as a duplicate.
  QList<FieldDef> others;
  for (const FieldDef& other : table->Fields) {
    if (&other != current) others << other;
  }
  if (auto problem = fieldProblem(changed, others)) return fail(*problem);

  bool switchOff = false;
  if (!keysOffForRebuild(table->Name, switchOff)) return false;
  std::optional<ForeignKeysOff> keysOff;
  if (switchOff) keysOff.emplace(*m_connection);
  int rc = SQLITE_OK;
  Savepoint change(*m_connection);
  if (!change.open()) return failSql(change.resultCode(), table->Name);
  if (rc = detail::createMetadata(*m_connection); !succeeded(rc)) return failSql(rc, table->Name);
  if (rc = detail::writeFieldMeta(*m_connection, table->Name, changed); !succeeded(rc))
    return failSql(rc, table->Name);
  // rebuildTable takes ExactCase from changed; the rest of the column comes from the table as read
  // again after the metadata write.
  if (!rebuildTable(table->Name, &changed)) return false;
  if (rc = change.commit(); !succeeded(rc)) return failSql(rc, table->Name);
  return true;
}

bool Database::AppendIndexField(const QString& tableName, const QString& indexName, const QString& field) {
  const std::optional<TableDef> table = TableDefs(tableName);
  if (!table) return false;
  const IndexDef* current = table->Index(indexName);
  if (!current)
    return fail({errItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(indexName),
                 Source});
  if (current->hasField(field))
    return fail({errFieldDefinedTwice, QStringLiteral("Field '%1' is defined more than once.").arg(field),
                 Source});
  IndexDef changed = *current;
  changed.Fields << field;
  QList<IndexDef> others;
  for (const IndexDef& other : table->Indexes) {
    if (&other != current) others << other;
  }
  // Checked against the other indexes only, so its own name is not reported as existing.
  if (auto problem = indexProblem(changed, table->Fields, others)) return fail(*problem);

  Savepoint change(*m_connection);
  if (!change.open()) return failSql(change.resultCode(), table->Name);
  // The index is dropped under the name it has in the file and created again with the added field;
  // the savepoint restores the old index if the create fails.
  const QStringList steps = {
      QStringLiteral("DROP INDEX %1").arg(quoted(detail::fileIndexName(table->Name, current->Name))),
      detail::createIndexSql(table->Name, changed)};
  for (const QString& sql : steps) {
    Query step(*m_connection, sql, false);
    if (!step.exec()) return failSql(step.resultCode(), table->Name);
  }
  if (const int rc = change.commit(); !succeeded(rc)) return failSql(rc, table->Name);
  return true;
}

bool Database::AlterRelation(const RelationDef& relation) {
  std::optional<RelationDef> current = Relations(relation.Name);
  if (!current) return false;
  // Only Fields and Attributes are taken from the argument; the name and both tables stay as
  // recorded.
  RelationDef changed = *current;
  changed.Fields = relation.Fields;
  changed.Attributes = relation.Attributes;
  int rc = SQLITE_OK;
  std::optional<TableDef> tables[2];
  const QString names[2] = {changed.Table, changed.ForeignTable};
  for (int i = 0; i < 2; ++i) {
    tables[i] = detail::readTable(*m_connection, names[i], rc);
    if (!succeeded(rc)) return failSql(rc, names[i]);
    if (!tables[i])
      return fail({errObjectNotFound, QStringLiteral("Could not find the object '%1'.").arg(names[i]), Source});
  }
  if (changed.Fields.isEmpty())
    return fail({errNoFieldDefined,
                 QStringLiteral("No field defined--cannot append relation '%1'.").arg(changed.Name), Source});
  for (const RelationFieldDef& pair : changed.Fields) {
    if (!tables[0]->Field(pair.Name) || !tables[1]->Field(pair.ForeignName))
      return fail({errItemNotFound,
                   QStringLiteral("Relation '%1' names the fields '%2' and '%3', which its tables lack.")
                       .arg(changed.Name, pair.Name, pair.ForeignName),
                   Source});
  }
  const bool enforced = !(changed.Attributes & raDontEnforce);
  if (enforced && !primarySideIsUnique(*tables[0], changed))
    return fail({errNoUniqueIndex,
                 QStringLiteral("No unique index found for the referenced fields of the primary "
                                "table '%1'.")
                     .arg(tables[0]->Name),
                 Source});

  bool switchOff = false;
  // Asked even for an unenforced relation, because the foreign table is always rebuilt below,
  // which also removes a foreign key the relation had before.
  if (!keysOffForRebuild(tables[1]->Name, switchOff)) return false;
  std::optional<ForeignKeysOff> keysOff;
  if (switchOff) keysOff.emplace(*m_connection);
  Savepoint change(*m_connection);
  if (!change.open()) return failSql(change.resultCode());
  // The old rows are deleted from both relation metadata tables before the new definition is
  // written.
  for (const QString& meta : {detail::RelationFieldsMeta, detail::RelationsMeta}) {
    Query remove(*m_connection, QStringLiteral("DELETE FROM %1 WHERE relation_name = ?").arg(quoted(meta)));
    remove.bind(current->Name);
    if (!remove.exec()) return failSql(remove.resultCode());
  }
  if (rc = detail::writeRelationMeta(*m_connection, changed); !succeeded(rc)) return failSql(rc);
  if (!rebuildTable(tables[1]->Name)) return false;
  if (rc = change.commit(); !succeeded(rc)) return failSql(rc);
  return true;
}

bool Database::setForeignKeys(bool on) {
  if (!ready()) return false;
  if (sqlite3_get_autocommit(m_connection->handle()) == 0)
    return fail({errNotSupportedInTransaction,
                 QStringLiteral("Foreign keys cannot be switched inside a transaction."), Source});
  Query pragma(*m_connection, on ? QStringLiteral("PRAGMA foreign_keys = ON") : QStringLiteral("PRAGMA foreign_keys = OFF"),
               false);
  if (!pragma.exec()) return failSql(pragma.resultCode());
  return true;
}

bool Database::ForeignKeys() {
  if (!ready()) return false;
  Query pragma(*m_connection, QStringLiteral("PRAGMA foreign_keys"), false);
  const bool on = pragma.next() && pragma.integer(0) != 0;
  if (pragma.failed()) failSql(pragma.resultCode());
  return on;
}

bool Database::CheckForeignKeys() {
  if (!ready()) return false;
  // Stops at the first violation and names its table in the error.
  Query check(*m_connection, QStringLiteral("SELECT \"table\" FROM pragma_foreign_key_check LIMIT 1"), false);
  if (check.next())
    return fail({errRelatedRecordRequired,
                 QStringLiteral("Rows of table '%1' lack the related record its relations require.")
                     .arg(check.text(0)),
                 Source});
  if (check.failed()) return failSql(check.resultCode());
  return true;
}

// Recreates the table and copies its rows across. The columns the engine describes, their checks
// and the foreign keys of the relations into the table come from the metadata (with `changed` for
// a column whose comparison changes), in the engine's current form; everything else the table has
// is kept exactly as it was: undeclared columns and table constraints as written, the options
// after the definition, indexes, triggers, views on it and the counter position. What cannot be
// kept refuses the rebuild, naming it. Runs inside the caller's savepoint.
bool Database::rebuildTable(const QString& tableName, const FieldDef* changed) {
  int rc = SQLITE_OK;
  const std::optional<TableDef> current = detail::readTable(*m_connection, tableName, rc);
  // A missing table comes back with rc still OK, so SQLITE_ERROR is reported in its place.
  if (!current) return failSql(rc == SQLITE_OK ? SQLITE_ERROR : rc, tableName);
  const QString name = current->Name;
  // The error leaves the table as it was only because the caller's savepoint then rolls back.
  const auto cannotKeep = [&](const QString& what) {
    return fail({errEngine,
                 QStringLiteral("Table '%1' cannot be rebuilt without losing %2; it was left as it was.")
                     .arg(name, what),
                 Source});
  };

  detail::TableStatement statement;
  {
    // The stored CREATE statement is split into column definitions and names, table constraints
    // and their names, and the options after it; statement.ok stays false when no row was found or
    // it could not be split.
    Query stored(*m_connection, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?"));
    stored.bind(name);
    if (stored.next()) statement = detail::splitCreateTable(stored.text(0));
    if (stored.failed()) return failSql(stored.resultCode(), name);
  }
  if (!statement.ok) return cannotKeep(QStringLiteral("its definition, which the engine cannot read"));

  // The columns the metadata describes, which may already include a new one.
  QList<FieldDef> described;
  {
    // ORDER BY rowid keeps the order in which fields were described, so new columns are added in
    // that order.
    Query rows(*m_connection, QStringLiteral("SELECT field_name, type, size, attributes, allow_zero_length FROM %1 "
                                             "WHERE table_name = ? ORDER BY rowid")
                                  .arg(quoted(detail::FieldsMeta)));
    rows.bind(name);
    while (rows.next())
      described << FieldDef{rows.text(0), int(rows.integer(1)), int(rows.integer(2)), int(rows.integer(3)),
                            rows.integer(4) != 0};
    if (rows.failed()) return failSql(rows.resultCode(), name);
  }
  const auto isDescribed = [&](const QString& column) {
    return std::any_of(described.begin(), described.end(),
                       [&](const FieldDef& f) { return f.Name.compare(column, Qt::CaseInsensitive) == 0; });
  };

  QStringList columns;  // definitions of the new table
  QStringList copied;   // columns whose values are copied
  QSet<QString> present;
  {
    Query all(*m_connection, QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?) ORDER BY cid"));
    all.bind(name);
    while (all.next()) {
      const QString column = all.text(0);
      // Hidden values 2 and 3 mark generated columns: their definitions are kept as written and
      // they are not copied, since SQLite computes them.
      const bool generated = all.integer(1) == 2 || all.integer(1) == 3;
      present.insert(column.toUpper());
      // Only a column the metadata describes and that is not generated is written again from its
      // definition.
      const FieldDef* field = generated || !isDescribed(column) ? nullptr : current->Field(column);
      if (field) {
        // A column the engine makes again must hold nothing it would not make.
        const auto written = std::find_if(statement.columnNames.begin(), statement.columnNames.end(),
                                          [&](const QString& n) { return n.compare(column, Qt::CaseInsensitive) == 0; });
        // A column written again must hold nothing but what the engine itself writes; extra
        // clauses would be lost, so the rebuild is refused.
        if (written != statement.columnNames.end() &&
            !detail::isEngineColumn(statement.columns.at(written - statement.columnNames.begin())))
          return cannotKeep(QStringLiteral("what the column '%1' holds besides its type (%2)")
                                .arg(column, statement.columns.at(written - statement.columnNames.begin())));
        FieldDef now = *field;
        if (changed && changed->Name.compare(column, Qt::CaseInsensitive) == 0) now.ExactCase = changed->ExactCase;
        columns << detail::columnSql(now);
      } else {
        // A column the metadata does not describe is kept as written; one missing from the parsed
        // statement cannot be kept.
        const auto named = std::find_if(statement.columnNames.begin(), statement.columnNames.end(),
                                        [&](const QString& n) { return n.compare(column, Qt::CaseInsensitive) == 0; });
        const qsizetype at = named == statement.columnNames.end() ? -1 : named - statement.columnNames.begin();
        if (at < 0) return cannotKeep(QStringLiteral("the column '%1'").arg(column));
        columns << statement.columns.at(at);
      }
      if (!generated) copied << quoted(column);
    }
    if (all.failed()) return failSql(all.resultCode(), name);
  }
  // Described columns the table lacks, such as a new counter, are added at the end and receive no
  // copied values.
  for (const FieldDef& field : described) {
    if (!present.contains(field.Name.toUpper())) columns << detail::columnSql(field);
  }

  // Table constraints the engine did not make (its own are the foreign keys named after relations).
  QSet<QString> relationNames;
  {
    Query relations(*m_connection,
                    QStringLiteral("SELECT relation_name FROM %1").arg(quoted(detail::RelationsMeta)));
    while (relations.next()) relationNames.insert(relations.text(0).toUpper());
    if (relations.failed()) return failSql(relations.resultCode(), name);
  }
  QStringList constraints;
  for (qsizetype i = 0; i < statement.constraints.size(); ++i) {
    // Constraints named after relations are left out because createTableSql makes them again from
    // the incoming relations.
    if (!relationNames.contains(statement.constraintNames.at(i).toUpper())) constraints << statement.constraints.at(i);
  }

  struct Kept {
    QString name;
    QString sql;
  };
  QList<Kept> indexes, triggers;
  {
    // sql IS NOT NULL leaves out automatic indexes, which come back with the table's own
    // constraints.
    Query stored(*m_connection, QStringLiteral("SELECT type, name, sql FROM sqlite_schema WHERE type IN ('index', "
                                               "'trigger') AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid"));
    stored.bind(name);
    while (stored.next())
      (stored.text(0) == QLatin1String("index") ? indexes : triggers) << Kept{stored.text(1), stored.text(2)};
    if (stored.failed()) return failSql(stored.resultCode(), name);
  }
  QStringList views;
  {
    // Every view is listed, since one on this table may be named anything; each is probed after
    // the rename.
    Query stored(*m_connection, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY rowid"));
    while (stored.next()) views << stored.text(0);
    if (stored.failed()) return failSql(stored.resultCode(), name);
  }
  std::optional<qint64> sequence;
  {
    Query seq(*m_connection, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    seq.bind(name);
    if (seq.next()) sequence = seq.integer(0);  // no sqlite_sequence table yet is no failure
  }
  const QList<RelationDef> incoming = detail::relationsInto(*m_connection, name, rc);
  if (!succeeded(rc)) return failSql(rc, name);

  // The old table goes and the new one takes its name; renaming neither rewrites nor checks the
  // views and triggers that name it (legacy_alter_table, set for every connection): they are
  // meant for the table of that name.
  const QString work = name + QLatin1String("!rebuild");
  const QString copiedList = copied.join(QLatin1String(", "));
  // Create, copy by an explicit column list in both places, drop, rename. Example: copied columns
  // ID and Name give an INSERT into the work table of ID and Name selected from the old table.
  const QStringList steps = {
      detail::createTableSql(work, columns, incoming, constraints, statement.options),
      QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quoted(work), copiedList, quoted(name)),
      QStringLiteral("DROP TABLE %1").arg(quoted(name)),
      QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(work), quoted(name)),
  };
  for (const QString& sql : steps) {
    Query step(*m_connection, sql, false);
    if (!step.exec()) return failSql(step.resultCode(), name);
  }
  // Dropping the table dropped its indexes and triggers, so each is created again from its stored
  // SQL; one that no longer works refuses the rebuild.
  for (const auto& [kept, what] : {std::pair{&indexes, QStringLiteral("the index '%1'")},
                                   std::pair{&triggers, QStringLiteral("the trigger '%1'")}}) {
    for (const Kept& object : *kept) {
      Query again(*m_connection, object.sql, false);
      if (!again.exec()) return cannotKeep(what.arg(object.name));
    }
  }
  // LIMIT 0 runs the view without reading rows, proving it still works against the new table.
  for (const QString& view : views) {
    Query probe(*m_connection, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(view)), false);
    if (!probe.exec()) return cannotKeep(QStringLiteral("the view '%1'").arg(view));
  }
  // max() keeps the higher value: when rows up to 30 remain but the old counter stood at 42, the
  // copy leaves 30 and this restores 42, so deleted keys are not reused.
  if (sequence) {
    Query keep(*m_connection, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
               false);
    keep.bindAll({*sequence, name});
    if (!keep.exec()) return failSql(keep.resultCode(), name);
    // No row was changed when the new table has no sequence row yet, so one is added.
    if (sqlite3_changes(m_connection->handle()) == 0) {
      Query add(*m_connection, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), false);
      add.bindAll({name, *sequence});
      if (!add.exec()) return failSql(add.resultCode(), name);
    }
  }
  // Only this table is checked; a violation fails the rebuild and the caller's savepoint rolls it
  // back.
  Query check(*m_connection, QStringLiteral("SELECT 1 FROM pragma_foreign_key_check(?) LIMIT 1"), false);
  check.bind(name);
  if (check.next())
    return fail({errRelatedRecordRequired,
                 QStringLiteral("Rows of table '%1' lack the related record its relations require.").arg(name),
                 Source});
  if (check.failed()) return failSql(check.resultCode(), name);
  return true;
}

// The outermost transaction is a real one, so that its rollback leaves the file byte for byte
// as it was; nested ones are savepoints.
bool Database::BeginTrans() {
  if (!ready()) return false;
  Query begin(*m_connection,
              m_transactionDepth == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT jet_transaction"),
              false);
  // The depth grows only when the statement succeeded, so it matches SQLite's state.
  if (!begin.exec()) return failSql(begin.resultCode());
  ++m_transactionDepth;
  return true;
}

bool Database::CommitTrans() {
  if (!ready()) return false;
  if (m_transactionDepth == 0)
    return fail({errNotInTransaction, QStringLiteral("Commit or rollback without a transaction."), Source});
  Query commit(*m_connection,
               m_transactionDepth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE jet_transaction"),
               false);
  // The depth shrinks only after SQLite has accepted the commit.
  if (!commit.exec()) return failSql(commit.resultCode());
  --m_transactionDepth;
  return true;
}

bool Database::Rollback() {
  if (!ready()) return false;
  if (m_transactionDepth == 0)
    return fail({errNotInTransaction, QStringLiteral("Commit or rollback without a transaction."), Source});
  // Nested levels share one savepoint name; ROLLBACK TO and RELEASE act on the most recent one,
  // and RELEASE is needed because ROLLBACK TO leaves it open.
  const QStringList steps = m_transactionDepth == 1
                                ? QStringList{QStringLiteral("ROLLBACK")}
                                : QStringList{QStringLiteral("ROLLBACK TO jet_transaction"),
                                              QStringLiteral("RELEASE jet_transaction")};
  for (const QString& sql : steps) {
    Query undo(*m_connection, sql, false);
    if (!undo.exec()) return failSql(undo.resultCode());
  }
  --m_transactionDepth;
  return true;
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString& tableName) {
  if (!ready()) return nullptr;
  int rc = SQLITE_OK;
  std::optional<TableDef> table = detail::readTable(*m_connection, tableName, rc);
  if (!succeeded(rc)) {
    failSql(rc, tableName);
    return nullptr;
  }
  if (!table) {
    fail({errTableNotFound, QStringLiteral("Cannot find the input table '%1'.").arg(tableName), Source});
    return nullptr;
  }
  auto recordset = std::make_unique<Recordset>(m_connection, std::move(*table));
  // When setIndex fails, the recordset's error is copied into this object's and no recordset is
  // returned.
  if (!recordset->setIndex(QString())) {
    m_lastError = recordset->LastError();
    return nullptr;
  }
  return recordset;
}

}  // namespace platform::jet
