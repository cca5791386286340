/*
 * Checks how schema definitions map onto the SQLite file: the declared type and collation of each
 * column type, table-qualified index names, relations stored as foreign keys, and refusals of bad
 * definitions. It also covers changes to columns, indexes and relations of tables that already
 * hold rows, which rebuild the table. Many tests inspect the file with raw or write through plain
 * SQLite connections, and compare file bytes before and after a refused change to prove nothing
 * was written. The last tests check that SQLite alone refuses work that needs the engine's text
 * comparison, and what a rebuild keeps or refuses.
 */
#include "JetTestSupport.h"
#include "testsupport/SqliteRows.h"

#include <sqlite3.h>

#include <QFile>

#include <functional>

namespace jettest {
namespace {

using SchemaTest = JetTest;

// Runs SQL that writes, with SQLite itself and foreign keys as the statement text sets them.
void write(const QString& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
  // Registering the comparison lets statements on the engine's text columns and indexes run.
  // sqlite3_free accepts the null message left by a successful exec.
  RegisterTextComparison(db);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
  sqlite3_free(message);
  sqlite3_close(db);
}

// One column of each engine type, plus text with an explicit size of 35, text of default size that
// allows empty text, and a memo. It is built twice so the read-back can be compared with a fresh
// copy.
TableDef everyType() {
  return {QStringLiteral("Everything"),
          {counter("ID"), field("b", dtBoolean), field("y", dtByte), field("i", dtInteger),
           field("l", dtLong), field("c", dtCurrency), field("s", dtSingle), field("d", dtDouble),
           field("dt", dtDate), field("t", dtText, 35), field("tz", dtText, 0, true),
           field("m", dtMemo, 0, true)},
          {}};
}

TEST_F(SchemaTest, EachFieldTypeHasItsOwnDeclaredTypeAndReadsBack) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef(everyType())) << db->LastError().Description.toStdString();
  // The declared SQL types, in column order; the text column declared without a size gets
  // VARCHAR(50), from DefaultTextSize.
  EXPECT_EQ(raw(path("test.db"), "SELECT type FROM pragma_table_info('Everything') ORDER BY cid"),
            QStringList({"INTEGER", "BOOLEAN", "TINYINT", "SMALLINT", "INTEGER", "CURRENCY", "FLOAT",
                         "DOUBLE", "DATETIME", "VARCHAR(35)", "VARCHAR(50)", "LONGTEXT"}));
  // The counter becomes SQLite's INTEGER PRIMARY KEY AUTOINCREMENT, and text and memo columns
  // carry the engine's own named collation rather than a stock one.
  const QString sql = raw(path("test.db"), "SELECT sql FROM sqlite_schema WHERE name = 'Everything'").value(0);
  EXPECT_TRUE(sql.contains(R"("ID" INTEGER PRIMARY KEY AUTOINCREMENT)"));
  EXPECT_TRUE(sql.contains(R"("t" VARCHAR(35) COLLATE VORLANE_CASEFOLD)"));
  EXPECT_TRUE(sql.contains(R"("m" LONGTEXT COLLATE VORLANE_CASEFOLD)"));

  // The lookup ignores letter case but returns the stored spelling. Every field round-trips its
  // type, attributes and zero-length flag, and only text reports a size, filled in with
  // DefaultTextSize when declared as 0.
  const auto table = db->TableDefs("EVERYTHING");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Name, QStringLiteral("Everything"));
  const TableDef declared = everyType();
  ASSERT_EQ(table->Fields.size(), declared.Fields.size());
  for (int i = 0; i < declared.Fields.size(); ++i) {
    const FieldDef& want = declared.Fields[i];
    const FieldDef& got = table->Fields[i];
    EXPECT_EQ(got.Name, want.Name);
    EXPECT_EQ(got.Type, want.Type) << want.Name.toStdString();
    EXPECT_EQ(got.Size, want.Type == dtText ? (want.Size ? want.Size : DefaultTextSize) : 0);
    EXPECT_EQ(got.AllowZeroLength, want.AllowZeroLength);
    EXPECT_EQ(got.Attributes, want.Attributes);
  }
  EXPECT_EQ(db->TableDefNames(), QStringList{"Everything"});
}

