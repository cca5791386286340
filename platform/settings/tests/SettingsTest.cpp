/*
 * Tests Settings against real INI files under the test's temporary root. It covers where a
 * program's file lives, defaults for missing or empty names, round trips of awkward values, case
 * folding, the three kinds of deletion, separation between programs, failed writes, and recovery
 * from a file that cannot be parsed. Each test uses its own program name so that files do not
 * collide.
 */
#include "platform/settings/Settings.h"

#include "testsupport/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using platform::settings::Settings;

TEST(Settings, LivesInTheUsersConfigFolderUnderTheProgramsName) {
  Settings program("SettingsTestProgram");
  EXPECT_EQ(program.fileName(),
            vorlane::test::tempRoot() + "/config/Vorlane/SettingsTestProgram.ini");
}

TEST(Settings, MissingValuesYieldTheCallersDefault) {
  Settings s("SettingsTestDefaults");
  EXPECT_EQ(s.value("frmMain", "top", "1200"), "1200");
  EXPECT_EQ(s.value("frmMain", "top"), "");
  // Storing an empty string makes the key present, because value() checks contains() rather than
  // the stored text.
  ASSERT_TRUE(s.setValue("frmMain", "top", ""));
  EXPECT_EQ(s.value("frmMain", "top", "1200"), "");  // stored empty is not missing
  // An empty section or key makes keyPath() return an empty path, so reads give the default and
  // writes return false.
  EXPECT_EQ(s.value("", "top", "d"), "d");
  EXPECT_EQ(s.value("frmMain", "", "d"), "d");
  EXPECT_FALSE(s.setValue("", "top", "1"));
  EXPECT_FALSE(s.setValue("frmMain", "", "1"));
}

TEST(Settings, ValuesRoundTripThroughTheFile) {
  // Each value holds something INI syntax treats specially (separators, quotes, escapes, brackets,
  // a line break, non-ASCII) or could read back as another type.
  const QStringList values = {"a, b", "  spaced  ", "x=y", "; not a comment", "@at", "line\nbreak",
                              QString::fromUtf8("Ünïcødé 日本"), "\"quoted\"", "back\\slash",
                              "[section]", "1.5", "true"};
  {
    Settings s("SettingsTestRoundTrip");
    for (int i = 0; i < values.size(); ++i)
      ASSERT_TRUE(s.setValue("values", QString("k%1").arg(i), values[i]));
  }
  // The first object is destroyed at the end of the block, so this one can only get the values
  // from the file.
  Settings again("SettingsTestRoundTrip");
  for (int i = 0; i < values.size(); ++i)
    EXPECT_EQ(again.value("values", QString("k%1").arg(i)), values[i]) << i;
}

TEST(Settings, NamesAreNotCaseSensitive) {
  Settings s("SettingsTestCase");
  ASSERT_TRUE(s.setValue("frmMain", "WindowState", "2"));
  EXPECT_EQ(s.value("FRMMAIN", "windowstate"), "2");
  ASSERT_TRUE(s.setValue("frmmain", "windowstate", "0"));
  EXPECT_EQ(s.value("frmMain", "WindowState"), "0");
}

TEST(Settings, DeletesOneKeyOneSectionOrAll) {
  Settings s("SettingsTestDelete");
  s.setValue("a", "one", "1");
  s.setValue("a", "two", "2");
  s.setValue("b", "three", "3");

  EXPECT_TRUE(s.remove("a", "one"));
  // Removing an absent key still returns true, since written() reports only whether the sync
  // succeeded.
  EXPECT_TRUE(s.remove("a", "missing"));
  EXPECT_EQ(s.value("a", "one", "gone"), "gone");
  EXPECT_EQ(s.value("a", "two"), "2");

  // removeSection lower-cases its argument, so "A" removes the group stored as "a" and leaves "b".
  EXPECT_TRUE(s.removeSection("A"));
  EXPECT_EQ(s.value("a", "two", "gone"), "gone");
  EXPECT_EQ(s.value("b", "three"), "3");

  EXPECT_TRUE(s.removeAll());
  EXPECT_EQ(s.value("b", "three", "gone"), "gone");
  // A fresh object on the same file confirms that clear() reached the disk.
  EXPECT_EQ(Settings("SettingsTestDelete").value("b", "three", "gone"), "gone");
}

TEST(Settings, ProgramsKeepSeparateSettings) {
  Settings program("SettingsTestMain");
  Settings server("SettingsTestServer");
  program.setValue("settings", "lastfile", "main");
  server.setValue("settings", "lastfile", "server");
  EXPECT_TRUE(program.removeAll());
  EXPECT_EQ(program.value("settings", "lastfile", "none"), "none");
  EXPECT_EQ(server.value("settings", "lastfile"), "server");
}

TEST(Settings, AFileThatCannotBeWrittenIsReported) {
  const QString path = vorlane::test::tempRoot() + "/config/Vorlane/SettingsTestBroken.ini";
  // A directory at the file's path makes sync() fail, so status() is not NoError and setValue
  // returns false.
  ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should be
  Settings s("SettingsTestBroken");
  EXPECT_FALSE(s.setValue("a", "b", "c"));
}

// A file that cannot be parsed is set aside once under a dated name; the settings start from
// their defaults and are stored again (before, every later write failed).
TEST(Settings, AnUnreadableFileIsSetAsideAndWritingGoesOn) {
  const QString folder = vorlane::test::tempRoot() + "/config/Vorlane";
  const QString path = folder + "/SettingsTestUnreadable.ini";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QByteArray garbage = "[section]\nthis line has no value\n\x01\x02 neither has this\n";
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
  }
  // Construction meets the format error, renames the file and opens a new empty one, so the
  // default is seen and the write succeeds.
  Settings s("SettingsTestUnreadable");
  EXPECT_EQ(s.value("section", "key", "default"), "default");
  EXPECT_TRUE(s.setValue("section", "key", "stored"));
  EXPECT_EQ(s.value("section", "key"), "stored");
  const QString aside = s.setAsideFile();
  EXPECT_TRUE(QFileInfo(aside).fileName().startsWith("SettingsTestUnreadable unreadable ")) << aside.toStdString();
  QFile kept(aside);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), garbage);

  // The next start reads the new file and sets nothing aside.
  Settings again("SettingsTestUnreadable");
  EXPECT_EQ(again.value("section", "key"), "stored");
  EXPECT_EQ(again.setAsideFile(), "");
  EXPECT_TRUE(again.setValue("section", "other", "1"));
  // The folder then holds the new file and the one set aside, nothing more.
  EXPECT_EQ(QDir(folder).entryList({"SettingsTestUnreadable*"}).size(), 2);
}
