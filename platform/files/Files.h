#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The file-system services the program uses: file existence and deletion, reading text lines,
// writing files atomically, and the application folder. Failures return false with the reason in
// `error` (when given); nothing throws.
namespace platform::files {

// True when `path` names an existing file (a folder is not a file).
bool fileExists(const QString& path);

// Deletes the file at `path`. A read-only file (one its owner may not write) is deleted only
// with `force`. False when there is no such file or it cannot be deleted.
bool deleteFile(const QString& path, bool force, QString* error = nullptr);

// Reads a text file into `lines`, without their line ends. A line ends at CR LF, LF or CR; a last
// line without a line end is a line; an empty file has no lines. The text is read as UTF-8 (a
// byte-order mark is skipped); a file that is not valid UTF-8 is read as Latin-1, so 8-bit files
// written by other programs still read.
bool readTextLines(const QString& path, QStringList& lines, QString* error = nullptr);

// Writes `data` to a temporary file beside `path`, then renames it over `path`. On failure the
// file that was there is left as it was, no partial file remains, and `error` says why, whatever
// failed: the opening, a write (a full disk, a file size limit) or the rename.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// The same for a file written piece by piece: open(), write() as often as needed, then commit().
// Every write is checked, a short one (a full disk, a file size limit) included: once a write
// has failed, later writes do nothing and commit() fails, leaving the file that was there as it
// was and no partial file. Destroying an uncommitted writer abandons the temporary file.
class AtomicWriter {
 public:
  explicit AtomicWriter(const QString& path);
  ~AtomicWriter();
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  bool open(QString* error = nullptr);
  bool write(const QByteArray& data);
  bool commit(QString* error = nullptr);

 private:
  class Private;
  std::unique_ptr<Private> d;
};

// For a library that writes a whole file by name: `write` is called with a fresh temporary file
// name beside `path` (the file exists, empty) and writes there; when it returns true the file is
// renamed over `path`. When it returns false (saying why in its `error`) or the rename fails, the
// file that was there is left as it was and the temporary file is removed.
bool writeThroughTemporary(
    const QString& path,
    const std::function<bool(const QString& temporaryPath, QString* error)>& write,
    QString* error = nullptr);

// The application folder: $VORLANE_HOME when set, else "Vorlane" in the per-user data folder
// ($XDG_DATA_HOME, else ~/.local/share). Made when missing; the path always ends with "/".
// `error` tells when the folder could not be made.
QString applicationFolder(QString* error = nullptr);

}  // namespace platform::files
