#pragma once

// The stylesheet of a record data view: an XSLT 1.0 document made for one record, laid out after
// the record's own shape. Simple fields go two to a row of a four-column table, references show
// their first displayable child, addresses get small tables two to a row, nested groups a table
// of their own, and repeated groups one detail table whose rows come from xsl:for-each.
//
// The text is built line by line with IndentLine (tabs, CR LF); the level starts at 0 for every
// file and is back at 0 at its end. Every heading, name and path written into it is escaped for
// XML, so any heading of the tag table gives a well-formed stylesheet.

#include "app/model/Collection.h"

#include <QString>

namespace platform::xml {
class Node;
}

namespace vorlane {

class QBXMLTags;

// The path of an element: "//" and its name when it has no parent element (the record),
// otherwise its parent's path, "/" and its name: "//InvoiceRet/CustomerRef/FullName".
QString NodePath(const platform::xml::Node& Element);
// The path below the record: NodePath from its first "/" at or after the third character,
// "/InvoiceLineRet" for an invoice line; "" for the record itself.
QString GroupPath(const platform::xml::Node& Element);

// "&", "<", ">", "'" and '"' written as the five predefined entities ("&" first).
QString EscapeXml(const QString& Text);

// The explanatory note of a page whose record a newer accounting program would show itself.
QString NoteText(const QString& RequestName);

// One column of a detail table: Name is the value path relative to the detail element
// ("./ItemRef/FullName"), Heading the column heading as written into the stylesheet.
class RepItem {
 public:
  int Index() const { return mIndex; }
  QString Heading() const { return mHeading; }
  QString Name() const { return mName; }

  // Internal: set by RepItems.
  void setIndex(int value) { mIndex = value; }
  void setHeading(const QString& value) { mHeading = value; }
  void setName(const QString& value) { mName = value; }

 private:
  int mIndex = 0;
  QString mHeading;
  QString mName;
};

// The columns of a detail table, keyed by Name (letter case aside, not trimmed).
class RepItems : public Collection<RepItem> {
 public:
  // Returns the column of that name unchanged when there is one (its heading is kept). Otherwise
  // a new column with the next Index goes directly after the column named After, or at the end
  // when After is blank (or names no column).
  RepItem* Add(const QString& Name, const QString& Heading, const QString& After);
};

// The whole stylesheet of a record. Record is the record element (a "...Ret" element whose
// parent is no element); RequestType keys the headings in Tags (null: no headings) and gives
// RequestName for the title; Old adds the note script, the note area and the body's onload.
QString StylesheetText(const platform::xml::Node& Record, int RequestType,
                       const QString& RequestName, bool Old, const QBXMLTags* Tags);

}  // namespace vorlane
