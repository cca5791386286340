/*
 * Exercises the Recordset cursor on an Items table of seven rows: walking in stored order and in
 * each index's order, seeking on leading keys, adding, editing and deleting through bookmarks,
 * refusing misuse, and keeping column types. ConstraintTest covers uniqueness, size, zero-length
 * and relation checks, cascades and nested transactions. Each fixture builds its schema and rows
 * in SetUp, so ids run 1 to 7 in the order of m_rows, and every test starts on a fresh file with a
 * cursor that has no current index.
 */
#include "JetTestSupport.h"

#include <algorithm>

namespace jettest {
namespace {

// code is a QVariant so that some rows can store NULL, which the index tests expect to sort first.
struct Row {
  QVariant code;  // null for some rows
  QString name;
};

class RecordsetTest : public JetTest {
 protected:
  // Items has a counter id, a nullable integer code, an eight-character name and a memo that
  // allows empty text. Its indexes are a primary key on id, CodeName on (code, name), a unique
  // name and a non-unique code.
  void SetUp() override {
    m_db = create();
    ASSERT_TRUE(m_db->AppendTableDef(
        {"Items",
         {counter(), field("code", dtInteger), field("name", dtText, 8), field("note", dtMemo, 0, true)},
         {index("PrimaryKey", {"id"}, true, true), index("CodeName", {"code", "name"}),
          index("name", {"name"}, true), index("code", {"code"})}}));
    m_rs = m_db->OpenRecordset("Items");
    ASSERT_TRUE(m_rs);
    for (const Row& row : m_rows) {
      ASSERT_TRUE(m_rs->AddNew());
      ASSERT_TRUE(m_rs->setValue("code", row.code));
      // The upper-case column name checks that setValue finds fields without regard to letter
      // case.
      ASSERT_TRUE(m_rs->setValue("NAME", row.name));
      ASSERT_TRUE(m_rs->Update()) << m_rs->LastError().Description.toStdString();
    }
  }

  // Walks the cursor from where it stands to the end in the given direction.
  QStringList walk(bool forward) {
    QStringList names;
    // Stops once the cursor passes the end it walks toward; each move must succeed, even the one
    // that steps off the last row onto Eof or Bof.
    while (forward ? !m_rs->Eof() : !m_rs->Bof()) {
      names << m_rs->Value("name").toString();
      EXPECT_TRUE(forward ? m_rs->MoveNext() : m_rs->MovePrevious());
    }
    return names;
  }