TEST_F(SchemaTest, IndexesAreQualifiedInTheFileAndReportedAsDeclared) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef({"People",
                                  {counter(), field("code", dtInteger), field("name", dtText, 20)},
                                  {index("PrimaryKey", {"id"}, true, true), index("CodeName", {"code", "name"}),
                                   index("name", {"name"}, true)}}));
  // In the file each index is named Table.Index, so two tables can share index names, and
  // TableDefs removes the prefix. The sql IS NOT NULL filter leaves out indexes that SQLite makes
  // by itself, which have no SQL text.
  EXPECT_EQ(raw(path("test.db"), "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'People' "
                                 "AND sql IS NOT NULL ORDER BY name"),
            QStringList({"People.CodeName", "People.PrimaryKey", "People.name"}));
  const auto table = db->TableDefs("People");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->Indexes.size(), 3);
  const IndexDef* primary = table->Index("primarykey");
  ASSERT_TRUE(primary);
  EXPECT_EQ(primary->Name, QStringLiteral("PrimaryKey"));
  // A primary index reports Unique and IgnoreNulls, as the index() helper set them.
  EXPECT_TRUE(primary->Primary && primary->Unique && primary->IgnoreNulls);
  const IndexDef* pair = table->Index("CodeName");
  EXPECT_FALSE(pair->Primary || pair->Unique);
  EXPECT_EQ(pair->Fields, QStringList({"code", "name"}));
  EXPECT_TRUE(table->Index("name")->Unique);

  // Another table may use the same index names.
  EXPECT_TRUE(db->AppendTableDef({"Places", {counter(), field("name", dtText)}, {index("name", {"name"})}}));
  // Places already has an index called name, as People does, and PrimaryKey, also used by People,
  // must be accepted as well.
  EXPECT_TRUE(db->AppendIndex("Places", index("PrimaryKey", {"id"}, true, true)));
  EXPECT_EQ(db->TableDefs("Places")->Indexes.size(), 2);
}

TEST_F(SchemaTest, RelationsBecomeForeignKeysAndKeepTheirNamesAttributesAndPairs) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef({"Parent", {counter(), field("name", dtText)}, {index("PrimaryKey", {"id"}, true, true)}}));
  ASSERT_TRUE(db->AppendTableDef({"Child", {counter(), field("parent_id", dtLong)}, {}}));
  const RelationDef relation{"Parent->Child", "Parent", "Child", raDeleteCascade | raUpdateCascade | raRight,
                             {{"id", "Parent_ID"}}};
  // The relation must appear as a foreign key on Child with CASCADE on both delete and update.
  // Relations returns its name, tables and attributes, and the foreign column spelled as given,
  // Parent_ID, although the column is parent_id.
  ASSERT_TRUE(db->AppendRelation(relation)) << db->LastError().Description.toStdString();
  const auto back = db->Relations("parent->child");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Name, relation.Name);
  EXPECT_EQ(back->Table, QStringLiteral("Parent"));
  EXPECT_EQ(back->ForeignTable, QStringLiteral("Child"));
  EXPECT_EQ(back->Attributes, relation.Attributes);
  ASSERT_EQ(back->Fields.size(), 1);
  EXPECT_EQ(back->Fields[0].ForeignName, QStringLiteral("Parent_ID"));  // letter case kept
  EXPECT_EQ(raw(path("test.db"), "SELECT \"table\" || ':' || on_delete || ':' || on_update FROM "
                                 "pragma_foreign_key_list('Child')"),
            QStringList{"Parent:CASCADE:CASCADE"});
  EXPECT_EQ(db->RelationNames(), QStringList{"Parent->Child"});
  EXPECT_FALSE(db->Relations("absent"));
  // A missing relation returns null and sets errItemNotFound.
  EXPECT_EQ(db->LastError().Number, errItemNotFound);
}

