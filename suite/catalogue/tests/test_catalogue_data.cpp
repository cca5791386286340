// The stored catalogue data as the library hands it out: every request and modify template and
// the tag control file, checked for the form the link server and the tag table loader rely on.
#include "kordocs/Documents.h"
#include "kordocs/EnumStrings.h"
#include "platform/xml/XmlDocument.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace kordocs {
namespace {

using platform::xml::Document;
using platform::xml::Node;

// Only iterated, never indexed, so the order matters only for the order of storedTemplates.
const QStringList kVersions = {"1.0", "1.1", "2.0", "2.1", "3.0", "CA2.0", "CA3.0"};

// Templates of these two versions are expected to have no XML declaration head (except Host) and
// no OwnerID element.
bool firstGeneration(const QString& version) { return version == "1.0" || version == "1.1"; }

// Assumes the values from rtACCT to rtTIME form an unbroken run; the display and host types lie
// outside that run and are appended.
std::vector<RequestTypes> allRequestTypes() {
  std::vector<RequestTypes> types;
  for (int t = rtACCT; t <= rtTIME; ++t) types.push_back(static_cast<RequestTypes>(t));
  types.insert(types.end(), {rtTXNDISPLAY, rtHOST, rtLIST});
  return types;
}

// List, item and special types are not transaction queries; every other type is. This decides
// which filter elements a template must hold.
bool isTransactionQuery(RequestTypes type) {
  switch (type) {
    case rtACCT: case rtCUS: case rtEMPLOYEE: case rtITMNONINV: case rtITMOTHCHG: case rtITM:
    case rtITMSVC: case rtOTHER: case rtSTAX: case rtVENDOR: case rtITMFIX: case rtITMGROUP:
    case rtITMINV: case rtITMASS: case rtTXNDISPLAY: case rtHOST: case rtLIST:
      return false;
    default:
      return true;
  }
}

// modify separates the ModXML text from the RequestXML text of the same type and version.
struct StoredTemplate {
  RequestTypes type;
  QString version;
  bool modify;
  QString element;  // QueryName or ModName of the type
  QString text;
};

// Every template, reached as the link server reaches it: the code of each request type in each
// version from the vocabulary, then the stored text of that code.
const std::vector<StoredTemplate>& storedTemplates() {
  // Built once, on first use, and shared by every test. The if-initialisers skip any code or
  // modify code that converts to false, so SalesOrder in 1.0, whose code is 0, adds no entry.
  static const std::vector<StoredTemplate> all = [] {
    std::vector<StoredTemplate> out;
    const EnumStrings names;
    const Documents documents;
    for (RequestTypes type : allRequestTypes()) {
      for (const QString& version : kVersions) {
        if (const RequestCodes code = names.GetCode(type, version)) {
          out.push_back({type, version, false, names.QueryName(type), documents.RequestXML(code, CallerCode)});
        }
        if (const ModCodes mod = names.GetMod(type, version)) {
          out.push_back({type, version, true, names.ModName(type), documents.ModXML(mod, CallerCode)});
        }
      }
    }
    return out;
  }();
  return all;
}

QString describe(const StoredTemplate& t) {
  // Gives, for example, "InvoiceQueryRq 2.1" as the trace label.
  return QStringLiteral("%1 %2").arg(t.element, t.version);
}

// Keeps only element children, so the frame checks count elements alone, and text or comments
// between them do not matter.
QList<Node> childElements(const Node& node) {
  QList<Node> out;
  for (const Node& child : node.childNodes()) {
    if (child.type() == platform::xml::ElementNode) out << child;
  }
  return out;
}

// The request element of a parsed template, or a null node when the frame around it is wrong.
Node requestElement(const Document& doc) {
  // The root must be QBXML with exactly one element child, QBXMLMsgsRq, which in turn holds
  // exactly one element. Anything else gives a null node, which the tests assert against.
  const Node root = doc.documentElement();
  const QList<Node> sets = childElements(root);
  if (root.name() != "QBXML" || sets.size() != 1 || sets[0].name() != "QBXMLMsgsRq") return Node();
  const QList<Node> requests = childElements(sets[0]);
  return requests.size() == 1 ? requests[0] : Node();
}

// The link server empties every value that is its element's only child ...
void clearValues(Node node) {
  // The children are copied into a list before anything is changed below.
  const QList<Node> children = [&] {
    QList<Node> list;
    for (const Node& c : node.childNodes()) list << c;
    return list;
  }();
  // Only elements are processed. A text or comment node passed in through the recursion is left as
  // it is.
  if (node.type() != platform::xml::ElementNode) return;
  // Only a lone text child counts as a value. An element with element children is recursed into
  // instead, so its direct text nodes are not emptied.
  if (children.size() == 1 && children[0].type() == platform::xml::TextNode) {
    Node(children[0]).setText(QString());
    return;
  }
  for (const Node& child : children) clearValues(child);
}

// An element counts as empty if it has no children or only one empty text child, which is the
// state clearValues leaves behind.
bool emptyElement(const Node& node) {
  if (node.type() != platform::xml::ElementNode) return false;
  const Node first = node.firstChild();
  return first.isNull() || (first.nextSibling().isNull() && first.type() == platform::xml::TextNode &&
                            first.text().isEmpty());
}

// ... and removes every comment and every element left empty, from the leaves upward.
void prune(Node node) {
  // Walks backwards and takes the previous sibling before any removal, so removing the current
  // child does not break the walk.
  for (Node child = node.lastChild(); !child.isNull();) {
    const Node previous = child.previousSibling();
    if (child.type() == platform::xml::CommentNode) {
      node.removeChild(child);
    } else {
      // The subtree is pruned first and the child tested again afterwards, so a parent whose
      // children were all removed goes in the same pass. TxnDateRangeFilter with two emptied dates
      // loses both dates and is then removed itself.
      if (!emptyElement(child)) prune(child);
      if (emptyElement(child)) node.removeChild(child);
    }
    child = previous;
  }
}

// Expects 225 request templates and 10 modify templates; the 10 matches the ten type/version pairs
// with a modify code.
TEST(CatalogueData, EveryRequestAndModifyCodeHasItsTemplate) {
  int requests = 0, modifies = 0;
  for (const StoredTemplate& t : storedTemplates()) {
    EXPECT_FALSE(t.text.isEmpty()) << describe(t).toStdString();
    (t.modify ? modifies : requests) += 1;
  }
  EXPECT_EQ(requests, 225);
  EXPECT_EQ(modifies, 10);
}

TEST(CatalogueData, TemplatesHaveTheirHeadFrameAndRequestElement) {
  int headless = 0;
  for (const StoredTemplate& t : storedTemplates()) {
    SCOPED_TRACE(describe(t).toStdString());
    // Both counts must equal the CRLF count, which rules out any bare LF or bare CR.
    EXPECT_EQ(t.text.count('\n'), t.text.count("\r\n"));
    EXPECT_EQ(t.text.count('\r'), t.text.count("\r\n"));
    EXPECT_TRUE(t.text.endsWith("</QBXML>\r\n"));
    // Templates of the first two versions start directly with the root, except Host, which carries
    // the head in every version.
    if (firstGeneration(t.version) && t.type != rtHOST) {
      ++headless;
      EXPECT_TRUE(t.text.startsWith("<QBXML>\r\n"));
    } else {
      // The head names the template's own version, e.g. <?qbxml version="CA3.0"?> for a CA3.0
      // template.
      EXPECT_TRUE(t.text.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r\n<?qbxml version=\"%1\"?>\r\n")
                                        .arg(t.version)));
    }
    QString error;
    const Document doc = Document::parse(t.text, &error);
    // An ASSERT returns from the whole test body, so the first unparsable template ends the loop.
    ASSERT_FALSE(doc.isNull()) << error.toStdString();
    const Node request = requestElement(doc);
    ASSERT_FALSE(request.isNull());
    EXPECT_EQ(request.parent().attribute("onError"), "stopOnError");
    EXPECT_EQ(request.name(), t.element);
    EXPECT_EQ(request.attribute("requestID"), "UUIDTYPE");
  }
  EXPECT_EQ(headless, 51);
}

