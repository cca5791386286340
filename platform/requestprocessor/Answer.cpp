/*
 * Answers one XML request document against the records of `context.company` and builds the XML
 * response text. `run` first checks the whole document: the version, the root shape, the `onError`
 * attribute and every request name. Only then does it dispatch each request in order to `host`,
 * `query`, `modify` or `display`, each of which appends one response element to a shared output
 * string. `modify` rewrites records in place and pushes each record's prior copy onto `undo_`.
 * `run` uses that log to restore records on `rollbackOnError` or when saving the company fails. An
 * Error-severity `Status` ends the request loop unless `onError` is `continueOnError`.
 */
#include "platform/requestprocessor/Answer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <cstring>
#include <memory>
#include <optional>

#include "kordocs/Enums.h"
#include "platform/text/LongText.h"
#include "platform/xml/Loader.h"

namespace platform::requestprocessor {

namespace {

using platform::xml::contentOf;
using platform::xml::loadTree;

// Element names of the item record types searched by an ItemQueryRq. When such a query matches by
// RefNumber or FullName, this order sets the order of the results.
const char* const kItemKinds[] = {"ItemServiceRet",   "ItemNonInventoryRet",      "ItemOtherChargeRet",
                                  "ItemInventoryRet", "ItemInventoryAssemblyRet", "ItemFixedAssetRet",
                                  "ItemSubtotalRet",  "ItemDiscountRet",          "ItemPaymentRet",
                                  "ItemSalesTaxRet",  "ItemSalesTaxGroupRet",     "ItemGroupRet"};

// clang-format off
const QSet<QByteArray>& queryBases() {
  // Bases accepted before "QueryRq". `knownRequest` strips the 7-character suffix and looks up the
  // rest, so "InvoiceQueryRq" is checked as "Invoice".
  static const QSet<QByteArray> bases = {
      "Account", "Bill", "Charge", "Check", "CreditCardCharge", "CreditCardCredit", "CreditMemo",
      "Customer", "Employee", "Estimate", "Invoice", "Item", "ItemService", "ItemNonInventory",
      "ItemOtherCharge", "ItemInventory", "ItemInventoryAssembly", "ItemFixedAsset", "ItemSubtotal",
      "ItemDiscount", "ItemPayment", "ItemSalesTax", "ItemSalesTaxGroup", "ItemGroup",
      "JournalEntry", "OtherName", "PurchaseOrder", "SalesOrder", "SalesReceipt", "SalesTaxCode",
      "Vendor", "VendorCredit", "BillPaymentCheck", "BillPaymentCreditCard", "Deposit",
      "InventoryAdjustment", "ItemReceipt", "ReceivePayment", "SalesTaxPaymentCheck", "TimeTracking"};
  return bases;
}
// clang-format on

const QSet<QByteArray>& modBases() {
  // Only these bases accept a "<Base>ModRq", and only under versions 2.1, 3.0 or CA3.0.
  static const QSet<QByteArray> bases = {"Invoice", "PurchaseOrder", "CreditMemo", "SalesOrder"};
  return bases;
}

QByteArray nameOf(const xmlNode* node) { return QByteArray(reinterpret_cast<const char*>(node->name)); }

QByteArray textOf(const xmlNode* node) { return contentOf(node); }

QByteArray attributeOf(xmlNode* node, const char* name) {
  // `xmlHasProp` yields the attribute node itself, whose text `contentOf` then reads.
  return contentOf(reinterpret_cast<const xmlNode*>(xmlHasProp(node, reinterpret_cast<const xmlChar*>(name))));
}

// Skips text, comment and other non-element nodes, so whitespace between elements never counts.
// For example, the QBXML root must have exactly one element child.
std::vector<xmlNode*> elementChildren(xmlNode* node) {
  std::vector<xmlNode*> children;
  for (xmlNode* c = node->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) children.push_back(c);
  return children;
}

// Exact, case-sensitive name match on element children only; null when there is none.
xmlNode* child(xmlNode* node, const char* name) {
  for (xmlNode* c = node->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), name) == 0) return c;
  return nullptr;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

Result failure(int hresult, const QString& description) {
  return Result{hresult, description, QString::fromLatin1(kSourceName)};
}

Result parseError() {
  return failure(kParseError, QStringLiteral("An error was found while parsing the provided XML text stream."));
}

// One response element's status.
struct Status {
  int code = 0;
  QString severity = QStringLiteral("Info");
  QString message = QStringLiteral("Status OK");
  bool isError() const { return severity == QLatin1String("Error"); }
};

// Severity follows the code: 0 and 1 are Info, 500 is Warn, and every other code is Error. So a
// query with no match (code 1) never stops the request loop, while any 3xxx validation status
// does.
Status status(int code, const QString& message) {
  Status s;
  s.code = code;
  s.message = message;
  s.severity = code == 0 || code == 1 ? QStringLiteral("Info")
               : code == 500          ? QStringLiteral("Warn")
                                      : QStringLiteral("Error");
  return s;
}

Status noMatch() { return status(1, QStringLiteral("A query request did not find a matching object in QuickBooks")); }
Status invalidId(const QByteArray& value, const char* field) {
  return status(3000, QStringLiteral("The given object ID \"%1\" in the field \"%2\" is invalid.")
                          .arg(QString::fromUtf8(value), QLatin1String(field)));
}
Status invalidDate(const QByteArray& value, const char* field) {
  return status(3020, QStringLiteral("There was an error when converting the date value \"%1\" in the field \"%2\".")
                          .arg(QString::fromUtf8(value), QLatin1String(field)));
}
Status invalidNumber(const QByteArray& value, const char* field) {
  return status(3030, QStringLiteral("There was an error when converting the number \"%1\" in the field \"%2\".")
                          .arg(QString::fromUtf8(value), QLatin1String(field)));
}
Status invalidBool(const QByteArray& value, const char* field) {
  return status(3040, QStringLiteral("There was an error when converting the boolean value \"%1\" in the field \"%2\".")
                          .arg(QString::fromUtf8(value), QLatin1String(field)));
}
Status invalidEnum(const QByteArray& value, const char* field) {
  return status(3050, QStringLiteral("The enumerated value \"%1\" in the field \"%2\" is invalid.")
                          .arg(QString::fromUtf8(value), QLatin1String(field)));
}
Status unsupported(const QByteArray& element) {
  return status(
      3250,
      QStringLiteral("The element \"%1\" is not supported by this request processor.").arg(QString::fromUtf8(element)));
}

// Accepts 1–16 hex digits, a dash, then 1–12 decimal digits. "8000A1-1234" passes, while a bare
// "8000A1" or a trailing space fails, which is why callers trim first.
bool validId(const QByteArray& id) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{1,16}-[0-9]{1,12}$"));
  return pattern.match(QString::fromLatin1(id)).hasMatch();
}

