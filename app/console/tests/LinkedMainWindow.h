#pragma once

// The main window with its search console over a new database, its link-server handles real,
// for the tests that run searches through the link server program.

#include "ConsoleTestHost.h"

#include "app/console/SearchConsole.h"
#include "app/database/IOManager.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/LinkClient.h"
#include "app/shell/frmMain.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/JoinedButton.h"
#include "tools/companygen/CompanyGenerator.h"

#include <QByteArray>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace consoletest {

// Sets an environment variable for one scope.
class EnvGuard {
 public:
  EnvGuard(const char* name, const QByteArray& value)
      : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~EnvGuard() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

 private:
  const char* m_name;
  QByteArray m_old;
  bool m_had;
};

// A generated company file, from 2003 on, open in the running accounting program's stand-in, in a
// folder of its own: the state file's path, or "" with the reason in `error`.
struct GeneratedCompany {
  GeneratedCompany(std::uint64_t seed, int size, int years = 3) {
    tools::companygen::Options options;
    options.seed = seed;
    options.size = size;
    options.years = years;
    state = tools::companygen::writeRunningCompany(books.path(), options, &error);
  }

  QTemporaryDir books;
  QString state;
  QString error;
};

// Ticks exactly these request types in the console.
inline void tickOnly(vorlane::SearchConsole& console, const QList<int>& types) {
  QTest::mouseClick(console.cmdClear(), Qt::LeftButton);
  for (const int type : types)
    QTest::mouseClick(console.lstView()->lstView()->viewport(), Qt::LeftButton, {},
                      rowTextPoint(*console.lstView(), type));
  ASSERT_EQ(console.lstView()->SelectCount(), types.size());
}

// The main window with its search console over a new database; its link-server handles are real.
struct LinkedMainWindow {
  explicit LinkedMainWindow(const char* name) : shell(name) {
    shell.context.settings().removeAll();
    shell.context.setLinkClientFactory([] { return vorlane::NewInterfaceClient(); });
    EXPECT_TRUE(shell.context.CreateIOManager().CheckDatabase(
        home.filePath(QString::fromLatin1(name) + QStringLiteral(".vl3"))));
    console = new vorlane::SearchConsole(shell.context);
    window = std::make_unique<vorlane::frmMain>(shell.context, console);
    window->resize(1200, 860);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  vorlane::shelltest::TestShell shell;
  QTemporaryDir home;
  vorlane::SearchConsole* console = nullptr;  // the window's
  std::unique_ptr<vorlane::frmMain> window;
};

inline vorlane::frmSearchResults* newestResults(vorlane::frmMain& window) {
  const QList<QMdiSubWindow*> children = window.mdiArea()->subWindowList();
  return children.isEmpty() ? nullptr
                            : qobject_cast<vorlane::frmSearchResults*>(children.last()->widget());
}

}  // namespace consoletest
