#pragma once

// Start-up and shut-down of the program.

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace vorlane {

class ShellContext;

// The unclean-exit marker's step of the start-up, for the marker app().TempTestPath(): takes the
// live-instance lock "temptest.lock" beside the marker. Only the start that holds the lock reads,
// writes or removes the marker: when the marker was left by a run that did not end normally it
// deletes every stored setting, then makes the marker anew (empty). A start that does not get the
// lock (another instance runs) leaves the marker and the settings alone. False, with the reason in
// Error, when the marker cannot be made.
bool MarkRunning(ShellContext& Context, QString* Error);

// The start-up, run by main() before the event loop, on a context just made. In order: the
// model's process objects; the application folder and the unclean-exit marker's path; the
// marker's step (MarkRunning); a settings file that could not be read
// (set aside when the settings were made) is told in a notice; the splash window is shown;
// workbooks are available; the temporary XML and workbook folders are made when missing; the
// database manager is made, the files of earlier versions (".vl1", ".vl2") deleted and the
// database (".vl3") checked, created or upgraded; the lookup lists are filled.
//
// ShowMainWindow makes and shows the main window: the splash (Context.splash() while it is up)
// calls it when it gives way, which is never before Main has returned. Answers false when the
// program cannot start (the application folder, the marker or a temporary folder cannot be
// made): the reason has been shown, the splash is gone, and the caller ends the program.
bool Main(ShellContext& Context, std::function<void()> ShowMainWindow);

// The main window's shut-down. The main window owns one, made with its hooks, and calls
// ShutDown() from "E&xit" (then ends the event loop), from its close and from its destruction:
// only the first call acts. Every step runs even when one before it failed; failures are
// logged. The database is always closed.
class ShutDownSequence {
 public:
  struct Hooks {
    std::function<void()> SaveWindowPlacement;     // the main window's placement
    std::function<void()> CloseChildWindows;       // the main window's child windows
    std::function<void()> ReleasePopUp;            // the kept error pop-up
    std::function<void()> UnbindMessageInterface;  // disconnect from the hub before it goes
  };

  // MainWindow: the window that stays when every other one is closed.
  ShutDownSequence(ShellContext& Context, QWidget* MainWindow, Hooks Hooks);

  // Saves the placement; when this process holds the live-instance lock, deletes the marker
  // (a read-only marker stays) and releases the lock; closes every other window; releases the
  // pop-up, the hub, the operator list, the toolbox and the vocabulary, and last the database
  // manager, which closes the database.
  void ShutDown();
  bool Done() const { return m_done; }

  // Hides help, closes the main window's child windows and every other visible top-level window
  // (docked and floating panels of the main window stay). Windows are deleted later, never
  // inside this call, so the window whose event led here may close too.
  void CloseAllWindows();

 private:
  void ReleaseGlobals();

  ShellContext& m_context;
  QPointer<QWidget> m_mainWindow;
  Hooks m_hooks;
  bool m_done = false;
};

}  // namespace vorlane
