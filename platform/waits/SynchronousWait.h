#pragma once

class QDialog;

namespace platform::waits {

// A wait on the window thread for work that must end before the caller goes on (a print batch, a
// job that yields between its steps). While one lives, each Turn() lets the windows paint and
// runs timers, sockets and posted events, but what the user does meanwhile (keys, shortcuts,
// mouse buttons, moves and wheel, touch, drops, a window's close box) is dropped, as behind a
// modal dialog: none of it is acted on during the wait, nor kept to be replayed after it. A
// dialog that those events run modally (RunModal) takes the user's input as always, while Qt's
// modality keeps the windows behind it blocked; once it has closed, input is dropped again. Waits
// nest; input flows again once the outermost has ended. On another thread a wait only turns.
class SynchronousWait {
 public:
  SynchronousWait();
  ~SynchronousWait();
  SynchronousWait(const SynchronousWait&) = delete;
  SynchronousWait& operator=(const SynchronousWait&) = delete;

  // Handles every event that has arrived, the user's input dropped. False once the program is
  // ending: then nothing is handled, and the caller ends its wait at once.
  bool Turn();

 private:
  bool m_dropsInput;
};

// Runs Dialog modally, as its exec() does, and returns its result. Every modal dialog of the
// program runs through here. Once the program is ending the dialog is not shown: Rejected.
int RunModal(QDialog& Dialog);

// The program is ending (a termination request was taken): every synchronous wait, under way or
// begun later, returns as interrupted; the modal dialogs that are up close as a user's Cancel
// closes them (one that refuses is hidden), each exec() returning; RunModal shows none any more.
// Window thread only.
void BeginEnding();
bool Ending();
// The next run of the program in this process starts afresh.
void ResetEnding();

}  // namespace platform::waits
