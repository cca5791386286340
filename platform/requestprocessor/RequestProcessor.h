#pragma once

// The request processor of the accounting program, answered by a stand-in over a company file on
// disk (there is no accounting program on this platform).
//
// Files, all in one folder:
//   <company>.xml      the company file: <CompanyFile Edition="US|CA"> holding qbXML ...Ret records
//   <state>.json       the state file (below)
//   <company>.journal  the journal, one line per event, appended:
//                        "<ISO time> BEGIN <company file path>"
//                        "<ISO time> END <company file path>"
//                        "<ISO time> DISPLAY <request element> <TxnID or ListID>"
//
// State file (JSON object, every member optional):
//   "installed":     bool, default true; false: CreateRequestProcessor fails with heMISSINGQBXML
//   "running":       bool, default false; whether the accounting program runs
//   "openCompany":   text, the company file open in the running program ("" none); relative
//                    paths are taken from the state file's folder
//   "openMode":      int, the mode the open file is in (default 2, "do not care")
//   "companyFile":   text, the file a session opens when BeginSession names none and the program
//                    is not running (default "sample-company.xml" beside the state file)
//   "versions":      [text], the qbXML versions a session supports (default every version
//                    1.0, 1.1, 2.0, 2.1, 3.0 for US; CA2.0, CA3.0 for Canadian)
//   "accessGranted": bool, default true; false: BeginSession fails with heGRANTFILE
//   "edition":       "US" or "CA", used when the company file does not say
//   "failures":      [{"operation": "BeginSession", "call": 2, "hresult": -2147220448}]
//                    the n-th call (counted from 1 per processor) of the operation fails with the
//                    HRESULT; "call": 0 fails every call
//
// Default state file: the path in VORLANE_QB_STATE, else "qbstate.json" in the sample company
// folder the build records (data/sample-company of the source tree). A missing state file means
// every default above.

#include <QString>
#include <QStringList>

#include <memory>

namespace platform::requestprocessor {

// An HRESULT-style outcome.
struct Result {
  int hresult = 0;  // 0 = S_OK; failures are negative (e.g. kordocs::heMISSINGQBXML)
  QString description;
  QString source;  // the fixed source name of the stand-in
  bool ok() const { return hresult >= 0; }
};

// The fixed source name every failure carries.
inline constexpr const char* kSourceName = "Vorlane.RequestProcessor";

class RequestProcessor {
public:
  virtual ~RequestProcessor() = default;
  virtual Result OpenConnection(const QString& appId, const QString& appName) = 0;
  virtual Result CloseConnection() = 0;
  virtual Result BeginSession(const QString& companyFile, int openMode, QString& ticket) = 0;
  virtual Result EndSession(const QString& ticket) = 0;
  virtual Result GetCurrentCompanyFileName(const QString& ticket, QString& path) = 0;
  virtual Result QBXMLVersionsForSession(const QString& ticket, QStringList& versions) = 0;
  virtual Result ProcessRequest(const QString& ticket, const QString& request, QString& response) = 0;
};

// Creates the stand-in. stateFile empty: the path in VORLANE_QB_STATE, else the default above.
// A failure to create returns nullptr and sets error (heMISSINGQBXML when "not installed").
std::unique_ptr<RequestProcessor> CreateRequestProcessor(const QString& stateFile, Result& error);

// The state file used when none is given.
QString DefaultStateFile();

}  // namespace platform::requestprocessor
