/*
 * Connects to the accounting program through a request processor object made by the context, opens
 * one session and settles the qbXML version the shared vocabulary uses. OpenQB runs connect, begin
 * session, read the company file name and list the session's versions; it stops at the first
 * failure and undoes what it opened. When every step succeeds, it picks the highest catalogued
 * version from that list and lets NegotiateVersion raise it from the host query. RequestText and
 * BuildQBXMLHeader then shape every request by that version.
 */
#include "suite/linkserver/core/Session.h"

#include <tuple>

#include "suite/linkserver/core/RequestBuilder.h"

namespace korqbcom {

using platform::requestprocessor::Result;

namespace {

// Open mode "use the file in whatever mode it is open".
constexpr int kOpenModeDoNotCare = 2;
const QString kDtdAddress = QStringLiteral("http://developer.intuit.com/qbXML/qbxmlops.dtd");

// A version as numbers: "2.1" is (2, 1, false), "CA3.0" (3, 0, true). Of two equal numbers the
// Canadian edition ranks higher.
std::tuple<int, int, bool> versionRank(const QString& version) {
  // "CA3.0" becomes "3.0" and splits to (3, 0, true); a missing or non-numeric part counts as 0,
  // so "13" ranks as (13, 0, false).
  const bool canadian = version.startsWith(QLatin1String("CA"));
  const QStringList parts = version.mid(canadian ? 2 : 0).split(QLatin1Char('.'));
  return {parts.value(0).toInt(), parts.value(1).toInt(), canadian};
}

// Only these exact strings take the 1.x prologue; "CA1.0" does not.
bool isOneDotX(const QString& version) {
  return version == QLatin1String("1.0") || version == QLatin1String("1.1");
}

}  // namespace

// The context is held by reference and must outlive the session.
QBSession::QBSession(ServerContext& context) : context_(context) {}

QBSession::~QBSession() { CloseQB(); }

bool QBSession::ConnectQB() { return OpenQB(QString(), false) || OpenQB(context_.LastFile(), true); }

bool QBSession::OpenQB(const QString& fileName, bool logFailure) {
  // An open processor means a session may already exist, so nothing new is opened over it.
  if (processor_) return false;

  int step = 0;
  Result result;
  bool connected = false;
  QString ticket;
  // When the factory gives null, `result` carries its reason and step 0 is logged.
  processor_ = context_.CreateRequestProcessor(result);
  if (processor_) {
    step = 1;
    QString path;
    QStringList versions;
    // Each call runs only when the one before succeeded, so `result` ends up holding the first
    // failure.
    if ((result = processor_->OpenConnection(ApplicationIdentifier, ApplicationName)).ok()) {
      connected = true;
      if ((result = processor_->BeginSession(fileName, kOpenModeDoNotCare, ticket)).ok()) {
        // The ticket is kept before the file name query because that query and the version list
        // need it.
        ticket_ = ticket;
        if ((result = processor_->GetCurrentCompanyFileName(ticket_, path)).ok()) {
          context_.setLastFile(path);
          result = processor_->QBXMLVersionsForSession(ticket_, versions);
        }
      }
    }
    if (result.ok()) {
      sessionVersion_ = highestKnownVersion(versions);
      // With no catalogued version in the list, the context keeps the version it had.
      if (!sessionVersion_.isEmpty()) context_.setVersion(sessionVersion_);
      context_.StoreLastFile();
      step = 2;
      // Must follow setVersion, because NegotiateVersion builds and shapes the host query by the
      // context's current version.
      NegotiateVersion();
      step = 3;
      // Number 0 is not negative, so this reaches only the log windows, never a pop-up.
      context_.LogError(0,
                        QLatin1String("*INFO* Opened QuickBooks files ") + context_.LastFile() +
                            QLatin1String(", using continuing with QBXML version ") +
                            context_.ServerEnumStrings().Version(),
                        QStringLiteral("frmQBRP"), QStringLiteral("OpenQB"), nullptr,
                        askingHandle_);
      return true;
    }
  }

  // A failure is only ever logged at step 0 or 1; steps 2 and 3 are reached only on the success
  // path.
  if (logFailure) {
    context_.LogError(result.hresult, result.description, QStringLiteral("frmQBRP"),
                      QLatin1String("OpenQB->") + result.source + QLatin1Char('(') +
                          QString::number(step) + QLatin1Char(')'),
                      nullptr, askingHandle_);
  }
  // Whatever this attempt opened is closed again, best effort, so no stale session remains.
  if (processor_) {
    if (!ticket.trimmed().isEmpty()) processor_->EndSession(ticket);
    if (connected) processor_->CloseConnection();
    processor_.reset();
  }
  ticket_.clear();
  return false;
}

void QBSession::CloseQB() {
  if (!processor_) return;
  Result result;
  // CloseConnection is still tried when EndSession fails, and both failures are logged.
  if (!ticket_.trimmed().isEmpty()) {
    result = processor_->EndSession(ticket_);
    if (!result.ok())
      context_.LogError(result.hresult, result.description, "frmQBRP", "CloseQB", nullptr,
                        askingHandle_);
  }
  result = processor_->CloseConnection();
  if (!result.ok())
    context_.LogError(result.hresult, result.description, "frmQBRP", "CloseQB", nullptr,
                      askingHandle_);
  processor_.reset();
  ticket_.clear();
}

// Any parse or request failure returns early and leaves the version OpenQB set; the work document
// is left holding the host response.
void QBSession::NegotiateVersion() {
  kordocs::EnumStrings& vocabulary = context_.ServerEnumStrings();
  const QString hostTemplate = context_.ServerDocuments().RequestXML(
      vocabulary.GetCode(kordocs::rtHOST), kordocs::CallerCode);
  document_ = platform::xml::Document::parse(hostTemplate);
  if (document_.isNull()) return;
  ClearTemplateValues(document_);

  QString response;
  if (!processor_->ProcessRequest(ticket_, RequestText(document_), response).ok()) return;
  document_ = platform::xml::Document::parse(response);
  if (document_.isNull()) return;

  const QString path = vocabulary.XMLResponseQuery(kordocs::rtHOST, kordocs::atQUERY) +
                       QLatin1String("/SupportedQBXMLVersion");
  QStringList versions;
  for (const platform::xml::Node& node : document_.node().selectNodes(path))
    versions << node.text().trimmed();
  // The opening session's own best version is added, so the outcome never ranks below it.
  if (!sessionVersion_.isEmpty()) versions << sessionVersion_;
  const QString best = highestKnownVersion(versions);
  if (!best.isEmpty()) context_.setVersion(best);
}

QString QBSession::highestKnownVersion(const QStringList& versions) const {
  QString best;
  for (const QString& version : versions) {
    // A fresh catalogue per candidate tests the version without touching the shared vocabulary.
    kordocs::EnumStrings probe;
    probe.setVersion(version);
    if (probe.Version() != version) continue;  // not one the catalogue knows
    // Tuples compare number by number, so "10.0" beats "2.1", and "CA3.0" beats "3.0" only on the
    // edition flag.
    if (best.isEmpty() || versionRank(version) > versionRank(best)) best = version;
  }
  return best;
}

QString QBSession::BuildQBXMLHeader(const QString& xml) const {
  return QLatin1String("<?xml version=\"1.0\"?>\r<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD ") +
         context_.ServerEnumStrings().Version() + QLatin1String("//EN' '") + kDtdAddress +
         QLatin1String("'>") + xml;
}

QString QBSession::RequestText(const platform::xml::Document& doc) const {
  // For 1.0 and 1.1, only the root element is kept, so the document's own head is replaced by the
  // prologue.
  if (!isOneDotX(context_.ServerEnumStrings().Version())) return doc.xml();
  return BuildQBXMLHeader(doc.documentElement().xml());
}

}  // namespace korqbcom
