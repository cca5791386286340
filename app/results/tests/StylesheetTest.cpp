// The record data view's stylesheet: whole files compared byte for byte with golden files, each
// also read by the XML loader and rendered through libxslt. VORLANE_UPDATE_GOLDEN=1 rewrites the
// golden files from the code (read every changed one before committing it).

#include "app/model/QBXMLTag.h"
#include "app/results/RecordPage.h"
#include "app/results/ReportStylesheet.h"
#include "app/results/tests/TestFiles.h"
#include "kordocs/Enums.h"
#include "platform/xml/Loader.h"
#include "platform/xml/XmlDocument.h"
#include "testsupport/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::resultstest;
using platform::xml::Document;

namespace {

// The tag table rows the cases name; anything else has no row.
class Headings {
 public:
  // Rows exist only for these paths, so elements such as ListID or TxnID have no row; rename later
  // finds a row by its type code plus path.
  Headings() {
    add(kordocs::rtCUS, "//CustomerRet/Name", "Name");
    add(kordocs::rtCUS, "//CustomerRet/FullName", "Full Name");
    add(kordocs::rtCUS, "//CustomerRet/IsActive", "Is Active");
    add(kordocs::rtCUS, "//CustomerRet/CompanyName", "Company Name");
    add(kordocs::rtCUS, "//CustomerRet/Phone", "Phone");
    add(kordocs::rtCUS, "//CustomerRet/BillAddress/Addr1", "Bill Address 1");
    add(kordocs::rtCUS, "//CustomerRet/BillAddress/City", "Bill City");
    add(kordocs::rtCUS, "//CustomerRet/ShipAddress/Addr1", "Ship Address 1");
    add(kordocs::rtCUS, "//CustomerRet/Contact/ContactName", "Contact Name");
    add(kordocs::rtINV, "//InvoiceRet/CustomerRef/FullName", "Customer");
    add(kordocs::rtINV, "//InvoiceRet/ClassRef/FullName", "Class");
    add(kordocs::rtINV, "//InvoiceRet/TxnDate", "Date");
    add(kordocs::rtINV, "//InvoiceRet/RefNumber", "Invoice No.");
    add(kordocs::rtINV, "//InvoiceRet/InvoiceLineRet/ItemRef/FullName", "Item");
    add(kordocs::rtINV, "//InvoiceRet/InvoiceLineRet/Desc", "Description");
    add(kordocs::rtINV, "//InvoiceRet/InvoiceLineRet/Quantity", "Qty");
    add(kordocs::rtINV, "//InvoiceRet/InvoiceLineRet/Rate", "Rate");
    add(kordocs::rtINV, "//InvoiceRet/InvoiceLineRet/Amount", "Amount");
  }
  // Only the type code, path and heading vary between rows; every other argument is the same fixed
  // value for each row.
  void add(int code, const char* path, const QString& heading) {
    tags.Add(code, QString(), 1, 1, QString::fromLatin1(path), heading, 1, QString(), false,
             QString(), QStringLiteral("STRTYPE"), 0);
  }
  // Finds the row by the decimal type code followed by the path, so a code of 7 with
  // "//CustomerRet/Name" looks up "7//CustomerRet/Name"; the path must have been added by the
  // constructor, because the found item is used without a check.
  void rename(int code, const char* path, const QString& heading) {
    tags.Item(QString::number(code) + QString::fromLatin1(path))->setUserHeading(heading);
  }
  // Handed to StylesheetText by pointer; a rename made here before generating reaches the
  // stylesheet's headings.
  QBXMLTags tags;
};

// One generated stylesheet: golden is the file name under GOLDEN_DIR and also yields the test
// name, while type, name and old go straight to StylesheetText.
struct Case {
  const char* golden;
  int type;
  const char* name;
  // True adds the note script, the note area and the body onload handler.
  bool old;
  // Parsed to build the stylesheet, then written again after a stylesheet processing instruction
  // to render it.
  QString record;
  // Texts the rendered page must hold.
  std::vector<const char*> shown;
};

// Carries an identifier, two times and an edit sequence beside the shown fields, so the
// hidden-text checks have something to miss.
const char* const kCustomer =
    "<CustomerRet><ListID>80000001-1036973989</ListID><TimeCreated>2002-11-10T10:00:00</TimeCreated>"
    "<TimeModified>2003-01-02T10:00:00</TimeModified><EditSequence>1036973989</EditSequence>"
    "<Name>Abercrombie, Kristy</Name><IsActive>true</IsActive></CustomerRet>";

// Left open after RefNumber: each invoice case appends its lines and the closing InvoiceRet tag.
const char* const kInvoiceHead =
    "<InvoiceRet><TxnID>1C3-1041632821</TxnID><EditSequence>1043476267</EditSequence>"
    "<CustomerRef><ListID>800000F3-1036973989</ListID><FullName>Brookside Marine</FullName></CustomerRef>"
    "<TxnDate>2003-01-03</TxnDate><RefNumber>1001</RefNumber>";

// Built once, on the first call, and returned by reference, so the parameterised suite and the
// loops over every case read the same list.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"customer.xsl", kordocs::rtCUS, "Customer", false, kCustomer,
       {"Customer Data View", "Abercrombie, Kristy", "true", "Is Active"}},
      {"customer-old.xsl", kordocs::rtCUS, "Customer", true, kCustomer,
       {"Customer Data View", "Abercrombie, Kristy"}},
      {"five-fields.xsl", kordocs::rtCUS, "Customer", false,
       "<CustomerRet><Name>Abercrombie</Name><FullName>Abercrombie</FullName><IsActive>true</IsActive>"
       "<CompanyName>Abercrombie Ltd</CompanyName><Phone>555-0101</Phone></CustomerRet>",
       {"Abercrombie Ltd", "555-0101", "Company Name"}},
      // A reference, one without a displayable child, a field without a tag table row.
      {"references.xsl", kordocs::rtINV, "Invoice", false,
       "<InvoiceRet><TxnID>1C3-1041632821</TxnID><TimeCreated>2003-01-03T14:27:01</TimeCreated>"
       "<CustomerRef><ListID>800000F3-1036973989</ListID><FullName>Brookside Marine</FullName></CustomerRef>"
       "<ClassRef><ListID>10001-1040000000</ListID><FullName>Commercial</FullName></ClassRef>"
       "<TemplateRef><ListID>10014-1040000000</ListID></TemplateRef>"
       "<TxnDate>2003-01-03</TxnDate><IsPending>false</IsPending></InvoiceRet>",
       {"Brookside Marine", "Commercial", "2003-01-03", "false"}},
      {"address-1.xsl", kordocs::rtCUS, "Customer", false,
       "<CustomerRet><Name>Abercrombie</Name>"
       "<BillAddress><Addr1>5647 Cypress Hill Rd</Addr1><City>Bayshore</City></BillAddress></CustomerRet>",
       {"5647 Cypress Hill Rd", "Bayshore"}},
      {"address-2.xsl", kordocs::rtCUS, "Customer", false,
       "<CustomerRet><Name>Abercrombie</Name>"
       "<BillAddress><Addr1>5647 Cypress Hill Rd</Addr1><City>Bayshore</City></BillAddress>"
       "<ShipAddress><Addr1>12 Harbour Way</Addr1></ShipAddress></CustomerRet>",
       {"5647 Cypress Hill Rd", "12 Harbour Way"}},
      {"address-3.xsl", kordocs::rtCUS, "Customer", false,
       "<CustomerRet><Name>Abercrombie</Name>"
       "<BillAddress><Addr1>5647 Cypress Hill Rd</Addr1></BillAddress>"
       "<ShipAddress><Addr1>12 Harbour Way</Addr1></ShipAddress>"
       "<Address><Addr1>1 Main St</Addr1></Address></CustomerRet>",
       {"5647 Cypress Hill Rd", "12 Harbour Way", "1 Main St"}},
      {"group.xsl", kordocs::rtCUS, "Customer", false,
       "<CustomerRet><Name>Abercrombie</Name>"
       "<Contact><ContactName>Kristy Abercrombie</ContactName>"
       "<ContactAddress><Addr1>5647 Cypress Hill Rd</Addr1></ContactAddress></Contact></CustomerRet>",
       {"Kristy Abercrombie", "5647 Cypress Hill Rd"}},
      {"invoice-one-line.xsl", kordocs::rtINV, "Invoice", false,
       QString(kInvoiceHead) +
           QString("<InvoiceLineRet><TxnLineID>37A</TxnLineID><ItemRef><ListID>1</ListID>"
                   "<FullName>Restocking Fee</FullName></ItemRef><Desc>Restocking Fee</Desc>"
                   "<Amount>409.50</Amount></InvoiceLineRet></InvoiceRet>"),
       {"Restocking Fee", "409.50", "1001"}},
      // Three lines with different columns; the last has a reference without a displayable child.
      {"invoice-lines.xsl", kordocs::rtINV, "Invoice", false,
       QString(kInvoiceHead) +
           QString("<InvoiceLineRet><ItemRef><FullName>Hinges</FullName></ItemRef><Desc>Hinges</Desc>"
                   "<Amount>2730.09</Amount></InvoiceLineRet>"
                   "<InvoiceLineRet><ItemRef><FullName>Door Frame</FullName></ItemRef><Desc>Door Frame</Desc>"
                   "<Quantity>5</Quantity><Amount>1062.80</Amount></InvoiceLineRet>"
                   "<InvoiceLineRet><ItemRef><FullName>Freight</FullName></ItemRef><Rate>40.95</Rate>"
                   "<Amount>40.95</Amount><SalesTaxCodeRef><ListID>8000001E</ListID></SalesTaxCodeRef>"
                   "</InvoiceLineRet></InvoiceRet>"),
       {"Hinges", "Door Frame", "Freight", "1062.80", "40.95", "Qty"}},
  };
  return cases;
}

