// The results window opening its hits (clicks and keys on a list, against fake link-server
// handles) and setting the print flags of a list.

#include "ResultsTestSupport.h"

#include "app/results/frmReport.h"
#include "app/shell/frmMsg.h"
#include "testsupport/Eventually.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTreeView>

using namespace resultstest;
using namespace vorlane;
using kordocs::rtINV;
using kordocs::rtITMSVC;

namespace {

// Column index 2 is the print flag, which PrintFlags::flag() and the cells(0, 2) checks read;
// RefNumber and the customer's name stand before it.
const QStringList kInvoiceColumns = {"//InvoiceRet/RefNumber", "//InvoiceRet/CustomerRef/FullName",
                                     "//InvoiceRet/IsToBePrinted"};

// An invoice that may be printed, with its identifier and edit sequence.
QString printable(int number, const QString& flag = "true") {
  // Every field is derived from number, so printable(4) gives TxnID T-4, EditSequence E4 and
  // RefNumber 4, all with customer Ann; flag fills IsToBePrinted and is "true" unless given.
  return QStringLiteral("<InvoiceRet><TxnID>T-%1</TxnID><EditSequence>E%1</EditSequence>"
                        "<RefNumber>%1</RefNumber><CustomerRef><FullName>Ann</FullName></CustomerRef>"
                        "<IsToBePrinted>%2</IsToBePrinted></InvoiceRet>")
      .arg(number)
      .arg(flag);
}

// The records are numbered from 0, so printables(3) holds RefNumbers 0, 1 and 2 and openDone()
// expects three invoice rows.
QString printables(int count) {
  QString records;
  for (int i = 0; i < count; ++i) records += printable(i);
  return response("Invoice", records);
}

// Two service records, the second without a ListID; row 1 of the service list is therefore one a
// left click cannot show, which the no-open test relies on.
QString services() {
  return response("ItemService",
                  "<ItemServiceRet><ListID>S-0</ListID><Name>Labor</Name></ItemServiceRet>"
                  "<ItemServiceRet><Name>No identifier</Name></ItemServiceRet>");
}

// Counts every ArrangeWindows signal of the shell's message interface in arranged, so tests can
// check how often the windows were arranged after views opened.
class OpeningHits : public ResultsTest {
 protected:
  // Connected once per fixture, before any window opens, so arranged counts from zero for each
  // test.
  OpeningHits() {
    QObject::connect(shell.context.msgInterface(), &MsgInterface::ArrangeWindows,
                     [this] { ++arranged; });
  }

  // The data views open in the test's area, in the order opened.
  QList<frmReport*> views() {
    // Sub-windows are taken in creation order, so views().last() is the newest view and views()[0]
    // the first; sub-windows holding anything other than a frmReport are skipped.
    QList<frmReport*> found;
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::CreationOrder))
      if (auto* view = qobject_cast<frmReport*>(child->widget())) found << view;
    return found;
  }
  // filter() matches substrings, so this keeps each recorded call whose text contains
  // InteractiveShow, in the order the fake client recorded them.
  QStringList shows() { return client()->calls.filter("InteractiveShow"); }

  // The centre of the row's first cell, in viewport coordinates, which is where press() and
  // release() deliver their events.
  QPoint rowPoint(int list, int row) {
    QTreeView* view = window->lstView(list);
    return view->visualRect(view->model()->index(row, 0)).center();
  }
  // Press and release are separate so a test can change the point, button or modifiers between
  // them.
  void press(int list, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(window->lstView(list)->viewport(), button, modifiers, at);
  }
  void release(int list, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseRelease(window->lstView(list)->viewport(), button, modifiers, at);
  }
  // The point is computed again for the release; both events land on the same spot as long as the
  // rows have not moved.
  void click(int list, int row, Qt::MouseButton button = Qt::LeftButton) {
    press(list, rowPoint(list, row), button);
    release(list, rowPoint(list, row), button);
  }

  // A window over invoices and services, answered in qbXML `version`.
  void openDone(const QString& version) {
    include(rtINV, kInvoiceColumns);
    include(rtITMSVC, {"//ItemServiceRet/Name"});
    // The path given with this message is the one that later shows up in the InteractiveShow and
    // SetToPrint calls.
    shell.linkServer.queueMessage(rtINV, "Requesting records ...", false, "/books/sample.xml");
    // Both responses carry the same version, which decides whether a left click shows the record
    // or opens a data view.
    shell.linkServer.queueResponse(rtINV, printables(3), QString(), version);
    shell.linkServer.queueResponse(rtITMSVC, services(), QString(), version);
    open();
    ASSERT_TRUE(waitDone());
    // Three invoices and the two services of services() must be listed before any click is
    // simulated.
    ASSERT_EQ(window->ListModel(0)->RowCount(), 3);
    ASSERT_EQ(window->ListModel(1)->RowCount(), 2);
  }

  // Number of ArrangeWindows signals seen since the fixture was built.
  int arranged = 0;
};

}  // namespace

