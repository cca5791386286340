/*
 * Checks the link server's in-memory queues: Trans for request and response records, Msgs for
 * messages to owners, ToShows and ToBePrinteds. Each test fills a queue through Add, then checks
 * what lookup by position or by key, removal, RemoveWhere and Clear leave behind. Keys join a
 * running number with the owner, as "k1_7", and compare in any letter case. Positions count from
 * 1. NewEnum hands out the records themselves, so a record removed from its queue stays usable by
 * whoever holds it.
 */
#include <gtest/gtest.h>

#include "suite/linkserver/core/Queues.h"

using namespace korqbcom;

TEST(Trans, KeysJoinRunningNumberAndOwner) {
  Trans trans;
  auto first = trans.Add("", 7, 0, 0, 0, 0, "InvoiceQueryRq", "", 11);
  auto second = trans.Add("", 7, 0, 0, 0, 0, "BillQueryRq", "", 2);
  // The running number counts every Add, whatever the owner, so this third record gets 3. A
  // negative owner keeps its minus sign in the key.
  auto logged = trans.Add("failed", -1, 0, 0, 0, 0, "", "", 0);
  EXPECT_EQ(first->Key(), "k1_7");
  EXPECT_EQ(second->Key(), "k2_7");
  EXPECT_EQ(logged->Key(), "k3_-1");
  EXPECT_EQ(logged->Index(), 3);
  EXPECT_EQ(trans.Item(2), second);
  EXPECT_EQ(trans.Item("K2_7"), second);  // keys compare in any letter case
  EXPECT_EQ(trans.Count(), 3);
}

TEST(Trans, AddStoresEveryArgument) {
  Trans trans;
  // toAutomationDate gives the day count as a double, and FormatFrom and FormatTo turn it back
  // into a yyyy-MM-dd string.
  const double from = toAutomationDate(QDate(2004, 1, 1));
  const double to = toAutomationDate(QDate(2004, 3, 31));
  // The arguments in order are text, owner, from date, to date, date filter, max, name, source
  // path, request type and, optionally, version.
  auto tran = trans.Add("<x/>", 4, from, to, 1, 5000, "InvoiceQueryRq", "/tmp/a.xml", 11, "2.1");
  EXPECT_EQ(tran->Text(), "<x/>");
  EXPECT_EQ(tran->Owner(), 4);
  EXPECT_EQ(tran->FormatFrom(), "2004-01-01");
  EXPECT_EQ(tran->FormatTo(), "2004-03-31");
  EXPECT_EQ(tran->DateFilter(), 1);
  EXPECT_EQ(tran->Max(), 5000);
  EXPECT_EQ(tran->Name(), "InvoiceQueryRq");
  EXPECT_EQ(tran->SourcePath(), "/tmp/a.xml");
  EXPECT_EQ(tran->RequestType(), 11);
  EXPECT_EQ(tran->Version(), "2.1");
  EXPECT_FALSE(tran->Done());
}

TEST(Trans, MissingEntriesAndRemovalWhileShared) {
  Trans trans;
  auto tran = trans.Add("", 1, 0, 0, 0, 0, "", "", 0);
  EXPECT_EQ(trans.Item("k9_9"), nullptr);
  // Position 0 finds nothing because positions start at 1, and position 2 lies past the one
  // record.
  EXPECT_EQ(trans.Item(0), nullptr);
  EXPECT_EQ(trans.Item(2), nullptr);
  EXPECT_FALSE(trans.Remove("k9_9"));
  EXPECT_FALSE(trans.Remove(2));

  // This list is taken before the removal and still holds the record afterwards.
  const auto walk = trans.NewEnum();
  EXPECT_TRUE(trans.Remove(tran->Key()));
  EXPECT_EQ(trans.Count(), 0);
  ASSERT_EQ(walk.size(), 1u);
  EXPECT_EQ(walk[0]->Key(), "k1_1");  // a record taken out stays valid for its holder
}

// Removing by position, by key or by a test leaves every other record found by its key, in any
// letter case, and the order as it was.
TEST(Trans, KeysFindTheirRecordsThroughEveryKindOfRemoval) {
  Trans trans;
  for (int owner = 1; owner <= 6; ++owner) trans.Add("", owner, 0, 0, 0, 0, "", "", 0);
  EXPECT_TRUE(trans.Remove(2));       // k2_2
  EXPECT_TRUE(trans.Remove("K4_4"));  // by key, other case
  // RemoveWhere drops each record its test accepts, here only k6_6.
  trans.RemoveWhere([](const Tran& tran) { return tran.Owner() == 6; });
  QStringList keys;
  for (const Trans::Record& tran : trans.NewEnum()) keys << tran->Key();
  EXPECT_EQ(keys, QStringList({"k1_1", "k3_3", "k5_5"}));
  for (const char* key : {"k2_2", "k4_4", "k6_6"}) EXPECT_EQ(trans.Item(key), nullptr) << key;
  for (const QString& key : keys) EXPECT_EQ(trans.Item(key.toUpper())->Key(), key);
  // Positions close up after removals: k3_3, the third added, now sits second.
  EXPECT_EQ(trans.Item(2)->Key(), "k3_3");
  EXPECT_EQ(trans.Count(), 3);
  trans.Clear();
  EXPECT_EQ(trans.Item("k1_1"), nullptr);
  // Clear also restarts the running number, so the first key is handed out again.
  EXPECT_EQ(trans.Add("", 1, 0, 0, 0, 0, "", "", 0)->Key(), "k1_1");
}

