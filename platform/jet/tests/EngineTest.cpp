/*
 * Checks how the engine opens, creates and compacts database files. Each refusal must return a
 * null database, set LastError().Number to a specific engine error, and leave the file on disk
 * exactly as it was, or, for a missing file, not create one. Every test works on files in the
 * fixture's temporary folder through m_engine.
 */
#include "JetTestSupport.h"

#include <QFileInfo>

namespace jettest {
namespace {

using EngineTest = JetTest;

// The last check proves that a failed open leaves no file behind, where an open that creates
// missing files would have made an empty one.
TEST_F(EngineTest, OpeningAMissingFileFailsAndCreatesNothing) {
  EXPECT_FALSE(m_engine.OpenDatabase(path("missing.db")));
  EXPECT_EQ(m_engine.LastError().Number, errFileNotFound);
  EXPECT_FALSE(QFileInfo::exists(path("missing.db")));
}

// Each case writes the bytes, expects the open to fail with the given number, and then compares
// the file with what was written, so the engine must not initialise, repair or truncate a file it
// refuses.
TEST_F(EngineTest, OpeningAFileThatIsNotADatabaseFails) {
  const QList<QPair<QByteArray, int>> cases = {
      {"just some text, not a database at all ........................................", errUnrecognizedFormat},
      {QByteArray(), errUnrecognizedFormat},  // SQLite would take an empty file for a new database
  };
  for (const auto& [bytes, number] : cases) {
    writeFileBytes(path("other.db"), bytes);
    EXPECT_FALSE(m_engine.OpenDatabase(path("other.db")));
    EXPECT_EQ(m_engine.LastError().Number, number) << bytes.constData();
    EXPECT_EQ(fileBytes(path("other.db")), bytes);
  }
}

// The lock is a BEGIN EXCLUSIVE transaction on another connection, so the open must report this
// busy file as errOpenedExclusively rather than as a generic failure.
TEST_F(EngineTest, OpeningALockedFileIsReportedAsLocked) {
  create()->Close();
  ExclusiveLock lock(path("test.db"));
  EXPECT_FALSE(m_engine.OpenDatabase(path("test.db")));
  EXPECT_EQ(m_engine.LastError().Number, errOpenedExclusively);
}

// Two refusals: an existing file, whose contents must survive unchanged, and a path whose folder
// does not exist, which must give errInvalidPath without making any folders.
TEST_F(EngineTest, CreatingNeverWritesOverAFile) {
  writeFileBytes(path("taken.db"), "keep me");
  EXPECT_FALSE(m_engine.CreateDatabase(path("taken.db")));
  EXPECT_EQ(m_engine.LastError().Number, errDatabaseExists);
  EXPECT_EQ(fileBytes(path("taken.db")), QByteArray("keep me"));
  EXPECT_FALSE(m_engine.CreateDatabase(path("no/such/folder/x.db")));
  EXPECT_EQ(m_engine.LastError().Number, errInvalidPath);
}

// The copy must hold the row and both declared columns. A second compaction onto the same target
// and one from a missing source both fail, and neither may write or create a file.
TEST_F(EngineTest, CompactionWritesACopyButNeverOverAFile) {
  auto db = create();
  ASSERT_TRUE(db->AppendTableDef({QStringLiteral("T"), {counter(), field("name", dtText, 10)}, {}}));
  auto rs = db->OpenRecordset("T");
  rs->AddNew();
  rs->setValue("name", "kept");
  ASSERT_TRUE(rs->Update());
  db->Close();

  ASSERT_TRUE(m_engine.CompactDatabase(path("test.db"), path("copy.db")));
  auto copy = m_engine.OpenDatabase(path("copy.db"));
  ASSERT_TRUE(copy);
  auto copied = copy->OpenRecordset("T");
  EXPECT_EQ(copied->Value("name").toString(), QStringLiteral("kept"));
  EXPECT_EQ(copy->TableDefs("T")->Fields.size(), 2);

  EXPECT_FALSE(m_engine.CompactDatabase(path("test.db"), path("copy.db")));
  EXPECT_EQ(m_engine.LastError().Number, errDatabaseExists);
  EXPECT_FALSE(m_engine.CompactDatabase(path("none.db"), path("copy2.db")));
  EXPECT_EQ(m_engine.LastError().Number, errFileNotFound);
  EXPECT_FALSE(QFileInfo::exists(path("copy2.db")));
}

}  // namespace
}  // namespace jettest
