// The results window driven offscreen against fake link-server handles: tabs and columns, the
// requests sent, the fills and their texts, the hub's calls, and closing at any moment.

#include "ResultsTestSupport.h"

#include "app/database/IOManager.h"
#include "app/shell/BusyPane.h"
#include "app/shell/ChildWindows.h"
#include "testsupport/HeaderClicks.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

using namespace resultstest;
using namespace vorlane;
using kordocs::rtBILL;
using kordocs::rtCUS;
using kordocs::rtINV;
using kordocs::rtITM;
using kordocs::rtPO;

namespace {

// Shared invoice columns: column 0 is the reference number, 1 the customer and 2 the subtotal.
const QStringList kInvoiceColumns = {"//InvoiceRet/RefNumber", "//InvoiceRet/CustomerRef/FullName",
                                     "//InvoiceRet/Subtotal"};
// The first five hub calls the window makes each time it switches its commands off.
const QStringList kMenusOff = {"PrinterIcon0", "InvoiceMenu0", "CreditMemoMenu0", "POMenu0",
                               "SOMenu0"};

// The full off sequence ends with a RequestType call of type 0, flag 0 and an empty list for the
// given owner, so owner 1 adds RequestType(0, 0, "", 1).
QStringList menusOff(int owner) {
  return kMenusOff + QStringList{QStringLiteral("RequestType(0, 0, \"\", %1)").arg(owner)};
}

// Invoices numbered 0 to count − 1, all for one customer at 10.00. Without rules every one passes
// and the keys run k0 to k(count − 1).
QString invoices(int count, const QString& customer = "Ann") {
  QString records;
  for (int i = 0; i < count; ++i) records += invoice(i, customer, "10.00");
  return response("Invoice", records);
}

}  // namespace

class SearchResults : public ResultsTest {};

// Included requests are numbered from 1 while tabs and lists count from 0, so item(n) pairs with
// tab and list n − 1.
TEST_F(SearchResults, TabsAndColumnsPairWithTheIncludedRequestsByIndex) {
  include(rtINV, kInvoiceColumns);
  include(rtBILL, {"//BillRet/RefNumber", "//BillRet/VendorRef/FullName"});
  include(rtCUS, {"//CustomerRet/FullName"});
  // Without Start the tabs and columns are built but nothing is sent, so the busy caption is still
  // the one open() gave it.
  open(false);

  QTabWidget* tabs = window->tabView();
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Invoices");
  EXPECT_EQ(tabs->tabText(1), "Bills");
  EXPECT_EQ(tabs->tabText(2), "Customers");
  EXPECT_EQ(tabs->tabBar()->tabData(2).toString(), "CustomerQueryRq");
  // The third included request owns tab 3 and list 2.
  EXPECT_TRUE(tabs->widget(2)->isAncestorOf(window->lstView(2)));
  EXPECT_EQ(window->ItemOfList(2)->RequestType(), rtCUS);
  const ResultsListModel* bills = window->ListModel(1);
  ASSERT_EQ(bills->ColumnCount(), 2);
  EXPECT_EQ(bills->ColumnKey(1), "//BillRet/VendorRef/FullName");
  // include() passes no heading, so each column is headed by its tag row's UserHeading.
  EXPECT_EQ(bills->ColumnHeading(1), tag(rtBILL, "//BillRet/VendorRef/FullName")->UserHeading());
  EXPECT_EQ(window->lstView(1)->header()->model()->headerData(0, Qt::Horizontal).toString(),
            tag(rtBILL, "//BillRet/RefNumber")->UserHeading());
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(window->busyView()->Caption(), "Initializing, please wait ...");

  // The handle took the next owner number; one request per included type.
  EXPECT_EQ(client()->calls.value(0), "setOwnerID(1)");
  EXPECT_EQ(window->OwnerID(), 1);
  // The fixture's search changes after open() and does not reach the sent requests: only the
  // values set on the window's own SearchObject show up below.
  search.setFromDate(38000);  // the window sends its own copy's dates
  window->SearchObject().setFromDate(37987);
  window->SearchObject().setToDate(38352);
  window->SearchObject().setDateFilter(kordocs::dfMOD);
  window->SearchObject().setMax(250);
  // Start sends one request per included item, in inclusion order, so sent[i] belongs to tab i.
  window->Start();
  EXPECT_EQ(window->busyView()->Caption(), "Processing search request, please wait ...");
  ASSERT_EQ(client()->requests.size(), 3);
  const auto& sent = client()->requests;
  EXPECT_EQ(sent[2].RequestType, rtCUS);
  EXPECT_EQ(sent[2].Name, "CustomerQueryRq");
  EXPECT_EQ(sent[2].SourcePath, app().AppPath() + "CustomerQueryRq.xml");
  EXPECT_EQ(sent[2].XMLString, "");
  EXPECT_EQ(sent[0].FromDate, 37987);
  EXPECT_EQ(sent[0].ToDate, 38352);
  EXPECT_EQ(sent[0].DateFilter, kordocs::dfMOD);
  EXPECT_EQ(sent[0].Max, 250);
  // Each request's message is its tab's tooltip and its empty list's notice.
  EXPECT_EQ(item(2)->Message(), "Submitted search request, please wait ...");
  EXPECT_EQ(tabs->tabToolTip(1), item(2)->Message());
  EXPECT_EQ(window->ListNotice(1)->text(), item(2)->Message());

  // A second window counts on from the first's owner number; one type gives one tab.
  reset();
  include(rtBILL, {"//BillRet/RefNumber"});
  frmSearchResults* second = open();
  EXPECT_EQ(second->OwnerID(), 2);
  EXPECT_EQ(second->tabView()->count(), 1);
  EXPECT_EQ(second->tabView()->tabText(0), "Bills");
}

