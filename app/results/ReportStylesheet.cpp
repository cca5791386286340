/*
 * Builds the XSLT 1.0 text that turns one record element into an HTML page. StylesheetText makes a
 * StylesheetWriter, and its WriteStylesheet writes the fixed head and then four passes over the
 * record's children: FieldRows, AddressRows, AggregateRows and DetailRows. Each child is sorted by
 * its shape into a shown text field, a reference, an address, a group that occurs once or a
 * repeated group. The table writers for groups call the same passes again on the group, using the
 * inner table's column count. Every line goes through Line with the writer's shared level mLevel,
 * and the deltas within each method add up to zero, so a nested call leaves the level as it found
 * it.
 */
#include "app/results/ReportStylesheet.h"

#include "app/model/QBXMLTag.h"
#include "app/shell/ShellUtilities.h"
#include "platform/widgets/Twips.h"
#include "platform/xml/XmlDocument.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace vorlane {

using platform::xml::Node;

namespace {

// Child elements in document order; text, comments and instructions between them are no fields.
QList<Node> ChildElements(const Node& Parent) {
  QList<Node> elements;
  for (Node child = Parent.firstChild(); !child.isNull(); child = child.nextSibling())
    if (child.type() == platform::xml::ElementNode) elements.append(child);
  return elements;
}

// A text field has exactly one child, and that child is text or CDATA: <Memo>Paid</Memo>
// qualifies, while <Memo/> (no child) and an element with several children do not.
bool IsTextField(const Node& Element) {
  const Node child = Element.firstChild();
  if (child.isNull() || !child.nextSibling().isNull()) return false;
  return child.type() == platform::xml::TextNode || child.type() == platform::xml::CDataSectionNode;
}

// Suffixes are matched case-sensitively and parts in any case: "ListID", "CustomerRef",
// "TimeModified" and "EditSequence" are hidden, while "Memo" is shown.
bool IsDisplayField(const Node& Element) {
  const QString name = Element.name();
  for (const char* suffix : {"Ref", "ID", "Ret"})
    if (name.endsWith(QLatin1String(suffix), Qt::CaseSensitive)) return false;
  for (const char* part : {"timecreated", "timemodified", "editsequence"})
    if (name.contains(QLatin1String(part), Qt::CaseInsensitive)) return false;
  return true;
}

bool IsShown(const Node& Element) { return IsTextField(Element) && IsDisplayField(Element); }

// Only the exact suffix counts: "CustomerRef" is a reference and "customerref" is not.
bool IsReference(const Node& Element) {
  return Element.name().endsWith(QLatin1String("Ref"), Qt::CaseSensitive);
}

// Any name ending in "Address" counts, including "Address" itself.
bool IsAddress(const Node& Element) {
  return Element.name().endsWith(QLatin1String("Address"), Qt::CaseSensitive);
}

// The first child that is a text field and a display field; null when there is none.
Node FirstShownChild(const Node& Element) {
  for (const Node& child : ChildElements(Element))
    if (IsShown(child)) return child;
  return {};
}

// Holds the record, the heading keys and the indent level for one stylesheet; StylesheetText makes
// a new writer for each call, so mLevel starts at 0.
class StylesheetWriter {
 public:
  StylesheetWriter(const Node& Record, int RequestType, const QString& RequestName, bool Old,
                   const QBXMLTags* Tags)
      : mNode(Record), mRequestType(RequestType), mRequestName(RequestName), mOld(Old),
        mTags(Tags) {}

  QString WriteStylesheet();

 private:
  // Every emitted line passes through here, so all writer methods share mLevel through IndentLine.
  QString Line(const QString& Text, int Delta) { return IndentLine(Text, Delta, mLevel); }
  // "<td><xsl:value-of select="Path"/></td>", or an empty cell when there is no path.
  QString ValueCell(const QString& Path) {
    // An empty path still gives a cell, so a reference without a shown child keeps its column in
    // line with its heading.
    if (Path.isEmpty()) return Line(QStringLiteral("<td></td>"), 0);
    return Line("<td><xsl:value-of select=" + Quote(EscapeXml(Path)) + "/></td>", 0);
  }
  // Pads the rest of a row: with 2 of 4 columns used, this writes colspan="2".
  QString EmptyCell(int Span) {
    return Line("<td colspan=" + Quote(QString::number(Span)) + "></td>", 0);
  }