// Each instance runs one Case from Cases(); the fixture adds no setup of its own.
class StylesheetFiles : public ::testing::TestWithParam<Case> {};

// Renders the stylesheet against the record through the data view's transformation.
QString Render(const QString& stylesheet, const QString& record) {
  // The folder and both files are removed when it goes out of scope, after Html has been read; the
  // record names page.xsl by a relative href, so both files must sit in the same folder.
  QTemporaryDir folder(vorlane::test::tempRoot() + "/render-XXXXXX");
  const QString xsl = folder.path() + "/page.xsl";
  const QString xml = folder.path() + "/page.xml";
  WriteBytes(xsl, stylesheet.toUtf8());
  // The processing instruction links the record to its stylesheet, and its lines end in CRLF like
  // the stylesheet's.
  WriteBytes(xml, ("<?xml version=\"1.0\"?>\r\n<?xml-stylesheet href=\"page.xsl\" type=\"text/xsl\"?>\r\n" +
                   record)
                      .toUtf8());
  RecordPage page;
  QString error;
  // EXPECT rather than ASSERT because gtest's fatal assertions need a void function; a failed load
  // still returns Html, so the later text checks fail too while the error is printed.
  EXPECT_TRUE(page.Load(xml, &error)) << error.toStdString();
  return page.Html();
}

