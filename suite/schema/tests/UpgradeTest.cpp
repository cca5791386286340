/*
 * Checks how Database upgrades a file that departs from its declaration. prepareFile writes the
 * file through the engine alone, with rows in Parent and Child and one Variant difference, and
 * declare builds the expected schema in a Manager. Tests then call CompareSchema, UpdateDatabase
 * or Validated and compare rows, SHA-256 digests of the file, backup copies and the error left in
 * LastError. FakeDialog takes the real dialog's place through the factory and records into a
 * Record the fixture owns. Each declaration gets its own Manager, kept alive by the fixture, so
 * one test can hold several independent declarations of the same file.
 */
#include "tabulon/Manager.h"

#include "platform/jet/Engine.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tabulon {
namespace {

using namespace platform::jet;

// How a prepared file departs from the declaration below.
enum class Variant {
  // Matches the declaration in every respect.
  Same,
  MissingTable,
  // No label column, and ParentLabel covers parent_id alone since label does not exist.
  MissingColumn,
  MissingIndex,
  // ParentLabel covers parent_id only.
  IndexLacksColumn,
  MissingRelation,
  // Child.parent_id is written as dtInteger instead of dtLong.
  ChildFieldType,
  // Parent.name is written as dtMemo instead of dtText.
  ParentFieldType,
  // label is written with allowZeroLength false.
  ZeroLengthRule,
  NoCascadeUpdate,
  // The relation names its foreign field Parent_ID, which differs from the declaration only in
  // letter case.
  PairCase,
};

// Takes allowZeroLength before attributes so most calls can omit the attributes, then puts both
// into FieldDef in its own order.
FieldDef column(const QString& name, int type, int size = 0, bool allowZeroLength = false, int attributes = 0) {
  return FieldDef{name, type, size, attributes, allowZeroLength};
}

// Takes unique before primary, while IndexDef expects primary first.
IndexDef key(const QString& name, const QStringList& fields, bool unique, bool primary = false) {
  return IndexDef{name, primary, unique, true, fields};
}

// Runs one statement batch on a connection of its own and closes it again afterwards, so no handle
// stays open between calls. The ASSERT returns from this helper only; a failing statement is
// reported with SQLite's message.
void exec(const QString& path, const char* sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
  RegisterTextComparison(handle);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
  sqlite3_free(message);
  sqlite3_close(handle);
}

// Every row of a table, one text line per row, in id order; empty when the table is missing.
QStringList rows(const QString& path, const QString& table) {
  sqlite3* handle = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &handle);
  RegisterTextComparison(handle);
  QStringList lines;
  sqlite3_stmt* statement = nullptr;
  // Rows come in id order, so the lists compare equal whatever order the file stores them in. A
  // missing table makes prepare fail and leaves the list empty.
  const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY id").arg(table).toUtf8();
  if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      QStringList values;
      for (int i = 0; i < sqlite3_column_count(statement); ++i)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
      lines << values.join('|');
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return lines;
}

