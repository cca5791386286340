#include "platform/requestprocessor/CompanyFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <memory>

namespace platform::requestprocessor {

namespace {

// No network, no DTD, no entity substitution; blanks between elements dropped.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

const char* name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

QByteArray content(xmlNode* node) {
  xmlChar* text = xmlNodeGetContent(node);
  QByteArray result(text ? reinterpret_cast<const char*>(text) : "");
  xmlFree(text);
  return result;
}

bool endsWith(const char* text, const char* tail) {
  const std::size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && std::strcmp(text + n - m, tail) == 0;
}

Part partOf(const char* element) {
  if (std::strcmp(element, "LinkedTxn") == 0) return Part::Linked;
  if (std::strcmp(element, "DataExtRet") == 0) return Part::DataExt;
  if (endsWith(element, "LineRet") || endsWith(element, "LineGroupRet") ||
      std::strcmp(element, "JournalDebitLine") == 0 || std::strcmp(element, "JournalCreditLine") == 0 ||
      std::strcmp(element, "AppliedToTxnRet") == 0)
    return Part::Line;
  return Part::Body;
}

QByteArray ownerOf(xmlNode* dataExt) {
  for (xmlNode* c = dataExt->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && std::strcmp(name(c), "OwnerID") == 0) return content(c).trimmed().toUpper();
  return {};
}

// Fills record from an element and its children; buffer is scratch space.
// Adds what was written to buffer since start as a span of part, joined to the last span when
// that is of the same part (custom fields stay apart: each has its owner).
void addSpan(Record& record, xmlBuffer* buffer, std::uint32_t start, Part part, xmlNode* dataExt) {
  const auto length = static_cast<std::uint32_t>(xmlBufferLength(buffer)) - start;
  if (length == 0) return;
  const bool custom = part == Part::DataExt || part == Part::LineDataExt;
  if (!custom && !record.spans.empty() && record.spans.back().part == part) {
    record.spans.back().length += length;
    return;
  }
  Span span{start, length, part, {}};
  if (custom) span.owner = ownerOf(dataExt);
  record.spans.push_back(std::move(span));
}

// A line item written element by element, so that its custom fields (and those of the lines of
// a group) become spans of their own.
void dumpLine(xmlDoc* doc, xmlNode* line, Record& record, xmlBuffer* buffer) {
  std::uint32_t start = static_cast<std::uint32_t>(xmlBufferLength(buffer));
  xmlBufferAdd(buffer, reinterpret_cast<const xmlChar*>("<"), 1);
  xmlBufferCat(buffer, line->name);
  xmlBufferAdd(buffer, reinterpret_cast<const xmlChar*>(">"), 1);
  for (xmlNode* child = line->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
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
      xmlNodeDump(buffer, doc, child, 0, 0);
    }
  }
  xmlBufferAdd(buffer, reinterpret_cast<const xmlChar*>("</"), 2);
  xmlBufferCat(buffer, line->name);
  xmlBufferAdd(buffer, reinterpret_cast<const xmlChar*>(">"), 1);
  addSpan(record, buffer, start, Part::Line, nullptr);
}

// Fills record from an element and its children; buffer is scratch space.
void indexNode(xmlDoc* doc, xmlNode* node, Record& record, xmlBuffer* buffer) {
  record = Record{};
  record.type = name(node);
  xmlBufferEmpty(buffer);
  for (xmlNode* child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    const char* element = name(child);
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
      record.refNumber = content(child);
    } else if (std::strcmp(element, "FullName") == 0) {
      record.fullName = content(child);
    } else if (std::strcmp(element, "Name") == 0) {
      if (record.fullName.isEmpty()) record.fullName = content(child);
    } else if (std::strcmp(element, "IsActive") == 0) {
      record.active = content(child).trimmed() == "false" ? 0 : 1;
    }
    const Part part = partOf(element);
    const auto start = static_cast<std::uint32_t>(xmlBufferLength(buffer));
    if (part == Part::Line) {
      dumpLine(doc, child, record, buffer);
    } else {
      xmlNodeDump(buffer, doc, child, 0, 0);
      addSpan(record, buffer, start, part, child);
    }
  }
  record.text = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
}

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

bool Record::parse(const QByteArray& xml) {
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), nullptr, "UTF-8", kReadOptions), xmlFreeDoc);
  if (!doc) return false;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root) return false;
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
  indexNode(doc.get(), root, *this, buffer.get());
  return true;
}

