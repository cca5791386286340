#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <deque>
#include <functional>
#include <optional>

#include "suite/linkserver/server/PrintFlags.h"

namespace korqbcom {

class ServerContext;

// The link server's session work on a thread of its own: the request loop, the shows and the
// print batches, with the one session to the accounting program they share. Opening a session,
// loading the company file and answering a request take as long as they take there, while the
// thread that serves the clients answers every call at once. The work keeps its order: one batch
// at a time in queue order, one session per batch, and a show or print queued while a batch
// yields runs in that yield, as before. Every piece of it counts as the context's work in hand
// from the moment it is queued.
class SessionWorker : public QThread {
  Q_OBJECT

 public:
  // What a print batch answers: the batch's result, or nothing when it never ran (its handle
  // was released before its turn, or the worker ended first).
  using PrintDone = std::function<void(const std::optional<QString>& result)>;

  // Starts the thread and returns once its work objects are made. `fallbackMs`: the interval of
  // the request loop's and show timer's fallback ticks; 0 or less for their usual ones.
  SessionWorker(ServerContext& context, int fallbackMs);
  // Ends after the work in hand (the requests behind it stay queued) and waits for that; the
  // print batches still waiting are answered with nothing.
  ~SessionWorker() override;

  // Queues a print batch behind the work in hand; `done` runs on `receiver`'s thread, which must
  // outlive the worker. False, with nothing queued, when the worker is ending.
  bool Print(PrintBatch batch, QObject* receiver, PrintDone done);

 protected:
  void run() override;

 private:
  struct PrintJob {
    PrintBatch batch;
    QObject* receiver = nullptr;
    PrintDone done;
  };
  // On the thread: runs the print batches queued, in order.
  void runPrints();
  // Hands `job` its answer on its receiver's thread, and ends it as work in hand.
  void answer(PrintJob& job, const std::optional<QString>& result);

  ServerContext& context_;
  const int fallbackMs_;
  QMutex mutex_;
  QWaitCondition ready_;
  bool started_ = false;
  bool ending_ = false;
  std::deque<PrintJob> prints_;
  // The thread's own objects while it runs; null before and after.
  QObject* anchor_ = nullptr;
  PrintFlags* printFlags_ = nullptr;
};

}  // namespace korqbcom