// The elements the link server sets are where it looks for them, and absent where it must not
// find them.
TEST(CatalogueData, TemplatesHoldTheElementsTheLinkServerSets) {
  for (const StoredTemplate& t : storedTemplates()) {
    SCOPED_TRACE(describe(t).toStdString());
    const Document doc = Document::parse(t.text);
    const Node request = requestElement(doc);
    ASSERT_FALSE(request.isNull());
    // Looks up a slash-separated path below the request element.
    const auto has = [&](const char* path) { return !request.childByPath(QString::fromLatin1(path)).isNull(); };
    const bool ownerId = !firstGeneration(t.version);
    if (t.modify) {
      // The body of a modify template sits in an element named after the base name plus "Mod",
      // e.g. InvoiceMod inside InvoiceModRq.
      const QString mod = EnumStrings().RequestName(t.type) + "Mod";
      for (const char* leaf : {"TxnID", "EditSequence", "IsToBePrinted"}) {
        EXPECT_FALSE(request.childByPath(mod + "/" + leaf).isNull()) << leaf;
      }
    } else if (t.type == rtHOST) {
      // The Host request must have no children, and the text check also fixes its exact
      // self-closing form.
      EXPECT_FALSE(request.hasChildNodes());
      EXPECT_TRUE(t.text.contains("<HostQueryRq requestID=\"UUIDTYPE\"/>"));
    } else if (t.type == rtTXNDISPLAY) {
      EXPECT_TRUE(has("TxnDisplayModType") && has("TxnID"));
    } else if (t.type == rtLIST) {
      EXPECT_TRUE(has("ListDisplayModType") && has("ListID"));
    } else if (isTransactionQuery(t.type)) {
      EXPECT_TRUE(has("ModifiedDateRangeFilter/FromModifiedDate") && has("ModifiedDateRangeFilter/ToModifiedDate"));
      EXPECT_TRUE(has("TxnDateRangeFilter/FromTxnDate") && has("TxnDateRangeFilter/ToTxnDate"));
      EXPECT_TRUE(has("MaxReturned"));
      EXPECT_FALSE(has("ActiveStatus"));
      // IncludeLineItems must be present in every transaction query except TimeTracking; for
      // Charge it appears only in 1.0 and 1.1.
      EXPECT_EQ(has("IncludeLineItems"), t.type != rtTIME && !(t.type == rtCHG && !firstGeneration(t.version)));
      // OwnerID appears only from 2.0 on and never for TimeTracking; among the list queries,
      // SalesTaxCode is the exception instead.
      EXPECT_EQ(has("OwnerID"), ownerId && t.type != rtTIME);
    } else {
      // List templates hold the modified-date bounds and ActiveStatus as direct children, not
      // under a range filter.
      EXPECT_TRUE(has("FromModifiedDate") && has("ToModifiedDate") && has("MaxReturned") && has("ActiveStatus"));
      EXPECT_FALSE(has("IncludeLineItems"));
      EXPECT_EQ(has("OwnerID"), ownerId && t.type != rtSTAX);
    }
  }
}

