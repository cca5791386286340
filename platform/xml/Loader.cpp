#include "platform/xml/Loader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace platform::xml {
namespace {

// No network, no DTD loading and no entity substitution (those options are simply not given);
// libxml2's default size limits (no XML_PARSE_HUGE).
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                         XML_PARSE_COMPACT | XML_PARSE_BIG_LINES;

// What one parse keeps beside the parser; hung on the parser's _private.
struct Reading {
  QString firstError;
  bool refused = false;  // an entity declaration or reference was met
  // The record stream's part.
  const std::function<bool(const _xmlNode*)>* isRecord = nullptr;
  const RecordFeed::Visit* visit = nullptr;
  xmlNodePtr previous = nullptr;  // the record visited last; freed once the next is visited
  xmlNodePtr open = nullptr;      // the record whose start tag was read last
  qint64 openAt = -1;             // the byte offset inside that start tag
  bool stopped = false;
};

Reading& readingOf(void* parserContext) {
  return *static_cast<Reading*>(static_cast<xmlParserCtxtPtr>(parserContext)->_private);
}

QString position(int line, int column) {
  return QStringLiteral("Line %1, column %2: ").arg(line).arg(column);
}

QString describe(const xmlError* error) {
  return position(error->line, error->int2) + QString::fromUtf8(error->message).trimmed();
}

void refuse(xmlParserCtxtPtr parser, const QString& reason) {
  Reading& reading = readingOf(parser);
  if (!reading.refused) {
    reading.refused = true;
    reading.firstError = position(xmlSAX2GetLineNumber(parser), xmlSAX2GetColumnNumber(parser)) + reason;
  }
  xmlStopParser(parser);
}

// Keeps the first error (later ones are mostly consequences of it). A reference to an entity that
// is not declared is only a warning to libxml2 when the document names an external DTD; here it
// refuses the document.
void onError(void* parserContext, xmlErrorPtr error) {
  if (!error) return;
  auto* parser = static_cast<xmlParserCtxtPtr>(parserContext);
  Reading& reading = readingOf(parser);
  if (error->code == XML_WAR_UNDECLARED_ENTITY) {
    if (!reading.refused) {
      reading.refused = true;
      reading.firstError = describe(error);
    }
    xmlStopParser(parser);
    return;
  }
  if (reading.firstError.isEmpty() && error->level >= XML_ERR_ERROR) reading.firstError = describe(error);
}

void onEntityDeclaration(void* parserContext, const xmlChar* name, int, const xmlChar*, const xmlChar*,
                         xmlChar*) {
  refuse(static_cast<xmlParserCtxtPtr>(parserContext),
         QStringLiteral("The document declares the entity \"%1\"; such documents are not read.")
             .arg(QString::fromUtf8(reinterpret_cast<const char*>(name))));
}

void onReference(void* parserContext, const xmlChar* name) {
  refuse(static_cast<xmlParserCtxtPtr>(parserContext),
         QStringLiteral("Entity '%1' not defined").arg(QString::fromUtf8(reinterpret_cast<const char*>(name))));
}

void watch(xmlParserCtxtPtr parser, Reading& reading) {
  parser->_private = &reading;
  parser->sax->serror = onError;
  parser->sax->entityDecl = onEntityDeclaration;
  parser->sax->reference = onReference;
}

QString failure(const Reading& reading) {
  return reading.firstError.isEmpty() ? QStringLiteral("The text is not well-formed XML.") : reading.firstError;
}

bool preservesSpace(const xmlNode* element, bool inherited) {
  for (xmlAttrPtr a = element->properties; a; a = a->next) {
    if (!a->ns || !xmlStrEqual(a->name, BAD_CAST "space") || !xmlStrEqual(a->ns->href, XML_XML_NAMESPACE))
      continue;
    const QByteArray value = contentOf(reinterpret_cast<xmlNodePtr>(a));
    if (value == "preserve") return true;
    if (value == "default") return false;
  }
  return inherited;
}

// The xml:space rule that an element's ancestors hand down to it.
bool inheritedPreserve(const xmlNode* element) {
  std::vector<const xmlNode*> ancestors;
  for (const xmlNode* up = element->parent; up && up->type == XML_ELEMENT_NODE; up = up->parent)
    ancestors.push_back(up);
  bool preserve = false;
  for (auto at = ancestors.rbegin(); at != ancestors.rend(); ++at) preserve = preservesSpace(*at, preserve);
  return preserve;
}

// White-space-only text is not kept, except under xml:space="preserve".
void dropBlankText(xmlNodePtr parent, bool preserve) {
  for (xmlNodePtr n = parent->children; n;) {
    xmlNodePtr next = n->next;
    if (n->type == XML_TEXT_NODE && !preserve && xmlIsBlankNode(n)) {
      xmlUnlinkNode(n);
      xmlFreeNode(n);
    } else if (n->type == XML_ELEMENT_NODE) {
      dropBlankText(n, preservesSpace(n, preserve));
    }
    n = next;
  }
}

// Frees a record that has been read and visited, with the white space around it. Neither is the
// last child of an element still being read: a later record, or its ancestor, follows them.
void freeVisitedRecord(xmlNodePtr record) {
  if (!record->parent) return;  // the visitor detached it: its owner frees it
  auto blank = [](const xmlNode* n) { return n && n->type == XML_TEXT_NODE && xmlIsBlankNode(n); };
  while (blank(record->prev)) {
    xmlNodePtr before = record->prev;
    xmlUnlinkNode(before);
    xmlFreeNode(before);
  }
  while (blank(record->next) && record->next->next) {
    xmlNodePtr after = record->next;
    xmlUnlinkNode(after);
    xmlFreeNode(after);
  }
  xmlUnlinkNode(record);
  xmlFreeNode(record);
}

// Notes where a record starts: the parser stands inside its start tag, after the attributes.
void onStartElement(void* parserContext, const xmlChar* localName, const xmlChar* prefix,
                    const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                    int attributeCount, int defaultedCount, const xmlChar** attributes) {
  auto* parser = static_cast<xmlParserCtxtPtr>(parserContext);
  xmlSAX2StartElementNs(parserContext, localName, prefix, uri, namespaceCount, namespaces,
                        attributeCount, defaultedCount, attributes);
  Reading& reading = readingOf(parser);
  xmlNodePtr element = parser->node;
  if (reading.stopped || reading.refused || !element || element->type != XML_ELEMENT_NODE ||
      !(*reading.isRecord)(element))
    return;
  reading.open = element;
  reading.openAt = xmlByteConsumed(parser);
}

void onEndElement(void* parserContext, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
  auto* parser = static_cast<xmlParserCtxtPtr>(parserContext);
  Reading& reading = readingOf(parser);
  xmlNodePtr element = parser->node;
  xmlSAX2EndElementNs(parserContext, localName, prefix, uri);
  if (reading.stopped || reading.refused || !element || element->type != XML_ELEMENT_NODE ||
      !(*reading.isRecord)(element))
    return;
  const qint64 startHint = element == reading.open ? reading.openAt : -1;
  const qint64 end = startHint < 0 ? -1 : xmlByteConsumed(parser);
  reading.open = nullptr;
  dropBlankText(element, preservesSpace(element, inheritedPreserve(element)));
  if (!(*reading.visit)(element, startHint, end)) {
    reading.stopped = true;
    xmlStopParser(parser);
  }
  if (reading.previous) freeVisitedRecord(reading.previous);
  reading.previous = element;
}

void appendContent(QByteArray& out, const xmlNode* node) {
  for (const xmlNode* n = node; n; n = n->next) {
    switch (n->type) {
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        if (n->content) out += reinterpret_cast<const char*>(n->content);
        break;
      case XML_ELEMENT_NODE: appendContent(out, n->children); break;
      default: break;  // comments, instructions and entity references hold no text of the element
    }
  }
}

}  // namespace