// Left clicks show the record in the accounting program when the version can; otherwise, and on
// right clicks, a data view opens, with the note when qbXML 3.0 could show that record type.
TEST_F(OpeningHits, ClickRulesByVersionButtonAndRequestType) {
  // One row per case: the answer's version, the list clicked, the button, the expected call, and
  // the expected value of the opened view's Old().
  const struct {
    const char* version;
    int list;
    Qt::MouseButton button;
    const char* show;  // the InteractiveShow call, or "" for a data view
    bool old;
  } cases[] = {
      {"3.0", 0, Qt::LeftButton, "InteractiveShow(T-1, 11, /books/sample.xml, 3.0)", false},
      {"3.0", 1, Qt::LeftButton, "InteractiveShow(S-0, 15, /books/sample.xml, 3.0)", false},
      {"3.0", 0, Qt::RightButton, "", false},
      {"2.1", 0, Qt::LeftButton, "", true},
      {"2.1", 1, Qt::LeftButton, "", false},  // items of types 12 to 15 cannot be shown at all
      {"2.1", 0, Qt::RightButton, "", true},
      {"2.1", 1, Qt::RightButton, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " list " + std::to_string(c.list) + " button " +
                 std::to_string(c.button));
    // Each case opens its own window after reset(), and closes it at the end of the iteration.
    reset();
    openDone(c.version);
    // Invoice row 1 is T-1, as the expected call shows; service row 0 is the only service with a
    // ListID (S-0).
    const int row = c.list == 0 ? 1 : 0;
    // The view count is compared with its value before the click, so each case checks exactly one
    // opened view or none.
    const int before = views().size();
    click(c.list, row, c.button);
    // An empty show string selects the data-view branch.
    if (*c.show) {
      EXPECT_EQ(shows(), QStringList{c.show});
      EXPECT_EQ(views().size(), before);
    } else {
      EXPECT_TRUE(shows().isEmpty());
      ASSERT_EQ(views().size(), before + 1);
      frmReport* view = views().last();
      EXPECT_EQ(view->Old(), c.old);
      // The title joins the request type with the row's name: every invoice is for Ann, and
      // service row 0 is Labor.
      EXPECT_EQ(view->windowTitle(), c.list == 0 ? "Invoice Ann" : "ItemService Labor");
    }
    window->close();
  }
}

TEST_F(OpeningHits, EveryClickOpensANewViewAndTheWindowsAreArranged) {
  openDone("2.1");
  // The same row twice: each right click opens its own view, numbered 1 and then 2, and each one
  // arranges the windows.
  click(0, 2, Qt::RightButton);
  click(0, 2, Qt::RightButton);
  ASSERT_EQ(views().size(), 2);
  EXPECT_EQ(views()[0]->FileNumber(), 1);
  EXPECT_EQ(views()[1]->FileNumber(), 2);
  EXPECT_EQ(views()[1]->Record().childByPath(u"RefNumber").text(), "2");
  EXPECT_EQ(arranged, 2);
  // A closed view's sub-window goes with it.
  views()[0]->parentWidget()->close();
  // Waits, because the view may not leave the list of sub-windows as soon as close() returns.
  ASSERT_EVENTUALLY_EQ(views().size(), 1);
}