TEST_F(SearchResults, ListsThePassingRecordsWithTheirKeysTooltipsAndMessages) {
  struct Case {
    const char* what;
    QString records;
    QStringList keys;
    QStringList tips;
    QString message;
  };
  QString forty;
  for (int i = 0; i < 40; ++i) forty += invoice(i, "Ann", "1.00");
  // A key is "k" plus the record's position among the response's records, so the second of three
  // gives k1. A row's tooltip holds the text that passed the rule. Messages read "read/total
  // Found hits Done.", or "No matches found." when the response holds no record. A korkey
  // attribute in the response does not set the key.
  const Case cases[] = {
      {"the second of three passes",
       invoice(1, "Ann", "5.00") + invoice(2, "Blue Marine", "6.00") + invoice(3, "Carl", "7.00"),
       {"k1"}, {"Blue Marine"}, "3/3  Found 1 Done."},
      {"a name in a line item passes too",
       invoice(1, "Ann", "5.00", "Marine paint") + invoice(2, "Bo", "6.00"),
       {"k0"}, {"Marine paint"}, "2/2  Found 1 Done."},
      {"forty fail", forty, {}, {}, "40/40  Found 0 Done."},
      {"no record", "", {}, {}, "No matches found."},
      {"a korkey in the response is ignored",
       invoice(1, "Marine", "5.00").replace("<InvoiceRet>", "<InvoiceRet korkey=\"k99\">"),
       {"k0"}, {"Marine"}, "1/1  Found 1 Done."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    containsRule("marine");
    include(rtINV, kInvoiceColumns);
    fillSearchColumns();
    shell.linkServer.queueResponse(rtINV, response("Invoice", c.records));
    open();
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(keys(0), c.keys);
    QStringList tips;
    const ResultsListModel* list = window->ListModel(0);
    for (int r = 0; r < list->RowCount(); ++r) {
      tips << list->RowAt(r).ToolTip;
      // Column 2's tooltip role gives the same text as the row's ToolTip.
      EXPECT_EQ(list->data(list->index(r, 2), Qt::ToolTipRole).toString(), tips.last());
    }
    EXPECT_EQ(tips, c.tips);
    EXPECT_EQ(item(1)->Message(), c.message);
    EXPECT_TRUE(item(1)->Done());
    EXPECT_EQ(window->tabView()->tabToolTip(0), c.message);
    // A list without rows has the notice in its place.
    const auto* page = qobject_cast<QStackedWidget*>(window->tabView()->widget(0));
    // Each tab page is a stacked widget holding the list and its notice. The notice is in front
    // exactly when no row passed.
    EXPECT_EQ(page->currentWidget(),
              c.keys.isEmpty() ? static_cast<QWidget*>(window->ListNotice(0)) : window->lstView(0));
    EXPECT_EQ(window->ListNotice(0)->text(), c.message);
    // Each case's window is closed before the next one opens, so windows do not pile up in the
    // area.
    sub->close();
  }
}

// A request asks for Max records at most. An answer holding that many (every record counts, hit
// or not) may not be all there is: the tab's status says so, also after searching again.
TEST_F(SearchResults, AnAnswerAsLargeAsTheMaximumSaysTheListStopsThere) {
  const QString stops = " The list stops at 3 records; there may be more (narrow the dates).";
  struct Case {
    const char* what;
    int max;
    const char* rule;
    QString message;
  };
  // With Max 4 the three records fall short and no suffix is added. With Max 3 the suffix appears
  // even when nothing passes. Max 0 means no limit and never adds it.
  const Case cases[] = {
      {"fewer records than the maximum", 4, "marine", "3/3  Found 1 Done."},
      {"as many as the maximum", 3, "marine", "3/3  Found 1 Done." + stops},
      {"as many as the maximum, none passing", 3, "nobody", "3/3  Found 0 Done." + stops},
      {"no maximum", 0, "marine", "3/3  Found 1 Done."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    containsRule(c.rule);
    include(rtINV, kInvoiceColumns);
    fillSearchColumns();
    // Set before open(), so the window's copy carries the maximum into the sent request, as
    // checked below.
    search.setMax(c.max);
    shell.linkServer.queueResponse(
        rtINV, response("Invoice", invoice(1, "Ann", "5.00") + invoice(2, "Blue Marine", "6.00") +
                                       invoice(3, "Carl", "7.00")));
    open();
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(client()->requests.value(0).Max, c.max);
    EXPECT_EQ(item(1)->Message(), c.message);
    EXPECT_EQ(window->tabView()->tabToolTip(0), c.message);
    EXPECT_EQ(window->ListNotice(0)->text(), c.message);
    // A list with rows hides its notice: the tab itself shows that the list was cut.
    const bool cut = c.message.endsWith(stops);
    // A cut list also gets a tab icon, since its notice is hidden behind the rows.
    EXPECT_EQ(!window->tabView()->tabIcon(0).isNull(), cut);

    // ReFilter reads the stored response again, and the status must keep the suffix afterwards.
    window->ReFilter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->ReFiltering(); }, 30000));
    EXPECT_EQ(window->tabView()->tabToolTip(0), c.message);
    EXPECT_EQ(!window->tabView()->tabIcon(0).isNull(), cut);
    sub->close();
  }
}

