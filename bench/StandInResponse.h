/*
 * Generates a company file in a temporary folder, opens a request processor over it, sends it one
 * invoice query with line items for that many invoices, and returns the XML answer. Any failure on
 * the way ends the program through qFatal.
 */
#pragma once

// The request processor stand-in's answer to an invoice query with line items, over a generated
// company file of `invoices` invoices: what the benchmarks of the client side read.

#include "platform/requestprocessor/RequestProcessor.h"
#include "tools/companygen/CompanyGenerator.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline QString StandInInvoiceResponse(int invoices) {
  using namespace platform::requestprocessor;
  QTemporaryDir dir;
  tools::companygen::Options options;
  // The seed and size are fixed, so the invoice count is the only input that changes between
  // calls.
  options.seed = 20040101;
  options.size = 1000;
  options.invoices = invoices;
  QString error;
  // An empty state means the generation failed; error then holds the reason that qFatal prints.
  const QString state = tools::companygen::writeRunningCompany(dir.path(), options, &error);
  if (state.isEmpty()) qFatal("%s", qPrintable(error));
  Result result;
  std::unique_ptr<RequestProcessor> processor = CreateRequestProcessor(state, result);
  QString ticket;
  QString response;
  // The steps short-circuit, each running only after the one before succeeded; MaxReturned is set
  // to the invoice count so the answer can hold every invoice.
  if (!processor ||
      !processor->OpenConnection(QStringLiteral("bench"), QStringLiteral("Vorlane")).ok() ||
      !processor->BeginSession(QString(), 2, ticket).ok() ||
      !processor
           ->ProcessRequest(ticket,
                            QStringLiteral("<?xml version=\"1.0\"?><?qbxml version=\"3.0\"?>"
                                           "<QBXML><QBXMLMsgsRq onError=\"stopOnError\">"
                                           "<InvoiceQueryRq requestID=\"1\">"
                                           "<MaxReturned>%1</MaxReturned>"
                                           "<IncludeLineItems>1</IncludeLineItems>"
                                           "<OwnerID>0</OwnerID></InvoiceQueryRq>"
                                           "</QBXMLMsgsRq></QBXML>")
                                .arg(invoices),
                            response)
           .ok())
    qFatal("the stand-in gave no answer");
  // The session ends before the connection closes; the temporary folder is removed when dir leaves
  // scope.
  processor->EndSession(ticket);
  processor->CloseConnection();
  return response;
}
