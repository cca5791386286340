/*
 * Checks the XML wrapper from several sides. Parsing refuses entity declarations and never fetches
 * DTDs, and errors begin with a line and column. Whitespace-only text is dropped. Edits store
 * values as literal text. XPath and record paths evaluate against a context node. Output can be
 * written with or without a declaration, and typed value readers are covered. Two streaming paths
 * are also tested: forEachRecord and RecordReader, which hand over one record element at a time.
 * The helpers turn node lists into string lists, and the shared kRecords fixture gives the
 * selection tests a known document order.
 */
#include "platform/xml/XmlDocument.h"

#include "testsupport/TempHome.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using namespace platform::xml;

namespace {

// Collects each node's name in list order, so a child sequence can be compared with a single
// QStringList.
QStringList names(const NodeList& list) {
  QStringList out;
  for (const Node& n : list) out << n.name();
  return out;
}

// Collects each node's text(). For an element this is all its descendant text joined in document
// order (see the "one two three" case below).
QStringList texts(const NodeList& list) {
  QStringList out;
  for (const Node& n : list) out << n.text();
  return out;
}

// A parse failure is recorded as a non-fatal expectation carrying the parser's message, but the
// null document is still returned. Tests that cannot continue without a document must ASSERT on it
// afterwards.
Document mustParse(const QString& text) {
  QString error;
  Document doc = Document::parse(text, &error);
  EXPECT_FALSE(doc.isNull()) << error.toStdString();
  return doc;
}

// Two records, the first with two Line amounts and the second with one. In document order the
// TxnID and Amount values run 1, 10, 20, 2, 30, which the union test relies on.
const char* kRecords =
    "<QBXML><QueryRs>"
    "<InvoiceRet><TxnID>1</TxnID><CustomerRef><FullName>Ann</FullName></CustomerRef>"
    "<Line><Amount>10</Amount></Line><Line><Amount>20</Amount></Line></InvoiceRet>"
    "<InvoiceRet><TxnID>2</TxnID><CustomerRef><FullName>Bob</FullName></CustomerRef>"
    "<Line><Amount>30</Amount></Line></InvoiceRet>"
    "</QueryRs></QBXML>";

}  // namespace

// A marker file is reached through three routes: an external general entity, an external DTD
// subset and an external parameter entity. Each parse must fail, and the error text must not
// contain the marker, which would show the file had been read even though parsing failed.
TEST(XmlSafety, ExternalEntitiesAndDtdsAreNotRead) {
  const QString secretPath = vorlane::test::tempRoot() + "/secret.txt";
  QFile secret(secretPath);
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("TOP-SECRET-42 <!ENTITY e 'TOP-SECRET-42'>");
  secret.close();
  const QString url = "file://" + secretPath;

  const QStringList cases = {
      "<!DOCTYPE a [<!ENTITY x SYSTEM '" + url + "'>]><a>&x;<b>&x;</b></a>",
      "<!DOCTYPE a SYSTEM '" + url + "'><a>&e;</a>",
      "<!DOCTYPE a [<!ENTITY % p SYSTEM '" + url + "'> %p;]><a>&e;</a>",
  };
  for (const QString& text : cases) {
    QString error;
    Document doc = Document::parse(text, &error);
    EXPECT_TRUE(doc.isNull()) << text.toStdString();
    EXPECT_FALSE(error.contains("TOP-SECRET")) << error.toStdString();
  }
}

// Entities are never expanded, so a document that declares one is refused rather than kept with
// references that every later read would expand (a few kilobytes can stand for gigabytes).
TEST(XmlSafety, DocumentsThatDeclareOrUseEntitiesAreRefused) {
  // If expanded, 4000 references to a 4000-character entity would give 16,000,000 characters from
  // about 24 KB of input.
  const QString big(4000, QLatin1Char('x'));
  QString quadratic = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY big \"" + big + "\">]>\n<r><R>";
  for (int i = 0; i < 4000; ++i) quadratic += "&big;";
  quadratic += "</R></r>";
  const QString dtd = "<!DOCTYPE r PUBLIC '-//EXAMPLE//DTD R 1.0//EN' 'http://example.invalid/r.dtd'>";
  struct Case {
    QString text;
    QString reason;
  };
  const Case cases[] = {
      {quadratic, "Line 2, column "},
      {quadratic, "declares the entity \"big\""},
      {"<!DOCTYPE r [<!ENTITY % p \"\">]><r><R/></r>", "declares the entity \"p\""},
      {"<!DOCTYPE r [<!ENTITY unused \"\">]><r><R/></r>", "declares the entity \"unused\""},
      // With an external DTD named (and never read) an unknown entity is only a warning to
      // libxml2; it is refused all the same, in text and in attribute values.
      {dtd + "<r><R>&nbsp;</R></r>", "Entity 'nbsp' not defined"},
      {dtd + "<r><R a='&nbsp;'/></r>", "Entity 'nbsp' not defined"},
  };
  // Every case runs through parse on characters, parseBytes on UTF-8 bytes and forEachRecord. The
  // error is cleared before each call so that a message left over from the previous entry point
  // cannot satisfy the check.
  for (const Case& c : cases) {
    QString error;
    EXPECT_TRUE(Document::parse(c.text, &error).isNull()) << c.text.left(80).toStdString();
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    error.clear();
    EXPECT_TRUE(Document::parseBytes(c.text.toUtf8(), &error).isNull());
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    int visits = 0;
    error.clear();
    // The comma expression counts the visit and still returns true. A count of zero shows the
    // refusal comes before any record is handed out.
    EXPECT_FALSE(Document::forEachRecord(c.text, "R", [&](const Node&) { return ++visits, true; }, &error));
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
  }
}

