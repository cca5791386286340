/*
 * Tests ServerContext's error log: byte-exact file lines, which queues an entry reaches by its
 * number, the off switch, an existing file and a failed write. It also tests how an ErrorLog entry
 * cleans its text and copies a request, and how the "logerrors" and "lastfile" settings are read
 * back, including from a settings file that cannot be read.
 */
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/settings/Settings.h"
#include "suite/linkserver/core/ErrorLog.h"
#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/tests/FreshServerSettings.h"
#include "testsupport/FileBytes.h"

using namespace korqbcom;

namespace {

const char kHeading[] =
    "TimeStamp\tError Number\tError Description\tClass\tClass Member\tRequest Type\tDate Filter\t"
    "From Date\tTo Date\tMax Records Returned\tDone\tText\r\n";

using vorlane::test::fileBytes;

// Members are built in order, so the fresh settings and the folder exist before the context reads
// them.
class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Number columns are grouped by the default locale; US English gives "1,234,567".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  test::FreshServerSettings settings;
  QTemporaryDir dir;
  ServerContext context{ProcessorFactory(), dir.path()};
};

// The part of a log line after its time stamp, and the time stamp checked against the clock.
QByteArray afterTimeStamp(const QByteArray& line, const QDateTime& before, const QDateTime& after) {
  // The stamp is the first 19 bytes, "yyyy-MM-dd HH:mm:ss", with no milliseconds.
  const QByteArray stamp = line.left(19);
  const QDateTime logged = QDateTime::fromString(QString::fromLatin1(stamp), "yyyy-MM-dd HH:mm:ss");
  EXPECT_TRUE(logged.isValid()) << stamp.constData();
  // `before` is cut to whole seconds to match: 10:00:00.700 is compared as 10:00:00.
  EXPECT_GE(logged, before.addMSecs(-before.time().msec()));
  EXPECT_LE(logged, after);
  return line.mid(19);
}

}  // namespace

TEST_F(ErrorLogTest, FileLinesAreByteExact) {
  EXPECT_EQ(context.LogFile(), dir.path() + "/korqbcomv.log");
  Trans pending;
  auto request = pending.Add("<a>\r\n\t</a>", 4, toAutomationDate(QDate(2004, 5, 1)),
                             toAutomationDate(QDate(2004, 1, 1)), 1, 1234567, "InvoiceQueryRq",
                             "/tmp/src.xml", 11);
  request->setDone(true);

  const QDateTime before = QDateTime::currentDateTime();
  ASSERT_TRUE(context.LogError(-2147220448, "First line\r\nsecond\tpart\n", "frmQBRP", "tmrCheck",
                               request.get()));
  ASSERT_TRUE(context.LogError(0, "*INFO* plain", "frmQBRP", "OpenQB", nullptr));
  const QDateTime after = QDateTime::currentDateTime();

  const QByteArray text = fileBytes(context.LogFile());
  ASSERT_TRUE(text.startsWith(kHeading));
  // Splitting on LF leaves each line's trailing CR, hence the "\r" at the end of each expected
  // line.
  const QList<QByteArray> lines = text.mid(int(sizeof(kHeading)) - 1).split('\n');
  ASSERT_EQ(lines.size(), 3);  // two entries and nothing after the last line end
  EXPECT_EQ(lines[2], "");
  // In the file, CR, LF and tab each become one space, so "First line\r\nsecond\tpart\n" reads
  // "First line  second part ".
  EXPECT_EQ(afterTimeStamp(lines[0], before, after),
            "\t-2147220448\tFirst line  second part \tfrmQBRP\ttmrCheck\tInvoice\tTransaction\t"
            "2004-05-01\t2004-01-01\t1,234,567\tTrue\t<a>   </a>\r");
  // With no request, the date columns show 1899-12-30, the day an automation date of zero stands
  // for.
  EXPECT_EQ(afterTimeStamp(lines[1], before, after),
            "\t0\t*INFO* plain\tfrmQBRP\tOpenQB\t\tNone\t1899-12-30\t1899-12-30\t0\tFalse\t\r");
}

// A negative number gives a response owned by that number plus a message; a positive one gives
// only a response owned by -1.
TEST_F(ErrorLogTest, NegativeNumbersBroadcastOthersOnlyReachTheLogWindows) {
  Trans pending;
  auto request = pending.Add("", 4, 1, 2, 2, 10, "CustomerQueryRq", "/s.xml", 8);
  ASSERT_TRUE(context.LogError(-5, "Two\r\nlines", "frmQBRP", "tmrCheck", request.get()));
  ASSERT_TRUE(context.LogError(5, "Five", "Interface", "mFrm_Message", nullptr));

  ASSERT_EQ(context.ResponseTrans().Count(), 2);
  // Items are counted from 1, in the order they were logged.
  auto response = context.ResponseTrans().Item(1);
  EXPECT_EQ(response->Owner(), -5);
  EXPECT_EQ(response->Text(), "Two\r\nlines");  // as passed, not cleaned
  EXPECT_EQ(response->Name(), "CustomerQueryRq");
  EXPECT_EQ(response->RequestType(), 8);
  EXPECT_EQ(response->DateFilter(), 2);
  EXPECT_EQ(response->Max(), 10);
  EXPECT_EQ(response->SourcePath(), "/s.xml");
  EXPECT_EQ(response->FromDate(), 1);
  EXPECT_EQ(response->ToDate(), 2);
  EXPECT_EQ(response->Version(), "");
  EXPECT_EQ(context.ResponseTrans().Item(2)->Owner(), -1);

  ASSERT_EQ(context.Messages().Count(), 1);  // none for number 5
  auto message = context.Messages().Item(1);
  EXPECT_EQ(message->Owner(), -5);
  EXPECT_EQ(message->Message(), "Two\r\nlines");
  EXPECT_EQ(message->RequestType(), 0);
  EXPECT_FALSE(message->Done());
}

