#include "platform/jet/Schema.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include "platform/text/CaseFold.h"

namespace platform::jet::detail {

namespace {

// SQLITE_ROW and SQLITE_DONE count as success because rc often holds the last step's code rather
// than SQLITE_OK.
bool ok(int rc) { return rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW; }

// Only the fields table is looked up, and its presence stands for all four metadata tables. A
// false result with rc at SQLITE_DONE means the table is absent, not that the lookup failed.
bool hasMetadata(Connection& connection, int& rc) {
  Query query(connection,
              QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"));
  query.bind(FieldsMeta);
  const bool found = query.next();
  rc = query.resultCode();
  return found;
}

// The engine type and size of a column the metadata does not describe, from its declared type.
FieldDef fieldFromDeclaredType(const QString& name, const QString& declared) {
  // Each name declaredType writes maps back to its engine type. The names are distinct, so at most
  // one entry can match.
  static const QList<QPair<QString, int>> exact = {
      {QStringLiteral("BOOLEAN"), dtBoolean}, {QStringLiteral("TINYINT"), dtByte},
      {QStringLiteral("SMALLINT"), dtInteger}, {QStringLiteral("INTEGER"), dtLong},
      {QStringLiteral("CURRENCY"), dtCurrency}, {QStringLiteral("FLOAT"), dtSingle},
      {QStringLiteral("DOUBLE"), dtDouble}, {QStringLiteral("DATETIME"), dtDate},
      {QStringLiteral("LONGTEXT"), dtMemo}};
  FieldDef field;
  field.Name = name;
  // Trimmed and upper-cased, so " integer " matches INTEGER; after that, matching is exact.
  const QString type = declared.trimmed().toUpper();
  for (const auto& [text, number] : exact) {
    if (type == text) field.Type = number;
  }
  // "varchar( 50 )" becomes "VARCHAR( 50 )", matches, and gives dtText with Size 50. A digit run
  // too large for int makes toInt return 0, which effectiveSize later turns into DefaultTextSize.
  static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
  if (const auto match = varchar.match(type); match.hasMatch()) {
    field.Type = dtText;
    field.Size = match.captured(1).toInt();
  }
  // Reached when neither the exact names nor VARCHAR(n) matched. INT is tested first, so "BIGINT"
  // gives dtLong, "NVARCHAR" gives dtMemo and "REAL" gives dtDouble. "NUMERIC" or "BLOB" leave
  // Type at 0.
  if (field.Type == 0) {
    if (type.contains(QLatin1String("INT")))
      field.Type = dtLong;
    else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
             type.contains(QLatin1String("TEXT")))
      field.Type = dtMemo;
    else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
             type.contains(QLatin1String("DOUB")))
      field.Type = dtDouble;
  }
  return field;
}

// Quotes each name and joins them with ", ": {a, b"c} gives "a", "b""c". An empty list gives an
// empty string.
QString joinedQuoted(const QStringList& names) {
  QStringList parts;
  for (const QString& name : names) parts << quoted(name);
  return parts.join(QLatin1String(", "));
}

}  // namespace

// The comparator ignores its context pointer and compares the two UTF-8 byte runs after case
// folding. It must be registered on a connection before any statement there touches a column or
// index declared with this collation. Returns SQLite's result code.
int registerTextCollation(sqlite3* db) {
  const auto compare = [](void*, int lengthA, const void* a, int lengthB, const void* b) {
    return platform::text::compareFoldedUtf8(QByteArrayView(static_cast<const char*>(a), lengthA),
                                             QByteArrayView(static_cast<const char*>(b), lengthB));
  };
  return sqlite3_create_collation_v2(db, TextCollation.toLatin1().constData(), SQLITE_UTF8, nullptr, compare,
                                     nullptr);
}