TEST_F(SchemaTest, MistakenDefinitionsAreRefused) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef({"T", {counter(), field("a", dtText), field("n", dtLong)}, {}}));
  ASSERT_TRUE(db->AppendTableDef({"U", {field("t_id", dtLong)}, {}}));
  // Names clash without regard to letter case: t with T, X with x, P with p, A with a, and r with
  // R. A text size of 300 exceeds MaxTextSize, and the pair on T.n is refused because no unique
  // index covers n.
  const QList<QPair<std::function<bool()>, int>> cases = {
      {[&] { return db->AppendTableDef({"t", {field("x", dtLong)}, {}}); }, errTableExists},
      {[&] { return db->AppendTableDef({"V", {field("x", dtLong), field("X", dtText)}, {}}); }, errFieldDefinedTwice},
      {[&] { return db->AppendTableDef({"V.W", {field("x", dtLong)}, {}}); }, errInvalidName},
      {[&] { return db->AppendTableDef({"V", {field("rowid", dtLong)}, {}}); }, errInvalidName},
      {[&] { return db->AppendTableDef({"V", {}, {}}); }, errNoFieldDefined},
      {[&] { return db->AppendTableDef({"V", {field("x", 99)}, {}}); }, errInvalidFieldType},
      {[&] { return db->AppendTableDef({"V", {field("x", dtText, 300)}, {}}); }, errInvalidArgument},
      {[&] { return db->AppendTableDef({"V", {counter("a"), counter("b")}, {}}); }, errInvalidArgument},
      {[&] { return db->AppendTableDef({"V", {field("x", dtLong)}, {index("k", {"y"})}}); }, errItemNotFound},
      {[&] { return db->AppendTableDef({"V", {field("x", dtLong)}, {index("k", {})}}); }, errNoFieldDefined},
      {[&] { return db->AppendIndex("T", index("p", {"a"}, true, true)) && db->AppendIndex("T", index("q", {"n"}, true, true)); },
       errPrimaryKeyExists},
      {[&] { return db->AppendIndex("T", index("P", {"n"})); }, errIndexExists},
      {[&] { return db->AppendField("T", field("A", dtLong)); }, errFieldDefinedTwice},
      {[&] { return db->AppendRelation({"R", "T", "Missing", 0, {{"id", "t_id"}}}); }, errObjectNotFound},
      {[&] { return db->AppendRelation({"R", "T", "U", 0, {{"id", "nope"}}}); }, errItemNotFound},
      {[&] { return db->AppendRelation({"R", "T", "U", 0, {}}); }, errNoFieldDefined},
      {[&] { return db->AppendRelation({"R", "T", "U", 0, {{"n", "t_id"}}}); }, errNoUniqueIndex},
      {[&] {
         RelationDef relation{"R", "T", "U", 0, {{"id", "t_id"}}};
         // If R is already refused, the lambda returns true so the case fails visibly; otherwise r
         // must clash with R.
         if (!db->AppendRelation(relation)) return true;
         relation.Name = "r";
         return db->AppendRelation(relation);
       },
       errObjectExists},
  };
  for (int i = 0; i < cases.size(); ++i) {
    EXPECT_FALSE(cases[i].first()) << "case " << i;
    EXPECT_EQ(db->LastError().Number, cases[i].second) << "case " << i;
  }
  // No refused case left a table behind, V included.
  EXPECT_EQ(db->TableDefNames(), QStringList({"T", "U"}));
}

// Adding a counter to a table with rows numbers the existing rows 1 and 2 in stored order, and the
// unique index on name is built over rows that are already there.
TEST_F(SchemaTest, ColumnsAndIndexesJoinTablesThatHoldRows) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef({"T", {field("name", dtText)}, {}}));
  auto rs = db->OpenRecordset("T");
  for (const char* name : {"a", "b"}) {
    rs->AddNew();
    rs->setValue("name", name);
    ASSERT_TRUE(rs->Update());
  }
  ASSERT_TRUE(db->AppendField("T", field("note", dtText, 5, false)));
  ASSERT_TRUE(db->AppendField("T", counter()));  // rebuilds the table around the new key
  ASSERT_TRUE(db->AppendIndex("T", index("name", {"name"}, true)));
  const auto table = db->TableDefs("T");
  ASSERT_EQ(table->Fields.size(), 3);
  EXPECT_EQ(table->Field("note")->Size, 5);
  // Worked: a was stored first and gets id 1, b gets id 2.
  EXPECT_EQ(raw(path("test.db"), "SELECT name || ':' || id FROM T ORDER BY id"), QStringList({"a:1", "b:2"}));
}

