#include "suite/linkserver/server/SessionWorker.h"

#include "suite/linkserver/core/RequestLoop.h"
#include "suite/linkserver/core/Session.h"
#include "suite/linkserver/server/PrintFlags.h"
#include "suite/linkserver/server/ShowTimer.h"

namespace korqbcom {

SessionWorker::SessionWorker(ServerContext& context, int fallbackMs)
    : context_(context), fallbackMs_(fallbackMs) {
  setObjectName(QStringLiteral("session work"));
  const QMutexLocker lock(&mutex_);
  start();
  while (!started_) ready_.wait(&mutex_);
}

SessionWorker::~SessionWorker() {
  requestInterruption();
  quit();
  wait();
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
    const QMutexLocker lock(&mutex_);
    anchor_ = nullptr;
    printFlags_ = nullptr;
  }
}

void SessionWorker::SetToPrint(int RequestType, const QString& TransactionIDs,
                               const QString& FileName, bool Enable, int Block, bool Fast,
                               int AskingHandle, QObject* receiver,
                               std::function<void(const QString&)> done) {
  const QMutexLocker lock(&mutex_);
  if (!anchor_) return;
  PrintFlags* printFlags = printFlags_;
  QMetaObject::invokeMethod(
      anchor_,
      [=, done = std::move(done)] {
        const QString result = printFlags->SetToPrint(RequestType, TransactionIDs, FileName,
                                                      Enable, Block, Fast, AskingHandle);
        QMetaObject::invokeMethod(receiver, [done, result] { done(result); },
                                  Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

}  // namespace korqbcom
