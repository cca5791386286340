/*
 * Wraps libxml2 trees in an owning Document and in non-owning Node and NodeList handles, and reads
 * large texts one record at a time. Each Document hangs a DocState on xmlDoc::_private, holding
 * one XPath context built on first use and every node unlinked, cloned or created; release frees
 * the detached tops, the context, the state and the tree, in that order. Loading numbers elements
 * for XPath ordering, and appendChild clears that number on any element it moves. forEachRecord
 * and RecordReader feed UTF-8 pieces to the record streamer and give each record's document a
 * DocState before it is visited. RecordReader also maps the parser's byte offsets back to
 * character spans.
 */
#include "platform/xml/XmlDocument.h"

#include "platform/xml/Loader.h"

#include <libxml/parser.h>
#include <libxml/dict.h>
#include <libxml/hash.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QByteArrayList>

#include <algorithm>
#include <climits>

namespace platform::xml {
namespace {

// What a document keeps beside its tree; hung on xmlDoc::_private.
struct DocState {
  xmlXPathContextPtr xpath = nullptr;  // one evaluation context, reused for every selection
  // Nodes removed, cloned or created: those still detached are freed with the document.
  std::vector<xmlNodePtr> detached;
};

// Callers dereference the result, so every path that hands out Nodes of a document gives it a
// DocState first: load, create and the record visitors.
DocState* stateOf(xmlDocPtr doc) { return static_cast<DocState*>(doc->_private); }

// The pointer lives only as long as `utf8`. Callers pass a named array, or a temporary that lasts
// until the end of the full expression.
const xmlChar* xmlText(const QByteArray& utf8) {
  return reinterpret_cast<const xmlChar*>(utf8.constData());
}

// Expects non-null text. Callers that can meet null check for it first.
QString fromXml(const xmlChar* text) {
  return QString::fromUtf8(reinterpret_cast<const char*>(text));
}


// Installed as the XPath context's structured error handler, so compile and evaluation errors
// print nothing and show only as null or empty results.
void ignoreError(void*, xmlErrorPtr) {}

// A call of an unknown function fails through the context's (silent) error handler instead of
// libxml2 printing to stderr.
void unknownFunction(xmlXPathParserContextPtr parser, int) {
  xmlXPathErr(parser, XPATH_UNKNOWN_FUNC_ERROR);
}

// `data` is the context itself, as registered in xpathContext. A name found in the context's
// function table returns null so the usual lookup resolves it; any other name resolves to
// unknownFunction.
xmlXPathFunction lookUpFunction(void* data, const xmlChar* name, const xmlChar* uri) {
  auto* context = static_cast<xmlXPathContextPtr>(data);
  // Functions registered with a namespace URI are keyed by name and URI together, so they need the
  // two-key lookup.
  const bool known = uri ? xmlHashLookup2(context->funcHash, name, uri) != nullptr
                         : xmlHashLookup(context->funcHash, name) != nullptr;
  return known ? nullptr : unknownFunction;  // null: the standard lookup takes over
}

// The context is built once per document and kept until release. Because the silent handler and
// the lookup are set here, every later evaluation inherits them. If allocation fails, this returns
// null and tries again on the next call.
xmlXPathContextPtr xpathContext(xmlDocPtr doc) {
  DocState* state = stateOf(doc);
  if (!state->xpath) {
    state->xpath = xmlXPathNewContext(doc);
    if (state->xpath) {
      state->xpath->error = ignoreError;
      xmlXPathRegisterFuncLookup(state->xpath, lookUpFunction, state->xpath);
    }
  }
  return state->xpath;
}

// The same node can be recorded twice, for example when it is created and later removed, so
// release removes duplicates. node->doc must be set.
void keepDetached(xmlNodePtr node) { stateOf(node->doc)->detached.push_back(node); }

bool isContainer(const xmlNode* node) {
  return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE;
}

// Children are walked only below elements, documents and attributes: an entity reference's
// children belong to the entity's declaration.
xmlNodePtr childrenOf(const xmlNode* node) {
  // Attributes are included because their value is held as child text nodes.
  return isContainer(node) || node->type == XML_ATTRIBUTE_NODE ? node->children : nullptr;
}

// An element "Amount" with prefix "q" gives "q:Amount"; without a prefix it gives "Amount".
QByteArray qualifiedName(const xmlNode* node) {
  QByteArray name(reinterpret_cast<const char*>(node->name));
  if (node->ns && node->ns->prefix)
    name.prepend(reinterpret_cast<const char*>(node->ns->prefix) + QByteArray(":"));
  return name;
}

// A prefixed node matches only its full name: "q:Amount" matches "q:Amount" but not "Amount".
// Unprefixed names are compared without building a copy.
bool hasName(const xmlNode* node, const QByteArray& name) {
  if (node->ns && node->ns->prefix) return qualifiedName(node) == name;
  return xmlStrEqual(node->name, xmlText(name));
}

// The next node after `node` in document order within `root`'s subtree, entering only elements.
xmlNodePtr nextInSubtree(xmlNodePtr node, const xmlNode* root) {
  // Pre-order step. Example: root R holds A (with child B) and C. From B there is no next sibling,
  // so the walk climbs to A and returns A's next sibling, C. Climbing stops at `root`, so root's
  // own siblings are never visited.
  if (node->type == XML_ELEMENT_NODE && node->children) return node->children;
  while (node != root) {
    if (node->next) return node->next;
    node = node->parent;
  }
  return nullptr;
}

// Neither unlinks `child` from any earlier place nor sets its doc. Callers pass a fresh node or
// one already unlinked.
void linkLast(xmlNodePtr parent, xmlNodePtr child) {
  child->parent = parent;
  child->next = nullptr;
  child->prev = parent->last;
  if (parent->last)
    parent->last->next = child;
  else
    parent->children = child;
  parent->last = child;
}

// Elements in the tree at load time carry their document-order index (for fast XPath sorting);
// a moved element must lose it, or it would sort at its old place.
void forgetOrder(xmlNodePtr subtree) {
  // Clears the order index on `subtree` itself and on every element below it.
  for (xmlNodePtr n = subtree; n; n = nextInSubtree(n, subtree))
    if (n->type == XML_ELEMENT_NODE) n->content = nullptr;
}

// The node is unlinked but not freed, so Node handles to it stay usable until the Document is
// released.
void detach(xmlNodePtr node) {
  xmlUnlinkNode(node);
  keepDetached(node);
}

// `options` are xmlsave flags such as XML_SAVE_NO_DECL. A document node goes through xmlSaveDoc so
// its declaration can be written; any other node goes through xmlSaveTree.
QString serialize(xmlNodePtr node, int options) {
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", options);
  if (node->type == XML_DOCUMENT_NODE)
    xmlSaveDoc(save, reinterpret_cast<xmlDocPtr>(node));
  else
    xmlSaveTree(save, node);
  xmlSaveClose(save);
  QString text = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                                   xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  // Only one trailing newline is dropped, so the text ends at the last character of the markup.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

// Returns a null pointer on a syntax error; the silent handler swallows the message. Otherwise the
// expression is freed when its last owner lets go of it.
std::shared_ptr<xmlXPathCompExpr> compile(xmlXPathContextPtr context, const QString& xpath) {
  const QByteArray utf8 = xpath.toUtf8();
  xmlXPathCompExprPtr compiled = xmlXPathCtxtCompile(context, xmlText(utf8));
  if (!compiled) return {};
  return {compiled, xmlXPathFreeCompExpr};
}

// Accepts "*", or a name that starts with a letter or '_' and holds only letters, digits, '_',
// '-', '.' and ':', with no "::" axis. "InvoiceRet" passes; "child::A", "A[1]" and "@id" do not.
bool isPlainName(QStringView step) {
  if (step == u"*") return true;
  if (step.isEmpty() || !(step.front().isLetter() || step.front() == u'_')) return false;
  if (step.contains(u"::")) return false;
  return std::all_of(step.begin(), step.end(), [](QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':';
  });
}

// Whether an element lies inside an element named `name`.
bool hasAnyName(const xmlNode* node, const std::vector<QByteArray>& names) {
  // True when `node` bears at least one of `names` under hasName's rules. An empty list gives
  // false.
  return std::any_of(names.begin(), names.end(),
                     [node](const QByteArray& name) { return hasName(node, name); });
}

// Only element ancestors are checked; the walk stops at the document node and does not look at
// `element` itself. With names {Invoice}, an Invoice nested inside another Invoice gives true, so
// only the outer one counts as a record.
bool insideElementNamed(const xmlNode* element, const std::vector<QByteArray>& names) {
  for (const xmlNode* up = element->parent; up && up->type == XML_ELEMENT_NODE; up = up->parent)
    if (hasAnyName(up, names)) return true;
  return false;
}

}  // namespace

// --- ElementNames -------------------------------------------------------------------------------

struct ElementNames::Interned {
  Interned() = default;
  // Not copyable, because the object holds one dictionary reference and its destructor gives it
  // back.
  Interned(const Interned&) = delete;
  Interned& operator=(const Interned&) = delete;
  ~Interned() {
    if (dict) xmlDictFree(dict);
  }
  // Held by reference, so the addresses below cannot be reused by another dictionary.
  xmlDictPtr dict = nullptr;
  // Same order and indices as ElementNames::names_. Valid only while `dict` is held.
  std::vector<const xmlChar*> names;
};

// `interned_` starts empty and is filled by the first elementsNamed call on a document that has a
// dictionary. Copies of an ElementNames share it.
ElementNames::ElementNames(const QStringList& names) : interned_(std::make_shared<Interned>()) {
  for (const QString& name : names) names_.push_back(name.toUtf8());
}

// --- Path ---------------------------------------------------------------------------------------

Path::Path(const QString& xpath) : expression_(xpath) {
  // A context with no document serves only to compile the expression and is freed at once. A
  // failed compile leaves compiled_ null, so isValid is false, while expression_ keeps the text
  // either way.
  xmlXPathContextPtr context = xmlXPathNewContext(nullptr);
  if (!context) return;
  context->error = ignoreError;
  compiled_ = compile(context, xpath);
  xmlXPathFreeContext(context);
}

// "//InvoiceRet/CustomerRef/FullName": the first step "InvoiceRet" is plain, so this compiles
// "descendant-or-self::InvoiceRet/CustomerRef/FullName", which is relative to the node it is
// evaluated on. "//A[1]/B" is not plain and is compiled unchanged, so it still searches the whole
// document.
Path Path::forRecord(const QString& tagPath) {
  if (tagPath.startsWith(QLatin1String("//"))) {
    const QStringView rest = QStringView(tagPath).mid(2);
    const qsizetype slash = rest.indexOf(u'/');
    if (isPlainName(slash < 0 ? rest : rest.left(slash)))
      return Path(QLatin1String("descendant-or-self::") + rest.toString());
  }
  return Path(tagPath);
}

// --- Node ---------------------------------------------------------------------------------------

NodeType Node::type() const {
  // Namespace, element and attribute declarations, and any other libxml2 type, map to OtherNode.
  if (!node_) return OtherNode;
  switch (node_->type) {
    case XML_ELEMENT_NODE: return ElementNode;
    case XML_ATTRIBUTE_NODE: return AttributeNode;
    case XML_TEXT_NODE: return TextNode;
    case XML_CDATA_SECTION_NODE: return CDataSectionNode;
    case XML_ENTITY_REF_NODE: return EntityReferenceNode;
    case XML_PI_NODE: return ProcessingInstructionNode;
    case XML_COMMENT_NODE: return CommentNode;
    case XML_DOCUMENT_NODE: return DocumentNode;
    case XML_DTD_NODE: return DocumentTypeNode;
    default: return OtherNode;
  }
}

QString Node::name() const {
  if (!node_) return {};
  switch (node_->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: return QString::fromUtf8(qualifiedName(node_));
    case XML_TEXT_NODE: return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE: return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE: return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE: return QStringLiteral("#document");
    // Processing instructions (their target), entity references and document types fall here and
    // report libxml2's name.
    default: return node_->name ? fromXml(node_->name) : QString();
  }
}

// Fast path: for <Amount>12.50</Amount> the single text child's content is read directly. Empty
// elements, mixed or CDATA content, and non-element nodes go through contentOf.
QString Node::text() const {
  if (!node_) return {};
  // Most elements hold one text node: read it in place.
  const xmlNode* only = node_->type == XML_ELEMENT_NODE ? node_->children : nullptr;
  if (only && !only->next && only->type == XML_TEXT_NODE)
    return only->content ? fromXml(only->content) : QString();
  return QString::fromUtf8(contentOf(node_));
}

void Node::setText(const QString& text) {
  if (!node_) return;
  const QByteArray utf8 = text.toUtf8();
  switch (node_->type) {
    case XML_ELEMENT_NODE:
      while (node_->children) detach(node_->children);
      // Empty text leaves the element with no children at all.
      if (!text.isEmpty()) linkLast(node_, xmlNewDocText(node_->doc, xmlText(utf8)));
      break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
      xmlNodeSetContent(node_, xmlText(utf8));  // raw for these node types
      break;
    case XML_ATTRIBUTE_NODE: {
      auto* attribute = reinterpret_cast<xmlAttrPtr>(node_);
      // An attribute that belongs to an element is set through that element, by its name and
      // namespace.
      if (attribute->parent) {
        xmlSetNsProp(attribute->parent, attribute->ns, attribute->name, xmlText(utf8));
      } else {
        // An attribute with no element gets its value list replaced by hand: the old text nodes
        // are freed, and one new text node becomes both first and last child.
        xmlFreeNodeList(attribute->children);
        attribute->children = attribute->last = xmlNewDocText(node_->doc, xmlText(utf8));
        attribute->children->parent = node_;
      }
      break;
    }
    default: break;
  }
}

QString Node::attribute(const QString& name) const {
  // An absent attribute and an empty value both give an empty string; hasAttribute tells them
  // apart.
  if (!node_ || node_->type != XML_ELEMENT_NODE) return {};
  const xmlAttr* found = xmlHasProp(node_, xmlText(name.toUtf8()));
  return found ? QString::fromUtf8(contentOf(reinterpret_cast<const xmlNode*>(found))) : QString();
}

bool Node::hasAttribute(const QString& name) const {
  return node_ && node_->type == XML_ELEMENT_NODE && xmlHasProp(node_, xmlText(name.toUtf8()));
}

bool Node::setAttribute(const QString& name, const QString& value) {
  const QByteArray utf8Name = name.toUtf8();
  // The name is checked first, so "1abc" or "" returns false without touching the element.
  if (!node_ || node_->type != XML_ELEMENT_NODE || xmlValidateName(xmlText(utf8Name), 0) != 0)
    return false;
  return xmlSetProp(node_, xmlText(utf8Name), xmlText(value.toUtf8())) != nullptr;  // raw value
}

Node Node::parent() const {
  // The document node's parent field is null, so it also yields a null Node.
  if (!node_ || node_->type == XML_ATTRIBUTE_NODE) return {};
  return Node(node_->parent);
}

// Text, entity references and other leaf types report no children, even where libxml2 links some.
Node Node::firstChild() const { return Node(node_ ? childrenOf(node_) : nullptr); }

Node Node::lastChild() const {
  // childrenOf is checked first, so a node that reports no children never exposes node_->last.
  return Node(node_ && childrenOf(node_) ? node_->last : nullptr);
}

Node Node::nextSibling() const {
  // Attributes report no siblings, even though libxml2 chains an element's attributes through next
  // and prev.
  if (!node_ || node_->type == XML_ATTRIBUTE_NODE) return {};
  return Node(node_->next);
}

Node Node::previousSibling() const {
  if (!node_ || node_->type == XML_ATTRIBUTE_NODE) return {};
  return Node(node_->prev);
}

bool Node::hasChildNodes() const { return node_ && childrenOf(node_); }

NodeList Node::childNodes() const {
  NodeList list;
  for (xmlNodePtr n = node_ ? childrenOf(node_) : nullptr; n; n = n->next)
    list.nodes_.push_back(Node(n));
  return list;
}

// The document's one context is reused; only its current node is set for each call. A result that
// is a number, string or boolean gives an empty list. firstOnly stops after the first node kept.
NodeList Node::evaluate(xmlXPathCompExpr* compiled, bool firstOnly) const {
  NodeList list;
  if (!node_ || !compiled) return list;
  xmlXPathContextPtr context = xpathContext(node_->doc);
  if (!context) return list;
  context->node = node_;
  xmlXPathObjectPtr result = xmlXPathCompiledEval(compiled, context);
  if (result && result->type == XPATH_NODESET && result->nodesetval) {
    const xmlNodeSet* set = result->nodesetval;
    for (int i = 0; i < set->nodeNr; ++i) {
      if (set->nodeTab[i]->type == XML_NAMESPACE_DECL) continue;  // not a real node
      list.nodes_.push_back(Node(set->nodeTab[i]));
      if (firstOnly) break;
    }
  }
  xmlXPathFreeObject(result);
  return list;
}

NodeList Node::selectNodes(const QString& xpath) const {
  if (!node_) return {};
  xmlXPathContextPtr context = xpathContext(node_->doc);
  if (!context) return {};
  // Compiled on every call. The temporary owner frees the expression once evaluate returns, and a
  // failed compile reaches evaluate as null, which yields an empty list.
  return evaluate(compile(context, xpath).get(), false);
}

Node Node::selectSingleNode(const QString& xpath) const {
  if (!node_) return {};
  xmlXPathContextPtr context = xpathContext(node_->doc);
  if (!context) return {};
  // at(0) of an empty list gives a null Node.
  return evaluate(compile(context, xpath).get(), true).at(0);
}

NodeList Node::selectNodes(const Path& path) const {
  // The compiled Path runs in the context of this node's document, not the context it was compiled
  // in. An invalid Path gives an empty list.
  return evaluate(path.compiled_.get(), false);
}

Node Node::selectSingleNode(const Path& path) const {
  return evaluate(path.compiled_.get(), true).at(0);
}

// "A/B/C" splits into the steps A, B, C. "A//C", "/A" and "A/" each contain an empty step and give
// null. If the first A has no B/C below it, the search backtracks to the next A sibling.
Node Node::childByPath(QStringView path) const {
  if (!node_ || path.isEmpty()) return {};
  const QByteArrayList steps = path.toUtf8().split('/');
  if (steps.contains(QByteArray())) return {};
  // Depth first, so the first element reached is the first in document order.
  auto find = [&steps](auto& self, const xmlNode* from, qsizetype step) -> xmlNodePtr {
    for (xmlNodePtr n = childrenOf(from); n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE || !hasName(n, steps[step])) continue;
      if (step + 1 == steps.size()) return n;
      if (xmlNodePtr found = self(self, n, step + 1)) return found;
    }
    return nullptr;
  };
  return Node(find(find, node_, 0));
}

NodeList Node::getElementsByTagName(const QString& name) const {
  NodeList list;
  // Starts from the first child, so the node itself is never listed. Attributes and leaf nodes
  // give an empty list.
  if (!node_ || !isContainer(node_)) return list;
  const QByteArray wanted = name.toUtf8();
  const bool all = wanted == "*";
  for (xmlNodePtr n = node_->children; n; n = nextInSubtree(n, node_))
    if (n->type == XML_ELEMENT_NODE && (all || hasName(n, wanted))) list.nodes_.push_back(Node(n));
  return list;
}

void Node::elementsNamed(const ElementNames& names, std::vector<NamedElement>& found) const {
  found.clear();
  if (!node_ || !isContainer(node_) || names.names_.empty()) return;
  // In a document with a dictionary every element name is interned in it, so a name is found
  // by its address; elements with a prefix, and documents without one, compare texts.
  xmlDictPtr dict = node_->doc ? node_->doc->dict : nullptr;
  ElementNames::Interned& interned = *names.interned_;
  // The names are interned again only when the document's dictionary differs from the one cached.
  // Holding a reference to the dictionary keeps the cached addresses valid.
  if (dict && interned.dict != dict) {
    if (interned.dict) xmlDictFree(interned.dict);
    xmlDictReference(dict);
    interned.dict = dict;
    interned.names.clear();
    for (const QByteArray& name : names.names_)
      interned.names.push_back(xmlDictLookup(dict, xmlText(name), static_cast<int>(name.size())));
  }
  const int count = names.count();
  for (xmlNodePtr n = node_->children; n; n = nextInSubtree(n, node_)) {
    if (n->type != XML_ELEMENT_NODE) continue;
    // A prefixed element's name field holds only the local part, so comparing addresses would
    // match "q:Amount" against "Amount"; such elements compare full names instead.
    const bool byAddress = dict && !(n->ns && n->ns->prefix);
    // The first matching name wins: with ElementNames({"A", "A"}), every A is reported with index
    // 0.
    for (int i = 0; i < count; ++i) {
      if (byAddress ? n->name == interned.names[static_cast<size_t>(i)]
                    : hasName(n, names.names_[static_cast<size_t>(i)])) {
        found.push_back({i, Node(n)});
        break;
      }
    }
  }
}

Node Node::appendChild(const Node& childNode) {
  xmlNodePtr child = childNode.node_;
  if (!node_ || !child || !isContainer(node_)) return {};
  // Elements, processing instructions and comments may go anywhere; text, CDATA and entity
  // references only under an element. Every other type is refused.
  switch (child->type) {
    case XML_ELEMENT_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE: break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
      if (node_->type == XML_DOCUMENT_NODE) return {};
      break;
    default: return {};
  }
  // A second document element is refused. The document's current child may still be appended
  // again, which moves it to the end.
  if (node_->type == XML_DOCUMENT_NODE && child->type == XML_ELEMENT_NODE &&
      xmlDocGetRootElement(node_->doc) && child->parent != node_)
    return {};  // a document has one document element
  if (child->doc != node_->doc) {
    // The deep copy is linked at once, so the tree frees it; the node in the other document stays
    // where it was.
    child = xmlDocCopyNode(child, node_->doc, 1);
    if (!child) return {};
  } else {
    // Refuses appending a node to itself or to its own descendant. For A containing B,
    // B.appendChild(A) finds A on the way up from B.
    for (const xmlNode* up = node_; up; up = up->parent)
      if (up == child) return {};
    xmlUnlinkNode(child);
    forgetOrder(child);
  }
  linkLast(node_, child);
  return Node(child);
}

Node Node::removeChild(const Node& child) {
  // Attributes have the element as their parent but are not among its children, so they are
  // refused.
  if (!node_ || !child.node_ || child.node_->parent != node_ ||
      child.node_->type == XML_ATTRIBUTE_NODE)
    return {};
  detach(child.node_);
  return child;
}

Node Node::cloneNode(bool deep) const {
  if (!node_ || node_->type == XML_DOCUMENT_NODE || node_->type == XML_ATTRIBUTE_NODE) return {};
  // 1: the node and its children; 2: the node with its attributes only.
  xmlNodePtr copy = xmlDocCopyNode(node_, node_->doc, deep ? 1 : 2);
  // Recorded so release frees the copy if it is never attached.
  if (copy) keepDetached(copy);
  return Node(copy);
}

QString Node::xml() const { return node_ ? serialize(node_, 0) : QString(); }

// --- NodeList -----------------------------------------------------------------------------------

Node NodeList::at(int index) const {
  return index >= 0 && index < count() ? nodes_[static_cast<size_t>(index)] : Node();
}

// The document node and nodes without a parent are skipped. For an attribute, unlinking takes it
// out of its element's attribute list.
void NodeList::removeAll() {
  for (const Node& node : nodes_)
    if (node.node_->parent && node.node_->type != XML_DOCUMENT_NODE) detach(node.node_);
}

// --- Document -----------------------------------------------------------------------------------

Document::~Document() { release(); }

// The tree itself does not move, so Nodes stay valid. The moved-from object holds null, and its
// destructor does nothing.
Document::Document(Document&& other) noexcept : doc_(std::exchange(other.doc_, nullptr)) {}

Document& Document::operator=(Document&& other) noexcept {
  if (this != &other) {
    release();
    doc_ = std::exchange(other.doc_, nullptr);
  }
  return *this;
}

// Only nodes that are still parentless are freed. A created element that was appended has a parent
// and is freed with the tree, and a removed node inside a detached tree goes with that tree's top.
void Document::release() {
  if (!doc_) return;
  DocState* state = stateOf(doc_);
  // Only the tops of detached trees are freed; everything below goes with them. All parents are
  // read before anything is freed.
  std::vector<xmlNodePtr> tops;
  // Every parent is read before anything is freed, because freeing a top also frees recorded nodes
  // below it.
  for (xmlNodePtr n : state->detached)
    if (!n->parent) tops.push_back(n);
  std::sort(tops.begin(), tops.end());
  // Removes duplicates, since a node can be recorded more than once.
  tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
  for (xmlNodePtr n : tops) xmlFreeNode(n);
  // The context refers to the document, so it is freed before the tree.
  if (state->xpath) xmlXPathFreeContext(state->xpath);
  delete state;
  doc_->_private = nullptr;
  xmlFreeDoc(doc_);
  doc_ = nullptr;
}

Document Document::parse(const QString& text, QString* error) {
  // The text is handed over as UTF-8 bytes, so the encoding is stated rather than read from the
  // declaration.
  return load(text.toUtf8(), "UTF-8", error);
}

Document Document::parseBytes(const QByteArray& bytes, QString* error) {
  return load(bytes, nullptr, error);
}

Document Document::load(const QByteArray& bytes, const char* encoding, QString* error) {
  Tree tree = loadTree(bytes, encoding, error);
  if (!tree) return Document();
  xmlDocPtr doc = tree.release();
  // Stores each element's document-order index, which forgetOrder later clears on moved elements.
  xmlXPathOrderDocElems(doc);
  doc->_private = new DocState;
  return Document(doc);
}

Document Document::create() {
  // Version "1.0" and no document element. If allocation fails, the Document is null.
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  if (doc) doc->_private = new DocState;
  return Document(doc);
}

bool Document::forEachRecord(const QString& text, const QStringList& recordNames,
                             const std::function<bool(const Node& record)>& visit,
                             QString* error) {
  if (!visit) {
    if (error) *error = QStringLiteral("No record visitor.");
    return false;
  }
  std::vector<QByteArray> names;
  for (const QString& name : recordNames) names.push_back(name.toUtf8());
  // Pieces of 64K characters, a surrogate pair never split.
  constexpr qsizetype kPiece = 1 << 16;
  qsizetype at = 0;
  const auto nextPiece = [&]() -> QByteArray {
    if (at >= text.size()) return {};
    qsizetype length = std::min(kPiece, text.size() - at);
    if (at + length < text.size() && text.at(at + length - 1).isHighSurrogate()) --length;
    const QByteArray piece = QStringView(text).mid(at, length).toUtf8();
    at += length;
    return piece;
  };
  // Only outermost matches are records: an element of a listed name nested inside another one is
  // not.
  const auto isRecord = [&names](const xmlNode* element) {
    return hasAnyName(element, names) && !insideElementNamed(element, names);
  };
  const auto visitNode = [&visit](xmlNode* record) {
    // The streamer builds the record's document, so the state that Node methods rely on is added
    // here before the first visit.
    if (!record->doc->_private) record->doc->_private = new DocState;
    return visit(Node(record));
  };
  Tree rest;
  const bool read = streamRecords(nextPiece, isRecord, visitNode, error, &rest);
  // The document left over is wrapped in a Document, which frees its state, detached nodes and
  // tree at the closing brace.
  if (rest) {
    xmlDocPtr doc = rest.release();
    if (!doc->_private) doc->_private = new DocState;
    Document released(doc);
  }
  return read;
}

// --- RecordReader -------------------------------------------------------------------------------

struct RecordReader::State {
  // A piece of the text as it was fed: where it starts in characters and in UTF-8 bytes.
  struct Piece {
    // Start offsets and lengths of one fed piece. For "aéb" starting at character 100 and byte
    // 120: charCount 3, byteCount 4.
    qsizetype chars = 0;
    qint64 bytes = 0;
    qsizetype charCount = 0;
    qint64 byteCount = 0;
  };