// The relation is added to C while C holds rows. The rebuild must keep ids 1 and 2 and the
// AUTOINCREMENT counter, so the next row gets 4, not 3.
TEST_F(SchemaTest, ARelationOnRowsIsCheckedAndKeepsThemAndTheCounter) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef({"P", {counter()}, {}}));
  ASSERT_TRUE(db->AppendTableDef({"C", {counter(), field("p_id", dtLong)}, {index("p_id", {"p_id"})}}));
  auto parent = db->OpenRecordset("P");
  auto child = db->OpenRecordset("C");
  parent->AddNew();
  ASSERT_TRUE(parent->Update());
  for (int i = 0; i < 3; ++i) {
    child->AddNew();
    child->setValue("p_id", parent->LastModified());
    ASSERT_TRUE(child->Update());
  }
  ASSERT_TRUE(child->setBookmark(3));
  ASSERT_TRUE(child->Delete());  // the highest id is gone; it must not come back

  const RelationDef relation{"P->C", "P", "C", raDeleteCascade, {{"id", "p_id"}}};
  ASSERT_TRUE(db->BeginTrans());
  // Adding a relation to a table that holds rows is refused inside a transaction.
  EXPECT_FALSE(db->AppendRelation(relation));
  EXPECT_EQ(db->LastError().Number, errNotSupportedInTransaction);
  ASSERT_TRUE(db->Rollback());

  ASSERT_TRUE(db->AppendRelation(relation)) << db->LastError().Description.toStdString();
  EXPECT_EQ(raw(path("test.db"), "SELECT id FROM C ORDER BY id"), QStringList({"1", "2"}));
  // The rebuild keeps C's only index, p_id.
  EXPECT_EQ(db->TableDefs("C")->Indexes.size(), 1);
  child = db->OpenRecordset("C");
  child->AddNew();
  child->setValue("p_id", 1);
  ASSERT_TRUE(child->Update());
  // Ids 1 to 3 were given out before, and 3 was deleted, so the counter continues at 4.
  EXPECT_EQ(child->LastModified(), 4);

  // Rows that break a new relation refuse it and leave the file as it was.
  ASSERT_TRUE(db->AppendTableDef({"D", {field("p_id", dtLong)}, {}}));
  auto orphan = db->OpenRecordset("D");
  orphan->AddNew();
  orphan->setValue("p_id", 42);
  ASSERT_TRUE(orphan->Update());
  const QByteArray before = fileBytes(path("test.db"));
  // D holds p_id 42, and P has no row 42, so the new relation fails its check; both the file bytes
  // and the relation list stay unchanged.
  EXPECT_FALSE(db->AppendRelation({"P->D", "P", "D", 0, {{"id", "p_id"}}}));
  EXPECT_EQ(db->LastError().Number, errRelatedRecordRequired);
  EXPECT_EQ(fileBytes(path("test.db")), before);
  EXPECT_FALSE(db->Relations("P->D"));
}

