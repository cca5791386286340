/*
 * Turns the enumerations of the request catalogue into the texts used in XML element names, labels
 * and error messages, and turns some texts back into codes. Element names are built from a request
 * type's base name in the shared request-type table plus a suffix. Version-dependent answers
 * resolve their version argument through effectiveVersion, which falls back to the version stored
 * by setVersion when the argument is empty. Fixed code-to-text pairs live in Word tables read by
 * lookUp, and each handled error maps through kErrors to two message ids in kMessages. setVersion
 * is the only method shown that changes state.
 */
#include "kordocs/EnumStrings.h"

#include <algorithm>
#include <iterator>

#include "suite/catalogue/RequestTypeTable.h"

namespace kordocs {

namespace {

using detail::findRequestType;
using detail::versionIndex;

// A fixed code with its text.
template <typename Code>
struct Word {
  Code code;
  const char* text;
};

// The text of `code` in `table`, or the empty text.
template <typename Code, std::size_t N>
QString lookUp(const Word<Code> (&table)[N], Code code) {
  // A linear scan that returns the first pair with the code. An unlisted code gives a null
  // QString, which callers pass on as the empty text.
  for (const Word<Code>& word : table) {
    if (word.code == code) return QString::fromLatin1(word.text);
  }
  return QString();
}

// The action word goes between the base name and the Rs suffix, so the query action on a base such
// as Invoice gives InvoiceQuery, then InvoiceQueryRs.
constexpr Word<ActionTypes> kActionWords[] = {
    {atQUERY, "Query"}, {atADD, "Add"}, {atMOD, "Mod"}};

constexpr Word<DateFilterTypes> kDateFilterWords[] = {
    {dfNONE, "None"}, {dfTRAN, "Transaction"}, {dfMOD, "Modified"}};

constexpr Word<UpdateTypes> kUpdateWords[] = {
    {utINIT, "Initiailize"}, {utUPDATE, "Update"}, {utRESET, "Reset"}};

constexpr Word<WordScanTypes> kWordScanWords[] = {
    {wsNONE, "None"},
    {wsANY, "Any matching word(s)"},
    {wsANYCASE, "Any matching word(s), case sensitive"},
    {wsPHRASE, "Exact phrase"},
    {wsPHRASECASE, "Exact phrase, case sensitive"}};

// The word that stands for each data type in the templates and the tag control file.
constexpr Word<QBXMLDataTypes> kPlaceholders[] = {
    {qbxAMOUNT, "AMTTYPE"},       {qbxBOOL, "BOOLTYPE"},      {qbxDATETIME, "DATETIMETYPE"},
    {qbxDATE, "DATETYPE"},        {qbxENUM, "ENUMTYPE"},      {qbxFLOAT, "FLOATTYPE"},
    {qbxGUID, "GUIDTYPE"},        {qbxID, "IDTYPE"},          {qbxINT, "INTTYPE"},
    {qbxPERCENT, "PERCENTTYPE"},  {qbxPRICE, "PRICETYPE"},    {qbxQUANTITY, "QUANTYPE"},
    {qbxSTRING, "STRTYPE"},       {qbxTIMEINTERVAL, "TIMEINTERVALTYPE"}};

// Links a request type and an exact version text to its modify code. GetMod compares the version
// as written, so "3.0" and "CA3.0" are different rows and no other spelling matches.
struct ModRow {
  RequestTypes type;
  const char* version;
  ModCodes code;
};

// Only the invoice, purchase order, credit memo and sales order types have modify codes, and only
// in the versions listed. Every other type and version pair gives modNONE.
constexpr ModRow kModRows[] = {
    {rtINV, "2.1", modINVOICE21},          {rtPO, "2.1", modPURCHASEORDER21},
    {rtCMEMO, "3.0", modCREDITMEMO30},     {rtINV, "3.0", modINVOICE30},
    {rtPO, "3.0", modPURCHASEORDER30},     {rtSO, "3.0", modSALESORDER30},
    {rtCMEMO, "CA3.0", modCREDITMEMOCA30}, {rtINV, "CA3.0", modINVOICECA30},
    {rtPO, "CA3.0", modPURCHASEORDERCA30}, {rtSO, "CA3.0", modSALESORDERCA30}};

// The message texts by id.
constexpr Word<int> kMessages[] = {
    {101, "The QuickBooks user has denied access."},
    {102,
     "This application is not allowed to log into this QuickBooks company data file "
     "automatically. The QuickBooks administrator can grant permission for automatic login "
     "through the Integrated Application preferences."},
    {103,
     "An internal QuickBooks error occurred while trying to access the QuickBooks company "
     "data file."},
    {104,
     "This application has not accessed this QuickBooks company data file before. The "
     "QuickBooks administrator must grant an application permission to access a QuickBooks "
     "company data file for the first time."},
    {105,
     "If the QuickBooks company data file is not open, a call to the \"BeginSession\" "
     "method must include the name of the data file."},
    {106,
     "If QuickBooks is not running, a call to the \"BeginSession\" method must include the "
     "name of the QuickBooks company data file."},
    {107,
     "The QuickBooks company data file is currently open in a mode other than the one "
     "specified by your application."},
    {108, "The \"BeginSession\" method has not been called or it did not succeed."},
    {109, "Could not get the name of the current QuickBooks company data file."},
    {110, "Unexpected error. Check the \"qbsdklog.txt\" file for possible additional information."},
    {111, "An unknown error has occurred in QuickBooks."},
    {112,
     "When QuickBooks asks permission for \"KORQBCOMv\" to access QuickBooks, allow it to "
     "have access by selecting \"Yes, this time\" or \"Yes, Always\"."},
    {113,
     "Open QuickBooks, select \"Company\" in the menu bar:\n1. Select \"Modify Service "
     "Access ...\",\n2. Select \"Integrated Applications\", \n3. Select the application "
     "Vorlane, \n4. Click the \"Properties\" button, then select the options that allow an "
     "application to automatically start QuickBooks with access to the company file."},
    {114, "Terminate all QuickBooks add-on applications, restart QuickBooks then restart Vorlane."},
    {115,
     "Open QuickBooks, select \"Company\" in the menu bar: \n1. Select \"Modify Serivce "
     "Access ...\",\n2. Select \"Integrated Applications\", \n3. Select Vorlane,\n4. Click "
     "the \"Properties\" button, then grant the application access to the company file."},
    {116,
     "Open QuickBooks before starting Vorlane.  After you have used Vorlane for the first "
     "time, with the current file, you can grant KORQBCOMv access to the QuickBooks file."},
    {117,
     "This application requires Single User file access mode and there is already another "
     "application sharing data with this QuickBooks company data file."},
    {118,
     "Switch QuickBooks to multi-user mode:\n1. If QuickBooks is not already open, then "
     "open it.\n2. Select \"File\", on the menu-bar of QuickBooks, then switch to "
     "multi-user mode."},
    {119,
     "The version of XML expected to communicate with the version of QuickBooks, currently "
     "running, is unsupported."},
    {120, "The version of qbXML that was requested is unsupported or unknown."},
    {121, "Unable to locate QuickBooks QBXMLRP2 library."},
    {122,
     "Vorlane will attempt to install the mimssing QBXMLRP2 library for you.\nClick OK, and "
     "follow the installation instructions.\nAfter the install is complete, try your search "
     "request again."},
    {123, "Answer the popup window in QuickBooks and submit your search again."},
};

// These are the message ids used for an error code with no row in kErrors: 111 for the text and
// 114 for the solution.
constexpr int kUnknownErrorText = 111;
constexpr int kUnknownErrorSolution = 114;

// text and solution are ids into kMessages, not positions.
struct ErrorRow {
  HandledErrors code;
  int text;
  int solution;
};

// Several errors share one solution; 116 serves four of them. heMODAL reuses text 111 but has its
// own solution, 123. Ids need not follow any order, for example heUNSUPPORTEDVERSION uses text 120
// and solution 119.
constexpr ErrorRow kErrors[] = {
    {heACCESSDENIED, 101, 112}, {heNOTAUTO, 102, 113},       {heQBINTERNAL, 103, 114},
    {heGRANTFILE, 104, 115},    {heNEEDFILE, 105, 116},      {heNEEDFILERUN, 106, 116},
    {heDIFFMODE, 107, 114},     {heNOSESSION, 108, 116},     {heNONAME, 109, 116},
    {heUNEXPECTED, 110, 114},   {heOTHSINGLE, 117, 118},     {heUNSUPPORTEDVERSION, 120, 119},
    {heMISSINGQBXML, 121, 122}, {heMODAL, 111, 123}};

// Returns the first row with the code, or nullptr. ErrorText and ErrorSolution turn nullptr into
// the fallback ids.
const ErrorRow* findError(HandledErrors code) {
  const auto it = std::find_if(std::begin(kErrors), std::end(kErrors),
                               [code](const ErrorRow& row) { return row.code == code; });
  return it == std::end(kErrors) ? nullptr : &*it;
}

// Gives a null QString for a type not in the shared table. Callers that append a suffix then
// produce the bare suffix.
QString baseName(RequestTypes code) {
  const detail::RequestTypeRow* row = findRequestType(code);
  return row ? QString::fromLatin1(row->baseName) : QString();
}

// Display requests exist only in versions 3.0 and CA3.0, compared as exact text.
bool hasDisplayRequests(const QString& version) {
  return version == QLatin1String("3.0") || version == QLatin1String("CA3.0");
}

}  // namespace

// A version text that versionIndex rejects, the empty text included, is ignored and the previous
// version stays in effect. Any value assigned here is one versionIndex accepts.
void EnumStrings::setVersion(const QString& version) {
  if (versionIndex(version) >= 0) m_version = version;
}

// An empty argument means the stored version. The result may refer to the argument itself, so it
// is valid only while that argument lives; the callers here use it within the call that received
// it.
const QString& EnumStrings::effectiveVersion(const QString& version) const {
  return version.isEmpty() ? m_version : version;
}

QString EnumStrings::RequestName(RequestTypes code) const { return baseName(code); }

QString EnumStrings::RequestTitle(RequestTypes code) const {
  const detail::RequestTypeRow* row = findRequestType(code);
  return row ? QString::fromLatin1(row->title) : QString();
}

// Unlike ModName and ReturnName, this checks for an unknown type and returns the empty text rather
// than a bare suffix.
QString EnumStrings::QueryName(RequestTypes code) const {
  // A type without a base name has no query element.
  const QString base = baseName(code);
  if (base.isEmpty()) return QString();
  // The display requests are modify messages.
  const bool display = code == rtTXNDISPLAY || code == rtLIST;
  return base + (display ? QLatin1String("ModRq") : QLatin1String("QueryRq"));
}

// An unknown type yields just "ModRq", since the empty base is not checked.
QString EnumStrings::ModName(RequestTypes code) const {
  return baseName(code) + QLatin1String("ModRq");
}

// For a base such as Invoice this gives InvoiceRet, the last step of the path XMLResponseQuery
// builds.
QString EnumStrings::ReturnName(RequestTypes code) const {
  return baseName(code) + QLatin1String("Ret");
}

// Invoice with the query action gives InvoiceQuery plus Rs, which is InvoiceQueryRs. An action
// outside kActionWords adds nothing, giving InvoiceRs.
QString EnumStrings::ResponseName(RequestTypes code, ActionTypes actionType) const {
  return ActionName(code, actionType) + QLatin1String("Rs");
}

QString EnumStrings::ActionName(RequestTypes code, ActionTypes actionType) const {
  return baseName(code) + lookUp(kActionWords, actionType);
}

// Builds a descendant path to the return elements of a response, for example
// //QBXMLMsgsRs/InvoiceQueryRs/InvoiceRet for an invoice query.
QString EnumStrings::XMLResponseQuery(RequestTypes code, ActionTypes action) const {
  return QLatin1String("//QBXMLMsgsRs/") + ResponseName(code, action) + QLatin1Char('/') +
         ReturnName(code);
}

// Matches base names exactly and case-sensitively, in table order. The first row with the name
// wins, and rtNONE means no match.
RequestTypes EnumStrings::RequestNameCode(const QString& name) const {
  for (const detail::RequestTypeRow& row : detail::requestTypeRows()) {
    if (name == QLatin1String(row.baseName)) return row.type;
  }
  return rtNONE;
}

// Needs both the type's row and a known effective version. With version 2.1 the index is 3 and the
// code comes from that row's fourth slot, which is rcNONE when the type has no request for that
// version.
RequestCodes EnumStrings::GetCode(RequestTypes code, const QString& version) const {
  const detail::RequestTypeRow* row = findRequestType(code);
  const int index = versionIndex(effectiveVersion(version));
  return row && index >= 0 ? row->codes[index] : rcNONE;
}

ModCodes EnumStrings::GetMod(RequestTypes code, const QString& version) const {
  const QString& v = effectiveVersion(version);
  for (const ModRow& row : kModRows) {
    if (row.type == code && v == QLatin1String(row.version)) return row.code;
  }
  return modNONE;
}

// Without a row, or in a version other than 3.0 and CA3.0, the answer is itNONE. Otherwise it is
// the row's stored value.
InteractiveTypes EnumStrings::InteractiveType(RequestTypes code, const QString& version) const {
  const detail::RequestTypeRow* row = findRequestType(code);
  return row && hasDisplayRequests(effectiveVersion(version)) ? row->interactive : itNONE;
}

BooleanConstants EnumStrings::SupportsTransactionDisplay(const QString& version) const {
  return hasDisplayRequests(effectiveVersion(version)) ? True : False;
}

// List display follows the same version rule as transaction display, so the two answers never
// differ.
BooleanConstants EnumStrings::SupportsListDisplay(const QString& version) const {
  return SupportsTransactionDisplay(version);
}

QString EnumStrings::DateFilterType(DateFilterTypes code) const {
  return lookUp(kDateFilterWords, code);
}

QString EnumStrings::UpdateType(UpdateTypes code) const { return lookUp(kUpdateWords, code); }

QString EnumStrings::WordScan(WordScanTypes code) const { return lookUp(kWordScanWords, code); }

// Gives the placeholder word for a data type, the inverse of DataTypeCode.
QString EnumStrings::DataType(QBXMLDataTypes code) const { return lookUp(kPlaceholders, code); }

// Compares exactly and case-sensitively against the placeholder words. Unknown text gives qbxNONE.
QBXMLDataTypes EnumStrings::DataTypeCode(const QString& dataType) const {
  for (const Word<QBXMLDataTypes>& word : kPlaceholders) {
    if (dataType == QLatin1String(word.text)) return word.code;
  }
  return qbxNONE;
}

// An error with no row still gets message 111. Every id used in kErrors and in the fallbacks
// exists in kMessages, so the result is never empty.
QString EnumStrings::ErrorText(HandledErrors code) const {
  const ErrorRow* row = findError(code);
  return lookUp(kMessages, row ? row->text : kUnknownErrorText);
}

// Same lookup for the advice text. An unknown error falls back to message 114.
QString EnumStrings::ErrorSolution(HandledErrors code) const {
  const ErrorRow* row = findError(code);
  return lookUp(kMessages, row ? row->solution : kUnknownErrorSolution);
}

}  // namespace kordocs