TEST_F(OpeningHits, AMovedReleaseAChangedButtonOrStateOrNoRowOpensNothing) {
  openDone("3.0");
  const QPoint at = rowPoint(0, 0);
  press(0, at);
  // Each press and release pair differs in one thing only: the point moves by a pixel across, then
  // down, then the button changes, then the modifiers.
  release(0, at + QPoint(1, 0));
  press(0, at);
  release(0, at + QPoint(0, 1));
  press(0, at, Qt::LeftButton);
  release(0, at, Qt::RightButton);
  press(0, at, Qt::LeftButton, Qt::ShiftModifier);
  release(0, at, Qt::LeftButton);
  QTreeView* list = window->lstView(0);
  // A point near the bottom of the viewport, asserted to hit no row so that the right click below
  // cannot open a record.
  const QPoint below(5, list->viewport()->height() - 2);
  ASSERT_FALSE(list->indexAt(below).isValid());
  press(0, below, Qt::RightButton);
  release(0, below, Qt::RightButton);
  click(1, 1);  // a service without ListID: a left click does nothing
  EXPECT_TRUE(shows().isEmpty());
  EXPECT_TRUE(views().isEmpty());

  // The same Shift left click with the modifier held through the release does show the record, so
  // the earlier failure came from the changed state, not the modifier.
  press(0, at, Qt::LeftButton, Qt::ShiftModifier);
  release(0, at, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(shows().size(), 1);
}

TEST_F(OpeningHits, WhileRequestsAreOutstandingOnlyRightClicksOpen) {
  // Services are included but no response is queued for them, so that request stays outstanding
  // and AllDone() stays false.
  include(rtINV, kInvoiceColumns);
  include(rtITMSVC, {"//ItemServiceRet/Name"});
  shell.linkServer.queueResponse(rtINV, printables(2), QString(), "3.0");
  open();
  // Only the invoice rows are awaited; waitDone() would not return with the services still
  // pending.
  ASSERT_EVENTUALLY_EQ(window->ListModel(0)->RowCount(), 2);
  ASSERT_FALSE(window->SearchObject().IncludeItems().AllDone());
  click(0, 0);
  EXPECT_TRUE(shows().isEmpty());
  EXPECT_TRUE(views().isEmpty());
  click(0, 0, Qt::RightButton);
  ASSERT_EQ(views().size(), 1);
  EXPECT_FALSE(views()[0]->Old());  // the version says the program could show it
}

TEST_F(OpeningHits, ReturnAndTheMenuKeyOpenTheCurrentRow) {
  openDone("3.0");
  QTreeView* list = window->lstView(0);
  list->setFocus();
  // Row 2 is T-2, the record the Return key is expected to show.
  list->setCurrentIndex(list->model()->index(2, 0));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(shows(), QStringList{"InteractiveShow(T-2, 11, /books/sample.xml, 3.0)"});
  // The Menu key and Shift+F10 each open a data view, as a right click does, giving two views.
  QTest::keyClick(list, Qt::Key_Menu);
  QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_EQ(views().size(), 2);
  EXPECT_EQ(views()[0]->windowTitle(), "Invoice Ann");
}

// --- print flags --------------------------------------------------------------------------------

class PrintFlags : public OpeningHits {
 protected:
  // Answers in qbXML 3.0 with the same file path as openDone(); columns default to the three that
  // include the flag.
  void openInvoices(const QString& records, const QStringList& columns = kInvoiceColumns) {
    include(rtINV, columns);
    shell.linkServer.queueMessage(rtINV, "Requesting records ...", false, "/books/sample.xml");
    shell.linkServer.queueResponse(rtINV, response("Invoice", records), QString(), "3.0");
    open();
    ASSERT_TRUE(waitDone());
  }
  // Keeps the fake client's recorded calls that contain SetToPrint.
  QStringList printCalls() { return client()->calls.filter("SetToPrint"); }
  // The notice is closed once the call is over.
  bool noticeOpen() {
    // Looks for a visible frmMsg among the application's top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<frmMsg*>(top) && top->isVisible()) return true;
    return false;
  }
  // Column 2 of the invoice list, the print flag when kInvoiceColumns is used.
  QString flag(int row) { return window->ListModel(0)->Cell(row, 2); }
};

TEST_F(PrintFlags, SendsEveryRowInListOrderAndWritesTheAnswerBack) {
  // With this set, the expected call below ends in true; the test without it expects false.
  app().setFastSetToPrint(true);
  // The third record has no EditSequence and no customer, so its entry goes out with an empty
  // sequence.
  openInvoices(printable(0) + printable(1) +
               "<InvoiceRet><TxnID>T-2</TxnID><RefNumber>2</RefNumber><IsToBePrinted>true"
               "</IsToBePrinted></InvoiceRet>");
  window->ListModel(0)->SortByClick(0);
  // Two clicks on the first column sort it descending, so the rows run k2, k1, k0 and the call
  // lists them in that order.
  window->ListModel(0)->SortByClick(0);  // descending: k2, k1, k0
  // The accounting program refuses k1 (its edit sequence is out of date, say).
  shell.linkServer.setToPrintResult = "k0\tfalse\tE0b,k2\tfalse\tE2b";
  shell.linkServer.useErrorLog = true;
  window->SetToPrint(false, "Set All Invoices Listed Not To Print", "Please wait ...");

  // Each row goes as TxnID, EditSequence and key joined by tabs, in list order, followed by the
  // path, the flag, the block size of 100 and the fast setting.
  EXPECT_EQ(printCalls(), QStringList{"SetToPrint(11, T-2\t\tk2,T-1\tE1\tk1,T-0\tE0\tk0, "
                                      "/books/sample.xml, false, 100, true)"});
  // Read in sorted order: k2 and k0 took false, k1 kept true.
  EXPECT_EQ(cells(0, 2), QStringList({"false", "true", "false"}));
  // item(1) is the invoice request, whose stored response must carry the new flags and edit
  // sequences.
  const QString stored = item(1)->Response();
  EXPECT_TRUE(stored.contains("<TxnID>T-0</TxnID><EditSequence>E0b</EditSequence><RefNumber>0</RefNumber>"
                              "<CustomerRef><FullName>Ann</FullName></CustomerRef><IsToBePrinted>false"));
  EXPECT_TRUE(stored.contains("<EditSequence>E1</EditSequence><RefNumber>1</RefNumber><CustomerRef>"
                              "<FullName>Ann</FullName></CustomerRef><IsToBePrinted>true"));
  // A record without EditSequence gets none.
  EXPECT_TRUE(stored.contains("<TxnID>T-2</TxnID><RefNumber>2</RefNumber><IsToBePrinted>false"));
  EXPECT_FALSE(noticeOpen());
  // One notice tells how many changed, once the please-wait notice is gone.
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Set All Invoices Listed Not To Print");
  EXPECT_EQ(shell.dialogs->messages[0].Message,
            "2 of 3 listed records were changed. The reasons the others were not are in the "
            "error log.");
  // A data view opened afterwards shows the new flag.
  EXPECT_EQ(window->RecordNodeByKey(*item(1), "k0").documentElement().childByPath(u"IsToBePrinted").text(),
            "false");
}

TEST_F(PrintFlags, NothingIsToldWhenEveryListedRecordWasChanged) {
  openInvoices(printable(0, "false") + printable(1, "false"));
  // Both rows come back changed, so the list shows true twice and no notice appears.
  shell.linkServer.setToPrintResult = "k0\ttrue\tE0b,k1\ttrue\tE1b";
  window->SetToPrint(true, "Set All Invoices Listed To Print", "Please wait ...");
  EXPECT_EQ(cells(0, 2), QStringList({"true", "true"}));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());
  // Nothing changed at all: told as well.
  shell.linkServer.setToPrintResult.clear();
  window->SetToPrint(false, "Set All Invoices Listed Not To Print", "Please wait ...");
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_TRUE(shell.dialogs->messages[0].Message.startsWith("0 of 2 listed records were changed."));
}

