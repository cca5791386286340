/*
 * Checks the EnumStrings vocabulary against tables kept here: each request type's base name and
 * the element names built from it, its template and modify codes in each version, the fixed words,
 * the data-type placeholders and the error texts. Version-dependent lookups are driven two ways,
 * by an explicit version argument or by a version stored with setVersion. An empty argument must
 * fall back to the stored version, and any text that is not exactly a known version must give the
 * none values. The tables below are the expected data, so a change in the vocabulary needs the
 * matching change to a row here.
 */
#include "kordocs/EnumStrings.h"

#include <gtest/gtest.h>

#include <array>

namespace kordocs {
namespace {

// The position of a version here is the index into TypeRow::codes, so "3.0" is index 4 and "CA3.0"
// is index 6; the order must match the columns of kTypes.
const std::array<QString, 7> kVersions = {"1.0", "1.1", "2.0", "2.1", "3.0", "CA2.0", "CA3.0"};

// Texts that are no version: the comparison is exact.
const std::array<QString, 6> kNoVersions = {"", "4.0", "3.0 ", "ca3.0", "3", "CA 3.0"};

// Only these two versions report display support and a non-none interactive kind; every other
// version is expected to give False and itNONE.
bool hasDisplayRequests(const QString& version) { return version == "3.0" || version == "CA3.0"; }

// One expected row per request type; type is the plain integer value, turned into a RequestTypes
// by rt.
struct TypeRow {
  int type;
  const char* baseName;
  const char* title;
  std::array<int, 7> codes;  // per version of kVersions; 0 for none
  // Checked only in versions where hasDisplayRequests holds; in every other version the tests
  // expect itNONE whatever this field says.
  InteractiveTypes interactive;
};

// Every request type with its names, title, template codes and interactive kind.
const TypeRow kTypes[] = {
    {1, "Account", "Accounts", {  1,  19,  37,  55,  93, 137, 138}, itNONE},
    {2, "Bill", "Bills", {  2,  20,  38,  56,  94, 139, 140}, itTRAN},
    {3, "Charge", "Charges", {  3,  21,  39,  57,  95, 141, 142}, itTRAN},
    {4, "Check", "Checks", {  4,  22,  40,  58,  96, 143, 144}, itTRAN},
    {5, "CreditCardCharge", "Credit Card Charges", {  5,  23,  41,  59,  97, 145, 146}, itTRAN},
    {6, "CreditCardCredit", "Credit Card Credits", {  6,  24,  42,  60,  98, 190, 148}, itTRAN},
    {7, "CreditMemo", "Credit Memos", {  7,  25,  43,  61,  99, 149, 150}, itTRAN},
    {8, "Customer", "Customers", { 73,  78,  83,  88, 111, 184, 185}, itLIST},
    {9, "Employee", "Employees", { 74,  79,  84,  89, 112, 174, 175}, itLIST},
    {10, "Estimate", "Estimates", {  8,  26,  44,  62, 100, 151, 152}, itTRAN},
    {11, "Invoice", "Invoices", {  9,  27,  45,  63, 101, 153, 154}, itTRAN},
    {12, "ItemNonInventory", "Non-Inventory Items", { 10,  28,  46,  64, 102, 155, 156}, itNONE},
    {13, "ItemOtherCharge", "Other Charge Items", { 11,  29,  47,  65, 103, 157, 158}, itNONE},
    {14, "Item", "Items", { 12,  30,  48,  66, 104, 159, 160}, itNONE},
    {15, "ItemService", "Service Items", { 13,  31,  49,  67, 105, 161, 162}, itNONE},
    {16, "JournalEntry", "Journal Entries", { 75,  80,  85,  90, 113, 178, 179}, itTRAN},
    {17, "OtherName", "Other Names", { 76,  81,  86,  91, 114, 192, 193}, itLIST},
    {18, "PurchaseOrder", "Purchase Orders", { 14,  32,  50,  68, 106, 163, 164}, itTRAN},
    {19, "SalesOrder", "Sales Orders", {  0,   0,   0,  69, 107,   0, 169}, itTRAN},
    {20, "SalesReceipt", "Sales Receipts", { 16,  34,  52,  70, 108, 165, 166}, itTRAN},
    {21, "SalesTaxCode", "Sales Tax Codes", { 17,  35,  53,  71, 109,   0,   0}, itNONE},
    {22, "Vendor", "Vendors", { 77,  82,  87,  92, 115, 182, 183}, itLIST},
    {23, "VendorCredit", "Vendor Credits", { 18,  36,  54,  72, 110, 167, 168}, itTRAN},
    {24, "BillPaymentCheck", "Checks (Bill Payments)", {  0,   0, 117, 118, 119, 170, 171}, itTRAN},
    {25, "BillPaymentCreditCard", "Credit Cards (Bill Payments)", {  0,   0, 120, 121, 122, 188, 189}, itTRAN},
    {26, "Deposit", "Deposits", {  0,   0, 123, 124, 125, 172, 173}, itTRAN},
    {27, "InventoryAdjustment", "Inventory Adjustments", {  0,   0, 126, 127, 128, 176, 177}, itTRAN},
    {28, "ItemReceipt", "Item Receipts", {  0,   0,   0,   0, 129,   0, 186}, itTRAN},
    {29, "ReceivePayment", "Payment Receipts", {  0, 130, 131, 132, 133, 180, 181}, itTRAN},
    {30, "SalesTaxPaymentCheck", "Checks (Sales Tax Payments)", {  0,   0, 134, 135, 136,   0,   0}, itTRAN},
    {31, "ItemFixedAsset", "Fixed Asset Items", {  0,   0,   0,   0, 210,   0, 211}, itNONE},
    {32, "ItemGroup", "Group Items", {203, 204, 205, 206, 207, 208, 209}, itNONE},
    {33, "ItemInventory", "Inventory Items", {212, 213, 214, 215, 216, 217, 218}, itNONE},
    {34, "ItemInventoryAssembly", "Inventory Assembly Items", {  0,   0, 219, 220, 221, 222, 223}, itNONE},
    {35, "TimeTracking", "Time Tracking", {224, 225, 226, 227, 228, 229, 230}, itNONE},
    {200, "TxnDisplay", "", {  0,   0,   0,   0, 116,   0, 187}, itNONE},
    {201, "Host", "Host Query", {194, 195, 196, 197, 198, 199, 200}, itNONE},
    {202, "ListDisplay", "", {  0,   0,   0,   0, 201,   0, 202}, itNONE},
};

// Modify codes by type and version; every other pair has none.
struct ModRow {
  int type;
  const char* version;
  int mod;
};

const ModRow kMods[] = {
    {11, "2.1", 1}, {18, "2.1", 3}, {7, "3.0", 5},   {11, "3.0", 2},  {18, "3.0", 4},
    {19, "3.0", 6}, {7, "CA3.0", 9}, {11, "CA3.0", 7}, {18, "CA3.0", 8}, {19, "CA3.0", 10}};

// Linear search of kMods. expectedMod(11, "2.1") gives 1, while expectedMod(11, "2.0") finds no
// row and gives 0.
int expectedMod(int type, const QString& version) {
  for (const ModRow& row : kMods) {
    if (row.type == type && version == row.version) return row.mod;
  }
  return 0;
}

// Casts any integer, including values with no enumerator such as 0, -1 or 1000, which the
// unknown-type test relies on.
RequestTypes rt(int value) { return static_cast<RequestTypes>(value); }

TEST(EnumStrings, NamesOfEveryRequestType) {
  const EnumStrings words;
  for (const TypeRow& row : kTypes) {
    SCOPED_TRACE(row.baseName);
    const QString base = row.baseName;
    // Types 200 and 202 are the display requests; their QueryName is expected to end in ModRq
    // rather than QueryRq.
    const bool display = row.type == 200 || row.type == 202;
    EXPECT_EQ(words.RequestName(rt(row.type)), base);
    EXPECT_EQ(words.RequestTitle(rt(row.type)), QString(row.title));
    EXPECT_EQ(words.QueryName(rt(row.type)), base + (display ? "ModRq" : "QueryRq"));
    EXPECT_EQ(words.ModName(rt(row.type)), base + "ModRq");
    EXPECT_EQ(words.ReturnName(rt(row.type)), base + "Ret");
    // Without an action, ResponseName is expected to use the QueryRs suffix for every type, the
    // display types included.
    EXPECT_EQ(words.ResponseName(rt(row.type)), base + "QueryRs");
    EXPECT_EQ(words.XMLResponseQuery(rt(row.type)),
              "//QBXMLMsgsRs/" + base + "QueryRs/" + base + "Ret");
    // RequestNameCode is the inverse of RequestName: the base name must map back to the row's type
    // number.
    EXPECT_EQ(words.RequestNameCode(base), row.type);
    // Action 4 lies past atMOD and, like atNONE, is expected to add no word. For Invoice with
    // atADD the three results are "InvoiceAdd", "InvoiceAddRs" and
    // "//QBXMLMsgsRs/InvoiceAddRs/InvoiceRet"; with atNONE or 4 they are "Invoice", "InvoiceRs"
    // and "//QBXMLMsgsRs/InvoiceRs/InvoiceRet".
    const std::pair<ActionTypes, QString> actions[] = {
        {atNONE, ""}, {atQUERY, "Query"}, {atADD, "Add"}, {atMOD, "Mod"},
        {static_cast<ActionTypes>(4), ""}};
    for (const auto& [action, word] : actions) {
      EXPECT_EQ(words.ActionName(rt(row.type), action), base + word);
      EXPECT_EQ(words.ResponseName(rt(row.type), action), base + word + "Rs");
      EXPECT_EQ(words.XMLResponseQuery(rt(row.type), action),
                "//QBXMLMsgsRs/" + base + word + "Rs/" + base + "Ret");
    }
  }
}

// The object never has a version stored, so every result here depends only on the explicit
// argument.
TEST(EnumStrings, CodesOfEveryRequestTypeInEveryVersion) {
  const EnumStrings words;
  for (const TypeRow& row : kTypes) {
    for (std::size_t v = 0; v < kVersions.size(); ++v) {
      const QString& version = kVersions[v];
      SCOPED_TRACE(std::string(row.baseName) + " " + version.toStdString());
      // A 0 in the row means no template, e.g. SalesOrder in 1.0, and the vocabulary is expected
      // to answer 0 there too.
      EXPECT_EQ(words.GetCode(rt(row.type), version), row.codes[v]);
      EXPECT_EQ(words.GetMod(rt(row.type), version), expectedMod(row.type, version));
      EXPECT_EQ(words.InteractiveType(rt(row.type), version),
                hasDisplayRequests(version) ? row.interactive : itNONE);
    }
  }
}

// A fresh object is made for each version, so the version stored in one iteration cannot leak into
// the next.
TEST(EnumStrings, StoredVersionServesWhenTheArgumentIsEmpty) {
  for (std::size_t v = 0; v < kVersions.size(); ++v) {
    EnumStrings words;
    words.setVersion(kVersions[v]);
    for (const TypeRow& row : kTypes) {
      SCOPED_TRACE(std::string(row.baseName) + " " + kVersions[v].toStdString());
      EXPECT_EQ(words.GetCode(rt(row.type)), row.codes[v]);
      // An empty argument counts as absent, so the stored version is used, exactly as with no
      // argument.
      EXPECT_EQ(words.GetCode(rt(row.type), ""), row.codes[v]);
      EXPECT_EQ(words.GetMod(rt(row.type)), expectedMod(row.type, kVersions[v]));
      EXPECT_EQ(words.InteractiveType(rt(row.type)),
                hasDisplayRequests(kVersions[v]) ? row.interactive : itNONE);
    }
  }
}

// Near misses from kNoVersions, such as a trailing space, lower case or a missing dot, must give
// the none values for every type, even though the version is otherwise recognisable.
TEST(EnumStrings, UnknownVersionGivesNothing) {
  EnumStrings words;  // no version stored
  for (const QString& version : kNoVersions) {
    SCOPED_TRACE(version.toStdString());
    for (const TypeRow& row : kTypes) {
      EXPECT_EQ(words.GetCode(rt(row.type), version), rcNONE);
      EXPECT_EQ(words.GetMod(rt(row.type), version), modNONE);
      EXPECT_EQ(words.InteractiveType(rt(row.type), version), itNONE);
    }
    // The support queries return BooleanConstants, so the expected value is False, not the C++
    // false.
    EXPECT_EQ(words.SupportsTransactionDisplay(version), False);
    EXPECT_EQ(words.SupportsListDisplay(version), False);
  }
}

// These numbers lie outside the table, including values right beside its ranges (36 after 35, and
// 199 and 203 around 200 to 202).
TEST(EnumStrings, UnknownRequestTypeGivesEmptyBaseName) {
  const EnumStrings words;
  for (int type : {0, -1, 36, 199, 203, 1000}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(words.RequestName(rt(type)), "");
    EXPECT_EQ(words.RequestTitle(rt(type)), "");
    EXPECT_EQ(words.QueryName(rt(type)), "");  // no query element for a type it does not know
    // The other derived names are the empty base plus their suffix, so only the suffix is left;
    // QueryName is the one expected to be empty.
    EXPECT_EQ(words.ModName(rt(type)), "ModRq");
    EXPECT_EQ(words.ReturnName(rt(type)), "Ret");
    EXPECT_EQ(words.ResponseName(rt(type)), "QueryRs");
    for (const QString& version : kVersions) {
      EXPECT_EQ(words.GetCode(rt(type), version), rcNONE);
      EXPECT_EQ(words.GetMod(rt(type), version), modNONE);
      EXPECT_EQ(words.InteractiveType(rt(type), version), itNONE);
    }
  }
  // RequestNameCode matches exactly. A wrong case, a trailing space or a full element name all
  // give rtNONE.
  for (const char* name : {"invoice", "Invoice ", "InvoiceQueryRq", ""}) {
    EXPECT_EQ(words.RequestNameCode(name), rtNONE) << name;
  }
}

// For CreditCardCredit in CA2.0 and CA3.0, GetCode must return the rcCREDIT enumerators (190 and
// 148) and never the rcCREDTI ones (147 and 191). The static_asserts pin these values so that
// kTypes row 6 stays in step with the enum.
TEST(EnumStrings, CredtiCodesAreNeverHandedOut) {
  const EnumStrings words;
  EXPECT_EQ(words.GetCode(rtCCCREDIT, "CA2.0"), rcCREDITCARDCREDITCA20);
  EXPECT_EQ(words.GetCode(rtCCCREDIT, "CA3.0"), rcCREDITCARDCREDITCA30);
  static_assert(rcCREDITCARDCREDITCA20 == 190 && rcCREDITCARDCREDITCA30 == 148);
  static_assert(rcCREDTICARDCREDITCA20 == 147 && rcCREDTICARDCREDITCA30 == 191);
  // Spot checks that kTypes agrees with the enum: SalesReceipt in 1.0 is 16, SalesOrder in 2.1 is
  // 69 and TimeTracking in CA3.0 is 230.
  static_assert(rcSALESRECEIPT10 == 16 && rcSALESORDER21 == 69 && rcTIMECA30 == 230);
}

// setVersion ignores any text that is not exactly one of kVersions and keeps the previous value,
// so after "3.0" every near miss still leaves "3.0".
TEST(EnumStrings, VersionIsStoredOnlyWhenExactlyAVersion) {
  EnumStrings words;
  EXPECT_EQ(words.Version(), "");
  words.setVersion("3.0");
  EXPECT_EQ(words.Version(), "3.0");
  for (const QString& text : kNoVersions) {
    words.setVersion(text);
    EXPECT_EQ(words.Version(), "3.0") << text.toStdString();
  }
  // With "3.0" stored, the form without an argument gives the 3.0 code, while an explicit "2.1"
  // overrides it for that call alone.
  EXPECT_EQ(words.GetCode(rtINV), rcINVOICE30);
  EXPECT_EQ(words.GetCode(rtINV, "2.1"), rcINVOICE21);
  EXPECT_EQ(words.Version(), "3.0");  // an argument never changes the stored version

  for (const QString& version : kVersions) {
    words.setVersion(version);
    EXPECT_EQ(words.Version(), version);
  }
  EXPECT_EQ(EnumStrings().Version(), "");  // objects do not share the version
}

// A fresh object with no argument reports False. After setVersion, both the form without an
// argument and the form with an empty argument follow the stored version.
TEST(EnumStrings, DisplaySupportOnlyFromVersion30) {
  for (const QString& version : kVersions) {
    SCOPED_TRACE(version.toStdString());
    const BooleanConstants expected = hasDisplayRequests(version) ? True : False;
    EnumStrings words;
    EXPECT_EQ(words.SupportsTransactionDisplay(version), expected);
    EXPECT_EQ(words.SupportsListDisplay(version), expected);
    EXPECT_EQ(words.SupportsTransactionDisplay(), False);
    words.setVersion(version);
    EXPECT_EQ(words.SupportsTransactionDisplay(), expected);
    EXPECT_EQ(words.SupportsListDisplay(""), expected);
  }
  // True is -1, so support results must be compared as BooleanConstants and not converted to bool.
  static_assert(True == -1 && False == 0);
}

// Each word function returns an empty string for a value past its last enumerator or below its
// first.
TEST(EnumStrings, FixedWords) {
  const EnumStrings words;
  EXPECT_EQ(words.DateFilterType(dfNONE), "None");
  EXPECT_EQ(words.DateFilterType(dfTRAN), "Transaction");
  EXPECT_EQ(words.DateFilterType(dfMOD), "Modified");
  EXPECT_EQ(words.DateFilterType(static_cast<DateFilterTypes>(3)), "");
  EXPECT_EQ(words.UpdateType(utINIT), "Initiailize");
  EXPECT_EQ(words.UpdateType(utUPDATE), "Update");
  EXPECT_EQ(words.UpdateType(utRESET), "Reset");
  EXPECT_EQ(words.UpdateType(static_cast<UpdateTypes>(-1)), "");
  EXPECT_EQ(words.WordScan(wsNONE), "None");
  EXPECT_EQ(words.WordScan(wsANY), "Any matching word(s)");
  EXPECT_EQ(words.WordScan(wsANYCASE), "Any matching word(s), case sensitive");
  EXPECT_EQ(words.WordScan(wsPHRASE), "Exact phrase");
  EXPECT_EQ(words.WordScan(wsPHRASECASE), "Exact phrase, case sensitive");
  EXPECT_EQ(words.WordScan(static_cast<WordScanTypes>(5)), "");
}

// Codes and placeholder words map both ways. A code between entries, such as 64 or 142, gives an
// empty word, and DataTypeCode matches exactly, so lower case or a trailing space gives qbxNONE.
TEST(EnumStrings, DataTypePlaceholders) {
  const std::pair<int, QString> placeholders[] = {
      {65, "AMTTYPE"},     {33, "BOOLTYPE"},   {3, "DATETIMETYPE"}, {4, "DATETYPE"},
      {5, "ENUMTYPE"},     {70, "FLOATTYPE"},  {7, "GUIDTYPE"},     {8, "IDTYPE"},
      {73, "INTTYPE"},     {74, "PERCENTTYPE"}, {75, "PRICETYPE"},  {76, "QUANTYPE"},
      {141, "STRTYPE"},    {14, "TIMEINTERVALTYPE"}};
  const EnumStrings words;
  for (const auto& [code, text] : placeholders) {
    EXPECT_EQ(words.DataType(static_cast<QBXMLDataTypes>(code)), text);
    EXPECT_EQ(words.DataTypeCode(text), code);
  }
  for (int code : {0, 1, 64, 140, 142}) {
    EXPECT_EQ(words.DataType(static_cast<QBXMLDataTypes>(code)), "") << code;
  }
  for (const char* text : {"", "strtype", "STRTYPE ", "UUIDTYPE", "STR"}) {
    EXPECT_EQ(words.DataTypeCode(text), qbxNONE) << text;
  }
}

// The message texts, exactly as the user sees them.
const QString kText101 = "The QuickBooks user has denied access.";
const QString kText102 =
    "This application is not allowed to log into this QuickBooks company data file "
    "automatically. The QuickBooks administrator can grant permission for automatic login "
    "through the Integrated Application preferences.";
const QString kText103 =
    "An internal QuickBooks error occurred while trying to access the QuickBooks company data "
    "file.";
const QString kText104 =
    "This application has not accessed this QuickBooks company data file before. The QuickBooks "
    "administrator must grant an application permission to access a QuickBooks company data "
    "file for the first time.";
const QString kText105 =
    "If the QuickBooks company data file is not open, a call to the \"BeginSession\" method must "
    "include the name of the data file.";
const QString kText106 =
    "If QuickBooks is not running, a call to the \"BeginSession\" method must include the name "
    "of the QuickBooks company data file.";
const QString kText107 =
    "The QuickBooks company data file is currently open in a mode other than the one specified "
    "by your application.";
const QString kText108 = "The \"BeginSession\" method has not been called or it did not succeed.";
const QString kText109 = "Could not get the name of the current QuickBooks company data file.";
const QString kText110 =
    "Unexpected error. Check the \"qbsdklog.txt\" file for possible additional information.";
// Serves both as the text for heMODAL and as the generic text for every code without its own
// entry.
const QString kText111 = "An unknown error has occurred in QuickBooks.";
const QString kText112 =
    "When QuickBooks asks permission for \"KORQBCOMv\" to access QuickBooks, allow it to have "
    "access by selecting \"Yes, this time\" or \"Yes, Always\".";
const QString kText113 =
    "Open QuickBooks, select \"Company\" in the menu bar:\n1. Select \"Modify Service Access "
    "...\",\n2. Select \"Integrated Applications\", \n3. Select the application Vorlane, \n4. "
    "Click the \"Properties\" button, then select the options that allow an application to "
    "automatically start QuickBooks with access to the company file.";
const QString kText114 =
    "Terminate all QuickBooks add-on applications, restart QuickBooks then restart Vorlane.";
const QString kText115 =
    "Open QuickBooks, select \"Company\" in the menu bar: \n1. Select \"Modify Serivce Access "
    "...\",\n2. Select \"Integrated Applications\", \n3. Select Vorlane,\n4. Click the "
    "\"Properties\" button, then grant the application access to the company file.";
const QString kText116 =
    "Open QuickBooks before starting Vorlane.  After you have used Vorlane for the first time, "
    "with the current file, you can grant KORQBCOMv access to the QuickBooks file.";
const QString kText117 =
    "This application requires Single User file access mode and there is already another "
    "application sharing data with this QuickBooks company data file.";
const QString kText118 =
    "Switch QuickBooks to multi-user mode:\n1. If QuickBooks is not already open, then open "
    "it.\n2. Select \"File\", on the menu-bar of QuickBooks, then switch to multi-user mode.";
const QString kText119 =
    "The version of XML expected to communicate with the version of QuickBooks, currently "
    "running, is unsupported.";
const QString kText120 = "The version of qbXML that was requested is unsupported or unknown.";
const QString kText121 = "Unable to locate QuickBooks QBXMLRP2 library.";
const QString kText122 =
    "Vorlane will attempt to install the mimssing QBXMLRP2 library for you.\nClick OK, and "
    "follow the installation instructions.\nAfter the install is complete, try your search "
    "request again.";
const QString kText123 = "Answer the popup window in QuickBooks and submit your search again.";

// Converts the unsigned value to int first, so codes at or above 0x80000000 become negative ints
// (0xFFFFFFFF gives -1 where int has 32 bits) before the cast to the enum.
HandledErrors hr(unsigned value) { return static_cast<HandledErrors>(static_cast<int>(value)); }

TEST(EnumStrings, ErrorTextAndSolutionOfEveryHandledError) {
  // Holds references to the namespace-scope kText strings, which outlive every Case.
  struct Case {
    HandledErrors code;
    HandledErrors member;
    const QString& text;
    const QString& solution;
  };
  // Solutions are shared: kText114 and kText116 each answer several codes. The last three rows
  // have no enumerator and check only the generic pair.
  const Case cases[] = {
      {hr(0x80040420), heACCESSDENIED, kText101, kText112},
      {hr(0x8004041D), heNOTAUTO, kText102, kText113},
      {hr(0x8004041C), heQBINTERNAL, kText103, kText114},
      {hr(0x80040418), heGRANTFILE, kText104, kText115},
      {hr(0x80040417), heNEEDFILE, kText105, kText116},
      {hr(0x80040416), heNEEDFILERUN, kText106, kText116},
      {hr(0x80040410), heDIFFMODE, kText107, kText114},
      {hr(0x8004040C), heNOSESSION, kText108, kText116},
      {hr(0x8004040B), heNONAME, kText109, kText116},
      {hr(0x80040402), heUNEXPECTED, kText110, kText114},
      {hr(0x80040422), heOTHSINGLE, kText117, kText118},
      {hr(0x80040423), heUNSUPPORTEDVERSION, kText120, kText119},
      {hr(0x8007007E), heMISSINGQBXML, kText121, kText122},
      {hr(0x80040414), heMODAL, kText111, kText123},
      // Anything else gets the generic pair.
      {hr(0), hr(0), kText111, kText114},
      {hr(0x80040401), hr(0x80040401), kText111, kText114},
      {hr(0xFFFFFFFF), hr(0xFFFFFFFF), kText111, kText114},
  };
  const EnumStrings words;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Pins each named enumerator to its numeric value, so a renumbered enumerator fails here
    // before its texts are compared.
    EXPECT_EQ(c.member, c.code);
    EXPECT_EQ(words.ErrorText(c.code), c.text);
    EXPECT_EQ(words.ErrorSolution(c.code), c.solution);
  }
}

}  // namespace
}  // namespace kordocs
