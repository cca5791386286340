#pragma once

// The main window with its search console over a new database, its link-server handles real,
// for the tests that run searches through the link server program.

#include "ConsoleTestHost.h"

#include "app/console/DateControl.h"
#include "app/console/SearchConsole.h"
#include "app/database/IOManager.h"
#include "app/model/IncItem.h"
#include "app/model/SearchObject2.h"
#include "app/results/ResultsListModel.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/LinkClient.h"
#include "app/shell/frmMain.h"
#include "app/shell/frmPopUp.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/xml/XmlDocument.h"
#include "tools/companygen/CompanyGenerator.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace consoletest {

// Sets an environment variable for one scope.
class EnvGuard {
 public:
  EnvGuard(const char* name, const QByteArray& value)
      : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~EnvGuard() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

 private:
  const char* m_name;
  QByteArray m_old;
  bool m_had;
};

// A generated company file, from 2003 on, open in the running accounting program's stand-in, in a
// folder of its own: the state file's path, or "" with the reason in `error`.
struct GeneratedCompany {
  GeneratedCompany(std::uint64_t seed, int size, int years = 3) {
    tools::companygen::Options options;
    options.seed = seed;
    options.size = size;
    options.years = years;
    state = tools::companygen::writeRunningCompany(books.path(), options, &error);
  }

  QTemporaryDir books;
  QString state;
  QString error;
};

// A generated company over 2003 and 2004, open in the stand-in for as long as this lives, with
// the stand-in's state given as JSON: what it has open, and delays and failures injected into its
// calls.
struct RunningCompany {
  RunningCompany(std::uint64_t seed, const QByteArray& state)
      : generated(seed, 60, 2), variable("VORLANE_QB_STATE", generated.state.toUtf8()) {
    EXPECT_FALSE(generated.state.isEmpty()) << generated.error.toStdString();
    QFile file(generated.state);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(state) == state.size())
        << "the state file could not be written";
  }
  QString companyFile() const { return generated.books.filePath("company.xml"); }

  GeneratedCompany generated;
  EnvGuard variable;
};

// The stand-in's state for a pop-up during a print batch. Sessions: 1 lists the invoices; 2 to 5,
// a bills search's tries (two for the batch, two for its request), fail after a while on a damaged
// company file; 6 is the print batch, which takes a few seconds to begin.
inline constexpr char kBillsFailDuringBatch[] = R"({"running": true, "openCompany": "company.xml",
    "delays": [{"operation": "BeginSession", "call": 2, "ms": 1500},
               {"operation": "BeginSession", "call": 6, "ms": 3000}],
    "failures": [{"operation": "BeginSession", "call": 2, "hresult": -2147220477},
                 {"operation": "BeginSession", "call": 3, "hresult": -2147220477},
                 {"operation": "BeginSession", "call": 4, "hresult": -2147220477},
                 {"operation": "BeginSession", "call": 5, "hresult": -2147220477}]})";

// Answers the main window's pop-up while this lives: once it is up, the user reads it for a
// second, then `Answer` makes the user's input (a click on its OK, queued). A pop-up that takes
// none is closed for the user after 8 s, and `unanswered` says so.
class PopUpAnswerer {
 public:
  PopUpAnswerer(vorlane::frmMain& window, std::function<void(vorlane::frmPopUp&)> Answer) {
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this, &window, Answer = std::move(Answer)] {
      vorlane::frmPopUp* popUp = window.PopUpWindow();
      if (!popUp || QApplication::activeModalWidget() != popUp || !popUp->isVisible()) return;
      if (shown.isEmpty()) {
        shown = popUp->txtMessage()->toPlainText();
        m_upFor.start();
        QTimer::singleShot(1000, popUp, [popUp, Answer] { Answer(*popUp); });
      } else if (m_upFor.elapsed() > 8000) {
        unanswered = true;
        popUp->done(0);
        m_upFor.start();
      }
    });
    m_poll.start();
  }

  QString shown;  // the message of the first pop-up; "" while none came
  bool unanswered = false;

 private:
  QTimer m_poll;
  QElapsedTimer m_upFor;
};

