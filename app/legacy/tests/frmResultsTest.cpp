// The classic results window driven offscreen against fake link-server handles: tabs, columns and
// requests, the fills and their texts, the sort rule, clicks, print flags, the hub's calls, the
// bottom bar, the blinking icon and closing at any moment.

#include "ClassicTestSupport.h"

#include "app/database/IOManager.h"
#include "app/model/AutomationDate.h"
#include "app/results/frmReport.h"
#include "app/shell/BusyPane.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/frmMain.h"
#include "app/shell/laBar.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmMsg.h"
#include "platform/widgets/Twips.h"
#include "testsupport/Eventually.h"
#include "testsupport/HeaderClicks.h"
#include "testsupport/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

using namespace classictest;
using namespace vorlane;
using kordocs::rtBILL;
using kordocs::rtCUS;
using kordocs::rtINV;
using platform::widgets::toPixels;

namespace {

const QStringList kMenusOff = {"PrinterIcon0", "InvoiceMenu0", "CreditMemoMenu0", "POMenu0",
                               "SOMenu0"};

QStringList menusOff(int owner) {
  return kMenusOff + QStringList{QStringLiteral("RequestType(0, 0, \"\", %1)").arg(owner)};
}

double day(int year, int month, int dayOfMonth) {
  return ToAutomationDate(QDate(year, month, dayOfMonth).startOfDay());
}

// Whether Box shows Text whole at its start: the part of it that Text takes looks as in a box of
// the same size, font and colours that holds Text alone.
bool showsAtStart(QLineEdit& Box, const QString& Text) {
  QLineEdit alone;
  alone.setReadOnly(Box.isReadOnly());
  alone.setFont(Box.font());
  alone.setPalette(Box.palette());
  alone.setAlignment(Box.alignment());
  alone.resize(Box.size());
  alone.setText(Text);
  alone.setCursorPosition(0);
  // The text starts after the frame and the box's own margin of 2 pixels.
  const int start = Box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &Box) + 2 +
                    Box.textMargins().left();
  const int width = start + Box.fontMetrics().horizontalAdvance(Text);
  if (width > Box.width()) return false;
  const auto part = [&](QWidget& box) {
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return image.copy(0, 0, width, box.height());
  };
  return part(Box) == part(alone);
}

// The point of a row's first cell in a list's viewport.
QPoint rowPoint(QTreeView* view, int row) {
  return view->visualRect(view->model()->index(row, 0)).center();
}

}  // namespace

class Classic : public ClassicTest {};

TEST_F(Classic, TabsColumnsAndOneRequestPerIncludedType) {
  auto search = newSearch("acme");
  include(*search, rtINV);
  include(*search, rtBILL);
  include(*search, rtCUS);
  search->setDateFilter(kordocs::dfTRAN);
  search->setFromDate(day(2004, 3, 31));
  search->setToDate(day(2004, 1, 1));
  search->setMax(250);
  shell.linkServer.deliverAtOnce = false;
  open(std::move(search));

  EXPECT_EQ(window->windowTitle(), "acme (2004-01-01 and 2004-03-31)");
  QTabWidget* tabs = window->tabView();
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Invoices");
  EXPECT_EQ(tabs->tabText(1), "Bills");
  EXPECT_EQ(tabs->tabText(2), "Customers");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(tabs->widget(2), window->lstView(2));

  // Columns: the type's rows with a column position, in order of position.
  const ResultsListModel* bills = window->ListModel(1);
  ASSERT_EQ(bills->ColumnCount(), 7);
  EXPECT_EQ(bills->ColumnKey(0), "//BillRet/TxnDate");
  EXPECT_EQ(bills->ColumnHeading(0), "Transaction Date");
  EXPECT_EQ(bills->ColumnKey(6), "//BillRet/RefNumber");
  // Search columns: every text row of the type.
  for (const SearchColumn* column : item(3)->SearchColumns())
    EXPECT_EQ(column->Column()->DataType(), "STRTYPE");
  EXPECT_GT(item(3)->SearchColumns().Count(), 5);

  // One request each, in order, with the dates put in order by the caption.
  ASSERT_EQ(client()->requests.size(), 3);
  const auto& sent = client()->requests;
  EXPECT_EQ(sent[0].FromDate, day(2004, 1, 1));
  EXPECT_EQ(sent[0].ToDate, day(2004, 3, 31));
  EXPECT_EQ(sent[0].DateFilter, kordocs::dfTRAN);
  EXPECT_EQ(sent[0].Max, 250);
  EXPECT_EQ(sent[0].XMLString, "");
  EXPECT_EQ(sent[0].Name, "InvoiceQueryRq");
  EXPECT_EQ(sent[0].SourcePath, XmlFileName(app(), rtINV));
  EXPECT_EQ(sent[0].RequestType, rtINV);
  EXPECT_EQ(sent[2].Name, "CustomerQueryRq");
  EXPECT_EQ(client()->calls.value(0), "setOwnerID(1)");
  EXPECT_EQ(window->OwnerID(), 1);
  EXPECT_TRUE(window->busyView()->isVisible());
  EXPECT_EQ(window->txtStatus()->text(), "Submitted search request, please wait ...");

  // The next window takes the next owner number.
  QPointer<frmResults> first = window;
  auto second = newSearch("x");
  include(*second, rtINV);
  open(std::move(second));
  EXPECT_EQ(window->OwnerID(), 2);
  EXPECT_EQ(shell.linkServer.clients.size(), 2);
  first->close();
}

