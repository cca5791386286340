/*
 * Checks a new SearchObject's defaults, how Caption shows the search words and the date range,
 * when AddSearch appends text, and that the setters store what they are given. Dates come from the
 * day helper, so each expected value is the same automation-date double the object stores.
 */
#include "app/model/AutomationDate.h"
#include "app/model/SearchObject.h"

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

// Midnight of the given date as an automation date, the form FromDate and ToDate hold; tests
// compare against this rather than literal doubles.
double day(int year, int month, int dayOfMonth) {
  return ToAutomationDate(QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0)));
}

}  // namespace

TEST(SearchObject, NewDefinition) {
  SearchObject search;
  EXPECT_EQ(search.IncludeItems().Count(), 0);
  EXPECT_EQ(search.Search(), QString());
  EXPECT_EQ(search.FromDate(), 0.0);
  EXPECT_EQ(search.ToDate(), 0.0);
  EXPECT_EQ(search.DateFilter(), 0);
  EXPECT_EQ(search.Max(), 0);
  EXPECT_EQ(search.WordScan(), 0);
  EXPECT_EQ(search.DataColumn(), nullptr);
  // A zero date formats as the automation-date epoch, which is also what the default caption shows
  // after its leading blank.
  EXPECT_EQ(search.FormatFrom(), QStringLiteral("1899-12-30"));
  // Empty words give a caption that begins with a blank.
  EXPECT_EQ(search.Caption(), QStringLiteral(" 1899-12-30"));
}

// A range given backwards is swapped in the object itself when Caption is built: after the call,
// FromDate and ToDate hold the earlier and later day.
TEST(SearchObject, CaptionOrdersTheRangeForGood) {
  SearchObject search;
  search.setSearch(QStringLiteral("smith"));
  search.setFromDate(day(2004, 3, 31));
  search.setToDate(day(2004, 1, 1));
  EXPECT_EQ(search.Caption(), QStringLiteral("smith (2004-01-01 and 2004-03-31)"));
  EXPECT_EQ(search.FromDate(), day(2004, 1, 1));
  EXPECT_EQ(search.ToDate(), day(2004, 3, 31));
  EXPECT_EQ(search.FormatTo(), QStringLiteral("2004-03-31"));

  // Equal from and to dates give a caption with a single date and no parentheses.
  search.setSearch(QStringLiteral("acme"));
  search.setFromDate(day(2004, 2, 15));
  search.setToDate(day(2004, 2, 15));
  EXPECT_EQ(search.Caption(), QStringLiteral("acme 2004-02-15"));
}

TEST(SearchObject, AddSearchAppendsNewTextUntrimmed) {
  struct Case {
    QString search;
    int wordScan;
    QString text;
    bool added;
    QString after;
  };
  // In these cases, wordScan 1 and 3 reject text equal to a word already present regardless of
  // letter case, while 2 and 4 only reject an exact match. Blank or null text is never added.
  // Accepted text is appended after one blank, untrimmed, even to an empty search, which is how "
  // acme" and "x  acme " arise.
  const Case cases[] = {
      {QStringLiteral("smith"), 0, QStringLiteral("   "), false, QStringLiteral("smith")},
      {QStringLiteral("smith"), 0, QString(), false, QStringLiteral("smith")},
      {QStringLiteral("smith"), 1, QStringLiteral("Smith"), false, QStringLiteral("smith")},
      {QStringLiteral("smith"), 3, QStringLiteral("SMITH"), false, QStringLiteral("smith")},
      {QStringLiteral("smith"), 2, QStringLiteral("Smith"), true, QStringLiteral("smith Smith")},
      {QStringLiteral("smith"), 4, QStringLiteral("Smith"), true, QStringLiteral("smith Smith")},
      {QStringLiteral("smith"), 2, QStringLiteral("smith"), false, QStringLiteral("smith")},
      // A substring test, not a word test.
      {QStringLiteral("blacksmith"), 1, QStringLiteral("smith"), false,
       QStringLiteral("blacksmith")},
      {QString(), 1, QStringLiteral("acme"), true, QStringLiteral(" acme")},
      {QStringLiteral("x"), 1, QStringLiteral(" acme "), true, QStringLiteral("x  acme ")},
  };
  for (const Case& c : cases) {
    SearchObject search;
    search.setSearch(c.search);
    search.setWordScan(c.wordScan);
    EXPECT_EQ(search.AddSearch(c.text), c.added) << c.search.toStdString() << " + " << c.text.toStdString();
    EXPECT_EQ(search.Search(), c.after) << c.search.toStdString() << " + " << c.text.toStdString();
  }
}

// The setters take out-of-range values such as 9, -3 and -1 without checking them.
TEST(SearchObject, SettersStoreValuesUncheckedAndShareTheDataColumn) {
  SearchObject search;
  search.setWordScan(9);
  search.setDateFilter(-3);
  search.setMax(-1);
  EXPECT_EQ(search.WordScan(), 9);
  EXPECT_EQ(search.DateFilter(), -3);
  EXPECT_EQ(search.Max(), -1);

  auto columns = std::make_shared<SearchColumns>();
  search.setDataColumn(columns);
  EXPECT_EQ(search.DataColumn(), columns);
  // The data column is shared through shared_ptr: setting null drops the object's share, leaving
  // the test's own pointer with use_count 1.
  search.setDataColumn(nullptr);
  EXPECT_EQ(search.DataColumn(), nullptr);
  EXPECT_EQ(columns.use_count(), 1);

  // Item looks up include items by key without regard to letter case, and the first item added
  // gets Index 1.
  IncItem* invoices = search.IncludeItems().Add(QStringLiteral("InvoiceQueryRq"), 11);
  EXPECT_EQ(search.IncludeItems().Item(QStringLiteral("invoicequeryrq")), invoices);
  EXPECT_EQ(invoices->Index(), 1);
}
