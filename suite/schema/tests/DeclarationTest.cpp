/*
 * Tests the declaration objects on their own, without a file on disk. SetUp gives each test a
 * Manager holding one database and a table named Basics. The tests cover how AddField derives key
 * lists from its flags, the rules and signals of Field's setters, lookup in collections by
 * case-insensitive name or one-based index, the keys built from prefixes and running numbers, and
 * what Copy and Clear keep.
 */
#include "tabulon/Manager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tabulon {
namespace {

using namespace platform::jet;

class DeclarationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This path is never opened; Exists reports false for it in the last test.
    m_db = m_manager.AddDatabase(QStringLiteral("/nowhere/file.vl3"));
    ASSERT_TRUE(m_db);
    m_table = m_db->AddTable(QStringLiteral("Basics"));
    ASSERT_TRUE(m_table);
  }
  Manager m_manager;
  Database* m_db = nullptr;
  Table* m_table = nullptr;
};

TEST_F(DeclarationTest, AnIdColumnIsACounterWithAPrimaryKey) {
  // With both trailing flags true, AddField also creates a primary key list named PrimaryKey over
  // this one column.
  Field* id = m_table->AddField("id", dtLong, 0, faAutoIncrement, true, true);
  ASSERT_TRUE(id);
  EXPECT_EQ(id->FieldType(), dtLong);
  EXPECT_EQ(id->Attributes(), 48);
  EXPECT_TRUE(id->Indexed());
  EXPECT_FALSE(id->AllowZeroLength());  // not a text column
  // Keys are a prefix plus a running number: f1, kl1, t1, db1, r1 and rf1 in these tests.
  EXPECT_EQ(id->Key(), QStringLiteral("f1"));
  EXPECT_EQ(id->CompatibilityCode(), COMPNOTCHECKED);
  KeyList* primary = m_table->KeyLists().Item("PrimaryKey");
  ASSERT_TRUE(primary);
  EXPECT_TRUE(primary->Primary() && primary->Unique() && primary->IgnoreNulls());
  ASSERT_EQ(primary->KeyFields().Count(), 1);
  EXPECT_EQ(primary->KeyFields().Item(1)->Name(), QStringLiteral("id"));
  EXPECT_EQ(primary->Key(), QStringLiteral("kl1"));
}

TEST_F(DeclarationTest, AnotherIndexedColumnGetsAKeyListOfItsName) {
  Field* code = m_table->AddField("code", dtInteger, 0, 0, true, false);
  ASSERT_TRUE(code);
  EXPECT_FALSE(code->Indexed());
  EXPECT_EQ(code->Index(), -1);  // the Indexed argument lands in Index
  // An indexed column that is not primary gets a non-unique key list named after it; the lookup in
  // capitals works because names are matched without regard to case.
  KeyList* keyList = m_table->KeyLists().Item("CODE");
  ASSERT_TRUE(keyList);
  EXPECT_FALSE(keyList->Primary() || keyList->Unique());
  EXPECT_TRUE(keyList->IgnoreNulls());
  EXPECT_EQ(keyList->KeyFields().Item("code")->Name(), QStringLiteral("code"));
  EXPECT_EQ(m_table->AddField("name", dtText, 0, 0, false, true)->Index(), 0);
}

TEST_F(DeclarationTest, FieldLetsFollowTheirRules) {
  Field* text = m_table->AddField("reference", dtText);
  // A text field declared without a size gets 50.
  EXPECT_EQ(text->Size(), 50);  // no size given
  text->setAttributes(48);
  text->setAttributes(faAutoIncrement);
  // For a text field, faAutoIncrement is dropped and only faUpdatable remains, while faVariable is
  // kept beside faUpdatable.
  EXPECT_EQ(text->Attributes(), faUpdatable);
  text->setAttributes(faVariable);
  EXPECT_EQ(text->Attributes(), faUpdatable + faVariable);
  text->setAllowZeroLength(true);
  EXPECT_TRUE(text->AllowZeroLength());

  // A memo field drops the indexed flag, has its size forced to 0 and keeps faHyperlink.
  Field* memo = m_table->AddField("memo", dtMemo, 10, faHyperlink, true);
  EXPECT_FALSE(memo->Indexed());
  EXPECT_EQ(memo->Size(), 0);
  EXPECT_EQ(memo->Attributes(), faUpdatable + faHyperlink);

  Field blank;
  QSignalSpy noName(&blank, &Field::FieldNameNotSet);
  QSignalSpy noType(&blank, &Field::FieldTypeNotSet);
  blank.setFieldType(dtText);
  blank.setSize(10);
  // Without a name, setFieldType and setSize each emit FieldNameNotSet and change nothing; setSize
  // also emits FieldTypeNotSet because no type is set yet.
  EXPECT_EQ(noName.count(), 2);
  EXPECT_EQ(noType.count(), 1);
  EXPECT_EQ(blank.FieldType(), 0);
  blank.setName("x");
  blank.setSize(10);  // still no type
  EXPECT_EQ(noType.count(), 2);
  blank.setFieldType(dtText);
  blank.setSize(10);
  EXPECT_EQ(blank.Size(), 10);

  blank.Clear();
  EXPECT_EQ(blank.Attributes(), faUpdatable);
  EXPECT_EQ(blank.FieldType(), dtText);  // the type survives Clear
  EXPECT_TRUE(blank.Name().isEmpty());
  // The copy keeps the name and ID but not the type, which reads 0.
  const std::unique_ptr<Field> copy = text->Copy();
  EXPECT_EQ(copy->Name(), QStringLiteral("reference"));
  EXPECT_EQ(copy->ID(), text->ID());
  EXPECT_EQ(copy->FieldType(), 0);
}

