#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "platform/requestprocessor/RequestProcessor.h"
#include "platform/xml/XmlDocument.h"
#include "suite/linkserver/core/ServerContext.h"

namespace korqbcom {

// The identifier and name the server gives the accounting program when it connects.
inline constexpr QLatin1String ApplicationIdentifier{"2704-19366-4081527"};
inline constexpr QLatin1String ApplicationName{"Vorlane"};

// The link server's one connection to the accounting program through a request processor object,
// with at most one session on a company file, the qbXML version negotiated for it, and the work
// document every request is built in. The request loop, the show requests and the print batches
// share it; whichever runs may borrow or close the session the others opened.
class QBSession {
 public:
  explicit QBSession(ServerContext& context);
  ~QBSession();  // closes what is open
  QBSession(const QBSession&) = delete;
  QBSession& operator=(const QBSession&) = delete;

  // Opens a session on the company file open in the accounting program, else on the last file
  // used (only that second failure is logged).
  bool ConnectQB();
  // Connects and opens a session on `fileName` (empty: the file open in the accounting program),
  // remembers the file as the last one used and negotiates the qbXML version. False at once when
  // a connection is already open. On a failure, what was opened is closed again.
  bool OpenQB(const QString& fileName, bool logFailure);
  // Ends the session and closes the connection; the object is dropped and the ticket blanked
  // even when that fails, and a failure is logged.
  void CloseQB();

  // The qbXML 1.x prologue (XML declaration, CR, DOCTYPE naming the version) in front of `xml`.
  QString BuildQBXMLHeader(const QString& xml) const;
  // The text to send for `doc`: the document as it is, or under version 1.0 and 1.1 its root
  // element behind the 1.x prologue (the prologue replaces the template's own head).
  QString RequestText(const platform::xml::Document& doc) const;

  platform::requestprocessor::RequestProcessor* Processor() const { return processor_.get(); }
  QString Ticket() const { return ticket_; }
  // A connection with a session ticket is open.
  bool HasSession() const { return processor_ && !ticket_.trimmed().isEmpty(); }

  // Whether the request loop reopened the session during its running batch, and on which file.
  bool BatchReopened() const { return batchReopened_; }
  QString BatchFile() const { return batchFile_; }
  void setBatchReopened(bool value) { batchReopened_ = value; }
  void setBatchFile(const QString& value) { batchFile_ = value; }

  // The client handle the session's work is for now (0: none): what opening or closing the
  // session logs pops up in its program. Set it through an AskingHandleScope.
  int AskingHandle() const { return askingHandle_; }
  void setAskingHandle(int handle) { askingHandle_ = handle; }

  platform::xml::Document& WorkDocument() { return document_; }
  ServerContext& Context() { return context_; }

 private:
  // Raises the version by the host query's list of supported versions; silent on any failure.
  void NegotiateVersion();
  // The highest version the catalogue knows among `versions`, empty when there is none.
  QString highestKnownVersion(const QStringList& versions) const;

  ServerContext& context_;
  std::unique_ptr<platform::requestprocessor::RequestProcessor> processor_;
  QString ticket_;
  QString sessionVersion_;  // the best version the opening session listed
  bool batchReopened_ = false;
  QString batchFile_;
  int askingHandle_ = 0;
  platform::xml::Document document_;
};

// Makes `handle` the session's asking handle while it lives, then puts back the one before: a
// show or print run in a batch's yield gives the batch its own handle back, and a batch that ends
// early leaves none behind.
class AskingHandleScope {
 public:
  AskingHandleScope(QBSession& session, int handle)
      : session_(session), before_(session.AskingHandle()) {
    session_.setAskingHandle(handle);
  }
  ~AskingHandleScope() { session_.setAskingHandle(before_); }
  AskingHandleScope(const AskingHandleScope&) = delete;
  AskingHandleScope& operator=(const AskingHandleScope&) = delete;

 private:
  QBSession& session_;
  const int before_;
};

}  // namespace korqbcom