// A valid name is non-empty, at most 64 UTF-16 units long and does not start with a space. It
// contains no control character below 32 and none of . ! ` [ ]. Refusing '.' keeps the table
// prefix that readTable strips from file index names unambiguous.
bool validName(const QString& name) {
  if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char(' '))) return false;
  for (const QChar c : name) {
    if (c.unicode() < 32 || QStringLiteral(".!`[]").contains(c)) return false;
  }
  return true;
}

// These are SQLite's implicit names for the row id, refused in any letter case, so "ROWID" is
// refused too.
bool validFieldName(const QString& name) {
  static const QStringList reserved = {QStringLiteral("rowid"), QStringLiteral("oid"),
                                       QStringLiteral("_rowid_")};
  return validName(name) && !reserved.contains(name, Qt::CaseInsensitive);
}

// The '!' test also hides the "<name>!old" copies createMetadata makes during migration.
bool isSystemTable(const QString& name) {
  return name.contains(QLatin1Char('!')) || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// Table "Orders" and index "PK" give "Orders.PK"; readTable strips this prefix back off.
QString fileIndexName(const QString& table, const QString& index) {
  return table + QLatin1Char('.') + index;
}

// A counter is a long with the faAutoIncrement bit set; columnSql makes such a column SQLite's row
// id alias.
bool isCounter(const FieldDef& field) {
  return field.Type == dtLong && (field.Attributes & faAutoIncrement);
}

// Only text has a size. A Size of 0 or below becomes DefaultTextSize, and memo and non-text fields
// give 0, which is also what writeFieldMeta stores for them.
int effectiveSize(const FieldDef& field) {
  if (field.Type != dtText) return 0;
  return field.Size > 0 ? field.Size : DefaultTextSize;
}

// The names match fieldFromDeclaredType's table and isEngineColumn's pattern, so a column written
// here reads back as the same type. An unknown type gives an empty string, leaving the column
// without a declared type.
QString declaredType(const FieldDef& field) {
  switch (field.Type) {
    case dtBoolean: return QStringLiteral("BOOLEAN");
    case dtByte: return QStringLiteral("TINYINT");
    case dtInteger: return QStringLiteral("SMALLINT");
    case dtLong: return QStringLiteral("INTEGER");
    case dtCurrency: return QStringLiteral("CURRENCY");
    case dtSingle: return QStringLiteral("FLOAT");
    case dtDouble: return QStringLiteral("DOUBLE");
    case dtDate: return QStringLiteral("DATETIME");
    case dtText: return QStringLiteral("VARCHAR(%1)").arg(effectiveSize(field));
    case dtMemo: return QStringLiteral("LONGTEXT");
    default: return QString();
  }
}

// The clauses come in a fixed order (key, COLLATE, size check, zero-length check) because
// isEngineColumn's pattern expects exactly that order. A text field "Name" of size 20, not
// exact-case, with zero length refused, gives: "Name" VARCHAR(20) COLLATE VORLANE_CASEFOLD
// CONSTRAINT "Name:size" CHECK (length("Name") <= 20) CONSTRAINT "Name:zls" CHECK ("Name" <> '').
QString columnSql(const FieldDef& field) {
  const QString name = quoted(field.Name);
  QString sql = name + QLatin1Char(' ') + declaredType(field);
  // SQLite allows AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, which
  // declaredType gives for dtLong. Counters return here and get no checks.
  if (isCounter(field)) return sql + QLatin1String(" PRIMARY KEY AUTOINCREMENT");
  if (field.Type == dtText || field.Type == dtMemo) {
    // Without a COLLATE clause the column keeps SQLite's default BINARY comparison, which
    // readTable reads back as ExactCase.
    if (!field.ExactCase) sql += QLatin1String(" COLLATE ") + TextCollation;
    // The ":size" and ":zls" suffixes let checkError recover the field and the rule from SQLite's
    // failure message. A NULL value passes both checks, because a CHECK fails only when its result
    // is false.
    if (field.Type == dtText)
      sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                 .arg(quoted(field.Name + QLatin1String(":size")), name)
                 .arg(effectiveSize(field));
    if (!field.AllowZeroLength)
      sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 <> '')")
                 .arg(quoted(field.Name + QLatin1String(":zls")), name);
  }
  return sql;
}