TEST_F(SchemaTest, ExistingColumnsIndexesAndRelationsChangeKeepingRows) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef({"P", {counter(), field("code", dtInteger)}, {index("code", {"code"}, true)}}));
  ASSERT_TRUE(db->AppendTableDef({"C", {counter(), field("p_id", dtLong), field("note", dtText, 8)},
                                  {index("p_id", {"p_id"})}}));
  ASSERT_TRUE(db->AppendRelation({"P->C", "P", "C", raDeleteCascade, {{"id", "p_id"}}}));
  // Rows are inserted through plain SQLite with explicit ids, so the tests below can name them.
  write(path("test.db"), "INSERT INTO P (id, code) VALUES (1, 10), (2, 20)");
  write(path("test.db"), "INSERT INTO C (id, p_id, note) VALUES (1, 1, 'x'), (2, 2, 'y')");

  // Inside a transaction a table with rows is rebuilt only with foreign keys off.
  ASSERT_TRUE(db->BeginTrans());
  // Rebuilding P, which holds rows, is refused inside a transaction while foreign keys are on, and
  // foreign keys cannot be switched off within one.
  EXPECT_FALSE(db->AlterField("P", field("code", dtLong)));
  EXPECT_EQ(db->LastError().Number, errNotSupportedInTransaction);
  EXPECT_FALSE(db->setForeignKeys(false));
  ASSERT_TRUE(db->Rollback());
  // With foreign keys off, the rebuilds below run inside one transaction, and CheckForeignKeys
  // verifies the rows before the commit.
  ASSERT_TRUE(db->setForeignKeys(false));
  EXPECT_FALSE(db->ForeignKeys());
  ASSERT_TRUE(db->BeginTrans());
  // The parent is rebuilt: its cascade must not reach the children.
  ASSERT_TRUE(db->AlterField("P", field("code", dtLong)));
  // A size of 0 here keeps the column's existing size 8, as checked below, while AllowZeroLength
  // changes.
  ASSERT_TRUE(db->AlterField("C", field("note", dtText, 0, true)));
  // note is added after p_id as the index's second key.
  ASSERT_TRUE(db->AppendIndexField("C", "p_id", "note"));
  // Empty table names in AlterRelation keep the relation's tables, P and C, as checked below.
  ASSERT_TRUE(db->AlterRelation({"P->C", "", "", raDeleteCascade | raUpdateCascade, {{"id", "p_id"}}}));
  ASSERT_TRUE(db->CheckForeignKeys());
  ASSERT_TRUE(db->CommitTrans());
  ASSERT_TRUE(db->setForeignKeys(true));

  EXPECT_EQ(db->TableDefs("P")->Field("code")->Type, dtLong);
  EXPECT_TRUE(db->TableDefs("C")->Field("note")->AllowZeroLength);
  EXPECT_EQ(db->TableDefs("C")->Field("note")->Size, 8);
  EXPECT_EQ(db->TableDefs("C")->Index("p_id")->Fields, QStringList({"p_id", "note"}));
  const auto relation = db->Relations("P->C");
  EXPECT_EQ(relation->Attributes, raDeleteCascade | raUpdateCascade);
  EXPECT_EQ(relation->Table, "P");
  // Worked: id, p_id and note joined give 11x and 22y, so the rebuilds kept every row.
  EXPECT_EQ(raw(path("test.db"), "SELECT id || p_id || note FROM C ORDER BY id"), QStringList({"11x", "22y"}));
  // The update cascade, now on, moves C's second row from parent 2 to 5 when P's id changes; this
  // write turns foreign keys on for its own connection.
  write(path("test.db"), "PRAGMA foreign_keys = ON; UPDATE P SET id = 5 WHERE id = 2");
  EXPECT_EQ(raw(path("test.db"), "SELECT p_id FROM C ORDER BY id"), QStringList({"1", "5"}));

  // Refusals: a missing column or index, a key column twice, a pair naming a missing column,
  // and rows that break a changed relation.
  EXPECT_FALSE(db->AlterField("C", field("missing", dtLong)));
  EXPECT_EQ(db->LastError().Number, errItemNotFound);
  EXPECT_FALSE(db->AppendIndexField("C", "missing", "note"));
  EXPECT_EQ(db->LastError().Number, errItemNotFound);
  // NOTE is already a key of p_id, matched without regard to letter case.
  EXPECT_FALSE(db->AppendIndexField("C", "p_id", "NOTE"));
  EXPECT_EQ(db->LastError().Number, errFieldDefinedTwice);
  EXPECT_FALSE(db->AlterRelation({"P->C", "", "", 0, {{"id", "nothing"}}}));
  EXPECT_EQ(db->LastError().Number, errItemNotFound);
  // The write helper's connection does not turn foreign keys on here, so the orphan row with p_id
  // 99 is stored. Switching the relation to raDontEnforce accepts it, while turning enforcement
  // back on fails on that row and writes nothing.
  write(path("test.db"), "INSERT INTO C (id, p_id, note) VALUES (3, 99, 'z')");
  ASSERT_TRUE(db->AlterRelation({"P->C", "", "", raDontEnforce, {{"id", "p_id"}}}));
  const QByteArray before = fileBytes(path("test.db"));
  EXPECT_FALSE(db->AlterRelation({"P->C", "", "", 0, {{"id", "p_id"}}}));
  EXPECT_EQ(db->LastError().Number, errRelatedRecordRequired);
  EXPECT_EQ(fileBytes(path("test.db")), before);
}

