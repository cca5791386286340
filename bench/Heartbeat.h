#pragma once

// How long a benchmark's event loop stood still: the longest gap between two ticks of a 10 ms
// timer while the heartbeat lives (the time a window would have been frozen).

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

class Heartbeat {
 public:
  Heartbeat() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
    timer_.start(10);
    last_.start();
  }
  // The longest gap so far, the one still open included, in milliseconds.
  double longestMs() {
    beat();
    return longest_ / 1e6;
  }

 private:
  void beat() {
    longest_ = std::max(longest_, last_.nsecsElapsed());
    last_.restart();
  }
  QTimer timer_;
  QElapsedTimer last_;
  qint64 longest_ = 0;
};
