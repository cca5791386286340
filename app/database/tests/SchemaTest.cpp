/*
 * Tests that checking the database creates the local schema on a new file, leaves an up-to-date
 * file unchanged to the byte, and upgrades older files without losing their rows. One upgraded
 * file lacks a table and a column. Another had its indexes built under the former comparison
 * registered as NOCASE, and the check moves it to the engine's own comparison with exactly one
 * backup. The describe helper reads the schema back through the jet engine as text lines, and each
 * upgrade result is compared with kExpected. Other tests cover blank paths, deleting files under
 * folder permissions, repeated open and close, a missing file and the file-name helpers.
 */
#include "DatabaseTestSupport.h"

#include "app/database/LocalSchema.h"
#include "platform/files/Files.h"
#include "tabulon/Manager.h"

#include "platform/jet/Database.h"
#include "platform/jet/Engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <unistd.h>

#include "platform/text/CaseFold.h"
#include "testsupport/SqliteRows.h"

using namespace dbtest;
using namespace platform::jet;

namespace {

// The file's schema, one line per table, column, index and relation.
QStringList describe(const QString& path) {
  Engine engine;
  std::unique_ptr<Database> db = engine.OpenDatabase(path);
  // A file that cannot be opened yields a single line, so the comparison with kExpected fails with
  // a readable difference and no crash.
  if (!db) return {QStringLiteral("cannot open")};
  QStringList lines;
  for (const QString& name : db->TableDefNames()) {
    // The name comes from TableDefNames, so the lookup is expected to find it before it is
    // dereferenced.
    const TableDef table = *db->TableDefs(name);
    lines << QStringLiteral("T %1").arg(table.Name);
    for (const FieldDef& f : table.Fields)
      lines << QStringLiteral("F %1.%2 %3 %4 %5 %6").arg(table.Name, f.Name).arg(f.Type).arg(f.Size).arg(f.AllowZeroLength).arg(f.Attributes);
    for (const IndexDef& i : table.Indexes)
      lines << QStringLiteral("I %1.%2 (%3) %4%5%6").arg(table.Name, i.Name, i.Fields.join(u','))
                   .arg(i.Primary ? "P" : "-").arg(i.Unique ? "U" : "-").arg(i.IgnoreNulls ? "N" : "-");
  }
  for (const QString& name : db->RelationNames()) {
    const RelationDef r = *db->Relations(name);
    QStringList pairs;
    // Each pair is the local column joined to the foreign column by "=", as in
    // "id=search_group_id".
    for (const RelationFieldDef& p : r.Fields) pairs << p.Name + u'=' + p.ForeignName;
    lines << QStringLiteral("R %1: %2 -> %3 (%4) %5").arg(r.Name, r.Table, r.ForeignTable, pairs.join(u',')).arg(r.Attributes);
  }
  return lines;
}

// An empty fixture that only groups these tests under the Schema name.
class Schema : public DatabaseTest {};

}  // namespace

