/*
 * Implements RequestProcessor as StandIn, whose behaviour comes from a JSON state file: installed,
 * running, the open company and its mode, offered versions, access, and failures or delays to
 * inject per operation and call number. CreateRequestProcessor finds the state file, installing
 * the bundled sample when the default one is missing, reads it and returns a StandIn. Each StandIn
 * call first runs injected(), then checks the order OpenConnection, BeginSession, per-session
 * calls, EndSession, CloseConnection. Sessions take their company file from the process-wide
 * CompanyCache, pass requests to answerRequest, and append events to a .journal file beside the
 * company file.
 */
#include "platform/requestprocessor/RequestProcessor.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QThread>
#include <QUuid>
#include <optional>

#include "kordocs/Enums.h"
#include "platform/files/Files.h"
#include "platform/requestprocessor/Answer.h"
#include "platform/requestprocessor/CompanyCache.h"
#include "platform/requestprocessor/CompanyFile.h"

namespace platform::requestprocessor {

namespace {

constexpr int kInvalidArgument = -2147024809;  // 0x80070057
constexpr int kCannotOpenFile = -2147220477;   // 0x80040403
constexpr int kOtherFileOpen = -2147220471;    // 0x80040409

QString source() { return QString::fromLatin1(kSourceName); }
Result ok() { return {0, {}, source()}; }
Result fail(int hresult, const QString& description) { return {hresult, description, source()}; }

// Text for the HRESULTs a state file may inject; any other code gets a generic text.
QString describe(int hresult) {
  switch (hresult) {
    case kordocs::heACCESSDENIED:
      return QStringLiteral("The user has denied access to the company data file.");
    case kordocs::heNOTAUTO:
      return QStringLiteral("This application is not allowed to log in automatically.");
    case kordocs::heQBINTERNAL:
      return QStringLiteral("An internal error occurred in the accounting program.");
    case kordocs::heGRANTFILE:
      return QStringLiteral("This application has not been granted access to the company data file.");
    case kordocs::heNEEDFILE:
      return QStringLiteral("No company data file is open and none was named.");
    case kordocs::heNEEDFILERUN:
      return QStringLiteral("The accounting program is not running and no company data file was named.");
    case kordocs::heDIFFMODE:
      return QStringLiteral("The company data file is open in another mode.");
    case kordocs::heNOSESSION:
      return QStringLiteral("BeginSession has not been called or it did not succeed.");
    case kordocs::heNONAME:
      return QStringLiteral("Could not get the name of the current company data file.");
    case kordocs::heUNEXPECTED:
      return QStringLiteral("Unexpected error.");
    case kordocs::heOTHSINGLE:
      return QStringLiteral("Another application uses the company data file in single-user mode.");
    case kordocs::heUNSUPPORTEDVERSION:
      return QStringLiteral("The version of qbXML that was requested is not supported or is unknown.");
    case kordocs::heMISSINGQBXML:
      return QStringLiteral("The request processor is not installed.");
    case kordocs::heMODAL:
      return QStringLiteral("The accounting program shows a modal dialog.");
    default:
      return QStringLiteral("Injected failure.");
  }
}

// One failure to inject. operation is compared exactly with the method name. call is the 1-based
// call number, or 0 for every call. hresult is returned only when negative.
struct Failure {
  QString operation;
  int call = 0;
  int hresult = 0;
};

// One delay: sleeps ms milliseconds before the matching call of operation; call works as in
// Failure.
struct Delay {
  QString operation;
  int call = 0;
  int ms = 0;
};

// The defaults hold when the state file or a key is missing. openMode 2 is the value BeginSession
// treats as compatible with any requested mode.
struct State {
  bool installed = true;
  bool running = false;
  QString openCompany;  // absolute, empty: none
  int openMode = 2;
  std::optional<QStringList> versions;
  bool accessGranted = true;
  QString edition;
  std::vector<Failure> failures;
  std::vector<Delay> delays;
  QByteArray key;  // the file's path and content, for the call counters
};

// key is set first: the absolute path and a newline, then the SHA-1 of the content. Processors
// made from the same file with the same content share call counters, and any edit starts them
// afresh. A missing file is no error: every default applies and the key is the path alone.
bool readState(const QString& path, State& state, QString& error) {
  QFile file(path);
  state.key = QFileInfo(path).absoluteFilePath().toUtf8() + '\n';
  if (!file.exists()) return true;
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Cannot read the state file \"%1\".").arg(path);
    return false;
  }
  const QByteArray data = file.readAll();
  state.key += QCryptographicHash::hash(data, QCryptographicHash::Sha1);
  QJsonParseError parseError;
  const QJsonDocument json = QJsonDocument::fromJson(data, &parseError);
  if (!json.isObject()) {
    error = QStringLiteral("The state file \"%1\" is not a JSON object.").arg(path);
    return false;
  }
  const QJsonObject o = json.object();
  const QDir folder = QFileInfo(path).absoluteDir();
  state.installed = o.value(QLatin1String("installed")).toBool(true);
  state.running = o.value(QLatin1String("running")).toBool(false);
  const QString open = o.value(QLatin1String("openCompany")).toString();
  // Resolved against the state file's folder and cleaned, so it compares equal to the path
  // BeginSession builds.
  if (!open.isEmpty()) state.openCompany = QDir::cleanPath(folder.absoluteFilePath(open));
  state.openMode = o.value(QLatin1String("openMode")).toInt(2);
  // Set only when the key is present, so an empty array offers no versions rather than the
  // edition's defaults.
  if (o.contains(QLatin1String("versions"))) {
    QStringList versions;
    for (const auto& v : o.value(QLatin1String("versions")).toArray()) versions << v.toString();
    state.versions = versions;
  }
  state.accessGranted = o.value(QLatin1String("accessGranted")).toBool(true);
  state.edition = o.value(QLatin1String("edition")).toString().trimmed().toUpper();
  for (const auto& f : o.value(QLatin1String("failures")).toArray()) {
    const QJsonObject fo = f.toObject();
    // A missing call reads as 0, meaning every call; a missing hresult reads as 0, which never
    // fails because only negative codes are returned.
    state.failures.push_back({fo.value(QLatin1String("operation")).toString(), fo.value(QLatin1String("call")).toInt(0),
                              static_cast<int>(fo.value(QLatin1String("hresult")).toDouble(0))});
  }
  for (const auto& d : o.value(QLatin1String("delays")).toArray()) {
    const QJsonObject dob = d.toObject();
    state.delays.push_back({dob.value(QLatin1String("operation")).toString(), dob.value(QLatin1String("call")).toInt(0),
                            dob.value(QLatin1String("ms")).toInt(0)});
  }
  return true;
}

