#pragma once

// Internal to the engine: how tables, columns, indexes and relations are laid out in SQLite, and
// the small metadata tables that hold what SQLite cannot (the column's engine type and size, index
// flags, relation names, attributes and exact-case column pairs).

#include "platform/jet/Sqlite.h"
#include "platform/jet/Types.h"

#include <optional>

namespace platform::jet::detail {

// Names of the metadata tables. '!' never occurs in a valid object name, so they cannot clash
// with the user's tables, nor with the table-qualified index names ("<table>.<index>").
inline const QString FieldsMeta = QStringLiteral("jet!fields");
inline const QString IndexesMeta = QStringLiteral("jet!indexes");
inline const QString RelationsMeta = QStringLiteral("jet!relations");
inline const QString RelationFieldsMeta = QStringLiteral("jet!relation_fields");

// The engine's comparison of text: letter case aside, as platform/text's foldCase says. It is
// registered under a name of its own on every connection, so that SQLite alone (its shell, VACUUM,
// integrity_check) refuses an index it orders instead of taking it for damaged. Files made before
// it used SQLite's built-in name NOCASE; a column that still does reads as OldComparison.
inline const QString TextCollation = QStringLiteral("VORLANE_CASEFOLD");
int registerTextCollation(sqlite3* db);


// A name the engine accepts for a table, column, index or relation.
bool validName(const QString& name);
bool validFieldName(const QString& name);
// Tables that belong to the engine or to SQLite, never to the user.
bool isSystemTable(const QString& name);

// The index's name in the file: qualified with its table, since SQLite's index names are global.
QString fileIndexName(const QString& table, const QString& index);

bool isCounter(const FieldDef& field);
int effectiveSize(const FieldDef& field);
QString declaredType(const FieldDef& field);
QString columnSql(const FieldDef& field);
QString createTableSql(const QString& name, const QList<FieldDef>& fields,
                       const QList<RelationDef>& incoming);
// The same from column definitions as SQL, with further table constraints and the table options
// that follow the closing parenthesis.
QString createTableSql(const QString& name, const QStringList& columns, const QList<RelationDef>& incoming,
                       const QStringList& constraints, const QString& options);

// A CREATE TABLE statement as SQLite keeps it, cut into its column definitions and table
// constraints (each as written) and the options after the closing parenthesis. ok is false when
// the text could not be cut.
struct TableStatement {
  bool ok = false;
  QStringList columns;      // "name TYPE ..." as written
  QStringList columnNames;  // the name of each, unquoted
  QStringList constraints;  // "CONSTRAINT x FOREIGN KEY ...", "UNIQUE (...)" ...
  QStringList constraintNames;  // the name after CONSTRAINT, unquoted; empty when none
  QString options;          // "WITHOUT ROWID", "STRICT" ...
};
TableStatement splitCreateTable(const QString& sql);
// Whether a column definition as written holds only what columnSql makes (with any comparison):
// its name, its type, the counter's key and the size and zero-length checks.
bool isEngineColumn(const QString& definition);
QString createIndexSql(const QString& table, const IndexDef& index);

// Each returns an SQLite result code (SQLITE_OK or SQLITE_DONE on success). createMetadata also
// moves metadata tables of an older file to the engine's comparison.
int createMetadata(Connection& connection);
int writeFieldMeta(Connection& connection, const QString& table, const FieldDef& field);
int writeIndexMeta(Connection& connection, const QString& table, const IndexDef& index);
int writeRelationMeta(Connection& connection, const RelationDef& relation);

// Reads; an absent object gives nothing with rc left at SQLITE_OK.
std::optional<QString> storedTableName(Connection& connection, const QString& name, int& rc);
std::optional<TableDef> readTable(Connection& connection, const QString& name, int& rc);
std::optional<RelationDef> readRelation(Connection& connection, const QString& name, int& rc);
QList<RelationDef> relationsInto(Connection& connection, const QString& foreignTable, int& rc);
QStringList tableNames(Connection& connection, int& rc);
QStringList relationNames(Connection& connection, int& rc);

}  // namespace platform::jet::detail