// Tables in name order with their columns (type, size, zero length allowed, attributes) and
// indexes (primary, unique, ignore nulls), then the relations in the order made.
const char* const kExpected = R"(T Basics
F Basics.id 4 0 0 48
F Basics.code 3 0 0 32
F Basics.reference 10 35 0 32
F Basics.default_sequence 3 0 0 32
F Basics.sequence 3 0 0 32
F Basics.tag_name 10 128 1 32
F Basics.default_heading 10 50 1 32
F Basics.level 3 0 0 32
F Basics.user_heading 10 50 1 32
F Basics.searchable 1 0 0 32
F Basics.search_group 10 50 1 32
F Basics.version_21 1 0 0 32
F Basics.version_20 1 0 0 32
F Basics.version_11 1 0 0 32
F Basics.version_10 1 0 0 32
F Basics.data_type 10 16 1 32
F Basics.version_30 1 0 0 32
F Basics.version_ca20 1 0 0 32
F Basics.version_ca30 1 0 0 32
I Basics.PrimaryKey (id) PUN
I Basics.code (code) --N
I Basics.CodeTagKey (code,tag_name) -UN
I Basics.id (id) -UN
T Criterion
F Criterion.id 4 0 0 48
F Criterion.examinor_id 4 0 0 32
F Criterion.operand 3 0 0 32
F Criterion.data_type 3 0 0 32
F Criterion.text_compare 10 50 1 32
F Criterion.number_compare 7 0 0 32
F Criterion.from_number 7 0 0 32
F Criterion.to_number 7 0 0 32
F Criterion.sequence 3 0 0 32
F Criterion.and_or 10 3 1 32
I Criterion.PrimaryKey (id) PUN
I Criterion.examinor_id (examinor_id) --N
I Criterion.ExaminorKey (examinor_id,sequence) -UN
T Criterion NumberList
F Criterion NumberList.criterion_id 4 0 0 32
F Criterion NumberList.number_compare 7 0 0 32
F Criterion NumberList.sequence 3 0 0 32
I Criterion NumberList.criterion_id (criterion_id) --N
I Criterion NumberList.CriterionKey (criterion_id,sequence) -UN
T Criterion TextList
F Criterion TextList.criterion_id 4 0 0 32
F Criterion TextList.text_compare 10 50 0 32
F Criterion TextList.sequence 3 0 0 32
I Criterion TextList.criterion_id (criterion_id) --N
I Criterion TextList.CriterionKey (criterion_id,sequence) -UN
T Examinor
F Examinor.id 4 0 0 48
F Examinor.search_id 4 0 0 32
F Examinor.sequence 3 0 0 32
I Examinor.PrimaryKey (id) PUN
I Examinor.search_id (search_id) --N
I Examinor.SearchKey (search_id,sequence) -UN
T FieldCriterion
F FieldCriterion.id 4 0 0 48
F FieldCriterion.field_examinor_id 4 0 0 32
F FieldCriterion.operand 3 0 0 32
F FieldCriterion.basics_id 4 0 0 32
F FieldCriterion.text_compare 10 50 1 32
F FieldCriterion.number_compare 7 0 0 32
F FieldCriterion.from_number 7 0 0 32
F FieldCriterion.to_number 7 0 0 32
F FieldCriterion.sequence 3 0 0 32
F FieldCriterion.and_or 10 3 1 32
I FieldCriterion.PrimaryKey (id) PUN
I FieldCriterion.field_examinor_id (field_examinor_id) --N
I FieldCriterion.basics_id (basics_id) --N
I FieldCriterion.FieldExaminorKey (field_examinor_id,sequence) -UN
T FieldCriterion NumberList
F FieldCriterion NumberList.field_criterion_id 4 0 0 32
F FieldCriterion NumberList.number_compare 7 0 0 32
F FieldCriterion NumberList.sequence 3 0 0 32
I FieldCriterion NumberList.field_criterion_id (field_criterion_id) --N
I FieldCriterion NumberList.FieldCriterionKey (field_criterion_id,sequence) -UN
T FieldCriterion TextList
F FieldCriterion TextList.field_criterion_id 4 0 0 32
F FieldCriterion TextList.text_compare 10 50 0 32
F FieldCriterion TextList.sequence 3 0 0 32
I FieldCriterion TextList.field_criterion_id (field_criterion_id) --N
I FieldCriterion TextList.FieldCriterionKey (field_criterion_id,sequence) -UN
T FieldExaminor
F FieldExaminor.id 4 0 0 48
F FieldExaminor.search_include_id 4 0 0 32
F FieldExaminor.sequence 3 0 0 32
I FieldExaminor.PrimaryKey (id) PUN
I FieldExaminor.search_include_id (search_include_id) --N
I FieldExaminor.SearchIncludeKey (search_include_id,sequence) -UN
T Include Data
F Include Data.search_include_id 4 0 0 32
F Include Data.sequence 3 0 0 32
F Include Data.basics_id 4 0 0 32
F Include Data.column_heading 10 50 1 32
I Include Data.search_include_id (search_include_id) --N
I Include Data.basics_id (basics_id) --N
I Include Data.PrimaryKey (search_include_id,basics_id) PUN
I Include Data.SequenceKey (search_include_id,sequence) -UN
T QuickBooks Files
F QuickBooks Files.id 4 0 0 48
F QuickBooks Files.path 10 255 0 32
F QuickBooks Files.version 10 10 1 32
F QuickBooks Files.access_count 7 0 0 32
F QuickBooks Files.last_use 8 0 0 32
F QuickBooks Files.last_user 10 50 1 32
I QuickBooks Files.PrimaryKey (id) PUN
I QuickBooks Files.path (path) -UN
T Search
F Search.id 4 0 0 48
F Search.name 10 50 0 32
F Search.date_filter 3 0 0 32
F Search.from_date 8 0 0 32
F Search.to_date 8 0 0 32
F Search.description 12 0 1 32
I Search.PrimaryKey (id) PUN
I Search.name (name) -UN
T Search Group Basics
F Search Group Basics.search_group_id 4 0 0 32
F Search Group Basics.basics_id 4 0 0 32
I Search Group Basics.search_group_id (search_group_id) --N
I Search Group Basics.basics_id (basics_id) --N
I Search Group Basics.PrimaryKey (search_group_id,basics_id) PUN
T Search Groups
F Search Groups.id 4 0 0 48
F Search Groups.name 10 50 0 32
F Search Groups.description 12 0 1 32
I Search Groups.PrimaryKey (id) PUN
I Search Groups.name (name) -UN
T Search Include
F Search Include.id 4 0 0 48
F Search Include.search_id 4 0 0 32
F Search Include.request_type 3 0 0 32
I Search Include.PrimaryKey (id) PUN
I Search Include.search_id (search_id) --N
I Search Include.SearchIncludeKey (search_id,request_type) -UN
R Seach Groups->Search Group Basics: Search Groups -> Search Group Basics (id=search_group_id) 33558784
R Basics->Search Group Basics: Basics -> Search Group Basics (id=basics_id) 33558784
R Search->Examinor: Search -> Examinor (id=search_id) 33558784
R Examinor->Criterion: Examinor -> Criterion (id=examinor_id) 33558784
R Criterion->TextList: Criterion -> Criterion TextList (id=criterion_id) 33558784
R Criterion->NumberList: Criterion -> Criterion NumberList (id=criterion_id) 33558784
R Search->Include: Search -> Search Include (id=search_id) 33558784
R SearchInclude->FieldExaminor: Search Include -> FieldExaminor (id=search_include_id) 33558784
R SearchInclude->Data: Search Include -> Include Data (id=search_include_id) 33558784
R FieldExaminor->FieldCriterion: FieldExaminor -> FieldCriterion (id=field_examinor_id) 33558784
R FieldExaminor->TextList: FieldCriterion -> FieldCriterion TextList (id=field_criterion_id) 33558784
R FieldCriterion->NumberList: FieldCriterion -> FieldCriterion NumberList (id=field_criterion_id) 33558784
R Basics->FieldCriterion: Basics -> FieldCriterion (id=basics_id) 33558784
R Basics->IncludeData: Basics -> Include Data (id=basics_id) 33558784)";