// Calls of each operation, counted over every processor made from the same state file content,
// so that a failure can be injected into a later connection.
int countCall(const QByteArray& key, const QString& operation) {
  // The counts last for the process, behind a mutex, and the first call returns 1. For example,
  // with two connections made from one state file, the second connection's BeginSession is call 2,
  // so a failure with call 2 hits only that one.
  static QMutex mutex;
  static QHash<QByteArray, QHash<QString, int>> counts;
  QMutexLocker lock(&mutex);
  return ++counts[key][operation];
}

class StandIn final : public RequestProcessor {
 public:
  explicit StandIn(State state) : state_(std::move(state)) {}
  // Destroying the processor ends any open session and writes its END line.
  ~StandIn() override { endSession(); }

  Result OpenConnection(const QString& appId, const QString& appName) override {
    if (auto r = injected(QStringLiteral("OpenConnection")); !r.ok()) return r;
    // Only a blank application name is refused; appId is not checked.
    if (appName.trimmed().isEmpty()) return fail(kInvalidArgument, QStringLiteral("The application name is empty."));
    connected_ = true;
    return ok();
  }

  Result CloseConnection() override {
    if (auto r = injected(QStringLiteral("CloseConnection")); !r.ok()) return r;
    if (!connected_) return fail(kordocs::heUNEXPECTED, QStringLiteral("OpenConnection has not been called."));
    endSession();
    connected_ = false;
    return ok();
  }