TEST_F(Classic, FillTextsKeysAndTooltips) {
  // One of three found: the second.
  shell.linkServer.queueResponse(rtINV, invoices(3, {1}), "InvoiceQueryRq", "2.1");
  // No record at all, and a response that cannot be read.
  shell.linkServer.queueResponse(rtBILL, response("Bill", ""));
  shell.linkServer.queueResponse(rtCUS, "<QBXML><CustomerRet>");
  // A response that declares an entity is not read.
  shell.linkServer.queueResponse(kordocs::rtVENDOR,
                                 "<!DOCTYPE QBXML [<!ENTITY x \"bob\">]><QBXML><VendorRet>"
                                 "<Name>&x;</Name></VendorRet></QBXML>");
  auto search = newSearch("bob");
  include(*search, rtINV);
  include(*search, rtBILL);
  include(*search, rtCUS);
  include(*search, kordocs::rtVENDOR);
  open(std::move(search));
  ASSERT_TRUE(waitDone());

  EXPECT_EQ(item(1)->Message(), "3/3  Found 1 Done.");
  EXPECT_EQ(keys(0), QStringList({"k1"}));
  EXPECT_EQ(cells(0, column(0, "//InvoiceRet/CustomerRef/FullName")), QStringList({"Bob"}));
  EXPECT_EQ(window->ListModel(0)->RowAt(0).ToolTip, "Bob");
  EXPECT_EQ(item(2)->Message(), "No matches found.");
  EXPECT_TRUE(item(2)->Done());
  EXPECT_TRUE(item(3)->Message().startsWith("Response could not be read: Line 1, column "))
      << item(3)->Message().toStdString();
  EXPECT_TRUE(item(3)->Done());
  EXPECT_TRUE(window->lstView(2)->isEnabled());
  EXPECT_TRUE(item(4)->Message().contains("declares the entity")) << item(4)->Message().toStdString();
  EXPECT_EQ(window->ListModel(3)->RowCount(), 0);
  EXPECT_EQ(window->txtStatus()->text(), "3/3  Found 1 Done.");
  window->tabView()->setCurrentIndex(1);
  EXPECT_EQ(window->txtStatus()->text(), "No matches found.");
  EXPECT_FALSE(window->lstView(0)->isVisible());
  EXPECT_TRUE(window->lstView(1)->isVisible());
}

TEST_F(Classic, AllFailingRecordsEndWithNoneFoundAndABlankSearchListsAll) {
  shell.linkServer.queueResponse(rtINV, invoices(40));
  auto search = newSearch("nobody");
  include(*search, rtINV);
  open(std::move(search));
  ASSERT_TRUE(waitDone());
  EXPECT_EQ(item(1)->Message(), "40/40  Found 0 Done.");

  // A blank search lists every record with empty tooltips; a "korkey" in a response is ignored.
  QString records = invoices(3);
  records.replace("<InvoiceRet><TxnID>T-2", "<InvoiceRet korkey=\"k7\"><TxnID>T-2");
  shell.linkServer.queueResponse(rtINV, records);
  auto blank = newSearch("   ", kordocs::wsNONE);
  include(*blank, rtINV);
  open(std::move(blank));
  ASSERT_TRUE(waitDone());
  EXPECT_EQ(keys(0), QStringList({"k0", "k1", "k2"}));
  EXPECT_EQ(window->ListModel(0)->RowAt(1).ToolTip, "");
  EXPECT_EQ(item(1)->Message(), "3/3  Found 3 Done.");
}

