/*
 * Drives FileInfo through foreground and background scans of small temporary files and watches its
 * two signals with QSignalSpy. Information's arguments come in this order: file name, path, title,
 * length, lines, created, modified, attribute, column sizes. A background result reaches the test
 * only while its event loop runs, which is why the tests call wait. Further tests cover refusal
 * while busy, destruction mid-scan, open and read errors, the path property and the attribute
 * words.
 */
#include "korcom01/FileInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace korcom01;

namespace {

class FileInfoTest : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QTemporaryDir dir;
};

struct ScanCase {
  const char* what;
  QByteArray content;
  QString delimiter;
  int quotedStrings;
  int containsColumnHeaders;
  qint64 lines;
  QString sizes;
};

// Worked cases. "ab||c" and "|||d" with "||" split into (2,1) and (0,"|d"=2), giving "2,2". The
// quoted case measures "x,y" with its quotes as 5. "a,,b" gives "1,1,1" because columns start at
// width 1. The CR/LF case gives lines "a", "bb" and "cc;c" and a widest width of 4.
const std::vector<ScanCase> kScanCases = {
    {"CR LF lines", "a,b\r\nccc,d\r\n", ",", True, False, 2, "3,1"},
    {"heading line counted, not measured", "name,x\r\na,b\r\n", ",", True, True, 2, "1,1"},
    {"empty columns report 1", "a,,b\n,,\n", ",", True, False, 2, "1,1,1"},
    {"quoted delimiter kept in its field", "\"x,y\",z\n", ",", True, False, 1, "5,1"},
    {"quoted delimiter splits when not asked", "\"x,y\",z\n", ",", False, False, 1, "2,2,1"},
    {"tab file with quoted tab", "\"a\tb\"\tc\r\nd\te\r\n", "\t", True, False, 2, "5,1"},
    {"tab file, quoted tab splits", "\"a\tb\"\tc\r\n", "\t", False, False, 1, "2,2,1"},
    {"last line without line end", "a,b\nccc,dd", ",", True, False, 2, "3,2"},
    {"only line without line end", "abcd", ",", True, False, 1, "4"},
    {"empty delimiter means one column", "a,b\nccc,dd\n", "", True, False, 2, "6"},
    {"CR, LF and empty lines", "a\r\r\nbb\n\n\ncc;c\r", ",", True, False, 3, "4"},
    {"lines with more columns later", "a\nb,cc,ddd\n", ",", True, False, 2, "1,2,3"},
    {"delimiter of two characters", "ab||c\n|||d\n", "||", True, False, 2, "2,2"},
    {"empty file", "", ",", True, False, 0, ""},
};

}  // namespace

TEST_F(FileInfoTest, ForegroundScanReportsBeforeItReturns) {
  const QString path = write("list.csv", "a,b\r\nccc,d\r\n");
  FileInfo info;
  QSignalSpy information(&info, &FileInfo::Information);
  QSignalSpy errors(&info, &FileInfo::ErrorOccurred);
  info.Process(path, False);
  ASSERT_EQ(information.count(), 1);
  EXPECT_EQ(errors.count(), 0);

  const QList<QVariant> args = information.first();
  EXPECT_EQ(args[0].toString(), "list.csv");
  EXPECT_EQ(args[1].toString(), path);
  EXPECT_EQ(args[2].toString(), "list");
  // Twelve bytes: two lines of three characters, each followed by CR LF.
  EXPECT_EQ(args[3].toLongLong(), 12);
  EXPECT_EQ(args[4].toLongLong(), 2);
  EXPECT_TRUE(args[5].toDateTime().isValid());
  EXPECT_EQ(args[6].toDateTime(),
            QDateTime::fromSecsSinceEpoch(QFileInfo(path).lastModified().toSecsSinceEpoch()));
  EXPECT_EQ(args[6].toDateTime().timeSpec(), Qt::LocalTime);
  EXPECT_EQ(args[7].toString(), "Normal");
  EXPECT_EQ(args[8].toString(), "3,1");

  EXPECT_EQ(info.FileName(), "list.csv");
  EXPECT_EQ(info.Title(), "list");
  EXPECT_EQ(info.Path(), path);
  EXPECT_EQ(info.Length(), 12);
  EXPECT_EQ(info.NumberOfLines(), 2);
  EXPECT_EQ(info.ColumnSizeList(), "3,1");
  EXPECT_EQ(info.FileType(), "Normal");
  EXPECT_EQ(info.Modified(), args[6].toDateTime());
}

