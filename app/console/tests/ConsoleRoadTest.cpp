// The road in windows: the main window with its search console on a small generated company, the
// real link server and the request processor stand-in behind it. The user ticks Invoices, types
// a global rule into the real editor and clicks Search; the results window's Invoices list must
// hold exactly the invoices that a filter of the company file, written here, finds.

#include "ConsoleTestHost.h"
#include "LinkedMainWindow.h"

#include "app/console/SearchConsole.h"
#include "app/criteria/CriteriaControl.h"
#include "app/database/IOManager.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject2.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/LinkClient.h"
#include "app/shell/frmMain.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/xml/XmlDocument.h"
#include "suite/linkserver/client/Wire.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorlane;
using platform::xml::Document;
using platform::xml::Node;

namespace {

const QDate kFrom(2003, 3, 1);
const QDate kTo(2004, 8, 31);

// The invoices of the company file dated in the range with some amount element above 500, their
// linked transactions aside (the query does not ask for them). Amount elements are those whose
// name ends a tag path of the invoices' amount rows.
QStringList expectedInvoices(const Document& company, const QSet<QString>& amountNames, int* inRange) {
  QStringList ids;
  *inRange = 0;
  for (const Node& record : company.documentElement().getElementsByTagName("InvoiceRet")) {
    const QDate date = QDate::fromString(record.childByPath(u"TxnDate").text(), Qt::ISODate);
    if (date < kFrom || date > kTo) continue;
    ++*inRange;
    bool passes = false;
    for (const Node& element : record.getElementsByTagName("*")) {
      bool linked = false;
      for (Node up = element; !(up == record); up = up.parent()) linked |= up.name() == "LinkedTxn";
      if (!linked && amountNames.contains(element.name()) && element.text().trimmed().toDouble() > 500)
        passes = true;
    }
    if (passes) ids << record.childByPath(u"TxnID").text();
  }
  return ids;
}

TEST(ConsoleRoad, AnInvoiceSearchFromTheConsoleListsWhatTheCompanyFileHolds) {
  const consoletest::GeneratedCompany generated(26, 400, 2);
  ASSERT_FALSE(generated.state.isEmpty()) << generated.error.toStdString();
  qputenv("VORLANE_QB_STATE", generated.state.toUtf8());
  qputenv(korqbcom::wire::kProgramVariable, KORQBCOMV_PROGRAM);

  shelltest::TestShell shell;
  shell.context.setLinkClientFactory([] { return NewInterfaceClient(); });
  shell.context.settings().setValue("Console", "fromdate", kFrom.toString(Qt::ISODate));
  shell.context.settings().setValue("Console", "todate", kTo.toString(Qt::ISODate));
  QTemporaryDir home;
  IOManager& io = shell.context.CreateIOManager();
  ASSERT_TRUE(io.CheckDatabase(home.filePath("road.vl3")));

  auto* console = new SearchConsole(shell.context);
  frmMain window(shell.context, console);
  window.resize(1200, 860);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_GT(shell.context.app().tagTable()->Count(), 1000);

  // Nothing ticked, then Invoices by a click on its text.
  QTest::mouseClick(console->cmdClear(), Qt::LeftButton);
  QTest::mouseClick(console->lstView()->lstView()->viewport(), Qt::LeftButton, {},
                    consoletest::rowTextPoint(*console->lstView(), 11));
  ASSERT_EQ(console->lstView()->SelectCount(), 1);
  ASSERT_TRUE(console->lstView()->RowTicked(consoletest::rowOf(*console->lstView(), 11)));

  // Amount greater than 500, chosen and typed in the global editor's first row.
  const auto choose = [&](const char* name, const QString& text) {
    auto* box = console->criView()->findChild<QComboBox*>(QLatin1String(name));
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    const int at = box->findText(text, Qt::MatchExactly);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
    box->hidePopup();
  };
  choose("cboDataType", "Amount");
  choose("cboTrueCompare", "Greater Than");
  auto* number = console->criView()->findChild<QLineEdit*>(QStringLiteral("txtNumber"));
  ASSERT_TRUE(number && number->isVisible());
  QTest::mouseClick(number, Qt::LeftButton);
  QTest::keyClicks(number, "500");
  ASSERT_TRUE(console->criView()->ContainsData());

  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);

  const QList<QMdiSubWindow*> children = window.mdiArea()->subWindowList();
  ASSERT_EQ(children.size(), 1);
  auto* results = qobject_cast<frmSearchResults*>(children.first()->widget());
  ASSERT_TRUE(results);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return results->SearchObject().IncludeItems().AllDone() && !results->Filling(); }, 120000));
  IncItem* invoices = results->ItemOfList(0);
  ASSERT_TRUE(invoices);
  ASSERT_EQ(invoices->RequestType(), 11);
  ASSERT_FALSE(invoices->Response().isEmpty()) << invoices->Message().toStdString();

  QStringList listed;
  const ResultsListModel* rows = results->ListModel(0);
  for (int row = 0; row < rows->RowCount(); ++row)
    listed << results->RecordIDByKey(*invoices, rows->RowAt(row).Key);

  QSet<QString> amountNames;
  for (const QBXMLTagPtr& tag : *shell.context.app().tagTable())
    if (tag->Code() == 11 && tag->DataType() == "AMTTYPE") amountNames << tag->TagName().section(u'/', -1);
  QFile file(generated.books.filePath("company.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const Document company = Document::parseBytes(file.readAll());
  int inRange = 0;
  const QStringList expected = expectedInvoices(company, amountNames, &inRange);
  ASSERT_GT(expected.size(), 5);
  ASSERT_LT(expected.size(), inRange) << "the rule leaves some invoices out";
  EXPECT_EQ(listed, expected);

  window.CloseAllWindows();
  QCoreApplication::processEvents();
  qunsetenv("VORLANE_QB_STATE");
  qunsetenv(korqbcom::wire::kProgramVariable);
}

}  // namespace