// A request asks for Max records at most (100 here). An answer holding that many (every record
// counts, hit or not) may not be all there is: the status says so, also after a re-search.
TEST_F(Classic, AnAnswerAsLargeAsTheMaximumSaysTheListStopsThere) {
  const QString stops = " The list stops at 100 records; there may be more (narrow the dates).";
  shell.linkServer.queueResponse(rtINV, invoices(100, {7}));
  shell.linkServer.queueResponse(rtCUS, response("Customer", ""));
  QString bills;
  for (int i = 0; i < 99; ++i) bills += QStringLiteral("<BillRet><TxnID>B-%1</TxnID></BillRet>").arg(i);
  shell.linkServer.queueResponse(rtBILL, response("Bill", bills));
  auto search = newSearch("bob");
  include(*search, rtINV);
  include(*search, rtBILL);
  include(*search, rtCUS);
  open(std::move(search));
  ASSERT_TRUE(waitDone());
  EXPECT_EQ(client()->requests.value(0).Max, 100);
  EXPECT_EQ(item(1)->Message(), "100/100  Found 1 Done." + stops);
  EXPECT_EQ(window->txtStatus()->text(), item(1)->Message());
  EXPECT_EQ(item(2)->Message(), "99/99  Found 0 Done.");
  EXPECT_EQ(item(3)->Message(), "No matches found.");

  window->txtInfo()->setText("ann");
  window->tlbInfo_ButtonClick("redo");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->ReSearching(); }, 30000));
  EXPECT_EQ(item(1)->Message(), "100/100  Found 99 Done." + stops);
  EXPECT_EQ(window->txtStatus()->text(), item(1)->Message());
}

// The note that the list stops at the maximum ends a status text longer than the status box at
// the window's default width. It arrives while the box shows the fill's count: the count stays
// in view, whole, from the start of the box; the tooltip holds the whole text.
TEST_F(Classic, TheStopsAtNoteKeepsTheCountInViewAtTheDefaultWidth) {
  const QString count = "9000/9000  Found 1 Done.";
  const QString note = " The list stops at 9000 records; there may be more (narrow the dates).";
  auto search = newSearch("bob");
  search->setMax(9000);
  include(*search, rtINV);
  shell.linkServer.deliverAtOnce = false;
  window = new frmResults(shell.context);
  window->setWindowTitle(search->Caption());
  window->tmrCheck()->start();
  sub = ShowChildWindow(&area, window);  // at the window's own size
  window->setSearchObject(std::move(search));
  client()->emitResponse(rtINV, invoices(9000, {7}));
  QLineEdit* status = window->txtStatus();
  ASSERT_EVENTUALLY(window->Filling() && status->text().contains("/9000  Found "));
  ASSERT_TRUE(waitDone());
  ASSERT_EQ(status->text(), count + note);
  EXPECT_EQ(status->toolTip(), count + note);
  EXPECT_LT(status->width(), status->fontMetrics().horizontalAdvance(count + note));
  EXPECT_TRUE(showsAtStart(*status, count));
  EXPECT_TRUE(vorlane::test::saveScreenshot(*sub, "frmResults-stops-at-default-width"));
}

TEST_F(Classic, ResponsesArrivingDuringAFillAreEachListedInTheirOwnTab) {
  shell.linkServer.deliverAtOnce = false;
  shell.linkServer.queueResponse(rtINV, invoices(20000, {5, 19999}));
  shell.linkServer.queueResponse(rtBILL,
                                 response("Bill", "<BillRet><TxnID>B-1</TxnID><VendorRef><FullName>"
                                                  "Bob's</FullName></VendorRef></BillRet>"));
  shell.linkServer.queueResponse(rtCUS,
                                 response("Customer", "<CustomerRet><ListID>C-1</ListID>"
                                                      "<FullName>Bobby</FullName></CustomerRet>"
                                                      "<CustomerRet><FullName>Al</FullName>"
                                                      "</CustomerRet>"));
  auto search = newSearch("bob");
  include(*search, rtINV);
  include(*search, rtBILL);
  include(*search, rtCUS);
  open(std::move(search));
  client()->deliverPending();  // all three at once: invoices first
  ASSERT_TRUE(window->Filling());
  ASSERT_TRUE(waitDone());
  EXPECT_EQ(keys(0), QStringList({"k5", "k19999"}));
  EXPECT_EQ(item(1)->Message(), "20000/20000  Found 2 Done.");
  EXPECT_EQ(keys(1), QStringList({"k0"}));
  EXPECT_EQ(item(2)->Message(), "1/1  Found 1 Done.");
  EXPECT_EQ(keys(2), QStringList({"k0"}));
  EXPECT_EQ(item(3)->Message(), "2/2  Found 1 Done.");
}

TEST_F(Classic, FortyThousandRecordsAreFilled) {
  QString records;
  records.reserve(40000 * 260);
  for (int i = 0; i < 40000; ++i) records += invoice(i, i % 1000 == 999 ? "Zed" : "Ann");
  shell.linkServer.queueResponse(rtINV, response("Invoice", records));
  auto search = newSearch("zed");
  include(*search, rtINV);
  open(std::move(search));
  ASSERT_TRUE(waitDone(120000));
  EXPECT_EQ(item(1)->Message(), "40000/40000  Found 40 Done.");
  EXPECT_EQ(keys(0).last(), "k39999");
  // A key past 32,767 still finds its record.
  EXPECT_EQ(window->RecordIDByKey(*item(1), "k39999"), "T-39999");
}