TEST_F(Schema, AFirstStartCreatesExactlyTheLocalSchemaAndASecondChangesNothing) {
  // The fixture's path must not exist yet, so CheckDatabase has to create the file rather than
  // find it.
  ASSERT_FALSE(QFileInfo::exists(dbPath()));
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  EXPECT_FALSE(manager->NeedsUpdate());
  EXPECT_FALSE(manager->FirstTime());
  // Right after the first check, neither an update nor a first start is reported, and the file
  // matches kExpected line for line.
  EXPECT_EQ(describe(dbPath()).join(u'\n').toStdString(), kExpected);

  // The bytes are taken before a second manager checks the same file, so any rewrite, even one
  // that leaves the schema unchanged, would make them differ.
  const QByteArray before = fileBytes(dbPath());
  vorlane::IOManager second(context);
  EXPECT_TRUE(second.CheckDatabase(dbPath()));
  EXPECT_FALSE(second.NeedsUpdate());
  EXPECT_EQ(fileBytes(dbPath()), before);
}

TEST_F(Schema, CheckDatabaseWithABlankPathKeepsTheStoredOne) {
  // Only a name is stored and no file exists yet, which is why FirstTime still answers true.
  manager->setDatabaseName(dbPath());
  EXPECT_TRUE(manager->FirstTime());
  // A path of blanks counts as no path, so the check falls back to the stored name and creates the
  // file there.
  ASSERT_TRUE(manager->CheckDatabase(QStringLiteral("  ")));
  EXPECT_EQ(manager->DatabaseName(), dbPath());
  EXPECT_TRUE(QFileInfo::exists(dbPath()));
}

