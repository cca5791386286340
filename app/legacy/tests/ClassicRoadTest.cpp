// The classic results window against the real link server program and the accounting program's
// stand-in over a generated company file: the requests and their answers, the lists checked
// against a word filter of the company file written here, opening a record in the accounting
// program or the data view, print flags written into the company file, and the print-flag menus
// for each qbXML version.

#include "ClassicTestSupport.h"

#include "app/model/AutomationDate.h"
#include "app/results/frmReport.h"
#include "app/shell/LinkClient.h"
#include "suite/linkserver/client/Wire.h"
#include "testsupport/Screenshots.h"
#include "tools/companygen/CompanyGenerator.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocalSocket>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeView>

using namespace classictest;
using namespace vorlane;
using kordocs::rtCUS;
using kordocs::rtINV;
using platform::xml::Document;
using platform::xml::Node;

namespace {

constexpr int kWait = 60000;  // a loaded machine runs two processes here

class ClassicRoad : public ClassicTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(books.isValid());
    tools::companygen::Options options;
    options.seed = 31;
    options.size = 400;
    QString error;
    ASSERT_TRUE(tools::companygen::writeCompanyFile(company(), options, &error))
        << error.toStdString();
    qputenv("VORLANE_QB_STATE", books.filePath("qbstate.json").toUtf8());
    shell.context.setLinkClientFactory([] { return NewInterfaceClient(); });
    QDir().mkpath(app().TempXmlPath());  // where data views write their files
  }
  void TearDown() override {
    // The windows give their handles back, and the link server ends with the last one, so the
    // next test starts a server that reads its own state file.
    area.closeAllSubWindows();
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
          QLocalSocket probe;
          probe.connectToServer(korqbcom::wire::socketName());
          return !probe.waitForConnected(1000);
        },
        kWait));
    qunsetenv("VORLANE_QB_STATE");
  }

  // The accounting program runs with the company open and speaks these qbXML versions.
  void writeState(const QString& versions) {
    QFile state(books.filePath("qbstate.json"));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly | QIODevice::Truncate));
    state.write(QStringLiteral(R"({"running": true, "openCompany": "company.xml", "versions": [%1]})")
                    .arg(versions)
                    .toUtf8());
  }
  QString company() const { return books.filePath("company.xml"); }
  Document companyFile() const {
    QFile file(company());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return Document::parseBytes(file.readAll());
  }
  QString journal() const {
    QFile file(books.filePath("company.journal"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // The records of a kind in the company file, in file order.
  static QList<Node> records(const Document& doc, const QString& name) {
    QList<Node> out;
    for (const Node& node : doc.documentElement().getElementsByTagName(name)) out << node;
    return out;
  }
  // The element names of the type's text rows: what the word scan reads.
  QSet<QString> textNames(int type) {
    QSet<QString> names;
    for (const QBXMLTagPtr& row : *app().tagTable())
      if (row->Code() == type && row->DataType() == "STRTYPE")
        names << row->TagName().section('/', -1);
    return names;
  }
  bool waitComplete() {
    return QTest::qWaitFor(
        [this] { return !window->tmrCheck()->isActive() && !window->Filling(); }, kWait);
  }

  QTemporaryDir books;
};

}  // namespace

TEST_F(ClassicRoad, TwoWindowsEachListWhatAWordFilterOfTheCompanyFileFinds) {
  writeState("\"3.0\"");
  const QDate from(2003, 6, 1), to(2004, 6, 30);
  const Document doc = companyFile();
  QList<Node> invoices;
  for (const Node& invoice : records(doc, "InvoiceRet")) {
    const QDate date = QDate::fromString(invoice.childByPath(u"TxnDate").text(), Qt::ISODate);
    if (date >= from && date <= to) invoices << invoice;
  }
  ASSERT_GT(invoices.size(), 20);
  const int customers = int(records(doc, "CustomerRet").size());

  // Window 1: a blank search over invoices and customers, the range given backwards.
  auto all = newSearch("");
  include(*all, rtINV);
  include(*all, rtCUS);
  all->setDateFilter(kordocs::dfTRAN);
  all->setFromDate(ToAutomationDate(to.startOfDay()));
  all->setToDate(ToAutomationDate(from.startOfDay()));
  all->setMax(100000);
  QPointer<frmResults> first = open(std::move(all));
  EXPECT_EQ(first->windowTitle(), " (2003-06-01 and 2004-06-30)");

  // Window 2: two words, any matching, letter case ignored.
  const QString word1 = "bakery", word2 = "MARINE";
  auto words = newSearch(word1 + ", " + word2);
  include(*words, rtINV);
  words->setDateFilter(kordocs::dfTRAN);
  words->setFromDate(ToAutomationDate(from.startOfDay()));
  words->setToDate(ToAutomationDate(to.startOfDay()));
  words->setMax(100000);
  QPointer<frmResults> second = open(std::move(words));
  EXPECT_EQ(first->OwnerID(), 1);
  EXPECT_EQ(second->OwnerID(), 2);

  window = first;
  ASSERT_TRUE(waitComplete()) << item(1)->Message().toStdString();
  EXPECT_EQ(item(1)->Message(),
            QStringLiteral("%1/%1  Found %1 Done.").arg(invoices.size()));
  EXPECT_EQ(item(2)->Message(), QStringLiteral("%1/%1  Found %1 Done.").arg(customers));
  EXPECT_EQ(first->lblFile()->text(), "QuickBooks File in use " + company());
  EXPECT_EQ(first->Version(), "3.0");
  EXPECT_EQ(first->RecordIDByKey(*item(1), "k0"), invoices.first().childByPath(u"TxnID").text());

  // The independent filter: a text element of the invoice contains one of the words.
  const QSet<QString> names = textNames(rtINV);
  QStringList expected;
  for (int i = 0; i < invoices.size(); ++i) {
    bool found = false;
    for (const Node& element : invoices[i].getElementsByTagName("*"))
      found |= names.contains(element.name()) &&
               (element.text().contains(word1, Qt::CaseInsensitive) ||
                element.text().contains(word2, Qt::CaseInsensitive));
    if (found) expected << RowKey(i);
  }
  ASSERT_FALSE(expected.isEmpty()) << "the company file holds neither word";
  window = second;
  ASSERT_TRUE(waitComplete()) << item(1)->Message().toStdString();
  EXPECT_EQ(keys(0), expected);
  EXPECT_EQ(item(1)->Message(), QStringLiteral("%1/%1  Found %2 Done.")
                                    .arg(invoices.size())
                                    .arg(expected.size()));
  for (int row = 0; row < window->ListModel(0)->RowCount(); ++row) {
    const QString tip = window->ListModel(0)->RowAt(row).ToolTip;
    EXPECT_TRUE(tip.contains(word1, Qt::CaseInsensitive) || tip.contains(word2, Qt::CaseInsensitive))
        << tip.toStdString();
  }
}

TEST_F(ClassicRoad, ALeftClickIn30IsShownByTheAccountingProgram) {
  writeState("\"3.0\"");
  auto search = newSearch("");
  include(*search, rtINV);
  search->setMax(5);
  open(std::move(search));
  ASSERT_TRUE(waitComplete());
  QTreeView* view = window->lstView(0);
  const QString id = window->RecordIDByKey(*item(1), window->ListModel(0)->RowAt(2).Key);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(view->model()->index(2, 0)).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return journal().contains("DISPLAY"); }, kWait));
  EXPECT_TRUE(journal().contains("DISPLAY TxnDisplayModRq Invoice " + id)) << journal().toStdString();
}

