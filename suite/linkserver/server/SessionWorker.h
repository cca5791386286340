#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <functional>

namespace korqbcom {

class PrintFlags;
class ServerContext;

// The link server's session work on a thread of its own: the request loop, the shows and the
// print batches, with the one session to the accounting program they share. Opening a session,
// loading the company file and answering a request take as long as they take there, while the
// thread that serves the clients answers every call at once. The work keeps its order: one batch
// at a time in queue order, one session per batch, and a show or print queued while a batch
// yields runs in that yield, as before.
class SessionWorker : public QThread {
  Q_OBJECT

 public:
  // Starts the thread and returns once its work objects are made. `fallbackMs`: the interval of
  // the request loop's and show timer's fallback ticks; 0 or less for their usual ones.
  SessionWorker(ServerContext& context, int fallbackMs);
  // Ends after the request in hand (the requests behind it stay queued) and waits for that.
  ~SessionWorker() override;

  // Runs a print batch on the thread, then `done` with its result on `receiver`'s thread (never
  // when the worker ends first).
  void SetToPrint(int RequestType, const QString& TransactionIDs, const QString& FileName,
                  bool Enable, int Block, bool Fast, int AskingHandle, QObject* receiver,
                  std::function<void(const QString&)> done);

 protected:
  void run() override;

 private:
  ServerContext& context_;
  const int fallbackMs_;
  QMutex mutex_;
  QWaitCondition ready_;
  bool started_ = false;
  // The thread's own objects while it runs; null before and after.
  QObject* anchor_ = nullptr;
  PrintFlags* printFlags_ = nullptr;
};

}  // namespace korqbcom
