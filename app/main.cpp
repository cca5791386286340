// vorlane: the program. Starts up, hands the splash over to the main window, runs the event loop
// and shuts down.

#include "app/layout/LayoutWizards.h"
#include "app/shell/ConsolePanel.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/Startup.h"
#include "app/shell/frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

// Holds the console's place in the main window until the search console is part of the program.
class EmptyConsole : public vorlane::ConsolePanel {
 public:
  EmptyConsole() {
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("The search console is not available in this version "
                                           "of Vorlane."),
                            this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setEnabled(false);
    layout->addWidget(note);
  }
  void InitControl() override {}
  void setIOManager(vorlane::IOManager*) override {}
  QSize sizeHint() const override { return {428, 400}; }
};

}  // namespace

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
    window = std::make_unique<vorlane::frmMain>(context, new EmptyConsole);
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
