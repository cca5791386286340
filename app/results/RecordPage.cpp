#include "app/results/RecordPage.h"

#include "platform/xml/Loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <libxml/tree.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <mutex>

namespace vorlane {

namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

QString Utf8(const xmlChar* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

// What one Load lets the stylesheet loader read, and what went wrong meanwhile. libxslt hands its
// loader no context for the top stylesheet, so the scope is found through this pointer, set only
// while a Load runs (on the user-interface thread).
struct LoadScope {
  QString folder;  // the XML file's folder, canonical
  QString error;   // the first reason given
  void tell(const QString& reason) {
    if (error.isEmpty()) error = reason.trimmed();
  }
};
thread_local LoadScope* gScope = nullptr;

bool ReadFile(const QString& path, QByteArray& bytes, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return false;
  }
  bytes = file.readAll();
  return true;
}

// Sets the document's address, so that relative references resolve against it.
void SetAddress(xmlDocPtr doc, const QString& path) {
  if (doc->URL) xmlFree(const_cast<xmlChar*>(doc->URL));
  doc->URL = xmlStrdup(X(QUrl::fromLocalFile(path).toEncoded().constData()));
}

// The one loader libxslt may use: the top stylesheet only, from a local file in the folder of
// the XML file being shown, through the program's XML loader. Imports, includes and document()
// are refused, and so is every address that is not a local file.
xmlDocPtr LoadStylesheet(const xmlChar* uri, xmlDictPtr, int, void*, xsltLoadType type) {
  LoadScope* scope = gScope;
  if (!scope || !uri) return nullptr;
  const QString address = Utf8(uri);
  if (type != XSLT_LOAD_START) {
    scope->tell(QStringLiteral("The stylesheet may not load \"%1\".").arg(address));
    return nullptr;
  }
  const QUrl url = QUrl::fromEncoded(QByteArray(reinterpret_cast<const char*>(uri)));
  const QString path = url.isLocalFile() ? url.toLocalFile() : url.scheme().isEmpty() ? address : QString();
  const QFileInfo info(path);
  if (path.isEmpty() || info.canonicalPath() != scope->folder) {
    scope->tell(QStringLiteral("The stylesheet \"%1\" is not a file beside the record.").arg(address));
    return nullptr;
  }
  QByteArray bytes;
  QString error;
  if (!ReadFile(path, bytes, error)) {
    scope->tell(QStringLiteral("The stylesheet cannot be read: %1").arg(error));
    return nullptr;
  }
  platform::xml::Tree doc = platform::xml::loadTree(bytes, nullptr, &error);
  if (!doc) {
    scope->tell(QStringLiteral("The stylesheet is refused: %1").arg(error));
    return nullptr;
  }
  SetAddress(doc.get(), info.absoluteFilePath());
  return doc.release();
}

void InstallLoader() {
  static std::once_flag once;
  std::call_once(once, [] { xsltSetLoaderFunc(LoadStylesheet); });
}

// libxslt's messages while loading and transforming go to the scope.
void CollectMessage(void* context, const char* format, ...) {
  auto* scope = static_cast<LoadScope*>(context);
  if (!scope) return;
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  scope->tell(QString::fromUtf8(buffer));
}

// Sets the scope and libxslt's message channel for one Load, and puts back what was there.
class ScopeGuard {
 public:
  explicit ScopeGuard(LoadScope& scope)
      : mPreviousScope(gScope), mPreviousHandler(xsltGenericError),
        mPreviousContext(xsltGenericErrorContext) {
    gScope = &scope;
    xsltSetGenericErrorFunc(&scope, CollectMessage);
  }
  ~ScopeGuard() {
    xsltSetGenericErrorFunc(mPreviousContext, mPreviousHandler);
    gScope = mPreviousScope;
  }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  LoadScope* mPreviousScope;
  xmlGenericErrorFunc mPreviousHandler;
  void* mPreviousContext;
};

struct SecurityPrefs {
  SecurityPrefs() : prefs(xsltNewSecurityPrefs()) {
    for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
      xsltSetSecurityPrefs(prefs, option, xsltSecurityForbid);
  }
  ~SecurityPrefs() { xsltFreeSecurityPrefs(prefs); }
  xsltSecurityPrefsPtr prefs;
};

bool IsElement(const xmlNode* node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, X(name)) == 0;
}

// Removes every script element below `parent`.
void RemoveScripts(xmlNodePtr parent) {
  for (xmlNodePtr node = parent->children; node;) {
    xmlNodePtr next = node->next;
    if (IsElement(node, "script")) {
      xmlUnlinkNode(node);
      xmlFreeNode(node);
    } else if (node->type == XML_ELEMENT_NODE) {
      RemoveScripts(node);
    }
    node = next;
  }
}

xmlNodePtr FindById(xmlNodePtr parent, const char* id) {
  for (xmlNodePtr node = parent->children; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    xmlChar* value = xmlGetProp(node, X("id"));
    const bool found = value && xmlStrcmp(value, X(id)) == 0;
    xmlFree(value);
    if (found) return node;
    if (xmlNodePtr inside = FindById(node, id)) return inside;
  }
  return nullptr;
}

xmlNodePtr FindPicture(xmlNodePtr parent, const char* className) {
  for (xmlNodePtr node = parent->children; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (IsElement(node, "img")) {
      xmlChar* value = xmlGetProp(node, X("class"));
      const bool found = value && xmlStrcmp(value, X(className)) == 0;
      xmlFree(value);
      if (found) return node;
    }
    if (xmlNodePtr inside = FindPicture(node, className)) return inside;
  }
  return nullptr;
}

