/*
 * Loads a company file by streaming its top-level records one at a time. Each record becomes a
 * Record: its children are serialised into one byte buffer and cut into spans, each tagged with
 * the request options it depends on, and the id, type and a few filter values are pulled out
 * beside the text. load() fills records_ and the byId_ and byType_ indexes and notes the file's
 * stat identity. save() writes the records back in file order through an atomic writer and
 * refreshes that identity. appendRecord() later rebuilds a record's XML from only the wanted
 * spans, while indexNode(), dumpLine() and addSpan() build those spans.
 */
#include "platform/requestprocessor/CompanyFile.h"

#include <libxml/tree.h>

#include <QFile>
#include <QStringDecoder>
#include <cstring>
#include <memory>

#include "platform/files/Files.h"
#include "platform/xml/Loader.h"

namespace platform::requestprocessor {

namespace {

const char* name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

QByteArray content(const xmlNode* node) { return platform::xml::contentOf(node); }

// True when text ends with tail; for example, endsWith("InvoiceLineRet", "LineRet") compares the
// last seven characters of the name.
bool endsWith(const char* text, const char* tail) {
  const std::size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && std::strcmp(text + n - m, tail) == 0;
}

// Sorts a child by its name. LinkedTxn and DataExtRet must match exactly. A name ending in LineRet
// or LineGroupRet (such as InvoiceLineRet), or one of the three named line elements, is a line
// item, and anything else is body. LineDataExt never comes from here; only dumpLine assigns it.
Part partOf(const char* element) {
  if (std::strcmp(element, "LinkedTxn") == 0) return Part::Linked;
  if (std::strcmp(element, "DataExtRet") == 0) return Part::DataExt;
  if (endsWith(element, "LineRet") || endsWith(element, "LineGroupRet") ||
      std::strcmp(element, "JournalDebitLine") == 0 || std::strcmp(element, "JournalCreditLine") == 0 ||
      std::strcmp(element, "AppliedToTxnRet") == 0)
    return Part::Line;
  return Part::Body;
}

// The first OwnerID child's text, trimmed and upper-cased; empty when the custom field has no
// OwnerID.
QByteArray ownerOf(xmlNode* dataExt) {
  for (xmlNode* c = dataExt->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && std::strcmp(name(c), "OwnerID") == 0) return content(c).trimmed().toUpper();
  return {};
}

// Fills record from an element and its children; buffer is scratch space.
// Adds what was written to buffer since start as a span of part, joined to the last span when
// that is of the same part (custom fields stay apart: each has its owner).
void addSpan(Record& record, xmlBuffer* buffer, std::uint32_t start, Part part, xmlNode* dataExt) {
  // start is the buffer length before the piece was written, so length counts only the piece's
  // bytes; a piece that wrote nothing adds no span.
  const auto length = static_cast<std::uint32_t>(xmlBufferLength(buffer)) - start;
  if (length == 0) return;
  const bool custom = part == Part::DataExt || part == Part::LineDataExt;
  // Spans are added in buffer order, so a same-part span is always contiguous with the last one.
  // For example, Body 0+40 followed by Body 40+35 becomes Body 0+75. Custom fields are never
  // merged, because appendRecord tests each one's owner.
  if (!custom && !record.spans.empty() && record.spans.back().part == part) {
    record.spans.back().length += length;
    return;
  }
  Span span{start, length, part, {}};
  // Only custom spans read dataExt; callers adding Line spans pass null.
  if (custom) span.owner = ownerOf(dataExt);
  record.spans.push_back(std::move(span));
}

// A line item written element by element, so that its custom fields (and those of the lines of
// a group) become spans of their own.
void dumpLine(xmlDoc* doc, xmlNode* line, Record& record, xmlBuffer* buffer) {
  // start marks where the current Line stretch begins. The opening tag is written by hand so that
  // it falls inside that stretch instead of inside a whole-node dump.
  std::uint32_t start = static_cast<std::uint32_t>(xmlBufferLength(buffer));
  xmlBufferAdd(buffer, reinterpret_cast<const xmlChar*>("<"), 1);
  xmlBufferCat(buffer, line->name);
  xmlBufferAdd(buffer, reinterpret_cast<const xmlChar*>(">"), 1);
  for (xmlNode* child = line->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    // A custom field inside a line closes the Line text so far, is dumped as its own LineDataExt
    // span, and a new Line stretch begins after it. The spans run Line, LineDataExt, Line.
    if (std::strcmp(name(child), "DataExtRet") == 0) {
      addSpan(record, buffer, start, Part::Line, nullptr);
      start = static_cast<std::uint32_t>(xmlBufferLength(buffer));
      xmlNodeDump(buffer, doc, child, 0, 0);
      addSpan(record, buffer, start, Part::LineDataExt, child);
      start = static_cast<std::uint32_t>(xmlBufferLength(buffer));
    } else if (partOf(name(child)) == Part::Line) {
      addSpan(record, buffer, start, Part::Line, nullptr);
      dumpLine(doc, child, record, buffer);
      start = static_cast<std::uint32_t>(xmlBufferLength(buffer));
    } else {
      // Any other child of a line stays inside the current Line stretch.
      xmlNodeDump(buffer, doc, child, 0, 0);
    }
  }
  xmlBufferAdd(buffer, reinterpret_cast<const xmlChar*>("</"), 2);
  xmlBufferCat(buffer, line->name);
  xmlBufferAdd(buffer, reinterpret_cast<const xmlChar*>(">"), 1);
  // Closes the last stretch, which ends with the closing tag.
  addSpan(record, buffer, start, Part::Line, nullptr);
}

// Fills record from an element and its children; buffer is scratch space.
void indexNode(xmlDoc* doc, xmlNode* node, Record& record, xmlBuffer* buffer) {
  // The record is reset so nothing survives from an earlier use. The buffer is emptied so that
  // span offsets start at zero and index into record.text.
  record = Record{};
  record.type = name(node);
  xmlBufferEmpty(buffer);
  for (xmlNode* child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    const char* element = name(child);
    // isTransaction comes from the first letter: 'T' for TxnID, 'L' for ListID. When both occur,
    // the later one wins.
    if (std::strcmp(element, "TxnID") == 0 || std::strcmp(element, "ListID") == 0) {
      record.id = content(child).trimmed();
      record.isTransaction = element[0] == 'T';
    } else if (std::strcmp(element, "EditSequence") == 0) {
      record.editSequence = content(child).trimmed();
    } else if (std::strcmp(element, "TimeModified") == 0) {
      record.timeModified = content(child).trimmed();
    } else if (std::strcmp(element, "TxnDate") == 0) {
      record.txnDate = content(child).trimmed();
    } else if (std::strcmp(element, "RefNumber") == 0) {
      // RefNumber and FullName keep their text untrimmed, unlike the ids and dates.
      record.refNumber = content(child);
    } else if (std::strcmp(element, "FullName") == 0) {
      record.fullName = content(child);
    } else if (std::strcmp(element, "Name") == 0) {
      // Name fills fullName only while no FullName has been seen; a FullName later in the element
      // still overwrites it.
      if (record.fullName.isEmpty()) record.fullName = content(child);
    } else if (std::strcmp(element, "IsActive") == 0) {
      // Only the exact text false gives 0; any other value, even an empty one, gives 1; without
      // IsActive the value stays -1.
      record.active = content(child).trimmed() == "false" ? 0 : 1;
    }
    // Every child is also serialised, whether or not it fed a field above: line items through
    // dumpLine, and anything else as one span of its partOf part.
    const Part part = partOf(element);
    const auto start = static_cast<std::uint32_t>(xmlBufferLength(buffer));
    if (part == Part::Line) {
      dumpLine(doc, child, record, buffer);
    } else {
      // Level and format zero write the element without added indentation or newlines.
      xmlNodeDump(buffer, doc, child, 0, 0);
      addSpan(record, buffer, start, part, child);
    }
  }
  // record.text is the whole buffer, so every span's offset and length index into it.
  record.text = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
}

// Replaces &, <, > and " with entity references so that a value can be written between double
// quotes; all other bytes pass through, so UTF-8 text is kept.
void appendEscaped(QByteArray& out, const QByteArray& text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

// st_mtim and st_ctim carry nanoseconds, which operator== compares.
FileIdentity FileIdentity::of(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// Any stat failure yields none, not only a missing file; the path is passed in the file-system
// encoding.
std::optional<FileIdentity> FileIdentity::ofPath(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
  return of(status);
}

// Every field must match, nanoseconds included; any difference counts as another state of the
// file.
bool FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
         changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

// Parses xml as one UTF-8 document and indexes its root element, taking type from the root's name;
// returns false when the text is not well-formed or has no root.
bool Record::parse(const QByteArray& xml) {
  const platform::xml::Tree doc = platform::xml::loadTree(xml, "UTF-8", nullptr);
  if (!doc) return false;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return false;
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
  indexNode(doc.get(), root, *this, buffer.get());
  return true;
}

// The object is reset first, so a failed load keeps no earlier records; path_ is set again so that
// path() still names the file.
bool CompanyFile::load(const QString& path, QString& error) {
  *this = CompanyFile{};
  path_ = path;
  // A missing file and an empty file get their own messages before the real open.
  QFile probe(path);
  if (!probe.exists()) {
    error = QStringLiteral("The company data file \"%1\" does not exist.").arg(path);
    return false;
  }
  if (probe.size() == 0) {
    error = QStringLiteral("The company data file \"%1\" is empty.").arg(path);
    return false;
  }
  QFile file(path);
  struct stat status {};
  // fstat on the open handle captures the state of the very file being read; it becomes disk_ only
  // after the whole read succeeds.
  if (!file.open(QIODevice::ReadOnly) || ::fstat(file.handle(), &status) != 0) {
    error = QStringLiteral("The company data file \"%1\" cannot be read.").arg(path);
    return false;
  }
  // Clears whatever was partly read, so that after any later failure no records remain and
  // diskIdentity() is none.
  const auto damaged = [&] {
    *this = CompanyFile{};
    path_ = path;
    error = QStringLiteral("The company data file \"%1\" is damaged or is not a company data file.").arg(path);
    return false;
  };
  // Records are the children of the document element, read one at a time.
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
  bool hasDoctype = false;
  // Feeds the streaming parser 64 KiB (1 << 16 bytes) at a time.
  const auto nextPiece = [&file] { return file.read(1 << 16); };
  // A record is an element whose parent is the root element: the parent's parent is the document
  // node, and that node has no parent.
  const auto isRecord = [](const xmlNode* element) {
    return element->parent && element->parent->type == XML_ELEMENT_NODE && !element->parent->parent->parent;
  };
  // Returning false stops the stream; a DOCTYPE stops it at the first record.
  const auto visit = [&](xmlNode* node) {
    // A company file never carries a DOCTYPE: entity references would outlive the declarations.
    if (node->doc->intSubset) {
      hasDoctype = true;
      return false;
    }
    Record record;
    indexNode(node->doc, node, record, buffer.get());
    // byId_ keeps the first record with a given id. Later duplicates stay in records_ and byType_,
    // but find() never returns them. Records without an id are not indexed by id.
    const int index = static_cast<int>(records_.size());
    if (!record.id.isEmpty() && !byId_.contains(record.id)) byId_.insert(record.id, index);
    byType_[record.type].push_back(index);
    records_.push_back(std::move(record));
    return true;
  };
  // rest is the document the streamer leaves behind; its root element is checked below and its
  // attributes are kept.
  platform::xml::Tree rest;
  QString reason;
  const bool read = platform::xml::streamRecords(nextPiece, isRecord, visit, &reason, &rest);
  // The DOCTYPE check comes first, so such a file gets its own message even when the read also
  // failed.
  if (hasDoctype || (rest && rest->intSubset)) {
    *this = CompanyFile{};
    path_ = path;
    error = QStringLiteral(
                "The company data file \"%1\" cannot be opened: it carries a document type declaration "
                "(DOCTYPE), which a company data file never has.")
                .arg(path);
    return false;
  }
  // A read error on the file counts as damage even when the parser was satisfied.
  if (!read || file.error() != QFileDevice::NoError) return damaged();
  const xmlNode* root = rest ? xmlDocGetRootElement(rest.get()) : nullptr;
  if (!root || std::strcmp(name(root), "CompanyFile") != 0) return damaged();
  // Attributes are kept in order with their raw values so that save() writes them back as read;
  // Edition is also stored trimmed and upper-cased.
  for (const xmlAttr* attribute = root->properties; attribute; attribute = attribute->next) {
    const QByteArray key(reinterpret_cast<const char*>(attribute->name));
    const QByteArray value = content(reinterpret_cast<const xmlNode*>(attribute));
    if (key == "Edition") edition_ = QString::fromUtf8(value).trimmed().toUpper();
    rootAttributes_.emplace_back(key, value);
  }
  // The file as it was opened: one changed while it was read differs from it now.
  disk_ = FileIdentity::of(status);
  return true;
}

// Builds the text in chunks of just over 1 MiB (1 << 20 bytes) and hands each to the atomic
// writer. A failed write stops the loop, and the outcome is whatever commit() reports.
bool CompanyFile::save(QString& error) {
  // Every write is checked: a save that cannot be completed leaves the file as it was.
  platform::files::AtomicWriter file(path_);
  QString reason;
  if (!file.open(&reason)) {
    error = QStringLiteral("Cannot write the company data file \"%1\": %2").arg(path_, reason);
    return false;
  }
  QByteArray chunk = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CompanyFile";
  for (const auto& [attribute, value] : rootAttributes_) {
    chunk += ' ' + attribute + "=\"";
    appendEscaped(chunk, value);
    chunk += '"';
  }
  chunk += ">\n";
  for (const Record& record : records_) {
    // Each record is written as its type tag around its stored text, so a save rewrites the
    // serialised children, not the bytes as first read.
    chunk += '<' + record.type + '>' + record.text + "</" + record.type + ">\n";
    if (chunk.size() > (1 << 20)) {
      if (!file.write(chunk)) break;
      chunk.clear();
    }
  }
  chunk += "</CompanyFile>\n";
  file.write(chunk);
  if (!file.commit(&reason)) {
    error = QStringLiteral("Cannot save the company data file: %1").arg(reason);
    return false;
  }
  // disk_ is taken from the path after commit, so that the next CompanyCache::open treats the
  // saved file as this copy; it is none if stat fails.
  disk_ = FileIdentity::ofPath(path_);
  return true;
}

// Unknown types get a shared static empty vector, so the returned reference stays valid.
const std::vector<int>& CompanyFile::ofType(const QByteArray& type) const {
  static const std::vector<int> none;
  auto it = byType_.constFind(type);
  return it == byType_.constEnd() ? none : *it;
}

// Body spans are always written. Line and LineDataExt spans need lines, Linked spans need linked,
// and custom fields need their owner in owners. For example, with lines false and owners {"0"},
// the Body spans and the DataExt spans of owner 0 are written, while every line item and its
// custom fields are skipped.
void appendRecord(QString& out, const Record& record, bool lines, bool linked, const QList<QByteArray>& owners) {
  out += QLatin1Char('<');
  out += QLatin1String(record.type);
  out += QLatin1Char('>');
  // Each span is decoded straight into the answer: an answer can be tens of megabytes, and a
  // copy of it in another form would cost as much again.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  for (const Span& span : record.spans) {
    const bool wanted = span.part == Part::Body || (span.part == Part::Line && lines) ||
                        (span.part == Part::Linked && linked) ||
                        (span.part == Part::DataExt && owners.contains(span.owner)) ||
                        (span.part == Part::LineDataExt && lines && owners.contains(span.owner));
    if (!wanted) continue;
    const QByteArrayView bytes(record.text.constData() + span.offset, span.length);
    const qsizetype at = out.size();
    // Grows out by the decoder's worst-case size, then cuts it back to what was written. Stateless
    // keeps a partial sequence at the end of one span from carrying into the next.
    out.resize(at + decoder.requiredSpace(bytes.size()));
    out.truncate(decoder.appendToBuffer(out.data() + at, bytes) - out.constData());
  }
  out += QLatin1String("</");
  out += QLatin1String(record.type);
  out += QLatin1Char('>');
}

}  // namespace platform::requestprocessor