// The bill request has no columns: both bill records count as hits (2/2 Found 2), yet its list
// shows no row.
TEST_F(SearchResults, WithoutRulesEveryRecordIsListedAndWithoutColumnsNone) {
  include(rtINV, kInvoiceColumns);
  include(rtBILL, {});
  shell.linkServer.queueResponse(rtINV, invoices(3));
  shell.linkServer.queueResponse(
      rtBILL, response("Bill", "<BillRet><TxnID>B1</TxnID></BillRet><BillRet/>"));
  open();
  ASSERT_TRUE(waitDone());
  EXPECT_EQ(keys(0), QStringList({"k0", "k1", "k2"}));
  EXPECT_EQ(cells(0, 1), QStringList({"Ann", "Ann", "Ann"}));
  // Without a rule no text matched, so a row has no tooltip.
  EXPECT_FALSE(window->ListModel(0)->data(window->ListModel(0)->index(0, 0), Qt::ToolTipRole).isValid());
  // Hits are counted, but a list without columns lists nothing.
  EXPECT_EQ(window->ListModel(1)->RowCount(), 0);
  EXPECT_EQ(item(2)->Message(), "2/2  Found 2 Done.");
}

TEST_F(SearchResults, AnItemSearchListsTheRecordsOfEveryItemKind) {
  const QStringList kinds = {"ItemServiceRet",    "ItemNonInventoryRet",      "ItemOtherChargeRet",
                             "ItemInventoryRet",  "ItemInventoryAssemblyRet", "ItemFixedAssetRet",
                             "ItemSubtotalRet",   "ItemDiscountRet",          "ItemPaymentRet",
                             "ItemSalesTaxRet",   "ItemSalesTaxGroupRet",     "ItemGroupRet"};
  QStringList columns;
  QString records;
  for (int i = 0; i < kinds.size(); ++i) {
    columns << "//" + kinds[i] + "/Name";
    // Record i has ListID "L" + i and Name "<kind> i", so i = 2 gives "ItemOtherChargeRet 2".
    records += QString("<%1><ListID>L%2</ListID><Name>%1 %2</Name></%1>").arg(kinds[i]).arg(i);
  }
  include(rtITM, columns);
  shell.linkServer.queueResponse(rtITM, response("Item", records));
  open();
  ASSERT_TRUE(waitDone());
  ASSERT_EQ(window->ListModel(0)->RowCount(), kinds.size());
  for (int i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i].toStdString());
    const ResultsListModel::Row& row = window->ListModel(0)->RowAt(i);
    EXPECT_EQ(row.Key, "k" + QString::number(i));
    // Each record shows in its own kind's column only.
    QStringList own(kinds.size());
    own[i] = kinds[i] + " " + QString::number(i);
    EXPECT_EQ(row.Cells, own);
    // The key leads back to the record, whatever its kind.
    const auto record = window->RecordNodeByKey(*item(1), row.Key);
    EXPECT_EQ(record.documentElement().name(), kinds[i]);
    EXPECT_EQ(window->RecordIDByKey(*item(1), row.Key), "L" + QString::number(i));
  }
  EXPECT_EQ(item(1)->Message(), "12/12  Found 12 Done.");
}

