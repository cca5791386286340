#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace vorlane {

// Work that advances a little at a time.
class SliceJob {
 public:
  virtual ~SliceJob() = default;
  // Does some work and returns before Until has expired (or soon after, by no more than one
  // step of the job); true when the job is finished.
  virtual bool RunSlice(const QDeadlineTimer& Until) = 0;
};

// Runs jobs one after another, each in slices of about SliceMilliseconds continued from the
// event loop, so that input, timers, other windows' events and close requests are handled
// between slices; nothing here runs a nested event loop. A job is made only when its turn comes,
// so it reads the state of that moment. Stop ends everything at once: no slice runs afterwards.
//
// A job's own code may call Enqueue or Stop; the runner must not be deleted inside a slice.
class SliceRunner : public QObject {
  Q_OBJECT

 public:
  static constexpr int SliceMilliseconds = 10;
  using MakeJob = std::function<std::unique_ptr<SliceJob>()>;

  explicit SliceRunner(QObject* parent = nullptr);
  ~SliceRunner() override;

  // Queues a job behind the others; MakeJob runs when its turn comes and may return null (then
  // the next job goes on).
  void Enqueue(MakeJob Make);
  // Drops the running job and every waiting one.
  void Stop();
  // A job running or waiting.
  bool Busy() const { return mCurrent != nullptr || !mWaiting.empty(); }

 signals:
  // The last job has finished, or the last one queued was made null (not raised by Stop).
  void Idle();

 private:
  void RunSlice();

  QTimer mTimer;
  std::deque<MakeJob> mWaiting;
  std::unique_ptr<SliceJob> mCurrent;
  std::unique_ptr<SliceJob> mStoppedJob;  // stopped from inside its own slice
  bool mInSlice = false;
  bool mStopped = false;  // Stop was called during the slice now running
};

}  // namespace vorlane
