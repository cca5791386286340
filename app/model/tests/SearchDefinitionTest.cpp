/*
 * Tests the search definition model. That covers SearchObject2 defaults and its caption, which is
 * the name or else the date range and puts a reversed range in order. It also covers Clear, which
 * keeps included requests and their search columns, and Copy, whose direction argument picks which
 * way content flows and which shares tag rows but copies everything else. Further tests cover
 * get-or-add lookups in IncItems and SearchObject2s, and the conversion between QDateTime and
 * automation-date doubles. The fixture builds one fully set search, and expectSameContent checks
 * any search against it.
 */
#include "app/model/AutomationDate.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject2.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vorlane;

namespace {

// Gives a calendar date and hour as the automation-date double that FromDate and ToDate hold.
double day(int year, int month, int dayOfMonth, int hour = 0) {
  return ToAutomationDate(QDateTime(QDate(year, month, dayOfMonth), QTime(hour, 0)));
}

// A search with global rules and two included requests carrying columns and field rules.
class SearchDefinition : public ::testing::Test {
 protected:
  SearchDefinition() {
    date = tags.Add(2, QStringLiteral("BillQueryRs"), 1, 1, QStringLiteral("//BillRet/TxnDate"),
                    QStringLiteral("Transaction Date"), 1, QString(), false, QString(),
                    QStringLiteral("DATETYPE"), 0);
    memo = tags.Add(2, QStringLiteral("BillQueryRs"), 0, 0, QStringLiteral("//BillRet/Memo"),
                    QStringLiteral("Memo"), 1, QString(), true, QStringLiteral("Text"),
                    QStringLiteral("STRTYPE"), 0);

    search.setName(QStringLiteral("Open bills"));
    search.setDescription(QStringLiteral("Bills still open"));
    search.setID(12);
    search.setDateFilter(1);
    search.setFromDate(day(2004, 1, 1));
    search.setToDate(day(2004, 3, 31));
    search.setMax(250);
    search.Examinors().Add();
    search.Examinors().Add();

    // Done, message and response are set here so that expectSameContent can see that Copy carries
    // them.
    IncItem* bills = search.IncludeItems().Add(QStringLiteral("BillQueryRq"), 2);
    bills->SearchColumns().Add(memo);
    bills->DisplayColumns().Add(date, QStringLiteral("When"));
    bills->DisplayColumns().Add(memo, QString());
    bills->FieldExaminors().Add();
    bills->setDone(true);
    bills->setMessage(QStringLiteral("3 records"));
    bills->setResponse(QStringLiteral("<QBXML/>"));
    IncItem* checks = search.IncludeItems().Add(QStringLiteral("CheckQueryRq"), 4);
    checks->SearchColumns().Add(memo);
  }

  QBXMLTags tags;
  QBXMLTagPtr date;
  QBXMLTagPtr memo;
  SearchObject2 search;
};

// Items are numbered from 1. The second display column was added with an empty heading and reads
// back as "Memo", taken from the memo tag.
void expectSameContent(const SearchObject2& copy) {
  EXPECT_EQ(copy.ID(), 12);
  EXPECT_EQ(copy.Name(), QStringLiteral("Open bills"));
  EXPECT_EQ(copy.Description(), QStringLiteral("Bills still open"));
  EXPECT_EQ(copy.DateFilter(), 1);
  EXPECT_EQ(copy.FromDate(), day(2004, 1, 1));
  EXPECT_EQ(copy.ToDate(), day(2004, 3, 31));
  EXPECT_EQ(copy.Max(), 250);
  EXPECT_EQ(copy.Examinors().Count(), 2);
  ASSERT_EQ(copy.IncludeItems().Count(), 2);
  const IncItem* bills = copy.IncludeItems().Item(1);
  EXPECT_EQ(bills->Name(), QStringLiteral("BillQueryRq"));
  EXPECT_EQ(bills->RequestType(), 2);
  EXPECT_EQ(bills->DisplayColumns().RequestType(), 2);
  EXPECT_TRUE(bills->Done());
  EXPECT_EQ(bills->Message(), QStringLiteral("3 records"));
  EXPECT_EQ(bills->Response(), QStringLiteral("<QBXML/>"));
  EXPECT_EQ(bills->FieldExaminors().Count(), 1);
  ASSERT_EQ(bills->SearchColumns().Count(), 1);
  EXPECT_EQ(bills->SearchColumns().Item(1)->ElementName(), QStringLiteral("Memo"));
  ASSERT_EQ(bills->DisplayColumns().Count(), 2);
  EXPECT_EQ(bills->DisplayColumns().Item(1)->Heading(), QStringLiteral("When"));
  EXPECT_EQ(bills->DisplayColumns().Item(2)->Heading(), QStringLiteral("Memo"));
  EXPECT_EQ(copy.IncludeItems().Item(2)->Name(), QStringLiteral("CheckQueryRq"));
}

}  // namespace

