// A results window filling its list from one large invoice response (the request processor
// stand-in's answer over a generated company file, as bench_searchroad reads it), with its list
// view shown under the offscreen platform. The response is handed to the window as its link-
// server handle's Response event; from then on the window fills in slices from the event loop.
//
// Printed per search: the time from the event to the list being done, records per second, and the
// longest stall of the event loop meanwhile, as a 10 ms heartbeat timer sees it. With no rules
// every record is listed, and the list is then sorted by a column.
//
// A plain timing harness, one run per search; the stand-in's answer is built once.

#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject2.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/BusyPane.h"
#include "app/shell/LinkClient.h"
#include "app/shell/ShellContext.h"
#include "korcom01/Enums.h"
#include "kordocs/Documents.h"
#include "kordocs/EnumStrings.h"
#include "platform/requestprocessor/RequestProcessor.h"
#include "tools/companygen/CompanyGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

using namespace vorlane;
using namespace korcom01;

namespace {

// The stand-in's answer to an invoice query with line items over a generated company file of
// `invoices` invoices: the same company file and request as bench_searchroad's.
QString invoiceResponse(int invoices) {
  using namespace platform::requestprocessor;
  QTemporaryDir dir;
  tools::companygen::Options options;
  options.seed = 20040101;
  options.size = 1000;
  options.invoices = invoices;
  QString error;
  if (!tools::companygen::writeCompanyFile(dir.filePath(QStringLiteral("company.xml")), options,
                                           &error))
    qFatal("%s", qPrintable(error));
  QFile state(dir.filePath(QStringLiteral("qbstate.json")));
  if (!state.open(QIODevice::WriteOnly)) qFatal("cannot write the state file");
  state.write(R"({"running": true, "openCompany": "company.xml"})");
  state.close();
  Result result;
  std::unique_ptr<RequestProcessor> processor = CreateRequestProcessor(state.fileName(), result);
  QString ticket;
  QString response;
  if (!processor ||
      !processor->OpenConnection(QStringLiteral("bench"), QStringLiteral("Vorlane")).ok() ||
      !processor->BeginSession(QString(), 2, ticket).ok() ||
      !processor
           ->ProcessRequest(ticket,
                            QStringLiteral("<?xml version=\"1.0\"?><?qbxml version=\"3.0\"?>"
                                           "<QBXML><QBXMLMsgsRq onError=\"stopOnError\">"
                                           "<InvoiceQueryRq requestID=\"1\">"
                                           "<MaxReturned>%1</MaxReturned>"
                                           "<IncludeLineItems>1</IncludeLineItems>"
                                           "<OwnerID>0</OwnerID></InvoiceQueryRq>"
                                           "</QBXMLMsgsRq></QBXML>")
                                .arg(invoices),
                            response)
           .ok())
    qFatal("the stand-in gave no answer");
  processor->EndSession(ticket);
  processor->CloseConnection();
  return response;
}

// A handle that only hands the window what the benchmark raises.
class BenchClient : public LinkClient {
 public:
  int OwnerID() override { return mOwner; }
  void setOwnerID(int value) override { mOwner = value; }
  void AddRequest(double, double, kordocs::DateFilterTypes, int, const QString&, const QString&,
                  const QString&, kordocs::RequestTypes) override {}
  void InteractiveShow(const QString&, kordocs::RequestTypes, const QString&,
                       const QString&) override {}
  QString SetToPrint(kordocs::RequestTypes, const QString&, const QString&, bool, short,
                     bool) override {
    return {};
  }
  void setForErrorLog(bool) override {}
  QString LogFile() override { return {}; }
  void ClearLog() override {}
  bool UseErrorLog() override { return false; }
  void setUseErrorLog(bool) override {}
  korqbcom::CallError LastError() const override { return {}; }

