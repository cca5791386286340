#pragma once

// A small DOM over libxml2.
//
// Every document is loaded by the one loader of Loader.h, which says what it promises: nothing
// fetched, documents that declare entities refused, values read without expanding anything,
// libxml2's default limits. Text made only of white space is dropped while loading (kept under
// xml:space="preserve").
//
// Ownership: a Document owns its whole tree, including nodes that were removed, cloned or created
// and never attached; they live until the Document is destroyed or reassigned. Node and NodeList
// are non-owning handles, valid as long as their Document lives (moving a Document keeps them
// valid).
//
// Finding things, from cheapest to most general:
//   Node::childByPath("A/B/C")      direct child steps, no XPath; the first match in document order.
//   Node::getElementsByTagName("C")  every descendant element of that name, no XPath.
//   Path p = Path::forRecord("//InvoiceRet/CustomerRef/FullName");
//   record.selectNodes(p)            compiled once; searches only the record's subtree.
//   node.selectNodes("any XPath")    compiled on each call. A leading "/" or "//" means the whole
//                                    document, as XPath says.
//   ElementNames n({"FullName", "Amount"});
//   record.elementsNamed(n, found)   descendants bearing any of several names, in one walk.
// Every XPath evaluation of a document reuses that document's one evaluation context.
//
// Large responses: Document::forEachRecord reads a text piece by piece and hands over one record
// element at a time, so memory stays near the size of one record.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

struct _xmlNode;
struct _xmlDoc;
struct _xmlXPathCompExpr;

namespace platform::xml {

class Document;
class NodeList;
struct NamedElement;

// DOM node type numbers.
enum NodeType {
  OtherNode = 0,
  ElementNode = 1,
  AttributeNode = 2,
  TextNode = 3,
  CDataSectionNode = 4,
  EntityReferenceNode = 5,
  ProcessingInstructionNode = 7,
  CommentNode = 8,
  DocumentNode = 9,
  DocumentTypeNode = 10,
};

// An XPath 1.0 expression compiled once, usable on any node of any document.
class Path {
 public:
  Path() = default;
  explicit Path(const QString& xpath);

  // A tag path such as "//InvoiceRet/CustomerRef/FullName", compiled so that evaluated on a record
  // element it selects what it would select in a document holding only that record, without
  // looking outside the record: a leading "//Name" becomes "descendant-or-self::Name". Paths that
  // do not begin with "//" followed by a plain element name are compiled as they stand.
  static Path forRecord(const QString& tagPath);

  bool isValid() const { return compiled_ != nullptr; }
  QString expression() const { return expression_; }

 private:
  friend class Node;
  std::shared_ptr<_xmlXPathCompExpr> compiled_;
  QString expression_;
};

// A fixed list of element names, for finding the elements bearing any of them in one walk.
// Matching is exact (letter case counts), as for getElementsByTagName.
class ElementNames {
 public:
  explicit ElementNames(const QStringList& names);
  int count() const { return static_cast<int>(names_.size()); }

 private:
  friend class Node;
  struct Interned;
  std::vector<QByteArray> names_;
  // The names as interned in the dictionary of the last document walked, compared by address.
  std::shared_ptr<Interned> interned_;
};

class Node {
 public:
  Node() = default;

  bool isNull() const { return node_ == nullptr; }
  NodeType type() const;
  // Element and attribute names (with their prefix), "#text", "#comment", "#document" ...
  QString name() const;

  // The text of the node and all its descendants, joined; an attribute's value. This is also the
  // typed value of an untyped element; see toDouble, toBool and toDate below.
  QString text() const;
  // Element: replaces every child with one text node holding `text` (none when it is empty).
  // Text, CDATA, comment or attribute node: its value. The text is never parsed as markup.
  void setText(const QString& text);

  QString attribute(const QString& name) const;  // empty when absent
  bool hasAttribute(const QString& name) const;
  bool setAttribute(const QString& name, const QString& value);  // false on a bad name or non-element

  Node parent() const;  // null for the document node and for attributes
  Node firstChild() const;
  Node lastChild() const;
  Node nextSibling() const;
  Node previousSibling() const;
  bool hasChildNodes() const;
  NodeList childNodes() const;

  // XPath relative to this node. An invalid or failing expression, or one that does not yield
  // nodes, gives an empty list / a null node.
  NodeList selectNodes(const QString& xpath) const;
  Node selectSingleNode(const QString& xpath) const;
  NodeList selectNodes(const Path& path) const;
  Node selectSingleNode(const Path& path) const;

  // Follows child element steps "A/B/C" below this node without XPath and returns the first
  // element reached, in document order; null when there is none or the path has an empty step.
  Node childByPath(QStringView path) const;
  // Descendant elements named `name` ("*" for all), in document order; this node excluded.
  NodeList getElementsByTagName(const QString& name) const;
  // Descendant elements bearing any of `names`, in document order, each with the position of
  // its name in `names`; this node excluded. `found` is cleared first, so a caller walking many
  // records can keep reusing its storage.
  void elementsNamed(const ElementNames& names, std::vector<NamedElement>& found) const;

