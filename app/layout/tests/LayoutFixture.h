#pragma once

// The fixture of the column panel tests: a test shell (request vocabulary, scripted notices), a
// small tag table with rows of accounts (1), bills (2) and invoices (11) mixed in table order,
// the layout under edit and a shown host of the wizard's page size.

#include "app/layout/ColumnPanel.h"
#include "app/model/QBXMLTag.h"
#include "app/model/View.h"
#include "app/shell/testing/TestShell.h"

#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vorlane::layouttest {

// The page area of the preferences wizard: its 530 x 297 px client less the 33 px button bar.
inline constexpr int PageWidth = 530;
inline constexpr int PageHeight = 264;

// The invoice rows' paths.
inline const QString Number = QStringLiteral("//InvoiceRet/RefNumber");
inline const QString Date = QStringLiteral("//InvoiceRet/TxnDate");
inline const QString Customer = QStringLiteral("//InvoiceRet/CustomerRef/FullName");
inline const QString Memo = QStringLiteral("//InvoiceRet/Memo");
inline const QString LineDesc = QStringLiteral("//InvoiceRet/InvoiceLineRet/Desc");
inline const QString LineItem = QStringLiteral("//InvoiceRet/InvoiceLineRet/ItemRef/FullName");

class LayoutFixture : public ::testing::Test {
 protected:
  LayoutFixture() : table(shell.context.app().CreateTagTable()) {
    row(1, "//AccountRet/Name", "Name", 1, 1);
    row(2, "//BillRet/VendorRef/FullName", "Vendor", 2, 1);
    row(11, Number, "Number", 1, 2);
    row(1, "//AccountRet/AccountType", "Account Type", 1, 2);
    row(11, Date, "Date", 1, 1);
    row(11, Customer, "Customer", 2, 3);
    row(1, "//AccountRet/ParentRef/FullName", "Parent", 2, 0);
    row(11, Memo, "Memo", 1, 0);
    row(11, LineDesc, "Line Description", 3, 0);
    row(11, LineItem, "Line Item", 4, 0);
    host.resize(PageWidth, PageHeight);
    host.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
  }

  AppContext& app() { return shell.context.app(); }

  QBXMLTagPtr row(int code, const QString& path, const QString& heading, int level, int sequence) {
    return table.Add(code, QString(), sequence, sequence, path, heading, level, QString(), false,
                     QString(), QStringLiteral("STRTYPE"), table.Count() + 1);
  }
  QBXMLTagPtr tableRow(int code, const QString& path) const {
    return table.Item(QString::number(code) + path);
  }

  // Puts the view's tags for these paths of request type Code, in this order, with these
  // sequences (the rows keep theirs while the view is protected).
  void layout(int code, const QStringList& paths, const QList<int>& sequences) {
    view.setRequestType(code);
    view.Tags().Clear();
    for (qsizetype i = 0; i < paths.size(); ++i) {
      ViewTag* tag = view.Tags().Add(tableRow(code, paths.at(i)));
      tag->setSequence(sequences.at(i));
    }
  }

  // A panel of the page's size in the shown host, holding the view.
  template <typename Panel>
  Panel* place() {
    auto* panel = new Panel(app(), &host);
    panel->setGeometry(0, 0, PageWidth, PageHeight);
    panel->setView(&view);
    panel->hide();
    return panel;
  }

  // Shows the panel anew, as the wizard does at each step.
  static void showAgain(QWidget* panel) {
    panel->hide();
    panel->show();
  }

  // The view's tags as "Heading=Sequence", in list order.
  QStringList tags() const {
    QStringList entries;
    for (const ViewTag* tag : view.Tags())
      entries << QStringLiteral("%1=%2").arg(tag->Heading()).arg(tag->Sequence());
    return entries;
  }

  static QLabel* infoLabel(const QWidget* panel) { return panel->findChild<QLabel*>("lblInfo"); }
  // The information label's place in the panel's layout.
  static QWidget* infoArea(const QWidget* panel) { return panel->findChild<QWidget*>("infoArea"); }

  shelltest::TestShell shell;
  QBXMLTags& table;
  View view;
  QWidget host;  // after the shell and the view: the panels go first
};

}  // namespace vorlane::layouttest