 private:
  int mOwner = 0;
};

enum Rules { GlobalRules, FieldRules, NoRules };

// The search of bench_searchroad: global rules {number > 9500 and < 9600} or {text contains
// "bakery"}, or the invoices' own field rules {customer starts with B and subtotal > 500}, or none.
void defineSearch(AppContext& context, SearchObject2& search, Rules rules) {
  QBXMLTags& tags = *context.tagTable();
  if (rules == GlobalRules) {
    Examinor* band = search.Examinors().Add();
    band->Criteria().Add(tcGREATERTHAN, tctNUMBER)->NumberCompare().setValue(9500);
    band->Criteria().Add(tcLESSTHAN, tctNUMBER)->NumberCompare().setValue(9600);
    search.Examinors().Add()->Criteria().Add(tcCONTAINS, tctTEXT)->TextCompare().setValue(
        QStringLiteral("bakery"));
  }
  IncItem* invoices = search.IncludeItems().Add(QStringLiteral("InvoiceQueryRq"), kordocs::rtINV);
  for (const QBXMLTagPtr& row : tags.RequestHeaders(kordocs::rtINV))
    invoices->DisplayColumns().Add(row, QString());
  if (rules == FieldRules) {
    FieldCriteria& group = invoices->FieldExaminors().Add()->FieldCriteria();
    group.Add(tags.Item(QStringLiteral("11//InvoiceRet/CustomerRef/FullName")), tcSTARTSWITH)
        ->TextCompare()
        .setValue(QStringLiteral("B"));
    group.Add(tags.Item(QStringLiteral("11//InvoiceRet/Subtotal")), tcGREATERTHAN)
        ->NumberCompare()
        .setValue(500);
  } else if (rules == GlobalRules) {
    for (const QBXMLTagPtr& row : tags)
      if (row->Code() == kordocs::rtINV && search.Examinors().ReferencesDataType(row->DataType()))
        invoices->SearchColumns().Add(row);
  }
}

// Runs the event loop until `done`, and tells the longest gap between two heartbeats.
qint64 runUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QElapsedTimer since;
  qint64 longest = 0;
  QTimer heartbeat;
  heartbeat.setTimerType(Qt::PreciseTimer);
  heartbeat.setInterval(10);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    longest = std::max(longest, since.restart());
    if (done()) loop.quit();
  });
  since.start();
  heartbeat.start();
  loop.exec();
  return std::max(longest, since.elapsed());
}

BenchClient* gLastClient = nullptr;  // the handle the factory made last

void measure(ShellContext& shell, QMdiArea& area, const QString& response, int invoices,
             Rules rules) {
  auto* window = new frmSearchResults(shell);
  defineSearch(shell.app(), window->SearchObject(), rules);
  QMdiSubWindow* sub = area.addSubWindow(window);
  sub->resize(900, 600);
  sub->show();
  window->SetDisplay();
  window->Start();
  QElapsedTimer settle;  // shown and painted before the clock starts
  settle.start();
  runUntil([&] { return settle.elapsed() > 200; });

  IncItem* item = window->SearchObject().IncludeItems().Item(1);
  QElapsedTimer clock;
  clock.start();
  emit gLastClient->Response(kordocs::rtINV, response, QStringLiteral("InvoiceQueryRq"),
                             QStringLiteral("3.0"));
  const qint64 stall = runUntil([&] { return item->Done() && !window->Filling(); });
  const double seconds = clock.nsecsElapsed() / 1e9;
  const char* name = rules == GlobalRules ? "global" : rules == FieldRules ? "field" : "none";
  std::printf("%8d  %-6s %8.2f %10.0f %9lld %8d", invoices, name, seconds, invoices / seconds,
              static_cast<long long>(stall), window->ListModel(0)->RowCount());

  if (rules == NoRules) {
    // Sorting every record by the customer's name, then back by the first column.
    QElapsedTimer sortClock;
    qint64 slowest = 0;
    for (int column : {3, 0}) {
      sortClock.start();
      window->ListModel(0)->SortByClick(column);
      QCoreApplication::processEvents();  // the view lays itself out again and paints
      slowest = std::max(slowest, sortClock.elapsed());
    }
    std::printf(" %9lld", static_cast<long long>(slowest));
  }
  std::printf("   %s\n", qPrintable(item->Message()));
  std::fflush(stdout);
  sub->close();
  runUntil([] { return true; });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("VORLANE_HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  QList<int> sizes = {100000};
  if (args.size() > 1) {
    sizes.clear();
    for (qsizetype i = 1; i < args.size(); ++i) sizes << args[i].toInt();
  }

  ShellContext shell(QStringLiteral("vorlane-bench"));
  shell.app().CreateProcessObjects();
  shell.app().FillLookupLists();
  QBXMLTags& tags = shell.app().CreateTagTable();
  const QStringList rows =
      kordocs::Documents().ControlFile(kordocs::CallerCode).split(QLatin1Char('\r'));
  for (qsizetype at = 1; at < rows.size(); ++at) {
    const QStringList f = rows[at].split(QLatin1Char('\t'));
    if (f.size() < 15 || f[0].toInt() != kordocs::rtINV) continue;
    QBXMLTagPtr row = tags.Add(f[0].toInt(), f[1], f[2].toInt(), f[2].toInt(), f[4], f[5],
                               f[6].toInt(), f[7], f[8] == QLatin1String("TRUE"), f[9], f[14], 0);
    row->setUserHeading(row->DefaultHeading());
  }
  shell.setLinkClientFactory([] {
    auto client = std::make_unique<BenchClient>();
    gLastClient = client.get();
    return client;
  });

  QMdiArea area;
  area.resize(1000, 700);
  area.show();

  std::printf("invoices  rules   done s  records/s  stall ms     rows  sort ms   message\n");
  for (int invoices : sizes) {
    const QString response = invoiceResponse(invoices);
    for (Rules rules : {GlobalRules, FieldRules, NoRules})
      measure(shell, area, response, invoices, rules);
  }
  return 0;
}
