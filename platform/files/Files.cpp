/*
 * Wraps the file work the program needs in Qt file classes: checking that a file exists, deleting
 * with a read-only guard, splitting decoded text into lines, and two ways of replacing a file
 * atomically. Each failing path goes through fail(), which fills the optional error string and
 * returns false, so callers test the result and read the reason only when they passed a pointer.
 * AtomicWriter keeps its QSaveFile and the first write failure in a private object, and
 * writeFileAtomically is just open, one write and commit on such a writer. writeThroughTemporary
 * instead hands a temporary name to a callback and renames with the C library.
 */
#include "platform/files/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform::files {
namespace {

// Returns false so that callers can write `return fail(...)`; the reason is stored only when a
// pointer was given.
bool fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

// Decodes as UTF-8 and, when the decoder met any invalid sequence, decodes the whole buffer again
// as Latin-1, which maps every byte to one character and so cannot fail.
QString decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);  // skips a byte-order mark
  QString text = utf8.decode(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

}  // namespace

// The empty path is refused before QFileInfo; isFile() is false for folders and missing paths, so
// both count as absent.
bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

bool deleteFile(const QString& path, bool force, QString* error) {
  // A folder is reported as not found here, because fileExists accepts only files.
  if (!fileExists(path)) return fail(error, QStringLiteral("File not found: %1").arg(path));
  QFile file(path);
  // Only the owner's write bit is looked at; force skips this test, and a failing remove() is
  // still reported with Qt's reason.
  if (!force && !(file.permissions() & QFileDevice::WriteOwner))
    return fail(error, QStringLiteral("Permission denied: %1 is read-only").arg(path));
  if (!file.remove())
    return fail(error, QStringLiteral("Cannot delete %1: %2").arg(path, file.errorString()));
  return true;
}

bool readTextLines(const QString& path, QStringList& lines, QString* error) {
  // Cleared first, so a failed read leaves the list empty and not holding an earlier caller's
  // content.
  lines.clear();
  QFile file(path);
  // fileExists is asked again to pick the reason: "File not found" for a missing file, otherwise
  // QFile's open error.
  if (!fileExists(path) || !file.open(QIODevice::ReadOnly))
    return fail(error, QStringLiteral("Cannot read %1: %2")
                           .arg(path, fileExists(path) ? file.errorString()
                                                       : QStringLiteral("File not found")));
  const QString text = decode(file.readAll());
  qsizetype start = 0;
  // Each CR, LF or CR LF closes the line that began at start. Example: for "a\r\nb" the CR at i=1
  // gives "a", ++i skips the LF, start becomes 3, and "b" is added after the loop.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines << text.mid(start, i - start);
    // Only CR followed by LF is one line end; an LF followed by CR is two, so "a\n\rc" gives "a",
    // "" and "c".
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  // Only text after the last line end is added, so a final line end adds no empty line and an
  // empty file gives none.
  if (start < text.size()) lines << text.mid(start);
  return true;
}

// The result of write() is not tested because the writer keeps the failure and commit() reports
// it.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
  AtomicWriter file(path);
  if (!file.open(error)) return false;
  // A failed write is told by the commit, which then discards the temporary file.
  file.write(data);
  return file.commit(error);
}

// Holds the target path for messages, the QSaveFile that writes to a temporary file and renames it
// over the target on commit, and the first write failure.
class AtomicWriter::Private {
 public:
  explicit Private(const QString& path) : path(path), file(path) {}
  QString path;
  QSaveFile file;
  QString failure;  // why a write failed
};

AtomicWriter::AtomicWriter(const QString& path) : d(std::make_unique<Private>(path)) {}

// An uncommitted QSaveFile discards its temporary file when it goes.
AtomicWriter::~AtomicWriter() = default;

