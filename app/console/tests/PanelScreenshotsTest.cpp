// Pictures of the console's panels in a test host, for a person to look at; written to the
// build's screenshots folder, never compared.

#include "ConsoleTestHost.h"

#include "app/console/DateControl.h"
#include "app/console/SavedSearches.h"
#include "app/database/IOManager.h"
#include "app/model/SearchObject2.h"
#include "testsupport/Screenshots.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vorlane;

using vorlane::test::showAndSaveScreenshot;

// The tag table is filled first, and the request rows and saved sets below take their names from
// the app's enumStrings.
TEST(Screenshots, ConsolePanels) {
  shelltest::TestShell shell;
  AppContext& app = shell.context.app();
  consoletest::fillTagTable(app);

  RequestControl requests(app);
  requests.setCaption(QStringLiteral("Transactions and Lists"));
  // Fills the host's rows with request types 2, 4 and 11 ticked, three ticks in all, as
  // RequestList's first test checks.
  consoletest::fillRows(requests, *app.enumStrings(), {2, 4, 11});
  requests.resize(300, 760);
  showAndSaveScreenshot(requests, QStringLiteral("RequestControl"));

  DateControl dates;
  dates.setCaption(QStringLiteral("Date Range for QuickBooks Data"));
  dates.setFromDate(QDate(2004, 9, 30));
  dates.setToDate(QDate(2004, 12, 31));
  dates.resize(dates.minimumSizeHint().width(), 10);
  showAndSaveScreenshot(dates, QStringLiteral("DateControl"));

  QTemporaryDir dir;
  IOManager& io = shell.context.CreateIOManager();
  // CheckDatabase takes the file's path and OpenDatabase opens it; the sets are saved only after
  // both succeed.
  ASSERT_TRUE(io.CheckDatabase(dir.filePath(QStringLiteral("shots.vl3"))));
  ASSERT_TRUE(io.OpenDatabase());
  const struct {
    const char* name;
    const char* description;
    QList<int> types;
  } sets[] = {{"Large bills", "Bills and checks over 500", {2, 4}},
              {"Open invoices", "", {11, 7, 19}},
              {"Vendors in Ohio", "", {22}}};
  for (const auto& s : sets) {
    SearchObject2 set;
    set.setName(QString::fromUtf8(s.name));
    set.setDescription(QString::fromUtf8(s.description));
    for (int type : s.types)
      set.IncludeItems().Add(app.enumStrings()->QueryName(kordocs::RequestTypes(type)), type);
    ASSERT_TRUE(io.SaveSearchObject(&set));
  }
  SavedSearches saved(app);
  saved.setCaption(QStringLiteral("Saved Search Rule Sets"));
  saved.setIOManager(&io);
  // setIOManager fills the tree from io, so the two top-level items are expanded only after it.
  saved.tvwView()->topLevelItem(0)->setExpanded(true);
  saved.tvwView()->topLevelItem(1)->setExpanded(true);
  saved.resize(300, 260);
  showAndSaveScreenshot(saved, QStringLiteral("SavedSearches"));
}
