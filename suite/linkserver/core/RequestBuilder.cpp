/*
 * Turns a stored request template into a ready request. ClearTemplateValues empties the
 * placeholder texts, SetElementValue writes the few values a search needs, and PruneEmptyElements
 * drops comments and every element still empty. BuildSearchRequest runs the three in that order.
 * Clearing must come first, because pruning removes only elements whose text is empty, so an unset
 * placeholder would otherwise stay in the request.
 */
#include "suite/linkserver/core/RequestBuilder.h"

namespace korqbcom {

using platform::xml::Document;
using platform::xml::Node;

namespace {

bool isElement(const Node& node) { return node.type() == platform::xml::ElementNode; }

// The only child of an element, or null.
Node onlyChild(const Node& node) {
  const Node first = node.firstChild();
  return !first.isNull() && first.nextSibling().isNull() ? first : Node();
}

bool isEmptyText(const Node& node) {
  return !node.isNull() && node.type() == platform::xml::TextNode && node.text().isEmpty();
}

// A single text child is emptied and a single element child is descended into. With several
// children each is visited, but text and comment nodes among them keep their text, since only
// element nodes pass the first check.
void ClearNodeValues(const Node& node) {
  if (!isElement(node)) return;
  if (Node only = onlyChild(node); !only.isNull()) {
    if (only.type() == platform::xml::TextNode)
      only.setText(QString());
    else
      ClearNodeValues(only);
    return;
  }
  for (Node child = node.firstChild(); !child.isNull(); child = child.nextSibling())
    ClearNodeValues(child);
}

// Children are visited from last to first, so removing one does not move those still to visit.
// Each child is pruned before it is itself judged, so an element whose only content was empty
// elements goes in the same pass.
void PruneNode(Node node) {
  const platform::xml::NodeList children = node.childNodes();
  for (int i = children.count() - 1; i >= 0; --i) {
    Node child = children.at(i);
    if (isElement(child) && !onlyChild(child).isNull()) {
      if (!isEmptyText(onlyChild(child))) PruneNode(child);
    } else if (child.type() == platform::xml::CommentNode) {
      node.removeChild(child);
      continue;
    } else if (child.hasChildNodes()) {
      PruneNode(child);
    }
    if (isElement(child) && (!child.hasChildNodes() || isEmptyText(onlyChild(child))))
      node.removeChild(child);
  }
}

}  // namespace

void ClearTemplateValues(Document& doc) {
  for (Node child = doc.node().firstChild(); !child.isNull(); child = child.nextSibling())
    if (child.hasChildNodes()) ClearNodeValues(child);
}

void SetElementValue(Document& doc, const QString& requestName, const QString& element,
                     const QString& subElement, const QString& value) {
  const platform::xml::NodeList requests = doc.node().getElementsByTagName(requestName);
  const QString sub = subElement.trimmed();
  const QString path = sub.isEmpty() ? element : element + QLatin1Char('/') + sub;
  for (const Node& request : requests) {
    if (request.name() != requestName) continue;  // "*" names every element
    Node target = request.childByPath(path);
    if (!target.isNull()) {
      target.setText(value);
      return;
    }
  }
  // Second try without the parent: with element ModifiedDateRangeFilter and sub FromModifiedDate,
  // the first pass looks for ModifiedDateRangeFilter/FromModifiedDate and this one for
  // FromModifiedDate right below the request. The empty sub ends the recursion.
  if (!sub.isEmpty()) SetElementValue(doc, requestName, sub, QString(), value);
}

void PruneEmptyElements(Document& doc) {
  for (Node child = doc.node().firstChild(); !child.isNull(); child = child.nextSibling())
    if (child.hasChildNodes()) PruneNode(child);
}

bool BuildSearchRequest(const Tran& request, const kordocs::EnumStrings& vocabulary,
                        const kordocs::Documents& documents, Document& doc) {
  const auto type = static_cast<kordocs::RequestTypes>(request.RequestType());
  doc = Document::parse(documents.RequestXML(vocabulary.GetCode(type), kordocs::CallerCode));
  if (doc.isNull()) return false;
  ClearTemplateValues(doc);
  const QString name = request.Name();
  // Only these two filters get dates. With any other filter both range elements stay empty and are
  // pruned, as is the filter not chosen.
  if (request.DateFilter() == kordocs::dfMOD) {
    SetElementValue(doc, name, "ModifiedDateRangeFilter", "FromModifiedDate", request.FormatFrom());
    SetElementValue(doc, name, "ModifiedDateRangeFilter", "ToModifiedDate", request.FormatTo());
  } else if (request.DateFilter() == kordocs::dfTRAN) {
    SetElementValue(doc, name, "TxnDateRangeFilter", "FromTxnDate", request.FormatFrom());
    SetElementValue(doc, name, "TxnDateRangeFilter", "ToTxnDate", request.FormatTo());
  }
  SetElementValue(doc, name, "IncludeLineItems", QString(), "1");
  SetElementValue(doc, name, "MaxReturned", QString(), QString::number(request.Max()));
  SetElementValue(doc, name, "ActiveStatus", QString(), "All");
  SetElementValue(doc, name, "OwnerID", QString(), "0");
  PruneEmptyElements(doc);
  return true;
}

}  // namespace korqbcom
