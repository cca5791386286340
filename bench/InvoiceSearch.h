#pragma once

// The invoice search that the client-side benchmarks run over the stand-in's answer
// (StandInResponse.h), and the invoice counts they take on the command line.

#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject2.h"
#include "korcom01/Enums.h"
#include "kordocs/Documents.h"
#include "kordocs/EnumStrings.h"

#include <QList>
#include <QStringList>

// The catalogue's tag rows of invoices, in the catalogue's order, headed by their default
// headings.
inline void LoadInvoiceTags(vorlane::QBXMLTags& tags) {
  const QStringList rows =
      kordocs::Documents().ControlFile(kordocs::CallerCode).split(QLatin1Char('\r'));
  for (qsizetype at = 1; at < rows.size(); ++at) {
    const QStringList f = rows[at].split(QLatin1Char('\t'));
    if (f.size() < 15 || f[0].toInt() != kordocs::rtINV) continue;
    vorlane::QBXMLTagPtr row =
        tags.Add(f[0].toInt(), f[1], f[2].toInt(), f[2].toInt(), f[4], f[5], f[6].toInt(), f[7],
                 f[8] == QLatin1String("TRUE"), f[9], f[14], 0);
    row->setUserHeading(row->DefaultHeading());
  }
}

// Three global rules: {number > 9500 and number < 9600} or {text contains "bakery"}.
inline void AddGlobalRules(vorlane::SearchObject2& search) {
  using namespace korcom01;
  vorlane::Examinor* band = search.Examinors().Add();
  band->Criteria().Add(tcGREATERTHAN, tctNUMBER)->NumberCompare().setValue(9500);
  band->Criteria().Add(tcLESSTHAN, tctNUMBER)->NumberCompare().setValue(9600);
  search.Examinors().Add()->Criteria().Add(tcCONTAINS, tctTEXT)->TextCompare().setValue(
      QStringLiteral("bakery"));
}

// The invoices, included with the catalogue's default columns.
inline vorlane::IncItem* AddInvoices(vorlane::SearchObject2& search,
                                     const vorlane::QBXMLTags& tags) {
  vorlane::IncItem* invoices =
      search.IncludeItems().Add(QStringLiteral("InvoiceQueryRq"), kordocs::rtINV);
  for (const vorlane::QBXMLTagPtr& row : tags.RequestHeaders(kordocs::rtINV))
    invoices->DisplayColumns().Add(row, QString());
  return invoices;
}

// Two field rules of the invoices' own: {customer name starts with B and subtotal > 500}.
inline void AddFieldRules(vorlane::IncItem& invoices, const vorlane::QBXMLTags& tags) {
  using namespace korcom01;
  vorlane::FieldCriteria& group = invoices.FieldExaminors().Add()->FieldCriteria();
  group.Add(tags.Item(QStringLiteral("11//InvoiceRet/CustomerRef/FullName")), tcSTARTSWITH)
      ->TextCompare()
      .setValue(QStringLiteral("B"));
  group.Add(tags.Item(QStringLiteral("11//InvoiceRet/Subtotal")), tcGREATERTHAN)
      ->NumberCompare()
      .setValue(500);
}

// The invoice counts given as arguments after the program's name, else the defaults.
inline QList<int> InvoiceCounts(const QStringList& args, const QList<int>& defaults) {
  if (args.size() <= 1) return defaults;
  QList<int> counts;
  for (qsizetype i = 1; i < args.size(); ++i) counts << args[i].toInt();
  return counts;
}
