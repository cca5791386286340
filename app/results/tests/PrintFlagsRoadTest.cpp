// The results window over the real link server program and the accounting program's stand-in: a
// search completes without waiting on any tick, and the print flags of a listed invoice set
// through it change the company file, the list and the stored response.

#include "ResultsTestSupport.h"

#include "app/shell/LinkClient.h"
#include "platform/xml/XmlDocument.h"
#include "suite/linkserver/client/Wire.h"

#include <QFile>
#include <QTemporaryDir>

using namespace resultstest;
using namespace vorlane;

namespace {

class PrintFlagsRoad : public ResultsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(books.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_COMPANY), company()));
    QFile::setPermissions(company(), QFile::ReadOwner | QFile::WriteOwner);
    QFile state(books.filePath("qbstate.json"));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write(R"({"running": true, "openCompany": "sample-company.xml"})");
    state.close();
    qputenv("VORLANE_QB_STATE", books.filePath("qbstate.json").toUtf8());
    shell.context.setLinkClientFactory([] { return NewInterfaceClient(); });
  }
  // The window's handle goes, and with the last handle the link server program.
  void TearDown() override {
    if (window) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qunsetenv("VORLANE_QB_STATE");
  }

  QString company() const { return books.filePath("sample-company.xml"); }
  // The invoice's print flag and edit sequence in the company file as it is now.
  QPair<QString, QString> stored(const QString& txnID) const {
    QFile file(company());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const platform::xml::Document doc = platform::xml::Document::parseBytes(file.readAll());
    for (const platform::xml::Node& record : doc.documentElement().getElementsByTagName("InvoiceRet"))
      if (record.childByPath(u"TxnID").text() == txnID)
        return {record.childByPath(u"IsToBePrinted").text(), record.childByPath(u"EditSequence").text()};
    return {};
  }

  // Lists three invoices with their print flags; the TxnIDs of the rows, in list order.
  void listThreeInvoices(QStringList& ids) {
    search.setMax(3);
    include(kordocs::rtINV, {"//InvoiceRet/RefNumber", "//InvoiceRet/IsToBePrinted"});
    open();
    ASSERT_TRUE(waitDone(60000));
    ASSERT_EQ(window->ListModel(0)->RowCount(), 3) << item(1)->Message().toStdString();
    for (const QString& key : keys(0)) ids << window->RecordIDByKey(*item(1), key);
  }

  QTemporaryDir books;
};

}  // namespace

// The link server's ticks and the window's check are all an hour apart: a search of three types
// still lists its records and completes.
TEST_F(PrintFlagsRoad, ASearchCompletesWithoutWaitingOnAnyTick) {
  search.setMax(4);
  include(kordocs::rtINV, {"//InvoiceRet/RefNumber"});
  include(kordocs::rtCUS, {"//CustomerRet/FullName"});
  include(kordocs::rtBILL, {"//BillRet/RefNumber"});
  qputenv(korqbcom::wire::kFallbackVariable, "3600000");
  open(false);  // its handle starts the link server
  qunsetenv(korqbcom::wire::kFallbackVariable);
  window->tmrCheck()->setInterval(3'600'000);
  window->Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 60000))
      << item(1)->Message().toStdString();
  for (int list = 0; list < 3; ++list)
    EXPECT_EQ(window->ListModel(list)->RowCount(), 4) << item(list + 1)->Message().toStdString();
}

TEST_F(PrintFlagsRoad, AnInvoicesPrintFlagChangesInTheCompanyFile) {
  QStringList ids;
  ASSERT_NO_FATAL_FAILURE(listThreeInvoices(ids));
  const QString target = stored(ids[0]).first == "true" ? "false" : "true";
  window->SetToPrint(target == "true", "Set All Invoices Listed To Print", "Please wait ...");

  EXPECT_TRUE(shell.dialogs->messages.isEmpty())
      << shell.dialogs->messages.value(0).Message.toStdString();
  EXPECT_EQ(cells(0, 1), QStringList({target, target, target}));
  for (int row = 0; row < 3; ++row) {
    const auto [flag, sequence] = stored(ids[row]);
    EXPECT_EQ(flag, target) << ids[row].toStdString();
    const platform::xml::Document record = window->RecordNodeByKey(*item(1), keys(0)[row]);
    EXPECT_EQ(record.documentElement().childByPath(u"IsToBePrinted").text(), target);
    EXPECT_EQ(record.documentElement().childByPath(u"EditSequence").text(), sequence);
  }
}

TEST_F(PrintFlagsRoad, ARefusedRowKeepsItsFlagAndOneNoticeTellsHowManyChanged) {
  app().setFastSetToPrint(true);  // the edit sequences of the list are sent as they are
  QStringList ids;
  ASSERT_NO_FATAL_FAILURE(listThreeInvoices(ids));
  const auto [before, sequence] = stored(ids[1]);
  const QString target = before == "true" ? "false" : "true";

  // Somebody changes the second invoice meanwhile: the list's edit sequence is out of date.
  QFile file(company());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  const qsizetype at = text.indexOf("<TxnID>" + ids[1] + "</TxnID>");
  ASSERT_GE(at, 0);
  const qsizetype value = text.indexOf("<EditSequence>" + sequence + "</EditSequence>", at) +
                          QStringLiteral("<EditSequence>").size();
  ASSERT_GT(value, at);
  text.insert(value, "1");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
  file.close();

  window->SetToPrint(target == "true", "Set All Invoices Listed To Print", "Please wait ...");

  EXPECT_EQ(stored(ids[0]).first, target);
  EXPECT_EQ(stored(ids[1]).first, before);
  EXPECT_EQ(stored(ids[2]).first, target);
  EXPECT_EQ(cells(0, 1), QStringList({target, before, target}));
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Set All Invoices Listed To Print");
  EXPECT_EQ(shell.dialogs->messages[0].Message,
            "2 of 3 listed records were changed. The reasons the others were not are in the "
            "error log.");
  // And there they are.
  const std::unique_ptr<LinkClient> reader = NewInterfaceClient();
  QFile log(reader->LogFile());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
  EXPECT_TRUE(log.readAll().contains("out-of-date"));
}