  QString text;
  std::vector<QByteArray> names;
  std::unique_ptr<RecordFeed> feed;
  // Points at the caller's visitor only while read is feeding a piece.
  const std::function<void(const Node&, TextSpan)>* visit = nullptr;
  // Characters fed so far; `bytesFed` is their UTF-8 size.
  qsizetype at = 0;
  qint64 bytesFed = 0;
  std::vector<Piece> pieces;
  // Where the last byte offset was mapped to a character (offsets only grow while reading).
  size_t piece = 0;
  qsizetype cursorChar = 0;
  qint64 cursorByte = 0;

  // The character at a byte offset of the text fed so far.
  qsizetype charAt(qint64 byte) {
    while (piece + 1 < pieces.size() && pieces[piece + 1].bytes <= byte) {
      ++piece;
      cursorChar = pieces[piece].chars;
      cursorByte = pieces[piece].bytes;
    }
    const Piece& p = pieces[piece];
    // Equal counts mean every character took one byte, so the offset maps directly.
    if (p.charCount == p.byteCount) return p.chars + qsizetype(byte - p.bytes);  // ASCII only
    // The cursor restarts at the piece's start when the target lies behind it or the cursor is
    // left in an earlier piece.
    if (cursorByte > byte || cursorChar < p.chars) {
      cursorChar = p.chars;
      cursorByte = p.bytes;
    }
    // Counted as QString::toUtf8 writes them: a pair of surrogates is four bytes, a lone one
    // becomes a three-byte replacement character.
    const QChar* chars = text.constData();
    // Stops at the piece's end, so a byte past the fed text maps to the end of the piece.
    while (cursorByte < byte && cursorChar < p.chars + p.charCount) {
      const char16_t c = chars[cursorChar].unicode();
      if (c < 0x80) {
        cursorByte += 1;
      } else if (c < 0x800) {
        cursorByte += 2;
      } else if (QChar::isHighSurrogate(c) && cursorChar + 1 < text.size() &&
                 QChar::isLowSurrogate(chars[cursorChar + 1].unicode())) {
        cursorByte += 4;
        ++cursorChar;
      } else {
        cursorByte += 3;
      }
      ++cursorChar;
    }
    return cursorChar;
  }