void FreeTree::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

Tree loadTree(const QByteArray& bytes, const char* encoding, QString* error) {
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return Tree();
  };
  if (bytes.size() > INT_MAX) return fail(QStringLiteral("The XML text is too large."));
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (!parser) return fail(QStringLiteral("Out of memory."));
  Reading reading;
  watch(parser, reading);
  Tree doc(xmlCtxtReadMemory(parser, bytes.constData(), static_cast<int>(bytes.size()), nullptr, encoding,
                             kOptions));
  if (!parser->wellFormed || reading.refused) doc.reset();
  if (!doc && reading.firstError.isEmpty()) {
    const xmlError* last = xmlCtxtGetLastError(parser);
    if (last && last->code) reading.firstError = describe(last);
  }
  xmlFreeParserCtxt(parser);
  if (!doc) return fail(failure(reading));
  dropBlankText(reinterpret_cast<xmlNodePtr>(doc.get()), false);
  if (error) error->clear();
  return doc;
}

struct RecordFeed::State {
  std::function<bool(const _xmlNode*)> isRecord;
  Visit visit;
  Reading reading;
  xmlParserCtxtPtr parser = nullptr;
  bool ended = false;
  bool read = false;  // the last piece was read and the text was not refused
  QString error;
  Tree rest;

  // Ends reading: keeps the verdict and what is left of the document, frees the parser.
  void end() {
    if (ended) return;
    ended = true;
    if (!parser) return;
    read = parser->wellFormed != 0 && !reading.refused && !reading.stopped;
    if (parser->wellFormed == 0 || reading.refused) error = failure(reading);
    rest.reset(parser->myDoc);
    parser->myDoc = nullptr;
    xmlFreeParserCtxt(parser);
    parser = nullptr;
  }
};