TEST_F(SearchResults, RecordLookupsParseTheRecordOfAKey) {
  include(rtINV, kInvoiceColumns);
  include(rtCUS, {"//CustomerRet/FullName"});
  shell.linkServer.queueResponse(rtINV, invoices(5));
  shell.linkServer.queueResponse(
      rtCUS, response("Customer", "<CustomerRet><ListID>C1</ListID><FullName>Ann</FullName>"
                                  "</CustomerRet><CustomerRet><FullName>Bo</FullName></CustomerRet>"));
  open();
  ASSERT_TRUE(waitDone());
  IncItem& invoiceItem = *item(1);
  IncItem& customerItem = *item(2);
  // RecordIDByKey gives the TxnID of a transaction and the ListID of a list record, or "" when the
  // record has neither.
  EXPECT_EQ(window->RecordIDByKey(invoiceItem, "k3"), "T-3");
  EXPECT_EQ(window->RecordIDByKey(customerItem, "k0"), "C1");  // a list's ListID
  EXPECT_EQ(window->RecordIDByKey(customerItem, "k1"), "");    // neither
  const auto record = window->RecordNodeByKey(invoiceItem, "k4");
  EXPECT_EQ(record.documentElement().childByPath(u"RefNumber").text(), "4");
  // Five invoices give keys k0 to k4, so k5 is past the end. The rest are a negative number, a
  // wrong prefix, no number and empty: each gives a null node.
  for (const QString bad : {"k5", "k-1", "x1", "k", ""})
    EXPECT_TRUE(window->RecordNodeByKey(invoiceItem, bad).isNull()) << bad.toStdString();
  // A stored response changed since the fill is read again as it is now.
  invoiceItem.setResponse(invoiceItem.Response().replace("T-3", "T-33"));
  EXPECT_EQ(window->RecordIDByKey(invoiceItem, "k3"), "T-33");
  // An empty stored response leaves nothing to find under any key.
  invoiceItem.setResponse(QString());
  EXPECT_TRUE(window->RecordNodeByKey(invoiceItem, "k0").isNull());
}

TEST_F(SearchResults, TheHubFollowsTheSelectedListOnceEverythingIsDone) {
  include(rtINV, kInvoiceColumns);
  include(rtBILL, {"//BillRet/RefNumber"});
  include(rtCUS, {"//CustomerRet/FullName"});
  // Answers are held back, so all three requests stay outstanding until deliverPending.
  shell.linkServer.deliverAtOnce = false;
  shell.linkServer.queueResponse(rtINV, invoices(2));
  shell.linkServer.queueResponse(rtBILL, response("Bill", ""));
  shell.linkServer.queueResponse(rtCUS, response("Customer", "<CustomerRet><FullName>Ann</FullName></CustomerRet>"));
  open();
  const int owner = window->OwnerID();

  // While requests are outstanding, activation and tab clicks switch everything off.
  hubCalls.clear();
  area.setActiveSubWindow(nullptr);
  area.setActiveSubWindow(sub);
  window->tabView()->setCurrentIndex(1);
  // Deactivation, reactivation and the tab click each send the full off sequence while requests
  // are outstanding.
  EXPECT_EQ(hubCalls, menusOff(owner) + menusOff(owner) + menusOff(owner));
  hubCalls.clear();
  // The wait lets the check timer run with requests still outstanding: it sends nothing and the
  // busy pane stays up.
  QTest::qWait(700);  // the completion timer ticks and finds requests outstanding
  EXPECT_TRUE(hubCalls.isEmpty());
  EXPECT_TRUE(window->busyView()->isVisible());

  // Completion: the selected list's menus (bills, "3.0": no print-flag menu).
  client()->deliverPending();
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !hubCalls.isEmpty(); }, 10000));
  // Tab 1 (bills) is still selected. RequestType names the selected type (bills), the flag 0 for
  // its empty list, and the other types whose lists have rows. The tab clicks below show 11 is
  // invoices and 8 customers.
  EXPECT_EQ(hubCalls, QStringList({"ToPrintOff", QString("RequestType(2, 0, \"11,8\", %1)").arg(owner)}));
  EXPECT_EQ(window->Version(), "3.0");

  // Tab clicks.
  hubCalls.clear();
  window->tabView()->setCurrentIndex(0);
  window->tabView()->setCurrentIndex(2);
  // The flag is 1 when the selected list has rows. The empty bill list is left out of the quoted
  // list of other types. Each call starts with ToPrintOff, and invoices at version 3.0 add
  // InvoiceMenu1.
  EXPECT_EQ(hubCalls, QStringList({"ToPrintOff", "InvoiceMenu1",
                                   QString("RequestType(11, 1, \"8\", %1)").arg(owner), "ToPrintOff",
                                   QString("RequestType(8, 1, \"11\", %1)").arg(owner)}));

  // Deactivation and activation.
  hubCalls.clear();
  // Activating another child deactivates the results window, which switches its commands off.
  QMdiSubWindow* other = area.addSubWindow(new QWidget);
  other->show();
  area.setActiveSubWindow(other);
  EXPECT_EQ(hubCalls, menusOff(owner));
  hubCalls.clear();
  area.setActiveSubWindow(sub);
  EXPECT_EQ(hubCalls, QStringList({"ToPrintOff", QString("RequestType(8, 1, \"11\", %1)").arg(owner)}));

  // Closing.
  hubCalls.clear();
  // The other child is made active first, so the close below is of a window that is not in front;
  // it still sends the off sequence.
  area.setActiveSubWindow(other);
  hubCalls.clear();
  sub->close();
  EXPECT_EQ(hubCalls, menusOff(owner));
  // The window is deleted after closing, and the QPointer going null shows it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 10000));
  // The handle goes with the window.
  ASSERT_TRUE(QTest::qWaitFor([&] { return client() == nullptr; }, 10000));
}