bool CompanyFile::load(const QString& path, QString& error) {
  *this = CompanyFile{};
  path_ = path;
  QFile probe(path);
  if (!probe.exists()) {
    error = QStringLiteral("The company data file \"%1\" does not exist.").arg(path);
    return false;
  }
  if (probe.size() == 0) {
    error = QStringLiteral("The company data file \"%1\" is empty.").arg(path);
    return false;
  }
  const QByteArray encoded = QFile::encodeName(path);
  std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)> reader(
      xmlReaderForFile(encoded.constData(), nullptr, kReadOptions), xmlFreeTextReader);
  if (!reader) {
    error = QStringLiteral("The company data file \"%1\" cannot be read.").arg(path);
    return false;
  }
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
  bool sawRoot = false;
  int status = xmlTextReaderRead(reader.get());
  while (status == 1) {
    if (xmlTextReaderNodeType(reader.get()) == XML_READER_TYPE_ELEMENT) {
      const int depth = xmlTextReaderDepth(reader.get());
      const QByteArray element(reinterpret_cast<const char*>(xmlTextReaderConstName(reader.get())));
      if (depth == 0) {
        if (element != "CompanyFile") break;
        sawRoot = true;
        while (xmlTextReaderMoveToNextAttribute(reader.get()) == 1) {
          const QByteArray attribute(reinterpret_cast<const char*>(xmlTextReaderConstName(reader.get())));
          const QByteArray value(reinterpret_cast<const char*>(xmlTextReaderConstValue(reader.get())));
          if (attribute == "Edition") edition_ = QString::fromUtf8(value).trimmed().toUpper();
          rootAttributes_.emplace_back(attribute, value);
        }
        xmlTextReaderMoveToElement(reader.get());
      } else if (depth == 1) {
        xmlNode* node = xmlTextReaderExpand(reader.get());
        if (!node) break;
        Record record;
        // node->doc, not xmlTextReaderCurrentDoc: asking the reader for its document makes it keep
        // every node it has read, and leaves the document to the caller.
        indexNode(node->doc, node, record, buffer.get());
        const int index = static_cast<int>(records_.size());
        if (!record.id.isEmpty() && !byId_.contains(record.id)) byId_.insert(record.id, index);
        byType_[record.type].push_back(index);
        records_.push_back(std::move(record));
        status = xmlTextReaderNext(reader.get());
        continue;
      }
    }
    status = xmlTextReaderRead(reader.get());
  }
  if (status != 0 || !sawRoot) {
    const QString path = path_;
    *this = CompanyFile{};
    path_ = path;
    error = QStringLiteral("The company data file \"%1\" is damaged or is not a company data file.").arg(path);
    return false;
  }
  return true;
}

bool CompanyFile::save(QString& error) const {
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QStringLiteral("Cannot write the company data file \"%1\": %2").arg(path_, file.errorString());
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
    chunk += '<' + record.type + '>' + record.text + "</" + record.type + ">\n";
    if (chunk.size() > (1 << 20)) {
      file.write(chunk);
      chunk.clear();
    }
  }
  chunk += "</CompanyFile>\n";
  file.write(chunk);
  if (!file.commit()) {
    error = QStringLiteral("Cannot write the company data file \"%1\": %2").arg(path_, file.errorString());
    return false;
  }
  return true;
}

const std::vector<int>& CompanyFile::ofType(const QByteArray& type) const {
  static const std::vector<int> none;
  auto it = byType_.constFind(type);
  return it == byType_.constEnd() ? none : *it;
}

void appendRecord(QString& out, const Record& record, bool lines, bool linked, const QList<QByteArray>& owners) {
  out += QLatin1Char('<');
  out += QLatin1String(record.type);
  out += QLatin1Char('>');
  for (const Span& span : record.spans) {
    const bool wanted = span.part == Part::Body || (span.part == Part::Line && lines) ||
                        (span.part == Part::Linked && linked) ||
                        (span.part == Part::DataExt && owners.contains(span.owner)) ||
                        (span.part == Part::LineDataExt && lines && owners.contains(span.owner));
    if (wanted) out += QString::fromUtf8(record.text.constData() + span.offset, span.length);
  }
  out += QLatin1String("</");
  out += QLatin1String(record.type);
  out += QLatin1Char('>');
}

}  // namespace platform::requestprocessor