TEST_F(Schema, DeleteFileAnswersFalseOnlyWhenAFileStays) {
  const QString old = m_dir.filePath(QStringLiteral("vorlane.vl1"));
  // A file that does not exist counts as deleted.
  EXPECT_TRUE(manager->DeleteFile(old));
  QFile file(old);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The file is read-only, yet removal goes through because deleting depends on the folder being
  // writable and not on the file's own permissions.
  file.setPermissions(QFileDevice::ReadOwner);
  EXPECT_TRUE(manager->DeleteFile(old));
  EXPECT_FALSE(QFileInfo::exists(old));

  // A file in a folder that may not be written stays (root may write anywhere).
  if (geteuid() == 0) return;
  const QString locked = m_dir.filePath(QStringLiteral("locked"));
  ASSERT_TRUE(QDir().mkpath(locked));
  QFile kept(locked + QStringLiteral("/vorlane.vl2"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();
  // With read and search rights but no write right on the folder, its entry cannot be unlinked, so
  // DeleteFile must answer false.
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  EXPECT_FALSE(manager->DeleteFile(kept.fileName()));
  // Write access is given back so the fixture's cleanup can remove the folder.
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(Schema, OpeningTwiceKeepsOneConnectionAndClosingANeverOpenedManagerDoesNothing) {
  vorlane::IOManager unopened(context);
  // Closing a manager that never opened does nothing, and a lookup then fails and records an error
  // instead of crashing.
  unopened.CloseDatabase();
  EXPECT_FALSE(unopened.FoundBasic(1, QStringLiteral("x")));
  EXPECT_TRUE(unopened.LastError().isError());

  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  ASSERT_TRUE(manager->OpenDatabase());
  // A second OpenDatabase succeeds. The row written after it must reach the file after a single
  // CloseDatabase, which shows both opens share one connection.
  ASSERT_TRUE(manager->OpenDatabase());
  EXPECT_TRUE(manager->AddSearchGroup(QStringLiteral("Names"), QString()));
  manager->CloseDatabase();
  // raw reads the file with SQLite directly, so the row is seen only if it was committed to disk.
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT name FROM \"Search Groups\"")),
            QStringList{QStringLiteral("Names")});
}

TEST_F(Schema, OpeningAMissingFileFails) {
  manager->setDatabaseName(dbPath());
  // The name is set but no file is created, so opening must fail with errFileNotFound.
  EXPECT_FALSE(manager->OpenDatabase());
  EXPECT_EQ(manager->LastError().Number, errFileNotFound);
}

TEST_F(Schema, AnOlderFileLackingATableAndAColumnIsUpgradedWithItsRowsKept) {
  {
    // The block scope destroys the tabulon manager before the raw inserts, releasing its hold on
    // the file.
    tabulon::Manager older;
    tabulon::Database* declared = older.AddDatabase(dbPath());
    Error error;
    // The full local schema is declared first, then one table and one column are removed, so the
    // file looks like one made by an earlier version.
    ASSERT_TRUE(vorlane::database::DeclareLocalSchema(*declared, error));
    ASSERT_TRUE(declared->Tables().Remove(QStringLiteral("QuickBooks Files")));
    ASSERT_TRUE(declared->Tables().Item(QStringLiteral("Basics"))->Fields().Remove(QStringLiteral("version_ca30")));
    ASSERT_TRUE(declared->CreateSchemaDatabase(true));
  }
  // These rows exist before the upgrade and must survive it unchanged.
  rawExec(dbPath(), QStringLiteral(
      "INSERT INTO Basics (code, reference, tag_name, sequence, user_heading) "
      "VALUES (2, 'BillQueryRs', '//BillRet/TxnDate', 4, 'When');"
      "INSERT INTO \"Search Groups\" (name, description) VALUES ('Dates', 'kept');"));

  ASSERT_TRUE(manager->CheckDatabase(dbPath())) << manager->LastError().Description.toStdString();
  EXPECT_TRUE(manager->NeedsUpdate());
  // After the upgrade the file must match the same schema a fresh start creates.
  EXPECT_EQ(describe(dbPath()).join(u'\n').toStdString(), kExpected);
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT code, reference, tag_name, sequence, user_heading, "
                                         "version_ca30 FROM Basics")),
            QStringList{QStringLiteral("2|BillQueryRs|//BillRet/TxnDate|4|When|~")});
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT name, description FROM \"Search Groups\"")),
            QStringList{QStringLiteral("Dates|kept")});

  // A second manager finds nothing more to upgrade, so the upgrade takes effect once.
  vorlane::IOManager again(context);
  EXPECT_TRUE(again.CheckDatabase(dbPath()));
  EXPECT_FALSE(again.NeedsUpdate());
}

