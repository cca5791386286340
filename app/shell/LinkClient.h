#pragma once

// A client handle of the link server, as the windows use it. Windows take handles from the shell
// context (ShellContext::NewLinkClient), so tests can hand them a fake that records the calls and
// raises canned events.

#include "korqbcom/Interface.h"
#include "kordocs/Enums.h"

#include <QObject>
#include <QString>

#include <memory>

namespace vorlane {

// The members mirror korqbcom::Interface; see there for what each call does. Calls never throw;
// a failed call returns the empty value and tells why in LastError().
//
// A handle may be released inside a slot of its own signal, but deleteLater() is the safer habit.
class LinkClient : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // The handle's owner number, as the caller numbers its handles. The answers to the handle's
  // requests reach this handle alone, whatever the number.
  virtual int OwnerID() = 0;
  virtual void setOwnerID(int value) = 0;
  // Queues a search request; Message with "Submitted search request, please wait ..." follows
  // (the real handle raises it once control is back in the event loop), and the answer comes
  // later as Response (or a Message with Done true).
  virtual void AddRequest(double FromDate, double ToDate, kordocs::DateFilterTypes DateFilter,
                          int Max, const QString& XMLString, const QString& Name,
                          const QString& SourcePath, kordocs::RequestTypes RequestType) = 0;
  // Queues a record to be shown in the accounting program.
  virtual void InteractiveShow(const QString& ID, kordocs::RequestTypes RequestType,
                               const QString& FileName, const QString& Version) = 0;
  // Sets or clears print flags; returns the confirmed entries once the whole batch is done.
  virtual QString SetToPrint(kordocs::RequestTypes RequestType, const QString& TransactionIDs,
                             const QString& FileName, bool Enable, short Block, bool Fast) = 0;
  // True: this handle also delivers the copies of logged requests as Response events.
  virtual void setForErrorLog(bool value) = 0;
  // The error log's full path; the file exists only after an error was logged.
  virtual QString LogFile() = 0;
  virtual void ClearLog() = 0;
  // Error logging of the whole link server, stored in the server's own settings.
  virtual bool UseErrorLog() = 0;
  virtual void setUseErrorLog(bool value) = 0;
  virtual korqbcom::CallError LastError() const = 0;

 signals:
  void Response(kordocs::RequestTypes RequestType, const QString& XMLString, const QString& Name,
                const QString& Version);
  void Message(kordocs::RequestTypes RequestType, const QString& Text, bool Done,
               const QString& FileName);
  void PopUp(int ErrorNumber, const QString& Text);
};

// A new handle over a real link server (started when none runs).
std::unique_ptr<LinkClient> NewInterfaceClient();

}  // namespace vorlane