namespace {

// relation.Table is the referenced table. The nth ForeignName column of the table being created
// references the nth Name column there, in the order of relation.Fields. Cascades are added only
// when their attribute bits are set.
QString foreignKeySql(const RelationDef& relation) {
  QStringList foreign;
  QStringList primary;
  for (const RelationFieldDef& pair : relation.Fields) {
    foreign << pair.ForeignName;
    primary << pair.Name;
  }
  QString sql = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                    .arg(quoted(relation.Name), joinedQuoted(foreign), quoted(relation.Table),
                         joinedQuoted(primary));
  if (relation.Attributes & raDeleteCascade) sql += QLatin1String(" ON DELETE CASCADE");
  if (relation.Attributes & raUpdateCascade) sql += QLatin1String(" ON UPDATE CASCADE");
  return sql;
}

}  // namespace

// Column definitions follow the order of fields, with no extra constraints and no table options.
QString createTableSql(const QString& name, const QList<FieldDef>& fields,
                       const QList<RelationDef>& incoming) {
  QStringList columns;
  for (const FieldDef& field : fields) columns << columnSql(field);
  return createTableSql(name, columns, incoming, {}, {});
}

// The parts come in this order: columns, then foreign keys of enforced incoming relations, then
// the given constraints. options follows the closing parenthesis, e.g. "WITHOUT ROWID". Relations
// marked raDontEnforce get no clause.
QString createTableSql(const QString& name, const QStringList& columns, const QList<RelationDef>& incoming,
                       const QStringList& constraints, const QString& options) {
  QStringList parts = columns;
  for (const RelationDef& relation : incoming) {
    if (!(relation.Attributes & raDontEnforce)) parts << foreignKeySql(relation);
  }
  parts << constraints;
  QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(name), parts.join(QLatin1String(", ")));
  if (!options.isEmpty()) sql += QLatin1Char(' ') + options;
  return sql;
}

