// vorlane: the program. Starts up, hands the splash over to the main window, runs the event loop
// and shuts down.

#include "app/Program.h"
#include "app/shell/ShellContext.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vorlane::Program program(vorlane::ShellContext::ProgramBaseName());
  return program.Run();
}
