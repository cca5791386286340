#pragma once

#include <QString>

#include "kordocs/Enums.h"

namespace kordocs {

// The request vocabulary: qbXML element names, titles, template codes, data type placeholders
// and the texts of the handled session errors. Lookups never fail: an unknown code, name or
// version gives the empty text, 0 or the NONE member.
//
// The object holds one piece of state, the qbXML version in force. Members taking an optional
// version use the argument, or Version() when the argument is empty.
class EnumStrings {
 public:
  QString Version() const { return m_version; }
  // Stores the text only when it is exactly one of "1.0", "1.1", "2.0", "2.1", "3.0", "CA2.0",
  // "CA3.0"; any other text leaves the version as it is.
  void setVersion(const QString& version);

  QString RequestName(RequestTypes code) const;  // base name: "Invoice"
  QString RequestTitle(RequestTypes code) const; // display title: "Invoices"
  // "InvoiceQueryRq"; display types "...ModRq"; "" for a type the catalogue does not know.
  QString QueryName(RequestTypes code) const;
  QString ModName(RequestTypes code) const;      // "InvoiceModRq"
  QString ReturnName(RequestTypes code) const;   // "InvoiceRet"
  QString ResponseName(RequestTypes code, ActionTypes actionType = atQUERY) const;  // "InvoiceQueryRs"
  QString ActionName(RequestTypes code, ActionTypes actionType) const;              // "InvoiceQuery"
  // Path of the returned records in a response: "//QBXMLMsgsRs/InvoiceQueryRs/InvoiceRet".
  QString XMLResponseQuery(RequestTypes code, ActionTypes action = atQUERY) const;
  // Request type whose base name is exactly `name`.
  RequestTypes RequestNameCode(const QString& name) const;

  RequestCodes GetCode(RequestTypes code, const QString& version = QString()) const;
  ModCodes GetMod(RequestTypes code, const QString& version = QString()) const;
  InteractiveTypes InteractiveType(RequestTypes code, const QString& version = QString()) const;
  BooleanConstants SupportsTransactionDisplay(const QString& version = QString()) const;
  BooleanConstants SupportsListDisplay(const QString& version) const;

  QString DateFilterType(DateFilterTypes code) const;
  QString UpdateType(UpdateTypes code) const;
  QString WordScan(WordScanTypes code) const;

  QString DataType(QBXMLDataTypes code) const;           // placeholder text: "AMTTYPE"
  QBXMLDataTypes DataTypeCode(const QString& dataType) const;

  QString ErrorText(HandledErrors code) const;      // what went wrong
  QString ErrorSolution(HandledErrors code) const;  // what the user can do about it

 private:
  // The version argument, or the stored version when the argument is empty.
  const QString& effectiveVersion(const QString& version) const;

  QString m_version;
};

}  // namespace kordocs