// The accounting program answers with Max records at most: an answer cut there says so in the
// status box, one that holds fewer does not.
TEST_F(ClassicRoad, AnAnswerCutAtTheMaximumSaysTheListStopsThere) {
  writeState("\"3.0\"");
  const int invoices = int(records(companyFile(), "InvoiceRet").size());
  ASSERT_GT(invoices, 5);
  for (const int max : {invoices + 1, 5}) {
    SCOPED_TRACE(max);
    auto search = newSearch("");
    include(*search, rtINV);
    search->setMax(max);
    open(std::move(search));
    ASSERT_TRUE(waitComplete());
    const int listed = std::min(max, invoices);
    QString message = QStringLiteral("%1/%1  Found %1 Done.").arg(listed);
    if (max == 5) message += " The list stops at 5 records; there may be more (narrow the dates).";
    EXPECT_EQ(item(1)->Message(), message);
    EXPECT_EQ(window->txtStatus()->text(), message);
    // A bar too narrow for the text shows its start, and the whole text over the box.
    EXPECT_EQ(window->txtStatus()->toolTip(), message);
  }
  EXPECT_TRUE(vorlane::test::saveScreenshot(*sub, "frmResults-maximum"));
  sub->resize(900, 450);
  EXPECT_TRUE(vorlane::test::saveScreenshot(*sub, "frmResults-maximum-wide"));
}