TEST_F(SearchResults, PrintFlagMenusFollowTheModifyRequestOfTheTypeAndVersion) {
  struct Case {
    int type;
    QString name;
    QString version;
    QString menu;  // "" for none
  };
  // The print-flag menu depends on both type and version: invoices get it at 2.1 and CA3.0 but not
  // at 2.0.
  const Case cases[] = {
      {rtINV, "Invoice", "2.1", "InvoiceMenu1"}, {rtINV, "Invoice", "CA3.0", "InvoiceMenu1"},
      {rtINV, "Invoice", "2.0", ""},             {rtPO, "PurchaseOrder", "3.0", "POMenu1"},
      {kordocs::rtCMEMO, "CreditMemo", "3.0", "CreditMemoMenu1"},
      {kordocs::rtSO, "SalesOrder", "CA3.0", "SOMenu1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString() + " " + c.version.toStdString());
    reset();
    include(c.type, {});
    // The fourth argument is the version the fake reports with the response.
    shell.linkServer.queueResponse(c.type, response(c.name, ""), QString(), c.version);
    open();
    ASSERT_TRUE(waitDone());
    hubCalls.clear();
    // The window has a single tab, so selecting it again changes nothing. The deactivate and
    // activate below are what produce the calls.
    window->tabView()->setCurrentIndex(0);
    area.setActiveSubWindow(nullptr);
    hubCalls.clear();
    area.setActiveSubWindow(sub);
    QStringList expected = {"ToPrintOff"};
    if (!c.menu.isEmpty()) expected << c.menu;
    // No columns means no rows, so the flag is 0 and no other types are listed.
    expected << QString("RequestType(%1, 0, \"\", %2)").arg(c.type).arg(window->OwnerID());
    EXPECT_EQ(hubCalls, expected);
    sub->close();
  }
}

// The main window acts on the area's current window only, so when an activation sends the
// menus, the area must already have this window as its current one. Before, the window heard of
// its activation ahead of the area, and a results window activated again after another child
// (a data view) left the export, workbook and search-again commands off.
TEST_F(SearchResults, AnActivationTellsTheHubOnceTheAreaHasTheWindowInFront) {
  include(rtINV, kInvoiceColumns);
  shell.linkServer.queueResponse(rtINV, invoices(2));
  QStringList seen;  // for each notification with a list: which window was in front
  QObject::connect(shell.context.msgInterface(), &MsgInterface::RequestTypeNotification,
                   [&](int type, bool, const QString&, int) {
                     // Type 0 marks the off sequence, so only calls naming a list are recorded.
                     if (type != 0) seen << (area.currentSubWindow() == sub ? "results" : "other");
                   });
  // This child is added before the results window, so it is first in subWindowList.
  ShowChildWindow(&area, new QLabel("another child"));
  open();
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty(); }, 10000));

  QMdiSubWindow* other = area.subWindowList().first();
  ASSERT_NE(other, sub.data());
  // The second round repeats the switch, checking that a results window activated again after
  // another child still reports in front.
  for (int round = 0; round < 2; ++round) {
    seen.clear();
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(sub);
    // Exactly one notification with a list per activation, and the area already has the results
    // window current when it comes.
    EXPECT_EQ(seen, QStringList({"results"}));
  }
  sub->close();
}

TEST_F(SearchResults, MessagesSetTheFileLabelAndTheRequestsStateAndPopUpsGoToTheHub) {
  // An open database lets the test check the file name the window hands to the IO manager.
  IOManager& io = shell.context.CreateIOManager();
  ASSERT_TRUE(io.CheckDatabase(app().AppPath() + "results.vl3"));
  ASSERT_TRUE(io.OpenDatabase());
  include(rtINV, kInvoiceColumns);
  include(rtBILL, {"//BillRet/RefNumber"});
  shell.linkServer.deliverAtOnce = false;
  open();
  EXPECT_EQ(window->lblFile()->text(), "");

  // A message flagged true ends the bill request and sets both the file label and the window's
  // file name.
  client()->emitMessage(rtBILL, "Unable to connect to QuickBooks", true, "/data/Company.qbw");
  EXPECT_EQ(window->lblFile()->text(), "QuickBooks File in use /data/Company.qbw");
  EXPECT_EQ(window->FileName(), "/data/Company.qbw");
  EXPECT_EQ(io.QuickBooksFiles(), "/data/Company.qbw");
  EXPECT_TRUE(item(2)->Done());
  EXPECT_EQ(item(2)->Message(), "Unable to connect to QuickBooks");
  EXPECT_EQ(window->ListNotice(1)->text(), "Unable to connect to QuickBooks");
  EXPECT_FALSE(item(1)->Done());

  // A blank file name leaves the label; a type not included changes nothing but the label.
  client()->emitMessage(rtINV, "Still working", false, "  ");
  EXPECT_EQ(window->lblFile()->text(), "QuickBooks File in use /data/Company.qbw");
  EXPECT_EQ(item(1)->Message(), "Still working");
  client()->emitMessage(rtCUS, "Not Available", true, "/data/Other.qbw");
  EXPECT_EQ(window->lblFile()->text(), "QuickBooks File in use /data/Other.qbw");
  EXPECT_EQ(item(1)->Message(), "Still working");
  // A response of a type not included changes nothing but the version.
  client()->emitResponse(rtCUS, response("Customer", ""), QString(), "2.1");
  EXPECT_EQ(window->Version(), "2.1");
  EXPECT_FALSE(window->Filling());

  hubCalls.clear();
  // Pop-ups reach the hub unchanged as PopUp(code, text).
  client()->emitPopUp(-2147220472, "Could not start QuickBooks.");
  EXPECT_EQ(hubCalls, QStringList({"PopUp(-2147220472, Could not start QuickBooks.)"}));
}