// The qbXML 1.x prologue names a DTD: the document loads, and the DTD is neither fetched nor read
// (a default attribute it declares does not appear).
TEST(XmlSafety, APrologueThatNamesItsDtdLoadsWithoutIt) {
  // The DTD declares a default attribute for the root. Had the file been read, the root would
  // carry "injected".
  const QString dtdPath = vorlane::test::tempRoot() + "/qbxml.dtd";
  QFile dtd(dtdPath);
  ASSERT_TRUE(dtd.open(QIODevice::WriteOnly));
  dtd.write("<!ATTLIST QBXML injected CDATA 'yes'>");
  dtd.close();
  // One address is a remote URL on an invalid domain, the other a file URL to the DTD just
  // written.
  for (const QString& address : {QString("http://developer.example.invalid/qbxml.dtd"), "file://" + dtdPath}) {
    // A bare carriage return ends the declaration line. The body uses the predefined &amp; and
    // &lt;, which must still decode, so refusing declared entities must not touch the built-in
    // ones.
    const QString text = "<?xml version=\"1.0\"?>\r<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' '" +
                         address + "'><QBXML><QBXMLMsgsRs><R a='&amp;'>1 &lt; 2</R></QBXMLMsgsRs></QBXML>";
    const Document doc = mustParse(text);
    ASSERT_FALSE(doc.isNull());
    EXPECT_FALSE(doc.documentElement().hasAttribute("injected"));
    // The root's text is the concatenated text of its descendants, here only R's content.
    EXPECT_EQ(doc.documentElement().text(), "1 < 2");
    EXPECT_EQ(doc.documentElement().selectSingleNode("//R").attribute("a"), "&");
    QStringList seen;
    EXPECT_TRUE(Document::forEachRecord(text, "R", [&](const Node& r) { return seen << r.text(), true; }));
    EXPECT_EQ(seen, QStringList({"1 < 2"}));
  }
}

// Ten levels of tenfold nesting would expand lol9 to 10^9 copies of "lol", 3×10^9 characters. Both
// a refusal with a message and an unexpanded document under 10,000 characters pass.
TEST(XmlSafety, NestedEntityBombIsNotExpanded) {
  QString bomb = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol0 \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    bomb += QString("<!ENTITY lol%1 \"").arg(i);
    for (int k = 0; k < 10; ++k) bomb += QString("&lol%1;").arg(i - 1);
    bomb += "\">";
  }
  bomb += "]><lolz>&lol9;</lolz>";
  QString error;
  Document doc = Document::parse(bomb, &error);
  if (doc.isNull())
    EXPECT_FALSE(error.isEmpty());
  else
    EXPECT_LT(doc.xml().size(), 10000);
}

TEST(XmlLoad, MalformedTextReportsLineAndReason) {
  struct Case {
    const char* text;
    const char* linePrefix;
    const char* reason;
  };
  const Case cases[] = {
      {"<a>\n<b>\n</a>", "Line 3,", "mismatch"},
      {"", "Line 1,", "empty"},
      {"<a/>\n<b/>", "Line 2,", "Extra content"},
      {"<a x='1' x='2'/>", "Line 1,", "redefined"},
      {"<a>\n\n&undefined;</a>", "Line 3,", "undefined"},
      {"<a>\x01</a>", "Line 1,", "Char"},
  };
  for (const Case& c : cases) {
    QString error;
    Document doc = Document::parse(QString::fromUtf8(c.text), &error);
    EXPECT_TRUE(doc.isNull()) << c.text;
    EXPECT_TRUE(error.startsWith(c.linePrefix)) << c.text << " -> " << error.toStdString();
    EXPECT_TRUE(error.contains(c.reason, Qt::CaseInsensitive)) << error.toStdString();
  }
}