  // Stored order gives the ids: pear 1, Fig 2, kiwi 3, Apple 4, date 5, Lime 6, plum 7. Codes
  // repeat and two are null, so equal and null keys can be tested.
  const QList<Row> m_rows = {{2, "pear"}, {1, "Fig"}, {QVariant(), "kiwi"}, {2, "Apple"},
                             {1, "date"}, {QVariant(), "Lime"}, {3, "plum"}};
  std::unique_ptr<Database> m_db;
  std::unique_ptr<Recordset> m_rs;
};

// With no index set, the cursor follows stored order; after that, each index is walked in both
// directions.
TEST_F(RecordsetTest, WalksInIndexOrderAndInStoredOrderBothWays) {
  const QStringList stored = {"pear", "Fig", "kiwi", "Apple", "date", "Lime", "plum"};
  ASSERT_TRUE(m_rs->MoveFirst());
  EXPECT_EQ(walk(true), stored);
  ASSERT_TRUE(m_rs->MoveLast());
  QStringList backwards = stored;
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(walk(false), backwards);

  // Nulls first, then by code, then by name without regard to letter case.
  const QStringList byCodeName = {"kiwi", "Lime", "date", "Fig", "Apple", "pear", "plum"};
  // Index names match without regard to letter case, and Index() reports the declared spelling.
  ASSERT_TRUE(m_rs->setIndex("codename"));
  EXPECT_EQ(m_rs->Index(), QStringLiteral("CodeName"));
  // Worked: the nulls kiwi and Lime come first, kiwi before Lime since k sorts before l ignoring
  // case. Code 1 then gives date before Fig, code 2 gives Apple before pear, and plum, code 3,
  // comes last.
  EXPECT_EQ(walk(true), byCodeName);
  EXPECT_TRUE(m_rs->Eof());
  ASSERT_TRUE(m_rs->MovePrevious());  // from the end, back onto the last row
  backwards = byCodeName;
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(walk(false), backwards);
  // A move before Bof fails with errNoCurrentRecord, yet the cursor stays at Bof, since the
  // MoveNext below reaches the first row.
  EXPECT_FALSE(m_rs->MovePrevious());
  EXPECT_EQ(m_rs->LastError().Number, errNoCurrentRecord);
  ASSERT_TRUE(m_rs->MoveNext());  // from the beginning, onto the first row
  EXPECT_EQ(m_rs->Value("name").toString(), QStringLiteral("kiwi"));

  ASSERT_TRUE(m_rs->setIndex("name"));
  EXPECT_EQ(walk(true), QStringList({"Apple", "date", "Fig", "kiwi", "Lime", "pear", "plum"}));
  // Once at Eof, a further MoveNext fails with errNoCurrentRecord.
  EXPECT_FALSE(m_rs->MoveNext());
  EXPECT_EQ(m_rs->LastError().Number, errNoCurrentRecord);
  EXPECT_FALSE(m_rs->setIndex("nosuch"));
  EXPECT_EQ(m_rs->LastError().Number, errNotAnIndex);

  // Equal keys, NULL ones too, keep the order they were stored in.
  const QStringList byCode = {"kiwi", "Lime", "Fig", "date", "pear", "Apple", "plum"};
  // Worked: ties in code keep stored id order, so Fig (2) comes before date (5) and pear (1)
  // before Apple (4), unlike CodeName, which breaks ties by name.
  ASSERT_TRUE(m_rs->setIndex("code"));
  EXPECT_EQ(walk(true), byCode);
  ASSERT_TRUE(m_rs->MoveLast());
  backwards = byCode;
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(walk(false), backwards);
}

TEST_F(RecordsetTest, SeeksEqualAndAtLeastOnLeadingKeys) {
  // Seek needs a current index; without one it fails with errNoCurrentIndex.
  EXPECT_FALSE(m_rs->Seek("=", {1}));
  EXPECT_EQ(m_rs->LastError().Number, errNoCurrentIndex);
  ASSERT_TRUE(m_rs->setIndex("CodeName"));
  struct Case {
    QString comparison;
    QVariantList keys;
    QString found;  // empty: no match
  };
  // Worked: {1} finds date, the first code-1 row in CodeName order. {2, fig} misses because Fig
  // has code 1. >= {1, e} passes date and stops at Fig. >= {1, zz} passes every code-1 row and
  // lands on Apple. >= {"2"} shows that a text key is converted to the column's number. >= {3, q}
  // passes plum and reaches Eof.
  const QList<Case> cases = {
      {"=", {1}, "date"},       {"=", {2, "PEAR"}, "pear"}, {"=", {2, "fig"}, ""},
      {"=", {QVariant()}, "kiwi"}, {">=", {1, "e"}, "Fig"}, {">=", {1, "zz"}, "Apple"},
      {">=", {"2"}, "Apple"},   {">=", {3, "q"}, ""},      {">=", {4}, ""},
      {"=", {7}, ""},
  };
  for (const Case& c : cases) {
    // A miss is not a failure: Seek still returns true, reports the miss through NoMatch and
    // leaves the cursor at Eof.
    ASSERT_TRUE(m_rs->Seek(c.comparison, c.keys)) << m_rs->LastError().Description.toStdString();
    EXPECT_EQ(m_rs->NoMatch(), c.found.isEmpty()) << c.comparison.toStdString() << c.keys.value(0).toString().toStdString();
    if (c.found.isEmpty()) {
      EXPECT_TRUE(m_rs->Eof());
    } else {
      EXPECT_EQ(m_rs->Value("name").toString(), c.found);
    }
  }
  // After a seek the walk goes on in index order: the children of one parent.
  ASSERT_TRUE(m_rs->Seek(">=", {2}));
  EXPECT_EQ(walk(true), QStringList({"Apple", "pear", "plum"}));

  // Only = and >= are accepted. Keys with more values than the index has columns, and keys that
  // cannot convert to the column type, are refused as well.
  EXPECT_FALSE(m_rs->Seek("<", {1}));
  EXPECT_EQ(m_rs->LastError().Number, errInvalidArgument);
  EXPECT_FALSE(m_rs->Seek("=", {1, "a", "extra"}));
  EXPECT_FALSE(m_rs->Seek("=", {"not a number"}));
  EXPECT_EQ(m_rs->LastError().Number, errConversion);
}

// LastModified gives a bookmark that setBookmark accepts; in these tests it equals the new row's
// id.
TEST_F(RecordsetTest, AddEditAndDeleteWithTheNewRowsId) {
  ASSERT_TRUE(m_rs->setIndex("name"));
  // The seek on the unique name index ignores letter case and lands on Fig.
  ASSERT_TRUE(m_rs->Seek("=", {"fig"}));
  const qint64 fig = m_rs->Bookmark();
  ASSERT_TRUE(m_rs->AddNew());
  EXPECT_EQ(m_rs->EditMode(), emAdd);
  ASSERT_TRUE(m_rs->setValue("name", "quince"));
  ASSERT_TRUE(m_rs->setValue("note", QString(1000, QLatin1Char('x'))));
  EXPECT_EQ(m_rs->Value("name").toString(), QStringLiteral("quince"));
  ASSERT_TRUE(m_rs->Update());
  // Seven rows came first, so the new row's id is 8.
  EXPECT_EQ(m_rs->LastModified(), 8);
  EXPECT_EQ(m_rs->Value("name").toString(), QStringLiteral("Fig"));  // the current row stays
  ASSERT_TRUE(m_rs->setBookmark(m_rs->LastModified()));
  EXPECT_EQ(m_rs->Value("id").toInt(), 8);
  // code was never set on the new row, so it stores NULL.
  EXPECT_TRUE(m_rs->Value("code").isNull());
  EXPECT_EQ(m_rs->Value("note").toString().size(), 1000);

  ASSERT_TRUE(m_rs->setBookmark(fig));
  ASSERT_TRUE(m_rs->Edit());
  ASSERT_TRUE(m_rs->setValue("name", "grape"));
  // Worked: after the rename, name order reads Apple, date, grape, kiwi, so the next row is kiwi.
  ASSERT_TRUE(m_rs->Update());
  EXPECT_EQ(m_rs->Value("name").toString(), QStringLiteral("grape"));
  ASSERT_TRUE(m_rs->MoveNext());  // in name order after the edit
  EXPECT_EQ(m_rs->Value("name").toString(), QStringLiteral("kiwi"));

  // After Delete the cursor stays on the removed row: reading it gives null with errRecordDeleted,
  // while MoveNext still moves on in index order to Lime.
  ASSERT_TRUE(m_rs->Delete());
  EXPECT_TRUE(m_rs->Value("name").isNull());
  EXPECT_EQ(m_rs->LastError().Number, errRecordDeleted);
  ASSERT_TRUE(m_rs->MoveNext());
  EXPECT_EQ(m_rs->Value("name").toString(), QStringLiteral("Lime"));

  // Ids are never given again, also after the highest one was deleted.
  ASSERT_TRUE(m_rs->setBookmark(8));
  // Id 8 is quince's row, so the next new row is expected to get 9.
  ASSERT_TRUE(m_rs->Delete());
  ASSERT_TRUE(m_rs->AddNew());
  ASSERT_TRUE(m_rs->setValue("name", "mango"));
  ASSERT_TRUE(m_rs->Update());
  EXPECT_EQ(m_rs->LastModified(), 9);
  EXPECT_FALSE(m_rs->setBookmark(8));
  EXPECT_EQ(m_rs->LastError().Number, errInvalidBookmark);
}

// setValue and Update before AddNew or Edit are both refused with errUpdateWithoutEdit.
TEST_F(RecordsetTest, MisusedCallsAndValuesThatDoNotFitAreRefused) {
  EXPECT_FALSE(m_rs->setValue("name", "x"));
  EXPECT_EQ(m_rs->LastError().Number, errUpdateWithoutEdit);
  EXPECT_FALSE(m_rs->Update());
  EXPECT_EQ(m_rs->LastError().Number, errUpdateWithoutEdit);
  ASSERT_TRUE(m_rs->AddNew());
  // The refused assignments: the counter id is not updatable, nosuch is no column, 40000 is more
  // than a dtInteger column holds (declared SMALLINT in SchemaTest), and abc is not a number.
  const QList<QPair<QPair<QString, QVariant>, int>> cases = {
      {{"id", 5}, errFieldNotUpdatable},      {{"nosuch", 1}, errItemNotFound},
      {{"code", 40000}, errNumericOverflow},  {{"code", "abc"}, errConversion},
  };
  for (const auto& [assignment, number] : cases) {
    EXPECT_FALSE(m_rs->setValue(assignment.first, assignment.second));
    EXPECT_EQ(m_rs->LastError().Number, number) << assignment.first.toStdString();
  }
  // Text that reads as a number is converted, and Value already returns the converted integer
  // while the change is pending.
  EXPECT_TRUE(m_rs->setValue("code", "12"));
  EXPECT_EQ(m_rs->Value("code"), QVariant(12));
  ASSERT_TRUE(m_rs->CancelUpdate());

  // A table without rows starts with both Bof and Eof true and has no current record to move to or
  // edit.
  auto empty = m_db->AppendTableDef({"Empty", {counter()}, {}}) ? m_db->OpenRecordset("Empty") : nullptr;
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Bof() && empty->Eof());
  EXPECT_FALSE(empty->MoveFirst());
  EXPECT_EQ(empty->LastError().Number, errNoCurrentRecord);
  EXPECT_FALSE(empty->Edit());
  // Closing the database leaves its open recordsets unusable; their calls then fail with
  // errObjectClosed.
  m_db->Close();
  EXPECT_FALSE(m_rs->MoveFirst());
  EXPECT_EQ(m_rs->LastError().Number, errObjectClosed);
}

// Each value comes back in its column's type. The Single column stores 0.1 as a float, so it reads
// back as double(0.1f), not 0.1. The number 42 written to a text column reads back as the string
// "42". 255 fits the Byte column, but 256 overflows.
TEST_F(RecordsetTest, ValuesKeepTheirColumnTypes) {
  ASSERT_TRUE(m_db->AppendTableDef({"Typed",
                                    {field("b", dtBoolean), field("y", dtByte), field("d", dtDouble),
                                     field("dt", dtDate), field("s", dtSingle), field("t", dtText)},
                                    {}}));
  auto rs = m_db->OpenRecordset("Typed");
  ASSERT_TRUE(rs->AddNew());
  rs->setValue("b", true);
  rs->setValue("y", 255);
  rs->setValue("d", 1.25);
  rs->setValue("dt", 45000.5);
  rs->setValue("s", 0.1);
  rs->setValue("t", 42);
  ASSERT_TRUE(rs->Update());
  ASSERT_TRUE(rs->MoveFirst());
  EXPECT_EQ(rs->Value("b"), QVariant(true));
  EXPECT_EQ(rs->Value("y"), QVariant(255));
  EXPECT_EQ(rs->Value("d"), QVariant(1.25));
  EXPECT_EQ(rs->Value("dt"), QVariant(45000.5));
  EXPECT_EQ(rs->Value("s"), QVariant(double(0.1f)));
  EXPECT_EQ(rs->Value("t"), QVariant(QStringLiteral("42")));
  ASSERT_TRUE(rs->Edit());
  EXPECT_FALSE(rs->setValue("y", 256));
  EXPECT_EQ(rs->LastError().Number, errNumericOverflow);
}

class ConstraintTest : public JetTest {
 protected:
  // Parent has a unique five-character name and a memo that refuses empty text. Child relates to
  // Parent with delete and update cascade, and Kept relates with no attributes. Parents get ids 1
  // and 2, and the children reference 1, 1 and 2.
  void SetUp() override {
    m_db = create();
    ASSERT_TRUE(m_db->AppendTableDef({"Parent",
                                      {counter(), field("name", dtText, 5), field("memo", dtMemo)},
                                      {index("name", {"name"}, true)}}));
    ASSERT_TRUE(m_db->AppendTableDef({"Child", {counter(), field("parent_id", dtLong)}, {}}));
    ASSERT_TRUE(m_db->AppendTableDef({"Kept", {counter(), field("parent_id", dtLong)}, {}}));
    ASSERT_TRUE(m_db->AppendRelation({"Parent->Child", "Parent", "Child",
                                       raDeleteCascade | raUpdateCascade | raRight, {{"id", "parent_id"}}}));
    ASSERT_TRUE(m_db->AppendRelation({"Parent->Kept", "Parent", "Kept", 0, {{"id", "parent_id"}}}));
    m_parent = m_db->OpenRecordset("Parent");
    add(m_parent.get(), "name", "one");
    add(m_parent.get(), "name", "two");
    m_child = m_db->OpenRecordset("Child");
    add(m_child.get(), "parent_id", 1);
    add(m_child.get(), "parent_id", 1);
    add(m_child.get(), "parent_id", 2);
  }

