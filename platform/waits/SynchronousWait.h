#pragma once

#include <memory>

class QDialog;

namespace platform::waits {

class Frame;

// A wait on the window thread for work that must end before the caller goes on (a print batch, a
// job that yields between its steps). While one lives, each Turn() lets the windows paint and
// runs timers, sockets and posted events, but the windows that were there when it began (shown
// then, or hidden then and shown later) take none of what the user does (keys, shortcuts, mouse
// buttons, moves and wheel, touch, drops, a window's close box), whatever is up in front of them:
// none of it is acted on during the wait, nor kept to be replayed after it. A window that opened
// since, or a closed dialog that opened modally since (however it is run), takes the user's input
// as always, and so do its menus and its own dialogs; a dialog that was open, minimized and
// restored, has not opened. Waits nest: the innermost judges. On another thread a wait only turns.
//
// While a wait or a dialog run by RunModal is under way, the widgets of the windows that were
// there when it began (other than that dialog) are not deleted by a deleteLater(): such a
// deletion is done once it has ended, when the code that began it has returned to its event
// loop, and by then no enclosing wait holds it. So a command may go on with its own window or
// notice after a call that waits, even when something closed them meanwhile (closed, they are
// still there).
class SynchronousWait {
 public:
  SynchronousWait();
  ~SynchronousWait();
  SynchronousWait(const SynchronousWait&) = delete;
  SynchronousWait& operator=(const SynchronousWait&) = delete;

  // Handles every event that has arrived, the user's input to the older windows dropped. False
  // once the program is ending: then nothing is handled, and the caller ends its wait at once.
  bool Turn();

 private:
  std::unique_ptr<Frame> m_frame;  // null on another thread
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
