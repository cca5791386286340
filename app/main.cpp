// vorlane: the program. Starts up, hands the splash over to the main window, runs the event loop
// and shuts down.

#include "app/console/SearchConsole.h"
#include "app/layout/LayoutWizards.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/Startup.h"
#include "app/shell/frmMain.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(vorlane::ShellContext::ProductName());
  QApplication::setApplicationVersion(QStringLiteral(VORLANE_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("vorlane"));
  QApplication::setWindowIcon(vorlane::AppIcon());
  // The program ends when the main window has shut down, not when the splash closes.
  QApplication::setQuitOnLastWindowClosed(false);

  vorlane::ShellContext context;
  std::unique_ptr<vorlane::frmMain> window;
  const bool started = vorlane::Main(context, [&] {
    window = std::make_unique<vorlane::frmMain>(context, new vorlane::SearchConsole(context));
    vorlane::UseLayoutWizards(context, *window);
    QObject::connect(window.get(), &vorlane::frmMain::Unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window->show();
  });
  if (!started) return 1;

  const int result = app.exec();
  if (window) window->ShutDown();
  window.reset();
  return result;
}
