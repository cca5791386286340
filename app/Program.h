#pragma once

// The program as main() runs it, made reusable so that the end-to-end test starts the very same
// thing in its own process (and more than once).

#include <QString>
#include <memory>

namespace vorlane {

class ShellContext;
class frmMain;

// One run of the program: its process-wide objects, the start-up, and the main window the splash
// hands over to (search console and quick search docked, the layout wizards wired). Needs the
// QApplication. main() makes one and calls Run().
// Closing the main window (or "E&xit") runs its shut-down and ends the event loop. From the start
// of Start() on, a termination request (SIGTERM, SIGINT, SIGHUP) is taken on the main thread: every
// synchronous wait returns as interrupted, the modal dialogs close as on Cancel and no more are
// shown, every running event loop ends, and Finish() shuts down. Later requests, and those that
// come while no program runs (after Run() has returned, say), are ignored to the end of the
// process. A request signal that was ignored when Start() began stays ignored.
class Program {
 public:
  // BaseName: the settings' name and the database's stem.
  explicit Program(const QString& BaseName);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start(), the event loop, Finish(). The event loop is not entered when a termination request
  // came while Start() ran. Answers 1 when the program cannot start, else the event loop's
  // status (0 after a termination request).
  int Run();

  // The application's names and icon, then the start-up (Main). False when the program cannot
  // start (the user has been told).
  bool Start();
  // The shut-down when it has not run yet: the main window's, or, while the splash is still up,
  // one without a main window (the splash goes without handing over). Then the windows it closed
  // and the main window go. Later calls do nothing.
  void Finish();

  ShellContext& context() { return *m_context; }
  // The main window once the splash has handed over; null before and after Finish().
  frmMain* mainWindow() const { return m_window.get(); }

 private:
  class TerminationRequests;

  // First, so that it goes last.
  std::unique_ptr<TerminationRequests> m_requests;
  std::unique_ptr<ShellContext> m_context;
  std::unique_ptr<frmMain> m_window;
  bool m_started = false;
  bool m_endRequested = false;
};

}  // namespace vorlane