QByteArray digest(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives an empty digest.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Writes the file with the engine alone, as an older version of the program would have left
// it, with rows in every table.
void prepareFile(const QString& path, Variant variant) {
  Engine engine;
  auto db = engine.CreateDatabase(path);
  ASSERT_TRUE(db);
  // Both tables use this autoincrementing long id under a primary key.
  const FieldDef id = column("id", dtLong, 0, false, faAutoIncrement | faUpdatable);
  const int nameType = variant == Variant::ParentFieldType ? dtMemo : dtText;
  ASSERT_TRUE(db->AppendTableDef({"Parent",
                                  {id, column("name", nameType, 30)},
                                  {key("PrimaryKey", {"id"}, true, true), key("name", {"name"}, true)}}));
  // Parent row 7 is the one the cascade test later renumbers to 70.
  exec(path, "INSERT INTO Parent (id, name) VALUES (1, 'one'), (2, 'two'), (7, 'seven')");
  // MissingTable stops here, leaving Parent alone with its three rows.
  if (variant == Variant::MissingTable) return;
  TableDef child{"Child",
                 {id, column("parent_id", variant == Variant::ChildFieldType ? dtInteger : dtLong)},
                 {key("PrimaryKey", {"id"}, true, true)}};
  if (variant != Variant::MissingColumn)
    child.Fields << column("label", dtText, 10, variant != Variant::ZeroLengthRule);
  if (variant == Variant::IndexLacksColumn || variant == Variant::MissingColumn)
    child.Indexes << key("ParentLabel", {"parent_id"}, false);
  else if (variant != Variant::MissingIndex)
    child.Indexes << key("ParentLabel", {"parent_id", "label"}, false);
  ASSERT_TRUE(db->AppendTableDef(child));
  // Child rows point at parents 1, 1 and 7; the third row has a NULL label.
  if (variant == Variant::MissingColumn)
    exec(path, "INSERT INTO Child (id, parent_id) VALUES (1, 1), (2, 1), (3, 7)");
  else
    exec(path, "INSERT INTO Child (id, parent_id, label) VALUES (1, 1, 'a'), (2, 1, 'b'), (3, 7, NULL)");
  if (variant == Variant::MissingRelation) return;
  // The file's relation carries both delete and update cascade unless NoCascadeUpdate drops the
  // update cascade.
  int attributes = raDeleteCascade | raUpdateCascade | raRight;
  if (variant == Variant::NoCascadeUpdate) attributes &= ~raUpdateCascade;
  const QString foreignName = variant == Variant::PairCase ? "Parent_ID" : "parent_id";
  ASSERT_TRUE(db->AppendRelation({"Parent->Child", "Parent", "Child", attributes, {{"id", foreignName}}}));
}

// The expected schema: Parent with id and a unique name key; Child with id, parent_id, label and
// the non-unique ParentLabel key over parent_id then label; and the Parent->Child relation from id
// to parent_id.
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
  KeyList* parentLabel = child->AddKeyList("ParentLabel", false, false, true);
  parentLabel->AddKeyField("parent_id");
  parentLabel->AddKeyField("label");
  db->AddRelation("Parent->Child", "Parent", "Child")->AddField("id", "parent_id");
  return db;
}

// Stands in for the difference dialog: answers with a chosen button and counts progress steps.
class FakeDialog : public UpdateDialog {
 public:
  struct Record {
    int shown = 0;
    int steps = 0;
    QString caption;
    QString info;
    bool hadDatabase = false;
  };
  // The Record is held by reference: the fixture owns it, and it outlives every dialog the factory
  // makes.
  FakeDialog(int button, Record& record) : m_button(button), m_record(record) {}
  void setPassword(const QString&) override {}
  void setCaption(const QString& caption) override { m_record.caption = caption; }
  void LoadDatabase(const Database& database) override {
    m_record.hadDatabase = database.Tables().Count() > 0;
  }
  void setInfo(const QString& text) override { m_record.info = text; }
  void ShowModal() override {
    ++m_record.shown;
    // Only an Update answer with a handler set reports the database as updated, passing the
    // caption as its name; no backup is made here.
    if (m_button == BUTTONUPDATE && m_handler) m_handler(m_record.caption);
  }
  int ButtonPressed() const override { return m_button; }
  void IncrementProgress() override { ++m_record.steps; }
  void setDatabaseUpdatedHandler(std::function<void(const QString&)> handler) override {
    m_handler = std::move(handler);
  }

 private:
  int m_button;
  Record& m_record;
  std::function<void(const QString&)> m_handler;
};

class UpgradeTest : public ::testing::Test {
 protected:
  QString path() const { return m_dir.filePath("Vorlane.vl3"); }
  // Each call gets a new Manager, kept until the test ends, so the returned Database stays valid
  // and shares nothing with earlier declarations.
  Database* declared() {
    m_managers.push_back(std::make_unique<Manager>());
    return declare(*m_managers.back(), path());
  }
  // Compares through a fresh declaration, so state left by an earlier CompareSchema or update
  // cannot affect the result; the comparison must also leave no error.
  bool matches() {
    Database* db = declared();
    const bool same = db->CompareSchema();
    EXPECT_FALSE(db->LastError().isError()) << db->LastError().Description.toStdString();
    return same;
  }
  // Child's parent_id becomes a 16-bit integer and its label refuses zero-length texts.
  Database* strictDeclaration() {
    Database* db = declared();
    Table* child = db->Tables().Item("Child");
    child->Fields().Item("parent_id")->setFieldType(dtInteger);
    Field* label = child->Fields().Item("label");
    label->Clear();
    label->setName("label");
    label->setFieldType(dtText);
    return db;
  }
  // Every dialog the factory makes writes into the fixture's m_dialog record.
  void useDialog(Database* db, int button) {
    db->setUpdateDialogFactory([this, button] { return std::make_unique<FakeDialog>(button, m_dialog); });
  }

  QTemporaryDir m_dir;
  std::vector<std::unique_ptr<Manager>> m_managers;
  FakeDialog::Record m_dialog;
};

