/*
 * Tests CreateSchemaDatabase, which writes a new file from a declared schema. declareLocalTables
 * declares six tables and five cascading relations. The first test creates the file, reads it back
 * through the engine and checks every table, field, index and relation against the declaration,
 * runs a cascading delete, and then declares the schema again and expects CompareSchema to report
 * COMPOK. The other tests cover the optional index on an id column that no key list covers, and
 * failed creations that must leave the folder as it was.
 */
#include "tabulon/Manager.h"

#include "platform/jet/Engine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tabulon {
namespace {

using namespace platform::jet;

// Each relation joins the parent's id to one column of the foreign table, with both update and
// delete cascades switched on.
void addRelation(Database* db, const QString& name, const QString& table, const QString& foreign,
                 const QString& column) {
  Relation* relation = db->AddRelation(name, table, foreign);
  relation->setRelationDeleteCascade(true);
  relation->setRelationUpdateCascade(true);
  relation->AddField("id", column);
}

// Six tables and five relations of the program's local database, declared as the program does.
void declareLocalTables(Database* db) {
  Table* t = db->AddTable("Basics");
  t->AddField("id", dtLong, 0, faAutoIncrement, true, true);
  t->AddField("code", dtInteger, 0, 0, true, true);
  t->AddField("reference", dtText, 35, 0, false, false);
  t->AddField("default_sequence", dtInteger, 0, 0, false, true);
  t->AddField("tag_name", dtText, 128, 0, false, true);
  t->AddField("default_heading", dtText, 0, 0, false, true);
  t->AddField("searchable", dtBoolean, 0, 0, false, true);
  // A composite unique key that is not primary.
  KeyList* k = t->AddKeyList("CodeTagKey", false, true, true);
  k->AddKeyField("code");
  k->AddKeyField("tag_name");
  t->AddKeyList("id", false, true, true)->AddKeyField("id");

  t = db->AddTable("Search Groups");
  t->AddField("id", dtLong, 0, faAutoIncrement, true, true);
  t->AddField("name", dtText, 0, 0, false, false);
  t->AddField("description", dtMemo, 0, 0, false, true);
  t->AddKeyList("name", false, true, true)->AddKeyField("name");

  t = db->AddTable("Search Group Basics");
  t->AddField("search_group_id", dtLong, 0, 0, true, true);
  t->AddField("basics_id", dtLong, 0, 0, true, true);
  // A composite primary key over the two joined ids.
  k = t->AddKeyList("PrimaryKey", true, true, true);
  k->AddKeyField("search_group_id");
  k->AddKeyField("basics_id");

  t = db->AddTable("Search");
  t->AddField("id", dtLong, 0, faAutoIncrement, true, true);
  t->AddField("name", dtText, 50, 0, false, false);
  t->AddField("date_filter", dtInteger, 0, 0, false, false);
  t->AddField("from_date", dtDate, 0, 0, false, false);
  t->AddField("description", dtMemo, 0, 0, false, true);
  t->AddKeyList("name", false, true, true)->AddKeyField("name");

  t = db->AddTable("Search Include");
  t->AddField("id", dtLong, 0, faAutoIncrement, true, true);
  t->AddField("search_id", dtLong, 0, 0, true, false);
  t->AddField("request_type", dtInteger, 0, 0, false, false);
  k = t->AddKeyList("SearchIncludeKey", false, true, true);
  k->AddKeyField("search_id");
  k->AddKeyField("request_type");

  t = db->AddTable("Include Data");
  t->AddField("search_include_id", dtLong, 0, 0, true, false);
  t->AddField("sequence", dtInteger, 0, 0, false, false);
  t->AddField("basics_id", dtLong, 0, 0, true, false);
  t->AddField("column_heading", dtText, 50, 0, false, true);
  k = t->AddKeyList("PrimaryKey", true, true, true);
  k->AddKeyField("search_include_id");
  k->AddKeyField("basics_id");
  k = t->AddKeyList("SequenceKey", false, true, true);
  k->AddKeyField("search_include_id");
  k->AddKeyField("sequence");

  // Deleting a Search row goes through Search->Include and then SearchInclude->Data; the first
  // test relies on this chain.
  addRelation(db, "Seach Groups->Search Group Basics", "Search Groups", "Search Group Basics", "search_group_id");
  addRelation(db, "Basics->Search Group Basics", "Basics", "Search Group Basics", "basics_id");
  addRelation(db, "Search->Include", "Search", "Search Include", "search_id");
  addRelation(db, "SearchInclude->Data", "Search Include", "Include Data", "search_include_id");
  addRelation(db, "Basics->IncludeData", "Basics", "Include Data", "basics_id");
}

class CreationTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return m_dir.filePath(name); }
  // Hidden files are listed too, so any side file left beside the database breaks the equality
  // checks on the folder.
  QStringList filesInFolder() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir m_dir;
  Manager m_manager;
};

