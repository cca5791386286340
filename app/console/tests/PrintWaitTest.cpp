// A print batch that takes a few seconds, run from the main window's Tools menu over the real link
// server: what the user does meanwhile to the console, the results window and the menus is
// dropped, as behind a modal window, and never acted on once the batch is done.

#include "LinkedMainWindow.h"

#include "app/console/DateControl.h"
#include "app/model/SearchObject2.h"
#include "platform/help/HelpService.h"
#include "app/results/ResultsListModel.h"
#include "suite/linkserver/client/Wire.h"
#include "testsupport/QueuedInput.h"

#include <QFile>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace consoletest;
using namespace vorlane::test;

TEST(PrintWait, InputMadeDuringAPrintBatchIsDroppedNotActedOnAfterIt) {
  const GeneratedCompany company(41, 60, 2);
  ASSERT_FALSE(company.state.isEmpty()) << company.error.toStdString();
  // The second session, the print batch's, takes a few seconds to begin.
  QFile stateFile(company.state);
  ASSERT_TRUE(stateFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
  stateFile.write(R"({"running": true, "openCompany": "company.xml",
                      "delays": [{"operation": "BeginSession", "call": 2, "ms": 3000}]})");
  stateFile.close();
  const EnvGuard stateVariable("VORLANE_QB_STATE", company.state.toUtf8());
  const EnvGuard server(korqbcom::wire::kProgramVariable, KORQBCOMV_PROGRAM);

  LinkedMainWindow program("printwait");
  ASSERT_FALSE(HasFailure());
  SearchConsole* console = program.console;
  frmMain& window = *program.window;
  console->datView()->setFromDate(QDate(2003, 1, 1));
  console->datView()->setToDate(QDate(2004, 12, 31));
  tickOnly(*console, {11});
  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);
  QPointer<frmSearchResults> results = newestResults(window);
  ASSERT_TRUE(results);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return results->SearchObject().IncludeItems().AllDone() && !results->Filling(); },
      120000));
  ASSERT_GT(results->ListModel(0)->RowCount(), 0);
  ASSERT_TRUE(window.mnuTools(1)->isEnabled());

  // While the batch waits: Bills ticked and the magnifier clicked in the console (a search), a
  // right click on the first listed invoice (its data view), and F1 (help).
  QTreeView* list = results->lstView(0);
  const QPoint firstRow = list->visualRect(list->model()->index(0, 0)).center();
  bool sentDuringBatch = false;
  QTimer::singleShot(500, &window, [&] {
    sentDuringBatch = true;
    queueClick(console->lstView()->lstView()->viewport(), Qt::LeftButton,
               rowTextPoint(*console->lstView(), 2));
    queueClick(console->cmdSearch());
    queueClick(list->viewport(), Qt::RightButton, firstRow);
    queueKey(&window, Qt::Key_F1);
  });
  window.mnuInvoices(1)->trigger();
  ASSERT_TRUE(sentDuringBatch) << "the batch was over before the input was made";
  ASSERT_TRUE(results);

  // Turns of the event loop that take input: what was kept back would be acted on now.
  for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents(QEventLoop::AllEvents);
  EXPECT_EQ(window.mdiArea()->subWindowList().size(), 1) << "a search or a data view was opened";
  const QWidget* help = program.shell.context.help().window();
  EXPECT_FALSE(help && help->isVisible());

  window.CloseAllWindows();
  QCoreApplication::processEvents();
}
