#include "ConsoleTestHost.h"

#include "app/console/ConsoleSettings.h"
#include "app/console/DateControl.h"
#include "app/console/SavedSearches.h"
#include "app/console/SearchConsole.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/JoinedButton.h"

#include <QDateEdit>
#include <QLabel>

#include <gtest/gtest.h>

using namespace vorlane;
using platform::widgets::JoinedButton;

namespace {

class Console : public ::testing::Test {
 protected:
  Console() {
    settings().removeSection(QStringLiteral("Console"));
    consoletest::fillTagTable(shell.context.app());
  }
  platform::settings::Settings& settings() { return shell.context.settings(); }
  void put(const QString& key, const QString& value) { settings().setValue(QStringLiteral("Console"), key, value); }
  QList<int> ticked() const {
    QList<int> types;
    for (int row = 0; row < console->lstView()->RowCount(); ++row)
      if (console->lstView()->RowTicked(row)) types << console->lstView()->RowRequestType(row);
    return types;
  }
  void start() {
    console = std::make_unique<SearchConsole>(shell.context);
    console->InitControl();
    console->resize(console->width(), 700);
    console->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(console.get()));
  }

  shelltest::TestShell shell;
  std::unique_ptr<SearchConsole> console;
};

TEST_F(Console, AFirstStartShowsTheDefaults) {
  start();
  RequestControl* list = console->lstView();
  ASSERT_EQ(list->RowCount(), 34);
  EXPECT_EQ(list->FindRow(QStringLiteral("ItemQueryRq")), -1);
  EXPECT_EQ(list->RowRequestType(0), 1);
  EXPECT_EQ(list->RowRequestType(33), 35);
  EXPECT_EQ(list->RowTitle(list->FindRow(QStringLiteral("InvoiceQueryRq"))), "Invoices");
  EXPECT_EQ(ticked(), QList<int>({2, 4, 11}));
  EXPECT_EQ(list->RequestSearchRules().Count(), 34);
  EXPECT_FALSE(list->Changed());
  EXPECT_EQ(console->datView()->FromDate(), QDate::currentDate());
  EXPECT_EQ(console->datView()->ToDate(), QDate::currentDate());
  EXPECT_EQ(console->datView()->DateFilterType(), 1);
  EXPECT_EQ(console->lblCaption()->text(), "");

  EXPECT_EQ(list->Caption(), "Transactions and Lists");
  EXPECT_EQ(console->tvwView()->Caption(), "Saved Search Rule Sets");
  EXPECT_EQ(console->datView()->Caption(), "Date Range for QuickBooks Data");

  const struct {
    JoinedButton* button;
    const char* caption;
    const char* tip;
    bool visible;
    bool enabled;
  } buttons[] = {{console->cmdSearch(), "", "Submit search request", true, true},
                 {console->cmdSave(), "", "Save search rule(s)", true, false},
                 {console->cmdClear(), "Clear", "Clear search all search rules", true, true},
                 {console->cmdMore(), "More", "Add a search rule", true, true},
                 {console->cmdLess(), "Less", "Remove last search rule", true, false},
                 {console->cmdOK(), "OK", "", false, true},
                 {console->cmdCancel(), "Cancel", "", false, true}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button->objectName().toStdString());
    EXPECT_EQ(b.button->Caption(), b.caption);
    EXPECT_EQ(b.button->toolTip(), b.tip);
    EXPECT_EQ(b.button->isVisible(), b.visible);
    EXPECT_EQ(b.button->isEnabled(), b.enabled);
    EXPECT_EQ(b.button->font().family(), "Verdana");
  }
  EXPECT_FALSE(console->cmdSearch()->icon().isNull());
  EXPECT_EQ(console->lblCaption()->font().family(), "Verdana");
}