bool AtomicWriter::open(QString* error) {
  // Unbuffered: each write reaches the file at once, so a short one is seen where it happens.
  if (!d->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return fail(error, QStringLiteral("Cannot write %1: %2").arg(d->path, d->file.errorString()));
  return true;
}

bool AtomicWriter::write(const QByteArray& data) {
  // Before open() or after a first failure, writes do nothing, so commit() reports the earliest
  // reason.
  if (!d->failure.isEmpty() || !d->file.isOpen()) return false;
  const qint64 written = d->file.write(data);
  // With Unbuffered, a count below data.size() means the write itself fell short.
  if (written == data.size()) return true;
  // Qt's reason is preferred; without one the message gives the counts, with a negative result
  // from write() shown as 0, for example "only 1024 of 65536 bytes".
  d->failure = d->file.error() != QFileDevice::NoError && !d->file.errorString().isEmpty()
                   ? d->file.errorString()
                   : QStringLiteral("only %1 of %2 bytes could be written (is the disk full?)")
                         .arg(std::max<qint64>(written, 0))
                         .arg(data.size());
  // Makes QSaveFile drop its temporary file at commit instead of renaming it over the target.
  d->file.cancelWriting();
  return false;
}

bool AtomicWriter::commit(QString* error) {
  // A write failure already recorded is kept; only a writer never opened gets this reason.
  if (!d->file.isOpen()) {
    if (d->failure.isEmpty()) d->failure = QStringLiteral("the file is not open");
  } else if (!d->file.commit() && d->failure.isEmpty()) {  // after a failed write: discards
    // QSaveFile's reason can be empty, hence the fallback text.
    d->failure = d->file.errorString();
    if (d->failure.isEmpty()) d->failure = QStringLiteral("the file could not be put in place");
  }
  // One exit for every failure, so each message names the path.
  if (d->failure.isEmpty()) return true;
  return fail(error, QStringLiteral("Cannot write %1: %2").arg(d->path, d->failure));
}

bool writeThroughTemporary(
    const QString& path,
    const std::function<bool(const QString& temporaryPath, QString* error)>& write,
    QString* error) {
  const QFileInfo target(path);
  // A path ending in a separator has no file name to build the temporary name from.
  if (target.fileName().isEmpty())
    return fail(error, QStringLiteral("Cannot write %1: no file name").arg(path));
  QString temporaryPath;
  {
    // The temporary file sits beside the target, hidden by its leading dot, so the rename stays on
    // one file system; QTemporaryFile replaces XXXXXX with unique characters.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    // The QTemporaryFile object dies at the end of this block, before write() runs, so
    // auto-removal is off and failures remove the file by hand.
    temporary.setAutoRemove(false);
    if (!temporary.open())
      return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, temporary.errorString()));
    temporaryPath = temporary.fileName();
    // The new file gets the permissions of the one it replaces, else those of a new file.
    temporary.setPermissions(target.exists() ? QFile::permissions(path)
                                             : QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ReadGroup | QFile::ReadOther);
  }
  QString reason;
  // The callback gets its own reason string, so a reason it leaves empty can be replaced below.
  if (!write(temporaryPath, &reason)) {
    QFile::remove(temporaryPath);
    if (reason.isEmpty()) reason = QStringLiteral("the file was not written");
    return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, reason));
  }
  // rename() replaces the target in one step, so readers see the old file or the new one.
  if (std::rename(QFile::encodeName(temporaryPath).constData(),
                  QFile::encodeName(path).constData()) != 0) {
    // errno is read right after rename(), before another call can change it.
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(temporaryPath);
    return fail(error, QStringLiteral("Cannot write %1: %2").arg(path, why));
  }
  return true;
}

QString applicationFolder(QString* error) {
  QString folder = qEnvironmentVariable("VORLANE_HOME");
  if (folder.isEmpty()) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) {
      fail(error, QStringLiteral("There is no per-user data folder."));
      return {};
    }
    folder = data + QStringLiteral("/Vorlane");
  }
  folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  // A failed mkpath only records the reason: the path is still returned, so callers learn from
  // error whether the folder exists.
  if (!QDir().mkpath(folder)) fail(error, QStringLiteral("Cannot make the folder %1").arg(folder));
  // The slash lets callers append a file name directly.
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace platform::files
