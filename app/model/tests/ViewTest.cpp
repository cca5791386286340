/*
 * Tests View and its ViewTags list, whose entries wrap QBXMLTag rows. An unprotected entry passes
 * sequence and heading edits through to its row, while a protected one keeps them in the entry.
 * Add returns the existing entry for a row already listed. Sort reorders by sequence, may drop
 * unsequenced entries, and renumbers Index from 1; IsSequenced reports whether any entry has a
 * positive sequence.
 */
#include "app/model/QBXMLTag.h"
#include "app/model/View.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

class ColumnLayout : public ::testing::Test {
 protected:
  // A type-2 row whose default heading is the name itself, so Heading shows the name whenever no
  // user heading is given.
  QBXMLTagPtr row(const QString& name, int sequence = 0, const QString& userHeading = QString()) {
    return tags.Add(2, QString(), 0, sequence, QStringLiteral("//BillRet/") + name, name, 1,
                    userHeading, false, QString(), QString(), 0);
  }

  // Adds one entry per sequence value, named a, b, c ... in that order.
  void fill(ViewTags& list, const QList<int>& sequences) {
    // Letters from 'a' record each entry's insertion position in the expected orders below.
    char name = 'a';
    for (const int sequence : sequences) list.Add(row(QString(QChar(name++)), sequence));
  }

  // Each entry as its heading followed by its sequence, for example "c1" or "b-1".
  static QStringList order(const ViewTags& list) {
    QStringList entries;
    for (const ViewTag* entry : list)
      entries << QStringLiteral("%1%2").arg(entry->Heading()).arg(entry->Sequence());
    return entries;
  }

  QBXMLTags tags;
  View view;
};

}  // namespace

TEST_F(ColumnLayout, UnprotectedEditsReachTheRow) {
  QBXMLTagPtr date = row(QStringLiteral("TxnDate"), 2);
  ViewTag* entry = view.Tags().Add(date);
  EXPECT_EQ(entry->Heading(), QStringLiteral("TxnDate"));
  EXPECT_EQ(entry->Sequence(), 2);
  EXPECT_EQ(entry->TagName(), QStringLiteral("//BillRet/TxnDate"));
  EXPECT_EQ(entry->Level(), 1);
  EXPECT_EQ(entry->Index(), 1);

  entry->setSequence(4);
  entry->setHeading(QStringLiteral("Date"));
  EXPECT_EQ(date->Sequence(), 4);
  EXPECT_EQ(date->UserHeading(), QStringLiteral("Date"));

  // Clearing the heading empties the entry's Heading. The row's UserHeading falls back to its
  // default, while the stored field (OutputLine section 7) is empty.
  entry->setHeading(QString());
  EXPECT_EQ(entry->Heading(), QString());
  EXPECT_EQ(date->UserHeading(), QStringLiteral("TxnDate"));
  EXPECT_EQ(date->OutputLine().section(u'\t', 7, 7), QString());
}

TEST_F(ColumnLayout, ProtectedEditsStayInTheEntry) {
  QBXMLTagPtr date = row(QStringLiteral("TxnDate"), 2, QStringLiteral("Date"));
  QBXMLTagPtr memo = row(QStringLiteral("Memo"));
  ViewTag* dateEntry = view.Tags().Add(date);
  // Entries added after setProtect(true) are protected as well, as memoEntry shows.
  view.setProtect(true);  // protects the entries present
  ViewTag* memoEntry = view.Tags().Add(memo);
  EXPECT_TRUE(dateEntry->Protect());
  EXPECT_TRUE(memoEntry->Protect());

  dateEntry->setSequence(5);
  dateEntry->setHeading(QStringLiteral("When"));
  memoEntry->setSequence(1);
  EXPECT_EQ(date->Sequence(), 2);
  EXPECT_EQ(date->UserHeading(), QStringLiteral("Date"));
  EXPECT_EQ(memo->Sequence(), 0);
  EXPECT_EQ(dateEntry->Heading(), QStringLiteral("When"));

  // A protected sort reorders and renumbers the entries but writes nothing back: both rows keep
  // their original sequences.
  EXPECT_TRUE(view.Tags().Sort(true));
  EXPECT_EQ(order(view.Tags()), (QStringList{"Memo1", "When5"}));
  EXPECT_EQ(date->Sequence(), 2);
  EXPECT_EQ(memo->Sequence(), 0);
  EXPECT_TRUE(view.Tags().Item(1)->Protect());
}