// Text made only of space, tab, CR or LF is dropped, unless xml:space="preserve" applies. Text
// holding anything else is kept whole, including its leading and trailing spaces.
TEST(XmlLoad, WhitespaceOnlyTextIsDropped) {
  Document doc = mustParse(
      "<a>\n  <b>x</b>\n  <c> \t\r\n</c>\n  <d xml:space=\"preserve\"> </d><e> y </e>"
      "<f>one <g>two</g> three</f></a>");
  const Node a = doc.documentElement();
  EXPECT_EQ(names(a.childNodes()), QStringList({"b", "c", "d", "e", "f"}));
  // c held only space, tab, CR and LF, so it is left with no children at all.
  EXPECT_FALSE(a.selectSingleNode("c").hasChildNodes());
  EXPECT_EQ(a.selectSingleNode("d").text(), " ");
  EXPECT_EQ(a.selectSingleNode("e").text(), " y ");
  EXPECT_EQ(a.selectSingleNode("f").text(), "one two three");
}

// setText replaces all three children (text, element, text) with one text node. The value is
// stored literally and only escaped on output.
TEST(XmlEdit, SetTextIsNeverMarkup) {
  Document doc = mustParse("<a><b>old<c/>more</b></a>");
  Node b = doc.documentElement().firstChild();
  b.setText("<b>&amp;");
  EXPECT_EQ(b.text(), "<b>&amp;");
  ASSERT_EQ(b.childNodes().count(), 1);
  EXPECT_EQ(b.firstChild().type(), TextNode);
  // The stored "&amp;" is written as "&amp;amp;", and both angle brackets are escaped in text.
  EXPECT_EQ(doc.xml(false), "<a><b>&lt;b&gt;&amp;amp;</b></a>");

  ASSERT_TRUE(b.setAttribute("v", "\"<&>'"));
  // Writing with the declaration and parsing again gives back the exact text and attribute value.
  Document again = mustParse(doc.xml());
  const Node b2 = again.documentElement().firstChild();
  EXPECT_EQ(b2.text(), "<b>&amp;");
  EXPECT_EQ(b2.attribute("v"), "\"<&>'");

  // Empty text removes every child, so b is written self-closing. In the double-quoted attribute,
  // the quote, <, & and > are escaped while the apostrophe is kept.
  b.setText("");
  EXPECT_FALSE(b.hasChildNodes());
  EXPECT_EQ(doc.xml(false), "<a><b v=\"&quot;&lt;&amp;&gt;'\"/></a>");
}

// setText works on a text node and on an attribute node as well as on elements, and always takes
// the value as text.
TEST(XmlEdit, TextNodesAndAttributesTakeValuesAsText) {
  Document doc = mustParse("<a k=\"1\"><b>STRTYPE</b><!--note--></a>");
  Node a = doc.documentElement();
  a.firstChild().firstChild().setText("x<y");
  EXPECT_EQ(a.firstChild().text(), "x<y");
  EXPECT_EQ(a.lastChild().type(), CommentNode);
  EXPECT_EQ(a.lastChild().name(), "#comment");

  // "@k" selects the attribute itself as a node. setText on it changes the attribute's value
  // without markup decoding.
  Node k = a.selectSingleNode("@k");
  ASSERT_EQ(k.type(), AttributeNode);
  k.setText("&z");
  EXPECT_EQ(a.attribute("k"), "&z");
  EXPECT_TRUE(a.hasAttribute("k"));
  EXPECT_FALSE(a.hasAttribute("missing"));
  // A missing attribute reads as an empty string, so only hasAttribute can tell "absent" from
  // "empty".
  EXPECT_EQ(a.attribute("missing"), "");
  // An invalid attribute name is refused with false instead of writing bad markup.
  EXPECT_FALSE(a.setAttribute("bad name", "v"));
}

TEST(XmlSelect, XPathIsRelativeToTheContextNode) {
  Document doc = mustParse(kRecords);
  const NodeList records = doc.node().selectNodes("//InvoiceRet");
  ASSERT_EQ(records.count(), 2);
  const Node second = records.at(1);

  EXPECT_EQ(texts(second.selectNodes("CustomerRef/FullName")), QStringList({"Bob"}));
  EXPECT_EQ(texts(second.selectNodes(".//Amount")), QStringList({"30"}));
  // From the second record, ".." climbs to QueryRs. The first InvoiceRet in document order is then
  // picked, giving TxnID 1.
  EXPECT_EQ(second.selectSingleNode("../InvoiceRet/TxnID").text(), "1");
  // A leading "//" searches the whole document, as XPath says ...
  EXPECT_EQ(texts(second.selectNodes("//FullName")), QStringList({"Ann", "Bob"}));
  // ... while a record path stays inside the record.
  const Path name = Path::forRecord("//InvoiceRet/CustomerRef/FullName");
  ASSERT_TRUE(name.isValid());
  EXPECT_EQ(name.expression(), "descendant-or-self::InvoiceRet/CustomerRef/FullName");
  EXPECT_EQ(second.selectSingleNode(name).text(), "Bob");
  EXPECT_EQ(texts(records.at(0).selectNodes(Path::forRecord("//InvoiceRet/Line/Amount"))),
            QStringList({"10", "20"}));
  // Written as "//Amount", the record path still yields only the first record's 10 and 20, not the
  // 30 from the second record.
  EXPECT_EQ(texts(records.at(0).selectNodes(Path::forRecord("//Amount"))),
            QStringList({"10", "20"}));
  // An expression with a predicate after the leading "//" keeps its "//" and is left as written.
  EXPECT_EQ(Path::forRecord("//a[1]").expression(), "//a[1]");

  // Document order, also for unions.
  EXPECT_EQ(texts(doc.node().selectNodes("//Amount | //TxnID")),
            QStringList({"1", "10", "20", "2", "30"}));
  EXPECT_TRUE(second.selectNodes("Nothing/Here").isEmpty());
  EXPECT_TRUE(second.selectSingleNode("Nothing").isNull());
}

