/*
 * Runs the program's start-up and shut-down. Main makes the process objects and sets the folder
 * paths. It takes the instance lock, writes the running marker, shows the splash, makes the
 * temporary folders and the database manager, and starts help. A failure closes the splash and is
 * reported through cannotStart. ShutDownSequence runs once: it saves placement and removes the
 * marker only when holding the lock. It then closes windows and releases the link keeper, pop-up,
 * hub, process objects and the database in that order. Each step is guarded, so a failure does not
 * stop the rest.
 */
#include "app/shell/Startup.h"

#include "app/database/IOManager.h"
#include "app/model/AppContext.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmSplash.h"
#include "korcom01/ToolBox.h"
#include "platform/files/Files.h"
#include "platform/help/HelpService.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <QToolBar>

#include <exception>

Q_LOGGING_CATEGORY(lcShell, "vorlane.shell")

namespace vorlane {

namespace {

// Runs one shut-down step; a failure is logged and the next step runs.
void guarded(const char* step, const std::function<void()>& action) {
  // An unset hook is skipped, so Hooks fields may be left empty.
  if (!action) return;
  try {
    action();
  } catch (const std::exception& error) {
    qCWarning(lcShell) << "shut-down step" << step << "failed:" << error.what();
  } catch (...) {
    qCWarning(lcShell) << "shut-down step" << step << "failed";
  }
}

bool cannotStart(ShellContext& context, const QString& reason) {
  if (frmSplash* splash = context.splash()) {
    // The splash's tmrCheck timer is stopped before the window closes.
    splash->tmrCheck()->stop();
    splash->close();
  }
  ShowMessage(context.app(), ShellContext::ProductName(),
              QStringLiteral("Vorlane cannot start.") + QChar(u'\r') + reason);
  return false;
}

}  // namespace

bool MarkRunning(ShellContext& Context, QString* Error) {
  const QString path = Context.app().TempTestPath();
  // Another running instance owns the marker: a start without the lock must not make it (the
  // owner would take it for a crash) nor leave it behind.
  if (!Context.TakeInstanceLock(QFileInfo(path).absolutePath() + QStringLiteral("/temptest.lock")))
    return true;
  // A marker left by a run that ended without shut-down clears all settings before it is
  // rewritten.
  if (platform::files::fileExists(path)) Context.settings().removeAll();
  QFile marker(path);
  if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (Error) *Error = path + QStringLiteral(": ") + marker.errorString();
    return false;
  }
  marker.close();
  return true;
}

bool Main(ShellContext& Context, std::function<void()> ShowMainWindow) {
  AppContext& app = Context.app();
  app.CreateProcessObjects();
  QString error;
  const QString appPath = app.toolBox()->FixPath(platform::files::applicationFolder(&error));
  if (!error.isEmpty()) return cannotStart(Context, error);
  app.setAppPath(appPath);
  app.setTempTestPath(appPath + QStringLiteral("temptest.txt"));
  app.setExcelAvailable(false);

  if (!MarkRunning(Context, &error)) return cannotStart(Context, error);

  // A settings file that could not be read was set aside when the settings were made: say so.
  const QString setAside = Context.settings().setAsideFile();
  if (!setAside.isEmpty())
    ShowMessage(app, ShellContext::Title(),
                QStringLiteral("Your settings could not be read, so Vorlane starts with its "
                               "default settings. The unreadable settings file was kept as") +
                    QChar(u'\r') + setAside);

  // The context keeps the splash only through a guarded pointer, so splash() turns null once the
  // window is destroyed.
  Context.setSplash(new frmSplash(std::move(ShowMainWindow)));
  CheckExcel(app);

  app.setTempXmlPath(app.toolBox()->FixPath(appPath + QStringLiteral("Temporary XML Files")));
  app.setTempExcelPath(app.toolBox()->FixPath(appPath + QStringLiteral("Temporary Excel Files")));
  for (const QString& folder : {app.TempXmlPath(), app.TempExcelPath()}) {
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
      return cannotStart(Context, folder + QStringLiteral(": the folder cannot be made."));
  }

  IOManager& manager = Context.CreateIOManager();
  const QString stem = appPath + Context.BaseName();
  // The .vl1 and .vl2 files are deleted at each start, and then the .vl3 database is checked.
  manager.DeleteFile(stem + QStringLiteral(".vl1"));
  manager.DeleteFile(stem + QStringLiteral(".vl2"));
  manager.CheckDatabase(stem + QStringLiteral(".vl3"));

  Context.help().Initialize();
  app.FillLookupLists();

  // The splash may give way once this has returned.
  if (frmSplash* splash = Context.splash())
    QTimer::singleShot(0, splash, &frmSplash::StartupFinished);
  return true;
}

ShutDownSequence::ShutDownSequence(ShellContext& Context, QWidget* MainWindow, Hooks Hooks)
    : m_context(Context), m_mainWindow(MainWindow), m_hooks(std::move(Hooks)) {}

void ShutDownSequence::ShutDown() {
  if (m_done) return;
  m_done = true;  // at once: a close during the steps below must not start them again
  guarded("save placement", m_hooks.SaveWindowPlacement);
  guarded("delete marker", [this] {
    // Without the lock, the marker belongs to another instance and is left alone.
    if (!m_context.HoldsInstanceLock()) return;
    const QString marker = m_context.app().TempTestPath();
    QString error;
    if (platform::files::fileExists(marker) && !platform::files::deleteFile(marker, false, &error))
      qCWarning(lcShell) << "the marker" << marker << "stays:" << error;
    // The lock is released even when deletion failed. The next start then finds the leftover
    // marker and clears the settings.
    m_context.ReleaseInstanceLock();
  });
  ReleaseGlobals();
}

void ShutDownSequence::ReleaseGlobals() {
  guarded("close windows", [this] { CloseAllWindows(); });
  guarded("release link server", [this] { m_context.ReleaseLinkKeeper(); });
  guarded("release pop-up", m_hooks.ReleasePopUp);
  guarded("release hub", [this] {
    if (m_hooks.UnbindMessageInterface) m_hooks.UnbindMessageInterface();
    m_context.ReleaseMsgInterface();
  });
  guarded("release process objects", [this] { m_context.app().ReleaseProcessObjects(); });
  guarded("close database", [this] { m_context.ReleaseIOManager(); });
}

void ShutDownSequence::CloseAllWindows() {
  guarded("close help", [this] {
    m_context.help().CloseAll();
    m_context.help().Uninitialize();
  });
  guarded("close child windows", m_hooks.CloseChildWindows);
  // Top-level windows are gathered into guarded pointers first, because closing one may destroy
  // others. A destroyed window reads null and is skipped.
  QList<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) windows.append(window);
  for (const QPointer<QWidget>& window : windows) {
    if (!window || window == m_mainWindow || !window->isVisible()) continue;
    // Floating docks and toolbars, hidden windows and the main window are not closed here.
    if (qobject_cast<QDockWidget*>(window) || qobject_cast<QToolBar*>(window)) continue;
    guarded("close window", [&window] { window->close(); });
  }
}

}  // namespace vorlane