TEST_F(PrintFlags, ManyRowsGoInOneCallInBlocksOfAHundred) {
  QString records;
  // 250 rows, more than two blocks of 100, still make one call.
  for (int i = 0; i < 250; ++i) records += printable(i);
  openInvoices(records);
  window->SetToPrint(true, "Set All Invoices Listed To Print", "Please wait ...");
  ASSERT_EQ(printCalls().size(), 1);
  const QString call = printCalls().first();
  EXPECT_TRUE(call.endsWith(", /books/sample.xml, true, 100, false)"));
  // Each row entry has exactly one tab followed by its key, so the count equals the row count.
  EXPECT_EQ(call.count("\tk"), 250);
}

TEST_F(PrintFlags, AListWithoutTheFlagColumnStillHasItsResponseUpdated) {
  // Only RefNumber is listed, so the list has no flag column to update.
  openInvoices(printable(0) + printable(1), {"//InvoiceRet/RefNumber"});
  shell.linkServer.setToPrintResult = "k1\tfalse\tE1b";
  window->SetToPrint(false, "Set All Invoices Listed Not To Print", "Please wait ...");
  EXPECT_TRUE(item(1)->Response().contains("<EditSequence>E1b</EditSequence><RefNumber>1</RefNumber>"
                                           "<CustomerRef><FullName>Ann</FullName></CustomerRef>"
                                           "<IsToBePrinted>false"));
  // cells(0) reads the first column, which stays the reference numbers.
  EXPECT_EQ(cells(0), QStringList({"0", "1"}));
}