TEST(Trans, ClearRestartsNumbering) {
  Trans trans;
  trans.Add("", 1, 0, 0, 0, 0, "", "", 0);
  trans.Add("", 1, 0, 0, 0, 0, "", "", 0);
  trans.Clear();
  EXPECT_EQ(trans.Count(), 0);
  EXPECT_EQ(trans.Add("", 1, 0, 0, 0, 0, "", "", 0)->Index(), 1);
}

TEST(Tran, DatesFormatOnTheAutomationScale) {
  Tran tran;
  EXPECT_EQ(tran.FormatFrom(), "1899-12-30");
  struct Case {
    double value;
    const char* date;
  } cases[] = {{38055.0, "2004-03-09"},  {38055.75, "2004-03-09"},
               {38055.9999999999, "2004-03-10"},  // rounds to the next midnight
               {-1.25, "1899-12-29"},   {1e300, "1899-12-30"},
               {std::numeric_limits<double>::quiet_NaN(), "1899-12-30"}};
  // The fraction of a day is time and is dropped, unless it rounds up to the next midnight. -1.25
  // lands on the day before day zero, and values that are too large or not a number fall back to
  // day zero.
  for (const Case& c : cases) {
    tran.setToDate(c.value);
    EXPECT_EQ(tran.FormatTo(), c.date) << c.value;
  }
  // 38055 is the count of days from 1899-12-30 to 2004-03-09.
  EXPECT_EQ(toAutomationDate(QDate(2004, 3, 9)), 38055.0);
}

TEST(Tran, ClearKeepsIndexDatesAndVersion) {
  Trans trans;
  auto tran = trans.Add("t", 3, 10, 20, 2, 50, "n", "s", 8, "3.0");
  tran->setDone(true);
  // Clear resets the content, owner, key, filter, max, type and done flag, while index, both dates
  // and version survive.
  tran->Clear();
  EXPECT_EQ(tran->Text(), "");
  EXPECT_EQ(tran->Name(), "");
  EXPECT_EQ(tran->SourcePath(), "");
  EXPECT_EQ(tran->Key(), "");
  EXPECT_EQ(tran->Owner(), 0);
  EXPECT_EQ(tran->DateFilter(), 0);
  EXPECT_EQ(tran->Max(), 0);
  EXPECT_EQ(tran->RequestType(), 0);
  EXPECT_FALSE(tran->Done());
  EXPECT_EQ(tran->Index(), 1);
  EXPECT_EQ(tran->FromDate(), 10);
  EXPECT_EQ(tran->ToDate(), 20);
  EXPECT_EQ(tran->Version(), "3.0");
}

TEST(Msgs, AddNumbersAndKeys) {
  Msgs msgs;
  msgs.Add(3, 11, "Requesting records ...");
  // Done and file name are optional: the first message, added without them, reads as not done with
  // an empty file name.
  auto msg = msgs.Add(-5, 0, "Broken", true, "/books/shop.xml");
  EXPECT_EQ(msg->Key(), "k2_-5");
  EXPECT_EQ(msg->Index(), 2);
  EXPECT_EQ(msg->Owner(), -5);
  EXPECT_EQ(msg->Message(), "Broken");
  EXPECT_TRUE(msg->Done());
  EXPECT_EQ(msg->FileName(), "/books/shop.xml");
  EXPECT_EQ(msgs.Item(1)->Done(), false);
  EXPECT_EQ(msgs.Item(1)->FileName(), "");
}

TEST(ToShows, SecondRequestForTheSameIdKeepsTheFirst) {
  ToShows shows;
  auto first = shows.Add("80-1", 11, "a.xml", 3, "3.0");
  // The repeat returns the stored record unchanged, so its owner 3 and type 11 stay.
  auto again = shows.Add("80-1", 8, "b.xml", 4, "2.1");
  shows.Add("ab-2", 8, "", 3, "3.0");
  // Ids match in any letter case, so this returns the "ab-2" record, still second and still owned
  // by 3.
  auto otherCase = shows.Add("AB-2", 8, "", 9, "3.0");
  EXPECT_EQ(again, first);
  EXPECT_EQ(shows.Count(), 2);
  EXPECT_EQ(first->OwnerID(), 3);
  EXPECT_EQ(first->RequestType(), 11);
  EXPECT_EQ(first->Key(), "k80-1");
  EXPECT_EQ(otherCase->OwnerID(), 3);
  EXPECT_EQ(otherCase->Index(), 2);
  EXPECT_EQ(shows.Item("kAB-2"), otherCase);
  EXPECT_EQ(shows.Item("k77"), nullptr);
  EXPECT_FALSE(shows.Remove("k77"));
}

TEST(ToBePrinteds, KeyedByTransactionIdFirstListingWins) {
  ToBePrinteds batch;
  // The second argument becomes the key, but the duplicate check and Item use the third, the
  // transaction id, in any letter case.
  auto first = batch.Add(11, "row1", "12-AB", "100", "true");
  auto twice = batch.Add(11, "row9", "12-ab", "200", "false");
  EXPECT_EQ(twice, first);
  EXPECT_EQ(batch.Count(), 1);
  EXPECT_EQ(first->Key(), "row1");
  EXPECT_EQ(first->EditSequence(), "100");
  EXPECT_EQ(first->Enable(), "true");
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(batch.Item("12-ab"), first);
  EXPECT_EQ(batch.Item("nope"), nullptr);
}