// Generates from the record's root element with the case's type, name and old flag and the given
// tag table.
QString Stylesheet(const Case& c, const QBXMLTags& tags) {
  const Document doc = Document::parse(c.record);
  return StylesheetText(doc.documentElement(), c.type, QString::fromLatin1(c.name), c.old, &tags);
}

}  // namespace

TEST_P(StylesheetFiles, MatchTheirGoldenFileAndRender) {
  const Case& c = GetParam();
  // A fresh table per case keeps every heading exactly as the constructor sets it.
  Headings headings;
  const QString text = Stylesheet(c, headings.tags);
  const QString golden = QStringLiteral(GOLDEN_DIR "/") + c.golden;
  // Only whether the variable is set counts, not its value; the golden file is rewritten before
  // the comparison, which then passes for that run.
  if (qEnvironmentVariableIsSet("VORLANE_UPDATE_GOLDEN")) WriteBytes(golden, text.toUtf8());
  // Compared as byte strings so a mismatch prints both texts; a missing golden file reads as empty
  // and fails.
  EXPECT_EQ(text.toUtf8().toStdString(), ReadBytes(golden).toStdString());

  QString error;
  // The generated text must also load as XML through the platform loader, apart from matching the
  // golden file.
  EXPECT_TRUE(platform::xml::loadTree(text.toUtf8(), nullptr, &error)) << error.toStdString();
  const QString html = Render(text, c.record);
  for (const char* shown : c.shown) EXPECT_TRUE(html.contains(QString::fromUtf8(shown))) << shown;
  // Identifiers, times and edit sequences never show.
  for (const char* hidden : {"1C3-1041632821", "800000F3", "2002-11-10", "1043476267", "1036973989"})
    EXPECT_FALSE(html.contains(QLatin1String(hidden))) << hidden;
}

