#pragma once

#include <QString>

#include "kordocs/Documents.h"
#include "kordocs/EnumStrings.h"
#include "platform/xml/XmlDocument.h"
#include "suite/linkserver/core/Queues.h"

// Every request the link server sends starts as a stored template: a complete request skeleton
// with placeholder values and comments. These procedures empty its values, set the few the request
// needs, and drop comments and every element left without content.
namespace korqbcom {

// Empties every text that is its element's only child; attributes, comments and mixed content
// keep their text.
void ClearTemplateValues(platform::xml::Document& doc);

// Sets the text of Element (or Element/SubElement) below the first element named RequestName
// that has it; when SubElement is given but not found there, SubElement directly below the
// request element. Nothing is set when neither is found. Names are matched as names, never
// evaluated as a path expression.
void SetElementValue(platform::xml::Document& doc, const QString& requestName,
                     const QString& element, const QString& subElement, const QString& value);

// Removes every comment below the root element and every element left without content (no child,
// or one empty text), from the leaves upward. The root element stays.
void PruneEmptyElements(platform::xml::Document& doc);

// Loads into `doc` the template of the request's type in the negotiated version and fills it:
// the date range of its date filter, IncludeLineItems 1, MaxReturned, ActiveStatus All and
// OwnerID 0, then prunes it. False when no template loads (the type has none in this version).
// The request's Name must already be known to be its type's query element.
bool BuildSearchRequest(const Tran& request, const kordocs::EnumStrings& vocabulary,
                        const kordocs::Documents& documents, platform::xml::Document& doc);

}  // namespace korqbcom