TEST_F(Classic, AFillErrorEndsTheItemWithTheReason) {
  // Well-formed for thousands of records, then broken: the fault is met after slices listed rows.
  QString broken = invoices(30000, {1, 2, 3});
  broken.replace("</InvoiceQueryRs>", "<Oops></InvoiceQueryRs>");
  shell.linkServer.queueResponse(rtINV, broken);
  auto search = newSearch("bob");
  include(*search, rtINV);
  open(std::move(search));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->ListModel(0)->RowCount() > 0; }, 30000));
  ASSERT_TRUE(waitDone());
  EXPECT_TRUE(item(1)->Message().startsWith("Response could not be read: "))
      << item(1)->Message().toStdString();
  EXPECT_TRUE(item(1)->Message().contains("mismatch")) << item(1)->Message().toStdString();
  EXPECT_TRUE(item(1)->Done());
  EXPECT_TRUE(window->lstView(0)->isEnabled());
  // The window completes: the timer stops and the entry box opens.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  EXPECT_FALSE(window->txtInfo()->isReadOnly());
}

TEST_F(Classic, ClosingDuringAFillStopsItAndReleasesTheHandle) {
  shell.linkServer.queueResponse(rtINV, invoices(60000, {0, 1, 2}));
  auto search = newSearch("bob");
  include(*search, rtINV);
  open(std::move(search));
  // Kept, to be looked at after the close.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->ListModel(0)->RowCount() > 0; }, 30000));
  ASSERT_TRUE(window->Filling()) << "the fill ended before the close";
  const int owner = window->OwnerID();
  hubCalls.clear();
  sub->close();
  EXPECT_TRUE(window->Closing());
  EXPECT_FALSE(window->Filling());
  EXPECT_TRUE(QTest::qWaitFor([&] { return client() == nullptr; }));  // the handle was given back
  EXPECT_EQ(hubCalls.mid(0, 6), menusOff(owner));
  const QString message = item(1)->Message();
  QTest::qWait(200);
  EXPECT_EQ(item(1)->Message(), message);
  EXPECT_FALSE(message.endsWith(" Done.")) << message.toStdString();
  EXPECT_FALSE(item(1)->Done());
  EXPECT_FALSE(window->tmrCheck()->isActive());
  delete sub;
}