TEST_F(SchemaTest, ATableMadeElsewhereIsReadFromItsDeclaredTypes) {
  create()->Close();
  {
    auto db = m_engine.OpenDatabase(path("test.db"));
    ASSERT_TRUE(db);
  }
  // Written with SQLite alone: no metadata rows describe it.
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path("test.db")).constData(), &handle), 0);
  sqlite3_exec(handle, "CREATE TABLE Foreign1 (a SMALLINT, b VARCHAR(12), c LONGTEXT, d REAL)", nullptr, nullptr, nullptr);
  sqlite3_close(handle);
  // This table has no engine metadata, so its definition comes from the declared types: SMALLINT
  // gives dtInteger, VARCHAR(12) gives text of size 12, LONGTEXT gives memo and REAL gives
  // dtDouble.
  auto db = m_engine.OpenDatabase(path("test.db"));
  const auto table = db->TableDefs("Foreign1");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Field("a")->Type, dtInteger);
  EXPECT_EQ(table->Field("b")->Type, dtText);
  EXPECT_EQ(table->Field("b")->Size, 12);
  EXPECT_EQ(table->Field("c")->Type, dtMemo);
  EXPECT_EQ(table->Field("d")->Type, dtDouble);
}

// What SQLite alone makes of a file: the rows of PRAGMA integrity_check, or its error.
QStringList stockIntegrityCheck(const QString& file) {
  sqlite3* db = nullptr;
  // This connection has no comparison registered, so SQLite reports whatever it cannot do without
  // the engine.
  sqlite3_open(QFile::encodeName(file).constData(), &db);
  return vorlane::test::firstColumnAndClose(db, "PRAGMA integrity_check");
}

