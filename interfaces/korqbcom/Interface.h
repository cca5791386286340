#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "kordocs/Enums.h"

namespace korqbcom {

// How the last call on a handle ended; Number 0 when it succeeded. The numbers are those the link
// server reports (its queues, its settings), or the platform's numbers for a link server that has
// gone away or could not be started.
struct CallError {
  int Number = 0;
  QString Description;
};

// A client handle of the link server. Creating the first handle starts the link server program (one
// per user); each handle gets a default owner number that no live handle holds, and the program
// ends when its last handle is released. The responses and messages of the handle's own requests,
// pop-ups, and for a handle for the error log the logged errors, arrive as signals on the creating
// thread as soon as the server has them and control is in the event loop, in the order the server
// sent them: never inside one of the handle's own calls (events that arrive during a call wait
// until it has returned), nor inside one of its own slots (a slot that runs an event loop sees the
// next events only after it has returned), so a slot that calls the handle runs once per event,
// never nested in itself. A slot must therefore never wait, in a loop of its own, for a later event
// of the same handle: that event is raised only once the slot has returned. The answers to a handle's requests, and the pop-ups they raise, reach
// that handle alone, whatever owner numbers this and other programs give their handles; a pop-up of
// a request whose handle has been released is only logged, and one of no request goes to any one
// handle. The server answers every call but SetToPrint at once, however long the accounting program
// takes over the requests. A handle may be released inside a slot of one of its own events, also
// inside a modal loop that slot runs; the events it had not raised yet are dropped.
//
// Calls never throw: a failed call returns the empty value and says why in LastError(). When the
// link server goes away, every open handle raises PopUp once with the error number of a
// disconnected server, after every event the server sent before it went, and from then on each call
// fails at once with that error; a new handle starts a new link server. No call waits without
// bound: a call that hears nothing from the server for 30 s ends the same way, with the number of a
// call that timed out (the handle raises PopUp once and later calls fail at once). A server that
// works on a call (SetToPrint waiting for another program's search) says that it lives, so such a
// call waits as long as the work takes.
class Interface : public QObject {
  Q_OBJECT

 public:
  explicit Interface(QObject* parent = nullptr);
  ~Interface() override;
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  // Queues a transaction or list entry to be shown in the accounting program.
  void InteractiveShow(const QString& ID, kordocs::RequestTypes RequestType,
                       const QString& FileName, const QString& Version);
  // Sets or clears the print flag of the listed transactions and returns what the accounting
  // program confirmed. Returns only when the whole batch is done (after the session work ahead of
  // it), or when the server stays silent for the call's bound. Meanwhile the calling thread's
  // windows keep painting and its timers and other handles' events run, but what the user does
  // to the windows that were there when the call began is dropped, never acted on after the call
  // (a window or dialog those events open takes its input), and a deleteLater() of those windows
  // waits until the call has returned.
  // Once the program is ending the call stops waiting at once and fails with the error number of
  // a cancelled call; a batch the server has begun is still done whole.
  QString SetToPrint(kordocs::RequestTypes RequestType, const QString& TransactionIDs,
                     const QString& FileName, bool Enable, short Block = 20, bool Fast = false);
  int OwnerID();
  void setOwnerID(int value);
  bool ForErrorLog();
  void setForErrorLog(bool value);
  QString LastFile();
  void ClearLog();
  void setUseErrorLog(bool value);
  bool UseErrorLog();
  QString LogFile();
  QString Version();
  // Queues a search request; Message with "Submitted search request, please wait ..." follows
  // once control is back in the event loop, before any other event of the request. Dates are
  // automation dates.
  void AddRequest(double FromDate, double ToDate, kordocs::DateFilterTypes DateFilter, int Max,
                  const QString& XMLString, const QString& Name, const QString& SourcePath,
                  kordocs::RequestTypes RequestType);

  const CallError& LastError() const;

 signals:
  void Response(kordocs::RequestTypes RequestType, const QString& XMLString, const QString& Name,
                const QString& Version);
  void Message(kordocs::RequestTypes RequestType, const QString& Text, bool Done,
               const QString& FileName);
  void PopUp(int ErrorNumber, const QString& Text);

 private:
  class Private;
  std::unique_ptr<Private> d;
};

}  // namespace korqbcom
