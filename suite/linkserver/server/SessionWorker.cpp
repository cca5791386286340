/*
 * Runs the session, request loop, show timer and print flags on a thread of their own, and takes
 * print batches from other threads. The constructor blocks until run() has made those objects and
 * published anchor_ and printFlags_ under mutex_. Print queues a job and posts runPrints to the
 * anchor, so the job runs in the thread's event loop. runPrints takes jobs one at a time, and
 * answer posts each result to the job's receiver. The destructor sets ending_, stops the loop,
 * waits, then answers every job still queued with nothing.
 */
#include "suite/linkserver/server/SessionWorker.h"

#include "suite/linkserver/core/RequestLoop.h"
#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/Session.h"
#include "suite/linkserver/server/ShowTimer.h"

namespace korqbcom {

SessionWorker::SessionWorker(ServerContext& context, int fallbackMs)
    : context_(context), fallbackMs_(fallbackMs) {
  setObjectName(QStringLiteral("session work"));
  // The lock is held from before start(), so run() cannot publish and wake before this thread is
  // waiting; the loop also covers spurious wake-ups.
  const QMutexLocker lock(&mutex_);
  start();
  while (!started_) ready_.wait(&mutex_);
}

SessionWorker::~SessionWorker() {
  {
    const QMutexLocker lock(&mutex_);
    ending_ = true;
  }
  // An interrupted thread's runPrints returns at its next check instead of starting another job,
  // leaving the rest to be answered below.
  requestInterruption();
  quit();
  wait();
  // Runs only after wait(), when the thread has ended, so nothing else touches prints_ here.
  for (PrintJob& job : prints_) answer(job, std::nullopt);
}

void SessionWorker::run() {
  {
    // Made on this thread, so that their timers and wake-ups run here; the session goes last.
    QBSession session(context_);
    RequestLoop requests(context_, session,
                         fallbackMs_ > 0 ? fallbackMs_ : RequestLoop::DefaultInterval);
    ShowTimer shows(context_, session, fallbackMs_ > 0 ? fallbackMs_ : ShowTimer::kInterval);
    PrintFlags printFlags(context_, session);
    QObject anchor;
    {
      const QMutexLocker lock(&mutex_);
      anchor_ = &anchor;
      printFlags_ = &printFlags;
      started_ = true;
      ready_.wakeAll();
    }
    exec();
    // Cleared before the objects go out of scope; a Print racing the end then finds anchor_ null
    // and returns false.
    const QMutexLocker lock(&mutex_);
    anchor_ = nullptr;
    printFlags_ = nullptr;
  }
}

bool SessionWorker::Print(PrintBatch batch, QObject* receiver, PrintDone done) {
  const QMutexLocker lock(&mutex_);
  if (ending_ || !anchor_) return false;
  context_.BeginWork();
  prints_.push_back({std::move(batch), receiver, std::move(done)});
  // One post per job, but each runPrints takes the whole queue, so later posts may find it empty
  // and return at once.
  QMetaObject::invokeMethod(
      anchor_, [this] { runPrints(); }, Qt::QueuedConnection);
  return true;
}

void SessionWorker::runPrints() {
  for (;;) {
    PrintJob job;
    PrintFlags* printFlags = nullptr;
    {
      const QMutexLocker lock(&mutex_);
      // Once the worker is ending, those waiting are answered by its end, not run.
      if (prints_.empty() || isInterruptionRequested()) return;
      job = std::move(prints_.front());
      prints_.pop_front();
      // The job runs outside the lock, so a long SetToPrint does not block callers of Print.
      printFlags = printFlags_;
    }
    // A batch whose program has gone before its turn is not run.
    if (context_.HandleReleased(job.batch.AskingHandle))
      answer(job, std::nullopt);
    else
      answer(job, printFlags->SetToPrint(job.batch));
  }
}

void SessionWorker::answer(PrintJob& job, const std::optional<QString>& result) {
  QMetaObject::invokeMethod(
      job.receiver, [done = std::move(job.done), result] { done(result); }, Qt::QueuedConnection);
  context_.EndWork();
}

}  // namespace korqbcom
