/*
 * Checks the file services through their public functions, using real files in temporary folders.
 * writeRaw creates inputs byte for byte, EnvGuard scopes changes to environment variables, and the
 * test-support FileSizeLimit makes a write fail part-way so the atomic writers' failure paths are
 * reached. Folder listings taken after failures check that the old file kept its bytes and that no
 * temporary file was left, hidden ones included.
 */
#include "platform/files/Files.h"

#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

using namespace platform::files;

namespace {

// Returns the path so that a file can be made inside an expression; a failed open is reported
// through EXPECT_TRUE but the path is still returned.
QString writeRaw(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

using vorlane::test::fileBytes;

// Sets an environment variable for one scope.
class EnvGuard {
 public:
  // Records the old value and whether the variable was set at all, so the destructor can restore
  // the value or its absence.
  EnvGuard(const char* name, const QByteArray& value, bool unset = false)
      : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    unset ? qunsetenv(name) : qputenv(name, value);
  }
  // Restores the variable as it was before the guard, removing it when it was unset.
  ~EnvGuard() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

}  // namespace

TEST(Files, FileExistsOnlyForFiles) {
  QTemporaryDir dir;
  EXPECT_TRUE(fileExists(writeRaw(dir.filePath("a.txt"), "x")));
  EXPECT_FALSE(fileExists(dir.filePath("missing.txt")));
  // A folder is not a file, and the empty path is refused too.
  EXPECT_FALSE(fileExists(dir.path()));
  EXPECT_FALSE(fileExists(""));
}

TEST(Files, DeleteFileDeletesReadOnlyFilesOnlyWhenForced) {
  QTemporaryDir dir;
  QString error;
  const QString plain = writeRaw(dir.filePath("plain.vl1"), "x");
  EXPECT_TRUE(deleteFile(plain, false, &error)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(plain));

  const QString readOnly = writeRaw(dir.filePath("readonly.vl2"), "x");
  // Clears the owner's write bit, the one deleteFile looks at.
  ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  EXPECT_FALSE(deleteFile(readOnly, false, &error));
  EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
  EXPECT_TRUE(QFile::exists(readOnly));
  EXPECT_TRUE(deleteFile(readOnly, true, &error)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(readOnly));

  // force only skips the read-only test; a missing file still fails with "not found".
  EXPECT_FALSE(deleteFile(dir.filePath("missing"), true, &error));
  EXPECT_TRUE(error.contains("not found")) << error.toStdString();
  // A folder is refused even with force and stays in place.
  EXPECT_FALSE(deleteFile(dir.path(), true, &error));
  EXPECT_TRUE(QDir(dir.path()).exists());
}

TEST(Files, ReadTextLinesSplitsOnEveryLineEnd) {
  struct Case {
    QByteArray bytes;
    QStringList lines;
  };
  // Each case pairs the file's bytes with the lines expected; the cases cover mixed line ends,
  // trailing and empty lines, a tab inside a line, and in the last three the decoding rules that
  // readTextLines states.
  const QList<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"one\rtwo\rthree\r", {"one", "two", "three"}},
      {"\n\n", {"", ""}},
      {"\r", {""}},
      {"a\r\r\nb\n\rc", {"a", "", "b", "", "c"}},
      {"tab\tsep\r\n", {"tab\tsep"}},
      {"caf\xc3\xa9\n", {QString::fromUtf8("café")}},
      {"\xef\xbb\xbfmarked\n", {"marked"}},
      {"caf\xe9 \x80\n", {QString::fromLatin1("caf\xe9 \x80")}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString path = writeRaw(dir.filePath("lines.kor"), c.bytes);
    // Starts non-empty to prove that readTextLines clears the list.
    QStringList lines = {"stale"};
    QString error;
    ASSERT_TRUE(readTextLines(path, lines, &error)) << error.toStdString();
    EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
  }
  QStringList lines = {"stale"};
  QString error;
  EXPECT_FALSE(readTextLines(dir.filePath("missing.kor"), lines, &error));
  // A failed read still leaves the list empty.
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

TEST(Files, WriteFileAtomicallyReplacesTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("company.xml");
  QString error;
  ASSERT_TRUE(writeFileAtomically(path, "first", &error)) << error.toStdString();
  ASSERT_TRUE(writeFileAtomically(path, "second", &error)) << error.toStdString();
  EXPECT_EQ(fileBytes(path), "second");
  // Hidden files are listed as well, since temporary files beside the target start with a dot.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"company.xml"}));
}

TEST(Files, FailedAtomicWriteLeavesNothingHalfWritten) {
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(writeFileAtomically(dir.filePath("missing/out.csv"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  const QString notAFolder = writeRaw(dir.filePath("file"), "x");
  // The parent in the path is a plain file, so no temporary file can be made there.
  EXPECT_FALSE(writeFileAtomically(notAFolder + "/out.csv", "x", &error));

  // A write that fails half-way (here: past the process's file size limit, which holds for
  // root too) keeps the old file and leaves no temporary file behind.
  const QString path = writeRaw(dir.filePath("keep.vl3"), "old contents");
  bool written = true;
  {
    // The limit is scoped to this block so that reading the file back and listing the folder
    // afterwards are not affected.
    const vorlane::test::FileSizeLimit limit(1024);
    ASSERT_TRUE(limit.isSet());
    written = writeFileAtomically(path, QByteArray(64 * 1024, 'n'), &error);
  }
  EXPECT_FALSE(written);
  // The old content survives a write that failed part-way.
  EXPECT_EQ(fileBytes(path), "old contents");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"file", "keep.vl3"}));
}

TEST(Files, EveryFailedAtomicWriteSaysWhy) {
  QTemporaryDir dir;
  const QString notAFolder = writeRaw(dir.filePath("file"), "x");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  struct Road {
    const char* name;
    QString path;
    qsizetype bytes;
    // Zero means no file size limit for that case.
    rlim_t limit;  // 0: none
  };
  // Three cases fail before any data is written and one fails part-way through writing.
  const Road roads[] = {
      {"the folder is missing", dir.filePath("missing/out.csv"), 10, 0},
      {"the folder is a file", notAFolder + "/out.csv", 10, 0},
      {"the path is a folder", dir.filePath("folder"), 10, 0},
      {"a write fails part-way", dir.filePath("full.vl3"), 64 * 1024, 1024},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    QString error;
    bool written = true;
    {
      // Held in an optional so that only the case with a limit sets one, and it ends with the
      // block.
      std::optional<vorlane::test::FileSizeLimit> limit;
      if (road.limit) {
        limit.emplace(road.limit);
        ASSERT_TRUE(limit->isSet());
      }
      written = writeFileAtomically(road.path, QByteArray(road.bytes, 'n'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    // Every reason must name the path it concerns.
    EXPECT_TRUE(error.contains(road.path)) << error.toStdString();
  }
  // After all four failures only the plain file remains, and the folder that was a target is still
  // a folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"file"}));
  EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());

  // The rename fails: the folder went while the file was written.
  const QString gone = dir.filePath("gone/out.csv");
  ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
  // The writer is driven by hand here so the folder can be removed between writing and commit().
  AtomicWriter writer(gone);
  QString error;
  ASSERT_TRUE(writer.open(&error)) << error.toStdString();
  EXPECT_TRUE(writer.write("data"));
  ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively());
  EXPECT_FALSE(writer.commit(&error));
  EXPECT_TRUE(error.contains(gone)) << error.toStdString();
  // The reason must hold more than the prefix, so the rename error's text reaches the caller.
  EXPECT_GT(error.size(), QString("Cannot write " + gone + ": ").size()) << error.toStdString();
}

TEST(Files, WriteThroughTemporaryRenamesOnlyWhatWasWritten) {
  QTemporaryDir dir;
  const QString path = writeRaw(dir.filePath("book.xlsx"), "old");
  QString error;
  QString seen;
  const auto writes = [&](const QByteArray& bytes, bool ok) {
    // bytes and ok are captured by value because the returned callback outlives the factory call;
    // seen is captured by reference so the test can read the temporary name afterwards.
    return [&seen, bytes, ok](const QString& temporary, QString* why) {
      seen = temporary;
      writeRaw(temporary, bytes);
      if (!ok) *why = "disk full";
      return ok;
    };
  };
  ASSERT_TRUE(writeThroughTemporary(path, writes("new", true), &error)) << error.toStdString();
  // The temporary file lies in the target's folder.
  EXPECT_EQ(QFileInfo(seen).absolutePath(), QFileInfo(path).absolutePath());
  EXPECT_EQ(fileBytes(path), "new");

  // This callback writes bytes and then reports failure: the target keeps its earlier content and
  // the temporary file is removed.
  EXPECT_FALSE(writeThroughTemporary(path, writes("half", false), &error));
  EXPECT_TRUE(error.contains("disk full")) << error.toStdString();
  EXPECT_EQ(fileBytes(path), "new");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"book.xlsx"}));

  // The temporary file cannot be made in a missing folder.
  EXPECT_FALSE(writeThroughTemporary(dir.filePath("missing/book.xlsx"), writes("x", true), &error));
}

TEST(Files, ApplicationFolderComesFromVorlaneHome) {
  QString error;
  // Without a guard the value the test run gives the variable is used, and the result gains a
  // trailing slash.
  EXPECT_EQ(applicationFolder(&error), vorlane::test::tempRoot() + "/home/");

  const QString nested = vorlane::test::tempRoot() + "/elsewhere/deeper/";
  EnvGuard home("VORLANE_HOME", nested.toUtf8());
  // A nested folder that does not exist yet is made, and the path is returned as given, ending in
  // a slash.
  EXPECT_EQ(applicationFolder(&error), nested);
  EXPECT_TRUE(QDir(nested).exists());
}

TEST(Files, ApplicationFolderFallsBackToTheUsersDataFolder) {
  // With the variable unset, the per-user data location that the test run points under tempRoot()
  // is used.
  EnvGuard home("VORLANE_HOME", {}, true);
  const QString expected = vorlane::test::tempRoot() + "/data/Vorlane/";
  QString error;
  EXPECT_EQ(applicationFolder(&error), expected);
  EXPECT_TRUE(QDir(expected).exists());
  EXPECT_TRUE(error.isEmpty());
}