// Every template must consist only of placeholder values, comments and structure, so that clearing
// and pruning leave an empty QBXML root.
TEST(CatalogueData, EmptyingAndPruningATemplateLeavesOnlyTheRoot) {
  for (const StoredTemplate& t : storedTemplates()) {
    SCOPED_TRACE(describe(t).toStdString());
    const Document doc = Document::parse(t.text);
    clearValues(doc.documentElement());
    prune(doc.documentElement());
    EXPECT_EQ(doc.documentElement().xml(), "<QBXML/>");
  }
}

// The search request the link server builds from the invoice query of 2.1 with a transaction
// date range keeps exactly the values it set, in the template's order.
TEST(CatalogueData, InvoiceQueryBuildsIntoADatedRequest) {
  // After clearValues, five values are set. prune then drops every element still empty and keeps
  // the ones that were set. The expected text shows MaxReturned before the filter, which is the
  // template's order.
  const QString text = Documents().RequestXML(rcINVOICE21, CallerCode);
  const Document doc = Document::parse(text);
  clearValues(doc.documentElement());
  Node request = requestElement(doc);
  ASSERT_EQ(request.name(), "InvoiceQueryRq");
  request.childByPath(u"TxnDateRangeFilter/FromTxnDate").setText("2004-01-01");
  request.childByPath(u"TxnDateRangeFilter/ToTxnDate").setText("2004-03-31");
  request.childByPath(u"IncludeLineItems").setText("1");
  request.childByPath(u"MaxReturned").setText("5000");
  request.childByPath(u"OwnerID").setText("0");
  prune(doc.documentElement());
  EXPECT_EQ(request.xml(),
            "<InvoiceQueryRq requestID=\"UUIDTYPE\"><MaxReturned>5000</MaxReturned><TxnDateRangeFilter>"
            "<FromTxnDate>2004-01-01</FromTxnDate><ToTxnDate>2004-03-31</ToTxnDate></TxnDateRangeFilter>"
            "<IncludeLineItems>1</IncludeLineItems><OwnerID>0</OwnerID></InvoiceQueryRq>");
}