// Trimmed and lowercased first, so "TRUE", " true " and "1" all give true. Any other text gives
// nullopt, and callers turn that into a 3040 status.
std::optional<bool> parseBool(const QByteArray& value) {
  const QByteArray v = value.trimmed().toLower();
  if (v == "true" || v == "1") return true;
  if (v == "false" || v == "0") return false;
  return std::nullopt;
}

bool validDate(const QByteArray& value) {
  // The length check plus ISO parsing requires exactly yyyy-MM-dd with a real calendar day, so a
  // day past the month's end is rejected.
  return value.size() == 10 && QDate::fromString(QString::fromLatin1(value), Qt::ISODate).isValid();
}

// A date or date-time of a modified-date filter as the 19-character local time it stands for:
// a bare date is the start of the day (from) or its last second (to). Empty when invalid.
QByteArray modifiedBound(const QByteArray& value, bool to) {
  const QByteArray v = value.trimmed();
  if (validDate(v)) return v + (to ? "T23:59:59" : "T00:00:00");
  static const QRegularExpression pattern(
      QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(Z|[+-]\\d{2}:\\d{2})?$"));
  const auto m = pattern.match(QString::fromLatin1(v));
  // The regex only checks digit counts, so the date part is re-validated here and the time fields
  // are range-checked on the next line.
  if (!m.hasMatch() || !validDate(m.captured(1).toLatin1())) return {};
  if (m.captured(2).toInt() > 23 || m.captured(3).toInt() > 59 || m.captured(4).toInt() > 59) return {};
  // Keeps only the first 19 characters, so any Z or ±HH:MM suffix is dropped and bounds compare as
  // plain local time strings.
  return v.left(19);
}

// Writes the opening tag of a response element with status attributes taken from `s`. `requestID`
// is echoed only when the request carried one. Every call must be paired with `closeResponse` for
// the same name.
void openResponse(QString& out, const QByteArray& name, xmlNode* rq, const Status& s) {
  out += QLatin1Char('<') + QLatin1String(name);
  if (xmlHasProp(rq, reinterpret_cast<const xmlChar*>("requestID")))
    out += QStringLiteral(" requestID=\"") + escaped(QString::fromUtf8(attributeOf(rq, "requestID"))) +
           QLatin1Char('"');
  out += QStringLiteral(" statusCode=\"%1\" statusSeverity=\"%2\" statusMessage=\"%3\">")
             .arg(s.code)
             .arg(s.severity, escaped(s.message));
}

void closeResponse(QString& out, const QByteArray& name) {
  out += QStringLiteral("</") + QLatin1String(name) + QStringLiteral(">\n");
}

// Local time with its UTC offset appended as ±HH:MM. For an offset of -18000 seconds: minutes =
// 300, hours = 300/60 = 5, remainder = 0, giving "-05:00".
QByteArray nowStamp() {
  const QDateTime now = QDateTime::currentDateTime();
  const int offset = now.offsetFromUtc();
  const int minutes = std::abs(offset) / 60;
  return (now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
          QStringLiteral("%1%2:%3")
              .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
              .arg(minutes / 60, 2, 10, QLatin1Char('0'))
              .arg(minutes % 60, 2, 10, QLatin1Char('0')))
      .toLatin1();
}

// Handles one request document. It borrows the context for its lifetime and collects undo entries
// across every modify request in that document.
class Answerer {
 public:
  explicit Answerer(AnswerContext& context) : context_(context) {}

  Result run(const QString& request, QString& response);

 private:
  Status host(xmlNode* rq, QString& out);
  Status query(const QByteArray& base, xmlNode* rq, QString& out);
  Status modify(const QByteArray& base, xmlNode* rq, QString& out);
  Status display(bool transaction, xmlNode* rq, QString& out);
  bool knownRequest(const QByteArray& name, xmlNode* rq, const QString& version) const;

  AnswerContext& context_;
  std::vector<std::pair<int, Record>> undo_;  // records as they were before this request
};

// Called for every request before any runs, so a single unknown or malformed request turns the
// whole document into a parse error.
bool Answerer::knownRequest(const QByteArray& name, xmlNode* rq, const QString& version) const {
  if (name == "HostQueryRq") return true;
  if (name.endsWith("QueryRq")) return queryBases().contains(name.chopped(7));
  const bool threeOh = version == QLatin1String("3.0") || version == QLatin1String("CA3.0");
  // Display requests exist only under 3.0 and CA3.0.
  if (name == "TxnDisplayModRq" || name == "ListDisplayModRq") return threeOh;
  if (name.endsWith("ModRq") && modBases().contains(name.chopped(5))) {
    if (!threeOh && version != QLatin1String("2.1")) return false;
    // `modify` reads TxnID and EditSequence without null checks, relying on this check that the
    // "<Base>Mod" child and both fields exist.
    xmlNode* mod = child(rq, (name.chopped(5) + "Mod").constData());
    return mod && child(mod, "TxnID") && child(mod, "EditSequence");
  }
  return false;
}

Result Answerer::run(const QString& request, QString& response) {
  // A second XML declaration after the 1.x prologue, like any text that is not well-formed, is
  // refused by the loader.
  const platform::xml::Tree doc = loadTree(request.toUtf8(), "UTF-8", nullptr);
  if (!doc) return parseError();
  // Internal DTD subsets (entity declarations) are refused outright.
  if (doc->intSubset && doc->intSubset->children) return parseError();

  QString version;
  // The version comes first from the DOCTYPE external ID. An ID containing "DTD QBXML 2.1//"
  // yields "2.1", and the optional " QBD" part is skipped.
  if (doc->intSubset && doc->intSubset->ExternalID) {
    static const QRegularExpression pattern(QStringLiteral("DTD QBXML(?: QBD)? ([^/ ]+)//"));
    const auto m = pattern.match(QString::fromUtf8(reinterpret_cast<const char*>(doc->intSubset->ExternalID)));
    if (m.hasMatch()) version = m.captured(1);
  }
  // Falls back to a qbxml processing instruction such as version="3.0"; the loop ends as soon as a
  // version is found.
  for (xmlNode* n = doc->children; n && version.isEmpty(); n = n->next) {
    if (n->type != XML_PI_NODE || nameOf(n) != "qbxml") continue;
    static const QRegularExpression pattern(QStringLiteral("version\\s*=\\s*[\"']([^\"']*)[\"']"));
    const auto m = pattern.match(QString::fromUtf8(textOf(n)));
    if (m.hasMatch()) version = m.captured(1);
  }
  // A missing version is a parse error, while a version not in `context_.versions` is reported as
  // an unsupported version.
  if (version.isEmpty()) return parseError();
  if (!context_.versions.contains(version))
    return failure(
        kordocs::heUNSUPPORTEDVERSION,
        QStringLiteral("The version of qbXML that was requested (%1) is not supported or is unknown.").arg(version));

  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (!root || nameOf(root) != "QBXML") return parseError();
  const auto roots = elementChildren(root);
  if (roots.size() != 1 || nameOf(roots[0]) != "QBXMLMsgsRq") return parseError();
  xmlNode* messages = roots[0];
  const QByteArray onError = attributeOf(messages, "onError");
  // Any value other than these three, including an empty one, rejects the document.
  if (onError != "stopOnError" && onError != "continueOnError" && onError != "rollbackOnError") return parseError();
  const auto requests = elementChildren(messages);
  for (xmlNode* rq : requests)
    if (!knownRequest(nameOf(rq), rq, version)) return parseError();

  // The response is built in a local string and moved into `response` only on success, so failure
  // returns leave the caller's string untouched.
  QString out = QStringLiteral("<?xml version=\"1.0\" ?>\n<QBXML>\n<QBXMLMsgsRs>\n");
  bool failed = false;
  for (xmlNode* rq : requests) {
    const QByteArray name = nameOf(rq);
    Status s;
    if (name == "HostQueryRq")
      s = host(rq, out);
    else if (name == "TxnDisplayModRq")
      s = display(true, rq, out);
    else if (name == "ListDisplayModRq")
      s = display(false, rq, out);
    else if (name.endsWith("QueryRq"))
      s = query(name.chopped(7), rq, out);
    else
      s = modify(name.chopped(5), rq, out);
    // Warn and Info never stop the loop. On an Error, the failing request's response element is
    // already written before the loop breaks.
    if (s.isError() && onError != "continueOnError") {
      failed = true;
      break;
    }
  }
  out += QStringLiteral("</QBXMLMsgsRs>\n</QBXML>\n");

  auto& records = context_.company.records();
  // Restores in reverse order, so a record modified twice ends up as its earliest copy. Clearing
  // `undo_` then skips the save below.
  if (failed && onError == "rollbackOnError") {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) records[it->first] = std::move(it->second);
    undo_.clear();
  }
  // Saves only when some record changed. If saving fails, the in-memory records are put back and
  // no response is returned.
  if (!undo_.empty()) {
    QString error;
    if (!context_.company.save(error)) {
      for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) records[it->first] = std::move(it->second);
      return failure(kordocs::heQBINTERNAL, error);
    }
  }
  response = std::move(out);
  // Code 0 means the document was processed, even when individual requests carried error statuses
  // in the response.
  return {0, {}, QString::fromLatin1(kSourceName)};
}

