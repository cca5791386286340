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
// window system queues it. A click on the console's Search in the same batch of input, which
// reaches the console once the pop-up has gone, starts no search. The batch then returns (the
// pop-up closes every window), and every listed invoice is flagged.
TEST_F(PrintWait, APopUpRaisedDuringAPrintBatchTakesItsOkAndTheBatchGoesOn) {
  const RunningCompany company(43, kBillsFailDuringBatch);
  ASSERT_FALSE(HasFailure());

  LinkedMainWindow program("printwaitpopup");
  ASSERT_FALSE(HasFailure());
  QPointer<frmSearchResults> invoices;
  ASSERT_NO_FATAL_FAILURE(program.listInvoices(invoices));
  SearchConsole* console = program.console;
  frmMain& window = *program.window;
  const QSet<QString> batch = listedIDs(*invoices);
  ASSERT_FALSE(invoicesToPrint(company.companyFile()).contains(batch));

  // The bills' search starts, and the console is made ready for another; the invoices' window
  // comes to the front again for the batch.
  QMdiSubWindow* invoicesChild = window.mdiArea()->subWindowList().last();
  tickOnly(*console, {2});
  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);
  ASSERT_EQ(window.mdiArea()->subWindowList().size(), 2);
  tickOnly(*console, {2});
  window.mdiArea()->setActiveSubWindow(invoicesChild);
  ASSERT_TRUE(window.mnuTools(1)->isEnabled());

  // The pop-up's OK, and at once the console's Search.
  const PopUpAnswerer answer(window, [console](frmPopUp& popUp) {
    queueClick(popUp.cmdOK());
    queueClick(console->cmdSearch());
  });
  // A results window shown during the batch: a search started.
  struct ResultsShown : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && qobject_cast<frmSearchResults*>(watched)) ++count;
      return false;
    }
    int count = 0;
  } searches;
  qApp->installEventFilter(&searches);
  window.mnuInvoices(1)->trigger();
  qApp->removeEventFilter(&searches);
  EXPECT_FALSE(answer.shown.isEmpty()) << "no pop-up came during the batch";
  EXPECT_FALSE(answer.unanswered) << "the pop-up took no click on its OK";
  EXPECT_EQ(searches.count, 0) << "the click on Search started a search during the batch";

  ASSERT_EVENTUALLY_WITHIN(invoicesToPrint(company.companyFile()).contains(batch), 30000);
  window.CloseAllWindows();
  QCoreApplication::processEvents();
}