INSTANTIATE_TEST_SUITE_P(Records, StylesheetFiles, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                           // Drops everything from the first dot and then each hyphen:
                           // "invoice-one-line.xsl" becomes "invoiceoneline", a name of letters
                           // and digits only, as gtest requires.
                           QString name = QString::fromLatin1(info.param.golden).section('.', 0, 0);
                           return name.remove('-').toStdString();
                         });

TEST(Stylesheet, EveryLineEndsWithCrLfAndTheLevelEndsAtZero) {
  Headings headings;
  for (const Case& c : Cases()) {
    const QString text = Stylesheet(c, headings.tags);
    // Every file ends with the closing stylesheet tag followed by one CRLF.
    EXPECT_TRUE(text.endsWith("</xsl:stylesheet>\r\n")) << c.golden;
    // Equal counts mean every newline is preceded by a carriage return, so no line ends in a bare
    // LF.
    EXPECT_EQ(text.count("\r\n"), text.count('\n')) << c.golden;
    // Each file starts its own level: the next one is not indented by what came before.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\"?>\r\n<xsl:stylesheet ")) << c.golden;
  }
}

TEST(Stylesheet, OldAddsTheScriptTheNoteAreaAndTheOnload) {
  Headings headings;
  // A copy of the first case, the customer record; only its old flag changes between the two runs.
  Case c = Cases().front();
  for (bool old : {false, true}) {
    c.old = old;
    const QString text = Stylesheet(c, headings.tags);
    EXPECT_EQ(text.contains("<script language=\"javascript\">"), old);
    EXPECT_EQ(text.contains("<div id=\"div_note\" class=\"note\"></div>"), old);
    EXPECT_EQ(text.contains("<body onload=\"javascript:initnote();\">"), old);
    // Without old the body has no onload, so a plain body tag appears instead.
    EXPECT_EQ(text.contains("<body>"), !old);
  }
}

// Headings and values show on the page exactly as the tag table and the record hold them.
TEST(Stylesheet, AnyHeadingAndNonAsciiTextShowAsTyped) {
  Headings headings;
  // Holds all five characters XML escapes: &, <, >, the double and the single quote.
  const QString awkward = QStringLiteral("A&B <\"x\"> 'y'");
  headings.rename(kordocs::rtCUS, "//CustomerRet/Name", awkward);
  headings.rename(kordocs::rtCUS, "//CustomerRet/IsActive", QStringLiteral("Actif (oui/non) – ça"));
  // No golden file is compared here; old is true, so the page is the old layout.
  const Case c{"", kordocs::rtCUS, "Customer", true,
               QStringLiteral("<CustomerRet><Name>Café Zoë &amp; Søn &lt;1&gt;</Name>"
                              "<IsActive>true</IsActive></CustomerRet>"),
               {}};
  const QString text = Stylesheet(c, headings.tags);
  // Each special character of the heading is written as its entity, exactly once, in the heading
  // cell.
  EXPECT_TRUE(text.contains("<td class=\"th_left\">A&amp;B &lt;&quot;x&quot;&gt; &apos;y&apos;</td>"));
  QString error;
  // ASSERT so a stylesheet that does not parse stops the test before rendering.
  ASSERT_TRUE(platform::xml::loadTree(text.toUtf8(), nullptr, &error)) << error.toStdString();

  QTextDocument shown;
  shown.setHtml(Render(text, c.record));
  // toPlainText turns entities back into characters, so comparing with the raw strings catches
  // both missing and doubled escaping, and shows non-ASCII text survives the UTF-8 round trip.
  const QString plain = shown.toPlainText();
  EXPECT_TRUE(plain.contains(awkward)) << plain.toStdString();
  // The record holds &amp;, &lt; and &gt;, which parsing decodes; the page must show the decoded
  // characters once.
  EXPECT_TRUE(plain.contains(QStringLiteral("Café Zoë & Søn <1>"))) << plain.toStdString();
  EXPECT_TRUE(plain.contains(QStringLiteral("Actif (oui/non) – ça"))) << plain.toStdString();
}