TEST_F(SearchResults, EveryFailureEndsItsRequestSoTheWindowCompletes) {
  // A response that cannot be read.
  include(rtINV, kInvoiceColumns);
  include(rtBILL, {"//BillRet/RefNumber"});
  // The InvoiceRet element is never closed, and the bill response is empty: neither can be read.
  shell.linkServer.queueResponse(rtINV, "<QBXML><InvoiceRet><TxnID>1</TxnID></QBXML>");
  shell.linkServer.queueResponse(rtBILL, "");
  open();
  ASSERT_TRUE(waitDone());
  EXPECT_TRUE(item(1)->Message().startsWith("Response could not be read: Line 1, column"))
      << item(1)->Message().toStdString();
  EXPECT_TRUE(item(2)->Message().startsWith("Response could not be read: ")) << item(2)->Message().toStdString();
  EXPECT_EQ(window->ListNotice(0)->text(), item(1)->Message());
  EXPECT_EQ(window->ListModel(0)->RowCount(), 0);
  // Once every request has ended, the check timer stops.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  sub->close();

  // A request the link server refuses.
  open(false);
  client()->lastError = {-2147467259, "The link server is busy."};
  window->Start();
  EXPECT_EQ(item(1)->Message(), "The link server is busy.");
  EXPECT_TRUE(item(1)->Done());
  EXPECT_TRUE(item(2)->Done());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  sub->close();

  // No handle at all.
  shell.context.setLinkClientFactory([] { return std::unique_ptr<LinkClient>(); });
  open();
  EXPECT_EQ(window->OwnerID(), 0);
  EXPECT_EQ(item(2)->Message(), "The link server could not be reached.");
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busyView()->isVisible(); }, 10000));
}

// The window notices its last answer when it comes: its check timer (an hour here) is only the
// fallback and the busy animation.
TEST_F(SearchResults, TheLastAnswerEndsTheBusyStateWhenItComes) {
  for (const bool lastIsResponse : {true, false}) {
    SCOPED_TRACE(lastIsResponse ? "a response filled" : "a message that ends the request");
    reset();
    include(rtINV, kInvoiceColumns);
    include(rtBILL, {"//BillRet/RefNumber"});
    shell.linkServer.deliverAtOnce = false;
    shell.linkServer.queueResponse(rtINV, invoices(3));
    if (lastIsResponse)
      shell.linkServer.queueResponse(rtBILL, response("Bill", ""));
    else
      shell.linkServer.queueMessage(rtBILL, "Not Available", true);
    open(false);
    // An hour-long interval means the timer cannot be what ends the busy state within the
    // ten-second wait.
    window->tmrCheck()->setInterval(3'600'000);
    window->Start();
    client()->deliverPending();
    hubCalls.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
    EXPECT_TRUE(window->SearchObject().IncludeItems().AllDone());
    EXPECT_FALSE(window->Filling());
    // Invoices are selected and have rows, so the flag is 1; the empty bill list is not listed.
    EXPECT_TRUE(hubCalls.contains(QStringLiteral("RequestType(11, 1, \"\", %1)").arg(window->OwnerID())))
        << hubCalls.join("\n").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busyView()->isVisible(); }, 10000));
    sub->close();
  }
}