// Every element with non-blank direct text must hold a known data-type word and no comment beside
// it. found is a set, so the totals count templates, not occurrences.
TEST(CatalogueData, PlaceholdersAreDataTypesInTheExpectedNumberOfTemplates) {
  const EnumStrings names;
  QMap<QString, int> templatesHolding;
  for (const StoredTemplate& t : storedTemplates()) {
    SCOPED_TRACE(describe(t).toStdString());
    const Document doc = Document::parse(t.text);
    QSet<QString> found;
    for (const Node& element : doc.documentElement().getElementsByTagName("*")) {
      QString value;
      bool comment = false;
      for (const Node& child : element.childNodes()) {
        // Text pieces are trimmed and joined, so an element holding only whitespace counts as
        // having no value.
        if (child.type() == platform::xml::TextNode) value += child.text().trimmed();
        if (child.type() == platform::xml::CommentNode) comment = true;
      }
      if (value.isEmpty()) continue;
      EXPECT_FALSE(comment) << element.name().toStdString() << " holds a comment beside its value";
      EXPECT_NE(names.DataTypeCode(value), qbxNONE) << value.toStdString();
      found.insert(value);
    }
    if (t.type == rtHOST) {
      EXPECT_TRUE(found.isEmpty());
    }
    for (const QString& word : found) ++templatesHolding[word];
  }
  // TIMEINTERVALTYPE is missing because no template holds it, and the map must match exactly.
  const QMap<QString, int> expected = {
      {"IDTYPE", 228},     {"STRTYPE", 224},  {"ENUMTYPE", 218},  {"INTTYPE", 214},    {"DATETIMETYPE", 163},
      {"DATETYPE", 159},   {"GUIDTYPE", 155}, {"BOOLTYPE", 125},  {"AMTTYPE", 24},     {"QUANTYPE", 10},
      {"PRICETYPE", 10},   {"PERCENTTYPE", 7}, {"FLOATTYPE", 4}};
  EXPECT_EQ(templatesHolding, expected);
}

// --- the tag control file ---

QList<QStringList> controlRows() {
  // Rows are separated by a lone CR and fields by a tab.
  QList<QStringList> rows;
  for (const QString& row : Documents().ControlFile(CallerCode).split('\r')) rows << row.split('\t');
  return rows;
}

TEST(CatalogueData, ControlFileHasItsRowsFieldsAndHeading) {
  const QString text = Documents().ControlFile(CallerCode);
  // The last field of a row is a version flag, so this check shows there is no trailing CR; one
  // would add an empty one-field row and fail the 18-field check.
  EXPECT_FALSE(text.contains('\n'));
  EXPECT_TRUE(text.endsWith("\tTRUE") || text.endsWith("\tFALSE"));
  const QList<QStringList> rows = controlRows();
  // One heading row plus 2178 data rows.
  ASSERT_EQ(rows.size(), 2179);
  for (int i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].size(), 18) << "row " << i + 1;
  // The heading fixes the column order. The version flags are not in version order, which is why
  // kFlagColumn maps each version to its field index.
  EXPECT_EQ(rows[0], QStringList({"Code", "Reference", "Default Sequence", "Sequence", "Tag Name",
                                  "Default Heading", "Level", "User Heading", "Searchable", "Search Group",
                                  "Version 2_1", "Version 2_0", "Version 1_1", "Version 1_0", "DataType",
                                  "Version 3_0", "Version CA2_0", "Version CA3_0"}));
}

// Field index of each version flag.
const QHash<QString, int> kFlagColumn = {{"2.1", 10}, {"2.0", 11}, {"1.1", 12}, {"1.0", 13},
                                         {"3.0", 15}, {"CA2.0", 16}, {"CA3.0", 17}};

// Item rows (type 14) may start from any of these return elements instead of ItemRet.
const QStringList kItemReturns = {"ItemServiceRet", "ItemNonInventoryRet", "ItemOtherChargeRet",
                                  "ItemInventoryRet", "ItemInventoryAssemblyRet", "ItemFixedAssetRet",
                                  "ItemSubtotalRet", "ItemDiscountRet", "ItemPaymentRet",
                                  "ItemSalesTaxRet", "ItemSalesTaxGroupRet", "ItemGroupRet"};

