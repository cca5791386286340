#include "platform/jet/Schema.h"

#include <sqlite3.h>

#include <QRegularExpression>

namespace platform::jet::detail {

namespace {

bool ok(int rc) { return rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW; }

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
  static const QList<QPair<QString, int>> exact = {
      {QStringLiteral("BOOLEAN"), dtBoolean}, {QStringLiteral("TINYINT"), dtByte},
      {QStringLiteral("SMALLINT"), dtInteger}, {QStringLiteral("INTEGER"), dtLong},
      {QStringLiteral("CURRENCY"), dtCurrency}, {QStringLiteral("FLOAT"), dtSingle},
      {QStringLiteral("DOUBLE"), dtDouble}, {QStringLiteral("DATETIME"), dtDate},
      {QStringLiteral("LONGTEXT"), dtMemo}};
  FieldDef field;
  field.Name = name;
  const QString type = declared.trimmed().toUpper();
  for (const auto& [text, number] : exact) {
    if (type == text) field.Type = number;
  }
  static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
  if (const auto match = varchar.match(type); match.hasMatch()) {
    field.Type = dtText;
    field.Size = match.captured(1).toInt();
  }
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

QString joinedQuoted(const QStringList& names) {
  QStringList parts;
  for (const QString& name : names) parts << quoted(name);
  return parts.join(QLatin1String(", "));
}

}  // namespace

bool validName(const QString& name) {
  if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char(' '))) return false;
  for (const QChar c : name) {
    if (c.unicode() < 32 || QStringLiteral(".!`[]").contains(c)) return false;
  }
  return true;
}

bool validFieldName(const QString& name) {
  static const QStringList reserved = {QStringLiteral("rowid"), QStringLiteral("oid"),
                                       QStringLiteral("_rowid_")};
  return validName(name) && !reserved.contains(name, Qt::CaseInsensitive);
}

bool isSystemTable(const QString& name) {
  return name.contains(QLatin1Char('!')) || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

QString fileIndexName(const QString& table, const QString& index) {
  return table + QLatin1Char('.') + index;
}

bool isCounter(const FieldDef& field) {
  return field.Type == dtLong && (field.Attributes & faAutoIncrement);
}

int effectiveSize(const FieldDef& field) {
  if (field.Type != dtText) return 0;
  return field.Size > 0 ? field.Size : DefaultTextSize;
}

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

QString columnSql(const FieldDef& field) {
  const QString name = quoted(field.Name);
  QString sql = name + QLatin1Char(' ') + declaredType(field);
  if (isCounter(field)) return sql + QLatin1String(" PRIMARY KEY AUTOINCREMENT");
  if (field.Type == dtText || field.Type == dtMemo) {
    sql += QLatin1String(" COLLATE NOCASE");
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

QString createTableSql(const QString& name, const QList<FieldDef>& fields,
                       const QList<RelationDef>& incoming) {
  QStringList parts;
  for (const FieldDef& field : fields) parts << columnSql(field);
  for (const RelationDef& relation : incoming) {
    if (!(relation.Attributes & raDontEnforce)) parts << foreignKeySql(relation);
  }
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(name), parts.join(QLatin1String(", ")));
}

QString createIndexSql(const QString& table, const IndexDef& index) {
  const bool unique = index.Unique || index.Primary;
  return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
      .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoted(fileIndexName(table, index.Name)),
           quoted(table), joinedQuoted(index.Fields));
}

int createMetadata(Connection& connection) {
  const QStringList statements = {
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (table_name TEXT NOT NULL COLLATE NOCASE, "
                     "field_name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, size INTEGER "
                     "NOT NULL, attributes INTEGER NOT NULL, allow_zero_length INTEGER NOT NULL, "
                     "PRIMARY KEY (table_name, field_name))")
          .arg(quoted(FieldsMeta)),
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (table_name TEXT NOT NULL COLLATE NOCASE, "
                     "index_name TEXT NOT NULL COLLATE NOCASE, is_primary INTEGER NOT NULL, "
                     "ignore_nulls INTEGER NOT NULL, PRIMARY KEY (table_name, index_name))")
          .arg(quoted(IndexesMeta)),
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (relation_name TEXT NOT NULL COLLATE NOCASE "
                     "PRIMARY KEY, table_name TEXT NOT NULL COLLATE NOCASE, foreign_table TEXT NOT "
                     "NULL COLLATE NOCASE, attributes INTEGER NOT NULL)")
          .arg(quoted(RelationsMeta)),
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (relation_name TEXT NOT NULL COLLATE NOCASE, "
                     "ordinal INTEGER NOT NULL, field_name TEXT NOT NULL, foreign_name TEXT NOT "
                     "NULL, PRIMARY KEY (relation_name, ordinal))")
          .arg(quoted(RelationFieldsMeta)),
  };
  for (const QString& sql : statements) {
    Query query(connection, sql, false);
    if (!query.exec()) return query.resultCode();
  }
  return SQLITE_OK;
}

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
  query.bindAll({table, index.Name, index.Primary, index.IgnoreNulls});
  query.exec();
  return query.resultCode();
}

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