TEST_F(ColumnLayout, AddOfTheSameRowGivesTheSameEntry) {
  QBXMLTagPtr memo = row(QStringLiteral("Memo"));
  // A second Add of the same row returns the existing entry; null is refused and adds nothing, so
  // Count stays 1.
  EXPECT_EQ(view.Tags().Add(memo), view.Tags().Add(memo));
  EXPECT_EQ(view.Tags().Add(nullptr), nullptr);
  EXPECT_EQ(view.Tags().Count(), 1);
}

TEST_F(ColumnLayout, SortGivesTheLayoutsExchangeOrder) {
  struct Case {
    QList<int> sequences;
    bool includeUnsequenced;
    QStringList order;
  };
  // With includeUnsequenced false, entries whose sequence is 0 or below are dropped, which leaves
  // {0,-1,0} empty. With true, in these cases they follow the positive ones, and among themselves
  // -1 sorts before 0.
  const Case cases[] = {
      // Equal sequences end in the exchange's order: c before b.
      {{2, 1, 1, 0}, true, {"c1", "b1", "a2", "d0"}},
      // Left out of the exchange, the unsequenced entry no longer moves the equal ones.
      {{2, 1, 1, 0}, false, {"b1", "c1", "a2"}},
      {{3, 0, 1}, true, {"c1", "a3", "b0"}},
      {{3, 0, 1}, false, {"c1", "a3"}},
      {{0, -1, 0}, true, {"b-1", "a0", "c0"}},
      {{0, -1, 0}, false, {}},
      {{1, 1, 1}, true, {"a1", "b1", "c1"}},
  };
  for (const Case& c : cases) {
    ViewTags list;
    list.setProtect(true);
    fill(list, c.sequences);
    EXPECT_TRUE(list.Sort(c.includeUnsequenced));
    EXPECT_EQ(order(list), c.order) << order(list).join(u' ').toStdString();
    int index = 0;
    // After every sort, Index runs 1, 2, 3... in the new order.
    for (const ViewTag* entry : list) EXPECT_EQ(entry->Index(), ++index);
    // Clearing the table between cases lets the next case reuse the names a, b, c.
    tags.Clear();
  }
  ViewTags empty;
  // Sort reports false for a list with no entries.
  EXPECT_FALSE(empty.Sort(true));
}

TEST_F(ColumnLayout, UnprotectedSortStoresTheShownHeadingsInTheRows) {
  QBXMLTagPtr memo = row(QStringLiteral("Memo"), 2);
  QBXMLTagPtr date = row(QStringLiteral("TxnDate"), 1, QStringLiteral("Date"));
  view.Tags().Add(memo);
  view.Tags().Add(date);
  // An unprotected sort writes each entry's shown heading into its row. Memo had no user heading,
  // yet afterwards its stored field is "Memo".
  view.Tags().Sort(false);
  EXPECT_EQ(order(view.Tags()), (QStringList{"Date1", "Memo2"}));
  EXPECT_EQ(memo->OutputLine().section(u'\t', 7, 7), QStringLiteral("Memo"));
  // Item finds an entry by tag name without regard to letter case and reflects the Index the sort
  // gave it.
  EXPECT_EQ(view.Tags().Item(QStringLiteral("//BILLRET/MEMO"))->Index(), 2);
}

TEST_F(ColumnLayout, IsSequenced) {
  fill(view.Tags(), {0, -2});
  // Sequences 0 and -2 do not count; one positive sequence is enough.
  EXPECT_FALSE(view.Tags().IsSequenced());
  view.Tags().Item(2)->setSequence(1);
  EXPECT_TRUE(view.Tags().IsSequenced());
}
