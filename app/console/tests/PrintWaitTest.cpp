// A print batch that takes a few seconds, run from the main window's Tools menu over the real link
// server: what the user does meanwhile to the console, the results window and the menus is
// dropped, as behind a modal window, and never acted on once the batch is done; a pop-up that
// another window's handle raises meanwhile takes its input.

#include "LinkedMainWindow.h"

#include "app/shell/frmPopUp.h"
#include "platform/help/HelpService.h"
#include "platform/widgets/JoinedButton.h"
#include "suite/linkserver/client/Wire.h"
#include "testsupport/Eventually.h"
#include "testsupport/QueuedInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace consoletest;
using namespace vorlane::test;

namespace {

// Over the link server program the build made.
class PrintWait : public ::testing::Test {
 protected:
  const EnvGuard server{korqbcom::wire::kProgramVariable, KORQBCOMV_PROGRAM};
};

}  // namespace

TEST_F(PrintWait, InputMadeDuringAPrintBatchIsDroppedNotActedOnAfterIt) {
  // The second session, the print batch's, takes a few seconds to begin.
  const RunningCompany company(41, R"({"running": true, "openCompany": "company.xml",
      "delays": [{"operation": "BeginSession", "call": 2, "ms": 3000}]})");
  ASSERT_FALSE(HasFailure());

  LinkedMainWindow program("printwait");
  ASSERT_FALSE(HasFailure());
  QPointer<frmSearchResults> results;
  ASSERT_NO_FATAL_FAILURE(program.listInvoices(results));
  SearchConsole* console = program.console;
  frmMain& window = *program.window;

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

// A second window's search fails on a damaged company file while the first window's print batch
// waits: its pop-up, which opens over "Please wait", closes on a click on its OK, queued as the
// window system queues it. The batch then returns (the pop-up closes every window), and every
// listed invoice is flagged.
TEST_F(PrintWait, APopUpRaisedDuringAPrintBatchTakesItsOkAndTheBatchGoesOn) {
  // Sessions: 1 lists the invoices; 2 to 5, the bills' tries (two for the batch, two for its
  // request), fail after a while; 6 is the print batch, which takes a few seconds to begin.
  const RunningCompany company(43, R"({"running": true, "openCompany": "company.xml",
      "delays": [{"operation": "BeginSession", "call": 2, "ms": 1500},
                 {"operation": "BeginSession", "call": 6, "ms": 3000}],
      "failures": [{"operation": "BeginSession", "call": 2, "hresult": -2147220477},
                   {"operation": "BeginSession", "call": 3, "hresult": -2147220477},
                   {"operation": "BeginSession", "call": 4, "hresult": -2147220477},
                   {"operation": "BeginSession", "call": 5, "hresult": -2147220477}]})");
  ASSERT_FALSE(HasFailure());

  LinkedMainWindow program("printwaitpopup");
  ASSERT_FALSE(HasFailure());
  QPointer<frmSearchResults> invoices;
  ASSERT_NO_FATAL_FAILURE(program.listInvoices(invoices));
  SearchConsole* console = program.console;
  frmMain& window = *program.window;
  const QSet<QString> batch = listedIDs(*invoices);
  ASSERT_FALSE(invoicesToPrint(company.companyFile()).contains(batch));

  // The bills' search starts; the invoices' window comes to the front again for the batch.
  QMdiSubWindow* invoicesChild = window.mdiArea()->subWindowList().last();
  tickOnly(*console, {2});
  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);
  ASSERT_EQ(window.mdiArea()->subWindowList().size(), 2);
  window.mdiArea()->setActiveSubWindow(invoicesChild);
  ASSERT_TRUE(window.mnuTools(1)->isEnabled());

  QString shown;
  bool unanswered = false;
  QElapsedTimer upFor;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    frmPopUp* popUp = window.PopUpWindow();
    if (!popUp || QApplication::activeModalWidget() != popUp || !popUp->isVisible()) return;
    if (shown.isEmpty()) {
      // The user reads it for a second, while the batch begins in the link server, then clicks
      // OK.
      shown = popUp->txtMessage()->toPlainText();
      upFor.start();
      QTimer::singleShot(1000, popUp, [popUp] { queueClick(popUp->cmdOK()); });
    } else if (upFor.elapsed() > 8000) {
      // The click did not reach it: closed for the user.
      unanswered = true;
      popUp->done(0);
      upFor.start();
    }
  });
  answer.start();
  window.mnuInvoices(1)->trigger();
  answer.stop();
  EXPECT_FALSE(shown.isEmpty()) << "no pop-up came during the batch";
  EXPECT_FALSE(unanswered) << "the pop-up took no click on its OK";

  ASSERT_EVENTUALLY_WITHIN(invoicesToPrint(company.companyFile()).contains(batch), 30000);
  window.CloseAllWindows();
  QCoreApplication::processEvents();
}
