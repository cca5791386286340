#pragma once

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

#include "kordocs/Documents.h"
#include "kordocs/EnumStrings.h"
#include "platform/requestprocessor/RequestProcessor.h"
#include "platform/settings/Settings.h"
#include "suite/linkserver/core/Queues.h"

namespace korqbcom {

// Makes one request processor object, or null with the reason in `error`.
using ProcessorFactory = std::function<std::unique_ptr<platform::requestprocessor::RequestProcessor>(
    platform::requestprocessor::Result& error)>;

// The link server's process-wide values: the four queues, the request vocabulary with the
// negotiated qbXML version, the templates, the error log switch and file, the last company file,
// and the factory of request processor objects. One per server process, owned by its main and
// handed to everything that needs it.
//
// Two threads share it: the one that serves the clients and the one that does the session work
// (the request loop, shows and print batches, which alone use ServerEnumStrings() and
// ServerDocuments()). Every member below is safe to call from either; the queues lock themselves.
// No signal is emitted while the context's own lock is held.
class ServerContext : public QObject {
  Q_OBJECT

 public:
  // `serverPath`: the folder of the error log, the application folder when empty. Reads the
  // settings "logerrors" (true unless it reads as false) and "lastfile"; a settings file that
  // could not be read has been set aside, and the error log says so.
  explicit ServerContext(ProcessorFactory factory, const QString& serverPath = QString(),
                         QObject* parent = nullptr);

  Trans& PendingTrans() { return pending_; }
  Trans& ResponseTrans() { return responses_; }
  Msgs& Messages() { return messages_; }
  ToShows& ShowQueue() { return shows_; }
  // For the session work's thread only; the version is set through setVersion().
  kordocs::EnumStrings& ServerEnumStrings() { return enumStrings_; }
  const kordocs::Documents& ServerDocuments() const { return documents_; }
  // The negotiated qbXML version; empty until a session has negotiated one.
  QString Version() const;
  void setVersion(const QString& version);

  QString ServerPath() const { return serverPath_; }
  QString LogFile() const { return logFile_; }

  bool UseErrorLog() const;
  // Switches logging and stores "logerrors"; false when the setting could not be written.
  bool setUseErrorLog(bool on);

  QString LastFile() const;
  void setLastFile(const QString& path);
  // Stores LastFile() as "lastfile"; false when the setting could not be written. The setting is
  // in the file when this returns, on whichever thread it is called.
  bool StoreLastFile();

  std::unique_ptr<platform::requestprocessor::RequestProcessor> CreateRequestProcessor(
      platform::requestprocessor::Result& error) const;

  // A number for a new client handle, never given before in this process (0 once they run out).
  int NextHandleID();
  // The client handle numbered `handle` is gone: its pending requests, its responses, its
  // messages and pop-ups and its queued shows are dropped, and nothing is queued for it from now
  // on. Entries of no handle (logged errors) stay.
  void ReleaseHandle(int handle);
  // Whether `handle` was given and has been released since; false for 0 (no handle).
  bool HandleReleased(int handle) const;

  // Queues the answer to `request`, for the handle that asked; dropped (and true) when that
  // handle has been released. False when the queue is full.
  bool QueueResponse(const Tran& request, const QString& response, const QString& version);
  // Queues a message about `request` for the handle that asked; dropped when that handle has
  // been released.
  void QueueMessage(const Tran& request, const QString& text, bool done);

  // Session work in hand or queued: a batch of requests, a show, a print batch. Begun and ended
  // on any thread; workEnded is emitted when the last of it ends.
  void BeginWork();
  void EndWork();
  bool WorkInHand() const;
  // Counts as work in hand while it lives.
  class WorkScope {
   public:
    explicit WorkScope(ServerContext& context) : context_(context) { context_.BeginWork(); }
    ~WorkScope() { context_.EndWork(); }
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

   private:
    ServerContext& context_;
  };

  // How many logged errors are kept for an error-log window while none takes them; beyond that
  // the oldest go (the log file keeps them all).
  static constexpr int kHeldLoggedErrors = 1000;

  // Writes an entry to the error log and queues it for delivery: a response for the windows that
  // show the log (owner -1, or the number when it is negative) and, for a negative number only, a
  // pop-up. `request` is the request that was being handled, or null. The pop-up goes to the
  // handle that asked: `askingHandle`, else the request's handle, and to no other; when that
  // handle has been released the entry is logged only. One that belongs to no handle goes to
  // whichever handle finds it first.
  // False when logging is off (nothing is written or queued) or when the entry could not be
  // written or queued; that failure is told on standard error and by logWriteFailed, never by a
  // window that waits for the user.
  bool LogError(int number, const QString& description, const QString& className,
                const QString& classMember, const Tran* request, int askingHandle = 0);

 signals:
  // A request was queued: the request loop starts its batch at once.
  void requestQueued();
  // A response or message was queued: the delivery timers look at once.
  void deliveryQueued();
  // A show request was queued: the show timer looks at once.
  void showQueued();
  // The session work in hand has ended and none is queued.
  void workEnded();
  void useErrorLogChanged(bool on);
  void logWriteFailed(const QString& text);

 private:
  // Writes a setting to the file at once, from any thread; false when it could not be written.
  bool storeSetting(const QString& key, const QString& value);
  bool writeLogLine(const QString& line, QString& error);
  void reportLogFailure(int number, const QString& description);
  // With mutex_ held: whether `handle` was given and has been released since.
  bool releasedLocked(int handle) const;
  // Adds an entry for `handle` with `add(queue)`, unless the handle has been released. False
  // only when the queue was full (nothing added); an entry of a released handle is dropped.
  template <typename Queue, typename Add>
  bool queueFor(int handle, Queue& queue, Add add);
  // With mutex_ held: keeps the logged response queued under `key` among those held for an
  // error-log window, letting the oldest go beyond kHeldLoggedErrors.
  void holdLoggedResponseLocked(const QString& key);

  mutable QMutex mutex_;  // the members below but the queues, which lock themselves
  QMutex settingsMutex_;  // one settings write at a time, so that the last one asked is the last
  QMutex logMutex_;       // one error-log line at a time
  ProcessorFactory factory_;
  Trans pending_;
  Trans responses_;
  Msgs messages_;
  ToShows shows_;
  kordocs::EnumStrings enumStrings_;
  kordocs::Documents documents_;
  QString serverPath_;
  QString logFile_;
  bool useErrorLog_ = true;
  QString lastFile_;
  int lastHandle_ = 0;
  int workInHand_ = 0;
  QSet<int> liveHandles_;
  std::deque<QString> heldLogged_;  // keys of logged responses no window has taken, oldest first
};

}  // namespace korqbcom
