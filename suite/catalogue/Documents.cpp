/*
 * Hands out stored request and modify templates, the tag control file and a text description of
 * each request code. RequestXML maps a request code through kTemplateIds, and ModXML maps a modify
 * code through kModTemplates, to a template id. Both then go through storedTemplate, which checks
 * the caller code and loads the matching resource via stored. Description instead walks the shared
 * request-type table to find the type and version slot behind a code, then formats them with that
 * type's DescriptionRule. All tables are constant and every method shown is const, so the calls
 * need no particular order.
 */
#include "kordocs/Documents.h"

#include <QResource>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "suite/catalogue/RequestTypeTable.h"

namespace kordocs {

namespace {

// Template id of each request code; 0 where the code has no template (15, 33 and 51 are no
// code, 147 and 191 are the unused "CREDTI" codes). 75 and 76 are crossed on purpose.
constexpr std::array<short, 231> kTemplateIds = {
      0, 275, 276, 277, 278, 279, 280, 281, 282, 283,  // 0-9
    284, 285, 286, 287, 288,   0, 289, 290, 291, 258,  // 10-19
    259, 260, 261, 262, 263, 264, 265, 266, 267, 268,  // 20-29
    269, 270, 271,   0, 272, 273, 274, 240, 241, 242,  // 30-39
    243, 244, 245, 246, 247, 248, 249, 251, 252, 253,  // 40-49
    254,   0, 255, 256, 257, 221, 223, 224, 225, 226,  // 50-59
    227, 228, 229, 230, 231, 232, 233, 234, 235, 236,  // 60-69
    237, 238, 239, 300, 301, 303, 302, 304, 305, 306,  // 70-79
    307, 308, 309, 310, 311, 312, 313, 314, 315, 316,  // 80-89
    317, 318, 319, 345, 344, 343, 342, 341, 340, 339,  // 90-99
    336, 335, 334, 333, 331, 332, 328, 327, 326, 325,  // 100-109
    324, 338, 337, 330, 329, 323, 368, 347, 354, 360,  // 110-119
    348, 355, 361, 349, 356, 362, 350, 357, 363, 364,  // 120-129
    353, 351, 358, 365, 352, 359, 366, 376, 402, 379,  // 130-139
    405, 380, 406, 381, 407, 382, 408,   0, 409, 384,  // 140-149
    410, 388, 414, 390, 416, 391, 417, 392, 418, 393,  // 150-159
    419, 394, 421, 397, 424, 399, 427, 400, 428, 426,  // 160-169
    377, 403, 386, 412, 387, 413, 389, 415, 395, 422,  // 170-179
    398, 425, 401, 429, 385, 411, 420, 434, 378, 404,  // 180-189
    383,   0, 396, 423, 435, 436, 437, 438, 439, 440,  // 190-199
    441, 442, 443, 444, 445, 446, 447, 448, 449, 450,  // 200-209
    451, 452, 453, 454, 455, 456, 457, 458, 459, 460,  // 210-219
    461, 462, 463, 464, 465, 466, 467, 468, 469, 470,  // 220-229
    471,  // 230
};

// Pairs a modify code with the template id ModXML loads for it. The list is searched front to
// back, so the first entry for a code wins.
struct ModTemplate {
  ModCodes code;
  short id;
};

// Ten modify codes have templates. Any other code, modNONE included, matches no entry and gives
// the empty text.
constexpr ModTemplate kModTemplates[] = {
    {modINVOICE21, 369},       {modINVOICE30, 370},         {modPURCHASEORDER21, 374},
    {modPURCHASEORDER30, 371}, {modCREDITMEMO30, 373},      {modSALESORDER30, 372},
    {modINVOICECA30, 431},     {modPURCHASEORDERCA30, 432}, {modCREDITMEMOCA30, 430},
    {modSALESORDERCA30, 433}};

// How the codes of a request type are described: "%1" stands for the type's words, "%2" for
// the version. Only the host query describes its Canadian codes ("Canadian 2.0").
struct DescriptionRule {
  RequestTypes type;
  const char* words;
  // One of the three forms below. It decides whether "Query Version", "Version" or only a space
  // joins the words and the version.
  const char* form;
  // When false, a code whose version begins with CA gets no description.
  bool canadian;
};

// With "Account" and version "1.0" this gives "Account Query Version 1.0".
constexpr const char* kQueryForm = "%1 Query Version %2";
constexpr const char* kVersionForm = "%1 Version %2";
constexpr const char* kPlainForm = "%1 %2";

// Searched by type. A type that has request codes but no rule here gets an empty description.
constexpr DescriptionRule kDescriptionRules[] = {
    {rtACCT, "Account", kQueryForm, false},
    {rtBILL, "Bill", kQueryForm, false},
    {rtCHG, "Charge", kQueryForm, false},
    {rtCHK, "Check", kQueryForm, false},
    {rtCCCHG, "Credit Card Charge", kQueryForm, false},
    {rtCCCREDIT, "Credit Card Credit", kQueryForm, false},
    {rtCMEMO, "Credit Memo", kQueryForm, false},
    {rtEST, "Estimate", kQueryForm, false},
    {rtINV, "Invoice", kQueryForm, false},
    {rtITMNONINV, "Item Non-Inventory", kQueryForm, false},
    {rtITMOTHCHG, "Item Other Charge", kQueryForm, false},
    {rtITM, "Item", kQueryForm, false},
    {rtITMSVC, "Item Service", kQueryForm, false},
    {rtPO, "Purchase Order", kQueryForm, false},
    {rtSO, "Sales Order", kQueryForm, false},
    {rtSR, "Sales Receipt", kQueryForm, false},
    {rtSTAX, "Sales Tax Code", kQueryForm, false},
    {rtVENC, "Vendor Credit", kQueryForm, false},
    {rtCUS, "Customer", kQueryForm, false},
    {rtEMPLOYEE, "Employee", kQueryForm, false},
    {rtJOURNAL, "Journal Entry", kQueryForm, false},
    {rtOTHER, "Other Name", kQueryForm, false},
    {rtVENDOR, "Vendor", kQueryForm, false},
    {rtBILLPAYCHECK, "Bill Payment Check", kVersionForm, false},
    {rtBILLPAYCC, "Bill Payment Credit Card", kVersionForm, false},
    {rtDEPOSIT, "Deposit", kVersionForm, false},
    {rtINVADJ, "Inventory Adjustment", kVersionForm, false},
    {rtITMRCV, "Item Receipt", kVersionForm, false},
    {rtRCVPAY, "Receive Payment", kVersionForm, false},
    {rtSLSTAXPAYCHECK, "Sales Tax Payment Check", kVersionForm, false},
    {rtTXNDISPLAY, "Transaction Display", kPlainForm, false},
    {rtHOST, "Host Query", kPlainForm, true},
};

// The request type and version (index into detail::kVersions) a code stands for.
struct CodeOrigin {
  RequestTypes type;
  // Always 0 to kVersionCount - 1, since originOf only stores its own loop index.
  int version;
};

// Scans every row and every version slot in table order and returns the first slot holding the
// code, so a code listed twice resolves to its first row. rcNONE is refused up front because rows
// use it to fill versions they lack, and it would otherwise match the first such slot.
std::optional<CodeOrigin> originOf(RequestCodes code) {
  if (code == rcNONE) return std::nullopt;
  for (const detail::RequestTypeRow& row : detail::requestTypeRows()) {
    for (int i = 0; i < detail::kVersionCount; ++i) {
      if (row.codes[i] == code) return CodeOrigin{row.type, i};
    }
  }
  return std::nullopt;
}

// Returns the first rule whose type matches, or nullptr. The pointer is into the static table, so
// it stays valid.
const DescriptionRule* findDescriptionRule(RequestTypes type) {
  const auto it = std::find_if(std::begin(kDescriptionRules), std::end(kDescriptionRules),
                               [type](const DescriptionRule& rule) { return rule.type == type; });
  return it == std::end(kDescriptionRules) ? nullptr : &*it;
}

// Stored documents are resources under this prefix, named after their files in data/.
QString stored(const QString& name) {
  // A name like "templates/402.xml" becomes the resource path ":/kordocs/templates/402.xml".
  const QResource resource(QLatin1String(":/kordocs/") + name);
  // A missing resource gives a null QString, the same result callers return for every other
  // failure.
  if (!resource.isValid()) return QString();
  // Latin-1 maps every byte to one character, so the text is the stored bytes unchanged.
  return QString::fromLatin1(resource.uncompressedData());
}

// Both checks come before any resource lookup. A wrong caller code, or the id 0 of a code without
// a template, yields the empty text without touching resources.
QString storedTemplate(int id, const QString& callerCode) {
  if (callerCode != CallerCode || id == 0) return QString();
  return stored(QStringLiteral("templates/%1.xml").arg(id));
}

}  // namespace

// Codes below 0, or at or above 231, are treated as id 0, so they give the empty text instead of
// reading outside kTemplateIds. Code 75, for example, reads entry 303 and loads templates/303.xml.
QString Documents::RequestXML(RequestCodes code, const QString& callerCode) const {
  const bool known = code >= 0 && code < static_cast<int>(kTemplateIds.size());
  return storedTemplate(known ? kTemplateIds[code] : 0, callerCode);
}

// A code not in kModTemplates gives the empty text without the caller code being checked. A listed
// code with a wrong caller code also gives the empty text, through storedTemplate.
QString Documents::ModXML(ModCodes code, const QString& callerCode) const {
  for (const ModTemplate& entry : kModTemplates) {
    if (entry.code == code) return storedTemplate(entry.id, callerCode);
  }
  return QString();
}

QString Documents::ControlFile(const QString& callerCode) const {
  // The control file is the resource tagcontrol.kor, guarded by the same exact caller-code
  // comparison as the templates.
  return callerCode == CallerCode ? stored(QStringLiteral("tagcontrol.kor")) : QString();
}

// There are three steps, each of which can end in the empty text: find the type and version slot
// of the code, find the type's rule, and reject a Canadian version when the rule does not allow
// it.
QString Documents::Description(RequestCodes code) const {
  const std::optional<CodeOrigin> origin = originOf(code);
  const DescriptionRule* rule = origin ? findDescriptionRule(origin->type) : nullptr;
  if (!rule) return QString();
  QString version = QString::fromLatin1(detail::kVersions[origin->version]);
  // Canadian versions carry the CA prefix. "CA2.0" becomes "Canadian 2.0" by dropping the two
  // prefix characters.
  if (version.startsWith(QLatin1String("CA"))) {
    if (!rule->canadian) return QString();
    version = QLatin1String("Canadian ") + version.mid(2);
  }
  // arg with two strings fills %1 and %2 in one pass, so a % inside the words or the version is
  // not expanded again. For example, the host rule with "CA3.0" gives "Host Query Canadian 3.0".
  return QString::fromLatin1(rule->form).arg(QLatin1String(rule->words), version);
}

}  // namespace kordocs