// The invoices of the company file whose print flag is set, by TxnID, as the file is now.
inline QSet<QString> invoicesToPrint(const QString& companyFile) {
  QFile file(companyFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const platform::xml::Document doc = platform::xml::Document::parseBytes(file.readAll());
  QSet<QString> flagged;
  for (const platform::xml::Node& record : doc.documentElement().getElementsByTagName("InvoiceRet"))
    if (record.childByPath(u"IsToBePrinted").text() == QLatin1String("true"))
      flagged << record.childByPath(u"TxnID").text();
  return flagged;
}

// The TxnIDs of the records listed in the window's first list.
inline QSet<QString> listedIDs(vorlane::frmSearchResults& results) {
  const vorlane::ResultsListModel* listed = results.ListModel(0);
  vorlane::IncItem* item = results.SearchObject().IncludeItems().Item(1);
  QSet<QString> ids;
  for (int row = 0; row < listed->RowCount(); ++row)
    ids << results.RecordIDByKey(*item, listed->RowAt(row).Key);
  return ids;
}

// Ticks exactly these request types in the console.
inline void tickOnly(vorlane::SearchConsole& console, const QList<int>& types) {
  QTest::mouseClick(console.cmdClear(), Qt::LeftButton);
  for (const int type : types)
    QTest::mouseClick(console.lstView()->lstView()->viewport(), Qt::LeftButton, {},
                      rowTextPoint(*console.lstView(), type));
  ASSERT_EQ(console.lstView()->SelectCount(), types.size());
}

// The main window with its search console over a new database; its link-server handles are real.
struct LinkedMainWindow {
  explicit LinkedMainWindow(const char* name) : shell(name) {
    shell.context.settings().removeAll();
    shell.context.setLinkClientFactory([] { return vorlane::NewInterfaceClient(); });
    EXPECT_TRUE(shell.context.CreateIOManager().CheckDatabase(
        home.filePath(QString::fromLatin1(name) + QStringLiteral(".vl3"))));
    console = new vorlane::SearchConsole(shell.context);
    window = std::make_unique<vorlane::frmMain>(shell.context, console);
    window->resize(1200, 860);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // Lists the invoices of 2003 and 2004 from the console (listInvoices below).
  void listInvoices(QPointer<vorlane::frmSearchResults>& results);

  vorlane::shelltest::TestShell shell;
  QTemporaryDir home;
  vorlane::SearchConsole* console = nullptr;  // the window's
  std::unique_ptr<vorlane::frmMain> window;
};

inline vorlane::frmSearchResults* newestResults(vorlane::frmMain& window) {
  const QList<QMdiSubWindow*> children = window.mdiArea()->subWindowList();
  return children.isEmpty() ? nullptr
                            : qobject_cast<vorlane::frmSearchResults*>(children.last()->widget());
}

// Searches the invoices of 2003 and 2004 from the console and waits until their window has listed
// some; `results` is that window.
inline void listInvoices(vorlane::SearchConsole& console, vorlane::frmMain& window,
                         QPointer<vorlane::frmSearchResults>& results) {
  console.datView()->setFromDate(QDate(2003, 1, 1));
  console.datView()->setToDate(QDate(2004, 12, 31));
  ASSERT_NO_FATAL_FAILURE(tickOnly(console, {11}));
  QTest::mouseClick(console.cmdSearch(), Qt::LeftButton);
  results = newestResults(window);
  ASSERT_TRUE(results);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return results->SearchObject().IncludeItems().AllDone() && !results->Filling(); },
      120000));
  ASSERT_GT(results->ListModel(0)->RowCount(), 0);
  ASSERT_TRUE(window.mnuTools(1)->isEnabled());
}

inline void LinkedMainWindow::listInvoices(QPointer<vorlane::frmSearchResults>& results) {
  consoletest::listInvoices(*console, *window, results);
}

}  // namespace consoletest