// Syntax errors, non-node results such as count(), unbound variables, unknown functions and the
// namespace axis all give an empty list or a null node rather than an error or crash.
TEST(XmlSelect, InvalidXPathIsHarmless) {
  Document doc = mustParse(kRecords);
  const Node root = doc.documentElement();
  for (const char* bad : {"//[", "foo(", "", "count(//Amount)", "$nothing", "unknown()",
                          "//InvoiceRet[", "namespace::*"}) {
    EXPECT_TRUE(root.selectNodes(bad).isEmpty()) << bad;
    EXPECT_TRUE(root.selectSingleNode(bad).isNull()) << bad;
  }
  // A Path built from a broken expression reports itself invalid, and selecting with it yields
  // nothing.
  const Path broken("//[");
  EXPECT_FALSE(broken.isValid());
  EXPECT_TRUE(root.selectNodes(broken).isEmpty());
  // A default-constructed Node is null, and selecting from it is empty as well.
  EXPECT_TRUE(Node().selectNodes("//a").isEmpty());
  EXPECT_TRUE(Node().selectSingleNode(Path("a")).isNull());
}

TEST(XmlSelect, ChildByPathWalksChildStepsInDocumentOrder) {
  // The first A has only X. A/B/C must therefore carry on to the second A, and it returns the
  // first C reached in document order.
  Document doc = mustParse("<r><A><X/></A><A><B><C>first</C></B><B><C>second</C></B></A></r>");
  const Node r = doc.documentElement();
  EXPECT_EQ(r.childByPath(u"A/B/C").text(), "first");
  EXPECT_EQ(r.childByPath(u"A").firstChild().name(), "X");
  // Only plain child steps from r count: a missing name, a non-child, "//", a leading or trailing
  // "/" and the empty path all give a null node.
  for (const char* miss : {"A/B/D", "B", "A//C", "/A", "A/", ""})
    EXPECT_TRUE(r.childByPath(QString(miss)).isNull()) << miss;
}

// Matches come in document order with depth first, so the outer a (1) comes before the a nested in
// it (2) and before the one under b (3).
TEST(XmlSelect, ElementsByTagNameInDocumentOrder) {
  Document doc = mustParse("<r><a n='1'><a n='2'/></a><b><a n='3'/></b></r>");
  const Node r = doc.documentElement();
  QStringList order;
  for (const Node& a : r.getElementsByTagName("a")) order << a.attribute("n");
  EXPECT_EQ(order, QStringList({"1", "2", "3"}));
  // From the document node, "*" counts all five elements, the root r included.
  EXPECT_EQ(doc.node().getElementsByTagName("*").count(), 5);
  EXPECT_EQ(r.selectSingleNode("b").getElementsByTagName("a").count(), 1);
  EXPECT_TRUE(r.getElementsByTagName("zz").isEmpty());
}

// A deep clone copies attributes and children and has no parent. A shallow clone keeps the
// attributes only. Editing the deep clone leaves the original's text at "1".
TEST(XmlEdit, CloneRemoveAppend) {
  Document doc = mustParse("<r><a k='v'><b>1</b></a><c/></r>");
  Node r = doc.documentElement();
  Node a = r.firstChild();

  Node deep = a.cloneNode(true);
  Node shallow = a.cloneNode(false);
  EXPECT_TRUE(deep.parent().isNull());
  EXPECT_EQ(deep.xml(), "<a k=\"v\"><b>1</b></a>");
  EXPECT_EQ(shallow.xml(), "<a k=\"v\"/>");
  deep.firstChild().setText("2");
  EXPECT_EQ(a.text(), "1");

  Node c = r.selectSingleNode("c");
  // appendChild returns the appended node, here the detached clone now placed under c.
  EXPECT_EQ(c.appendChild(deep), deep);
  EXPECT_EQ(doc.xml(false), "<r><a k=\"v\"><b>1</b></a><c><a k=\"v\"><b>2</b></a></c></r>");

  // A removed node stays usable and can be put back elsewhere; document order follows the move.
  Node removed = r.removeChild(a);
  ASSERT_EQ(removed, a);
  EXPECT_TRUE(a.parent().isNull());
  // a is no longer r's child, so removing it again returns null.
  EXPECT_TRUE(r.removeChild(a).isNull());
  c.appendChild(a);
  // a now follows the clone inside c, so document order gives "2" before "1".
  EXPECT_EQ(texts(doc.node().selectNodes("//b")), QStringList({"2", "1"}));

  // Moving a node below itself is refused.
  EXPECT_TRUE(a.appendChild(c).isNull());
  EXPECT_TRUE(a.firstChild().appendChild(a).isNull());

  // Both a elements inside c are removed. The shallow clone was never in the tree and keeps its
  // attribute.
  doc.node().selectNodes("//a").removeAll();
  EXPECT_EQ(doc.xml(false), "<r><c/></r>");
  EXPECT_EQ(shallow.attribute("k"), "v");
}