TEST_F(CreationTest, TheFileMatchesTheDeclarationWhenReadBack) {
  Database* db = m_manager.AddDatabase(path("Vorlane.vl3"));
  declareLocalTables(db);
  // Creation must leave exactly one file in the folder.
  ASSERT_TRUE(db->CreateSchemaDatabase(true)) << db->LastError().Description.toStdString();
  EXPECT_EQ(filesInFolder(), QStringList{"Vorlane.vl3"});

  Engine engine;
  auto file = engine.OpenDatabase(db->Name());
  ASSERT_TRUE(file);
  QStringList tables;
  for (const Table* table : db->Tables()) tables << table->Name();
  // TableDefNames is compared in case-insensitive order, so the declared names are sorted the same
  // way first.
  tables.sort(Qt::CaseInsensitive);
  EXPECT_EQ(file->TableDefNames().join(',').toStdString(), tables.join(',').toStdString());
  for (const Table* table : db->Tables()) {
    const auto def = file->TableDefs(table->Name());
    ASSERT_TRUE(def);
    ASSERT_EQ(def->Fields.size(), table->Fields().Count());
    for (const Field* field : table->Fields()) {
      const FieldDef* column = def->Field(field->Name());
      ASSERT_TRUE(column) << field->Name().toStdString();
      EXPECT_EQ(column->Name, field->Name());
      EXPECT_EQ(column->Type, field->FieldType());
      EXPECT_EQ(column->AllowZeroLength, field->AllowZeroLength()) << field->Name().toStdString();
      EXPECT_EQ(column->Size, field->Size());
    }
    // Exactly the declared key lists: no automatic index beside a declared one.
    ASSERT_EQ(def->Indexes.size(), table->KeyLists().Count()) << table->Name().toStdString();
    for (const KeyList* keyList : table->KeyLists()) {
      const IndexDef* index = def->Index(keyList->Name());
      ASSERT_TRUE(index) << keyList->Name().toStdString();
      EXPECT_EQ(index->Name, keyList->Name());
      EXPECT_EQ(index->Primary, keyList->Primary());
      // The file reports a primary index as unique even when the key list was declared without
      // Unique.
      EXPECT_EQ(index->Unique, keyList->Unique() || keyList->Primary());
      EXPECT_EQ(index->IgnoreNulls, keyList->IgnoreNulls());
      QStringList keyFields;
      for (const KeyField* keyField : keyList->KeyFields()) keyFields << keyField->Name();
      EXPECT_EQ(index->Fields, keyFields);
    }
  }
  EXPECT_TRUE(file->TableDefs("Basics")->Index("id")->Unique);
  ASSERT_EQ(file->RelationNames().size(), db->Relations().Count());
  for (const Relation* relation : db->Relations()) {
    const auto def = file->Relations(relation->Name());
    ASSERT_TRUE(def);
    EXPECT_EQ(def->Name, relation->Name());
    EXPECT_EQ(def->Table, relation->Table());
    EXPECT_EQ(def->ForeignTable, relation->ForeignTable());
    // Every relation here carries the same attribute sum that AddRelation gives by default, and
    // the cascades that addRelation switches on leave it unchanged.
    EXPECT_EQ(def->Attributes, 4096 + 256 + 33554432);
    ASSERT_EQ(def->Fields.size(), 1);
    EXPECT_EQ(def->Fields[0].Name, QStringLiteral("id"));
    EXPECT_EQ(def->Fields[0].ForeignName, relation->RelationFields().Item(1)->ForeignName());
  }

  // The cascades work: a search goes with its includes and their display columns.
  auto basics = file->OpenRecordset("Basics");
  auto search = file->OpenRecordset("Search");
  auto include = file->OpenRecordset("Search Include");
  auto data = file->OpenRecordset("Include Data");
  basics->AddNew();
  basics->setValue("code", 1);
  basics->setValue("reference", "InvoiceRet");
  ASSERT_TRUE(basics->Update());
  search->AddNew();
  search->setValue("name", "Mine");
  ASSERT_TRUE(search->Update());
  include->AddNew();
  // LastModified is taken as the id of the row just added, and it links each new row to its
  // parent.
  include->setValue("search_id", search->LastModified());
  include->setValue("request_type", 1);
  ASSERT_TRUE(include->Update());
  data->AddNew();
  data->setValue("search_include_id", include->LastModified());
  data->setValue("basics_id", basics->LastModified());
  data->setValue("sequence", 1);
  ASSERT_TRUE(data->Update()) << data->LastError().Description.toStdString();
  // Deleting the only search must cascade through Search Include into Include Data.
  ASSERT_TRUE(search->MoveFirst());
  ASSERT_TRUE(search->Delete());
  ASSERT_TRUE(data->setIndex("SequenceKey"));
  // With the SequenceKey index set, Bof and Eof both true mean Include Data holds no rows.
  EXPECT_TRUE(data->Bof() && data->Eof());
  // Closed before the second Manager reads the same file through CompareSchema.
  file->Close();

  Manager again;
  Database* check = again.AddDatabase(path("Vorlane.vl3"));
  declareLocalTables(check);
  EXPECT_TRUE(check->CompareSchema());
  EXPECT_EQ(check->CompatibilityCode(), COMPOK);
}

