/*
 * Exercises the keyed list behaviour shared by LabelCoords, QBXMLRefs and Examinors. Keys are
 * looked up case-blind and Add is get-or-add. Positions are 1-based, and an entry's Index is fixed
 * when it is added and never renumbered. Clear and Copy restart the numbering from 1.
 */
#include "app/model/Examinors.h"
#include "app/model/LabelCoord.h"
#include "app/model/QBXMLRef.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

QStringList namesOf(const LabelCoords& coords) {
  QStringList names;
  for (const LabelCoord* coord : coords) names << coord->Name();
  return names;
}

}  // namespace

TEST(KeyedCollection, AddIsGetOrAddWithCaseBlindKeys) {
  QBXMLRefs refs;
  QBXMLRef* first = refs.Add(QStringLiteral("InvoiceQueryRq"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Index(), 1);

  // A differently cased key returns the first entry, which keeps its original spelling.
  QBXMLRef* again = refs.Add(QStringLiteral("INVOICEQUERYRQ"));
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->Name(), QStringLiteral("InvoiceQueryRq"));
  EXPECT_EQ(refs.Count(), 1);

  EXPECT_EQ(refs.Item(QStringLiteral("invoicequeryrq")), first);
}

TEST(KeyedCollection, MissesGiveNothing) {
  LabelCoords coords;
  coords.Add(QStringLiteral("andor"), 0, 10);
  coords.Add(QStringLiteral("3"), 20, 10);

  EXPECT_EQ(coords.Item(QStringLiteral("input")), nullptr);
  // Position 0, a position past the count and a negative position all miss.
  EXPECT_EQ(coords.Item(0), nullptr);
  EXPECT_EQ(coords.Item(3), nullptr);
  EXPECT_EQ(coords.Item(-1), nullptr);
  // Text that looks like a number is a key, never a position.
  ASSERT_NE(coords.Item(QStringLiteral("3")), nullptr);
  EXPECT_EQ(coords.Item(QStringLiteral("3"))->Left(), 20);
  EXPECT_EQ(coords.Item(QStringLiteral("1")), nullptr);

  // Removing a missing key or position does nothing and raises no failure.
  coords.Remove(QStringLiteral("input"));
  coords.Remove(0);
  coords.Remove(7);
  EXPECT_EQ(coords.Count(), 2);
}

TEST(KeyedCollection, IndexIsNeverRenumberedAndClearRestartsIt) {
  LabelCoords coords;
  coords.Add(QStringLiteral("andor"), 0, 10);
  coords.Add(QStringLiteral("datatype"), 10, 10);
  coords.Add(QStringLiteral("truecompare"), 20, 10);

  // Remove(2) works by position; afterwards position 2 holds the third entry, which keeps Index 3.
  // The next Add gets 4, one past the highest number already given.
  coords.Remove(2);
  EXPECT_EQ(namesOf(coords), (QStringList{"andor", "truecompare"}));
  EXPECT_EQ(coords.Item(2)->Name(), QStringLiteral("truecompare"));
  EXPECT_EQ(coords.Item(1)->Index(), 1);
  EXPECT_EQ(coords.Item(2)->Index(), 3);
  EXPECT_EQ(coords.Add(QStringLiteral("input"), 30, 10)->Index(), 4);

  coords.Remove(QStringLiteral("ANDOR"));
  EXPECT_EQ(namesOf(coords), (QStringList{"truecompare", "input"}));
  EXPECT_EQ(coords.Item(QStringLiteral("andor")), nullptr);

  // Clear empties the list and restarts the numbering, so the next Add gets Index 1 again.
  coords.Clear();
  EXPECT_EQ(coords.Count(), 0);
  EXPECT_TRUE(coords.begin() == coords.end());
  EXPECT_EQ(coords.Add(QStringLiteral("andor"), 0, 10)->Index(), 1);
}

TEST(KeyedCollection, UnkeyedListFindsByPositionOnly) {
  Examinors list;
  Examinor* first = list.Add();
  Examinor* second = list.Add();
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(second->Index(), 2);
  EXPECT_EQ(list.Item(2), second);
  // A list without keys returns nothing for any text, even text that looks like a position.
  EXPECT_EQ(list.Item(QStringLiteral("1")), nullptr);
  EXPECT_EQ(list.Item(QString()), nullptr);
}

TEST(KeyedCollection, CopyRenumbersFromOneAndIgnoresOtherDirections) {
  Examinors source;
  source.Add();
  source.Add();
  source.Add();
  source.Remove(1);

  Examinors target;
  for (int i = 0; i < 5; ++i) target.Add();
  // Direction 0 copies this list into the argument and replaces its five entries. The two
  // survivors, numbered 2 and 3 in the source, arrive as 1 and 2.
  source.Copy(target, 0);
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(target.Item(1)->Index(), 1);
  EXPECT_EQ(target.Item(2)->Index(), 2);

  Examinors back;
  back.Copy(source, 1);  // source into back
  EXPECT_EQ(back.Count(), 2);

  // Directions other than 0 and 1 leave the target as it was.
  source.Copy(target, 2);
  source.Copy(target, -1);
  EXPECT_EQ(target.Count(), 2);
  EXPECT_EQ(target.Item(2)->Index(), 2);

  // A copy onto itself keeps what the list holds.
  source.Copy(source, 0);
  EXPECT_EQ(source.Count(), 2);
}

TEST(LabelCoords, AddOfPresentNameUpdatesPosition) {
  LabelCoords coords;
  coords.Add(QStringLiteral("input"), 100, 50);
  // Adding a present name moves and resizes the entry but keeps its original spelling and Index.
  LabelCoord* coord = coords.Add(QStringLiteral("INPUT"), 120, 40);
  ASSERT_EQ(coords.Count(), 1);
  EXPECT_EQ(coord->Name(), QStringLiteral("input"));
  EXPECT_EQ(coord->Left(), 120);
  EXPECT_EQ(coord->Width(), 40);
  EXPECT_EQ(coord->Index(), 1);
  EXPECT_EQ(coords.Item(QStringLiteral("datatype")), nullptr);
}

TEST(QBXMLRefs, BlankNamesAddNothingAndResponseNameFollowsName) {
  QBXMLRefs refs;
  EXPECT_EQ(refs.Add(QString()), nullptr);
  // An empty name and a name of only spaces both add nothing.
  EXPECT_EQ(refs.Add(QStringLiteral("   ")), nullptr);
  EXPECT_EQ(refs.Count(), 0);

  EXPECT_EQ(refs.Add(QStringLiteral("InvoiceQueryRq"))->ResponseName(),
            QStringLiteral("InvoiceQueryRs"));
  // In these cases the response name replaces the trailing Rq with Rs. The one-character name X
  // gets an empty response name and still takes Index 3.
  EXPECT_EQ(refs.Add(QStringLiteral("Rq"))->ResponseName(), QStringLiteral("Rs"));
  QBXMLRef* shortName = refs.Add(QStringLiteral("X"));
  EXPECT_EQ(shortName->Index(), 3);
  EXPECT_EQ(shortName->ResponseName(), QString());
}