// With logging off, not even the file is created.
TEST_F(ErrorLogTest, LoggingOffWritesAndQueuesNothing) {
  context.setUseErrorLog(false);
  EXPECT_FALSE(context.LogError(-5, "x", "c", "m", nullptr));
  EXPECT_FALSE(QFile::exists(context.LogFile()));
  EXPECT_EQ(context.ResponseTrans().Count(), 0);
  EXPECT_EQ(context.Messages().Count(), 0);
}

// The heading is written only when there is no file; an empty existing file gets just the one
// CRLF-ended entry.
TEST_F(ErrorLogTest, ExistingEmptyFileGetsNoHeading) {
  QFile file(context.LogFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(context.LogError(1, "x", "c", "m", nullptr));
  const QByteArray text = fileBytes(context.LogFile());
  EXPECT_FALSE(text.startsWith("TimeStamp"));
  EXPECT_EQ(text.count("\r\n"), 1);
}

TEST_F(ErrorLogTest, FailedWriteIsReportedWithoutQueueing) {
  // A folder at the log path makes the file write fail.
  ASSERT_TRUE(QDir().mkpath(context.LogFile()));  // a folder where the file should be
  QSignalSpy failed(&context, &ServerContext::logWriteFailed);
  EXPECT_FALSE(context.LogError(-5, "x", "c", "m", nullptr));
  ASSERT_EQ(failed.count(), 1);
  EXPECT_TRUE(failed[0][0].toString().startsWith("Unable to write to error log.\n("));
  EXPECT_EQ(context.ResponseTrans().Count(), 0);
  EXPECT_EQ(context.Messages().Count(), 0);
}

TEST(ErrorLogEntry, CleansTextColumnsAndCopiesTheRequest) {
  ErrorLog entry;
  entry.setDescription("a\r\nb\tc\nd\re");
  EXPECT_EQ(entry.Description(), "a  b c d e");
  entry.setClassMember("x\ty");
  EXPECT_EQ(entry.ClassMember(), "x y");

  Trans trans;
  auto request = trans.Add("t", 9, 1, 2, 1, 3, "n", "s", 4, "3.0");
  entry.setLogTran(request.get());
  // The copy gets index -1 and no version, whatever the queued request had.
  EXPECT_EQ(entry.LogTran().Index(), -1);
  EXPECT_EQ(entry.LogTran().Version(), "");
  EXPECT_EQ(entry.LogTran().Key(), "k-1_9");
  EXPECT_EQ(entry.LogTran().Name(), "n");
  // A null request resets the copy to an empty one.
  entry.setLogTran(nullptr);
  EXPECT_EQ(entry.LogTran().Name(), "");
  EXPECT_EQ(entry.LogTran().RequestType(), 0);
}

TEST(ServerSettings, LogSwitchReadsTrueUnlessStoredFalse) {
  test::FreshServerSettings fresh;
  QTemporaryDir dir;
  platform::settings::Settings settings("korqbcomv");
  struct Case {
    const char* stored;
    bool on;
  } cases[] = {{nullptr, true}, {"False", false}, {"FALSE", false}, {"0", false},
               {"True", true},  {"-1", true},     {"maybe", true}};
  for (const Case& c : cases) {
    if (c.stored)
      settings.setValue("korqbcomv", "logerrors", c.stored);
    else
      settings.remove("korqbcomv", "logerrors");
    // A new context for each case, because the switch is read only when it is built.
    ServerContext context(ProcessorFactory{}, dir.path());
    EXPECT_EQ(context.UseErrorLog(), c.on) << (c.stored ? c.stored : "(absent)");
  }
  ServerContext context(ProcessorFactory{}, dir.path());
  context.setUseErrorLog(false);
  context.setLastFile("/books/a.xml");
  context.StoreLastFile();
  // A later context reads back both values stored by the one before.
  ServerContext next(ProcessorFactory{}, dir.path());
  EXPECT_FALSE(next.UseErrorLog());
  EXPECT_EQ(next.LastFile(), "/books/a.xml");
}

// An unreadable settings file no longer refuses every later write: it is set aside, the error log
// says where, and the switch is stored again.
TEST(ServerSettings, AnUnreadableSettingsFileIsSetAsideAndLogged) {
  test::FreshServerSettings fresh;
  QTemporaryDir dir;
  const QString settingsFile = platform::settings::Settings("korqbcomv").fileName();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).path()));
  {
    QFile file(settingsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A byte that is not part of any setting makes the file unreadable to the settings reader.
    file.write("[korqbcomv]\nlogerrors\n\x01 not a setting\n");
  }
  ServerContext context(ProcessorFactory{}, dir.path());
  EXPECT_TRUE(context.UseErrorLog());
  EXPECT_TRUE(context.setUseErrorLog(false));
  // A new context reads the stored false, so the write went through once the bad file was set
  // aside.
  EXPECT_FALSE(ServerContext(ProcessorFactory{}, dir.path()).UseErrorLog());
  const QString log = QString::fromUtf8(fileBytes(context.LogFile()));
  EXPECT_TRUE(log.contains("korqbcomv unreadable ")) << log.toStdString();
  // Exactly one set-aside copy is expected under that name pattern; the loop after it deletes it.
  const QStringList kept = QFileInfo(settingsFile).dir().entryList({"korqbcomv unreadable *.ini"});
  EXPECT_EQ(kept.size(), 1);
  for (const QString& name : kept) QFile::remove(QFileInfo(settingsFile).dir().filePath(name));
  context.setUseErrorLog(true);
}
