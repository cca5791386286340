#include "app/Program.h"

#include <QApplication>

#include "app/console/SearchConsole.h"
#include "app/layout/LayoutWizards.h"
#include "app/legacy/Console.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/Startup.h"
#include "app/shell/frmMain.h"

namespace vorlane {

Program::Program(const QString& BaseName) : m_context(std::make_unique<ShellContext>(BaseName)) {
  // The link server keeps the company file it has read while the program runs.
  m_context->setKeepLinkServer(true);
}

Program::~Program() { Finish(); }

bool Program::Start() {
  QApplication::setApplicationName(ShellContext::ProductName());
  QApplication::setApplicationVersion(QStringLiteral(VORLANE_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("vorlane"));
  QApplication::setWindowIcon(AppIcon());
  // The program ends when the main window has shut down, not when the splash closes.
  QApplication::setQuitOnLastWindowClosed(false);

  return Main(*m_context, [this] {
    m_window = std::make_unique<frmMain>(*m_context, new SearchConsole(*m_context));
    UseLayoutWizards(*m_context, *m_window);
    DockQuickSearch(*m_context, *m_window);
    QObject::connect(m_window.get(), &frmMain::Unloaded, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    m_window->show();
  });
}

void Program::Finish() {
  if (m_window) m_window->ShutDown();
  m_window.reset();
}

}  // namespace vorlane