// A new search has Max 9000 and Index -1, and dates of 0.0, which format as the automation-date
// zero day, 1899-12-30. With no name and equal dates, the caption is that single date.
TEST(SearchObject2, NewDefinition) {
  SearchObject2 search;
  EXPECT_EQ(search.Max(), 9000);
  EXPECT_EQ(search.ID(), 0);
  EXPECT_EQ(search.DateFilter(), 0);
  EXPECT_EQ(search.Index(), -1);
  EXPECT_EQ(search.FromDate(), 0.0);
  EXPECT_EQ(search.ToDate(), 0.0);
  EXPECT_EQ(search.Examinors().Count(), 0);
  EXPECT_EQ(search.IncludeItems().Count(), 0);
  EXPECT_EQ(search.FormatFrom(), QStringLiteral("1899-12-30"));
  EXPECT_EQ(search.Caption(), QStringLiteral("1899-12-30"));
}

// A name with any non-blank character is the caption verbatim and leaves reversed dates as they
// are. A blank or whitespace name gives the date range, and reading it swaps from and to when from
// is later. Equal dates give one date.
TEST(SearchObject2, CaptionIsTheNameOrTheDateRange) {
  struct Case {
    QString name;
    double from;
    double to;
    QString caption;
    double fromAfter;
    double toAfter;
  };
  const Case cases[] = {
      {QStringLiteral("Big bills"), day(2004, 3, 31), day(2004, 1, 1), QStringLiteral("Big bills"),
       day(2004, 3, 31), day(2004, 1, 1)},
      {QStringLiteral(" Big bills "), 0, 0, QStringLiteral(" Big bills "), 0, 0},
      {QString(), day(2004, 1, 1), day(2004, 3, 31), QStringLiteral("(2004-01-01 and 2004-03-31)"),
       day(2004, 1, 1), day(2004, 3, 31)},
      // A reversed range is put in order by reading the caption.
      {QStringLiteral("   "), day(2004, 3, 31), day(2004, 1, 1),
       QStringLiteral("(2004-01-01 and 2004-03-31)"), day(2004, 1, 1), day(2004, 3, 31)},
      {QString(), day(2004, 3, 31), day(2004, 3, 31), QStringLiteral("2004-03-31"),
       day(2004, 3, 31), day(2004, 3, 31)},
      // Dates compare with their time of day, which the texts leave out.
      {QString(), day(2004, 3, 31, 15), day(2004, 3, 31),
       QStringLiteral("(2004-03-31 and 2004-03-31)"), day(2004, 3, 31), day(2004, 3, 31, 15)},
  };
  for (const Case& c : cases) {
    SearchObject2 search;
    search.setName(c.name);
    search.setFromDate(c.from);
    search.setToDate(c.to);
    EXPECT_EQ(search.Caption(), c.caption);
    EXPECT_EQ(search.FromDate(), c.fromAfter) << c.caption.toStdString();
    EXPECT_EQ(search.ToDate(), c.toAfter) << c.caption.toStdString();
  }
}

// Clear resets the ID, name, description, global rule groups and each item's field rules and
// display columns. It keeps the date filter, dates, Max, the included requests and their search
// columns.
TEST_F(SearchDefinition, ClearKeepsIncludedRequestsAndTheirSearchColumns) {
  search.Clear();
  EXPECT_EQ(search.ID(), 0);
  EXPECT_EQ(search.Name(), QString());
  EXPECT_EQ(search.Description(), QString());
  EXPECT_EQ(search.Examinors().Count(), 0);
  ASSERT_EQ(search.IncludeItems().Count(), 2);
  for (const IncItem* item : search.IncludeItems()) {
    EXPECT_EQ(item->FieldExaminors().Count(), 0);
    EXPECT_EQ(item->DisplayColumns().Count(), 0);
    EXPECT_EQ(item->SearchColumns().Count(), 1);
  }
  EXPECT_EQ(search.DateFilter(), 1);
  EXPECT_EQ(search.FromDate(), day(2004, 1, 1));
  EXPECT_EQ(search.Max(), 250);
}