  Result BeginSession(const QString& companyFile, int openMode, QString& ticket) override {
    if (auto r = injected(QStringLiteral("BeginSession")); !r.ok()) return r;
    if (!connected_) return fail(kordocs::heUNEXPECTED, QStringLiteral("OpenConnection has not been called."));
    // One session per connection; EndSession must come before another BeginSession.
    if (company_) return fail(kordocs::heUNEXPECTED, QStringLiteral("A session is already open on this connection."));
    // Modes 0, 1 and 2 are accepted.
    if (openMode < 0 || openMode > 2) return fail(kInvalidArgument, QStringLiteral("The open mode is not valid."));
    QString path = companyFile.trimmed();
    // With no file named, the state's open company is used, but only while the program is marked
    // running.
    if (path.isEmpty()) {
      if (!state_.running) return fail(kordocs::heNEEDFILERUN, describe(kordocs::heNEEDFILERUN));
      if (state_.openCompany.isEmpty()) return fail(kordocs::heNEEDFILE, describe(kordocs::heNEEDFILE));
      path = state_.openCompany;
    }
    // Cleaned and made absolute like openCompany, so relative and dotted paths compare equal.
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // While the program runs with a company open, only that file may be opened, and two explicit
    // modes that differ clash. Mode 2 on either side matches anything: open in 0 and request 1
    // gives heDIFFMODE, while a request for 2 passes.
    if (state_.running && !state_.openCompany.isEmpty()) {
      if (path != state_.openCompany)
        return fail(kOtherFileOpen, QStringLiteral("Another company data file is open in the accounting program."));
      if (openMode != 2 && state_.openMode != 2 && openMode != state_.openMode)
        return fail(kordocs::heDIFFMODE, describe(kordocs::heDIFFMODE));
    }
    if (!state_.accessGranted) return fail(kordocs::heGRANTFILE, describe(kordocs::heGRANTFILE));
    QString error;
    // The cache may hand the same CompanyFile to other sessions; a failed read is reported with
    // the cache's message.
    auto company = CompanyCache::forProcess().open(path, error);
    if (!company) return fail(kCannotOpenFile, error);
    company_ = std::move(company);
    // A new braced UUID for each session; checkTicket compares later calls against it.
    ticket_ = QUuid::createUuid().toString(QUuid::WithBraces);
    ticket = ticket_;
    journal(QStringLiteral("BEGIN ") + company_->path());
    return ok();
  }

  Result EndSession(const QString& ticket) override {
    if (auto r = injected(QStringLiteral("EndSession")); !r.ok()) return r;
    if (auto r = checkTicket(ticket); !r.ok()) return r;
    endSession();
    return ok();
  }

  Result GetCurrentCompanyFileName(const QString& ticket, QString& path) override {
    if (auto r = injected(QStringLiteral("GetCurrentCompanyFileName")); !r.ok()) return r;
    if (auto r = checkTicket(ticket); !r.ok()) return r;
    path = company_->path();
    return ok();
  }

  Result QBXMLVersionsForSession(const QString& ticket, QStringList& versions) override {
    if (auto r = injected(QStringLiteral("QBXMLVersionsForSession")); !r.ok()) return r;
    if (auto r = checkTicket(ticket); !r.ok()) return r;
    versions = sessionVersions();
    return ok();
  }

  Result ProcessRequest(const QString& ticket, const QString& request, QString& response) override {
    if (auto r = injected(QStringLiteral("ProcessRequest")); !r.ok()) return r;
    if (auto r = checkTicket(ticket); !r.ok()) return r;
    // Built for each request, so edition and versions follow the current company file and state;
    // journal lines go to this session's journal.
    AnswerContext context{*company_, sessionVersions(), edition(), [this](const QString& line) { journal(line); }};
    return answerRequest(context, request, response);
  }

 private:
  // The call is counted first, so calls that fail a later check still advance the count. Every
  // matching delay is slept in turn, then the first matching failure with a negative code is
  // returned.
  Result injected(const QString& operation) {
    const int call = countCall(state_.key, operation);
    for (const Delay& d : state_.delays)
      if (d.operation == operation && (d.call == 0 || d.call == call) && d.ms > 0) QThread::msleep(d.ms);
    for (const Failure& f : state_.failures)
      if (f.operation == operation && (f.call == 0 || f.call == call) && f.hresult < 0)
        return fail(f.hresult, describe(f.hresult));
    return ok();
  }

  Result checkTicket(const QString& ticket) const {
    // A ticket matches only while a session is open; after endSession() ticket_ is empty and
    // company_ is null.
    if (!company_ || ticket != ticket_) return fail(kordocs::heNOSESSION, describe(kordocs::heNOSESSION));
    return ok();
  }

  // The company file's Edition wins over the state's; any result but CA, including none, becomes
  // US.
  QString edition() const {
    QString e = company_ ? company_->edition() : QString();
    if (e.isEmpty()) e = state_.edition;
    return e == QLatin1String("CA") ? e : QStringLiteral("US");
  }