// Starts at index 1 to skip the heading row.
TEST(CatalogueData, ControlRowsAgreeWithTheVocabulary) {
  const EnumStrings names;
  QSet<QString> seen;
  const QList<QStringList> rows = controlRows();
  ASSERT_EQ(rows.size(), 2179);
  for (int i = 1; i < rows.size(); ++i) {
    const QStringList& f = rows[i];
    SCOPED_TRACE(f.join(" | ").toStdString());
    const auto code = static_cast<RequestTypes>(f[0].toInt());
    // Only codes up to rtSLSTAXPAYCHECK may appear, so the display and host types never occur.
    ASSERT_TRUE(code >= rtACCT && code <= rtSLSTAXPAYCHECK);
    EXPECT_EQ(f[1], names.ResponseName(code));
    // The tag name is a path such as "//InvoiceRet/CustomerRef/FullName". Dropping "//" gives
    // three steps, and Level must be the depth below the return element, here "2".
    const QStringList steps = f[4].mid(2).split('/');
    ASSERT_TRUE(f[4].startsWith("//") && steps.size() > 1);
    if (code == rtITM) {
      EXPECT_TRUE(kItemReturns.contains(steps[0]));
    } else {
      EXPECT_EQ(steps[0], names.ReturnName(code));
    }
    EXPECT_EQ(f[6], QString::number(steps.size() - 1));
    // The same tag name may not appear twice for one code.
    EXPECT_FALSE(seen.contains(f[0] + f[4])) << "repeated";
    seen.insert(f[0] + f[4]);
    EXPECT_EQ(f[3], "0");
    EXPECT_EQ(f[7], "");
    EXPECT_NE(names.DataTypeCode(f[14]), qbxNONE);
    // A searchable row must belong to the Names or Text group, and a non-searchable row to no
    // group; Names rows must be strings.
    EXPECT_TRUE((f[8] == "TRUE" && (f[9] == "Names" || f[9] == "Text")) || (f[8] == "FALSE" && f[9].isEmpty()));
    if (f[9] == "Names") {
      EXPECT_EQ(f[14], "STRTYPE");
    }
    bool anywhere = false;
    for (const QString& version : kVersions) {
      const QString flag = f[kFlagColumn[version]];
      EXPECT_TRUE(flag == "TRUE" || flag == "FALSE");
      if (flag == "TRUE") {
        anywhere = true;
        // A version flag may be TRUE only where the type has a template in that version.
        EXPECT_NE(names.GetCode(code, version), rcNONE) << "flagged in " << version.toStdString();
      }
    }
    EXPECT_TRUE(anywhere);
  }
}

// Expected counts for one code: all rows, default columns and searchable rows.
struct CodeCounts {
  int rows, defaults, searchable;
  const char* defaultColumns;  // "path|heading;..." in column order
};