// The list holds r's and a's attributes plus both a elements, one nested inside the other. After
// removeAll, only b and the attribute-free r remain.
TEST(XmlEdit, RemoveAllTakesAttributesAndNestedNodes) {
  Document doc = mustParse("<r x='1'><a y='2'><a/></a><b/></r>");
  const Node r = doc.documentElement();
  r.selectNodes("//@* | //a").removeAll();
  EXPECT_EQ(doc.xml(false), "<r><b/></r>");
}

// Appending a node from another document puts a copy into the target and leaves the source
// unchanged.
TEST(XmlEdit, AppendFromAnotherDocumentCopies) {
  Document source = mustParse("<s><rec>é</rec></s>");
  Document target = Document::create();
  ASSERT_FALSE(target.isNull());
  Node root = target.createElement("Records");
  ASSERT_FALSE(target.node().appendChild(root).isNull());
  // The document node accepts one element child. A second root element is refused with null.
  EXPECT_TRUE(target.node().appendChild(target.createElement("Second")).isNull());

  Node copy = root.appendChild(source.documentElement().firstChild());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(source.xml(false), "<s><rec>é</rec></s>");
  EXPECT_EQ(target.xml(false), "<Records><rec>é</rec></Records>");
  // createElement returns null for a name with a space or with markup characters.
  EXPECT_TRUE(target.createElement("no good").isNull());
  EXPECT_TRUE(target.createElement("<x>").isNull());
}

TEST(XmlWrite, WithAndWithoutDeclaration) {
  Document doc = mustParse(
      "<?xml version=\"1.0\" ?>\n<?qbxml version=\"2.0\"?>\n<QBXML><Rq a=\"1\">x</Rq></QBXML>");
  // xml(true) writes a declaration with version 1.0 and UTF-8 encoding in place of the parsed one,
  // and keeps the processing instruction that follows it.
  EXPECT_EQ(doc.xml(true),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?qbxml version=\"2.0\"?>\n"
            "<QBXML><Rq a=\"1\">x</Rq></QBXML>");
  EXPECT_EQ(doc.xml(false), "<?qbxml version=\"2.0\"?>\n<QBXML><Rq a=\"1\">x</Rq></QBXML>");
  const Node pi = doc.node().firstChild();
  EXPECT_EQ(pi.type(), ProcessingInstructionNode);
  EXPECT_EQ(pi.name(), "qbxml");
  EXPECT_EQ(doc.node().type(), DocumentNode);
  // The XML declaration is not a child: the document node holds only the processing instruction
  // and the root.
  EXPECT_EQ(doc.node().childNodes().count(), 2);
  EXPECT_EQ(doc.documentElement().firstChild().xml(), "<Rq a=\"1\">x</Rq>");
}

TEST(XmlWrite, NonAsciiRoundTrips) {
  // The value includes accented Latin, CJK and a character outside the basic plane, so surrogate
  // pairs must survive parse, output, reparsing and UTF-8 bytes.
  const QString value = QString::fromUtf8("Café Ünïcødé 日本語 😀");
  Document doc = mustParse("<a t=\"" + value + "\">" + value + "</a>");
  EXPECT_EQ(doc.documentElement().text(), value);
  EXPECT_EQ(doc.documentElement().attribute("t"), value);
  Document again = mustParse(doc.xml());
  EXPECT_EQ(again.documentElement().text(), value);
  EXPECT_EQ(again.documentElement().attribute("t"), value);
  Document fromBytes = Document::parseBytes(doc.xml(false).toUtf8());
  EXPECT_EQ(fromBytes.documentElement().text(), value);

  Document latin1 = Document::parseBytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xe9</a>");
  EXPECT_EQ(latin1.documentElement().text(), QString::fromUtf8("café"));
  QString error;
  EXPECT_TRUE(Document::parseBytes("<a>caf\xe9</a>", &error).isNull());
  EXPECT_TRUE(error.startsWith("Line 1,")) << error.toStdString();
}