  QString FieldRows(const Node& X);
  QString FieldCells(const Node& E);
  QString ReferenceCells(const Node& E);
  QString AddressRows(const Node& X, int Columns);
  QString AddressTable(const Node& E);
  QString AddressLineRow(const Node& A);
  QString AggregateRows(const Node& X, int Columns);
  QString AggregateTable(const Node& X);
  QString DetailRows(const Node& X, int Columns);
  QString DetailTable(const Node& X);

  QString TagHeading(const Node& E) const;
  QString ColumnHeading(const Node& E) const;
  QString ColumnPath(const Node& E) const;
  QList<Node> GroupElements(const Node& E) const;
  // Counts elements at this path across the whole record, not only under E's parent: two
  // InvoiceLineRet elements make each of them repeated.
  bool IsRepeated(const Node& E) const { return GroupElements(E).size() >= 2; }

  // The record element; it is the root for GroupElements and the node the template matches.
  const Node mNode;
  // Prefixes every tag-table key in TagHeading.
  const int mRequestType;
  const QString mRequestName;
  const bool mOld;
  // May be null, in which case every heading is a non-breaking space.
  const QBXMLTags* const mTags;
  int mLevel = 0;
};

// The fixed page parts come first, then one bordered four-column table filled by the four passes
// in a set order: fields, addresses, single groups, repeated groups.
QString StylesheetWriter::WriteStylesheet() {
  static const char* const styleLines[] = {
      "BODY {font-family:Verdana, Arial, Sans-serif;font-size:10px;",
      "color:#000000; background:url(../dataview.gif);}",
      "TH {font-size:10px;color:#FFFFFF;background-color:dimgray;text-align:center;",
      "text-transform:uppercase;}",
      ".th_left {font-size:10px;color:#FFFFFF;background-color:dimgray;text-align:left;",
      "text-transform:uppercase;}",
      "TD {font-size:10px;text-align:left;vertical-align:top;}",
      ".td_center {font-size:10px;text-align:center;vertical-align:top;}",
      ".title {font-weight:bold;font-size:18px;color:#009999;text-align:left;vertical-align:top;}",
      ".innertable {width:100%;}",
      ".table_dtl {margin:0; padding:0; width:100%;}",
      ".td_dtl {margin:0; padding:0; text-align:left; vertical-align:top;}",
      ".th_dtl {margin:0; padding:0; text-align:left; vertical-align:top; background-color:#006666;",
      "color:#FFFFFF;}",
      ".imgright {display:inline;float:right;}",
      ".note {font-size:10px;font-style:italic;color:red;cursor:hand;}",
  };
  // Escaped once here, because the title line writes it straight into the markup.
  const QString requestName = EscapeXml(mRequestName);

  // The two declaration lines are never indented.
  QString out = QStringLiteral("<?xml version=\"1.0\"?>\r\n");
  out += "<xsl:stylesheet version=" + Quote("1.0") +
         " xmlns:xsl=" + Quote("http://www.w3.org/1999/XSL/Transform") + ">\r\n";
  out += Line("<xsl:output method=" + Quote("html") + " omit-xml-declaration=" + Quote("yes") + "/>", 1);
  // The template matches the record's own path, for example "//InvoiceRet"; field paths written
  // later are either relative to that path or absolute.
  out += Line("<xsl:template match=" + Quote(EscapeXml(NodePath(mNode))) + ">", 0);
  out += Line("<html>", 1);
  out += Line("<head>", 1);
  out += Line("<title></title>", 1);
  out += Line("<style>", 0);
  bool first = true;
  for (const char* style : styleLines) {
    // Only the first style line steps one level in from <style>, and the rest stay at that level.
    out += Line(QString::fromLatin1(style), first ? 1 : 0);
    first = false;
  }
  out += Line("</style>", -1);
  // The script swaps the content of div_note between an image and the note text on each click; gx
  // counts the showings, so later clicks show the second image.
  if (mOld) {
    out += Line("<script language=" + Quote("javascript") + ">", 0);
    out += Line("var gnoteimg = '<img src=" + Quote("../clip_anime.gif") + "/>';", 1);
    out += Line("var gnoteimg_a = '<img src=" + Quote("../clip06.GIF") + "/>';", 0);
    out += Line("var gnote = '" + EscapeXml(NoteText(mRequestName)) + "';", 0);
    out += Line("var gx = 0;", 0);
    out += Line("function initnote()", 0);
    out += Line("{", 0);
    out += Line("var vobj = document.all['div_note'];", 1);
    out += Line("if (gx == 0) vobj.innerHTML = gnoteimg;", 0);
    out += Line("else vobj.innerHTML = gnoteimg_a;", 0);
    out += Line("vobj.onclick = shownote;", 0);
    out += Line("}", -1);
    out += Line("function shownote()", 0);
    out += Line("{", 0);
    out += Line("var vobj = document.all['div_note'];", 1);
    out += Line("vobj.innerHTML = gnote;", 0);
    out += Line("vobj.onclick = initnote;", 0);
    out += Line("gx++;", 0);
    out += Line("}", -1);
    out += Line("</script>", -1);
  }
  out += Line("</head>", -1);
  out += Line(mOld ? "<body onload=" + Quote("javascript:initnote();") + ">" : QStringLiteral("<body>"), 0);
  out += Line("<p><img src=" + Quote("../xml_globe_00_tn.jpg") + " class=" + Quote("imgright") + "/>", 1);
  out += Line("<font class=" + Quote("title") + ">" + requestName + " Data View</font>", 0);
  // This is the element that RecordPage::Html fills with the note link; pages made without Old
  // have no such element.
  if (mOld)
    out += Line("<br><div id=" + Quote("div_note") + " class=" + Quote("note") + "></div></br>", 0);
  out += Line("</p>", 0);
  // The outer table has four columns because FieldRows places two heading-and-value pairs per row.
  out += Line("<table border=" + Quote("1") + ">", 0);
  out += FieldRows(mNode);
  out += AddressRows(mNode, 4);
  out += AggregateRows(mNode, 4);
  out += DetailRows(mNode, 4);
  out += Line("</table>", -1);
  out += Line("</body>", -1);
  out += Line("</html>", -1);
  out += Line("</xsl:template>", -1);
  out += Line("</xsl:stylesheet>", 0);
  return out;
}

// Two heading and value pairs to a row of four cells.
QString StylesheetWriter::FieldRows(const Node& X) {
  QString out;
  // Counts the columns used in the open row. A full row is closed only when the next child
  // arrives, so a full last row is closed by the padding step after the loop. For example, three
  // shown fields give a row of two fields and a row of one field plus EmptyCell(2).
  int used = 0;
  for (const Node& e : ChildElements(X)) {
    if (used >= 4) {
      out += Line("</tr>", -1);
      used = 0;
    }
    if (IsShown(e)) {
      if (used == 0) out += Line("<tr>", 1);
      used += 2;
      out += FieldCells(e);
    } else if (IsReference(e)) {
      if (used == 0) out += Line("<tr>", 1);
      used += 2;  // counted even when the reference shows nothing
      out += ReferenceCells(e);
    }
  }
  if (used > 0) {
    if (used < 4) out += EmptyCell(4 - used);
    out += Line("</tr>", -1);
  }
  return out;
}

// The value's select is the element's bare name, which is relative to the record the template
// matched: "Memo".
QString StylesheetWriter::FieldCells(const Node& E) {
  return Line("<td class=" + Quote("th_left") + ">" + TagHeading(E) + "</td>", 0) +
         ValueCell(E.name());
}

QString StylesheetWriter::ReferenceCells(const Node& E) {
  // A reference shows its first shown child's heading and absolute path, such as
  // "//InvoiceRet/CustomerRef/FullName". It shows nothing when it has no shown child, and
  // FieldRows still counts its two columns.
  const Node x = FirstShownChild(E);
  if (x.isNull()) return {};
  return Line("<td class=" + Quote("th_left") + ">" + TagHeading(x) + "</td>", 0) +
         ValueCell(NodePath(x));
}

// Addresses side by side, each spanning half the columns (at least one).
QString StylesheetWriter::AddressRows(const Node& X, int Columns) {
  // With the usual 4 columns, half is 2, so two addresses share a row; below 2 columns each
  // address takes one column.
  const int half = Columns < 2 ? 1 : platform::widgets::roundHalfEven(Columns / 2.0);
  QString out;
  int used = 0;
  for (const Node& e : ChildElements(X)) {
    if (!IsAddress(e)) continue;
    // An address that would overrun the row closes it first, padding what is left. With Columns 4,
    // the third address sees used 4 and starts a new row.
    if (used > 0 && half + used > Columns) {
      if (used < Columns) out += EmptyCell(Columns - used);
      out += Line("</tr>", -1);
      used = 0;
    }
    if (used == 0) out += Line("<tr>", 1);
    used += half;
    out += Line("<td colspan=" + Quote(QString::number(half)) + ">", 1);
    out += AddressTable(e);
    out += Line("</td>", -1);
  }
  if (used > 0) {
    if (used < Columns) out += EmptyCell(Columns - used);
    out += Line("</tr>", -1);
  }
  return out;
}

QString StylesheetWriter::AddressTable(const Node& E) {
  const QString name = E.name();
  // The name has ended in "Address" because of IsAddress, so cutting its 7 letters gives
  // "BillAddress" → "Bill&#160;Address". A bare "Address" keeps its name as it is.
  const QString heading = name.size() > 7
                              ? EscapeXml(name.left(name.size() - 7)) + QStringLiteral("&#160;Address")
                              : EscapeXml(name);
  QString out = Line("<table class=" + Quote("innertable") + ">", 1);
  out += Line("<tr>", 1);
  out += Line("<th>", 1);
  out += Line(heading, 0);
  out += Line("</th>", -1);
  out += Line("</tr>", -1);
  for (const Node& a : ChildElements(E))
    if (IsShown(a)) out += AddressLineRow(a);
  out += Line("</table>", -1);
  return out;
}

QString StylesheetWriter::AddressLineRow(const Node& A) {
  QString out = Line("<tr>", 1);
  out += Line("<td>", 1);
  out += Line("<xsl:value-of select=" + Quote(EscapeXml(NodePath(A))) + "/>", 0);
  out += Line("</td>", -1);
  out += Line("</tr>", -1);
  return out;
}

// Nested groups that occur once, each as a table across all columns.
QString StylesheetWriter::AggregateRows(const Node& X, int Columns) {
  QString out;
  for (const Node& e : ChildElements(X)) {
    // Everything skipped here is written by another pass; what remains is each once-only element
    // that has no single text child, and each of these gets its own full-width table.
    if (IsRepeated(e) || IsAddress(e) || IsTextField(e) || IsReference(e)) continue;
    out += Line("<tr>", 1);
    out += Line("<td colspan=" + Quote(QString::number(Columns)) + ">", 1);
    out += AggregateTable(e);
    out += Line("</td>", -1);
    out += Line("</tr>", -1);
  }
  return out;
}

QString StylesheetWriter::AggregateTable(const Node& X) {
  QString out = Line("<table border=" + Quote("1") + ">", 1);
  out += Line("<tr>", 1);
  QString headings;
  QString values;
  // Counts the inner columns, one for each reference and shown field, so the nested passes below
  // span exactly the width of this table.
  int columns = 0;
  for (const Node& e : ChildElements(X)) {
    if (!IsReference(e) && !IsShown(e)) continue;
    ++columns;
    headings += Line("<th>" + ColumnHeading(e) + "</th>", 0);
    // References contribute their first shown child's absolute path, and an empty path gives an
    // empty cell.
    values += ValueCell(ColumnPath(e));
  }
  out += headings;
  out += Line("</tr>", -1);
  out += Line("<tr>", 1);
  out += values;
  out += Line("</tr>", -1);
  out += AddressRows(X, columns);
  out += AggregateRows(X, columns);
  out += DetailRows(X, columns);
  out += Line("</table>", -1);
  return out;
}

// Repeated groups: one detail table for the first element of each.
QString StylesheetWriter::DetailRows(const Node& X, int Columns) {
  QString out;
  QStringList seen;
  for (const Node& e : ChildElements(X)) {
    const QString path = NodePath(e);
    // The path is recorded before the skip test, so only the first element at each path can get a
    // table; the second InvoiceLineRet is skipped as already seen.
    const bool wasSeen = seen.contains(path);
    if (!wasSeen) seen.append(path);
    if (wasSeen || !IsRepeated(e) || IsReference(e) || IsAddress(e) || IsTextField(e)) continue;
    out += Line("<tr>", 1);
    out += Line("<td colspan=" + Quote(QString::number(Columns)) + ">", 1);
    out += DetailTable(e);
    out += Line("</td>", -1);
    out += Line("</tr>", -1);
  }
  return out;
}

// The columns of every element of the group, merged in order, and one row per element.
QString StylesheetWriter::DetailTable(const Node& X) {
  // The base is the group's absolute path, for example "//InvoiceRet/InvoiceLineRet";
  // GroupElements reads every element at that path, not just X.
  const QString base = NodePath(X);
  RepItems columns;
  for (const Node& g : GroupElements(X)) {
    QString previous;
    for (const Node& e : ChildElements(g)) {
      if (!IsReference(e) && !IsShown(e)) continue;
      // Makes the absolute path relative to each row of the for-each:
      // "//InvoiceRet/InvoiceLineRet/ItemRef/FullName" becomes "./ItemRef/FullName".
      const QString name = QString(ColumnPath(e)).replace(base, QStringLiteral("."), Qt::CaseSensitive);
      // The first heading seen for a name is kept. previous is the last column of this element, so
      // a column missing from earlier lines is placed after its neighbour. For example, lines with
      // [Item, Amount] and [Item, Desc, Amount] give Item, Desc, Amount.
      columns.Add(name, ColumnHeading(e), previous);
      previous = name;
    }
  }
  QString out = Line("<table class=" + Quote("table_dtl") + " border=" + Quote("1") + ">", 1);
  out += Line("<tr>", 1);
  QString headings;
  QString values;
  for (const RepItem* column : columns) {
    headings += Line("<th>" + column->Heading() + "</th>", 0);
    values += ValueCell(column->Name());
  }
  out += headings;
  out += Line("</tr>", -1);
  // One row is written for each group element, with its values read relative to that element.
  out += Line("<xsl:for-each select=" + Quote(EscapeXml(base)) + ">", 0);
  out += Line("<tr>", 0);
  out += values;
  out += Line("</tr>", 0);
  out += Line("</xsl:for-each>", 0);
  // The nested passes look only at X's own children, but use the detail table's column count.
  out += AddressRows(X, columns.Count());
  out += AggregateRows(X, columns.Count());
  out += DetailRows(X, columns.Count());
  out += Line("</table>", -1);
  return out;
}

// The tag table's heading, escaped; a non-breaking space for an element the table lacks.
QString StylesheetWriter::TagHeading(const Node& E) const {
  if (mTags) {
    // The key is the request type number followed by the path: 7 and "//InvoiceRet/Memo" give
    // "7//InvoiceRet/Memo".
    if (const QBXMLTagPtr row = mTags->Item(QString::number(mRequestType) + NodePath(E)))
      return EscapeXml(row->UserHeading());
  }
  return QStringLiteral("&#160;");
}

QString StylesheetWriter::ColumnHeading(const Node& E) const {
  // A text field heads its own column, and a reference is headed by its first shown child; with
  // neither, the result is empty.
  if (IsTextField(E)) return TagHeading(E);
  const Node x = FirstShownChild(E);
  return x.isNull() ? QString() : TagHeading(x);
}

QString StylesheetWriter::ColumnPath(const Node& E) const {
  // This matches ColumnHeading case by case, so each heading and its value always come from the
  // same element.
  if (IsTextField(E)) return NodePath(E);
  const Node x = FirstShownChild(E);
  return x.isNull() ? QString() : NodePath(x);
}

// The record's elements at E's place in the tree: same names, step by step from the record.
QList<Node> StylesheetWriter::GroupElements(const Node& E) const {
  // "/InvoiceLineRet/ItemRef" becomes two steps. The record itself has no steps, gives an empty
  // list and is never repeated.
  const QStringList steps = GroupPath(E).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (steps.isEmpty()) return {};
  QList<Node> current{mNode};
  for (const QString& step : steps) {
    QList<Node> next;
    for (const Node& parent : current)
      for (const Node& child : ChildElements(parent))
        if (child.name() == step) next.append(child);
    current.swap(next);
  }
  return current;
}

}  // namespace