  // Versions from the state file win; otherwise they follow the edition.
  QStringList sessionVersions() const {
    if (state_.versions) return *state_.versions;
    if (edition() == QLatin1String("CA")) return {QStringLiteral("CA2.0"), QStringLiteral("CA3.0")};
    return {QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("2.0"), QStringLiteral("2.1"),
            QStringLiteral("3.0")};
  }

  // The journal keeps the company file's folder and base name with its last suffix replaced, so
  // /data/sample-company.xml gives /data/sample-company.journal. It is opened for each event, a
  // failed open is ignored, and nothing is written without a session.
  void journal(const QString& event) const {
    if (!company_) return;
    const QFileInfo info(company_->path());
    QFile file(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".journal"));
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    file.write(
        (QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + event + QLatin1Char('\n')).toUtf8());
  }

  // Does nothing without a session, so CloseConnection and the destructor may both call it; the
  // reset drops this session's share of the cached file.
  void endSession() {
    if (!company_) return;
    journal(QStringLiteral("END ") + company_->path());
    company_.reset();
    ticket_.clear();
  }

  State state_;
  bool connected_ = false;
  std::shared_ptr<CompanyFile> company_;
  QString ticket_;
};

// Copies the bundled sample company and a state file naming it open into folder.
bool installSample(const QString& folder, const QString& stateFile, QString& error) {
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("Cannot make the folder %1").arg(folder);
    return false;
  }
  const QString company = folder + QStringLiteral("/sample-company.xml");
  // An existing sample company is left as it is; the state file is always rewritten.
  if (!QFile::exists(company)) {
    QFile bundled(QStringLiteral(":/requestprocessor/sample-company.xml"));
    if (!bundled.open(QIODevice::ReadOnly)) {
      error = QStringLiteral("The bundled sample company is missing.");
      return false;
    }
    if (!files::writeFileAtomically(company, bundled.readAll(), &error)) return false;
  }
  // Names the sample relative to the folder, which readState resolves against the state file's own
  // folder.
  const QByteArray state = "{\n  \"running\": true,\n  \"openCompany\": \"sample-company.xml\"\n}\n";
  return files::writeFileAtomically(stateFile, state, &error);
}

}  // namespace

// VORLANE_QB_STATE names the state file when set; otherwise it lies under the application folder,
// or is empty when that folder is unknown.
QString DefaultStateFile() {
  const QString env = qEnvironmentVariable("VORLANE_QB_STATE");
  if (!env.isEmpty()) return env;
  const QString home = files::applicationFolder();
  return home.isEmpty() ? QString() : home + QStringLiteral("sample-company/qbstate.json");
}

// The sample is installed only for the default path under the application folder, and only when
// that state file does not exist. It is never installed for a path named by the caller or the
// environment.
std::unique_ptr<RequestProcessor> CreateRequestProcessor(const QString& stateFile, Result& error) {
  QString path = stateFile;
  if (path.isEmpty()) {
    path = DefaultStateFile();
    if (qEnvironmentVariable("VORLANE_QB_STATE").isEmpty() && !path.isEmpty() && !QFile::exists(path)) {
      QString message;
      if (!installSample(QFileInfo(path).absolutePath(), path, message)) {
        error = fail(kordocs::heUNEXPECTED, message);
        return nullptr;
      }
    }
  }
  State state;
  QString message;
  if (!readState(path, state, message)) {
    error = fail(kordocs::heUNEXPECTED, message);
    return nullptr;
  }
  // An uninstalled state fails creation before any injected failure is checked.
  if (!state.installed) {
    error = fail(kordocs::heMISSINGQBXML, describe(kordocs::heMISSINGQBXML));
    return nullptr;
  }
  const QString create = QStringLiteral("CreateRequestProcessor");
  // Creation has its own call counter, so a failure can target, for example, the second processor
  // made from one state file; delays are not applied here.
  const int call = countCall(state.key, create);
  for (const Failure& f : state.failures)
    if (f.operation == create && (f.call == 0 || f.call == call) && f.hresult < 0) {
      error = fail(f.hresult, describe(f.hresult));
      return nullptr;
    }
  error = ok();
  return std::make_unique<StandIn>(std::move(state));
}

}  // namespace platform::requestprocessor
