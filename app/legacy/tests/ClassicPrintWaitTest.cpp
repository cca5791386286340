// The classic results window's print batch in the main window, over the real link server: a pop-up
// of another window that opens during the batch's "Please wait" closes every window when its OK is
// clicked, this one and its notice included, and the batch's call then returns to a window that
// is closed but still there. Freed memory is scribbled over in this test's process, so that a use
// of the window after its release crashes instead of passing by luck.

#include "app/console/tests/LinkedMainWindow.h"

#include "app/legacy/Console.h"
#include "app/legacy/SearchTabs.h"
#include "app/legacy/frmResults.h"
#include "app/shell/frmPopUp.h"
#include "suite/linkserver/client/Wire.h"
#include "testsupport/Eventually.h"
#include "testsupport/QueuedInput.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace consoletest;
using namespace vorlane::test;

namespace {

// The TxnIDs of the records listed in the classic window's first list.
QSet<QString> listedIDs(frmResults& results) {
  const ResultsListModel* listed = results.ListModel(0);
  IncItem* item = results.SearchObject()->IncludeItems().Item(1);
  QSet<QString> ids;
  for (int row = 0; row < listed->RowCount(); ++row)
    ids << results.RecordIDByKey(*item, listed->RowAt(row).Key);
  return ids;
}

}  // namespace

TEST(ClassicPrintWait, APopUpsOkThatClosesTheWindowDuringItsBatchLeavesTheProgramRunning) {
  const EnvGuard server{korqbcom::wire::kProgramVariable, KORQBCOMV_PROGRAM};
  const RunningCompany company(47, kBillsFailDuringBatch);
  ASSERT_FALSE(HasFailure());

  LinkedMainWindow program("classicprintwait");
  ASSERT_FALSE(HasFailure());
  frmMain& window = *program.window;

  // The quick search lists every invoice of 2003 and 2004 in a classic window.
  Console* quick = DockQuickSearch(program.shell.context, window);
  for (int type = 1; type <= 35; ++type) quick->optView()->Checked(type, type == 11);
  quick->schView()->setFromDate(QDate(2003, 1, 1));
  quick->schView()->setToDate(QDate(2004, 12, 31));
  quick->schView()->txtSearch()->clear();
  quick->RunSearch();
  ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
  QMdiSubWindow* classicChild = window.mdiArea()->subWindowList().last();
  QPointer<frmResults> classic = qobject_cast<frmResults*>(classicChild->widget());
  ASSERT_TRUE(classic);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return classic->SearchObject()->IncludeItems().AllDone() && !classic->Filling(); },
      120000));
  ASSERT_GT(classic->ListModel(0)->RowCount(), 0);
  const QSet<QString> batch = listedIDs(*classic);
  ASSERT_FALSE(invoicesToPrint(company.companyFile()).contains(batch));

  // The console's bills search starts; the classic window comes to the front again for the batch.
  tickOnly(*program.console, {2});
  QTest::mouseClick(program.console->cmdSearch(), Qt::LeftButton);
  ASSERT_EQ(window.mdiArea()->subWindowList().size(), 2);
  window.mdiArea()->setActiveSubWindow(classicChild);
  ASSERT_TRUE(window.mnuTools(1)->isEnabled());

  const PopUpAnswerer answer(window, [](frmPopUp& popUp) { queueClick(popUp.cmdOK()); });
  window.mnuInvoices(1)->trigger();
  EXPECT_FALSE(answer.shown.isEmpty()) << "no pop-up came during the batch";
  EXPECT_FALSE(answer.unanswered) << "the pop-up took no click on its OK";

  // The window went once the command had returned; the program goes on.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !classic; }));
  EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
  EXPECT_FALSE(QApplication::activeModalWidget());
  // The batch was in the link server's hands: every flag of it is set.
  ASSERT_EVENTUALLY_WITHIN(invoicesToPrint(company.companyFile()).contains(batch), 30000);
}