// The browser widget lets tables run under a floating picture, so the paragraph that holds the
// picture on the right becomes a table of two cells: what it says, and the picture.
void SetPictureBeside(xmlNodePtr picture) {
  xmlNodePtr paragraph = picture->parent;
  if (!IsElement(paragraph, "p")) return;
  xmlNodePtr table = xmlNewDocNode(paragraph->doc, nullptr, X("table"), nullptr);
  xmlSetProp(table, X("width"), X("100%"));
  xmlSetProp(table, X("cellspacing"), X("0"));
  xmlSetProp(table, X("cellpadding"), X("0"));
  xmlNodePtr row = xmlNewChild(table, nullptr, X("tr"), nullptr);
  xmlNodePtr text = xmlNewChild(row, nullptr, X("td"), nullptr);
  xmlSetProp(text, X("valign"), X("top"));
  xmlNodePtr side = xmlNewChild(row, nullptr, X("td"), nullptr);
  xmlSetProp(side, X("align"), X("right"));
  xmlSetProp(side, X("valign"), X("top"));
  xmlUnlinkNode(picture);
  xmlUnsetProp(picture, X("class"));
  while (xmlNodePtr child = paragraph->children) {
    xmlUnlinkNode(child);
    xmlAddChild(text, child);
  }
  xmlAddChild(side, picture);
  xmlReplaceNode(paragraph, table);
  xmlFreeNode(paragraph);
}

}  // namespace

struct RecordPage::Private {
  ~Private() { Clear(); }
  void Clear() {
    if (result) xmlFreeDoc(result);
    if (style) xsltFreeStylesheet(style);
    result = nullptr;
    style = nullptr;
    note = nullptr;
  }

  xsltStylesheetPtr style = nullptr;
  xmlDocPtr result = nullptr;
  xmlNodePtr note = nullptr;  // the note area in result, when the page has one
};

RecordPage::RecordPage() : d(std::make_unique<Private>()) {}

RecordPage::~RecordPage() = default;

bool RecordPage::isNull() const { return d->result == nullptr; }

bool RecordPage::Load(const QString& XmlPath, QString* error) {
  d->Clear();
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  InstallLoader();

  const QFileInfo info(XmlPath);
  QByteArray bytes;
  QString reason;
  if (!ReadFile(XmlPath, bytes, reason)) return fail(QStringLiteral("The record cannot be read: %1").arg(reason));
  platform::xml::Tree doc = platform::xml::loadTree(bytes, nullptr, &reason);
  if (!doc) return fail(QStringLiteral("The record is refused: %1").arg(reason));
  SetAddress(doc.get(), info.absoluteFilePath());

  LoadScope scope;
  scope.folder = info.canonicalPath();
  ScopeGuard guard(scope);

  xsltStylesheetPtr style = xsltLoadStylesheetPI(doc.get());
  if (!style) {
    return fail(scope.error.isEmpty() ? QStringLiteral("The record names no stylesheet.") : scope.error);
  }
  SecurityPrefs security;
  xsltTransformContextPtr context = xsltNewTransformContext(style, doc.get());
  if (!context) {
    xsltFreeStylesheet(style);
    return fail(QStringLiteral("Out of memory."));
  }
  xsltSetCtxtSecurityPrefs(security.prefs, context);
  xsltSetTransformErrorFunc(context, &scope, CollectMessage);
  xmlDocPtr result = xsltApplyStylesheetUser(style, doc.get(), nullptr, nullptr, nullptr, context);
  const bool failed = !result || context->state != XSLT_STATE_OK;
  xsltFreeTransformContext(context);
  if (failed) {
    if (result) xmlFreeDoc(result);
    xsltFreeStylesheet(style);
    return fail(scope.error.isEmpty() ? QStringLiteral("The record's page cannot be made.") : scope.error);
  }

  d->style = style;
  d->result = result;
  RemoveScripts(reinterpret_cast<xmlNodePtr>(result));
  // A line break cannot hold anything in HTML: the note area goes right after it.
  if (xmlNodePtr note = FindById(reinterpret_cast<xmlNodePtr>(result), "div_note")) {
    if (IsElement(note->parent, "br")) {
      xmlNodePtr lineBreak = note->parent;
      xmlUnlinkNode(note);
      xmlAddNextSibling(lineBreak, note);
    }
    d->note = note;
  }
  if (xmlNodePtr picture = FindPicture(reinterpret_cast<xmlNodePtr>(result), "imgright")) SetPictureBeside(picture);
  return true;
}

QString RecordPage::Html(const QString& NotePicture, const QString& NoteText) {
  if (!d->result) return {};
  if (xmlNodePtr note = d->note; note && !(NotePicture.isEmpty() && NoteText.isEmpty())) {
    while (xmlNodePtr child = note->children) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    }
    xmlNodePtr link = xmlNewChild(note, nullptr, X("a"), nullptr);
    xmlSetProp(link, X("href"), X(NoteLink().toUtf8().constData()));
    xmlSetProp(link, X("style"), X("color:red; text-decoration:none"));  // the note's own look
    if (NoteText.isEmpty()) {
      xmlNodePtr image = xmlNewChild(link, nullptr, X("img"), nullptr);
      xmlSetProp(image, X("src"), X(NotePicture.toUtf8().constData()));
    } else {
      xmlAddChild(link, xmlNewText(X(NoteText.toUtf8().constData())));
    }
  }
  xmlChar* text = nullptr;
  int size = 0;
  if (xsltSaveResultToString(&text, &size, d->result, d->style) != 0 || !text) return {};
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(text), size);
  xmlFree(text);
  return html;
}

}  // namespace vorlane