TEST_F(Console, OddStoredValuesStartCleanly) {
  put(QStringLiteral("include_2"), QStringLiteral("true"));
  put(QStringLiteral("include_4"), QStringLiteral("FALSE"));
  put(QStringLiteral("include_5"), QStringLiteral("maybe"));
  put(QStringLiteral("include_11"), QStringLiteral("maybe"));
  put(QStringLiteral("include_35"), QStringLiteral("True"));
  put(QStringLiteral("fromdate"), QStringLiteral("not a date"));
  put(QStringLiteral("todate"), QStringLiteral("2004-09-30"));
  put(QStringLiteral("datefilter"), QStringLiteral("two"));
  start();
  EXPECT_EQ(ticked(), QList<int>({2, 11, 35}));
  EXPECT_EQ(console->datView()->dtpFrom()->date(), QDate::currentDate());
  EXPECT_EQ(console->datView()->dtpTo()->date(), QDate(2004, 9, 30));
  EXPECT_EQ(console->datView()->DateFilterType(), 1);

  put(QStringLiteral("datefilter"), QStringLiteral("2"));
  console->InitControl();
  EXPECT_EQ(console->lstView()->RowCount(), 34);
  EXPECT_EQ(console->datView()->DateFilterType(), 2);
}

TEST_F(Console, ClearEmptiesTheConsoleButKeepsDatesAndSettings) {
  put(QStringLiteral("todate"), QStringLiteral("2004-09-30"));
  start();
  console->SearchObject().setName(QStringLiteral("Large bills"));
  console->lblCaption()->setText(QStringLiteral("Large bills"));
  console->cmdSave()->setEnabled(true);
  const QString before = QString::fromUtf8([&] {
    QFile file(settings().fileName());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }());

  QTest::mouseClick(console->cmdClear(), Qt::LeftButton);
  EXPECT_TRUE(ticked().isEmpty());
  EXPECT_EQ(console->SearchObject().Name(), "");
  EXPECT_EQ(console->lblCaption()->text(), "");
  EXPECT_FALSE(console->cmdSave()->isEnabled());
  EXPECT_EQ(console->datView()->dtpTo()->date(), QDate(2004, 9, 30));
  QFile file(settings().fileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), before);
}

TEST_F(Console, LaysOutTheListsSideBySideAndTheButtonsInOneRow) {
  start();
  const int sw = console->width();
  EXPECT_GE(sw, console->datView()->minimumSizeHint().width());
  const QRect list = console->lstView()->geometry();
  const QRect sets = console->tvwView()->geometry();
  const int half = qRound(sw * 0.99 / 2);
  EXPECT_NEAR(list.width(), half, 1);
  EXPECT_EQ(sets.width(), list.width());
  EXPECT_EQ(list.left(), 0);
  EXPECT_EQ(sets.right(), sw - 1);
  EXPECT_EQ(sets.top(), list.top());
  EXPECT_EQ(console->lstView()->mapTo(console.get(), QPoint(0, 0)).y(), console->lblCaption()->height());

  const auto at = [&](JoinedButton* b) { return b->mapTo(console.get(), QPoint(0, 0)); };
  const int row = console->height() - console->cmdSearch()->height();
  for (JoinedButton* b : {console->cmdMore(), console->cmdLess(), console->cmdClear(), console->cmdSave(),
                          console->cmdSearch()})
    EXPECT_EQ(at(b).y(), row) << b->objectName().toStdString();
  EXPECT_EQ(at(console->cmdMore()).x(), 0);
  EXPECT_EQ(at(console->cmdLess()).x(), console->cmdMore()->width());
  EXPECT_EQ(at(console->cmdSearch()).x() + console->cmdSearch()->width(), sw);
  EXPECT_EQ(at(console->cmdSave()).x() + console->cmdSave()->width(), at(console->cmdSearch()).x());
  EXPECT_NEAR(at(console->cmdClear()).x() + console->cmdClear()->width() / 2.0, sw / 2.0, 1);
  EXPECT_EQ(at(console->cmdOK()).x(), at(console->cmdCancel()).x() + console->cmdCancel()->width());
  EXPECT_NEAR(at(console->cmdCancel()).x(), sw / 2.0 - 1.15 * console->cmdCancel()->width(), 1);
  EXPECT_GT(at(console->cmdCancel()).x(), at(console->cmdLess()).x() + console->cmdLess()->width());
}

}  // namespace