TEST_F(DeclarationTest, CollectionsNumberKeyAndLookUpTheirItems) {
  KeyList* first = m_table->AddKeyList("CodeTagKey", false, true, true);
  KeyList* again = m_table->AddKeyList("codetagkey", true, false, false);
  // A second AddKeyList whose name differs only in case returns the existing list, which keeps the
  // flags of the first call.
  EXPECT_EQ(first, again);
  EXPECT_TRUE(again->Unique() && !again->Primary());

  Relation* relation = m_db->AddRelation("Basics->Search Group Basics", "Basics", "Search Group Basics");
  // The same holds for relations: the existing relation comes back and its Table stays Basics.
  EXPECT_EQ(m_db->AddRelation("BASICS->search group basics", "x", "y"), relation);
  EXPECT_EQ(relation->Table(), QStringLiteral("Basics"));
  EXPECT_EQ(relation->Attributes(), 4096 + 256 + 33554432);
  relation->setRelationRight(false);
  // Clearing the right flag leaves 4096 + 256 = 4352, the default sum without 33554432.
  EXPECT_EQ(relation->Attributes(), 4352);
  relation->AddField("id", "basics_id");
  // A pair whose primary name differs only in case returns the existing pair with its first
  // foreign name.
  EXPECT_EQ(relation->AddField("ID", "other")->ForeignName(), QStringLiteral("basics_id"));

  EXPECT_EQ(m_db->Tables().Item("basics"), m_table);
  EXPECT_EQ(m_db->Tables().Item(1), m_table);
  EXPECT_EQ(m_db->Tables().Item("absent"), nullptr);
  EXPECT_EQ(m_db->Tables().Item(2), nullptr);
  EXPECT_EQ(m_table->Key(), QStringLiteral("t1"));
  EXPECT_EQ(m_db->Key(), QStringLiteral("db1"));
  EXPECT_EQ(relation->Key(), QStringLiteral("r1"));
  EXPECT_EQ(relation->RelationFields().Item(1)->Key(), QStringLiteral("rf1"));

  EXPECT_FALSE(m_table->Fields().Remove("absent"));
  EXPECT_EQ(m_table->Fields().LastError().Number, colInvalidCall);
  // Removing an absent relation returns true, whereas removing an absent field fails with
  // colInvalidCall.
  EXPECT_TRUE(m_db->Relations().Remove("absent"));
  EXPECT_FALSE(m_db->AddTable("BASICS"));
  EXPECT_EQ(m_db->LastError().Number, colDuplicateKey);
  // Database paths are matched without regard to case as well, so this one counts as a duplicate.
  EXPECT_FALSE(m_manager.AddDatabase("/nowhere/FILE.vl3"));
  EXPECT_EQ(m_manager.LastError().Number, colDuplicateKey);

  // Running numbers: kept by Clear in most collections, restarted in the relation ones.
  m_table->AddField("a", dtLong);
  m_table->AddField("b", dtLong);
  m_table->Fields().Clear();
  // a and b took 1 and 2, and Clear does not reset the count, so c gets 3.
  EXPECT_EQ(m_table->AddField("c", dtLong)->Index(), 3);
  m_db->Relations().Clear();
  // The relation collection restarts at 1 after Clear.
  EXPECT_EQ(m_db->AddRelation("R", "A", "B")->Index(), 1);
  int names = 0;
  for (const Field* field : m_table->Fields()) names += field->Name() == QLatin1String("c");
  EXPECT_EQ(names, 1);
}

TEST_F(DeclarationTest, KeyListCopyAndDatabaseState) {
  KeyList* keyList = m_table->AddKeyList("k", true, true, true);
  keyList->AddKeyField("a");
  keyList->AddKeyField("b");
  // A key field whose name differs only in case from an existing one is refused.
  EXPECT_FALSE(keyList->AddKeyField("A"));
  const std::unique_ptr<KeyList> copy = keyList->Copy();
  EXPECT_TRUE(copy->Primary() && copy->Unique());
  EXPECT_FALSE(copy->IgnoreNulls());
  EXPECT_EQ(copy->KeyFields().Count(), 2);
  EXPECT_EQ(copy->KeyFields().Item(2)->Index(), 2);

  QTemporaryDir dir;
  QFile file(dir.filePath("there.vl3"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  Database* there = m_manager.AddSecureDatabase(file.fileName(), "secret");
  // Exists is true for the empty file just written there.
  EXPECT_TRUE(there->Exists());
  EXPECT_FALSE(m_db->Exists());
  there->Clear();
  // After Clear the name is empty and Updated is false, but Exists still reports true.
  EXPECT_TRUE(there->Exists());
  EXPECT_TRUE(there->Name().isEmpty());
  EXPECT_FALSE(there->Updated());
}

}  // namespace
}  // namespace tabulon
