/*
 * Builds a ShellContext ready for tests: model objects and lookups, application paths, scripted
 * dialogs and fake link-server handles.
 */
#include "app/shell/testing/TestShell.h"

#include "platform/files/Files.h"

namespace vorlane::shelltest {

TestShell::TestShell(const QString& BaseName) : context(BaseName) {
  AppContext& app = context.app();
  app.CreateProcessObjects();
  app.FillLookupLists();
  const QString home = platform::files::applicationFolder();
  app.setAppPath(home);
  // The subpaths are joined straight onto home with no separator added.
  app.setTempXmlPath(home + QStringLiteral("Temporary XML Files/"));
  app.setTempExcelPath(home + QStringLiteral("Temporary Excel Files/"));
  app.setTempTestPath(home + QStringLiteral("temptest.txt"));
  auto scripted = std::make_unique<ScriptedDialogs>();
  // The raw pointer is taken before ownership moves into the app, and it stays valid while
  // context.app() holds the dialogs.
  dialogs = scripted.get();
  app.setDialogs(std::move(scripted));
  context.setLinkClientFactory(linkServer.factory());
}

}  // namespace vorlane::shelltest