  // Appends `child` as this node's last child, moving it from where it was. A node of another
  // document is deep-copied into this one first. Returns the appended node, or null when the
  // append is not allowed (attribute, document, an ancestor of this node, a non-container parent).
  Node appendChild(const Node& child);
  // Detaches `child` when it is a child of this node; returns it, else null.
  Node removeChild(const Node& child);
  // A detached copy in the same document; deep copies the children too. Null for a document.
  Node cloneNode(bool deep) const;

  // The node written as XML text (the document node: with the XML declaration).
  QString xml() const;

  friend bool operator==(const Node& a, const Node& b) { return a.node_ == b.node_; }

 private:
  friend class Document;
  friend class NodeList;
  friend class RecordReader;
  explicit Node(_xmlNode* node) : node_(node) {}
  NodeList evaluate(_xmlXPathCompExpr* compiled, bool firstOnly) const;

  _xmlNode* node_ = nullptr;
};

// An element found by Node::elementsNamed and the position of its name in the ElementNames.
struct NamedElement {
  int name = 0;
  Node element;
};

// Nodes in document order, indexed from 0.
class NodeList {
 public:
  int count() const { return static_cast<int>(nodes_.size()); }
  bool isEmpty() const { return nodes_.empty(); }
  Node at(int index) const;  // null when out of range
  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }

  // Removes every node of the list from its parent (attributes from their element).
  void removeAll();

 private:
  friend class Node;
  std::vector<Node> nodes_;
};

class Document {
 public:
  Document() = default;  // null
  ~Document();
  Document(Document&& other) noexcept;
  Document& operator=(Document&& other) noexcept;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Loads a document from text. On failure the result is null and `error` (when given) tells the
  // line, column and reason, e.g. "Line 3, column 5: Opening and ending tag mismatch: b line 2 and a".
  static Document parse(const QString& text, QString* error = nullptr);
  // The same from bytes; the encoding comes from a byte-order mark or the declaration, else UTF-8.
  static Document parseBytes(const QByteArray& bytes, QString* error = nullptr);
  // A new, empty document (no document element yet; append one to node()).
  static Document create();

  // Reads `text` piece by piece and hands each record to `visit` as soon as its end tag has been
  // read; a record is an element bearing one of `recordNames` that is not inside another element
  // bearing one of them. Records come in document order, whatever their name.
  // Each record is seen as `parse` would give it (white-space-only text dropped), in a document
  // that holds what was read so far, less the records visited before. A record and every Node
  // in it stay valid until the next record has been visited, then they are freed: memory stays
  // near the size of one record, whatever the size of the text. `visit` returns false to stop
  // reading. Returns false, with `error` told as by `parse`, when the text is refused (not
  // well-formed, empty, or declaring entities); the records before the fault have been visited
  // by then.
  static bool forEachRecord(const QString& text, const QStringList& recordNames,
                            const std::function<bool(const Node& record)>& visit,
                            QString* error = nullptr);
  static bool forEachRecord(const QString& text, const QString& recordName,
                            const std::function<bool(const Node& record)>& visit,
                            QString* error = nullptr) {
    return forEachRecord(text, QStringList{recordName}, visit, error);
  }

  bool isNull() const { return doc_ == nullptr; }
  Node node() const;             // the document node
  Node documentElement() const;  // the root element

  // A detached element of this document; null for an invalid name.
  Node createElement(const QString& name);

  // The document as XML text, with or without the "<?xml ...?>" declaration.
  QString xml(bool withDeclaration = true) const;

 private:
  friend class RecordReader;
  explicit Document(_xmlDoc* doc) : doc_(doc) {}
  static Document load(const QByteArray& bytes, const char* encoding, QString* error);
  void release();

  _xmlDoc* doc_ = nullptr;
};

// Where a record lies in the text it was read from: text.mid(start, length) is the record's
// element, from the "<" of its start tag to the ">" of its end tag, and parses on its own.
struct TextSpan {
  qsizetype start = -1;
  qsizetype length = 0;
  bool isNull() const { return start < 0; }
};

// Reads the records of a text a piece at a time, for a reader that must pause between pieces (a
// window filling a list from its event loop). The records and the promises are forEachRecord's:
// a record and every Node in it stay valid until the next record has been visited. The reader
// keeps a shallow copy of the text, so the caller may change its own.
class RecordReader {
 public:
  enum Status { Reading, Finished, Failed };

  RecordReader(const QString& text, const QStringList& recordNames);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // Reads `characters` more characters of the text (the rest, at most), hands each record
  // completed meanwhile to `visit` with its span, and returns the status. Once the status is
  // Finished or Failed, further calls do nothing. The span is null only when the parser could
  // not tell where the record lay.
  Status read(qsizetype characters,
              const std::function<void(const Node& record, TextSpan span)>& visit);
  Status status() const;
  // Why the text was refused, told as by Document::parse.
  QString error() const;
  qsizetype position() const;  // characters read so far
  qsizetype size() const;      // characters of the text

 private:
  struct State;
  std::unique_ptr<State> d;
};

// Typed reads of an element's text (surrounding white space ignored).
double toDouble(const QString& text, bool* ok = nullptr);  // "1234.50", "-3", "1e3"
bool toBool(const QString& text, bool* ok = nullptr);      // "true"/"false", "1"/"0"
QDate toDate(const QString& text);                         // "2004-03-09", also "2004-03-09T10:00:00"

}  // namespace platform::xml
