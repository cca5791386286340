#pragma once

// The request processor of the accounting program, answered by a stand-in over a company file on
// disk (there is no accounting program on this platform).
//
// Files, all in one folder:
//   <name>.xml      the company file: <CompanyFile Edition="US|CA"> holding one qbXML ...Ret record
//                   per line (tools/companygen writes them)
//   qbstate.json    the state file (below); any name, found through CreateRequestProcessor
//   <name>.journal  beside the company file, one appended line per event, "<local ISO time> <event>":
//                     BEGIN <company file path>          a session began
//                     END <company file path>            it ended (EndSession, CloseConnection, or
//                                                        the processor dropped with a session open)
//                     DISPLAY <request> <type> <id>      a display request was taken, such as
//                                                        "DISPLAY TxnDisplayModRq Invoice 1A-1073000000"
//
// State file, a JSON object; every member is optional and a missing file means all defaults:
//   "installed":     false: CreateRequestProcessor fails with heMISSINGQBXML (default true)
//   "running":       whether the accounting program runs (default false)
//   "openCompany":   the company file open in it, relative to the state file's folder (default none)
//   "openMode":      the mode that file is open in: 0 single-user, 1 multi-user, 2 either (default 2)
//   "versions":      the qbXML versions of a session (default "1.0" to "3.0" for a US company,
//                    "CA2.0" and "CA3.0" for a Canadian one)
//   "accessGranted": false: BeginSession fails with heGRANTFILE (default true)
//   "edition":       "US" or "CA", for company files that do not say (default "US")
//   "failures":      [{"operation": "BeginSession", "call": 2, "hresult": -2147220448}, ...]
//                    the call-th call of the operation fails with that HRESULT (call 0: every call).
//                    Operations: the seven members below and "CreateRequestProcessor". Calls are
//                    counted in this process over every processor made from the same state file
//                    content, so a later connection can be made to fail.
//   "delays":        [{"operation": "BeginSession", "call": 0, "ms": 5000}, ...]
//                    the call-th call of the operation (call 0: every call) first takes that long,
//                    as a big company file takes to load; counted as the failures are.
//
// BeginSession: an empty file name means the file open in the running program (heNEEDFILERUN when
// it does not run, heNEEDFILE when nothing is open); a named file while another is open gives
// 0x80040409; a missing, empty or damaged company file gives 0x80040403 and writes nothing.
// Every call with a ticket other than the open session's gives heNOSESSION.
//
// ProcessRequest takes a qbXML document headed by the qbxml processing instruction or by the 1.x
// prologue (XML declaration and DOCTYPE naming the version). Not well-formed text (a second XML
// declaration after the DOCTYPE included), an internal DTD subset, an entity reference, no version,
// a wrong root or message set, or a request element the version lacks gives 0x80040400; a version
// the session does not support gives heUNSUPPORTEDVERSION. Requests and company files are read by
// the loader of platform/xml/Loader.h: no DTD is loaded and nothing is fetched. Inside the
// response each request gets statusCode, statusSeverity and statusMessage:
//   0 Info      Status OK
//   1 Info      a query found nothing
//   500 Warn    a listed TxnID, ListID, RefNumber or FullName was not found; the others are returned
//   3000 Error  invalid object ID            3020 Error  invalid date or date-time
//   3030 Error  invalid number               3040 Error  invalid boolean
//   3050 Error  invalid enumerated value     3120 Error  the object to modify or display is not there
//   3200 Error  the edit sequence is out of date
//   3180 Error  the record could not be rewritten (a damaged record)
//   3250 Error  a filter or modify element this stand-in does not take
// onError stopOnError and rollbackOnError end the message set at the first Error;
// rollbackOnError also undoes its modifications. Modifications are saved once per message set
// through a temporary file; a failed save undoes them (the file in memory is as the one on disk)
// and gives heQBINTERNAL.
//
// The company file a session reads stays in memory, one per process, for later sessions: a
// session on the same file uses it again while the file on disk is the one it holds, that is the
// same device and inode, size, and modification and status change times to the nanosecond
// (stat(2)) as when it was read or when the stand-in last saved it. A file changed by another
// program (rewritten, or replaced by a rename) is read again, and so is the file a session names
// after a session on another one, which is let go. A session keeps the file it read to its end,
// whatever happens to the file on disk meanwhile.
//
// Default state file: the path in VORLANE_QB_STATE, else "sample-company/qbstate.json" in the
// application folder. When that default file is missing, the bundled sample company is copied
// there with a state file that has the program running with it open, so the program works out of
// the box.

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

// The fixed source name every outcome carries.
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
