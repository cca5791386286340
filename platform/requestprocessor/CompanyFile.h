#pragma once

// The company file held in memory: each record's children kept as compact XML text, with the
// few values queries filter on pulled out beside it.
//
// On disk: <?xml ...?> then <CompanyFile Edition="US|CA"> holding one qbXML ...Ret element per
// line. Loading streams the file through the loader of platform/xml (no DOM of the whole file); a
// file with a DOCTYPE is refused. Saving writes a temporary file, every write checked, and renames
// it over the old one only when all was written.

#include <sys/stat.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::requestprocessor {

// What tells one state of a file on disk from another (stat(2)): its device and inode, its size,
// and the times its content and its inode last changed, to the nanosecond. A file replaced by a
// rename has another inode; a file rewritten in place has a later status change time, even when
// its size and modification time were put back.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  static FileIdentity of(const struct stat& status);
  // The file at path now; none when it cannot be found.
  static std::optional<FileIdentity> ofPath(const QString& path);
  bool operator==(const FileIdentity& other) const;
};

// Which request options a stretch of a record's text depends on.
enum class Part : std::uint8_t {
  Body,         // always returned
  Line,         // line items: IncludeLineItems
  Linked,       // LinkedTxn: IncludeLinkedTxns
  DataExt,      // custom fields: OwnerID
  LineDataExt,  // a line item's custom fields: IncludeLineItems and OwnerID
};

struct Span {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  Part part = Part::Body;
  QByteArray owner;  // the custom field's OwnerID
};

struct Record {
  QByteArray type;  // element name, such as InvoiceRet
  QByteArray id;    // ListID or TxnID
  bool isTransaction = false;
  QByteArray editSequence;
  QByteArray timeModified;  // as stored
  QByteArray txnDate;
  QByteArray refNumber;
  QByteArray fullName;      // FullName, else Name
  signed char active = -1;  // IsActive: -1 absent, 0 false, 1 true
  QByteArray text;          // the children, serialised
  std::vector<Span> spans;  // cover text in order

  // Rebuilds everything above but type from the record's XML (the element with its children).
  bool parse(const QByteArray& xml);
};

class CompanyFile {
 public:
  // False with a message when the file is missing, empty, not well-formed or not a company file.
  bool load(const QString& path, QString& error);
  // On success the file on disk is the one this copy holds (see diskIdentity).
  bool save(QString& error);

  QString path() const { return path_; }
  // The file on disk that this copy holds: as it was opened by load(), or as the last successful
  // save() left it; none after a failed load, or when the saved file could not be found.
  const std::optional<FileIdentity>& diskIdentity() const { return disk_; }
  QString edition() const { return edition_; }  // "US", "CA" or empty when the file does not say

  std::vector<Record>& records() { return records_; }
  const std::vector<Record>& records() const { return records_; }
  // Index into records(), or -1.
  int find(const QByteArray& id) const { return byId_.value(id, -1); }
  // Indexes of the records of one element name, in file order.
  const std::vector<int>& ofType(const QByteArray& type) const;

 private:
  QString path_;
  std::optional<FileIdentity> disk_;
  QString edition_;
  std::vector<std::pair<QByteArray, QByteArray>> rootAttributes_;
  std::vector<Record> records_;
  QHash<QByteArray, int> byId_;
  QHash<QByteArray, std::vector<int>> byType_;
};

// The XML text of a record with the parts chosen.
void appendRecord(QString& out, const Record& record, bool lines, bool linked, const QList<QByteArray>& owners);

}  // namespace platform::requestprocessor