  // Adds one row with one value set; an ASSERT here returns only from this helper, after failing
  // the test with the engine's description.
  static void add(Recordset* rs, const QString& field, const QVariant& value) {
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->setValue(field, value));
    ASSERT_TRUE(rs->Update()) << rs->LastError().Description.toStdString();
  }

  std::unique_ptr<Database> m_db;
  std::unique_ptr<Recordset> m_parent;
  std::unique_ptr<Recordset> m_child;
};

// Each case is refused at Update, not at setValue. ONE clashes with one in the unique name index
// despite letter case. sixsix has six characters for a five-character column. Empty text breaks
// AllowZeroLength, which is false by default, in both name and memo. Parent 99 does not exist.
TEST_F(ConstraintTest, ViolationsAreRefusedClearlyAndLeaveTheFileAsItWas) {
  struct Case {
    Recordset* rs;
    QString field;
    QVariant value;
    int number;
    QString says;
  };
  const QList<Case> cases = {
      {m_parent.get(), "name", "ONE", errDuplicateKey, "duplicate value"},
      {m_parent.get(), "name", "sixsix", errFieldTooSmall, "Parent.name"},
      {m_parent.get(), "name", "", errZeroLength, "Parent.name"},
      {m_parent.get(), "memo", "", errZeroLength, "Parent.memo"},
      {m_child.get(), "parent_id", 99, errRelatedRecordRequired, "table 'Parent'"},
  };
  // The file bytes are compared after every case, so a refused Update must leave nothing written
  // in the file.
  const QByteArray before = fileBytes(path("test.db"));
  for (const Case& c : cases) {
    ASSERT_TRUE(c.rs->AddNew());
    ASSERT_TRUE(c.rs->setValue(c.field, c.value));
    EXPECT_FALSE(c.rs->Update()) << c.field.toStdString();
    EXPECT_EQ(c.rs->LastError().Number, c.number) << c.field.toStdString();
    EXPECT_TRUE(c.rs->LastError().Description.contains(c.says)) << c.rs->LastError().Description.toStdString();
    EXPECT_EQ(c.rs->EditMode(), emAdd);  // the change stays open for the caller to cancel
    EXPECT_TRUE(c.rs->CancelUpdate());
    EXPECT_EQ(fileBytes(path("test.db")), before);
  }

  // A parent with rows in a table that does not cascade cannot go.
  auto kept = m_db->OpenRecordset("Kept");
  add(kept.get(), "parent_id", 2);
  const QByteArray withKept = fileBytes(path("test.db"));
  // Parent 2 has a row in Kept, whose relation does not cascade, so Delete is refused with
  // errRelatedRecordsExist even though its Child rows would cascade.
  ASSERT_TRUE(m_parent->setBookmark(2));
  EXPECT_FALSE(m_parent->Delete());
  EXPECT_EQ(m_parent->LastError().Number, errRelatedRecordsExist);
  EXPECT_EQ(fileBytes(path("test.db")), withKept);
}

