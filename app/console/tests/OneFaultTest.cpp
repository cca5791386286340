// One fault, one pop-up or notice, over the roads that used to repeat it: a search of a company
// file that has gone (the link server tries to open it for every request of the batch, and logs
// each failed attempt as a pop-up), and a start with a damaged local database (the tag table and
// the saved-searches list both stumble on it).

#include "ConsoleTestHost.h"
#include "LinkedMainWindow.h"

#include "app/console/SavedSearches.h"
#include "app/console/SearchConsole.h"
#include "app/database/IOManager.h"
#include "app/model/SearchObject2.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/Startup.h"
#include "app/shell/frmMain.h"
#include "app/shell/frmPopUp.h"
#include "app/shell/frmSplash.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/JoinedButton.h"
#include "suite/linkserver/client/Wire.h"
#include "suite/linkserver/client/tests/ScriptedServer.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace vorlane;
using namespace consoletest;

TEST(OneFault, AMissingCompanyFileShowsOnePopUpForTheWholeSearch) {
  const GeneratedCompany company(37, 60);
  ASSERT_FALSE(company.state.isEmpty()) << company.error.toStdString();
  const EnvGuard stateFile("VORLANE_QB_STATE", company.state.toUtf8());
  const EnvGuard server(korqbcom::wire::kProgramVariable, KORQBCOMV_PROGRAM);

  LinkedMainWindow program("onefault_company");
  ASSERT_FALSE(HasFailure());
  shelltest::TestShell& shell = program.shell;
  SearchConsole* console = program.console;
  frmMain& window = *program.window;
  // Every pop-up raised through the hub.
  QSignalSpy raised(shell.context.msgInterface(), &MsgInterface::PopUp);

  // A first search opens the company file; its results window keeps the link server running.
  tickOnly(*console, {2, 4, 11});
  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);
  QPointer<frmSearchResults> first = newestResults(window);
  ASSERT_TRUE(first);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return first && first->SearchObject().IncludeItems().AllDone() && !first->Filling(); },
      120000));
  ASSERT_FALSE(QApplication::activeModalWidget());
  ASSERT_EQ(raised.count(), 0);

  // The company file goes; a search of three request types tries to open it for each of them,
  // and the link server logs every failed attempt as a pop-up.
  const QString log = [&] {
    std::unique_ptr<LinkClient> client = shell.context.NewLinkClient();
    return client ? client->LogFile() : QString();
  }();
  ASSERT_FALSE(log.isEmpty());
  QStringList shown;
  // How often the link server has logged the fault shown first.
  const auto timesLogged = [&] {
    QFile file(log);
    if (shown.isEmpty() || !file.open(QIODevice::ReadOnly)) return 0;
    return int(QString::fromUtf8(file.readAll()).count(shown[0]));
  };
  ASSERT_TRUE(QFile::remove(company.books.filePath("company.xml")));
  tickOnly(*console, {2, 4, 11});
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    frmPopUp* popUp = window.PopUpWindow();
    if (!popUp || QApplication::activeModalWidget() != popUp || !popUp->isVisible()) return;
    shown << popUp->txtMessage()->toPlainText();
    QTest::mouseClick(popUp->cmdOK(), Qt::LeftButton);
  });
  answer.start();
  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !shown.isEmpty() && !QApplication::activeModalWidget(); }, 60000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return timesLogged() > 1; }, 60000))
      << "the fault was raised once only: nothing was repeated";
  QCoreApplication::processEvents();
  answer.stop();

  ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown[0].contains("company.xml")) << shown[0].toStdString();

  window.CloseAllWindows();
  QCoreApplication::processEvents();
}

