// A run of the program cut down to its unclean-exit marker, for the tests that start two at once.
// Argument: the settings' base name. It makes the context as the program does and prints "ready";
// at the next line on standard input it runs the marker's step of the start-up (MarkRunning) and
// prints "running"; at the line after that it shuts down. It ends with 0, or 1 when the marker
// could not be made.

#include "app/shell/Startup.h"
#include "app/shell/ShellContext.h"
#include "platform/files/Files.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) return 2;
  vorlane::ShellContext context(QString::fromLocal8Bit(argv[1]));
  vorlane::AppContext& app = context.app();
  app.CreateProcessObjects();
  app.setTempTestPath(platform::files::applicationFolder() + QStringLiteral("temptest.txt"));

  std::printf("ready\n");
  std::fflush(stdout);
  char line[16];
  if (!std::fgets(line, sizeof line, stdin)) return 2;

  QString error;
  if (!vorlane::MarkRunning(context, &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  std::printf("running\n");
  std::fflush(stdout);
  if (!std::fgets(line, sizeof line, stdin)) return 2;
  vorlane::ShutDownSequence(context, nullptr, {}).ShutDown();
  return 0;
}
