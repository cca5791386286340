// Pictures of the results window for a person to look at; written to the build's screenshots
// folder, never compared.

#include "ResultsTestSupport.h"
#include "testsupport/Screenshots.h"

#include <QDir>
#include <QApplication>
#include <QHelpEvent>
#include <QTabBar>
#include <QTabWidget>

using namespace resultstest;
using namespace vorlane;

using vorlane::test::saveScreenshot;

// Adds nothing to ResultsTest, so each picture starts from a fresh shell, hub-call record and area
// sized 900 by 600.
class Screenshots : public ResultsTest {};

TEST_F(Screenshots, ResultsWindowWithRowsANoticeAndTheBusyPane) {
  containsRule("marine");
  include(kordocs::rtINV, {"//InvoiceRet/TxnDate", "//InvoiceRet/RefNumber",
                           "//InvoiceRet/CustomerRef/FullName", "//InvoiceRet/Subtotal",
                           "//InvoiceRet/InvoiceLineRet/ItemRef/FullName"});
  include(kordocs::rtBILL, {"//BillRet/RefNumber", "//BillRet/VendorRef/FullName"});
  include(kordocs::rtCUS, {"//CustomerRet/FullName"});
  fillSearchColumns();
  search.setName("Marine customers");
  QString records;
  const QStringList customers = {"Blue Marine Supply", "Harbour Marine", "Marine Paints Ltd",
                                 "Ann Caf\u00e9 Z\u00f6e", "Submarine Sandwiches"};
  // Forty invoices cycle through the five customers (i % 5) with subtotals of 37.5 × (i + 1), so i
  // = 3 gives 150.00. Every fourth record (i % 4 == 0) has the item "Marine varnish" and the rest
  // have "Hull cleaning". A TxnDate whose day is 10 + i % 18 is spliced in before RefNumber, so i
  // = 20 gets day 12.
  for (int i = 0; i < 40; ++i)
    records += invoice(1000 + i, customers[i % customers.size()], QString::number(37.5 * (i + 1), 'f', 2),
                       i % 4 ? "Hull cleaning" : "Marine varnish")
                   .replace("<RefNumber>", "<TxnDate>2004-03-" + QString::number(10 + i % 18) +
                                               "</TxnDate><RefNumber>");
  // Holding answers back keeps the window busy for the first picture until deliverPending releases
  // them.
  shell.linkServer.deliverAtOnce = false;
  shell.linkServer.queueResponse(kordocs::rtINV, response("Invoice", records));
  shell.linkServer.queueResponse(kordocs::rtBILL, response("Bill", ""));
  // The customer request gets a message instead of records, so the third tab shows that text and
  // the label shows the file path.
  shell.linkServer.queueMessage(kordocs::rtCUS, "Unable to connect to QuickBooks", true,
                                "/home/ann/Company Files/Marine Supply.qbw");
  open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  EXPECT_TRUE(saveScreenshot(area, "frmSearchResults-busy"));

  client()->deliverPending();
  ASSERT_TRUE(waitDone());
  // waitDone only looks at the requests and the fill, and the busy pane hides on its own later, so
  // the rows picture waits for it too.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busyView()->isVisible(); }, 10000));
  EXPECT_TRUE(saveScreenshot(area, "frmSearchResults-rows"));
  // Tabs follow the order of inclusion: tab 1 is the empty bill answer with its notice in place,
  // and tab 2 is the customer message.
  window->tabView()->setCurrentIndex(1);
  EXPECT_TRUE(saveScreenshot(area, "frmSearchResults-notice"));
  window->tabView()->setCurrentIndex(2);
  EXPECT_TRUE(saveScreenshot(area, "frmSearchResults-notconnected"));
}

TEST_F(Screenshots, ResultsWindowWhoseAnswersHoldTheMaximum) {
  containsRule("marine");
  include(kordocs::rtINV, {"//InvoiceRet/RefNumber", "//InvoiceRet/CustomerRef/FullName",
                           "//InvoiceRet/Subtotal"});
  include(kordocs::rtBILL, {"//BillRet/RefNumber", "//BillRet/VendorRef/FullName"});
  fillSearchColumns();
  // Both answers hold exactly Max (9000) records, so each tab's status says the list may stop
  // there.
  search.setMax(9000);
  QString invoices;
  // Only every seventh record (i = 0, 7, 14 …) names "Blue Marine" and passes the "marine" rule.
  for (int i = 0; i < 9000; ++i)
    invoices += invoice(i, i % 7 ? "Ann" : "Blue Marine", "10.00");
  QString bills;
  // No bill text contains "marine", so the bill list stays empty and its tab shows the notice in
  // place of the list.
  for (int i = 0; i < 9000; ++i)
    bills += QStringLiteral("<BillRet><TxnID>B-%1</TxnID><RefNumber>%1</RefNumber></BillRet>").arg(i);
  shell.linkServer.queueResponse(kordocs::rtINV, response("Invoice", invoices));
  shell.linkServer.queueResponse(kordocs::rtBILL, response("Bill", bills));
  open();
  ASSERT_TRUE(waitDone(60000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busyView()->isVisible(); }, 10000));
  // The status of a list with rows is its tab's tooltip; a list without rows shows it in place.
  QTabBar* tabs = window->tabView()->tabBar();
  // The tooltip event is built at the centre of tab 0, in both tab-bar and global coordinates.
  // sendEvent delivers it at once, so the tip widget exists when the loop below looks for it.
  QHelpEvent hover(QEvent::ToolTip, tabs->tabRect(0).center(),
                   tabs->mapToGlobal(tabs->tabRect(0).center()));
  QCoreApplication::sendEvent(tabs, &hover);
  QWidget* tip = nullptr;
  // Qt's tooltip widget is found by its class name among the visible top-level widgets.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(saveScreenshot(*tip, "frmSearchResults-maximum-tooltip"));
  EXPECT_TRUE(saveScreenshot(area, "frmSearchResults-maximum-rows"));
  window->tabView()->setCurrentIndex(1);
  EXPECT_TRUE(saveScreenshot(area, "frmSearchResults-maximum-notice"));
}