TEST(Stylesheet, AnElementWithoutATagRowGetsANonBreakingSpaceHeading) {
  // An empty table, so no element of the record has a row.
  QBXMLTags none;
  const Case c{"", kordocs::rtCUS, "Customer", false, "<CustomerRet><Name>A</Name></CustomerRet>", {}};
  // &#160; is the numeric reference for a non-breaking space, which fills the heading cell of an
  // element without a row.
  EXPECT_TRUE(Stylesheet(c, none).contains("<td class=\"th_left\">&#160;</td>"));
}

TEST(Stylesheet, PathsOfARecordCopy) {
  const Document doc = Document::parse(
      "<InvoiceRet><InvoiceLineGroupRet><InvoiceLineRet><ItemRef><FullName>x</FullName></ItemRef>"
      "</InvoiceLineRet></InvoiceLineGroupRet></InvoiceRet>");
  const platform::xml::Node record = doc.documentElement();
  const platform::xml::Node name = record.childByPath(u"InvoiceLineGroupRet/InvoiceLineRet/ItemRef/FullName");
  // A node path is "//" followed by each element name from the root down; the group path of the
  // root itself is empty.
  EXPECT_EQ(NodePath(record), "//InvoiceRet");
  EXPECT_EQ(GroupPath(record), "");
  EXPECT_EQ(NodePath(name), "//InvoiceRet/InvoiceLineGroupRet/InvoiceLineRet/ItemRef/FullName");
  // name.parent().parent() is the InvoiceLineRet; its group path lists the elements below the
  // record down to it, without the record.
  EXPECT_EQ(GroupPath(name.parent().parent()), "/InvoiceLineGroupRet/InvoiceLineRet");
  // A detached copy has no parent element either.
  EXPECT_EQ(NodePath(record.cloneNode(true)), "//InvoiceRet");
}

// Add takes a name, a heading and the name of the item it follows; names match without regard to
// case.
TEST(RepItems, NewColumnsGoAfterTheirPredecessorAndPresentOnesStay) {
  RepItems items;
  items.Add("./ItemRef/FullName", "Item", "");
  items.Add("./Desc", "Description", "./ItemRef/FullName");
  items.Add("./Amount", "Amount", "./Desc");
  // Rate follows ItemRef/FullName, so it is placed right after it, ahead of Desc and Amount, while
  // taking the next index, 4.
  items.Add("./Rate", "Rate", "./itemref/fullname");  // the key is case-blind
  // A name already present returns the existing item unchanged: its heading and index stay and
  // nothing is added.
  const RepItem* again = items.Add("./DESC", "Other heading", "");
  EXPECT_EQ(again->Heading(), "Description");
  EXPECT_EQ(again->Index(), 2);
  QStringList order;
  for (const RepItem* item : items) order << item->Name() + "#" + QString::number(item->Index());
  // Iteration follows placement, not index: Rate sits second while carrying index 4.
  EXPECT_EQ(order, QStringList({"./ItemRef/FullName#1", "./Rate#4", "./Desc#2", "./Amount#3"}));

  // Removal also matches case-blind; an absent name removes nothing, leaving three items.
  items.Remove("./rate");
  items.Remove("./absent");
  EXPECT_EQ(items.Count(), 3);
  // Amount is third in order and also carries index 3.
  EXPECT_EQ(items.Item(3)->Name(), "./Amount");
  EXPECT_EQ(items.Item("./nothing"), nullptr);
  items.Clear();
  // Clear resets the index count, so the next item added gets 1 again.
  EXPECT_EQ(items.Add("./Desc", "Description", "")->Index(), 1);
}