TEST_F(FileInfoTest, LinesAndColumnWidthsInBothModes) {
  for (int background : {False, True}) {
    for (const ScanCase& c : kScanCases) {
      // Every case rewrites the same file with a fresh object, so Length must match this content
      // alone.
      const QString path = write("data.txt", c.content);
      FileInfo info;
      QSignalSpy information(&info, &FileInfo::Information);
      info.Process(path, background, c.delimiter, c.quotedStrings, True, c.containsColumnHeaders);
      if (background == True) {
        // A background scan never reports from inside Process; its result is posted to this
        // thread.
        EXPECT_EQ(information.count(), 0) << c.what;  // delivered through the event loop
        ASSERT_TRUE(information.wait(5000)) << c.what;
      }
      ASSERT_EQ(information.count(), 1) << c.what;
      EXPECT_EQ(information.first()[4].toLongLong(), c.lines) << c.what << " bg " << background;
      EXPECT_EQ(information.first()[8].toString(), c.sizes) << c.what << " bg " << background;
      EXPECT_EQ(info.NumberOfLines(), c.lines) << c.what;
      EXPECT_EQ(info.ColumnSizeList(), c.sizes) << c.what;
      EXPECT_EQ(info.Length(), c.content.size()) << c.what;
    }
  }
}

TEST_F(FileInfoTest, WithoutCountLinesOnlyTheFileIsDescribed) {
  const QString path = write("data.csv", "a,b\nc,d\n");
  FileInfo info;
  QSignalSpy information(&info, &FileInfo::Information);
  info.Process(path, False, ",", True, False);
  ASSERT_EQ(information.count(), 1);
  // With line counting off, the lines and the column-size list keep the values Process starts them
  // with.
  EXPECT_EQ(info.NumberOfLines(), 0);
  EXPECT_EQ(info.ColumnSizeList(), "");
  EXPECT_EQ(info.Length(), 8);
}

TEST_F(FileInfoTest, BackgroundEventsArriveOnTheObjectsThread) {
  const QString path = write("data.csv", "a,b\n");
  FileInfo info;
  QThread* deliveredOn = nullptr;
  QObject::connect(&info, &FileInfo::Information, [&] { deliveredOn = QThread::currentThread(); });
  QSignalSpy information(&info, &FileInfo::Information);
  // With only a path given, the test waits for the result, and the handler must run on the test
  // thread, not on the worker.
  info.Process(path);
  ASSERT_TRUE(information.wait(5000));
  EXPECT_EQ(deliveredOn, QThread::currentThread());
}

TEST_F(FileInfoTest, SecondScanIsRefusedWhileOneRuns) {
  const QString first = write("first.csv", "a,b\n");
  const QString second = write("second.csv", "a,b,c\n");
  FileInfo info;
  QSignalSpy information(&info, &FileInfo::Information);
  QSignalSpy errors(&info, &FileInfo::ErrorOccurred);

  info.Process(first);
  // The first scan's result can only arrive through this thread's event loop, so it is still
  // running as far as the object is concerned.
  info.Process(second, True);
  info.Process(second, False);
  // Both refusals name the first file, because the busy check runs before the stored path is
  // replaced.
  ASSERT_EQ(errors.count(), 2);
  EXPECT_EQ(errors[0][0].toString(), "Currently processing file " + first);
  EXPECT_EQ(errors[1][0].toString(), "Currently processing file " + first);

  ASSERT_TRUE(information.wait(5000));
  EXPECT_EQ(information.count(), 1);
  EXPECT_EQ(information.first()[1].toString(), first);
  // "a,b" yields one column of width 1 and one more, so the sizes are "1,1". The second file's
  // three columns give "1,1,1" below.
  EXPECT_EQ(info.ColumnSizeList(), "1,1");

  // Once the result is in, the object takes the next scan.
  info.Process(second, False);
  EXPECT_EQ(information.count(), 2);
  EXPECT_EQ(info.ColumnSizeList(), "1,1,1");
  EXPECT_EQ(errors.count(), 2);
}

TEST_F(FileInfoTest, ASecondScanFromTheInformationHandlerIsRefused) {
  const QString path = write("data.csv", "a\n");
  FileInfo info;
  QSignalSpy errors(&info, &FileInfo::ErrorOccurred);
  // Information is emitted before the busy flag clears, so a scan started from its handler is
  // refused.
  QObject::connect(&info, &FileInfo::Information, [&] { info.Process(path, False); });
  info.Process(path, False);
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors[0][0].toString(), "Currently processing file " + path);
}