TEST_F(Classic, SortingFollowsTheResultsWindowsRule) {
  QString records;
  for (const char* ref : {"9", "100", "10", "b", "A"})
    records += QStringLiteral("<InvoiceRet><TxnID>%1</TxnID><RefNumber>%1</RefNumber>"
                              "<Memo>%2</Memo></InvoiceRet>")
                   .arg(ref)
                   .arg(QString(ref) == "9" ? "z" : "a");
  shell.linkServer.queueResponse(rtINV, response("Invoice", records));
  auto search = newSearch("");
  include(*search, rtINV);
  open(std::move(search));
  ASSERT_TRUE(waitDone());
  const int ref = column(0, "//InvoiceRet/RefNumber");
  QHeaderView* header = window->lstView(0)->header();
  EXPECT_EQ(cells(0, ref), QStringList({"9", "100", "10", "b", "A"}));  // unsorted at first
  vorlane::test::clickHeading(header, ref);
  EXPECT_EQ(cells(0, ref), QStringList({"10", "100", "9", "A", "b"}));
  vorlane::test::clickHeading(header, ref);
  EXPECT_EQ(cells(0, ref), QStringList({"b", "A", "9", "100", "10"}));
  // Another column sorts in the order last used: descending.
  vorlane::test::clickHeading(header, 0);
  EXPECT_EQ(cells(0, 0), QStringList({"", "", "", "", ""}));  // TxnDate is empty throughout
  const int txnDate = 0;
  EXPECT_EQ(header->sortIndicatorSection(), txnDate);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(Classic, AmountsSortByValueWithBlankCellsFirst) {
  QString records;
  for (const char* subtotal : {"10.00", "100.00", "", "55.00", "9.00", "-3.50"})
    records += QStringLiteral("<InvoiceRet><TxnID>T%1</TxnID><RefNumber>%1</RefNumber>"
                              "<Subtotal>%1</Subtotal></InvoiceRet>")
                   .arg(subtotal);
  shell.linkServer.queueResponse(rtINV, response("Invoice", records));
  auto search = newSearch("");
  include(*search, rtINV);
  open(std::move(search));
  ASSERT_TRUE(waitDone());
  const int subtotal = column(0, "//InvoiceRet/Subtotal");
  ASSERT_GE(subtotal, 0);
  QHeaderView* header = window->lstView(0)->header();
  vorlane::test::clickHeading(header, subtotal);
  EXPECT_EQ(cells(0, subtotal), QStringList({"", "-3.50", "9.00", "10.00", "55.00", "100.00"}));
  vorlane::test::clickHeading(header, subtotal);
  EXPECT_EQ(cells(0, subtotal), QStringList({"100.00", "55.00", "10.00", "9.00", "-3.50", ""}));
}

TEST_F(Classic, AListKeepsItsSortWhenItsResponseComesAgain) {
  shell.linkServer.queueResponse(rtINV, invoices(3, {1}), "InvoiceQueryRq", "2.1");
  auto search = newSearch("");
  include(*search, rtINV);
  open(std::move(search));
  ASSERT_TRUE(waitDone());
  const int ref = column(0, "//InvoiceRet/RefNumber");
  QHeaderView* header = window->lstView(0)->header();
  vorlane::test::clickHeading(header, ref);
  vorlane::test::clickHeading(header, ref);
  EXPECT_EQ(cells(0, ref), QStringList({"2", "1", "0"}));

  // A later response for the same list fills it again: still by number, descending.
  QString records;
  for (int number : {4, 7, 5}) records += invoice(number, "Ann");
  client()->emitResponse(rtINV, response("Invoice", records), "InvoiceQueryRq", "2.1");
  ASSERT_TRUE(waitDone());
  EXPECT_EQ(cells(0, ref), QStringList({"7", "5", "4"}));
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), ref);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(Classic, TheHubFollowsTheSelectedListOnceEverythingIsDone) {
  shell.linkServer.deliverAtOnce = false;
  shell.linkServer.queueResponse(rtINV, invoices(3, {0}), "InvoiceQueryRq", "2.1");
  shell.linkServer.queueResponse(rtBILL, response("Bill", ""), "BillQueryRq", "2.1");
  auto search = newSearch("bob");
  include(*search, rtINV);
  include(*search, rtBILL);
  open(std::move(search));
  const int owner = window->OwnerID();

  // While requests are outstanding the menus are off, whatever is clicked.
  hubCalls.clear();
  window->tabView()->setCurrentIndex(1);
  EXPECT_EQ(hubCalls, menusOff(owner));
  window->tabView()->setCurrentIndex(0);

  hubCalls.clear();
  client()->deliverPending();
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  // The tick that finds all done: print menu of invoices in 2.1; the bills' list is empty.
  EXPECT_EQ(hubCalls.mid(hubCalls.lastIndexOf("ToPrintOff")),
            QStringList({"ToPrintOff", "InvoiceMenu1",
                         QStringLiteral("RequestType(11, 1, \"\", %1)").arg(owner)}));
  hubCalls.clear();
  window->tabView()->setCurrentIndex(1);
  EXPECT_EQ(hubCalls, QStringList({"ToPrintOff",
                                   QStringLiteral("RequestType(2, 0, \"11\", %1)").arg(owner)}));

  // "2.0" has no modify request: no menu.
  shell.linkServer.queueResponse(rtINV, invoices(1), "InvoiceQueryRq", "2.0");
  auto older = newSearch("");
  include(*older, rtINV);
  open(std::move(older));
  client()->deliverPending();
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  EXPECT_EQ(hubCalls.mid(hubCalls.lastIndexOf("ToPrintOff")),
            QStringList({"ToPrintOff", QStringLiteral("RequestType(11, 1, \"\", %1)")
                                           .arg(window->OwnerID())}));
}

TEST_F(Classic, MessagesSetTheFileLabelAndTheStateAndPopUpsGoToTheHub) {
  IOManager& io = shell.context.CreateIOManager();
  ASSERT_TRUE(io.CheckDatabase(app().AppPath() + "classic.vl3"));
  ASSERT_TRUE(io.OpenDatabase());
  shell.linkServer.deliverAtOnce = false;
  auto search = newSearch("x");
  include(*search, rtINV);
  include(*search, rtBILL);
  open(std::move(search));
  client()->emitMessage(rtBILL, "Unable to connect to QuickBooks", true, "/books/co.xml");
  EXPECT_EQ(window->lblFile()->text(), "QuickBooks File in use /books/co.xml");
  EXPECT_EQ(window->FileName(), "/books/co.xml");
  EXPECT_EQ(io.QuickBooksFiles(), "/books/co.xml");
  EXPECT_TRUE(item(2)->Done());
  EXPECT_EQ(item(2)->Message(), "Unable to connect to QuickBooks");
  EXPECT_EQ(window->txtStatus()->text(), "Submitted search request, please wait ...");
  client()->emitMessage(rtBILL, "Still here", false, "  ");
  EXPECT_TRUE(item(2)->Done());  // a later false never clears it
  EXPECT_EQ(window->FileName(), "/books/co.xml");
  client()->emitMessage(rtINV, "Requesting", false);
  EXPECT_EQ(window->txtStatus()->text(), "Requesting");
  client()->emitPopUp(-2147220472, "Could not start QuickBooks.");
  EXPECT_EQ(hubCalls.last(), "PopUp(-2147220472, Could not start QuickBooks.)");
}