TEST_F(SearchResults, ClosingDuringAFillStopsItWithoutAnotherWord) {
  include(rtINV, kInvoiceColumns);
  // Sixty thousand records keep the fill running long enough to close the window in the middle of
  // it.
  shell.linkServer.queueResponse(rtINV, invoices(60000));
  open();
  window->setAttribute(Qt::WA_DeleteOnClose, false);  // kept, to be looked at after the close
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  // Some rows must be in before the close, so the close really interrupts a fill.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->ListModel(0)->RowCount() > 0; }, 30000));
  ASSERT_TRUE(window->Filling()) << "the fill ended before the close";
  hubCalls.clear();
  sub->close();
  EXPECT_TRUE(window->Closing());
  EXPECT_FALSE(window->Filling());
  // This test's only window got owner number 1, and closing sends its off sequence once.
  EXPECT_EQ(hubCalls, menusOff(1));
  const QString message = item(1)->Message();
  const int rows = window->ListModel(0)->RowCount();
  // After the wait, nothing has moved: message, done state and row count are as they were at the
  // close.
  QTest::qWait(300);
  EXPECT_EQ(item(1)->Message(), message);
  EXPECT_FALSE(message.endsWith("Done.")) << message.toStdString();
  EXPECT_FALSE(item(1)->Done());
  EXPECT_EQ(window->ListModel(0)->RowCount(), rows);
  EXPECT_LT(rows, 60000);
  EXPECT_EQ(hubCalls, menusOff(1));
  // With delete-on-close turned off, the test deletes the sub-window, and Qt deletes the window
  // with it as its child.
  delete sub;
}

TEST_F(SearchResults, AResponseDuringAFillIsFilledAfterIt) {
  include(rtINV, kInvoiceColumns);
  include(rtBILL, {"//BillRet/RefNumber"});
  shell.linkServer.deliverAtOnce = false;
  shell.linkServer.queueResponse(rtINV, invoices(60000));
  open();
  client()->deliverPending();
  // A message containing "/" is a progress count, so the big fill has begun.
  ASSERT_TRUE(QTest::qWaitFor([&] { return item(1)->Message().contains("/"); }, 30000));
  ASSERT_TRUE(window->Filling());

  // Another list's response waits for the running fill.
  client()->emitResponse(rtBILL, response("Bill", "<BillRet><RefNumber>B7</RefNumber></BillRet>"));
  EXPECT_EQ(item(2)->Message(), "Received records, please wait ...");
  EXPECT_FALSE(item(2)->Done());
  // The same list's next response replaces the one being filled, after it.
  client()->emitResponse(rtINV, invoices(2, "Bo"));
  EXPECT_EQ(item(1)->Message(), "Received records, please wait ...");
  // A short wait shows the replaced invoice list is not finished the moment the running fill is.
  QTest::qWait(50);
  EXPECT_FALSE(item(1)->Done());

  ASSERT_TRUE(waitDone(60000));
  // The bill list is filled once the big fill ends, and the invoice list ends up holding only the
  // replacing response's two "Bo" records.
  EXPECT_EQ(cells(1), QStringList({"B7"}));
  EXPECT_EQ(cells(0, 1), QStringList({"Bo", "Bo"}));
  EXPECT_EQ(item(1)->Message(), "2/2  Found 2 Done.");
  EXPECT_EQ(item(2)->Message(), "1/1  Found 1 Done.");
  // Keys restart from k0 for the replacing response, so k1 leads to invoice 1's TxnID in that
  // response.
  EXPECT_EQ(window->RecordIDByKey(*item(1), "k1"), "T-1");
}

TEST_F(SearchResults, ReFilteringNumbersFromK0AgainWithTheCommandsOff) {
  containsRule("marine");
  include(rtINV, kInvoiceColumns);
  include(rtBILL, {"//BillRet/RefNumber"});
  fillSearchColumns();
  // Only records 1 and 3 contain "marine", so the keys are k1 and k3.
  shell.linkServer.queueResponse(
      rtINV, response("Invoice", invoice(0, "Ann", "1") + invoice(1, "Marine", "2") +
                                     invoice(2, "Bo", "3") + invoice(3, "Ann Marine", "4")));
  shell.linkServer.queueMessage(rtBILL, "Unable to connect to QuickBooks", true);
  open();
  ASSERT_TRUE(waitDone());
  EXPECT_EQ(keys(0), QStringList({"k1", "k3"}));
  QHeaderView* header = window->lstView(0)->header();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->lstView(0)->isVisible(); }, 10000));
  // The first click sorts ascending and the second descending, so reference 3 comes before 1.
  for (int click = 0; click < 2; ++click)
    vorlane::test::clickHeading(header, 0);
  EXPECT_EQ(keys(0), QStringList({"k3", "k1"}));

  // New rules: the stored response is read again, nothing is sent.
  SearchObject2& rules = window->SearchObject();
  rules.Examinors().Clear();
  // "ann" matches records 0 ("Ann") and 3 ("Ann Marine"). Keys again come from the positions in
  // the stored response.
  rules.Examinors().Add()->Criteria().Add(korcom01::tcCONTAINS, korcom01::tctTEXT)
      ->TextCompare().setValue("ann");
  const int requests = client()->requests.size();
  hubCalls.clear();
  window->ReFilter();
  EXPECT_TRUE(window->ReFiltering());
  EXPECT_TRUE(window->busyView()->isVisible());
  EXPECT_EQ(hubCalls, menusOff(1));
  // A ReFilter while one is running is ignored.
  window->ReFilter();  // no second one while the first runs
  window->tabView()->setCurrentIndex(1);
  // A tab click during the refilter sends the off sequence again instead of that tab's menus.
  EXPECT_EQ(hubCalls, menusOff(1) + menusOff(1));  // the tab click: still off
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->ReFiltering(); }, 30000));
  // The list keeps its sort (by number, descending) and its arrow.
  EXPECT_EQ(keys(0), QStringList({"k3", "k0"}));
  EXPECT_EQ(window->ListModel(0)->SortColumn(), 0);
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), 0);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  EXPECT_EQ(item(1)->Message(), "4/4  Found 2 Done.");
  // A request that never answered keeps its message.
  EXPECT_EQ(item(2)->Message(), "Unable to connect to QuickBooks");
  EXPECT_EQ(client()->requests.size(), requests);
  // The first twelve calls are the two six-call off sequences. After them, bills are selected with
  // no rows and invoices have rows, for owner 1.
  EXPECT_EQ(hubCalls.mid(12), QStringList({"ToPrintOff", "RequestType(2, 0, \"11\", 1)"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busyView()->isVisible(); }, 10000));
}