// The target keeps its own Index of 7, loses its earlier InvoiceQueryRq item, and gets the copied
// items renumbered from 1.
TEST_F(SearchDefinition, CopyIsDeepAndSharesTagRowsInBothDirections) {
  SearchObject2 into;
  into.IncludeItems().Add(QStringLiteral("InvoiceQueryRq"), 11);
  into.setIndex(7);
  // Direction 0 copies this search into the argument.
  search.Copy(into, 0);
  expectSameContent(into);
  EXPECT_EQ(into.Index(), 7);
  EXPECT_EQ(into.IncludeItems().Item(QStringLiteral("InvoiceQueryRq")), nullptr);
  EXPECT_EQ(into.IncludeItems().Item(1)->Index(), 1);

  SearchObject2 from;
  // Direction 1 copies the argument into this search.
  from.Copy(search, 1);
  expectSameContent(from);

  // Tag rows are shared, everything else is the copy's own.
  const IncItem* original = search.IncludeItems().Item(1);
  IncItem* copied = from.IncludeItems().Item(1);
  EXPECT_EQ(copied->DisplayColumns().Item(1)->Tag(), date);
  EXPECT_EQ(copied->SearchColumns().Item(1)->Column(), memo);
  EXPECT_NE(copied->DisplayColumns().Item(1), original->DisplayColumns().Item(1));

  // Each change is made only on the copy. Checking the source and the first copy afterwards shows
  // that neither shares columns, rule groups or items with it.
  copied->DisplayColumns().Item(1)->setHeading(QStringLiteral("Changed"));
  copied->DisplayColumns().Remove(2);
  copied->FieldExaminors().Add();
  copied->setDone(false);
  from.Examinors().Clear();
  from.IncludeItems().Add(QStringLiteral("InvoiceQueryRq"), 11);
  expectSameContent(search);
  expectSameContent(into);
}

// Directions other than 0 and 1 change neither search, and copying a search onto itself leaves its
// content intact.
TEST_F(SearchDefinition, CopyWithAnotherDirectionChangesNothing) {
  SearchObject2 other;
  search.Copy(other, 2);
  other.Copy(search, -1);
  EXPECT_EQ(other.IncludeItems().Count(), 0);
  EXPECT_EQ(other.Max(), 9000);
  search.Copy(search, 0);
  expectSameContent(search);
}

// ItemByRequestType returns null when no item has that type. AllDone holds only once every item is
// done, and holds for an empty collection.
TEST_F(SearchDefinition, IncludedRequests) {
  IncItems& items = search.IncludeItems();
  EXPECT_EQ(items.ItemByRequestType(4)->Name(), QStringLiteral("CheckQueryRq"));
  EXPECT_EQ(items.ItemByRequestType(11), nullptr);
  EXPECT_FALSE(items.AllDone());
  items.Item(2)->setDone(true);
  EXPECT_TRUE(items.AllDone());
  EXPECT_TRUE(IncItems().AllDone());

  // Add matches an existing name without regard to case and returns that item unchanged, keeping
  // request type 4 and index 2 instead of 99.
  IncItem* again = items.Add(QStringLiteral("checkqueryrq"), 99);
  EXPECT_EQ(again->RequestType(), 4);
  EXPECT_EQ(again->DisplayColumns().RequestType(), 4);
  EXPECT_EQ(again->Index(), 2);
}

// Searches are numbered from 1, and Add matches names without regard to case.
TEST(SearchObject2s, AddIsGetOrAddByName) {
  SearchObject2s searches;
  SearchObject2* first = searches.Add(QStringLiteral("Open bills"));
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(first->Name(), QStringLiteral("Open bills"));
  EXPECT_EQ(searches.Add(QStringLiteral("OPEN BILLS")), first);
  EXPECT_EQ(searches.Add(QStringLiteral("Late checks"))->Index(), 2);
}

// Days count from 1899-12-30, and the fraction is the time of day. For a negative value the
// fraction still counts forward, so -1.25 is the day before the epoch at 06:00. Likewise 2.75 is
// 1900-01-01 at 18:00.
TEST(AutomationDate, ConvertsBothWays) {
  struct Case {
    double value;
    QDateTime dateTime;
  };
  const Case cases[] = {
      {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
      {38077.0, QDateTime(QDate(2004, 3, 31), QTime(0, 0))},
      {38077.5, QDateTime(QDate(2004, 3, 31), QTime(12, 0))},
      {2.75, QDateTime(QDate(1900, 1, 1), QTime(18, 0))},
      {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToAutomationDate(c.dateTime), c.value);
    EXPECT_EQ(FromAutomationDate(c.value), c.dateTime) << c.value;
  }
  // A fraction this close to 1 rounds up to the next midnight. An invalid QDateTime converts to
  // 0.0, and NaN converts to an invalid QDateTime.
  EXPECT_EQ(FromAutomationDate(38077.0 + 0.999'999'999), QDateTime(QDate(2004, 4, 1), QTime(0, 0)));
  EXPECT_EQ(ToAutomationDate(QDateTime()), 0.0);
  EXPECT_FALSE(FromAutomationDate(std::numeric_limits<double>::quiet_NaN()).isValid());
}