TEST_F(UpgradeTest, EachDifferenceIsMadeGoodKeepingEveryRow) {
  for (const Variant variant :
       {Variant::MissingTable, Variant::MissingColumn, Variant::MissingIndex, Variant::IndexLacksColumn,
        Variant::MissingRelation, Variant::ChildFieldType, Variant::ParentFieldType,
        Variant::ZeroLengthRule, Variant::NoCascadeUpdate, Variant::PairCase}) {
    // Every variant but Same is tried in turn on a fresh file, recording the rows before the
    // upgrade.
    SCOPED_TRACE(int(variant));
    QFile::remove(path());
    prepareFile(path(), variant);
    const QStringList parents = rows(path(), "Parent");
    const QStringList children = rows(path(), "Child");
    // Precondition: each variant really differs from the declaration.
    ASSERT_FALSE(matches());

    Database* db = declared();
    EXPECT_TRUE(db->UpdateDatabase());
    EXPECT_FALSE(db->LastError().isError()) << db->LastError().Description.toStdString();
    EXPECT_TRUE(matches());
    EXPECT_EQ(rows(path(), "Parent"), parents);
    // MissingColumn gains label with no values, so each row ends in an empty field: 1|1|, 2|1|,
    // 3|7|.
    if (variant == Variant::MissingColumn) {
      EXPECT_EQ(rows(path(), "Child"), (QStringList{"1|1|", "2|1|", "3|7|"}));
    } else {
      EXPECT_EQ(rows(path(), "Child"), children);
    }
  }
}

TEST_F(UpgradeTest, UpgradedRelationsAndTypesAreEnforcedAfterwards) {
  prepareFile(path(), Variant::NoCascadeUpdate);
  ASSERT_TRUE(declared()->UpdateDatabase());
  Engine engine;
  auto file = engine.OpenDatabase(path());
  ASSERT_TRUE(file);
  const std::optional<RelationDef> relation = file->Relations("Parent->Child");
  ASSERT_TRUE(relation);
  EXPECT_EQ(relation->Attributes, raDeleteCascade | raUpdateCascade | raRight);
  // The cascade now reaches the children, and a child without its parent is refused.
  exec(path(), "PRAGMA foreign_keys = ON; UPDATE Parent SET id = 70 WHERE id = 7");
  EXPECT_EQ(rows(path(), "Child").last(), "3|70|");
  auto children = file->OpenRecordset("Child");
  ASSERT_TRUE(children);
  ASSERT_TRUE(children->AddNew());
  children->setValue("parent_id", 99);
  // The engine's recordset refuses a child whose parent 99 does not exist.
  EXPECT_FALSE(children->Update());
  EXPECT_EQ(children->LastError().Number, errRelatedRecordRequired);
}

TEST_F(UpgradeTest, AFailureHalfWayLeavesTheFileByteForByte) {
  // A column is added to Child first; the new relation then finds a child without its parent.
  prepareFile(path(), Variant::MissingRelation);
  // Child 4 points at parent 99, which does not exist, so adding the relation must fail.
  exec(path(), "INSERT INTO Child (id, parent_id, label) VALUES (4, 99, 'orphan')");
  const QByteArray before = digest(path());
  Database* db = declared();
  db->Tables().Item("Child")->AddField("note", dtMemo);
  EXPECT_FALSE(db->UpdateDatabase());
  EXPECT_EQ(db->LastError().Number, errRelatedRecordRequired);
  // Equal digests show that the added note column was undone along with the failed relation.
  EXPECT_EQ(digest(path()), before);

  // A type is changed first; a zero-length text the declaration now forbids then stops the
  // next column's change.
  QFile::remove(path());
  prepareFile(path(), Variant::Same);
  // Row 2 now holds a zero-length label, which the strict declaration forbids once the label
  // column is rebuilt.
  exec(path(), "UPDATE Child SET label = '' WHERE id = 2");
  const QByteArray second = digest(path());
  Database* strict = strictDeclaration();
  EXPECT_FALSE(strict->UpdateDatabase());
  EXPECT_EQ(strict->LastError().Number, errZeroLength) << strict->LastError().Description.toStdString();
  EXPECT_EQ(digest(path()), second);
}