TEST_F(Classic, ARequestThatCannotBeSentEndsItsItem) {
  auto search = newSearch("x");
  include(*search, rtINV);
  window = new frmResults(shell.context);
  sub = area.addSubWindow(window);
  window->tmrCheck()->start();
  client()->lastError = {-1, "The link server does not answer."};
  window->setSearchObject(std::move(search));
  sub->show();
  EXPECT_TRUE(item(1)->Done());
  EXPECT_EQ(item(1)->Message(), "The link server does not answer.");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
}

// The window notices its last answer when it comes: its check timer (an hour here) is only the
// fallback and the blinking icon.
TEST_F(Classic, TheLastAnswerEndsTheBusyStateWhenItComes) {
  for (const bool lastIsResponse : {true, false}) {
    SCOPED_TRACE(lastIsResponse ? "a response filled" : "a message that ends the request");
    shell.linkServer.deliverAtOnce = false;
    shell.linkServer.queueResponse(rtINV, invoices(3, {0}), "InvoiceQueryRq", "2.1");
    if (lastIsResponse)
      shell.linkServer.queueResponse(rtBILL, response("Bill", ""), "BillQueryRq", "2.1");
    else
      shell.linkServer.queueMessage(rtBILL, "Not Available", true);
    auto search = newSearch("bob");
    include(*search, rtINV);
    include(*search, rtBILL);
    open(std::move(search));
    window->tmrCheck()->setInterval(3'600'000);
    client()->deliverPending();
    hubCalls.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
    EXPECT_TRUE(window->SearchObject()->IncludeItems().AllDone());
    EXPECT_FALSE(window->busyView()->isVisible());
    EXPECT_FALSE(window->txtInfo()->isReadOnly());
    EXPECT_TRUE(hubCalls.contains(QStringLiteral("RequestType(11, 1, \"\", %1)").arg(window->OwnerID())))
        << hubCalls.join("\n").toStdString();
    sub->close();
  }
}

TEST_F(Classic, ClicksOpenRecordsByButtonVersionAndState) {
  shell.linkServer.deliverAtOnce = false;
  shell.linkServer.queueResponse(rtINV, invoices(3), "InvoiceQueryRq", "3.0");
  auto search = newSearch("");
  include(*search, rtINV);
  include(*search, rtBILL);
  open(std::move(search));
  client()->emitMessage(rtINV, "Requesting", false, "/books/co.xml");
  client()->deliverPending();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Filling() && item(1)->Done(); }, 30000));
  QTreeView* view = window->lstView(0);
  const int shows = [&] { return int(client()->calls.filter("InteractiveShow").size()); }();

  // The bills are outstanding: a left click does nothing, a right click opens the data view.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(view, 1));
  EXPECT_EQ(client()->calls.filter("InteractiveShow").size(), shows);
  const int windows = area.subWindowList().size();
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, rowPoint(view, 1));
  ASSERT_EQ(area.subWindowList().size(), windows + 1);
  auto* report = qobject_cast<frmReport*>(area.subWindowList().last()->widget());
  ASSERT_NE(report, nullptr);
  EXPECT_FALSE(report->Old());
  EXPECT_EQ(report->Record().childByPath(u"TxnID").text(), "T-1");
  area.setActiveSubWindow(sub);

  client()->emitMessage(rtBILL, "Done", true);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(view, 1));
  EXPECT_EQ(client()->calls.filter("InteractiveShow").last(),
            "InteractiveShow(T-1, 11, /books/co.xml, 3.0)");

  // A release one pixel away, or with another modifier, is no click; nor one on empty space.
  const int calls = client()->calls.size();
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, rowPoint(view, 0));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, rowPoint(view, 0) + QPoint(1, 0));
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, rowPoint(view, 0));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(view, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
  EXPECT_EQ(client()->calls.size(), calls);

  // From the keyboard: Return on the current row.
  view->setCurrentIndex(view->model()->index(2, 0));
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(client()->calls.last(), "InteractiveShow(T-2, 11, /books/co.xml, 3.0)");

  // No data view opens for a record that is not there (the response was replaced).
  item(1)->setResponse(response("Invoice", ""));
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, rowPoint(view, 0));
  EXPECT_EQ(area.subWindowList().size(), windows + 1);
}

