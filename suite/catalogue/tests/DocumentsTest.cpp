/*
 * Tests Documents against the data files its resources were built from, and against EnumStrings.
 * Each template handed out is compared byte for byte with its file under CATALOGUE_DATA_DIR and
 * parsed by shapeOf, and checkTemplate asserts the envelope that all templates share. A missing
 * file only demands empty output, so a partial data set passes as long as at least one template is
 * found. The kTemplates and kModTemplates tables restate which template id and request element
 * each type and version must give, so they cross-check both EnumStrings' code lookups and
 * kTemplateIds in Documents. Further tests pin the caller-code gate, the control file's layout and
 * the texts of Description.
 */
#include "kordocs/Documents.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>

#include "kordocs/EnumStrings.h"

namespace kordocs {
namespace {

// Same versions in the same order as the shared request-type table, so index v here means the same
// version as slot v of TemplateRow::ids.
const std::array<QString, 7> kVersions = {"1.0", "1.1", "2.0", "2.1", "3.0", "CA2.0", "CA3.0"};

// The stored file a document was built from, or a null array when there is none.
QByteArray storedFile(const QString& name) {
  // Reads the source file directly, not the resource, so each comparison checks what was embedded
  // against where it came from.
  QFile file(QStringLiteral(CATALOGUE_DATA_DIR "/") + name);
  // A failed open gives a null array, which checkTemplate tests with isNull to detect a missing
  // file.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

QByteArray templateFile(int id) { return storedFile(QStringLiteral("templates/%1.xml").arg(id)); }

// The parts of a template the link server relies on.
struct Shape {
  bool wellFormed = false;
  QString root;
  int messageSets = 0;
  // Taken from the last QBXMLMsgsRq met at depth 2.
  QString onError;
  QStringList requests;  // the elements inside QBXMLMsgsRq
  // Overwritten by each depth-3 element. With the single request checkTemplate expects, it is that
  // request's id.
  QString requestId;
  int requestChildren = 0;  // elements directly inside the request element
  QString qbxmlVersion;  // from the qbxml instruction, empty when there is none
};

// Tracks element depth while streaming: depth 1 is the root, 2 the message set, 3 each request,
// and 4 the request's children, counted over all requests. readNext stops at the first error, so
// the loop ends and wellFormed records it.
Shape shapeOf(const QString& xml) {
  Shape shape;
  QXmlStreamReader reader(xml);
  int depth = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        if (depth == 1) shape.root = reader.name().toString();
        if (depth == 2 && reader.name() == QLatin1String("QBXMLMsgsRq")) {
          ++shape.messageSets;
          shape.onError = reader.attributes().value("onError").toString();
        }
        if (depth == 3) {
          shape.requests << reader.name().toString();
          shape.requestId = reader.attributes().value("requestID").toString();
        }
        if (depth == 4) ++shape.requestChildren;
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      case QXmlStreamReader::ProcessingInstruction:
        if (reader.processingInstructionTarget() == QLatin1String("qbxml")) {
          // Takes the double-quoted value after version=, so data such as version="2.1" gives 2.1.
          // No match leaves the text empty.
          const QRegularExpression version(R"re(version\s*=\s*"([^"]*)")re");
          shape.qbxmlVersion =
              version.match(reader.processingInstructionData().toString()).captured(1);
        }
        break;
      default:
        break;
    }
  }
  shape.wellFormed = !reader.hasError();
  return shape;
}

// Checks one handed-out template against its stored file and the form every template has.
// Returns whether the file exists (the data set may be incomplete).
bool checkTemplate(const QString& xml, int id, const QString& element, const QString& version) {
  // Labels any failed expectation below with the id, element and version being checked.
  SCOPED_TRACE(QStringLiteral("template %1 (%2 %3)").arg(id).arg(element, version).toStdString());
  const QByteArray file = templateFile(id);
  // A missing file is allowed, but then Documents must hand out nothing for that id either.
  // Returning false keeps it out of the caller's count.
  if (file.isNull()) {
    EXPECT_EQ(xml, "");
    return false;
  }
  // Converts back with Latin-1, the decoding stored uses, so this is an exact byte comparison.
  EXPECT_EQ(xml.toLatin1(), file);  // byte for byte
  EXPECT_TRUE(xml.endsWith("\r\n"));
  // Equal counts mean every LF is preceded by a CR.
  EXPECT_EQ(xml.count('\n'), xml.count("\r\n")) << "every line ends with CR LF";
  // Equal counts mean every CR is followed by an LF.
  EXPECT_EQ(xml.count('\r'), xml.count("\r\n")) << "no CR alone";
  const Shape shape = shapeOf(xml);
  EXPECT_TRUE(shape.wellFormed);
  EXPECT_EQ(shape.root, "QBXML");
  EXPECT_EQ(shape.messageSets, 1);
  EXPECT_EQ(shape.onError, "stopOnError");
  EXPECT_EQ(shape.requests, QStringList{element});
  EXPECT_EQ(shape.requestId, "UUIDTYPE");
  // The version instruction is optional, but when present it must name the version the template is
  // filed under.
  if (!shape.qbxmlVersion.isEmpty()) {
    EXPECT_EQ(shape.qbxmlVersion, version);
  }
  return true;
}

// Templates by request type and version, with the request element each one holds.
struct TemplateRow {
  int type;
  const char* element;
  std::array<int, 7> ids;  // per version of kVersions; 0 for none
};

// A 0 in a slot asserts that GetCode gives rcNONE for that version. For example,
// SalesTaxCodeQueryRq has no Canadian templates, and ItemFixedAssetQueryRq has only 3.0 and CA3.0.
const TemplateRow kTemplates[] = {
    {1, "AccountQueryRq", {275, 258, 240, 221, 345, 376, 402}},
    {24, "BillPaymentCheckQueryRq", {  0,   0, 347, 354, 360, 377, 403}},
    {25, "BillPaymentCreditCardQueryRq", {  0,   0, 348, 355, 361, 378, 404}},
    {2, "BillQueryRq", {276, 259, 241, 223, 344, 379, 405}},
    {3, "ChargeQueryRq", {277, 260, 242, 224, 343, 380, 406}},
    {4, "CheckQueryRq", {278, 261, 243, 225, 342, 381, 407}},
    {5, "CreditCardChargeQueryRq", {279, 262, 244, 226, 341, 382, 408}},
    {6, "CreditCardCreditQueryRq", {280, 263, 245, 227, 340, 383, 409}},
    {7, "CreditMemoQueryRq", {281, 264, 246, 228, 339, 384, 410}},
    {8, "CustomerQueryRq", {300, 305, 310, 315, 338, 385, 411}},
    {26, "DepositQueryRq", {  0,   0, 349, 356, 362, 386, 412}},
    {9, "EmployeeQueryRq", {301, 306, 311, 316, 337, 387, 413}},
    {10, "EstimateQueryRq", {282, 265, 247, 229, 336, 388, 414}},
    {201, "HostQueryRq", {435, 436, 437, 438, 439, 440, 441}},
    {27, "InventoryAdjustmentQueryRq", {  0,   0, 350, 357, 363, 389, 415}},
    {11, "InvoiceQueryRq", {283, 266, 248, 230, 335, 390, 416}},
    {31, "ItemFixedAssetQueryRq", {  0,   0,   0,   0, 451,   0, 452}},
    {32, "ItemGroupQueryRq", {444, 445, 446, 447, 448, 449, 450}},
    {34, "ItemInventoryAssemblyQueryRq", {  0,   0, 460, 461, 462, 463, 464}},
    {33, "ItemInventoryQueryRq", {453, 454, 455, 456, 457, 458, 459}},
    {12, "ItemNonInventoryQueryRq", {284, 267, 249, 231, 334, 391, 417}},
    {13, "ItemOtherChargeQueryRq", {285, 268, 251, 232, 333, 392, 418}},
    {14, "ItemQueryRq", {286, 269, 252, 233, 331, 393, 419}},
    {28, "ItemReceiptQueryRq", {  0,   0,   0,   0, 364,   0, 420}},
    {15, "ItemServiceQueryRq", {287, 270, 253, 234, 332, 394, 421}},
    {16, "JournalEntryQueryRq", {303, 307, 312, 317, 330, 395, 422}},
    {202, "ListDisplayModRq", {  0,   0,   0,   0, 442,   0, 443}},
    {17, "OtherNameQueryRq", {302, 308, 313, 318, 329, 396, 423}},
    {18, "PurchaseOrderQueryRq", {288, 271, 254, 235, 328, 397, 424}},
    {29, "ReceivePaymentQueryRq", {  0, 353, 351, 358, 365, 398, 425}},
    {19, "SalesOrderQueryRq", {  0,   0,   0, 236, 327,   0, 426}},
    {20, "SalesReceiptQueryRq", {289, 272, 255, 237, 326, 399, 427}},
    {21, "SalesTaxCodeQueryRq", {290, 273, 256, 238, 325,   0,   0}},
    {30, "SalesTaxPaymentCheckQueryRq", {  0,   0, 352, 359, 366,   0,   0}},
    {35, "TimeTrackingQueryRq", {465, 466, 467, 468, 469, 470, 471}},
    {200, "TxnDisplayModRq", {  0,   0,   0,   0, 368,   0, 434}},
    {23, "VendorCreditQueryRq", {291, 274, 257, 239, 324, 400, 428}},
    {22, "VendorQueryRq", {304, 309, 314, 319, 323, 401, 429}},
};

struct ModTemplateRow {
  int mod;
  const char* element;
  const char* version;
  int id;
};

// mod holds the numeric ModCodes value. Each id must equal the one Documents pairs with that code.
const ModTemplateRow kModTemplates[] = {
    {1, "InvoiceModRq", "2.1", 369},        {2, "InvoiceModRq", "3.0", 370},
    {3, "PurchaseOrderModRq", "2.1", 374},  {4, "PurchaseOrderModRq", "3.0", 371},
    {5, "CreditMemoModRq", "3.0", 373},     {6, "SalesOrderModRq", "3.0", 372},
    {7, "InvoiceModRq", "CA3.0", 431},      {8, "PurchaseOrderModRq", "CA3.0", 432},
    {9, "CreditMemoModRq", "CA3.0", 430},   {10, "SalesOrderModRq", "CA3.0", 433}};

// The wrong-code test relies on this form when it alters the last digit.
TEST(Documents, CallerCodeIsSixDecimalDigits) {
  EXPECT_TRUE(QRegularExpression("^[0-9]{6}$").match(QString(CallerCode)).hasMatch());
}

// Walks every type and version: QueryName must give the element, GetCode the code, and RequestXML
// for that code the template with the listed id. Codes are never written as numbers here, so the
// test holds whenever the enums and all tables agree.
TEST(Documents, EveryRequestCodeGivesItsTemplate) {
  const Documents documents;
  const EnumStrings words;
  int found = 0;
  for (const TemplateRow& row : kTemplates) {
    const auto type = static_cast<RequestTypes>(row.type);
    EXPECT_EQ(words.QueryName(type), row.element);
    for (std::size_t v = 0; v < kVersions.size(); ++v) {
      const RequestCodes code = words.GetCode(type, kVersions[v]);
      if (row.ids[v] == 0) {
        EXPECT_EQ(code, rcNONE) << row.element << " " << kVersions[v].toStdString();
        continue;
      }
      if (checkTemplate(documents.RequestXML(code, CallerCode), row.ids[v], row.element,
                        kVersions[v]))
        ++found;
    }
  }
  // Guards against an empty or misplaced data directory making every check pass vacuously.
  EXPECT_GT(found, 0) << "no stored template was found at all";
}

TEST(Documents, EveryModifyCodeGivesItsTemplate) {
  const Documents documents;
  int found = 0;
  for (const ModTemplateRow& row : kModTemplates) {
    if (checkTemplate(documents.ModXML(static_cast<ModCodes>(row.mod), CallerCode), row.id,
                      row.element, row.version))
      ++found;
  }
  EXPECT_GT(found, 0) << "no stored modify template was found at all";
}

TEST(Documents, NotableTemplates) {
  const Documents documents;
  // Returns the request elements of the template for a raw code number.
  const auto requestOf = [&](int code) {
    return shapeOf(documents.RequestXML(static_cast<RequestCodes>(code), CallerCode)).requests;
  };
  // 75 and 76 are crossed relative to the template ids.
  EXPECT_EQ(documents.RequestXML(rcJOURNALENTRY10, CallerCode).toLatin1(), templateFile(303));
  EXPECT_EQ(documents.RequestXML(rcOTHERNAME10, CallerCode).toLatin1(), templateFile(302));
  EXPECT_EQ(requestOf(75), QStringList{"JournalEntryQueryRq"});
  EXPECT_EQ(requestOf(76), QStringList{"OtherNameQueryRq"});

  // The 2.1 estimate code must load template 229, whose instruction names 2.1.
  const QString estimate = documents.RequestXML(rcESTIMATE21, CallerCode);
  EXPECT_EQ(estimate.toLatin1(), templateFile(229));
  EXPECT_EQ(shapeOf(estimate).qbxmlVersion, "2.1");

  // 148 loads 409, the CA3.0 template, and 190 loads 383, the CA2.0 one; they sit beside the
  // unused 147 and 191.
  EXPECT_EQ(requestOf(148), QStringList{"CreditCardCreditQueryRq"});
  EXPECT_EQ(requestOf(190), QStringList{"CreditCardCreditQueryRq"});
  EXPECT_EQ(shapeOf(documents.RequestXML(rcCREDITCARDCREDITCA30, CallerCode)).qbxmlVersion,
            "CA3.0");
  EXPECT_EQ(shapeOf(documents.RequestXML(rcCREDITCARDCREDITCA20, CallerCode)).qbxmlVersion,
            "CA2.0");

  // 169 loads 426, the CA3.0 sales order query.
  EXPECT_EQ(requestOf(169), QStringList{"SalesOrderQueryRq"});
  EXPECT_EQ(shapeOf(documents.ModXML(modSALESORDERCA30, CallerCode)).requests,
            QStringList{"SalesOrderModRq"});

  // The host query's request element is empty.
  const Shape host = shapeOf(documents.RequestXML(rcHOSTCA30, CallerCode));
  EXPECT_EQ(host.requests, QStringList{"HostQueryRq"});
  EXPECT_EQ(host.requestChildren, 0);
}

// 0 and 231 bracket the table, 15, 33, 51, 147 and 191 are zero entries inside it, and -1 and 1000
// lie outside it. For modify codes, 0, 11 and -1 are outside the ten listed.
TEST(Documents, CodesWithoutTemplateGiveEmptyText) {
  const Documents documents;
  for (int code : {0, 15, 33, 51, 147, 191, 231, -1, 1000}) {
    EXPECT_EQ(documents.RequestXML(static_cast<RequestCodes>(code), CallerCode), "") << code;
  }
  for (int code : {0, 11, -1}) {
    EXPECT_EQ(documents.ModXML(static_cast<ModCodes>(code), CallerCode), "") << code;
  }
}

TEST(Documents, WrongCallerCodeGivesEmptyText) {
  const Documents documents;
  const QString code = CallerCode;
  // Asserted first, so the empty results below cannot simply come from missing resources.
  ASSERT_FALSE(documents.ControlFile(code).isEmpty());
  ASSERT_FALSE(documents.RequestXML(rcESTIMATE21, code).isEmpty());
  ASSERT_FALSE(documents.ModXML(modSALESORDERCA30, code).isEmpty());
  // Same length with the last digit changed: a code ending in 0 gets 1, any other gets 0.
  const QString wrong = code.left(5) + (code.endsWith('0') ? "1" : "0");
  // Padding, truncation and version texts must also fail, so the check is an exact comparison, not
  // a prefix or trimmed match.
  for (const QString& other : {QString(), QString(""), wrong, code + " ", " " + code,
                               code.left(5), QString("2.1"), QString("3.0")}) {
    SCOPED_TRACE(other.toStdString());
    EXPECT_EQ(documents.RequestXML(rcESTIMATE21, other), "");
    EXPECT_EQ(documents.ModXML(modSALESORDERCA30, other), "");
    EXPECT_EQ(documents.ControlFile(other), "");
  }
}

TEST(Documents, ControlFileIsTheStoredText) {
  const QString text = Documents().ControlFile(CallerCode);
  EXPECT_EQ(text.toLatin1(), storedFile("tagcontrol.kor"));  // byte for byte
  // Rows are separated by a lone CR, with no LF and no trailing separator.
  EXPECT_FALSE(text.contains('\n'));
  EXPECT_FALSE(text.endsWith('\r'));
  const QStringList rows = text.split('\r');
  ASSERT_GT(rows.size(), 1);
  EXPECT_EQ(rows.first(),
            "Code\tReference\tDefault Sequence\tSequence\tTag Name\tDefault Heading\tLevel\t"
            "User Heading\tSearchable\tSearch Group\tVersion 2_1\tVersion 2_0\tVersion 1_1\t"
            "Version 1_0\tDataType\tVersion 3_0\tVersion CA2_0\tVersion CA3_0");
  // Each row has the header's 18 columns, hence 17 tabs.
  for (const QString& row : rows) EXPECT_EQ(row.count('\t'), 17) << row.toStdString();
}

TEST(Documents, DescriptionOfEachKindOfCode) {
  // One code per description form: query, version and plain, the crossed 75 and 76, and the host
  // query in all seven versions, including the Canadian wording.
  const std::pair<int, QString> cases[] = {
      {1, "Account Query Version 1.0"},
      {9, "Invoice Query Version 1.0"},
      {28, "Item Non-Inventory Query Version 1.1"},
      {47, "Item Other Charge Query Version 2.0"},
      {66, "Item Query Version 2.1"},
      {67, "Item Service Query Version 2.1"},
      {69, "Sales Order Query Version 2.1"},
      {5, "Credit Card Charge Query Version 1.0"},
      {42, "Credit Card Credit Query Version 2.0"},
      {61, "Credit Memo Query Version 2.1"},
      {14, "Purchase Order Query Version 1.0"},
      {34, "Sales Receipt Query Version 1.1"},
      {53, "Sales Tax Code Query Version 2.0"},
      {72, "Vendor Credit Query Version 2.1"},
      {73, "Customer Query Version 1.0"},
      {79, "Employee Query Version 1.1"},
      {75, "Journal Entry Query Version 1.0"},
      {76, "Other Name Query Version 1.0"},
      {115, "Vendor Query Version 3.0"},
      {93, "Account Query Version 3.0"},
      {107, "Sales Order Query Version 3.0"},
      {116, "Transaction Display 3.0"},
      {117, "Bill Payment Check Version 2.0"},
      {121, "Bill Payment Credit Card Version 2.1"},
      {125, "Deposit Version 3.0"},
      {126, "Inventory Adjustment Version 2.0"},
      {129, "Item Receipt Version 3.0"},
      {130, "Receive Payment Version 1.1"},
      {136, "Sales Tax Payment Check Version 3.0"},
      {194, "Host Query 1.0"},
      {195, "Host Query 1.1"},
      {196, "Host Query 2.0"},
      {197, "Host Query 2.1"},
      {198, "Host Query 3.0"},
      {199, "Host Query Canadian 2.0"},
      {200, "Host Query Canadian 3.0"},
  };
  const Documents documents;
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(documents.Description(static_cast<RequestCodes>(code)), text) << code;
  }
}

TEST(Documents, DescriptionRanges) {
  const Documents documents;
  // Runs one past each end of the used range, -1 and 232, to cover codes that no table lists.
  for (int code = -1; code <= 232; ++code) {
    SCOPED_TRACE(code);
    const QString text = documents.Description(static_cast<RequestCodes>(code));
    // The query form covers 1 to 115 except the three codes that have no type.
    if (code >= 1 && code <= 115 && code != 15 && code != 33 && code != 51) {
      EXPECT_TRUE(text.contains(" Query Version ")) << text.toStdString();
    } else if (code >= 117 && code <= 136) {
      EXPECT_TRUE(text.contains(" Version ") && !text.contains("Query")) << text.toStdString();
    } else if (code == 116 || (code >= 194 && code <= 200)) {
      EXPECT_FALSE(text.isEmpty());
    } else {
      // The Canadian codes, the codes added last, and no code at all.
      EXPECT_EQ(text, "");
    }
  }
}

}  // namespace
}  // namespace kordocs