// The engine's comparison has a name of its own: SQLite alone (its shell, VACUUM, integrity_check)
// refuses what needs it instead of taking the engine's order of non-ASCII names for damage, and
// a stock VACUUM cannot reorder an index so that the engine's seeks miss.
TEST_F(SchemaTest, SqliteAloneRefusesTheEnginesTextOrderInsteadOfMisreadingIt) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef({"Names", {counter(), field("name", dtText, 40)}, {index("name", {"name"}, true)}}));
  const QStringList names = {"Zebra", "Äpfel", "ärger", "banana", "Österreich", "öl", "Ångström", "éclair"};
  auto rs = db->OpenRecordset("Names");
  for (const QString& name : names) {
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->setValue("name", name));
    ASSERT_TRUE(rs->Update()) << rs->LastError().Description.toStdString();
  }
  rs.reset();
  db->Close();
  // No column uses NOCASE, the former comparison.
  EXPECT_FALSE(raw(path("test.db"), "SELECT sql FROM sqlite_schema").join(' ').contains("NOCASE"));
  // With the comparison registered, raw's integrity check finds the index in order.
  EXPECT_EQ(raw(path("test.db"), "PRAGMA integrity_check"), QStringList{"ok"});

  const QStringList stock = stockIntegrityCheck(path("test.db"));
  // Without the comparison, the stock check must not report the index as damaged; its rows are
  // checked only for not mentioning an index.
  EXPECT_FALSE(stock.join(' ').contains("index")) << stock.join('\n').toStdString();
  const QByteArray before = fileBytes(path("test.db"));
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path("test.db")).constData(), &handle), SQLITE_OK);
  // VACUUM on a plain connection must fail, because it needs the comparison, and must leave the
  // bytes unchanged.
  EXPECT_NE(sqlite3_exec(handle, "VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(handle);
  EXPECT_EQ(fileBytes(path("test.db")), before);

  db = m_engine.OpenDatabase(path("test.db"));
  ASSERT_TRUE(db);
  rs = db->OpenRecordset("Names");
  ASSERT_TRUE(rs->setIndex("name"));
  for (const QString& name : names) {
    // Seeking each name in upper case finds the stored spelling, so the index order still matches
    // the engine's case folding, non-ASCII letters included.
    EXPECT_TRUE(rs->Seek("=", {name.toUpper()})) << name.toStdString();
    EXPECT_EQ(rs->Value("name").toString(), name);
  }
}

// A rebuild keeps what the engine did not make exactly as it was: an undeclared column with its
// NOT NULL and DEFAULT, a trigger, a view on the table (and every column type of the engine).
TEST_F(SchemaTest, ARebuildKeepsWhatTheEngineDidNotMake) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef(everyType()));
  ASSERT_TRUE(db->AppendTableDef({"T", {counter(), field("code", dtInteger), field("name", dtText, 20)}, {}}));
  // Things made with plain SQLite around T: an extra column with NOT NULL and a default, a Log
  // table, a trigger and a view on T.
  write(path("test.db"),
        "INSERT INTO T (code, name) VALUES (1, 'one'), (2, 'two');"
        "ALTER TABLE T ADD COLUMN extra VARCHAR(9) NOT NULL DEFAULT 'none';"
        "CREATE TABLE Log (what TEXT);"
        "CREATE TRIGGER \"T added\" AFTER INSERT ON T BEGIN INSERT INTO Log VALUES (new.name); END;"
        "CREATE VIEW \"T names\" AS SELECT name, extra FROM T;");
  const QString keptSql = "SELECT sql FROM sqlite_schema WHERE type IN ('trigger', 'view') ORDER BY name";
  const QStringList kept = raw(path("test.db"), keptSql);
  ASSERT_EQ(kept.size(), 2);

  // Altering code rebuilds T. The trigger and view SQL must read back unchanged, and extra must
  // keep its NOT NULL and default.
  ASSERT_TRUE(db->AlterField("T", field("code", dtLong))) << db->LastError().Description.toStdString();
  // Altering a column of Everything rebuilds a table that has one column of each engine type.
  ASSERT_TRUE(db->AlterField("Everything", field("t", dtText, 35, true)));
  EXPECT_EQ(db->TableDefs("T")->Field("code")->Type, dtLong);
  EXPECT_EQ(raw(path("test.db"), "SELECT \"notnull\" || ' ' || dflt_value FROM pragma_table_info('T') WHERE name = 'extra'"),
            QStringList{"1 'none'"});
  EXPECT_EQ(raw(path("test.db"), keptSql), kept);
  write(path("test.db"), "INSERT INTO T (code, name) VALUES (3, 'three')");
  // The trigger still fires after the rebuild; only three is logged, because one and two were
  // inserted before the trigger existed.
  EXPECT_EQ(raw(path("test.db"), "SELECT what FROM Log"), QStringList{"three"});
  EXPECT_EQ(raw(path("test.db"), "SELECT name || '/' || extra FROM \"T names\" ORDER BY name"),
            QStringList({"one/none", "three/none", "two/none"}));
}

// What a rebuild could not keep refuses it, naming it, and leaves the file as it was: here the
// checks of a column that the engine would make again without them.
TEST_F(SchemaTest, ARebuildThatWouldLoseSomethingIsRefusedNamingIt) {
  create()->Close();
  write(path("test.db"),
        "CREATE TABLE Raw (code SMALLINT NOT NULL DEFAULT 0 CHECK (code >= 0), note VARCHAR(20));"
        "INSERT INTO Raw VALUES (1, 'a');");
  auto db = m_engine.OpenDatabase(path("test.db"));
  ASSERT_TRUE(db);
  const QByteArray before = fileBytes(path("test.db"));
  // Raw's code column has a CHECK that the engine would not make again, so changing it fails with
  // errEngine naming the column and writes nothing. note can be made again as it stands, so it
  // changes and keeps the row 1, a.
  EXPECT_FALSE(db->AlterField("Raw", field("code", dtLong)));
  EXPECT_EQ(db->LastError().Number, errEngine);
  EXPECT_TRUE(db->LastError().Description.contains("column 'code'")) << db->LastError().Description.toStdString();
  EXPECT_EQ(fileBytes(path("test.db")), before);
  // A column the engine makes again as it stands is changed.
  EXPECT_TRUE(db->AlterField("Raw", field("note", dtText, 20, true))) << db->LastError().Description.toStdString();
  EXPECT_EQ(raw(path("test.db"), "SELECT code || note FROM Raw"), QStringList{"1a"});
}

}  // namespace
}  // namespace jettest