// A node taken from the tree and a node removed from it keep reading their content after the
// document has been moved out. The moved-from document is null, and the moved-to document can be
// assigned a new parse.
TEST(XmlDocument, NodesStayValidWhenTheDocumentMoves) {
  Document doc = mustParse(kRecords);
  Node record = doc.node().selectSingleNode("//InvoiceRet");
  Node detachedNode = doc.documentElement().removeChild(doc.documentElement().firstChild());
  Document moved = std::move(doc);
  EXPECT_TRUE(doc.isNull());
  EXPECT_EQ(record.childByPath(u"CustomerRef/FullName").text(), "Ann");
  EXPECT_EQ(detachedNode.name(), "QueryRs");
  moved = Document::parse("<fresh/>");
  EXPECT_EQ(moved.documentElement().name(), "fresh");
}

TEST(XmlTypedValues, ReadsNumbersTruthValuesAndDates) {
  bool ok = false;
  EXPECT_DOUBLE_EQ(toDouble(" 1234.50 ", &ok), 1234.5);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(toDouble("-3", &ok), -3.0);
  toDouble("1,234", &ok);
  EXPECT_FALSE(ok);
  toDouble("", &ok);
  EXPECT_FALSE(ok);

  // toBool accepts "true" and "0" with ok set. "yes" is refused, giving false with ok false.
  EXPECT_TRUE(toBool("true", &ok));
  EXPECT_TRUE(ok);
  EXPECT_FALSE(toBool("0", &ok));
  EXPECT_TRUE(ok);
  EXPECT_FALSE(toBool("yes", &ok));
  EXPECT_FALSE(ok);

  // toDate takes a plain date, or the date part of a date-time with offset. It refuses an extra
  // digit and a day/month/year form.
  EXPECT_EQ(toDate("2004-03-09"), QDate(2004, 3, 9));
  EXPECT_EQ(toDate("2004-03-09T10:00:00-08:00"), QDate(2004, 3, 9));
  EXPECT_FALSE(toDate("2004-03-091").isValid());
  EXPECT_FALSE(toDate("09/03/2004").isValid());
}

TEST(XmlSelect, ElementsNamedFindsSeveralNamesInOneWalk) {
  // Each NamedElement's name is the index into this list: Amount 0, FullName 1, p:Memo 2. Matches
  // come in document order from one walk.
  const ElementNames wanted({"Amount", "FullName", "p:Memo"});
  std::vector<NamedElement> found;
  auto seen = [&found] {
    QStringList out;
    for (const NamedElement& f : found) out << QString::number(f.name) + ":" + f.element.text();
    return out;
  };
  Document one = mustParse(kRecords);
  const NodeList invoices = one.node().getElementsByTagName("InvoiceRet");
  invoices.at(0).elementsNamed(wanted, found);
  EXPECT_EQ(seen(), QStringList({"1:Ann", "0:10", "0:20"}));
  // found is cleared at the start of each call, so the first record's matches do not carry over.
  invoices.at(1).elementsNamed(wanted, found);  // storage reused, cleared first
  EXPECT_EQ(seen(), QStringList({"1:Bob", "0:30"}));

  // Another document (another name dictionary), prefixed names, letter case, the node itself.
  Document two = mustParse("<FullName xmlns:p='u'><a><p:Memo>m</p:Memo><fullname>x</fullname>"
                           "<FullName>y</FullName></a></FullName>");
  // The root FullName is not reported, so only elements below the node are matched. Matching is
  // case-sensitive ("fullname" is skipped) and uses the prefixed name, so p:Memo matches.
  two.documentElement().elementsNamed(wanted, found);
  EXPECT_EQ(seen(), QStringList({"2:m", "1:y"}));

  // A built document has no dictionary.
  Document built = Document::create();
  Node root = built.node().appendChild(built.createElement("r"));
  root.appendChild(built.createElement("Amount")).setText("5");
  root.elementsNamed(wanted, found);
  EXPECT_EQ(seen(), QStringList({"0:5"}));
  // A null node leaves found empty, clearing the previous results too.
  Node().elementsNamed(wanted, found);
  EXPECT_TRUE(found.empty());
}

// Each outermost InvoiceRet is handed to the visitor in document order. The nested k='inner'
// element comes as part of record 1 and is never visited on its own.
TEST(XmlRecords, EachRecordIsVisitedOnceInOrderAndLooksAsParsed) {
  const QString text =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<QBXML>\n <A>\n"
      "  <InvoiceRet k='1'>\n   <CustomerRef><FullName>Ann \u00e9\U0001F600</FullName></CustomerRef>\n"
      "   <InvoiceRet k='inner'/>\n  </InvoiceRet>\n </A>\n <B>\n"
      "  <InvoiceRet k='2'><Memo xml:space='preserve'>  </Memo><Memo>  </Memo></InvoiceRet>\n"
      " </B>\n</QBXML>\n";
  QStringList seen;
  // The error starts non-empty, so the later isEmpty check shows success actively clears it.
  QString error = "stale";
  const Path name = Path::forRecord("//InvoiceRet/CustomerRef/FullName");
  EXPECT_TRUE(Document::forEachRecord(text, "InvoiceRet", [&](const Node& record) {
    QStringList children;
    for (const Node& child : record.childNodes()) children << child.name();
    seen << record.attribute("k") + "|" + record.selectSingleNode(name).text() + "|" +
                children.join(",") + "|" + QString::number(record.lastChild().firstChild().isNull());
    return true;
  }, &error));
  EXPECT_TRUE(error.isEmpty());
  // The declared encoding is not applied to text that is already characters; a record inside a
  // record is part of it; white space goes as parse drops it.
  EXPECT_EQ(seen, QStringList({"1|Ann \u00e9\U0001F600|CustomerRef,InvoiceRet|1",
                               "2||Memo,Memo|1"}));
}

