#pragma once

namespace platform::waits {

// A wait on the window thread for work that must end before the caller goes on (a print batch, a
// job that yields between its steps). While one lives, each Turn() lets the windows paint and
// runs timers, sockets and posted events, but what the user does meanwhile (keys, shortcuts,
// mouse buttons, moves and wheel, touch, drops, a window's close box) is dropped, as behind a
// modal dialog: none of it is acted on during the wait, nor kept to be replayed after it. Waits
// nest; input flows again once the outermost has ended. On another thread a wait only turns.
class SynchronousWait {
 public:
  SynchronousWait();
  ~SynchronousWait();
  SynchronousWait(const SynchronousWait&) = delete;
  SynchronousWait& operator=(const SynchronousWait&) = delete;

  // Handles every event that has arrived, the user's input dropped.
  void Turn();

 private:
  bool m_dropsInput;
};

}  // namespace platform::waits