// Always reports Info, and lists every configured version as a SupportedQBXMLVersion entry.
Status Answerer::host(xmlNode* rq, QString& out) {
  Status s;
  openResponse(out, "HostQueryRs", rq, s);
  out += QStringLiteral(
             "<HostRet><ProductName>Vorlane accounting stand-in</ProductName>"
             "<MajorVersion>13</MajorVersion><MinorVersion>0</MinorVersion><Country>") +
         escaped(context_.country) + QStringLiteral("</Country>");
  for (const QString& v : context_.versions)
    out += QStringLiteral("<SupportedQBXMLVersion>") + escaped(v) + QStringLiteral("</SupportedQBXMLVersion>");
  out += QStringLiteral("<IsAutomaticLogin>false</IsAutomaticLogin><QBFileMode>SingleUser</QBFileMode></HostRet>");
  closeResponse(out, "HostQueryRs");
  return s;
}

Status Answerer::query(const QByteArray& base, xmlNode* rq, QString& out) {
  const QByteArray responseName = base + "QueryRs";
  // Emits an empty response element carrying `s`. The first invalid filter ends the query this
  // way, with no records returned.
  auto finish = [&](const Status& s) {
    openResponse(out, responseName, rq, s);
    closeResponse(out, responseName);
    return s;
  };

  // ID, RefNumber, FullName and OwnerID may each appear more than once; all values are kept.
  QList<QByteArray> ids, refs, names, owners;
  // -1 means no limit. An explicit 0 truncates every match away, so the query then reports no
  // match.
  int maxReturned = -1;
  QByteArray active = "ActiveOnly";
  QByteArray fromModified, toModified, fromTxn, toTxn;
  bool lines = false, linked = false;

  auto readModified = [&](xmlNode* node, QByteArray& bound, bool to, const char* field) -> std::optional<Status> {
    const QByteArray value = textOf(node);
    bound = modifiedBound(value, to);
    if (bound.isEmpty()) return invalidDate(value, field);
    return std::nullopt;
  };

  for (xmlNode* e : elementChildren(rq)) {
    const QByteArray field = nameOf(e);
    const QByteArray value = textOf(e).trimmed();
    std::optional<Status> bad;
    if (field == "TxnID" || field == "ListID") {
      if (!validId(value)) return finish(invalidId(value, field == "TxnID" ? "TxnID" : "ListID"));
      ids << value;
    } else if (field == "RefNumber") {
      // RefNumber and FullName keep their untrimmed text, so surrounding whitespace takes part in
      // matching.
      refs << textOf(e);
    } else if (field == "FullName") {
      names << textOf(e);
    } else if (field == "MaxReturned") {
      bool ok = false;
      maxReturned = value.toInt(&ok);
      if (!ok || maxReturned < 0) return finish(invalidNumber(value, "MaxReturned"));
    } else if (field == "ActiveStatus") {
      if (value != "ActiveOnly" && value != "InactiveOnly" && value != "All")
        return finish(invalidEnum(value, "ActiveStatus"));
      active = value;
    } else if (field == "FromModifiedDate") {
      bad = readModified(e, fromModified, false, "FromModifiedDate");
    } else if (field == "ToModifiedDate") {
      bad = readModified(e, toModified, true, "ToModifiedDate");
    } else if (field == "ModifiedDateRangeFilter") {
      // Inside the range filter, any child other than the two bounds is unsupported. An invalid
      // bound breaks out and is reported after the loop.
      for (xmlNode* f : elementChildren(e)) {
        const QByteArray sub = nameOf(f);
        if (sub == "FromModifiedDate")
          bad = readModified(f, fromModified, false, "FromModifiedDate");
        else if (sub == "ToModifiedDate")
          bad = readModified(f, toModified, true, "ToModifiedDate");
        else
          return finish(unsupported(sub));
        if (bad) break;
      }
    } else if (field == "TxnDateRangeFilter") {
      for (xmlNode* f : elementChildren(e)) {
        const QByteArray sub = nameOf(f);
        const QByteArray date = textOf(f).trimmed();
        if (sub != "FromTxnDate" && sub != "ToTxnDate") return finish(unsupported(sub));
        if (!validDate(date)) return finish(invalidDate(date, sub == "FromTxnDate" ? "FromTxnDate" : "ToTxnDate"));
        (sub == "FromTxnDate" ? fromTxn : toTxn) = date;
      }
    } else if (field == "IncludeLineItems" || field == "IncludeLinkedTxns") {
      const auto flag = parseBool(value);
      if (!flag)
        return finish(invalidBool(value, field == "IncludeLineItems" ? "IncludeLineItems" : "IncludeLinkedTxns"));
      (field == "IncludeLineItems" ? lines : linked) = *flag;
    } else if (field == "OwnerID") {
      // Uppercased owner IDs are passed on to `appendRecord`.
      owners << value.toUpper();
    } else {
      return finish(unsupported(field));
    }
    if (bad) return finish(*bad);
  }

  std::vector<QByteArray> types;
  if (base == "Item") {
    for (const char* kind : kItemKinds) types.emplace_back(kind);
  } else {
    // Only Item queries search several record types; any other base maps to the single type
    // "<base>Ret".
    types.push_back(base + "Ret");
  }
  const auto& company = context_.company;
  const auto& records = company.records();
  auto ofType = [&](const Record& r) { return std::find(types.begin(), types.end(), r.type) != types.end(); };

  std::vector<int> chosen;
  QByteArray missing;
  // When any ID, RefNumber or FullName is given, records are chosen only by those values.
  // ActiveStatus and both date-range filters are then ignored.
  if (!ids.isEmpty() || !refs.isEmpty() || !names.isEmpty()) {
    QSet<int> taken;
    // `taken` stops a record matched by several values from being listed twice; the first match
    // decides its position.
    auto take = [&](int index) {
      if (!taken.contains(index)) {
        taken.insert(index);
        chosen.push_back(index);
      }
    };
    for (const QByteArray& id : ids) {
      // An ID that exists but belongs to another record type counts as missing, just like an
      // unknown ID.
      const int index = company.find(id);
      if (index >= 0 && ofType(records[index]))
        take(index);
      else if (missing.isEmpty())
        missing = id;
    }
    // One value may match several records of any searched type, and all of them are taken. Only
    // the first value with no match at all is remembered in `missing`.
    auto byValue = [&](const QList<QByteArray>& values, auto matches) {
      for (const QByteArray& value : values) {
        bool found = false;
        for (const auto& type : types)
          for (int index : company.ofType(type))
            if (matches(records[index], value)) {
              take(index);
              found = true;
            }
        if (!found && missing.isEmpty()) missing = value;
      }
    };
    byValue(refs, [](const Record& r, const QByteArray& v) { return r.refNumber == v; });
    byValue(names, [](const Record& r, const QByteArray& v) {
      return QString::fromUtf8(r.fullName).compare(QString::fromUtf8(v), Qt::CaseInsensitive) == 0;
    });
  } else {
    std::vector<int> candidates;
    for (const auto& type : types) {
      const auto& indexes = company.ofType(type);
      candidates.insert(candidates.end(), indexes.begin(), indexes.end());
    }
    // With several item types, sorting restores overall store-index order. A single type keeps the
    // order of `ofType`.
    if (types.size() > 1) std::sort(candidates.begin(), candidates.end());
    for (int index : candidates) {
      const Record& r = records[index];
      // The active filter applies only to non-transactions with a non-negative `active`.
      // ActiveOnly skips 0, InactiveOnly skips 1, and a negative value is never skipped.
      if (!r.isTransaction && r.active >= 0 &&
          ((active == "ActiveOnly" && r.active == 0) || (active == "InactiveOnly" && r.active == 1)))
        continue;
      // All bounds are inclusive string comparisons on fixed-width local time. A bare-date
      // ToModifiedDate becomes "...T23:59:59", which keeps the whole day.
      const QByteArray modified = r.timeModified.left(19);
      if (!fromModified.isEmpty() && modified < fromModified) continue;
      if (!toModified.isEmpty() && modified > toModified) continue;
      if (!fromTxn.isEmpty() && r.txnDate < fromTxn) continue;
      if (!toTxn.isEmpty() && r.txnDate > toTxn) continue;
      chosen.push_back(index);
    }
  }
  if (maxReturned >= 0 && chosen.size() > static_cast<std::size_t>(maxReturned)) chosen.resize(maxReturned);

  Status s;
  // An unmatched value gives a Warn 500 status, which takes precedence over no match. The records
  // that were found are still returned.
  if (!missing.isEmpty()) {
    s = status(500, QStringLiteral("The query request has not been fully completed. There was a required element "
                                   "(\"%1\") that could not be found in QuickBooks.")
                        .arg(QString::fromUtf8(missing)));
  } else if (chosen.empty()) {
    s = noMatch();
  }
  openResponse(out, responseName, rq, s);
  std::size_t size = 0;
  // Reserves room for each record's text plus 64 characters of overhead, so appending many records
  // does not reallocate repeatedly.
  for (int index : chosen) size += records[index].text.size() + 64;
  platform::text::ReserveLongText(out, out.size() + static_cast<qsizetype>(size));
  for (int index : chosen) appendRecord(out, records[index], lines, linked, owners);
  closeResponse(out, responseName);
  return s;
}