// The row counts add up to 2178, which is every data row, and the searchable counts add up to 602,
// which is the Names plus Text total. Type 14 has no default columns, so its string is empty.
const QMap<int, CodeCounts> kPerCode = {
    {1, {30, 5, 8, "FullName|Full Name;AccountNumber|Account Number;Balance|Balance;TotalBalance|Total Balance;"
                   "LastCheckNumber|Last Check Number"}},
    {2, {85, 7, 22, "TxnDate|Transaction Date;DueDate|Due Date;TxnNumber|Transaction Number;VendorRef/FullName|"
                    "Vendor Full Name;AmountDue|Amount Due;OpenAmount|Open Amount;RefNumber|Reference Number"}},
    {3, {57, 8, 10, "TxnDate|Transaction Date;DueDate|Due Date;TxnNumber|Transaction Number;CustomerRef/FullName|"
                    "Customer Full Name;Amount|Amount;OpenAmount|Open Amount;BalanceRemaining|Balance Remaining;"
                    "RefNumber|Reference Number"}},
    {4, {76, 6, 21, "TxnDate|Transaction Date;RefNumber|Check  Number;PayeeEntityRef/FullName|Payee Full Name;"
                    "Amount|Amount;TxnNumber|Transaction Number;AccountRef/FullName|Account Full Name"}},
    {5, {66, 6, 21, "TxnDate|Transaction Date;TxnNumber|Transaction Number;PayeeEntityRef/FullName|Payee Full Name;"
                    "Amount|Amount;RefNumber|Reference Number;AccountRef/FullName|Account Full Name"}},
    {6, {66, 6, 21, "TxnDate|Transaction Date;TxnNumber|Transaction Number;PayeeEntityRef/FullName|Payee Full Name;"
                    "Amount|Amount;RefNumber|Reference Number;AccountRef/FullName|Account Full Name"}},
    {7, {124, 7, 63, "TxnDate|Transaction Date;DueDate|Due Date;TxnNumber|Transaction Number;CustomerRef/FullName|"
                     "Customer Full Name;TotalAmount|Total Amount;Subtotal|Sub Total;RefNumber|Reference Number"}},
    {8, {85, 4, 19, "FullName|Full Name;AccountNumber|Account Number;Balance|Balance;TotalBalance|Total Balance"}},
    {9, {66, 2, 8, "Name|Name;AccountNumber|Account Number"}},
    {10, {110, 7, 26, "TxnDate|Transaction Date;DueDate|Due Date;TxnNumber|Transaction Number;CustomerRef/FullName|"
                      "Customer Full Name;TotalAmount|Total Amount;Subtotal|Sub Total;RefNumber|Reference Number"}},
    {11, {128, 8, 28, "TxnDate|Transaction Date;DueDate|Due Date;TxnNumber|Transaction Number;CustomerRef/FullName|"
                      "Customer Full Name;Subtotal|Sub Total;AppliedAmount|Applied Amount;BalanceRemaining|"
                      "Balance Remaining;RefNumber|Invoice  Number"}},
    {12, {38, 5, 15, "FullName|Full Name;IsActive|Is Active;SalesOrPurchase/Price|Sales/Purchase Price;Sublevel|"
                     "Sub Level;ParentRef/FullName|Parent Full Name"}},
    {13, {38, 5, 15, "FullName|Full Name;IsActive|Is Active;SalesOrPurchase/Price|Sales/Purchase Price;Sublevel|"
                     "Sub Level;ParentRef/FullName|Parent Full Name"}},
    {14, {320, 0, 109, ""}},
    {15, {38, 5, 15, "FullName|Full Name;IsActive|Is Active;SalesOrPurchase/Price|Sales/Purchase Price;Sublevel|"
                     "Sub Level;ParentRef/FullName|Parent Full Name"}},
    {16, {36, 3, 11, "TxnDate|Transaction Date;RefNumber|Reference Number;TxnNumber|Transaction Number"}},
    {17, {37, 2, 16, "Name|Name;AccountNumber|Account Number"}},
    {18, {115, 6, 23, "TxnDate|Transaction Date;DueDate|Due Date;TxnNumber|Transaction Number;VendorRef/FullName|"
                      "Vendor Full Name;TotalAmount|Total Amount;RefNumber|PO  Number"}},
    {19, {121, 7, 26, "TxnDate|Transaction Date;DueDate|Due Date;TxnNumber|Transaction Number;CustomerRef/FullName|"
                      "Customer Full Name;TotalAmount|Total Amount;Subtotal|Sub Total;RefNumber|Reference Number"}},
    {20, {115, 7, 28, "TxnDate|Transaction Date;DueDate|Due Date;TxnNumber|Transaction Number;CustomerRef/FullName|"
                      "Customer Full Name;TotalAmount|Total Amount;Subtotal|Sub Total;RefNumber|Reference Number"}},
    {21, {8, 4, 2, "Name|Name;IsActive|Is Active;IsTaxable|Is Taxable;Desc|Description"}},
    {22, {47, 3, 10, "Name|Name;AccountNumber|Account Number;Balance|Balance"}},
    {23, {81, 5, 21, "TxnDate|Transaction Date;TxnNumber|Transaction Number;VendorRef/FullName|Vendor Full Name;"
                     "OpenAmount|Open Amount;RefNumber|Reference Number"}},
    {24, {40, 5, 6, "TxnDate|Transaction Date;TxnNumber|Transaction Number;PayeeEntityRef/FullName|Payee Full Name;"
                    "Amount|Amount;RefNumber|Reference Number"}},
    {25, {30, 5, 6, "TxnDate|Transaction Date;TxnNumber|Transaction Number;PayeeEntityRef/FullName|Payee Full Name;"
                    "Amount|Amount;RefNumber|Reference Number"}},
    {26, {33, 2, 10, "TxnDate|Transaction Date;TxnNumber|Transaction Number"}},
    {27, {23, 5, 6, "TxnDate|Transaction Date;TxnNumber|Transaction Number;CustomerRef/FullName|Customer Full Name;"
                    "AccountRef/FullName|Account Full Name;RefNumber|Reference Number"}},
    {28, {74, 5, 21, "TxnDate|Transaction Date;TxnNumber|Transaction Number;VendorRef/FullName|Vendor Full Name;"
                     "TotalAmount|Total Amount;RefNumber|Reference Number"}},
    {29, {61, 5, 10, "TxnDate|Transaction Date;TxnNumber|Transaction Number;CustomerRef/FullName|Customer Full Name;"
                     "TotalAmount|Total Amount;RefNumber|Reference Number"}},
    {30, {30, 5, 5, "TxnDate|Transaction Date;TxnNumber|Transaction Number;PayeeEntityRef/FullName|Payee Full Name;"
                    "Amount|Amount;RefNumber|Reference Number"}},
};