namespace {

// Runs SQL with SQLite alone, knowing nothing of the engine's comparison, or with a stand-in for
// the one the engine used to register under SQLite's own name NOCASE; answers the rows' first
// columns, and the error if any.
QStringList sqliteAlone(const QString& file, const char* sql, bool formerComparison = false) {
  // The handle is closed by firstColumnAndClose, which also gives back the first column of each
  // row and any error.
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(file).constData(), &db);
  // Only when asked does this register a comparison under SQLite's own name NOCASE, which
  // overrides the built-in one for this connection only.
  if (formerComparison)
    sqlite3_create_collation_v2(
        db, "NOCASE", SQLITE_UTF8, nullptr,
        [](void*, int la, const void* a, int lb, const void* b) {
          // compareFoldedUtf8 compares the two UTF-8 texts after case folding, so non-ASCII
          // letters such as Ä and ä compare equal, unlike SQLite's built-in NOCASE.
          return platform::text::compareFoldedUtf8(QByteArrayView(static_cast<const char*>(a), la),
                                                   QByteArrayView(static_cast<const char*>(b), lb));
        },
        nullptr);
  return vorlane::test::firstColumnAndClose(db, sql);
}

}  // namespace

// A file of an earlier version orders its text by the comparison that was registered as NOCASE,
// so SQLite alone takes its indexes on non-ASCII names for damaged. The silent upgrade moves it
// (metadata included) to the engine's own comparison, with a backup first, and only once.
TEST_F(Schema, AFileOnTheFormerComparisonMovesToTheEnginesOwnThroughTheSilentUpgrade) {
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  ASSERT_TRUE(manager->OpenDatabase());
  // Several names start with non-ASCII letters, whose order under full case folding differs from
  // the order under SQLite's ASCII-only NOCASE.
  const QStringList names = {"Zebra", "Äpfel", "ärger", "banana", "Österreich", "öl", "Ångström"};
  for (const QString& name : names) ASSERT_TRUE(manager->AddSearchGroup(name, QString()));
  manager->CloseDatabase();
  // The manager is released so that the raw SQLite connections below are the only ones using the
  // file.
  manager.reset();
  // Made as the earlier version made it.
  sqliteAlone(dbPath(),
              "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
              "'COLLATE VORLANE_CASEFOLD', 'COLLATE NOCASE'); PRAGMA writable_schema = OFF;",
              true);
  // REINDEX runs under the folding substitute, so the index order matches what the former
  // comparison produced.
  ASSERT_TRUE(sqliteAlone(dbPath(), "REINDEX; SELECT 'done'", true).contains("done"));
  // With the built-in NOCASE, that order no longer fits, so the integrity check does not answer
  // "ok". This is the damaged-looking state the upgrade must repair.
  ASSERT_NE(sqliteAlone(dbPath(), "PRAGMA integrity_check"), QStringList{"ok"});

  vorlane::IOManager upgraded(context);
  ASSERT_TRUE(upgraded.CheckDatabase(dbPath())) << upgraded.LastError().Description.toStdString();
  EXPECT_TRUE(upgraded.NeedsUpdate());
  // Not one schema entry may still name NOCASE after the upgrade.
  EXPECT_EQ(raw(dbPath(), "SELECT name FROM sqlite_schema WHERE sql LIKE '%NOCASE%'"), QStringList());
  // Exactly one backup file is made before the upgrade changes the file.
  EXPECT_EQ(QDir(m_dir.path()).entryList({"*backup*"}).size(), 1);
  EXPECT_EQ(raw(dbPath(), "PRAGMA integrity_check"), QStringList{"ok"});
  // SQLite alone refuses rather than misreads the engine's indexes.
  const QStringList stock = sqliteAlone(dbPath(), "PRAGMA integrity_check");
  EXPECT_FALSE(stock.join(' ').contains("index")) << stock.join('\n').toStdString();
  ASSERT_TRUE(upgraded.OpenDatabase());
  for (const QString& name : names) {
    EXPECT_TRUE(upgraded.FoundSearchGroup(name)) << name.toStdString();
    // The uppercase form must be found too, so lookups fold case for non-ASCII letters through the
    // engine's comparison.
    EXPECT_TRUE(upgraded.FoundSearchGroup(name.toUpper())) << name.toStdString();
  }
  upgraded.CloseDatabase();

  vorlane::IOManager again(context);
  EXPECT_TRUE(again.CheckDatabase(dbPath()));
  EXPECT_FALSE(again.NeedsUpdate());
  // The second check neither upgrades again nor makes a second backup.
  EXPECT_EQ(QDir(m_dir.path()).entryList({"*backup*"}).size(), 1);
}

TEST_F(Schema, TheDatabaseFilesAreNamedAfterTheProgramInTheApplicationFolder) {
  // Both paths are built in the application folder; under tests the file stem is "test_database".
  EXPECT_EQ(vorlane::DatabaseFileStem(),
            platform::files::applicationFolder() + QStringLiteral("test_database"));
  EXPECT_EQ(manager->TagFilePath(),
            platform::files::applicationFolder() + QStringLiteral("Temp Control File.kor"));
}