TEST_F(UpgradeTest, AMatchingFileIsLeftAloneAndAMissingOneIsCreated) {
  Database* db = declared();
  EXPECT_TRUE(db->UpdateDatabase());  // no file yet: created
  EXPECT_TRUE(QFileInfo::exists(path()));
  const QByteArray created = digest(path());
  Database* again = declared();
  // With the file already matching, UpdateDatabase reports nothing done and leaves the bytes as
  // they were when created.
  EXPECT_FALSE(again->UpdateDatabase());
  EXPECT_EQ(again->CompatibilityCode(), COMPOK);
  EXPECT_EQ(digest(path()), created);
}

TEST_F(UpgradeTest, EveryUpgradedItemAdvancesTheDialog) {
  struct Case {
    Variant variant;
    int steps;
  };
  // A missing column: the column, the key column of its index, the index, the table.
  // A missing table: the table, then the relation into it. Attributes: the relation alone.
  for (const Case& c : {Case{Variant::MissingColumn, 4}, Case{Variant::MissingTable, 2},
                        Case{Variant::NoCascadeUpdate, 1}, Case{Variant::PairCase, 2}}) {
    SCOPED_TRACE(int(c.variant));
    QFile::remove(path());
    prepareFile(path(), c.variant);
    // The record is reset for each case so that steps count from zero.
    m_dialog = {};
    Database* db = declared();
    useDialog(db, BUTTONUPDATE);
    // Validated with the second argument false shows the dialog, which answers Update at once.
    EXPECT_TRUE(db->Validated(true, false));
    EXPECT_EQ(m_dialog.shown, 1);
    EXPECT_EQ(m_dialog.steps, c.steps);
  }
}

TEST_F(UpgradeTest, ValidatedCreatesAcceptsOrUpgradesSilentlyWithABackup) {
  Database* created = declared();
  // With no file, Validated creates it; creating is not reported as an update.
  EXPECT_TRUE(created->Validated(true, true));
  EXPECT_FALSE(created->Updated());
  EXPECT_TRUE(matches());
  // The declaration still thinks there was no file, so it tries to create it again.
  EXPECT_FALSE(created->Validated(true, true));
  EXPECT_EQ(created->LastError().Number, errDatabaseExists);

  // A matching file is accepted without showing the dialog.
  Database* same = declared();
  useDialog(same, BUTTONUPDATE);
  EXPECT_TRUE(same->Validated(true, false));
  EXPECT_FALSE(same->Updated());
  EXPECT_EQ(m_dialog.shown, 0);

  QFile::remove(path());
  prepareFile(path(), Variant::NoCascadeUpdate);
  const QByteArray before = digest(path());
  Database* silent = declared();
  int events = 0;
  QObject::connect(silent, &Database::DatabaseUpdated, [&] { ++events; });
  // Second argument true upgrades silently: no dialog is shown and no DatabaseUpdated is emitted.
  // A backup named after the file with a dated suffix is left in the same folder.
  EXPECT_TRUE(silent->Validated(true, true));
  EXPECT_TRUE(silent->Updated());
  EXPECT_EQ(events, 0);
  const QStringList backups = QDir(m_dir.path()).entryList({"*backup*"});
  ASSERT_EQ(backups.size(), 1);
  EXPECT_TRUE(QRegularExpression("^Vorlane backup \\d{4}-\\d{2}-\\d{2}\\.vl3$").match(backups[0]).hasMatch())
      << backups[0].toStdString();
  const QString backup = m_dir.filePath(backups[0]);
  Manager old;
  // The copy still differs from the declaration and holds the same Child rows, while the upgraded
  // file's bytes have changed.
  EXPECT_FALSE(declare(old, backup)->CompareSchema());  // the copy is the file as it was
  EXPECT_EQ(rows(backup, "Child"), rows(path(), "Child"));
  EXPECT_NE(digest(path()), before);

  // The next start finds nothing to do: no second backup, not updated.
  Database* next = declared();
  EXPECT_TRUE(next->Validated(true, true));
  EXPECT_FALSE(next->Updated());
  EXPECT_EQ(QDir(m_dir.path()).entryList({"*backup*"}).size(), 1);

  // A second silent upgrade on the same day takes a free name.
  QFile::remove(path());
  // PairCase gives a second differing file; its backup must take a name other than the first,
  // leaving two copies.
  prepareFile(path(), Variant::PairCase);
  EXPECT_TRUE(declared()->Validated(true, true));
  EXPECT_EQ(QDir(m_dir.path()).entryList({"*backup*"}).size(), 2);
}