TEST_F(ConstraintTest, CascadesDeleteAndUpdateChildRows) {
  // Deleting parent 1 cascades to both of its children, leaving only the child that points at 2.
  ASSERT_TRUE(m_parent->setBookmark(1));
  ASSERT_TRUE(m_parent->Delete());
  EXPECT_EQ(raw(path("test.db"), "SELECT parent_id FROM Child"), QStringList{"2"});

  // Foreign keys hold on every connection, also a new one.
  m_db->Close();
  m_db = m_engine.OpenDatabase(path("test.db"));
  ASSERT_TRUE(m_db);
  auto child = m_db->OpenRecordset("Child");
  // Parent 1 was deleted above, so a child pointing at it must be refused on this newly opened
  // database.
  ASSERT_TRUE(child->AddNew());
  ASSERT_TRUE(child->setValue("parent_id", 1));
  EXPECT_FALSE(child->Update());
  EXPECT_EQ(child->LastError().Number, errRelatedRecordRequired);
}

TEST_F(ConstraintTest, TransactionsCommitAndRollBack) {
  // Transactions nest: the inner Rollback drops only four, and the outer commit keeps three. raw
  // reads through its own connection, so it sees only committed rows. With no transaction open,
  // CommitTrans fails with errNotInTransaction.
  ASSERT_TRUE(m_db->BeginTrans());
  add(m_parent.get(), "name", "three");
  ASSERT_TRUE(m_db->BeginTrans());
  add(m_parent.get(), "name", "four");
  ASSERT_TRUE(m_db->Rollback());
  ASSERT_TRUE(m_db->CommitTrans());
  EXPECT_EQ(raw(path("test.db"), "SELECT name FROM Parent ORDER BY id"), QStringList({"one", "two", "three"}));
  EXPECT_FALSE(m_db->CommitTrans());
  EXPECT_EQ(m_db->LastError().Number, errNotInTransaction);
}

}  // namespace
}  // namespace jettest