TEST_F(SearchResults, AColumnClickSortsItsList) {
  include(rtINV, kInvoiceColumns);
  shell.linkServer.queueResponse(
      rtINV, response("Invoice", invoice(1, "b", "9.00") + invoice(2, "A", "100.00") +
                                     invoice(3, "a", "10.00")));
  open();
  ASSERT_TRUE(waitDone());
  QTreeView* view = window->lstView(0);
  QHeaderView* header = view->header();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 10000));
  // Subtotals sort by value: 9 < 10 < 100, where text order would put "10.00" first.
  vorlane::test::clickHeading(header, 2);  // amounts, by value
  EXPECT_EQ(cells(0, 2), QStringList({"9.00", "10.00", "100.00"}));
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), 2);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  vorlane::test::clickHeading(header, 2);
  EXPECT_EQ(cells(0, 2), QStringList({"100.00", "10.00", "9.00"}));
  // Another column: the order last used; text without letter case.
  vorlane::test::clickHeading(header, 1);
  EXPECT_EQ(cells(0, 1), QStringList({"b", "A", "a"}));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  // A number kept as text (the reference number) sorts as text.
  vorlane::test::clickHeading(header, 0);
  EXPECT_EQ(cells(0, 0), QStringList({"3", "2", "1"}));
}

TEST_F(SearchResults, AmountsSortByValueWithBlankCellsFirst) {
  include(rtINV, {"//InvoiceRet/RefNumber", "//InvoiceRet/Subtotal", "//InvoiceRet/TxnNumber",
                  "//InvoiceRet/SalesTaxPercentage"});
  const auto record = [](int number, const QString& subtotal, const QString& txnNumber,
                         const QString& percent) {
    QString text = invoice(number, "C", subtotal);
    // Record 5 has no Subtotal at all, so its cell is blank and sorts ahead of every value when
    // ascending.
    if (subtotal.isEmpty()) text.replace("<Subtotal></Subtotal>", "");  // no element at all
    const QString tax =
        percent.isEmpty() ? QString() : "<SalesTaxPercentage>" + percent + "</SalesTaxPercentage>";
    text.replace("</RefNumber>", "</RefNumber><TxnNumber>" + txnNumber + "</TxnNumber>" + tax);
    return text;
  };
  shell.linkServer.queueResponse(
      rtINV, response("Invoice", record(1, "10.00", "12", "7.5") + record(2, "100.00", "3", "10") +
                                     record(3, "55.00", "100", "-2") + record(4, "9.00", "25", "") +
                                     record(5, "", "4", "0.5") + record(6, "-20.00", "1000", "8")));
  open();
  ASSERT_TRUE(waitDone());
  ResultsListModel* list = window->ListModel(0);
  // SortByClick acts on the model as a heading click does, with no view involved.
  list->SortByClick(1);
  // Negative values sort below positive ones, and the blank cell moves from first to last when the
  // order flips.
  EXPECT_EQ(cells(0, 1), QStringList({"", "-20.00", "9.00", "10.00", "55.00", "100.00"}));
  list->SortByClick(1);
  EXPECT_EQ(cells(0, 1), QStringList({"100.00", "55.00", "10.00", "9.00", "-20.00", ""}));
  // Transaction numbers sort as integers: 1000 > 100 > 25, where text order would put "25" first.
  list->SortByClick(2);  // integers, descending as last used
  EXPECT_EQ(cells(0, 2), QStringList({"1000", "100", "25", "12", "4", "3"}));
  // This second click flips the order to ascending, so the percentages below sort ascending with
  // record 4's missing value first.
  list->SortByClick(2);
  list->SortByClick(3);  // percentages
  EXPECT_EQ(cells(0, 3), QStringList({"", "-2", "0.5", "7.5", "8", "10"}));
}
