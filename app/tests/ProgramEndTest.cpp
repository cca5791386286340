// The program run in this process, as main() runs it, ended by a termination request raised here:
// what it is waiting for or showing at the time gives way at once, and it leaves nothing behind
// that a later run in the same process would trip over.

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>

#include "app/Program.h"
#include "app/console/tests/LinkedMainWindow.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/ShellContext.h"
#include "app/shell/frmPopUp.h"
#include "platform/settings/Settings.h"
#include "suite/linkserver/client/Wire.h"
#include "testsupport/Eventually.h"

using namespace vorlane;
using namespace consoletest;

namespace {

constexpr int kStartMs = 120000;

// Runs Drive on the main window once the splash has given way to it, from the event loop (the
// start-up runs loops of its own, in which no one may wait for the main window).
void whenMainWindowUp(Program& program, QObject& owner, std::function<void(frmMain&)> Drive) {
  auto* poll = new QTimer(&owner);
  QObject::connect(poll, &QTimer::timeout,
                   [&program, poll, Drive = std::move(Drive), waited = QDeadlineTimer(kStartMs)] {
                     frmMain* window = program.mainWindow();
                     if (!window || !window->isVisible()) {
                       if (!waited.hasExpired()) return;
                       ADD_FAILURE() << "the splash never gave way to the main window";
                     }
                     poll->stop();
                     if (window) Drive(*window);
                   });
  poll->start(20);
}

// Nothing left registered as modal, in the widgets' view or the windows'.
bool noModalLeft() {
  return !QApplication::activeModalWidget() && !QGuiApplication::modalWindow();
}

// Whether a link server answers on the socket.
bool linkServerAnswers(const QString& socket) {
  QLocalSocket probe;
  probe.connectToServer(socket);
  return probe.waitForConnected(200);
}

class ProgramEnd : public ::testing::Test {
 protected:
  ProgramEnd()
      : m_socket(korqbcom::wire::kSocketVariable, QDir(m_dir.path()).filePath("link").toUtf8()),
        m_server(korqbcom::wire::kProgramVariable, KORQBCOMV_PROGRAM) {}

  // A run whose driving failed is ended by a request, so that the test goes on to report it.
  void endOnFailure() {
    m_watch.callOnTimeout([] {
      if (HasFailure()) ::raise(SIGTERM);
    });
    m_watch.start(100);
  }

  QTimer m_watch;
  QObject m_owner;  // of the drivers' timers

  QTemporaryDir m_dir;
  EnvGuard m_socket;
  EnvGuard m_server;
};

}  // namespace

// A request early in a print batch that takes several seconds: the program does not wait out the
// batch but ends at once, normally (status 0, marker gone, settings kept), and the link server,
// which has the batch in hand, sets every flag of it before it ends.
TEST_F(ProgramEnd, ARequestDuringAPrintBatchEndsTheProgramAtOnceAndTheBatchStillCompletes) {
  // Session 1 lists the invoices; 2, the print batch's, takes eight seconds to begin.
  const RunningCompany company(47, R"({"running": true, "openCompany": "company.xml",
      "delays": [{"operation": "BeginSession", "call": 2, "ms": 8000}]})");
  ASSERT_FALSE(HasFailure());
  const QString companyFile = company.companyFile();
  const QString baseName = QStringLiteral("vorlane_printend");
  ASSERT_TRUE(platform::settings::Settings(baseName).setValue("frmMain", "arrange", "0"));

  Program program(baseName);
  QSet<QString> batch;
  bool batchReturned = false;
  QElapsedTimer sinceRequest;
  whenMainWindowUp(program, m_owner, [&](frmMain& window) {
    auto* console = qobject_cast<SearchConsole*>(window.conView());
    ASSERT_TRUE(console);
    QPointer<frmSearchResults> results;
    ASSERT_NO_FATAL_FAILURE(listInvoices(*console, window, results));
    batch = listedIDs(*results);
    ASSERT_FALSE(invoicesToPrint(companyFile).contains(batch));

    QTimer::singleShot(500, [&] {
      sinceRequest.start();
      ::raise(SIGTERM);
    });
    window.mnuInvoices(1)->trigger();
    batchReturned = true;
  });
  endOnFailure();
  const int status = program.Run();
  const qint64 endedAfter = sinceRequest.isValid() ? sinceRequest.elapsed() : -1;
  const QSet<QString> flaggedAtEnd = invoicesToPrint(companyFile);
  ASSERT_FALSE(HasFailure());

  EXPECT_EQ(status, 0);
  EXPECT_TRUE(batchReturned);
  ASSERT_GE(endedAfter, 0) << "no request was raised";
  EXPECT_FALSE(flaggedAtEnd.contains(batch))
      << "the program waited for the batch: it ended " << endedAfter << " ms after the request";
  EXPECT_FALSE(QFileInfo::exists(program.context().app().TempTestPath()))
      << "the unclean-exit marker stayed";
  EXPECT_EQ(platform::settings::Settings(baseName).value("frmMain", "arrange"), "0");
  EXPECT_FALSE(platform::settings::Settings(baseName).value("frmMain", "top").isEmpty())
      << "the placement was not saved";
  EXPECT_TRUE(noModalLeft());

  ASSERT_EVENTUALLY_WITHIN(
      !linkServerAnswers(qEnvironmentVariable(korqbcom::wire::kSocketVariable)), 60000);
  EXPECT_TRUE(invoicesToPrint(companyFile).contains(batch))
      << "the link server ended before it had set the batch's flags";
}

