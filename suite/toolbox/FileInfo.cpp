#include "korcom01/FileInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace korcom01 {

namespace detail {

struct FileScan {
  // What to scan
  QString path;
  std::string delimiter;
  bool quotedStrings = true;
  bool countLines = true;
  bool containsColumnHeaders = false;

  // What the scan found; error set means nothing else was read.
  QString error;
  QString fileName;
  QString title;
  QString attribute;
  qint64 length = 0;
  qint64 lines = 0;
  QDateTime created;
  QDateTime modified;
  QString columnSizeList;
};

}  // namespace detail

namespace {

using detail::FileScan;

constexpr qint64 kBlockSize = 64 * 1024;
constexpr char kHiddenDelimiter = char(0x80);

// Counts the lines of a delimited text fed in blocks and keeps the widest value of each column.
// A run of line ends ends one line, so CR LF counts once and empty lines are not counted.
class LineMeter {
 public:
  explicit LineMeter(const FileScan& scan) : mScan(scan) {}

  void feed(const char* data, qint64 size) {
    for (qint64 i = 0; i < size; ++i) {
      const char byte = data[i];
      if (byte == '\r' || byte == '\n') {
        if (!mAfterLineEnd) endLine();
        mAfterLineEnd = true;
      } else {
        mLine.push_back(byte);
        mAfterLineEnd = false;
      }
    }
  }

  // A last line without a line end still counts.
  void finish() {
    if (!mLine.empty()) endLine();
  }

  qint64 lines() const { return mLines; }

  QString columnSizeList() const {
    QStringList sizes;
    for (qint64 width : mWidest) sizes << QString::number(width);
    return sizes.join(u',');
  }

 private:
  void endLine() {
    ++mLines;
    if (mScan.quotedStrings) hideQuotedDelimiters();
    if (!(mScan.containsColumnHeaders && mLines == 1)) measure();
    mLine.clear();
  }

  // Delimiters between an opening and a closing double quote must not split the line.
  void hideQuotedDelimiters() {
    if (mScan.delimiter.empty()) return;
    const char delimiter = mScan.delimiter.front();
    bool inside = false;
    for (char& c : mLine) {
      if (c == '"') {
        inside = !inside;
      } else if (inside && c == delimiter) {
        c = kHiddenDelimiter;
      }
    }
  }

  void measure() {
    const std::string& delimiter = mScan.delimiter;
    if (delimiter.empty()) {
      take(0, qint64(mLine.size()));
      return;
    }
    std::size_t start = 0;
    for (std::size_t column = 0;; ++column) {
      const std::size_t found = mLine.find(delimiter, start);
      const std::size_t end = found == std::string::npos ? mLine.size() : found;
      take(column, qint64(end - start));
      if (found == std::string::npos) return;
      start = found + delimiter.size();
    }
  }

  void take(std::size_t column, qint64 width) {
    if (column == mWidest.size()) mWidest.push_back(1);
    mWidest[column] = std::max(mWidest[column], width);
  }

  const FileScan& mScan;
  std::string mLine;
  bool mAfterLineEnd = false;
  qint64 mLines = 0;
  std::vector<qint64> mWidest;  // starts at 1 for every column
};

// The attribute word; a combination of attributes has none. Directories cannot be opened, and
// Linux keeps no system, volume or archive attribute.
QString attributeWord(const QFileInfo& status) {
  int bits = 0;
  if (!(status.permissions() & QFileDevice::WriteOwner)) bits |= 1;
  if (status.isHidden()) bits |= 2;
  switch (bits) {
    case 0: return QStringLiteral("Normal");
    case 1: return QStringLiteral("ReadOnly");
    case 2: return QStringLiteral("Hidden");
    default: return QString();
  }
}

// Local time in whole seconds.
QDateTime wholeSeconds(const QDateTime& time) {
  return time.isValid() ? QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch()) : QDateTime();
}

void runScan(FileScan& scan, const std::atomic<bool>& cancel) {
  QFile file(scan.path);
  if (!file.open(QIODevice::ReadOnly)) {
    scan.error = QStringLiteral("File could not be opened ") + scan.path + QStringLiteral(" (") +
                 file.errorString() + u')';
    return;
  }
  const QFileInfo status(scan.path);
  if (!status.exists()) {
    scan.error = QStringLiteral("Unable to get file status for ") + scan.path;
    return;
  }
  scan.fileName = status.fileName();
  scan.title = status.completeBaseName();
  scan.length = file.size();
  // Not every file system records the creation time; the last status change stands in for it.
  const QDateTime born = status.birthTime();
  scan.created = wholeSeconds(born.isValid() ? born : status.metadataChangeTime());
  scan.modified = wholeSeconds(status.lastModified());
  scan.attribute = attributeWord(status);
  if (!scan.countLines) return;

  LineMeter meter(scan);
  std::vector<char> block(kBlockSize);
  while (!cancel.load()) {
    const qint64 got = file.read(block.data(), kBlockSize);
    if (got < 0) {
      scan.error = QStringLiteral("File could not be read ") + scan.path + QStringLiteral(" (") +
                   file.errorString() + u')';
      return;
    }
    if (got == 0) break;
    meter.feed(block.data(), got);
  }
  meter.finish();
  scan.lines = meter.lines();
  scan.columnSizeList = meter.columnSizeList();
}

}  // namespace

FileInfo::FileInfo(QObject* parent) : QObject(parent) {}

FileInfo::~FileInfo() {
  mCancel = true;
  if (mWorker.joinable()) mWorker.join();
}

void FileInfo::Process(const QString& FilePath, int Background, const QString& Delimiter,
                       int QuotedStrings, int CountLines, int ContainsColumnHeaders) {
  if (mBusy) {
    emit ErrorOccurred(QStringLiteral("Currently processing file ") + mPath);
    return;
  }
  if (!FilePath.isEmpty()) mPath = FilePath;
  mAttribute.clear();
  mLines = 0;
  mLength = 0;
  mFileName.clear();
  mTitle.clear();
  if (mPath.isEmpty()) return;

  auto scan = std::make_shared<FileScan>();
  scan->path = mPath;
  scan->delimiter = Delimiter.toStdString();
  scan->quotedStrings = QuotedStrings == True;
  scan->countLines = CountLines != 0;
  scan->containsColumnHeaders = ContainsColumnHeaders != 0;

  mBusy = true;  // set before the worker starts, so a second call is refused at once
  if (Background != True) {
    runScan(*scan, mCancel);
    finish(*scan);
    return;
  }
  mWorker = std::thread([this, scan] {
    runScan(*scan, mCancel);
    if (mCancel) return;
    QMetaObject::invokeMethod(this, [this, scan] { finish(*scan); }, Qt::QueuedConnection);
  });
}

void FileInfo::finish(const FileScan& scan) {
  if (mWorker.joinable()) mWorker.join();  // its last act was handing over this result
  if (!scan.error.isEmpty()) {
    emit ErrorOccurred(scan.error);
  } else {
    mFileName = scan.fileName;
    mTitle = scan.title;
    mLength = scan.length;
    mCreated = scan.created;
    mModified = scan.modified;
    mAttribute = scan.attribute;
    mLines = scan.lines;
    mColumnSizeList = scan.columnSizeList;
    emit Information(mFileName, scan.path, mTitle, mLength, mLines, mCreated, mModified,
                     mAttribute, mColumnSizeList);
  }
  mBusy = false;
}

}  // namespace korcom01