TEST(CatalogueData, ControlFileCountsAndDefaultColumnsPerCode) {
  const EnumStrings names;
  QMap<int, CodeCounts> found;
  QMap<int, QMap<int, QString>> defaults;  // code -> sequence -> "path|heading"
  const QList<QStringList> rows = controlRows();
  for (int i = 1; i < rows.size(); ++i) {
    const QStringList& f = rows[i];
    // QMap::operator[] inserts a value-initialised, all-zero CodeCounts on first access.
    CodeCounts& counts = found[f[0].toInt()];
    ++counts.rows;
    // A non-zero Default Sequence marks a default column, and its value is that column's position.
    if (f[2] != "0") {
      ++counts.defaults;
      const QString returnElement = names.ReturnName(static_cast<RequestTypes>(f[0].toInt()));
      // Strips "//", the return element and the next slash, so "//BillRet/VendorRef/FullName"
      // becomes "VendorRef/FullName".
      const QString path = f[4].mid(QStringLiteral("//").size() + returnElement.size() + 1);
      defaults[f[0].toInt()][f[2].toInt()] = path + "|" + f[5];
    }
    if (f[8] == "TRUE") ++counts.searchable;
  }
  for (auto it = kPerCode.begin(); it != kPerCode.end(); ++it) {
    SCOPED_TRACE(it.key());
    EXPECT_EQ(found[it.key()].rows, it->rows);
    EXPECT_EQ(found[it.key()].defaults, it->defaults);
    EXPECT_EQ(found[it.key()].searchable, it->searchable);
    const QStringList want = QString::fromLatin1(it->defaultColumns).split(';', Qt::SkipEmptyParts);
    QList<int> sequence;  // 1, 2, ... without gaps
    for (int n = 1; n <= want.size(); ++n) sequence << n;
    // QMap keys come sorted, so the sequences must be exactly 1 to n; a gap fails here, and a
    // duplicate overwrites an entry and makes the keys and values disagree with want.
    EXPECT_EQ(defaults[it.key()].keys(), sequence);
    EXPECT_EQ(defaults[it.key()].values(), want);
  }
  // No code outside kPerCode may appear in the file.
  EXPECT_EQ(found.size(), kPerCode.size());
}

TEST(CatalogueData, ControlFileDataTypeAndSearchGroupTotals) {
  QMap<QString, int> types, groups;
  const QList<QStringList> rows = controlRows();
  for (int i = 1; i < rows.size(); ++i) {
    // Every data row is counted by its DataType, and only rows with a non-empty group are counted
    // by group; the type totals add up to 2178.
    ++types[rows[i][14]];
    if (!rows[i][9].isEmpty()) ++groups[rows[i][9]];
  }
  const QMap<QString, int> expected = {
      {"STRTYPE", 945},     {"IDTYPE", 470},  {"AMTTYPE", 166},  {"ENUMTYPE", 119},  {"DATETIMETYPE", 82},
      {"DATETYPE", 74},     {"PRICETYPE", 66}, {"BOOLTYPE", 62},  {"GUIDTYPE", 58},   {"QUANTYPE", 53},
      {"INTTYPE", 34},      {"PERCENTTYPE", 29}, {"FLOATTYPE", 14}, {"TIMEINTERVALTYPE", 6}};
  EXPECT_EQ(types, expected);
  EXPECT_EQ(groups, (QMap<QString, int>{{"Names", 465}, {"Text", 137}}));
}

}  // namespace
}  // namespace kordocs