Status Answerer::modify(const QByteArray& base, xmlNode* rq, QString& out) {
  const QByteArray responseName = base + "ModRs";
  const QByteArray type = base + "Ret";
  auto finish = [&](const Status& s) {
    openResponse(out, responseName, rq, s);
    closeResponse(out, responseName);
    return s;
  };
  // `mod` is non-null here because `knownRequest` already required it.
  xmlNode* mod = child(rq, (base + "Mod").constData());
  const QByteArray id = textOf(child(mod, "TxnID")).trimmed();
  const QByteArray editSequence = textOf(child(mod, "EditSequence")).trimmed();
  std::optional<bool> print;
  // Besides the two identifiers, only IsToBePrinted is accepted; if it is repeated, the last value
  // wins.
  for (xmlNode* e : elementChildren(mod)) {
    const QByteArray field = nameOf(e);
    if (field == "TxnID" || field == "EditSequence") continue;
    if (field != "IsToBePrinted") return finish(unsupported(field));
    const QByteArray value = textOf(e).trimmed();
    print = parseBool(value);
    if (!print) return finish(invalidBool(value, "IsToBePrinted"));
  }
  if (!validId(id)) return finish(invalidId(id, "TxnID"));
  auto& records = context_.company.records();
  const int index = context_.company.find(id);
  // The ID must name a record of exactly this request's type; a record of another type gives 3120.
  if (index < 0 || records[index].type != type)
    return finish(status(
        3120, QStringLiteral("Object \"%1\" specified in the request cannot be found.").arg(QString::fromUtf8(id))));
  Record& record = records[index];
  // The stored edit sequence must match the sent one exactly, so a client holding an older copy
  // cannot overwrite newer changes.
  if (record.editSequence != editSequence)
    return finish(status(
        3200,
        QStringLiteral("The provided edit sequence \"%1\" is out-of-date.").arg(QString::fromUtf8(editSequence))));

  // The record's text is element content only, so it is wrapped in a "<type>" element to parse as
  // one tree.
  const QByteArray xml = '<' + type + '>' + record.text + "</" + type + '>';
  const platform::xml::Tree doc = loadTree(xml, "UTF-8", nullptr);
  xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!root) return finish(status(3180, QStringLiteral("There was an error when saving the transaction.")));

  bool ok = false;
  const qint64 previous = record.editSequence.toLongLong(&ok);
  const qint64 nowSeconds = QDateTime::currentSecsSinceEpoch();
  // The new sequence is at least one above the old value even if the clock is behind. For example,
  // previous 500 and now 400 give 501. A non-numeric previous value falls back to the current
  // seconds.
  const QByteArray newSequence = QByteArray::number(ok ? std::max(previous + 1, nowSeconds) : nowSeconds);
  // Replaces the text of an existing child, or creates the child before `before` (or last when it
  // is null). Clearing the content first makes the value replace the old text rather than extend
  // it.
  auto setChild = [&](const char* name, const QByteArray& value, xmlNode* before) {
    xmlNode* node = child(root, name);
    if (!node) {
      node = xmlNewDocNode(doc.get(), nullptr, reinterpret_cast<const xmlChar*>(name), nullptr);
      if (before)
        xmlAddPrevSibling(before, node);
      else
        xmlAddChild(root, node);
    }
    xmlNodeSetContent(node, nullptr);
    xmlNodeAddContent(node, reinterpret_cast<const xmlChar*>(value.constData()));
  };
  setChild("EditSequence", newSequence, nullptr);
  setChild("TimeModified", nowStamp(), nullptr);
  if (print) {
    // IsToBePrinted goes before the first element that follows it in every one of the four types.
    static const QSet<QByteArray> followers = {"CustomerSalesTaxCodeRef",
                                               "SuggestedDiscountAmount",
                                               "SuggestedDiscountDate",
                                               "LinkedTxn",
                                               "DataExtRet",
                                               "Tax1Total",
                                               "Tax2Total",
                                               "ExchangeRate",
                                               "Other",
                                               "Other1",
                                               "Other2",
                                               "ExternalGUID"};
    // If none of these elements is present, `before` stays null and IsToBePrinted is appended
    // last.
    xmlNode* before = nullptr;
    for (xmlNode* e : elementChildren(root)) {
      const QByteArray n = nameOf(e);
      if (followers.contains(n) || n.endsWith("LineRet") || n.endsWith("LineGroupRet")) {
        before = e;
        break;
      }
    }
    setChild("IsToBePrinted", *print ? "true" : "false", before);
  }
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
  // Serializes the wrapper element itself, not only its children, and hands that text to
  // `Record::parse`.
  xmlNodeDump(buffer.get(), doc.get(), root, 0, 0);
  Record changed;
  if (!changed.parse(
          QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())), xmlBufferLength(buffer.get()))))
    return finish(status(3180, QStringLiteral("There was an error when saving the transaction.")));
  // The prior copy is logged only after parsing succeeds, so a failed modification leaves both the
  // record and `undo_` unchanged.
  undo_.emplace_back(index, record);
  record = std::move(changed);

  Status s;
  openResponse(out, responseName, rq, s);
  // The modified record is returned with line items, without linked transactions and with an empty
  // owner list.
  appendRecord(out, record, true, false, {});
  closeResponse(out, responseName);
  return s;
}