// A request while the main window's pop-up is up, with a second pop-up of the same burst behind
// it: the pop-up closes as on Cancel, the second is never shown, Run() returns 0 and no modal
// window is left registered; a second run in the same process starts, shows its main window and
// ends.
TEST_F(ProgramEnd, ARequestWhileAPopUpIsUpLeavesNoModalStateForTheNextRun) {
  int popUpsShown = 0;
  struct ShowCounter : QObject {
    explicit ShowCounter(int& count) : count(count) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && qobject_cast<frmPopUp*>(watched)) ++count;
      return false;
    }
    int& count;
  } counter(popUpsShown);
  qApp->installEventFilter(&counter);

  {
    Program program(QStringLiteral("vorlane_popupend"));
    whenMainWindowUp(program, m_owner, [&](frmMain&) {
      MsgInterface* hub = program.context().msgInterface();
      ASSERT_TRUE(hub);
      // While the first is up: the second of the burst, then the request.
      QTimer::singleShot(100, [hub] {
        emit hub->PopUp(-2147220477, QStringLiteral("The company file is damaged."));
        ::raise(SIGTERM);
      });
      emit hub->PopUp(-2147220472, QStringLiteral("The company file could not be opened."));
    });
    endOnFailure();
    EXPECT_EQ(program.Run(), 0);
  }
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(popUpsShown, 1);
  EXPECT_TRUE(noModalLeft());
  QCoreApplication::processEvents();

  Program again(QStringLiteral("vorlane_popupend"));
  bool shown = false;
  whenMainWindowUp(again, m_owner, [&](frmMain& window) {
    shown = true;
    window.close();
  });
  endOnFailure();
  EXPECT_EQ(again.Run(), 0);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(noModalLeft());
  qApp->removeEventFilter(&counter);
}

// A request that comes once the event loop has ended (the user quit, and a logout asks as well)
// is not acted on, but it counts: a further request before the process exits is ignored, where
// its default action would kill the process.
TEST_F(ProgramEnd, ARequestDuringAnOrdinaryShutDownMakesLaterOnesHarmless) {
  {
    Program program(QStringLiteral("vorlane_lastrequest"));
    whenMainWindowUp(program, m_owner, [](frmMain& window) {
      QObject::connect(&window, &QObject::destroyed, [] { ::raise(SIGTERM); });
      window.close();
    });
    endOnFailure();
    EXPECT_EQ(program.Run(), 0);
  }
  ::raise(SIGTERM);
  QCoreApplication::processEvents();
}

// An ordinary end by File > Exit, then a request once Run() has returned and the program has
// gone (a logout in the last stretch before the process exits): it is ignored, where its default
// action would kill the process.
TEST_F(ProgramEnd, ARequestAfterAnOrdinaryEndByFileExitIsIgnored) {
  {
    Program program(QStringLiteral("vorlane_afterexit"));
    whenMainWindowUp(program, m_owner, [](frmMain& window) {
      QAction* exit = nullptr;
      for (QAction* menu : window.menuBar()->actions())
        if (menu->text() == "&File" && menu->menu())
          for (QAction* item : menu->menu()->actions())
            if (item->text() == "E&xit") exit = item;
      ASSERT_TRUE(exit) << "no File > Exit";
      exit->trigger();
    });
    endOnFailure();
    EXPECT_EQ(program.Run(), 0);
  }
  ::raise(SIGTERM);
  QCoreApplication::processEvents();
}
