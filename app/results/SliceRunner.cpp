#include "app/results/SliceRunner.h"

namespace vorlane {

SliceRunner::SliceRunner(QObject* parent) : QObject(parent) {
  // A zero timer fires once the queued events have been handled.
  mTimer.setInterval(0);
  connect(&mTimer, &QTimer::timeout, this, &SliceRunner::RunSlice);
}

SliceRunner::~SliceRunner() = default;

void SliceRunner::Enqueue(MakeJob Make) {
  if (!Make) return;
  mWaiting.push_back(std::move(Make));
  mTimer.start();
}

void SliceRunner::Stop() {
  mStopped = true;
  mWaiting.clear();
  mTimer.stop();
  // A job that stops the runner from inside its own slice is freed once the slice returns.
  if (mInSlice)
    mStoppedJob = std::move(mCurrent);
  else
    mCurrent.reset();
}

void SliceRunner::RunSlice() {
  mStopped = false;
  const QDeadlineTimer until(SliceMilliseconds, Qt::PreciseTimer);
  while (!until.hasExpired() && !mStopped) {
    if (!mCurrent) {
      if (mWaiting.empty()) break;
      MakeJob make = std::move(mWaiting.front());
      mWaiting.pop_front();
      mInSlice = true;
      std::unique_ptr<SliceJob> job = make();
      mInSlice = false;
      if (!mStopped) mCurrent = std::move(job);
      continue;
    }
    mInSlice = true;
    const bool finished = mCurrent->RunSlice(until);
    mInSlice = false;
    if (finished && !mStopped) mCurrent.reset();
  }
  mStoppedJob.reset();
  if (mStopped || Busy()) return;
  mTimer.stop();
  emit Idle();
}

}  // namespace vorlane