std::optional<QString> storedTableName(Connection& connection, const QString& name, int& rc) {
  Query query(connection, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                                         "name = ? COLLATE NOCASE"));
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

  QHash<QString, FieldDef> described;
  QHash<QString, QPair<bool, bool>> indexFlags;  // primary, ignore nulls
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
    if (fields.failed()) return rc = fields.resultCode(), std::nullopt;
    Query indexes(connection, QStringLiteral("SELECT index_name, is_primary, ignore_nulls FROM %1 "
                                             "WHERE table_name = ?")
                                  .arg(quoted(IndexesMeta)));
    indexes.bind(table.Name);
    while (indexes.next())
      indexFlags.insert(indexes.text(0).toUpper(), {indexes.integer(1) != 0, indexes.integer(2) != 0});
    if (indexes.failed()) return rc = indexes.resultCode(), std::nullopt;
  }
  if (!ok(rc)) return std::nullopt;

  Query columns(connection, QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
  columns.bind(table.Name);
  while (columns.next()) {
    const QString column = columns.text(0);
    FieldDef field = described.value(column.toUpper(), fieldFromDeclaredType(column, columns.text(1)));
    field.Name = column;
    table.Fields << field;
  }
  if (columns.failed()) return rc = columns.resultCode(), std::nullopt;

  Query indexes(connection,
                QStringLiteral("SELECT s.name, l.\"unique\" FROM sqlite_schema AS s JOIN "
                               "pragma_index_list(?) AS l ON l.name = s.name WHERE s.type = 'index' "
                               "AND s.sql IS NOT NULL ORDER BY s.rowid"));
  indexes.bind(table.Name);
  const QString prefix = table.Name + QLatin1Char('.');
  while (indexes.next()) {
    IndexDef index;
    const QString fileName = indexes.text(0);
    index.Name = fileName.startsWith(prefix, Qt::CaseInsensitive) ? fileName.mid(prefix.size()) : fileName;
    index.Unique = indexes.integer(1) != 0;
    const auto flags = indexFlags.value(index.Name.toUpper());
    index.Primary = flags.first;
    index.IgnoreNulls = flags.second;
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
  if (!hasMetadata(connection, rc)) return std::nullopt;
  Query query(connection, QStringLiteral("SELECT relation_name, table_name, foreign_table, attributes "
                                         "FROM %1 WHERE relation_name = ?")
                              .arg(quoted(RelationsMeta)));
  query.bind(name);
  if (!query.next()) {
    rc = query.resultCode();
    return std::nullopt;
  }
  RelationDef relation{query.text(0), query.text(1), query.text(2), int(query.integer(3)), {}};
  return readRelationFields(connection, relation, rc);
}

QList<RelationDef> relationsInto(Connection& connection, const QString& foreignTable, int& rc) {
  QList<RelationDef> relations;
  if (!hasMetadata(connection, rc)) return relations;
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
    if (!relation) return {};
    relations << *relation;
  }
  return relations;
}

QStringList tableNames(Connection& connection, int& rc) {
  QStringList names;
  Query query(connection,
              QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name COLLATE NOCASE"));
  while (query.next()) {
    if (!isSystemTable(query.text(0))) names << query.text(0);
  }
  rc = query.resultCode();
  return names;
}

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