// Changes no record. It checks the request, confirms the object exists as a transaction or list
// record matching `transaction`, and reports it through the optional journal callback.
Status Answerer::display(bool transaction, xmlNode* rq, QString& out) {
  const QByteArray requestName = transaction ? "TxnDisplayModRq" : "ListDisplayModRq";
  const QByteArray responseName = transaction ? "TxnDisplayModRs" : "ListDisplayModRs";
  const QByteArray kind = textOf(child(rq, transaction ? "TxnDisplayModType" : "ListDisplayModType")).trimmed();
  const QByteArray id = textOf(child(rq, transaction ? "TxnID" : "ListID")).trimmed();
  Status s;
  // Letters only, because the kind is turned directly into the record type "<kind>Ret" for the
  // lookup.
  static const QRegularExpression word(QStringLiteral("^[A-Za-z]+$"));
  if (!word.match(QString::fromLatin1(kind)).hasMatch()) {
    s = invalidEnum(kind, transaction ? "TxnDisplayModType" : "ListDisplayModType");
  } else if (!validId(id)) {
    s = invalidId(id, transaction ? "TxnID" : "ListID");
  } else {
    const int index = context_.company.find(id);
    const auto& records = context_.company.records();
    if (index < 0 || records[index].type != kind + "Ret" || records[index].isTransaction != transaction) {
      s = status(3120,
                 QStringLiteral("Object \"%1\" specified in the request cannot be found.").arg(QString::fromUtf8(id)));
    } else if (context_.journal) {
      context_.journal(QStringLiteral("DISPLAY %1 %2 %3")
                           .arg(QString::fromLatin1(requestName), QString::fromLatin1(kind), QString::fromLatin1(id)));
    }
  }
  openResponse(out, responseName, rq, s);
  closeResponse(out, responseName);
  return s;
}

}  // namespace

// A fresh `Answerer` per call keeps the undo log from carrying over between documents.
Result answerRequest(AnswerContext& context, const QString& request, QString& response) {
  Answerer answerer(context);
  return answerer.run(request, response);
}

}  // namespace platform::requestprocessor