TEST_F(ClassicRoad, SetToPrintChangesTheCompanyFileAndTheCells) {
  writeState("\"2.1\"");
  app().tagTable()->Item(QString::number(rtINV) + "//InvoiceRet/IsToBePrinted")->setSequence(9);
  app().setFastSetToPrint(true);  // the edit sequences sent must be the current ones
  auto search = newSearch("");
  include(*search, rtINV);
  search->setMax(6);
  open(std::move(search));
  ASSERT_TRUE(waitComplete());
  const int flag = column(0, "//InvoiceRet/IsToBePrinted");
  ASSERT_GE(flag, 0);
  ASSERT_EQ(window->ListModel(0)->RowCount(), 6);
  QStringList ids;
  for (int row = 0; row < 6; ++row)
    ids << window->RecordIDByKey(*item(1), window->ListModel(0)->RowAt(row).Key);

  const auto flagsInFile = [&] {
    QStringList flags;
    const Document doc = companyFile();
    for (const Node& invoice : records(doc, "InvoiceRet"))
      if (ids.contains(invoice.childByPath(u"TxnID").text()))
        flags << invoice.childByPath(u"IsToBePrinted").text();
    return flags;
  };
  for (const bool enable : {true, false, true}) {
    const QString text = enable ? "true" : "false";
    window->SetToPrint(enable, "Set All Invoices Listed To Print", "Please wait.");
    EXPECT_EQ(flagsInFile(), QStringList(6, text)) << enable;
    EXPECT_EQ(cells(0, flag), QStringList(6, text)) << enable;
  }
}

TEST_F(ClassicRoad, In21ALeftClickOpensTheDataViewWithItsNote) {
  writeState("\"2.1\"");
  auto search = newSearch("");
  include(*search, rtINV);
  search->setMax(3);
  open(std::move(search));
  ASSERT_TRUE(waitComplete());
  hubCalls.clear();
  QTreeView* view = window->lstView(0);
  const int before = area.subWindowList().size();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(view->model()->index(0, 0)).center());
  ASSERT_EQ(area.subWindowList().size(), before + 1);
  auto* report = qobject_cast<frmReport*>(area.subWindowList().last()->widget());
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->Old());  // the note that a newer QuickBooks would show the record
  EXPECT_EQ(RecordID(report->Record()), window->RecordIDByKey(*item(1), "k0"));
  EXPECT_TRUE(QFile::exists(report->XmlPath()));
  EXPECT_FALSE(journal().contains("DISPLAY"));
}

TEST_F(ClassicRoad, PrintMenusFollowTheVersionIn21) {
  writeState("\"2.1\"");
  auto search = newSearch("");
  include(*search, rtINV);
  search->setMax(2);
  open(std::move(search));
  ASSERT_TRUE(waitComplete());
  EXPECT_EQ(hubCalls.mid(hubCalls.lastIndexOf("ToPrintOff")),
            QStringList({"ToPrintOff", "InvoiceMenu1",
                         QStringLiteral("RequestType(11, 1, \"\", %1)").arg(window->OwnerID())}));
}

TEST_F(ClassicRoad, PrintMenusStayOffIn20) {
  writeState("\"1.0\", \"1.1\", \"2.0\"");
  auto search = newSearch("");
  include(*search, rtINV);
  search->setMax(2);
  open(std::move(search));
  ASSERT_TRUE(waitComplete());
  EXPECT_EQ(window->Version(), "2.0");
  EXPECT_EQ(hubCalls.mid(hubCalls.lastIndexOf("ToPrintOff")),
            QStringList({"ToPrintOff",
                         QStringLiteral("RequestType(11, 1, \"\", %1)").arg(window->OwnerID())}));
}

// Pictures for a person to look at, written to the build's screenshots folder, never compared.
TEST_F(ClassicRoad, Screenshots) {
  writeState("\"3.0\"");
  const QString folder = vorlane::test::screenshotFolder();
  auto search = newSearch("bakery marine", kordocs::wsANY);
  include(*search, rtINV);
  include(*search, rtCUS);
  search->setMax(100000);
  open(std::move(search));
  sub->resize(860, 480);
  EXPECT_TRUE(area.grab().save(folder + "/frmResults-busy.png"));
  ASSERT_TRUE(waitComplete());
  window->lstView(0)->header()->resizeSections(QHeaderView::ResizeToContents);
  EXPECT_TRUE(area.grab().save(folder + "/frmResults-filled.png"));
  window->txtInfo()->setText("marine");
  window->LayoutWindow();
  window->tabView()->setCurrentIndex(1);
  EXPECT_TRUE(area.grab().save(folder + "/frmResults-customers-typing.png"));
  // A right click opens the record in the data view beside it.
  QTreeView* view = window->lstView(1);
  QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                    view->visualRect(view->model()->index(0, 0)).center());
  area.tileSubWindows();
  EXPECT_TRUE(area.grab().save(folder + "/frmResults-dataview.png"));
}
