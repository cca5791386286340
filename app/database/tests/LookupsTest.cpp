/*
 * Tests IOManager's lookups against a database built from a two-row tag file and opened in SetUp:
 * finding basic tags before and after InitDataA fills them, adding, renaming and deleting search
 * groups with their memberships, and the stored list of company file paths. Rows are checked
 * through raw SQLite reads.
 */
#include "DatabaseTestSupport.h"

using namespace dbtest;

namespace {

class Lookups : public DatabaseTest {
 protected:
  void SetUp() override {
    // Both rows use request code 2, so InitDataA gives Basics exactly two rows.
    writeTagFile({tagRow(2, "//BillRet/TxnDate", "Date", 1), tagRow(2, "//BillRet/RefNumber", "Number", 2)});
    ASSERT_TRUE(manager->CheckDatabase(dbPath()));
    // InitDataA is not run here, so Basics starts empty for each test.
    ASSERT_TRUE(manager->OpenDatabase());
  }
};

}  // namespace

TEST_F(Lookups, FoundBasicFindsCodeAndTagNameIgnoringLetterCase) {
  // Before the fill, the lookup finds nothing, and an empty table is not treated as an error.
  EXPECT_FALSE(manager->FoundBasic(2, QStringLiteral("//BillRet/TxnDate")));
  EXPECT_FALSE(manager->LastError().isError());
  ASSERT_TRUE(manager->InitDataA());
  // The request code must match exactly, while the tag name matches in any letter case.
  EXPECT_TRUE(manager->FoundBasic(2, QStringLiteral("//billret/TXNDATE")));
  EXPECT_FALSE(manager->FoundBasic(3, QStringLiteral("//BillRet/TxnDate")));
  EXPECT_FALSE(manager->FoundBasic(2, QStringLiteral("//BillRet/Memo")));
}

TEST_F(Lookups, SearchGroupsAreAddedOnceRenamedAndDeletedWithTheirMemberships) {
  ASSERT_TRUE(manager->InitDataA());
  EXPECT_TRUE(manager->AddSearchGroup(QStringLiteral("Dates"), QStringLiteral("when")));
  // A name already used in another letter case is refused, and so is an empty name. An empty
  // description is accepted and reads back as "Numbers|": stored as an empty string, not NULL,
  // which would read "~".
  EXPECT_FALSE(manager->AddSearchGroup(QStringLiteral("DATES"), QStringLiteral("again")));
  EXPECT_FALSE(manager->AddSearchGroup(QString(), QStringLiteral("no name")));
  EXPECT_TRUE(manager->AddSearchGroup(QStringLiteral("Numbers"), QString()));
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT name, description FROM \"Search Groups\" ORDER BY id")),
            (QStringList{QStringLiteral("Dates|when"), QStringLiteral("Numbers|")}));

  // The id is read raw so the group can be addressed by number.
  const int dates = raw(dbPath(), QStringLiteral("SELECT id FROM \"Search Groups\" WHERE name = 'Dates'"))[0].toInt();
  EXPECT_TRUE(manager->UpdateSearchGroup(dates, QStringLiteral("Days"), QStringLiteral("renamed")));
  // Renaming onto a name another group holds fails, as does an id no row has.
  EXPECT_FALSE(manager->UpdateSearchGroup(dates, QStringLiteral("Numbers"), QString()));
  EXPECT_FALSE(manager->UpdateSearchGroup(dates + 100, QStringLiteral("Other"), QString()));
  EXPECT_TRUE(manager->FoundSearchGroup(QStringLiteral("days")));

  // Nothing in the program adds memberships; they are written here directly.
  rawExec(dbPath(), QStringLiteral("INSERT INTO \"Search Group Basics\" SELECT %1, id FROM Basics").arg(dates));
  // The membership insert gave Days both Basics rows.
  EXPECT_TRUE(manager->FoundSearchGroupBasic(QStringLiteral("Days"), 2, QStringLiteral("//BillRet/TxnDate")));
  EXPECT_FALSE(manager->FoundSearchGroupBasic(QStringLiteral("Numbers"), 2, QStringLiteral("//BillRet/TxnDate")));
  EXPECT_TRUE(manager->DeleteSearchGroupBasic(QStringLiteral("Days"), 2, QStringLiteral("//BillRet/TxnDate")));
  EXPECT_FALSE(manager->DeleteSearchGroupBasic(QStringLiteral("Days"), 2, QStringLiteral("//BillRet/TxnDate")));
  // One membership removed, one left; a second delete of the same membership finds nothing.
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Search Group Basics")), 1);

  EXPECT_TRUE(manager->DeleteSearchGroup(QStringLiteral("Days")));
  EXPECT_FALSE(manager->DeleteSearchGroup(QStringLiteral("Days")));
  // Deleting the group takes its remaining membership with it but leaves both Basics rows.
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Search Group Basics")), 0);
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Basics")), 2);
}

TEST_F(Lookups, CompanyFilesAreStoredOnceAndListedJoinedByTab) {
  EXPECT_EQ(manager->QuickBooksFiles(), QString());
  EXPECT_TRUE(manager->UpdateQuickBooksFiles(QStringLiteral("/data/B.qbw")));
  EXPECT_TRUE(manager->UpdateQuickBooksFiles(QStringLiteral("/data/A.qbw")));
  EXPECT_TRUE(manager->UpdateQuickBooksFiles(QStringLiteral("/data/B.qbw")));
  // The repeated path adds no row, and the listing is sorted by path, A before B, although B came
  // first.
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("QuickBooks Files")), 2);
  EXPECT_EQ(manager->QuickBooksFiles(), QStringLiteral("/data/A.qbw\t/data/B.qbw"));

  // Paths compare exactly: a file of the same name in another letter case is another file.
  EXPECT_TRUE(manager->UpdateQuickBooksFiles(QStringLiteral("/data/a.qbw")));
  EXPECT_TRUE(manager->UpdateQuickBooksFiles(QStringLiteral("/data/a.qbw")));
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("QuickBooks Files")), 3);
  EXPECT_EQ(manager->QuickBooksFiles(), QStringLiteral("/data/A.qbw\t/data/B.qbw\t/data/a.qbw"));

  // An empty path fails and sets the last error. Once the database is closed, updates fail and the
  // listing is empty.
  EXPECT_FALSE(manager->UpdateQuickBooksFiles(QString()));
  EXPECT_TRUE(manager->LastError().isError());
  manager->CloseDatabase();
  EXPECT_FALSE(manager->UpdateQuickBooksFiles(QStringLiteral("/data/C.qbw")));
  EXPECT_EQ(manager->QuickBooksFiles(), QString());
}
