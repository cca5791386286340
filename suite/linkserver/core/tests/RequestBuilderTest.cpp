/*
 * Checks how BuildSearchRequest turns a queued Tran into a query in one version's template, and
 * how the template helpers clear, set and prune values. request() fills only the Tran fields the
 * builder reads. built() runs the builder for one version and returns the root's markup, or an
 * empty string when nothing is built. walk() flattens a result into element paths, so the sweep
 * test can match every path against the values it set. The last two tests work on hand-written
 * documents.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "testsupport/QtPrinters.h"

#include "suite/linkserver/core/RequestBuilder.h"

using namespace korqbcom;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// Dates are stored as automation-scale days, as the queue holds them; text, owner and source path
// stay at their defaults.
Tran request(int type, const QString& name, int filter, QDate from, QDate to, int max) {
  Tran tran;
  tran.setRequestType(type);
  tran.setName(name);
  tran.setDateFilter(filter);
  tran.setFromDate(toAutomationDate(from));
  tran.setToDate(toAutomationDate(to));
  tran.setMax(max);
  return tran;
}

// The name comes from the same vocabulary, so the Tran carries the query name that this version
// gives the type.
QString built(int type, int filter, const QString& version, QDate from, QDate to, int max) {
  kordocs::EnumStrings vocabulary;
  vocabulary.setVersion(version);
  kordocs::Documents documents;
  Document doc;
  const auto code = static_cast<kordocs::RequestTypes>(type);
  if (!BuildSearchRequest(request(type, vocabulary.QueryName(code), filter, from, to, max),
                          vocabulary, documents, doc))
    return QString();
  return doc.documentElement().xml();
}

// Every element of the tree below `node`, as "path=text" for leaves and "path" for the others.
void walk(const Node& node, const QString& path, QStringList& out, QStringList& problems) {
  // Comments at any depth are reported as problems, and only element children are walked.
  for (Node child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
    if (child.type() == platform::xml::CommentNode) problems << path + ": comment";
    if (child.type() != platform::xml::ElementNode) continue;
    const QString here = path + "/" + child.name();
    const Node first = child.firstChild();
    // A childless element is reported as empty, and one whose only child is text is a leaf.
    // Anything else, such as text mixed with a comment, is listed by its path and walked.
    if (first.isNull()) {
      problems << here + ": empty";
    } else if (first.type() == platform::xml::TextNode && first.nextSibling().isNull()) {
      if (first.text().isEmpty()) problems << here + ": empty text";
      out << here + "=" + first.text();
    } else {
      out << here;
      walk(child, here, out, problems);
    }
  }
}

}  // namespace

TEST(RequestBuilder, InvoiceQueryWithTransactionDates) {
  // Transaction dates go inside a TxnDateRangeFilter, invoices get IncludeLineItems, OwnerID is 0,
  // and requestID keeps its placeholder.
  EXPECT_EQ(built(kordocs::rtINV, kordocs::dfTRAN, "2.1", QDate(2004, 1, 1), QDate(2004, 3, 31), 5000),
            "<QBXML><QBXMLMsgsRq onError=\"stopOnError\"><InvoiceQueryRq requestID=\"UUIDTYPE\">"
            "<MaxReturned>5000</MaxReturned><TxnDateRangeFilter><FromTxnDate>2004-01-01</FromTxnDate>"
            "<ToTxnDate>2004-03-31</ToTxnDate></TxnDateRangeFilter><IncludeLineItems>1</IncludeLineItems>"
            "<OwnerID>0</OwnerID></InvoiceQueryRq></QBXMLMsgsRq></QBXML>");
}

TEST(RequestBuilder, CustomerQueryWithModifiedDates) {
  // Modified dates sit directly under a customer query with no range element around them, and
  // ActiveStatus is set to All.
  EXPECT_EQ(built(kordocs::rtCUS, kordocs::dfMOD, "3.0", QDate(2004, 1, 1), QDate(2004, 3, 31), 10),
            "<QBXML><QBXMLMsgsRq onError=\"stopOnError\"><CustomerQueryRq requestID=\"UUIDTYPE\">"
            "<MaxReturned>10</MaxReturned><ActiveStatus>All</ActiveStatus>"
            "<FromModifiedDate>2004-01-01</FromModifiedDate><ToModifiedDate>2004-03-31</ToModifiedDate>"
            "<OwnerID>0</OwnerID></CustomerQueryRq></QBXMLMsgsRq></QBXML>");
}

// Every request type in every version and date filter holds the values it is given, their
// parents and nothing else: no comment, no placeholder, no empty element.
TEST(RequestBuilder, EveryTemplateHoldsOnlyTheSetValues) {
  const QStringList versions = {"1.0", "1.1", "2.0", "2.1", "3.0", "CA2.0", "CA3.0"};
  // Template placeholders are upper-case words ending in TYPE, such as UUIDTYPE or STRTYPE.
  const QRegularExpression placeholder("[A-Z]+TYPE");
  // Each path may run only from QBXML down to a query element and then to one of the values set
  // below: max 7, ActiveStatus All, OwnerID 0, or the dates 2001-02-03 and 2005-06-07, either bare
  // or inside their range filter.
  const QRegularExpression allowed(
      "^/QBXML(/QBXMLMsgsRq(/\\w+QueryRq(/MaxReturned=7|/IncludeLineItems=1|/ActiveStatus=All|"
      "/OwnerID=0|/FromTxnDate=2001-02-03|/ToTxnDate=2005-06-07|/FromModifiedDate=2001-02-03|"
      "/ToModifiedDate=2005-06-07|/TxnDateRangeFilter(/FromTxnDate=2001-02-03|/ToTxnDate=2005-06-07)?|"
      "/ModifiedDateRangeFilter(/FromModifiedDate=2001-02-03|/ToModifiedDate=2005-06-07)?)?)?)?$");
  kordocs::Documents documents;
  int builtCount = 0;
  for (const QString& version : versions) {
    kordocs::EnumStrings vocabulary;
    vocabulary.setVersion(version);
    for (int type = kordocs::rtACCT; type <= kordocs::rtTIME; ++type) {
      for (int filter : {kordocs::dfNONE, kordocs::dfTRAN, kordocs::dfMOD}) {
        const auto code = static_cast<kordocs::RequestTypes>(type);
        Document doc;
        // Reversed dates are the request loop's to swap; here they go in as given.
        if (!BuildSearchRequest(request(type, vocabulary.QueryName(code), filter, QDate(2001, 2, 3),
                                        QDate(2005, 6, 7), 7),
                                vocabulary, documents, doc))
          continue;
        ++builtCount;
        const QString where = QString("%1 type %2 filter %3").arg(version).arg(type).arg(filter);
        QStringList elements, problems;
        walk(doc.node(), "", elements, problems);
        EXPECT_TRUE(problems.isEmpty()) << qPrintable(where + ": " + problems.join(", "));
        QString xml = doc.documentElement().xml();
        xml.remove("requestID=\"UUIDTYPE\"");  // the request's attribute keeps the template's text
        // Once the requestID placeholder is removed, any placeholder left means a template value
        // was not cleared.
        EXPECT_FALSE(placeholder.match(xml).hasMatch()) << qPrintable(where);
        for (const QString& element : elements) {
          EXPECT_TRUE(allowed.match(element).hasMatch()) << qPrintable(where + ": " + element);
          // Elements of a filter that was not chosen must not appear: no TxnDate paths unless
          // dfTRAN, and no Modified paths unless dfMOD.
          if (filter != kordocs::dfTRAN) {
            EXPECT_FALSE(element.contains("TxnDate")) << qPrintable(where);
          }
          if (filter != kordocs::dfMOD) {
            EXPECT_FALSE(element.contains("Modified")) << qPrintable(where);
          }
        }
        // Exactly one MaxReturned carries the limit.
        EXPECT_TRUE(elements.filter("/MaxReturned=7").size() == 1) << qPrintable(where);
        if (filter != kordocs::dfNONE) {
          // Set wherever the template offers it: lists have no transaction dates.
          const QString from = filter == kordocs::dfTRAN ? "FromTxnDate" : "FromModifiedDate";
          // Whether the version's raw template for the type contains the From element decides if
          // the date must appear once or not at all.
          const bool offered = documents.RequestXML(vocabulary.GetCode(code), kordocs::CallerCode)
                                   .contains("<" + from + ">");
          EXPECT_EQ(elements.filter(from + "=2001-02-03").size(), offered ? 1 : 0) << qPrintable(where);
        }
      }
    }
  }
  // This floor keeps a builder that refuses every request from passing the sweep by being skipped
  // each time.
  EXPECT_GT(builtCount, 500);
}

TEST(RequestBuilder, TypeWithoutTemplateInTheVersionIsNotBuilt) {
  EXPECT_EQ(built(kordocs::rtSO, kordocs::dfNONE, "2.0", {}, {}, 1), "");  // sales orders from 2.1
  EXPECT_EQ(built(kordocs::rtINV, kordocs::dfNONE, "", {}, {}, 1), "");    // no version yet
}

TEST(TemplateValues, ClearAndPruneLeaveOnlyTheRootWhenNothingIsSet) {
  Document doc = Document::parse(
      "<?xml version=\"1.0\"?><?qbxml version=\"2.0\"?><!-- top --><QBXML>"
      "<QBXMLMsgsRq onError=\"stopOnError\"><FooQueryRq requestID=\"UUIDTYPE\">"
      "<ListID>IDTYPE</ListID><!-- c --><Filter><Name>STRTYPE</Name></Filter>"
      "<Mixed>STRTYPE<!-- keeps its text --></Mixed></FooQueryRq></QBXMLMsgsRq></QBXML>");
  // Leaf placeholders such as Name are emptied, while text mixed with a comment and the requestID
  // attribute keep theirs.
  ClearTemplateValues(doc);
  EXPECT_EQ(doc.node().selectSingleNode("//Mixed").text(), "STRTYPE");
  EXPECT_EQ(doc.node().selectSingleNode("//FooQueryRq").attribute("requestID"), "UUIDTYPE");
  EXPECT_EQ(doc.node().selectSingleNode("//Name").text(), "");

  // With Mixed emptied, no element below the root holds a value.
  doc.node().selectSingleNode("//Mixed").setText("");
  // Pruning works upward: once the leaves go, their parents are empty too, all the way to the
  // root, which stays as an empty element. The onError attribute does not keep its element.
  PruneEmptyElements(doc);
  EXPECT_EQ(doc.documentElement().xml(), "<QBXML/>");
  EXPECT_TRUE(doc.xml().contains("<?qbxml version=\"2.0\"?>"));
  EXPECT_TRUE(doc.xml().contains("<!-- top -->"));  // outside the root, left alone
}

TEST(TemplateValues, SetElementValueFindsNamesOnly) {
  const QString text =
      "<QBXML><QBXMLMsgsRq><BillQueryRq><MaxReturned/><Range><From/></Range><To/></BillQueryRq>"
      "</QBXMLMsgsRq></QBXML>";
  Document doc = Document::parse(text);
  // None of these four calls changes the document. A request name that is not present, a wildcard
  // or a path expression in place of a name matches nothing.
  SetElementValue(doc, "InvoiceQueryRq", "MaxReturned", "", "9");
  SetElementValue(doc, "*", "MaxReturned", "", "9");
  SetElementValue(doc, "BillQueryRq/..//*|//BillQueryRq", "MaxReturned", "", "9");
  SetElementValue(doc, "BillQueryRq", "*", "", "9");
  EXPECT_EQ(doc.documentElement().xml(), text);

  // Spaces around the child name are ignored, and the value is stored as text.
  SetElementValue(doc, "BillQueryRq", "Range", " From ", "<b>&amp;</b>");
  SetElementValue(doc, "BillQueryRq", "Range", "To", "2");  // To is found under the request itself
  // A child found neither under Range nor under the request changes nothing.
  SetElementValue(doc, "BillQueryRq", "Range", "Nowhere", "3");
  EXPECT_EQ(doc.node().selectSingleNode("//From").text(), "<b>&amp;</b>");  // text, not markup
  EXPECT_EQ(doc.node().selectSingleNode("//To").text(), "2");
  EXPECT_TRUE(doc.documentElement().xml().contains("&lt;b&gt;&amp;amp;&lt;/b&gt;"));
}