QString NodePath(const Node& Element) {
  const Node parent = Element.parent();
  // The recursion stops at a parent that is null or not an element, for example the document node,
  // which gives "//" and the name. Names are not escaped here, and callers escape them.
  if (parent.isNull() || parent.type() != platform::xml::ElementNode)
    return QStringLiteral("//") + Element.name();
  return NodePath(parent) + QLatin1Char('/') + Element.name();
}

QString GroupPath(const Node& Element) {
  const QString path = NodePath(Element);
  // The search starts at index 2 to skip the leading "//": "//InvoiceRet/InvoiceLineRet" finds the
  // slash at 12 and gives "/InvoiceLineRet".
  const qsizetype slash = path.indexOf(QLatin1Char('/'), 2);
  return slash < 0 ? QString() : path.mid(slash);
}

QString EscapeXml(const QString& Text) {
  QString out;
  out.reserve(Text.size());
  // Each input character is handled once, so the "&" of an entity written here is never escaped
  // again: "a<b" becomes "a&lt;b".
  for (const QChar c : Text) {
    switch (c.unicode()) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      case '\'': out += QLatin1String("&apos;"); break;
      case '"': out += QLatin1String("&quot;"); break;
      default: out += c;
    }
  }
  return out;
}

QString NoteText(const QString& RequestName) {
  // RequestName is joined in unescaped; the writer escapes the whole sentence before placing it in
  // the script.
  return QStringLiteral("If you had QuickBooks 2004, and open, Vorlane would click through to "
                        "QuickBooks and display the actual ") +
         RequestName + QStringLiteral(", inside QuickBooks.");
}

RepItem* RepItems::Add(const QString& Name, const QString& Heading, const QString& After) {
  // A duplicate name returns the existing column, with its heading, index and place unchanged.
  if (RepItem* present = Item(Name)) return present;
  auto item = std::make_unique<RepItem>();
  item->setIndex(NextIndex());
  item->setName(Name);
  item->setHeading(Heading);
  // A name made only of spaces counts as blank, so the column goes at the end.
  if (After.trimmed().isEmpty()) return Append(std::move(item), Name);
  return InsertAfter(After, std::move(item), Name);
}

QString StylesheetText(const Node& Record, int RequestType, const QString& RequestName, bool Old,
                       const QBXMLTags* Tags) {
  // A null record gives an empty string and no writer is made.
  if (Record.isNull()) return {};
  return StylesheetWriter(Record, RequestType, RequestName, Old, Tags).WriteStylesheet();
}

}  // namespace vorlane