TEST_F(FileInfoTest, DestroyingTheObjectDuringAScanDeliversNothing) {
  // Each line is 31 bytes, about 6.2 MB in all, so the scan is likely still running when the
  // object is destroyed. Destruction sets the cancel flag and joins the worker, and a cancelled
  // worker queues no result.
  QByteArray line = "1234567890,\"quoted, text\",abc\r\n";
  QByteArray big;
  big.reserve(line.size() * 200000);
  for (int i = 0; i < 200000; ++i) big += line;
  const QString path = write("big.csv", big);

  bool delivered = false;
  auto info = std::make_unique<FileInfo>();
  QObject::connect(info.get(), &FileInfo::Information, [&] { delivered = true; });
  QObject::connect(info.get(), &FileInfo::ErrorOccurred, [&] { delivered = true; });
  info->Process(path);
  info.reset();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(delivered);
}

TEST_F(FileInfoTest, MissingFileReportsAnErrorAndKeepsTheLastColumnSizes) {
  const QString good = write("good.csv", "aa,b\n");
  const QString missing = dir.filePath("missing.csv");
  for (int background : {False, True}) {
    FileInfo info;
    QSignalSpy information(&info, &FileInfo::Information);
    QSignalSpy errors(&info, &FileInfo::ErrorOccurred);
    info.Process(good, False);
    ASSERT_EQ(information.count(), 1);
    const QDateTime created = info.Created();

    info.Process(missing, background);
    if (background == True) {
      ASSERT_TRUE(errors.wait(5000));
    }
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors[0][0].toString().startsWith("File could not be opened " + missing))
        << errors[0][0].toString().toStdString();
    EXPECT_EQ(information.count(), 1);
    EXPECT_EQ(info.Path(), missing);
    // Process clears the lines, length, name and attribute before scanning, and a failed scan
    // writes nothing back. The column sizes and Created keep the previous file's values.
    EXPECT_EQ(info.NumberOfLines(), 0);
    EXPECT_EQ(info.Length(), 0);
    EXPECT_EQ(info.FileName(), "");
    EXPECT_EQ(info.FileType(), "");
    EXPECT_EQ(info.ColumnSizeList(), "2,1");
    EXPECT_EQ(info.Created(), created);

    // The object is free again after a failed scan.
    info.Process(good, False);
    EXPECT_EQ(information.count(), 2);
  }
}

TEST_F(FileInfoTest, ReadFailureIsAnErrorNotAResult) {
  // The start of a process's own memory file cannot be read.
  const QString path = "/proc/self/mem";
  FileInfo info;
  QSignalSpy information(&info, &FileInfo::Information);
  QSignalSpy errors(&info, &FileInfo::ErrorOccurred);
  info.Process(path, False);
  ASSERT_EQ(errors.count(), 1);
  EXPECT_TRUE(errors[0][0].toString().startsWith("File could not be read " + path))
      << errors[0][0].toString().toStdString();
  EXPECT_EQ(information.count(), 0);
}

TEST_F(FileInfoTest, EmptyPathDoesNothing) {
  FileInfo info;
  QSignalSpy information(&info, &FileInfo::Information);
  QSignalSpy errors(&info, &FileInfo::ErrorOccurred);
  // With no path given and none stored, Process returns before any scan and emits nothing.
  info.Process(QString(), False);
  info.Process();
  QCoreApplication::processEvents();
  EXPECT_EQ(information.count(), 0);
  EXPECT_EQ(errors.count(), 0);
}

TEST_F(FileInfoTest, PathPropertyIsUsedWhenNoFileIsGiven) {
  const QString path = write("data.csv", "abc\n");
  FileInfo info;
  // An empty FilePath makes Process fall back to the stored path.
  info.setPath(path);
  QSignalSpy information(&info, &FileInfo::Information);
  info.Process(QString(), False);
  ASSERT_EQ(information.count(), 1);
  EXPECT_EQ(info.ColumnSizeList(), "3");
}

TEST_F(FileInfoTest, AttributeWords) {
  const QString readOnly = write("locked.csv", "a\n");
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  const QString hidden = write(".hidden.csv", "a\n");
  const QString both = write(".both.csv", "a\n");
  QFile::setPermissions(both, QFileDevice::ReadOwner);

  struct Case {
    QString path, word;
  };
  // Read-only means the owner cannot write, and hidden comes from the leading dot. A file that is
  // both maps to no word and reports an empty string.
  for (const Case& c : std::vector<Case>{{readOnly, "ReadOnly"}, {hidden, "Hidden"}, {both, ""}}) {
    FileInfo info;
    QSignalSpy information(&info, &FileInfo::Information);
    info.Process(c.path, False);
    ASSERT_EQ(information.count(), 1) << c.path.toStdString();
    EXPECT_EQ(info.FileType(), c.word) << c.path.toStdString();
    EXPECT_EQ(information.first()[7].toString(), c.word);
  }
}