TEST_F(Classic, SetToPrintSendsEveryRowAndWritesTheConfirmedFlags) {
  // Show the print flag as a column.
  app().tagTable()->Item(QString::number(rtINV) + "//InvoiceRet/IsToBePrinted")->setSequence(9);
  QString records = invoices(4, {0, 1, 3});
  records.replace("<EditSequence>E1</EditSequence>", "");  // no edit sequence: an empty field
  shell.linkServer.queueResponse(rtINV, records, "InvoiceQueryRq", "2.1");
  auto search = newSearch("bob");
  include(*search, rtINV);
  open(std::move(search));
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  const int flag = column(0, "//InvoiceRet/IsToBePrinted");
  ASSERT_GE(flag, 0);
  window->ListModel(0)->SortByClick(column(0, "//InvoiceRet/RefNumber"));
  window->ListModel(0)->SortByClick(column(0, "//InvoiceRet/RefNumber"));  // 3, 1, 0

  // The server confirms two, returns one entry short of a field and one outside the records.
  shell.linkServer.setToPrintResult = "k3\ttrue\tE3b,k0\ttrue,k9\ttrue\tX,k1\ttrue\tE1b";
  window->SetToPrint(true, "Set All Invoices Listed To Print", "Please wait.");
  const QString call = client()->calls.filter("SetToPrint").last();
  EXPECT_EQ(call, "SetToPrint(11, T-3\tE3\tk3,T-1\t\tk1,T-0\tE0\tk0, , true, 100, false)")
      << call.toStdString();
  EXPECT_EQ(cells(0, flag), QStringList({"true", "true", "false"}));
  const QString stored = item(1)->Response();
  EXPECT_TRUE(stored.contains("<TxnID>T-3</TxnID><EditSequence>E3b</EditSequence>"));
  EXPECT_TRUE(stored.contains("<RefNumber>3</RefNumber><IsToBePrinted>true</IsToBePrinted>"));
  EXPECT_TRUE(stored.contains("<RefNumber>0</RefNumber><IsToBePrinted>false</IsToBePrinted>"));
  // The notice is gone.
  EXPECT_TRUE(QTest::qWaitFor([] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<frmMsg*>(w) && w->isVisible()) return false;
    return true;
  }));

  // A malformed answer changes nothing; the next call sends the new edit sequences.
  shell.linkServer.setToPrintResult = "garbage";
  window->SetToPrint(false, "Set All Invoices Listed Not To Print", "Please wait.");
  EXPECT_EQ(client()->calls.filter("SetToPrint").last(),
            "SetToPrint(11, T-3\tE3b\tk3,T-1\t\tk1,T-0\tE0\tk0, , false, 100, false)");
  EXPECT_EQ(item(1)->Response(), stored);
  EXPECT_EQ(cells(0, flag), QStringList({"true", "true", "false"}));
  // A click's lookup reads the changed response.
  EXPECT_EQ(window->RecordNodeByKey(*item(1), "k3").documentElement()
                .childByPath(u"EditSequence").text(), "E3b");
}

TEST_F(Classic, RecordsTheAccountingProgramRefusedAreToldInOneNotice) {
  app().tagTable()->Item(QString::number(rtINV) + "//InvoiceRet/IsToBePrinted")->setSequence(9);
  shell.linkServer.queueResponse(rtINV, invoices(3), "InvoiceQueryRq", "2.1");
  auto search = newSearch("");
  include(*search, rtINV);
  open(std::move(search));
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  const int flag = column(0, "//InvoiceRet/IsToBePrinted");
  const auto noticeOpen = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<frmMsg*>(w) && w->isVisible()) return true;
    return false;
  };

  // Every listed record changed: nothing to tell.
  shell.linkServer.setToPrintResult = "k0\ttrue\tE0b,k1\ttrue\tE1b,k2\ttrue\tE2b";
  window->SetToPrint(true, "Set All Invoices Listed To Print", "Please wait.");
  EXPECT_EQ(cells(0, flag), QStringList({"true", "true", "true"}));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());

  // The accounting program refuses one: the others change, and one notice says so.
  shell.linkServer.useErrorLog = true;
  shell.linkServer.setToPrintResult = "k0\tfalse\tE0c,k2\tfalse\tE2c";
  window->SetToPrint(false, "Set All Invoices Listed Not To Print", "Please wait.");
  EXPECT_EQ(cells(0, flag), QStringList({"false", "true", "false"}));
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Set All Invoices Listed Not To Print");
  EXPECT_EQ(shell.dialogs->messages[0].Message,
            "2 of 3 listed records were changed. The reasons the others were not are in the "
            "error log.");

  // Without the error log the notice says how to have the reasons kept.
  shell.linkServer.useErrorLog = false;
  shell.linkServer.setToPrintResult.clear();
  window->SetToPrint(true, "Set All Invoices Listed To Print", "Please wait.");
  ASSERT_EQ(shell.dialogs->messages.size(), 2);
  EXPECT_EQ(shell.dialogs->messages[1].Message,
            "0 of 3 listed records were changed. Switch on Log Errors (File, Advanced) and try "
            "again to see why the others were not.");

  // A call that fails says why.
  client()->lastError = {-2147220990, "QuickBooks is not running."};
  window->SetToPrint(true, "Set All Invoices Listed To Print", "Please wait.");
  ASSERT_EQ(shell.dialogs->messages.size(), 3);
  EXPECT_EQ(shell.dialogs->messages[2].Message,
            "The print flags could not be set: QuickBooks is not running.");
  EXPECT_FALSE(noticeOpen());
}