TEST(XmlRecords, SeveralRecordNamesComeInDocumentOrder) {
  // Matches below an element already taken as a record are not visited separately, whichever name
  // they match. A name that never occurs (Z) is simply unmatched.
  const QString text =
      "<r><A n='0'/><x><B n='1'><A n='in'/><B n='in'/></B></x><C n='no'/>"
      "<A n='2'><C/></A><B n='3'/></r>";
  struct Case {
    QStringList names;
    QStringList seen;  // name, n attribute and number of children of each record
  };
  const Case cases[] = {
      {{"A", "B"}, {"A0:0", "B1:2", "A2:1", "B3:0"}},
      {{"B", "C", "Z"}, {"B1:2", "Cno:0", "C:0", "B3:0"}},  // A is no record here: its C is one
      {{"A"}, {"A0:0", "Ain:0", "A2:1"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    QStringList seen;
    EXPECT_TRUE(Document::forEachRecord(text, c.names, [&](const Node& record) {
      seen << record.name() + record.attribute("n") + ":" +
                  QString::number(record.childNodes().count());
      return true;
    }));
    EXPECT_EQ(seen, c.seen) << c.names.join(',').toStdString();
  }
}

TEST(XmlRecords, StopsOnRequestAndReportsFaults) {
  int visits = 0;
  // The visitor returns false on its second call, and forEachRecord still reports success after
  // stopping early.
  const auto count = [&visits](const Node&) { return ++visits < 2; };
  const QString three = "<r><R/><R/><R/></r>";
  EXPECT_TRUE(Document::forEachRecord(three, "R", count));
  EXPECT_EQ(visits, 2);

  visits = 0;
  QString error;
  // The third R is never closed. The two complete records are delivered before the fault is
  // reported with its line and column.
  EXPECT_FALSE(Document::forEachRecord("<r><R/><R/><R></r>", "R", [&](const Node&) {
    ++visits;
    return true;
  }, &error));
  EXPECT_EQ(visits, 2);  // the records before the fault
  EXPECT_TRUE(error.startsWith("Line 1, column")) << error.toStdString();

  // Empty text, whitespace only, plain words and an unclosed root all fail with a non-empty error.
  for (const char* bad : {"", "   ", "no xml", "<r><R/>"}) {
    error.clear();
    EXPECT_FALSE(Document::forEachRecord(bad, "R", [](const Node&) { return true; }, &error))
        << bad;
    EXPECT_FALSE(error.isEmpty()) << bad;
  }
  // The same safety as parse: an external entity stays unread.
  const QString secretPath = vorlane::test::tempRoot() + "/record-secret.txt";
  QFile secret(secretPath);
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("TOP-SECRET-42");
  secret.close();
  QString texts;
  // The return value is not checked here. The test only requires that no visited record's text
  // contains the file's marker.
  Document::forEachRecord("<!DOCTYPE r [<!ENTITY x SYSTEM 'file://" + secretPath +
                              "'>]><r><R>&x;</R></r>",
                          "R", [&](const Node& record) {
                            texts += record.text();
                            return true;
                          });
  EXPECT_FALSE(texts.contains("TOP-SECRET"));

  // Nor is an entity bomb expanded.
  QString bomb = "<!DOCTYPE r [<!ENTITY l0 \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    bomb += QString("<!ENTITY l%1 \"").arg(i);
    for (int k = 0; k < 10; ++k) bomb += QString("&l%1;").arg(i - 1);
    bomb += "\">";
  }
  texts.clear();
  // Both text and serialized form of every visited record are summed. Under 10,000 characters
  // means the nested references were never expanded.
  Document::forEachRecord(bomb + "]><r><R>&l9;</R></r>", "R", [&](const Node& record) {
    texts += record.text() + record.xml();
    return true;
  });
  EXPECT_LT(texts.size(), 10000);
}

