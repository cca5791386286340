#pragma once

// The one way this program turns XML text into a tree. Every reader goes through it: the DOM
// (Document::parse, Document::parseBytes), the record stream (Document::forEachRecord) and the
// accounting stand-in's company files and requests. Code that works on libxml2 trees itself uses
// the calls below; everything else uses the DOM of XmlDocument.h.
//
// What the loader promises for every text it reads:
// - Nothing is fetched: no network access, no DTD loading, no external entity. A DOCTYPE that
//   only names an external DTD (as the qbXML 1.x prologue does) is read; the DTD is not.
// - A document whose internal subset declares an entity (general or parameter) is refused, and so
//   is a reference to an entity that is not declared. The error tells the line and the entity:
//   "Line 1, column 31: The document declares the entity "x"; such documents are not read."
//   So a loaded tree holds no entity reference: every value is plain text (the five predefined
//   entities and character references are part of it), and reading a value never expands
//   anything.
// - libxml2's default limits on sizes and nesting hold (no XML_PARSE_HUGE).
// - A text that is not well-formed is refused with its first error, "Line L, column C: reason".
// - White-space-only text is dropped, except under xml:space="preserve".

#include <QByteArray>
#include <QtGlobal>
#include <QString>

#include <functional>
#include <memory>

struct _xmlDoc;
struct _xmlNode;

namespace platform::xml {

struct FreeTree {
  void operator()(_xmlDoc* doc) const;
};
// A libxml2 document made by the loader.
using Tree = std::unique_ptr<_xmlDoc, FreeTree>;

// Loads a whole text. `encoding` names the encoding of `bytes`; null takes it from a byte-order
// mark or the XML declaration, else UTF-8. Null, with `error` told, when the text is refused.
Tree loadTree(const QByteArray& bytes, const char* encoding, QString* error);

// Reads a text piece by piece: `nextPiece` hands out the next piece of UTF-8 bytes (whatever the
// declaration says), or an empty array at the end. Each element for which `isRecord` answers true
// when its end tag has been read is handed to `visit` with its white-space-only text dropped;
// `visit` returns false to stop reading. A record and everything in it stay valid until the next
// record has been visited, then they are freed, so memory stays near the size of one record.
// Returns false, with `error` told, when the text is refused (the records before the fault have
// been visited by then). What is left of the document (its root element with the attributes, the
// last record, a DOCTYPE) goes to `rest` when given, else it is freed.
bool streamRecords(const std::function<QByteArray()>& nextPiece,
                   const std::function<bool(const _xmlNode* element)>& isRecord,
                   const std::function<bool(_xmlNode* record)>& visit, QString* error,
                   Tree* rest = nullptr);

// The same reading, fed by the caller one piece at a time, so that the caller can pause between
// pieces (a window reads a long response a little at a time from its event loop). Each record is
// handed to `visit` with two byte offsets into the bytes fed so far: `startHint` lies inside the
// record's start tag, after its attributes (the start tag's "<" is the last one before it), and
// `end` just after its end tag. Both are -1 when the parser cannot tell.
class RecordFeed {
 public:
  using Visit = std::function<bool(_xmlNode* record, qint64 startHint, qint64 end)>;

  RecordFeed(std::function<bool(const _xmlNode* element)> isRecord, Visit visit);
  ~RecordFeed();
  RecordFeed(const RecordFeed&) = delete;
  RecordFeed& operator=(const RecordFeed&) = delete;

  // Parses the next piece of UTF-8 bytes; `last` tells that the text ends with it. Returns false
  // once reading has ended: refused (see error()), stopped by `visit`, or after the last piece.
  bool feed(const QByteArray& piece, bool last);
  bool failed() const;   // the text was refused
  bool finished() const;  // the last piece was read and the text was not refused
  QString error() const;  // why the text was refused
  // Ends reading when it has not ended, and hands over what is left of the document (see
  // streamRecords).
  Tree takeRest();

 private:
  struct State;
  std::unique_ptr<State> d;
};

// The text of a node and its descendants, joined (an attribute: its value), as UTF-8.
QByteArray contentOf(const _xmlNode* node);

}  // namespace platform::xml