TEST_F(CreationTest, AnUncoveredIdColumnGetsItsOwnIndexOnlyWhenAsked) {
  for (const bool autoCreate : {true, false}) {
    Manager manager;
    // The bool goes into the name, so the two passes write separate files.
    const QString name = path(QStringLiteral("auto%1.db").arg(autoCreate));
    Database* db = manager.AddDatabase(name);
    Table* table = db->AddTable("T");
    table->AddField("ID", dtLong, 0, faAutoIncrement, false);
    table->AddField("other", dtText, 10);
    ASSERT_TRUE(db->CreateSchemaDatabase(autoCreate));
    Engine engine;
    const auto def = engine.OpenDatabase(name)->TableDefs("T");
    // With autoCreate the ID column, declared without an index, gets a single non-unique,
    // non-primary index named after it; without autoCreate the table has no index.
    ASSERT_EQ(def->Indexes.size(), autoCreate ? 1 : 0);
    if (autoCreate) {
      EXPECT_EQ(def->Indexes[0].Name, QStringLiteral("ID"));
      EXPECT_FALSE(def->Indexes[0].Unique || def->Indexes[0].Primary);
    }
    // A text size given in the declaration is kept in the file.
    EXPECT_EQ(def->Field("other")->Size, 10);
  }
}

TEST_F(CreationTest, AFailedCreationLeavesNoFileAndNothingIsWrittenOver) {
  Database* broken = m_manager.AddDatabase(path("broken.vl3"));
  declareLocalTables(broken);
  // The pair names a column that Basics does not have, so creation fails with errItemNotFound and
  // must leave no file behind.
  broken->AddRelation("Bad", "Basics", "Search")->AddField("id", "no_such_column");
  EXPECT_FALSE(broken->CreateSchemaDatabase(true));
  EXPECT_EQ(broken->LastError().Number, errItemNotFound);
  EXPECT_TRUE(filesInFolder().isEmpty());

  Database* empty = m_manager.AddDatabase(path("empty.vl3"));
  empty->AddTable("Nothing");
  // A table without fields is refused with errNoFieldDefined, again before any file stays on disk.
  EXPECT_FALSE(empty->CreateSchemaDatabase(true));
  EXPECT_EQ(empty->LastError().Number, errNoFieldDefined);
  EXPECT_TRUE(filesInFolder().isEmpty());

  QFile kept(path("kept.vl3"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.write("user data");
  kept.close();
  Database* taken = m_manager.AddDatabase(kept.fileName());
  declareLocalTables(taken);
  // An existing file is never written over: the call fails with errDatabaseExists and the bytes
  // stay the same.
  EXPECT_FALSE(taken->CreateSchemaDatabase(true));
  EXPECT_EQ(taken->LastError().Number, errDatabaseExists);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("user data"));
  EXPECT_EQ(filesInFolder(), QStringList{"kept.vl3"});

  Database* blank = m_manager.AddDatabase("  ");
  declareLocalTables(blank);
  EXPECT_FALSE(blank->CreateSchemaDatabase(true));
  // A blank path fails without setting any error.
  EXPECT_FALSE(blank->LastError().isError());
}

}  // namespace
}  // namespace tabulon
