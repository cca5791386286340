/*
 * Tests that Database::CompareSchema checks a declared schema against a file written separately
 * through the jet engine, and records a compatibility code on every declared item. prepareFile
 * writes a file that matches declare() except for one Variant departure. The fixture's compare()
 * writes that file, declares it in a fresh Manager, runs the comparison and keeps its result. A
 * differing field or index marks its table and the database COMPNOTSAME, while a missing table,
 * index or file is COMPNOTFOUND and the items below it stay COMPNOTCHECKED.
 */
#include "tabulon/Manager.h"

#include "platform/jet/Engine.h"

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tabulon {
namespace {

using namespace platform::jet;

// How a prepared file departs from the declaration below.
enum class Variant {
  // Same matches declare() exactly; Extras and OtherTextSize also compare as COMPOK in the first
  // test, so an extra column, an extra table and relation, and a text size of 20 against a
  // declared 10 are tolerated.
  Same,
  Extras,
  OtherFieldType,
  OtherTextSize,
  MissingIndex,
  IndexLacksColumn,
  NoCascadeUpdate,
  PairCase,
  MissingTable,
};

// The FieldDef is built in the struct's member order, which puts attributes before
// allowZeroLength, the reverse of this helper's parameters.
FieldDef column(const QString& name, int type, int size = 0, bool allowZeroLength = false, int attributes = 0) {
  return FieldDef{name, type, size, attributes, allowZeroLength};
}

// primary comes before unique in the IndexDef, and the fourth member is fixed to true for every
// index these tests write.
IndexDef key(const QString& name, const QStringList& fields, bool unique, bool primary = false) {
  return IndexDef{name, primary, unique, true, fields};
}

// Writes the file with the engine alone, as another version of the program would have left it.
void prepareFile(const QString& path, Variant variant) {
  Engine engine;
  auto db = engine.CreateDatabase(path);
  ASSERT_TRUE(db);
  // One definition serves as the id column of both tables.
  const FieldDef id = column("id", dtLong, 0, false, faAutoIncrement | faUpdatable);
  // The declaration gets its PrimaryKey from the indexed flags of id in declare(), so the file
  // must hold one under that name for Same to match.
  ASSERT_TRUE(db->AppendTableDef({"Parent",
                                  {id, column("name", dtText, 30)},
                                  {key("PrimaryKey", {"id"}, true, true), key("name", {"name"}, true)}}));
  // Nothing after Parent is written, so both Child and the Parent->Child relation are absent from
  // the file.
  if (variant == Variant::MissingTable) return;
  TableDef child{"Child",
                 {id, column("parent_id", variant == Variant::OtherFieldType ? dtInteger : dtLong),
                  column("label", dtText, variant == Variant::OtherTextSize ? 20 : 10, true)},
                 {key("PrimaryKey", {"id"}, true, true)}};
  // IndexLacksColumn writes ParentLabel over parent_id alone, and MissingIndex writes no
  // ParentLabel at all; every other variant writes both columns.
  if (variant == Variant::IndexLacksColumn) child.Indexes << key("ParentLabel", {"parent_id"}, true);
  if (variant != Variant::MissingIndex && variant != Variant::IndexLacksColumn)
    child.Indexes << key("ParentLabel", {"parent_id", "label"}, true);
  if (variant == Variant::Extras) child.Fields << column("extra", dtMemo);
  ASSERT_TRUE(db->AppendTableDef(child));
  // NoCascadeUpdate clears only the update cascade and leaves the delete cascade and raRight set.
  int attributes = raDeleteCascade | raUpdateCascade | raRight;
  if (variant == Variant::NoCascadeUpdate) attributes &= ~raUpdateCascade;
  // PairCase changes only the letter case of the foreign column in the pair; the column itself
  // exists under its declared name.
  const QString foreignName = variant == Variant::PairCase ? "Parent_ID" : "parent_id";
  ASSERT_TRUE(db->AppendRelation({"Parent->Child", "Parent", "Child", attributes, {{"id", foreignName}}}));
  if (variant == Variant::Extras) {
    // The extra table and its raDontEnforce relation are undeclared, and they must not turn the
    // result into a difference.
    ASSERT_TRUE(db->AppendTableDef({"Unrelated", {column("x", dtDouble)}, {}}));
    ASSERT_TRUE(db->AppendRelation({"Parent->Unrelated", "Parent", "Unrelated", raDontEnforce, {{"id", "x"}}}));
  }
}

// Declares the schema that prepareFile writes for Same; the id fields' indexed flags supply each
// PrimaryKey, and the relation carries the attributes that AddRelation gives by default.
Database* declare(Manager& manager, const QString& path) {
  Database* db = manager.AddDatabase(path);
  Table* parent = db->AddTable("Parent");
  parent->AddField("id", dtLong, 0, faAutoIncrement, true, true);
  parent->AddField("name", dtText, 30, 0, false, false);
  parent->AddKeyList("name", false, true, true)->AddKeyField("name");
  Table* child = db->AddTable("Child");
  child->AddField("id", dtLong, 0, faAutoIncrement, true, true);
  child->AddField("parent_id", dtLong, 0, 0, false, false);
  child->AddField("label", dtText, 10, 0, false, true);
  KeyList* parentLabel = child->AddKeyList("ParentLabel", false, true, true);
  parentLabel->AddKeyField("parent_id");
  parentLabel->AddKeyField("label");
  db->AddRelation("Parent->Child", "Parent", "Child")->AddField("id", "parent_id");
  return db;
}

class CompareSchemaTest : public ::testing::Test {
 protected:
  QString path() const { return m_dir.filePath("Vorlane.vl3"); }
  // Each call gets its own Manager, kept in m_managers, so a Database returned earlier stays valid
  // after a later call. The EXPECT makes sure the comparison ran without error, so any COMPNOTSAME
  // comes from the schema. A caller that compares twice removes the file first, as the relation
  // test does.
  Database* compare(Variant variant) {
    prepareFile(path(), variant);
    m_managers.push_back(std::make_unique<Manager>());
    Database* db = declare(*m_managers.back(), path());
    m_result = db->CompareSchema();
    EXPECT_FALSE(db->LastError().isError()) << db->LastError().Description.toStdString();
    return db;
  }
  Table* child(Database* db) { return db->Tables().Item("Child"); }

  QTemporaryDir m_dir;
  std::vector<std::unique_ptr<Manager>> m_managers;  // one declaration per comparison
  bool m_result = false;
};

TEST_F(CompareSchemaTest, AMatchingFileWithExtraTablesAndColumnsIsOk) {
  // A local Manager and a removed file for each variant keep one pass's declaration and file out
  // of the next.
  for (const Variant variant : {Variant::Same, Variant::Extras, Variant::OtherTextSize}) {
    Manager manager;
    QFile::remove(path());
    prepareFile(path(), variant);
    Database* db = declare(manager, path());
    EXPECT_TRUE(db->CompareSchema());
    EXPECT_EQ(db->CompatibilityCode(), COMPOK);
    for (const Table* table : db->Tables()) {
      EXPECT_EQ(table->CompatibilityCode(), COMPOK);
      for (const Field* field : table->Fields()) EXPECT_EQ(field->CompatibilityCode(), COMPOK);
      for (const KeyList* keyList : table->KeyLists()) {
        EXPECT_EQ(keyList->CompatibilityCode(), COMPOK);
        for (const KeyField* keyField : keyList->KeyFields()) EXPECT_EQ(keyField->CompatibilityCode(), COMPOK);
      }
    }
    // Collections are also indexed from 1, so Item(1) is the only relation declared.
    const Relation* relation = db->Relations().Item(1);
    EXPECT_EQ(relation->CompatibilityCode(), COMPOK);
    EXPECT_EQ(relation->RelationFields().Item(1)->CompatibilityCode(), COMPOK);
  }
}

TEST_F(CompareSchemaTest, AFieldOfAnotherTypeDiffers) {
  Database* db = compare(Variant::OtherFieldType);
  EXPECT_FALSE(m_result);
  EXPECT_EQ(child(db)->Fields().Item("parent_id")->CompatibilityCode(), COMPNOTSAME);
  EXPECT_EQ(child(db)->Fields().Item("label")->CompatibilityCode(), COMPOK);
  EXPECT_EQ(child(db)->CompatibilityCode(), COMPNOTSAME);
  EXPECT_EQ(db->Tables().Item("Parent")->CompatibilityCode(), COMPOK);
  EXPECT_EQ(db->CompatibilityCode(), COMPNOTSAME);
}

TEST_F(CompareSchemaTest, AMissingIndexIsNotFoundAndItsKeyFieldsAreNotChecked) {
  Database* db = compare(Variant::MissingIndex);
  KeyList* keyList = child(db)->KeyLists().Item("ParentLabel");
  EXPECT_EQ(keyList->CompatibilityCode(), COMPNOTFOUND);
  // Because the index is absent, its first key field is never compared.
  EXPECT_EQ(keyList->KeyFields().Item(1)->CompatibilityCode(), COMPNOTCHECKED);
  EXPECT_EQ(child(db)->CompatibilityCode(), COMPNOTSAME);
  EXPECT_EQ(db->CompatibilityCode(), COMPNOTSAME);
}

TEST_F(CompareSchemaTest, AnIndexLackingAColumnDiffers) {
  Database* db = compare(Variant::IndexLacksColumn);
  KeyList* keyList = child(db)->KeyLists().Item("ParentLabel");
  EXPECT_EQ(keyList->CompatibilityCode(), COMPNOTSAME);
  EXPECT_EQ(keyList->KeyFields().Item("parent_id")->CompatibilityCode(), COMPOK);
  // parent_id exists in the written index, and only the label column is reported as missing.
  EXPECT_EQ(keyList->KeyFields().Item("label")->CompatibilityCode(), COMPNOTFOUND);
}

TEST_F(CompareSchemaTest, RelationsDifferByAttributesAndByTheCaseOfAPair) {
  Database* db = compare(Variant::NoCascadeUpdate);
  EXPECT_EQ(db->Relations().Item(1)->CompatibilityCode(), COMPNOTSAME);
  EXPECT_EQ(db->Relations().Item(1)->RelationFields().Item(1)->CompatibilityCode(), COMPOK);
  EXPECT_EQ(db->CompatibilityCode(), COMPNOTSAME);

  // Removed so that prepareFile can create the file afresh for the second variant.
  QFile::remove(path());
  db = compare(Variant::PairCase);
  EXPECT_EQ(db->Relations().Item(1)->RelationFields().Item(1)->CompatibilityCode(), COMPNOTSAME);
  EXPECT_EQ(db->Relations().Item(1)->CompatibilityCode(), COMPNOTSAME);
  // A difference inside a relation pair does not mark the Child table.
  EXPECT_EQ(db->Tables().Item("Child")->CompatibilityCode(), COMPOK);
}

TEST_F(CompareSchemaTest, AMissingTableIsNotFoundAndItsItemsAreNotChecked) {
  Database* db = compare(Variant::MissingTable);
  EXPECT_EQ(child(db)->CompatibilityCode(), COMPNOTFOUND);
  EXPECT_EQ(child(db)->Fields().Item(1)->CompatibilityCode(), COMPNOTCHECKED);
  EXPECT_EQ(child(db)->KeyLists().Item(1)->CompatibilityCode(), COMPNOTCHECKED);
  EXPECT_EQ(db->Relations().Item(1)->CompatibilityCode(), COMPNOTFOUND);
  EXPECT_EQ(db->CompatibilityCode(), COMPNOTSAME);
}

// All three cases leave the database COMPNOTFOUND and its tables and relations COMPNOTCHECKED;
// they differ only in LastError, which stays errNone when the file is simply absent.
TEST_F(CompareSchemaTest, AFileThatCannotBeOpenedIsNotFoundButReportedAsSuch) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    int error;  // errNone: plainly absent
  };
  // Declared outside the lambdas, so the connection and its exclusive transaction last through the
  // comparison; sqlite3_close runs when the test ends.
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> lock(nullptr, sqlite3_close);
  const QList<Case> cases = {
      {"missing", [] {}, errNone},
      {"not a database",
       [&] {
         QFile file(path());
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("This is a letter, not a database. Dear reader, ........................");
       },
       errUnrecognizedFormat},
      {"locked",
       [&] {
         prepareFile(path(), Variant::Same);
         sqlite3* handle = nullptr;
         sqlite3_open(QFile::encodeName(path()).constData(), &handle);
         lock.reset(handle);
         // The exclusive transaction keeps the engine from opening the file, which the comparison
         // must report as errOpenedExclusively.
         ASSERT_EQ(sqlite3_exec(handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       errOpenedExclusively},
  };
  for (const Case& c : cases) {
    // Removing the file first is what makes the missing case work, and it also clears the file
    // left by the previous case.
    QFile::remove(path());
    c.prepare();
    Manager manager;
    Database* db = declare(manager, path());
    EXPECT_FALSE(db->CompareSchema()) << c.what;
    EXPECT_EQ(db->CompatibilityCode(), COMPNOTFOUND) << c.what;
    EXPECT_EQ(db->LastError().Number, c.error) << c.what;
    EXPECT_EQ(db->Tables().Item(1)->CompatibilityCode(), COMPNOTCHECKED) << c.what;
    EXPECT_EQ(db->Relations().Item(1)->CompatibilityCode(), COMPNOTCHECKED) << c.what;
  }
}

}  // namespace
}  // namespace tabulon