namespace {

// Reads an SQL identifier or keyword at `at` (quoted in any of SQLite's four ways, or bare) and
// moves past it; empty when there is none.
QString readName(const QString& sql, qsizetype& at) {
  while (at < sql.size() && sql.at(at).isSpace()) ++at;
  if (at >= sql.size()) return {};
  // '[' closes with ']'; every other quote closes with itself.
  const QChar open = sql.at(at);
  const QChar close = open == u'[' ? u']' : open;
  if (open == u'"' || open == u'`' || open == u'\'' || open == u'[') {
    QString name;
    for (++at; at < sql.size(); ++at) {
      if (sql.at(at) != close) {
        name += sql.at(at);
      } else if (close != u']' && at + 1 < sql.size() && sql.at(at + 1) == close) {
        name += close;  // a doubled quote stands for itself
        ++at;
      } else {
        ++at;
        return name;
      }
    }
    // An unterminated quote gives an empty name, which splitCreateTable treats as a failure.
    return {};
  }
  // A bare word runs over letters, digits, '_', '$' and any non-ASCII character. If the first
  // character is none of these (such as '('), the result is empty.
  const qsizetype start = at;
  while (at < sql.size() && (sql.at(at).isLetterOrNumber() || sql.at(at) == u'_' || sql.at(at) == u'$' ||
                             sql.at(at).unicode() >= 0x80))
    ++at;
  return sql.mid(start, at - start);
}

// These words begin a table constraint rather than a column definition in CREATE TABLE.
bool isConstraintKeyword(const QString& word) {
  for (const char* keyword : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
    if (word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

// The pattern mirrors columnSql piece by piece and accepts any collation name. Anything else fails
// to match: "A" INTEGER PRIMARY KEY AUTOINCREMENT matches, but "A" INTEGER NOT NULL or a DEFAULT
// clause does not. The match ignores case.
bool isEngineColumn(const QString& definition) {
  static const QRegularExpression engineMade(
      QStringLiteral(R"(^("(?:[^"]|"")*"|[^\s"]+)\s+)"
                     R"((BOOLEAN|TINYINT|SMALLINT|INTEGER|CURRENCY|FLOAT|DOUBLE|DATETIME|VARCHAR\(\d+\)|LONGTEXT))"
                     R"((\s+PRIMARY KEY AUTOINCREMENT)?(\s+COLLATE\s+\w+)?)"
                     R"((\s+CONSTRAINT\s+"(?:[^"]|"")*:size"\s+CHECK\s+\(length\("(?:[^"]|"")*"\)\s*<=\s*\d+\))?)"
                     R"((\s+CONSTRAINT\s+"(?:[^"]|"")*:zls"\s+CHECK\s+\("(?:[^"]|"")*"\s*<>\s*''\))?$)"),
      QRegularExpression::CaseInsensitiveOption);
  return engineMade.match(definition.trimmed()).hasMatch();
}

TableStatement splitCreateTable(const QString& sql) {
  TableStatement statement;
  // Walks the text outside quotes and comments, cutting at commas of the outermost parentheses.
  int depth = 0;
  // Stays -1 until the first outermost '(' sets the start of the first item.
  qsizetype itemStart = -1;
  QStringList items;
  qsizetype at = 0;
  for (; at < sql.size(); ++at) {
    const QChar c = sql.at(at);
    // A quoted run is skipped whole, doubled closing quotes included, so commas and parentheses
    // inside names or strings do not cut.
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
      const QChar close = c == u'[' ? u']' : c;
      for (++at; at < sql.size(); ++at) {
        if (sql.at(at) != close) continue;
        if (close != u']' && at + 1 < sql.size() && sql.at(at + 1) == close) {
          ++at;
          continue;
        }
        break;
      }
      // An unterminated quote returns the statement with ok still false.
      if (at >= sql.size()) return statement;
    } else if (c == u'-' && at + 1 < sql.size() && sql.at(at + 1) == u'-') {
      while (at < sql.size() && sql.at(at) != u'\n') ++at;
    } else if (c == u'/' && at + 1 < sql.size() && sql.at(at + 1) == u'*') {
      const qsizetype end = sql.indexOf(QLatin1String("*/"), at + 2);
      if (end < 0) return statement;
      at = end + 1;
    } else if (c == u'(') {
      // Only the outermost parenthesis opens the item list; nested ones, as in VARCHAR(20) or
      // CHECK (...), only raise depth.
      if (++depth == 1) itemStart = at + 1;
    } else if (c == u')') {
      // The outermost ')' ends the last item and the walk. at then moves past the parenthesis so
      // options begin after it.
      if (--depth == 0) {
        items << sql.mid(itemStart, at - itemStart).trimmed();
        ++at;
        break;
      }
    } else if (c == u',' && depth == 1) {
      // Only commas at depth 1 separate items; a comma inside FOREIGN KEY (a, b) sits at depth 2.
      items << sql.mid(itemStart, at - itemStart).trimmed();
      itemStart = at + 1;
    }
  }
  // Unbalanced parentheses, or text with no parenthesis at all, leave ok false.
  if (depth != 0 || items.isEmpty()) return statement;
  // "CREATE TABLE t (a) WITHOUT ROWID" gives options "WITHOUT ROWID".
  statement.options = sql.mid(at).trimmed();
  for (const QString& item : items) {
    qsizetype pos = 0;
    const QString first = readName(item, pos);
    if (first.isEmpty()) return statement;
    // The keyword test applies only to a bare first word, so a column named "CHECK" in quotes
    // stays a column. Items are trimmed, so at(0) is the first real character.
    const bool quotedFirst = !item.isEmpty() && QStringLiteral("\"`'[").contains(item.at(0));
    if (!quotedFirst && isConstraintKeyword(first)) {
      statement.constraints << item;
      // readName continues after CONSTRAINT, so "CONSTRAINT fk FOREIGN KEY ..." gives "fk".
      // Unnamed constraints add an empty string, keeping constraintNames parallel to constraints.
      statement.constraintNames << (first.compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0
                                        ? readName(item, pos)
                                        : QString());
    } else {
      statement.columns << item;
      // columnNames stays parallel to columns, one unquoted name for each.
      statement.columnNames << first;
    }
  }
  statement.ok = true;
  return statement;
}

// A primary index is always made UNIQUE. Table "T" with primary index "PK" on a, b gives CREATE
// UNIQUE INDEX "T.PK" ON "T" ("a", "b"). IgnoreNulls has no SQL form and is kept only by
// writeIndexMeta.
QString createIndexSql(const QString& table, const IndexDef& index) {
  const bool unique = index.Unique || index.Primary;
  return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
      .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoted(fileIndexName(table, index.Name)),
           quoted(table), joinedQuoted(index.Fields));
}

// Each statement has placeholders for the table name (%1) and the collation (%2), and statements
// is parallel to names. IF NOT EXISTS leaves tables that are already current untouched on repeated
// calls.
int createMetadata(Connection& connection) {
  const QStringList statements = {
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (table_name TEXT NOT NULL COLLATE %2, "
                     "field_name TEXT NOT NULL COLLATE %2, type INTEGER NOT NULL, size INTEGER "
                     "NOT NULL, attributes INTEGER NOT NULL, allow_zero_length INTEGER NOT NULL, "
                     "PRIMARY KEY (table_name, field_name))"),
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (table_name TEXT NOT NULL COLLATE %2, "
                     "index_name TEXT NOT NULL COLLATE %2, is_primary INTEGER NOT NULL, "
                     "ignore_nulls INTEGER NOT NULL, PRIMARY KEY (table_name, index_name))"),
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (relation_name TEXT NOT NULL COLLATE %2 "
                     "PRIMARY KEY, table_name TEXT NOT NULL COLLATE %2, foreign_table TEXT NOT "
                     "NULL COLLATE %2, attributes INTEGER NOT NULL)"),
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (relation_name TEXT NOT NULL COLLATE %2, "
                     "ordinal INTEGER NOT NULL, field_name TEXT NOT NULL, foreign_name TEXT NOT "
                     "NULL, PRIMARY KEY (relation_name, ordinal))"),
  };
  const QString names[] = {FieldsMeta, IndexesMeta, RelationsMeta, RelationFieldsMeta};
  for (int i = 0; i < 4; ++i) {
    // A metadata table of an older file, still on NOCASE, is made again and its rows copied.
    bool outdated = false;
    {
      Query old(connection, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?"));
      old.bind(names[i]);
      // A table counts as outdated when its stored SQL mentions NOCASE. The enclosing block ends
      // the query, releasing its statement, before the rename.
      outdated = old.next() && old.text(0).contains(QLatin1String("NOCASE"), Qt::CaseInsensitive);
      if (old.failed()) return old.resultCode();
    }
    // The '!' in the temporary name keeps it out of tableNames through isSystemTable.
    const QString moved = names[i] + QLatin1String("!old");
    if (outdated) {
      // Passing false keeps these one-off statements out of the connection's statement cache, so
      // each is finalized when released.
      Query rename(connection, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(names[i]), quoted(moved)), false);
      if (!rename.exec()) return rename.resultCode();
    }
    // After a rename the name is free, so the table is made again with TextCollation; otherwise IF
    // NOT EXISTS leaves an existing current table as it is.
    Query create(connection, statements[i].arg(quoted(names[i]), TextCollation), false);
    if (!create.exec()) return create.resultCode();
    if (outdated) {
      // SELECT * relies on the old and new tables having the same columns in the same order, since
      // only the collation differs between them. The old table is dropped after its rows are
      // copied.
      for (const QString& sql : {QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted(names[i]), quoted(moved)),
                                 QStringLiteral("DROP TABLE %1").arg(quoted(moved))}) {
        Query step(connection, sql, false);
        if (!step.exec()) return step.resultCode();
      }
    }
  }
  return SQLITE_OK;
}

// The primary key (table_name, field_name) makes INSERT OR REPLACE overwrite an earlier row for
// the same field. allow_zero_length is stored as true only for text and memo fields. Success
// returns SQLITE_DONE.
int writeFieldMeta(Connection& connection, const QString& table, const FieldDef& field) {
  Query query(connection, QStringLiteral("INSERT OR REPLACE INTO %1 (table_name, field_name, type, "
                                         "size, attributes, allow_zero_length) VALUES (?, ?, ?, ?, "
                                         "?, ?)")
                              .arg(quoted(FieldsMeta)));
  const bool text = field.Type == dtText || field.Type == dtMemo;
  query.bindAll({table, field.Name, field.Type, effectiveSize(field), field.Attributes,
                 text && field.AllowZeroLength});
  query.exec();
  return query.resultCode();
}

int writeIndexMeta(Connection& connection, const QString& table, const IndexDef& index) {
  Query query(connection, QStringLiteral("INSERT OR REPLACE INTO %1 (table_name, index_name, "
                                         "is_primary, ignore_nulls) VALUES (?, ?, ?, ?)")
                              .arg(quoted(IndexesMeta)));
  // Unique is not stored, because readTable takes it from SQLite's own index list.
  query.bindAll({table, index.Name, index.Primary, index.IgnoreNulls});
  query.exec();
  return query.resultCode();
}

// relation_name is the primary key, so a second relation with the same name fails on the head
// insert and writes no field rows. Field rows are numbered from 1 in the order of Fields;
// readRelationFields reads them back by that number. Returns the first failing code, or SQLITE_OK.
int writeRelationMeta(Connection& connection, const RelationDef& relation) {
  Query head(connection, QStringLiteral("INSERT INTO %1 (relation_name, table_name, foreign_table, "
                                        "attributes) VALUES (?, ?, ?, ?)")
                             .arg(quoted(RelationsMeta)));
  head.bindAll({relation.Name, relation.Table, relation.ForeignTable, relation.Attributes});
  if (!head.exec()) return head.resultCode();
  int ordinal = 0;
  for (const RelationFieldDef& pair : relation.Fields) {
    Query row(connection, QStringLiteral("INSERT INTO %1 (relation_name, ordinal, field_name, "
                                         "foreign_name) VALUES (?, ?, ?, ?)")
                              .arg(quoted(RelationFieldsMeta)));
    row.bindAll({relation.Name, ++ordinal, pair.Name, pair.ForeignName});
    if (!row.exec()) return row.resultCode();
  }
  return SQLITE_OK;
}

// Matches under the engine's collation and returns the name as stored, so "orders" finds "Orders".
// Engine and SQLite tables are hidden even when asked for by exact name. rc is SQLITE_ROW when
// found and SQLITE_DONE when not.
std::optional<QString> storedTableName(Connection& connection, const QString& name, int& rc) {
  Query query(connection, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                                         "name = ? COLLATE VORLANE_CASEFOLD"));
  query.bind(name);
  const bool found = query.next();
  rc = query.resultCode();
  if (!found || isSystemTable(query.text(0))) return std::nullopt;
  return query.text(0);
}

std::optional<TableDef> readTable(Connection& connection, const QString& name, int& rc) {
  const std::optional<QString> stored = storedTableName(connection, name, rc);
  if (!stored || !ok(rc)) return std::nullopt;
  TableDef table;
  table.Name = *stored;

  // Both maps are keyed by the upper-cased name, so the lookups below match whatever case the
  // metadata rows and SQLite's names use.
  QHash<QString, FieldDef> described;
  QHash<QString, QPair<bool, bool>> indexFlags;  // primary, ignore nulls
  // Without metadata tables, every column takes its type from its declared type and every index
  // flag stays false.
  if (hasMetadata(connection, rc)) {
    Query fields(connection, QStringLiteral("SELECT field_name, type, size, attributes, "
                                            "allow_zero_length FROM %1 WHERE table_name = ?")
                                 .arg(quoted(FieldsMeta)));
    fields.bind(table.Name);
    while (fields.next()) {
      FieldDef field{fields.text(0), int(fields.integer(1)), int(fields.integer(2)),
                     int(fields.integer(3)), fields.integer(4) != 0};
      described.insert(field.Name.toUpper(), field);
    }
    // The comma expression stores the failing code in rc and then returns nothing.
    if (fields.failed()) return rc = fields.resultCode(), std::nullopt;
    Query indexes(connection, QStringLiteral("SELECT index_name, is_primary, ignore_nulls FROM %1 "
                                             "WHERE table_name = ?")
                                  .arg(quoted(IndexesMeta)));
    indexes.bind(table.Name);
    while (indexes.next())
      indexFlags.insert(indexes.text(0).toUpper(), {indexes.integer(1) != 0, indexes.integer(2) != 0});
    if (indexes.failed()) return rc = indexes.resultCode(), std::nullopt;
  }
  // Catches a failure of hasMetadata's own lookup, which leaves both maps empty.
  if (!ok(rc)) return std::nullopt;

  Query columns(connection, QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
  columns.bind(table.Name);
  while (columns.next()) {
    const QString column = columns.text(0);
    // A metadata row takes precedence; the declared type is used only when there is none. The name
    // is then reset to the column's case as SQLite has it.
    FieldDef field = described.value(column.toUpper(), fieldFromDeclaredType(column, columns.text(1)));
    field.Name = column;
    // The declared collation decides the case rule: BINARY sets ExactCase and NOCASE sets
    // OldComparison, while TextCollation sets neither. If the call fails or gives no collation,
    // both flags keep the values they had.
    if (field.Type == dtText || field.Type == dtMemo) {
      const char* collation = nullptr;
      if (sqlite3_table_column_metadata(connection.handle(), "main", table.Name.toUtf8().constData(),
                                        column.toUtf8().constData(), nullptr, &collation, nullptr, nullptr,
                                        nullptr) == SQLITE_OK &&
          collation) {
        field.ExactCase = qstricmp(collation, "BINARY") == 0;
        field.OldComparison = qstricmp(collation, "NOCASE") == 0;
      }
    }
    table.Fields << field;
  }
  if (columns.failed()) return rc = columns.resultCode(), std::nullopt;

  // The join keeps only indexes that have SQL text, which leaves out the indexes SQLite makes
  // itself for UNIQUE and PRIMARY KEY constraints. They come in the order of their schema rows.
  Query indexes(connection,
                QStringLiteral("SELECT s.name, l.\"unique\" FROM sqlite_schema AS s JOIN "
                               "pragma_index_list(?) AS l ON l.name = s.name WHERE s.type = 'index' "
                               "AND s.sql IS NOT NULL ORDER BY s.rowid"));
  indexes.bind(table.Name);
  const QString prefix = table.Name + QLatin1Char('.');
  while (indexes.next()) {
    IndexDef index;
    const QString fileName = indexes.text(0);
    // A "<table>." prefix is stripped regardless of case; a name without it is kept whole.
    index.Name = fileName.startsWith(prefix, Qt::CaseInsensitive) ? fileName.mid(prefix.size()) : fileName;
    index.Unique = indexes.integer(1) != 0;
    // An index with no metadata row gets false for both Primary and IgnoreNulls.
    const auto flags = indexFlags.value(index.Name.toUpper());
    index.Primary = flags.first;
    index.IgnoreNulls = flags.second;
    // Key columns are listed in their position within the index.
    Query keys(connection, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    keys.bind(fileName);
    while (keys.next()) index.Fields << keys.text(0);
    if (keys.failed()) return rc = keys.resultCode(), std::nullopt;
    table.Indexes << index;
  }
  rc = indexes.resultCode();
  if (indexes.failed()) return std::nullopt;
  return table;
}

namespace {

// Takes the relation by value, appends its field pairs in ordinal order and returns it. rc ends at
// SQLITE_DONE on success.
std::optional<RelationDef> readRelationFields(Connection& connection, RelationDef relation, int& rc) {
  Query fields(connection, QStringLiteral("SELECT field_name, foreign_name FROM %1 WHERE "
                                          "relation_name = ? ORDER BY ordinal")
                               .arg(quoted(RelationFieldsMeta)));
  fields.bind(relation.Name);
  while (fields.next()) relation.Fields << RelationFieldDef{fields.text(0), fields.text(1)};
  rc = fields.resultCode();
  if (fields.failed()) return std::nullopt;
  return relation;
}

}  // namespace

std::optional<RelationDef> readRelation(Connection& connection, const QString& name, int& rc) {
  // With no metadata tables there are no relations; rc then holds hasMetadata's code.
  if (!hasMetadata(connection, rc)) return std::nullopt;
  Query query(connection, QStringLiteral("SELECT relation_name, table_name, foreign_table, attributes "
                                         "FROM %1 WHERE relation_name = ?")
                              .arg(quoted(RelationsMeta)));
  // relation_name is declared with TextCollation, so this lookup ignores letter case.
  query.bind(name);
  if (!query.next()) {
    rc = query.resultCode();
    return std::nullopt;
  }
  // The fields are filled by readRelationFields, which takes its own query.
  RelationDef relation{query.text(0), query.text(1), query.text(2), int(query.integer(3)), {}};
  return readRelationFields(connection, relation, rc);
}

// Collects every relation whose foreign_table matches, compared under TextCollation so case is
// ignored, in the order the relations were written.
QList<RelationDef> relationsInto(Connection& connection, const QString& foreignTable, int& rc) {
  QList<RelationDef> relations;
  if (!hasMetadata(connection, rc)) return relations;
  // The heads are read in a closed scope, so their query is released before each relation's fields
  // are read.
  QList<RelationDef> heads;
  {
    Query query(connection, QStringLiteral("SELECT relation_name, table_name, foreign_table, "
                                           "attributes FROM %1 WHERE foreign_table = ? ORDER BY rowid")
                                .arg(quoted(RelationsMeta)));
    query.bind(foreignTable);
    while (query.next())
      heads << RelationDef{query.text(0), query.text(1), query.text(2), int(query.integer(3)), {}};
    rc = query.resultCode();
    if (query.failed()) return relations;
  }
  for (const RelationDef& head : heads) {
    const auto relation = readRelationFields(connection, head, rc);
    // A failure reading any relation's fields discards them all and returns an empty list, with rc
    // holding the failing code.
    if (!relation) return {};
    relations << *relation;
  }
  return relations;
}

// Names come sorted without regard to case, with engine and SQLite tables left out. rc ends at
// SQLITE_DONE on success.
QStringList tableNames(Connection& connection, int& rc) {
  QStringList names;
  Query query(connection,
              QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name COLLATE VORLANE_CASEFOLD"));
  while (query.next()) {
    if (!isSystemTable(query.text(0))) names << query.text(0);
  }
  rc = query.resultCode();
  return names;
}

// Returns the relations in the order they were written; the list is empty when there are no
// metadata tables.
QStringList relationNames(Connection& connection, int& rc) {
  QStringList names;
  if (!hasMetadata(connection, rc)) return names;
  Query query(connection,
              QStringLiteral("SELECT relation_name FROM %1 ORDER BY rowid").arg(quoted(RelationsMeta)));
  while (query.next()) names << query.text(0);
  rc = query.resultCode();
  return names;
}

}  // namespace platform::jet::detail
