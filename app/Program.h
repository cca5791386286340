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
// QApplication. main() makes one, calls Start(), runs the event loop and calls Finish().
// Closing the main window (or "E&xit") runs its shut-down and ends the event loop.
class Program {
 public:
  // BaseName: the settings' name and the database's stem.
  explicit Program(const QString& BaseName);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The application's names and icon, then the start-up (Main). False when the program cannot
  // start (the user has been told).
  bool Start();
  // The main window's shut-down when it has not run yet, then the main window goes.
  void Finish();

  ShellContext& context() { return *m_context; }
  // The main window once the splash has handed over; null before and after Finish().
  frmMain* mainWindow() const { return m_window.get(); }

 private:
  std::unique_ptr<ShellContext> m_context;
  std::unique_ptr<frmMain> m_window;
};

}  // namespace vorlane
