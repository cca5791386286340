#pragma once

#include "korcom01/Enums.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

namespace korcom01 {

namespace detail {
struct FileScan;
}

// Inspects one file: name, title, length, dates and attribute word, and for delimited text files
// the number of lines and the widest value of every column. Results arrive in Information,
// problems in ErrorOccurred. A background scan runs on a worker thread; its events are delivered
// on the thread this object lives in, so that thread needs a running event loop.
class FileInfo : public QObject {
  Q_OBJECT

 public:
  explicit FileInfo(QObject* parent = nullptr);
  // Cancels a running background scan and waits for its worker; its events are not delivered.
  ~FileInfo() override;

  // Scans FilePath (or the current Path when FilePath is empty). While a scan runs, only reports
  // "Currently processing file <Path>". Background True runs the scan on a worker thread;
  // any other value runs it now and returns after its events. An empty Delimiter makes every
  // line one column; QuotedStrings True keeps delimiters inside double quotes from splitting.
  void Process(const QString& FilePath = QString(), int Background = True,
               const QString& Delimiter = QStringLiteral(","), int QuotedStrings = True,
               int CountLines = True, int ContainsColumnHeaders = False);

  QString Path() const { return mPath; }
  void setPath(const QString& path) { mPath = path; }

  // Results of the last scan.
  QString FileName() const { return mFileName; }
  QString Title() const { return mTitle; }
  qint64 Length() const { return mLength; }
  QDateTime Created() const { return mCreated; }
  QDateTime Modified() const { return mModified; }
  QString FileType() const { return mAttribute; }  // "Normal", "ReadOnly", "Hidden", ...
  qint64 NumberOfLines() const { return mLines; }
  QString ColumnSizeList() const { return mColumnSizeList; }  // widest value per column: "3,1"

 signals:
  void ErrorOccurred(const QString& Message);
  void Information(const QString& Name, const QString& Path, const QString& Title, qint64 Length,
                   qint64 Lines, const QDateTime& Created, const QDateTime& Modified,
                   const QString& FileType, const QString& ColumnSizeList);

 private:
  void finish(const detail::FileScan& scan);

  QString mPath;
  QString mFileName;
  QString mTitle;
  QString mAttribute;
  qint64 mLength = 0;
  qint64 mLines = 0;
  QDateTime mCreated;
  QDateTime mModified;
  QString mColumnSizeList;
  bool mBusy = false;

  std::thread mWorker;
  std::atomic<bool> mCancel{false};
};

}  // namespace korcom01