RecordFeed::RecordFeed(std::function<bool(const _xmlNode*)> isRecord, Visit visit)
    : d(std::make_unique<State>()) {
  d->isRecord = std::move(isRecord);
  d->visit = std::move(visit);
  // Both are called from inside the parser, where nothing may be thrown.
  if (!d->isRecord || !d->visit) {
    d->error = QStringLiteral("No record reader.");
    d->ended = true;
    return;
  }
  d->parser = xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr);
  if (!d->parser) {
    d->error = QStringLiteral("Out of memory.");
    d->ended = true;
    return;
  }
  // The pieces come as UTF-8 whatever the declaration says.
  xmlCtxtUseOptions(d->parser, kOptions | XML_PARSE_IGNORE_ENC);
  d->reading.isRecord = &d->isRecord;
  d->reading.visit = &d->visit;
  watch(d->parser, d->reading);
  d->parser->sax->startElementNs = onStartElement;
  d->parser->sax->endElementNs = onEndElement;
}

RecordFeed::~RecordFeed() {
  if (d->parser) {
    xmlFreeDoc(d->parser->myDoc);
    d->parser->myDoc = nullptr;
    xmlFreeParserCtxt(d->parser);
  }
}

bool RecordFeed::feed(const QByteArray& piece, bool last) {
  if (d->ended) return false;
  const auto goingOn = [this] {
    return !d->reading.stopped && !d->reading.refused && d->parser->wellFormed;
  };
  for (qsizetype at = 0; at < piece.size() && goingOn();) {
    const int length = static_cast<int>(std::min<qsizetype>(piece.size() - at, 1 << 20));
    xmlParseChunk(d->parser, piece.constData() + at, length, 0);
    at += length;
  }
  if (last && goingOn()) xmlParseChunk(d->parser, nullptr, 0, 1);
  if (last || !goingOn()) d->end();
  return !d->ended;
}

bool RecordFeed::failed() const { return d->ended && !d->error.isEmpty(); }

bool RecordFeed::finished() const { return d->ended && d->read; }

QString RecordFeed::error() const { return d->error; }

Tree RecordFeed::takeRest() {
  if (!d->ended) d->reading.stopped = true;
  d->end();
  return std::move(d->rest);
}

bool streamRecords(const std::function<QByteArray()>& nextPiece,
                   const std::function<bool(const _xmlNode*)>& isRecord,
                   const std::function<bool(_xmlNode*)>& visit, QString* error, Tree* rest) {
  if (rest) rest->reset();
  if (!nextPiece || !isRecord || !visit) {
    if (error) *error = QStringLiteral("No record reader.");
    return false;
  }
  RecordFeed feed(isRecord, [&visit](_xmlNode* record, qint64, qint64) { return visit(record); });
  for (QByteArray piece = nextPiece(); feed.feed(piece, piece.isEmpty()); piece = nextPiece()) {
  }
  const bool read = !feed.failed();
  if (rest) *rest = feed.takeRest();
  if (error) *error = read ? QString() : feed.error();
  return read;
}

QByteArray contentOf(const _xmlNode* node) {
  QByteArray out;
  if (!node) return out;
  switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      if (node->content) out = reinterpret_cast<const char*>(node->content);
      break;
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_DOCUMENT_NODE:
      // An attribute's value is its text children; a document's text is its elements'.
      appendContent(out, node->children);
      break;
    default: break;
  }
  return out;
}

}  // namespace platform::xml