  // The span begins at the last '<' at or before the character just before the hint, and ends,
  // exclusive, at the character of `end`. For "<r><a/></r>", a hint at character 4 and an end at 7
  // give {3, 4}, "<a/>".
  TextSpan spanOf(qint64 startHint, qint64 end) {
    if (startHint < 0 || end < startHint) return {};
    const qsizetype hint = charAt(startHint);
    const qsizetype stop = charAt(end);
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'), std::max<qsizetype>(hint - 1, 0));
    if (open < 0 || stop <= open) return {};
    return {open, stop - open};
  }
};

RecordReader::RecordReader(const QString& text, const QStringList& recordNames)
    : d(std::make_unique<State>()) {
  d->text = text;
  for (const QString& name : recordNames) d->names.push_back(name.toUtf8());
  State* state = d.get();
  // The lambdas capture the raw State, which owns `feed` and so outlives it. The visitor is
  // dereferenced only while read feeds a piece, and returning true keeps reading.
  d->feed = std::make_unique<RecordFeed>(
      [state](const xmlNode* element) {
        return hasAnyName(element, state->names) && !insideElementNamed(element, state->names);
      },
      [state](xmlNode* record, qint64 startHint, qint64 end) {
        if (!record->doc->_private) record->doc->_private = new DocState;
        (*state->visit)(Node(record), state->spanOf(startHint, end));
        return true;
      });
  // With no characters there is nothing for read to feed, so the final empty piece is fed here.
  if (text.isEmpty()) d->feed->feed(QByteArray(), true);  // refused as an empty document
}

RecordReader::~RecordReader() {
  // What is left of the document carries the state the visited records were given.
  Tree rest = d->feed->takeRest();
  if (!rest) return;
  xmlDocPtr doc = rest.release();
  if (!doc->_private) doc->_private = new DocState;
  Document released(doc);
}

RecordReader::Status RecordReader::read(
    qsizetype characters, const std::function<void(const Node&, TextSpan)>& visit) {
  if (status() != Reading) return status();
  // A null visitor is swapped for this no-op, so the feed callback can always call through the
  // pointer.
  const std::function<void(const Node&, TextSpan)> none = [](const Node&, TextSpan) {};
  d->visit = visit ? &visit : &none;
  // At least one character per call and no more than what is left: 0 becomes 1, and 10 with 4 left
  // becomes 4.
  qsizetype length = std::clamp<qsizetype>(characters, 1, d->text.size() - d->at);
  if (d->at + length < d->text.size() && d->text.at(d->at + length - 1).isHighSurrogate())
    length = length > 1 ? length - 1 : length + 1;
  const QByteArray piece = QStringView(d->text).mid(d->at, length).toUtf8();
  // Recorded before feeding, so charAt can map the offsets reported while this piece is parsed.
  d->pieces.push_back({d->at, d->bytesFed, length, piece.size()});
  d->at += length;
  d->bytesFed += piece.size();
  d->feed->feed(piece, d->at >= d->text.size());
  // Cleared so no pointer to the caller's visitor outlives this call.
  d->visit = nullptr;
  return status();
}

RecordReader::Status RecordReader::status() const {
  // Failure is checked first, so a refused text never reports Finished.
  if (d->feed->failed()) return Failed;
  return d->feed->finished() ? Finished : Reading;
}

QString RecordReader::error() const { return d->feed->error(); }

qsizetype RecordReader::position() const { return d->at; }

qsizetype RecordReader::size() const { return d->text.size(); }

Node Document::node() const { return Node(reinterpret_cast<xmlNodePtr>(doc_)); }

Node Document::documentElement() const { return Node(doc_ ? xmlDocGetRootElement(doc_) : nullptr); }

Node Document::createElement(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  // Created with no namespace; an invalid name gives null.
  if (!doc_ || xmlValidateName(xmlText(utf8), 0) != 0) return {};
  xmlNodePtr element = xmlNewDocNode(doc_, nullptr, xmlText(utf8), nullptr);
  // Recorded so release frees the element if it is never appended.
  if (element) keepDetached(element);
  return Node(element);
}

QString Document::xml(bool withDeclaration) const {
  if (!doc_) return {};
  return serialize(reinterpret_cast<xmlNodePtr>(doc_), withDeclaration ? 0 : XML_SAVE_NO_DECL);
}

// --- typed values -------------------------------------------------------------------------------

double toDouble(const QString& text, bool* ok) { return text.trimmed().toDouble(ok); }

bool toBool(const QString& text, bool* ok) {
  const QString t = text.trimmed();
  // Case is ignored for the words: "TRUE" and "1" are true. Anything else, such as "yes", sets ok
  // to false and returns false.
  const bool isTrue = t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == u"1";
  const bool isFalse = t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == u"0";
  if (ok) *ok = isTrue || isFalse;
  return isTrue;
}

QDate toDate(const QString& text) {
  const QString t = text.trimmed();
  // Accepts exactly ten characters, or more with 'T' at index 10. "2004-03-09 10:00" is refused,
  // and an impossible date yields a null QDate.
  if (t.size() != 10 && !(t.size() > 10 && t.at(10) == u'T')) return {};
  return QDate::fromString(t.left(10), Qt::ISODate);
}

}  // namespace platform::xml