// A silent upgrade that fails leaves the file as it was, and with it no backup copy: one that
// keeps failing does not add a copy at every start. What a rebuild cannot keep (here the NOT NULL
// of a column whose type the upgrade changes) is such a failure, named in the error.
TEST_F(UpgradeTest, ASilentUpgradeThatFailsLeavesTheFileAndNoBackupAtEachStart) {
  struct Case {
    Variant variant;
    const char* sql;
    int number;
    const char* named;
  };
  // Two ways to fail. First, an orphan child blocks the new relation. Second, a NOT NULL written
  // into the stored schema by hand cannot be kept by a rebuild of the retyped parent_id column,
  // and the engine error must name that column.
  const Case cases[] = {
      {Variant::MissingRelation, "INSERT INTO Child (id, parent_id, label) VALUES (9, 99, 'orphan')",
       errRelatedRecordRequired, ""},
      {Variant::ChildFieldType,
       "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, '\"parent_id\" SMALLINT', "
       "'\"parent_id\" SMALLINT NOT NULL') WHERE name = 'Child'; PRAGMA writable_schema = OFF;",
       errEngine, "column 'parent_id'"},
  };
  for (const Case& c : cases) {
    QFile::remove(path());
    prepareFile(path(), c.variant);
    exec(path(), c.sql);
    const QByteArray before = digest(path());
    // Two starts in a row: each must fail the same way, leave the digest unchanged and leave no
    // backup copy.
    for (int start = 1; start <= 2; ++start) {
      Database* db = declared();
      EXPECT_FALSE(db->Validated(true, true)) << start;
      EXPECT_EQ(db->LastError().Number, c.number) << db->LastError().Description.toStdString();
      EXPECT_TRUE(db->LastError().Description.contains(c.named)) << db->LastError().Description.toStdString();
      EXPECT_EQ(digest(path()), before);
      EXPECT_EQ(QDir(m_dir.path()).entryList({"*backup*"}), QStringList()) << start;
    }
  }
}

TEST_F(UpgradeTest, TheDialogDecidesWhetherADifferingFileIsUpgraded) {
  prepareFile(path(), Variant::MissingIndex);
  const QByteArray before = digest(path());

  // Without a dialog factory there is nobody to ask, so Validated refuses and the file is left
  // alone.
  Database* headless = declared();
  EXPECT_FALSE(headless->Validated(true, false));  // nobody to ask
  EXPECT_EQ(digest(path()), before);

  // Cancel: the dialog is shown once, with the path as caption, the loaded declaration and the
  // explanatory text, and the file is left alone.
  Database* cancelled = declared();
  useDialog(cancelled, BUTTONCANCEL);
  EXPECT_FALSE(cancelled->Validated(true, false));
  EXPECT_FALSE(cancelled->Updated());
  EXPECT_EQ(m_dialog.shown, 1);
  EXPECT_EQ(m_dialog.caption, path());
  EXPECT_TRUE(m_dialog.hadDatabase);
  EXPECT_TRUE(m_dialog.info.startsWith("The database you have opened is different from the database expected."));
  EXPECT_TRUE(m_dialog.info.contains(".\r\n\r\nYou can double click"));
  EXPECT_EQ(digest(path()), before);

  // Update: DatabaseUpdated is emitted once with the path, and the file then matches the
  // declaration.
  Database* updated = declared();
  useDialog(updated, BUTTONUPDATE);
  QStringList events;
  QObject::connect(updated, &Database::DatabaseUpdated, [&](const QString& name) { events << name; });
  EXPECT_TRUE(updated->Validated(true, false));
  EXPECT_TRUE(updated->Updated());
  EXPECT_EQ(events, QStringList{path()});
  EXPECT_TRUE(matches());
}

// The fake dialog reports the update before the upgrade runs. The event and Updated() therefore
// stay set even though the upgrade then fails on the zero-length label and the file is left as it
// was.
TEST_F(UpgradeTest, AFailedUpgradeAfterTheDialogStillReportsTheUpdate) {
  prepareFile(path(), Variant::Same);
  exec(path(), "UPDATE Child SET label = '' WHERE id = 2");
  Database* db = strictDeclaration();
  useDialog(db, BUTTONUPDATE);
  bool heard = false;
  QObject::connect(db, &Database::DatabaseUpdated, [&] { heard = true; });
  const QByteArray before = digest(path());
  EXPECT_FALSE(db->Validated(true, false));
  EXPECT_TRUE(heard);
  EXPECT_TRUE(db->Updated());
  EXPECT_TRUE(db->LastError().isError());
  EXPECT_EQ(digest(path()), before);
}

}  // namespace
}  // namespace tabulon