TEST_F(Classic, TheBottomBarFollowsTheEntryBox) {
  shell.linkServer.deliverAtOnce = false;
  auto search = newSearch("x");
  include(*search, rtINV);
  open(std::move(search));
  // Running: the entry box is locked and 315 twips wide; the status box takes the rest.
  EXPECT_TRUE(window->txtInfo()->isReadOnly());
  EXPECT_EQ(window->txtInfo()->width(), toPixels(315));
  EXPECT_GT(window->txtStatus()->width(), 300);
  for (const char* key : {"redo", "redoplus", "redoall", "find"})
    EXPECT_FALSE(window->Button(key)->isEnabled()) << key;
  const QRect bar = window->tlbInfo()->geometry();
  EXPECT_EQ(bar.bottom(), window->height() - 1);
  EXPECT_EQ(bar.width(), window->width());
  // Nothing spills into the bar's extension menu.
  const QWidget* lastButton = window->tlbInfo()->widgetForAction(window->Button("find"));
  EXPECT_TRUE(lastButton->isVisible());
  EXPECT_LE(window->txtInfo()->geometry().right(), bar.width());

  client()->emitMessage(rtINV, "Gone", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  EXPECT_FALSE(window->txtInfo()->isReadOnly());
  EXPECT_TRUE(window->Button("redoall")->isEnabled());
  EXPECT_FALSE(window->Button("redo")->isEnabled());
  EXPECT_EQ(window->txtStatus()->width(), toPixels(2000));
  EXPECT_FALSE(window->busyView()->isVisible());
  // A status text wider than that widens the box, so none of it is cut off.
  client()->emitMessage(rtINV, "40000/40000  Found 40000 Done. and a good deal more", true);
  const QFontMetrics metrics = window->txtStatus()->fontMetrics();
  EXPECT_GT(window->txtStatus()->width(), metrics.horizontalAdvance(window->txtStatus()->text()));
  // Words in the entry box leave the bar as it is, also when it is laid out again.
  const int statusWidth = window->txtStatus()->width();
  window->txtInfo()->setText("a");
  window->LayoutWindow();
  EXPECT_EQ(window->txtStatus()->width(), statusWidth);
  // Narrower: the entry box still fits on the bar at once.
  sub->resize(450, 300);
  EXPECT_TRUE(window->txtInfo()->isVisible());
  EXPECT_EQ(window->txtInfo()->geometry().right(),
            window->tlbInfo()->width() - window->tlbInfo()->layout()->contentsMargins().right() -
                window->tlbInfo()->contentsMargins().right() - 1);

  // Minimised and restored: laid out again on restore, the busy pane as the timer says.
  sub->showMinimized();
  sub->showNormal();
  EXPECT_FALSE(window->busyView()->isVisible());
  EXPECT_EQ(window->tlbInfo()->width(), window->width());
}

TEST_F(Classic, TheIconBlinksWhileRequestsRunAndIsNormalOnceDone) {
  shell.linkServer.deliverAtOnce = false;
  auto search = newSearch("x");
  include(*search, rtINV);
  open(std::move(search));
  const ImageList icons = window->ImageList();
  const qint64 blink = icons.value("blink").cacheKey();
  const qint64 normal = icons.value("normal").cacheKey();
  ASSERT_NE(blink, normal);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowIcon().cacheKey() == blink; }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowIcon().cacheKey() == normal; }, 10000));
  EXPECT_TRUE(window->tmrCheck()->isActive());
  client()->emitMessage(rtINV, "Gone", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  EXPECT_EQ(window->windowIcon().cacheKey(), normal);
}

TEST_F(Classic, TheMainWindowsPrintFlagMenusReachTheWindowAndItsWorkbookAndSearchAgainStayOff) {
  app().setExcelAvailable(true);
  auto* main = new frmMain(shell.context, new EmptyConsole);
  main->resize(1000, 680);
  main->show();
  shell.linkServer.queueResponse(rtINV, invoices(2, {0, 1}), "InvoiceQueryRq", "2.1");
  auto search = newSearch("bob");
  include(*search, rtINV);
  window = new frmResults(shell.context);
  window->tmrCheck()->start();
  main->AddChildWindow(window);
  window->setSearchObject(std::move(search));
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
  const auto button = [&](const char* key) {
    return main->toolbar()->Buttons().Item(QString::fromLatin1(key))->Enabled();
  };
  EXPECT_TRUE(main->mnuInvoices(1)->isEnabled());
  EXPECT_TRUE(button("cmdexport"));
  EXPECT_FALSE(button("cmdexcel"));
  EXPECT_FALSE(button("cmdresearch"));

  shell.linkServer.setToPrintResult = "k0\ttrue\tE0b";
  main->mnuInvoices(1)->trigger();
  EXPECT_EQ(client()->calls.filter("SetToPrint").size(), 1);
  EXPECT_EQ(window->RecordNodeByKey(*item(1), "k0").documentElement()
                .childByPath(u"EditSequence").text(), "E0b");
  delete main;
}