TEST(XmlRecords, ReadRecordsAreFreedAndPiecesKeepCharactersWhole) {
  // Enough records to span many pieces, and a character outside the basic plane at every offset
  // so that some fall on a piece boundary.
  QString text = "<r>";
  // Each record's V holds a surrogate pair followed by "x" and the record's index, so record i
  // must have exactly that text, and order is checked too.
  const int records = 5000;
  for (int i = 0; i < records; ++i)
    text += QString("<R n='%1'><V>\U0001F600x%1</V></R>\n").arg(i);
  text += "</r>";
  int visits = 0;
  int mostSiblings = 0;
  bool textsWhole = true;
  EXPECT_TRUE(Document::forEachRecord(text, "R", [&](const Node& record) {
    textsWhole &= record.firstChild().text() == QString("\U0001F600x%1").arg(visits);
    ++visits;
    // The sibling count stays small only if earlier records are removed from the tree as reading
    // moves on.
    mostSiblings = std::max(mostSiblings, record.parent().childNodes().count());
    return true;
  }));
  EXPECT_EQ(visits, records);
  EXPECT_TRUE(textsWhole);
  EXPECT_LE(mostSiblings, 3);  // the record before, the white space and this one
}

TEST(XmlRecordReader, ReadsInPiecesAndTellsWhereEachRecordLies) {
  // Records of every size against pieces of every size: characters outside the basic plane, two-
  // and three-byte characters before and inside records, attributes holding ">", an empty record,
  // a record inside a record and a record spanning many pieces.
  QString text = "<?xml version=\"1.0\"?>\n<r a='\u00e9\u4e2d'>";
  const int records = 300;
  for (int i = 0; i < records; ++i) {
    // Every seventh iteration adds a non-record Other element. Every fiftieth, offset by three,
    // the record is self-closing with ">" in an attribute. The rest add extra spaces, a
    // double-quoted ">", a nested R, a spaced closing tag and 0 to 39 copies of é.
    if (i % 7 == 0) text += "<Other>\u00e9\U0001F600</Other>";
    if (i % 50 == 3)
      text += QString("<R n='%1' gt='>'/>").arg(i);
    else
      text += QString("<R  n='%1' q=\"a>b\" ><V>\u4e2d\U0001F600%2</V><R n='in'/></R >\n")
                  .arg(i)
                  .arg(QString(i % 40, u'\u00e9'));
  }
  text += "</r>";

  // Piece sizes run from 1, which splits every multi-unit character and tag, up to 1 << 20, which
  // takes the whole text in one read.
  for (const qsizetype piece : {1, 2, 3, 7, 64, 1000, 1 << 20}) {
    RecordReader reader(text, {"R"});
    QStringList fromRecords;
    QStringList fromSpans;
    int reads = 0;
    RecordReader::Status status = RecordReader::Reading;
    while (status == RecordReader::Reading) {
      // The span locates the record in the original text. Parsing that slice alone must serialize
      // exactly like the record node that was handed over.
      status = reader.read(piece, [&](const Node& record, TextSpan span) {
        fromRecords << record.xml();
        const Document alone = Document::parse(text.mid(span.start, span.length));
        fromSpans << alone.documentElement().xml();
      });
      ++reads;
      // Each read must make progress. Otherwise the loop would exceed one read per character and
      // the assertion would stop it.
      ASSERT_LE(reads, text.size() + 1);
    }
    EXPECT_EQ(status, RecordReader::Finished) << piece;
    EXPECT_EQ(reader.position(), reader.size());
    EXPECT_EQ(fromRecords.size(), records) << piece;
    EXPECT_EQ(fromSpans, fromRecords) << piece;
    // Once finished, further reads keep returning Finished.
    EXPECT_EQ(reader.read(piece, {}), RecordReader::Finished);
  }
}

TEST(XmlRecordReader, RefusesWhatParseRefuses) {
  // These are the inputs parse refuses: a null string, whitespace, a mismatched and an unclosed
  // document, and an entity declaration.
  for (const QString& bad : {QString(), QString("   "), QString("<r><R/><R></r>"), QString("<r><R/>"),
                             QString("<!DOCTYPE r [<!ENTITY x 'y'>]><r><R>&x;</R></r>")}) {
    RecordReader reader(bad, {"R"});
    int visits = 0;
    while (reader.read(2, [&](const Node&, TextSpan) { ++visits; }) == RecordReader::Reading) {
    }
    EXPECT_EQ(reader.status(), RecordReader::Failed) << bad.toStdString();
    QString parseError;
    EXPECT_TRUE(Document::parse(bad, &parseError).isNull());
    EXPECT_EQ(reader.error().isEmpty(), false) << bad.toStdString();
    // At most one record may come out before failure, as with the complete first R in
    // "<r><R/><R></r>".
    EXPECT_LE(visits, 1) << bad.toStdString();
  }
  // Left half-way, the reader frees what it read.
  RecordReader left("<r><R><V>1</V></R><R><V>2</V></R><R>", {"R"});
  // The text stops inside an open R, so after this read the reader is still Reading when it goes
  // out of scope.
  EXPECT_EQ(left.read(20, {}), RecordReader::Reading);
}
