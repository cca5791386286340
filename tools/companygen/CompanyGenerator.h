#pragma once

// Writes company files for the request processor stand-in: qbXML ...Ret records of every list,
// item kind and transaction type, in the element order of the accounting program's responses.
// The same options always give the same bytes.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tools::companygen {

struct Options {
  std::uint64_t seed = 1;
  int size = 2000;                         // transactions over all types, time tracking included
  int invoices = -1;                       // invoices; -1: the invoices' share of size
  QString edition = QStringLiteral("US");  // "US" or "CA"
  int firstYear = 2003;                    // transactions run from 1 January of this year ...
  int years = 3;                           // ... over this many years
};

// The options of the bundled sample company (data/sample-company/sample-company.xml).
Options sampleOptions();

QByteArray generateCompany(const Options& options);

// Streams the company file to path through a temporary file; false with a message on failure.
bool writeCompanyFile(const QString& path, const Options& options, QString* error = nullptr);

// Writes "company.xml" and a state file "qbstate.json" that has the stand-in running with it open
// into `folder`; returns the state file's path, or an empty text with the reason in `error`.
QString writeRunningCompany(const QString& folder, const Options& options, QString* error = nullptr);

}  // namespace tools::companygen