// What cannot be applied is told in one notice once the rest is applied; the please-wait notice
// closes either way.
TEST_F(PrintFlags, AMalformedAnswerARecordWithoutAFlagAndAFailedCallAreTold) {
  openInvoices(printable(0) + printable(1) +
               "<InvoiceRet><TxnID>T-2</TxnID><RefNumber>R2</RefNumber></InvoiceRet>");
  // Two fields only, no tabs at all, a well-formed k1, an answer for the flagless k2, and k7 with
  // three fields.
  shell.linkServer.setToPrintResult = "k0\tfalse,garbage,k1\tfalse\tE1b,k2\tfalse\tE2b,k7\tfalse\tx";
  window->SetToPrint(false, "Set All Invoices Listed Not To Print", "Please wait ...");
  EXPECT_FALSE(noticeOpen());
  // Row 0 keeps true because its answer could not be read; row 1 took false; row 2 has no flag to
  // show.
  EXPECT_EQ(cells(0, 2), QStringList({"true", "false", ""}));
  EXPECT_TRUE(item(1)->Response().contains("<EditSequence>E1b</EditSequence>"));
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Set All Invoices Listed Not To Print");
  // Without useErrorLog the notice asks for error logging, then lists each problem in the order of
  // the answer.
  EXPECT_EQ(shell.dialogs->messages[0].Message,
            "2 of 3 listed records were changed. Switch on Log Errors (File, Advanced) and try "
            "again to see why the others were not.\n"
            "The link server's answer \"k0\tfalse\" cannot be read.\n"
            "The link server's answer \"garbage\" cannot be read.\n"
            "R2 has no print flag.\n"
            "The link server's answer \"k7\tfalse\tx\" cannot be read.");

  shell.dialogs->messages.clear();
  shell.linkServer.setToPrintResult.clear();
  // A failed call gives a notice built from the client's error text, and the stored response stays
  // as it was.
  client()->lastError = {-2147220990, "QuickBooks is not running."};
  const QString before = item(1)->Response();
  window->SetToPrint(true, "Set All Invoices Listed To Print", "Please wait ...");
  EXPECT_FALSE(noticeOpen());
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Message,
            "The print flags could not be set: QuickBooks is not running.");
  EXPECT_EQ(item(1)->Response(), before);
}