// A burst of events that reaches a results window's handle in one read: a pop-up, a message, a
// response and a different pop-up. While the first pop-up is up, inside the handle's slot, the
// main window asks the results window for its owner number, a call of the handle: the rest of the
// burst still waits for the slot to return. Closing the pop-up closes every window, the results
// window and its handle included, so the rest of the burst goes with them: one pop-up, and the
// client left sound.
TEST(OneFault, APopUpThatClosesTheWindowsMidBurstLeavesTheLinkClientSound) {
  QTemporaryDir sockets;
  ASSERT_TRUE(sockets.isValid());
  const QString socketPath = sockets.filePath("link");
  linktest::ScriptedServer server(socketPath);
  ASSERT_TRUE(server.ready());
  const EnvGuard socket(korqbcom::wire::kSocketVariable, socketPath.toUtf8());

  LinkedMainWindow program("onefault_burst");
  ASSERT_FALSE(HasFailure());
  SearchConsole* console = program.console;
  frmMain& window = *program.window;

  tickOnly(*console, {11});
  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);
  QPointer<frmSearchResults> results = newestResults(window);
  ASSERT_TRUE(results);
  ASSERT_FALSE(QApplication::activeModalWidget());

  QStringList shown;
  QTimer answer;
  answer.setInterval(10);
  int ticksUp = 0;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    frmPopUp* popUp = window.PopUpWindow();
    if (!popUp || QApplication::activeModalWidget() != popUp || !popUp->isVisible()) return;
    if (shown.isEmpty() && results) results->OwnerID();
    // The user reads it first: its loop runs a while before it closes.
    if (++ticksUp < 2) return;
    ticksUp = 0;
    shown << popUp->txtMessage()->toPlainText();
    QTest::mouseClick(popUp->cmdOK(), Qt::LeftButton);
  });
  answer.start();
  server.push(linktest::ScriptedServer::popUp(-2147220477, "The first fault.") +
              linktest::ScriptedServer::message(11, "Received records, please wait ...", false,
                                                QString()) +
              linktest::ScriptedServer::response(11, QString(), "InvoiceQueryRq", "13.0") +
              linktest::ScriptedServer::popUp(-2147220472, "A second, different fault."));

  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return shown.size() == 1 && !QApplication::activeModalWidget(); }, 60000))
      << shown.join(" | ").toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !results && server.clientGone(); }, 60000));
  QTest::qWait(200);
  answer.stop();
  EXPECT_EQ(shown, QStringList({"The first fault."}));
  EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
}

TEST(OneFault, ADamagedDatabaseGivesOneNoticeAtStart) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const EnvGuard homeFolder("VORLANE_HOME", home.path().toUtf8());
  shelltest::TestShell shell("onefault_database");
  shell.context.settings().removeAll();
  QFile database(home.filePath(shell.context.BaseName() + ".vl3"));
  ASSERT_TRUE(database.open(QIODevice::WriteOnly));
  database.write(QByteArray("SQLite format 3", 16) + QByteArray(16 * 1024, 'x'));
  database.close();

  // The start as the program makes it: the main window with its search console.
  std::unique_ptr<frmMain> window;
  ASSERT_TRUE(Main(shell.context, [&] {
    window = std::make_unique<frmMain>(shell.context, new SearchConsole(shell.context));
    window->show();
  }));
  QCoreApplication::processEvents();  // the start-up has returned: a key hands over at once
  if (frmSplash* splash = shell.context.splash()) QTest::keyClick(splash, Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window != nullptr; }, 20000));
  QCoreApplication::processEvents();

  QStringList notices;
  for (const auto& notice : shell.dialogs->messages) notices << notice.Caption + ": " + notice.Message;
  ASSERT_EQ(notices.size(), 1) << notices.join(" | ").toStdString();
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Vorlane::LoadData");
  EXPECT_TRUE(shell.dialogs->messages[0].Message.contains(database.fileName()))
      << notices[0].toStdString();
  // Nothing could be read: the list of saved searches is empty.
  auto* console = qobject_cast<SearchConsole*>(window->conView());
  ASSERT_TRUE(console);
  EXPECT_EQ(console->tvwView()->tvwView()->topLevelItemCount(), 0);

  window->ShutDown();
  window.reset();
  delete shell.context.splash();
}
