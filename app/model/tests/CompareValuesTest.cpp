/*
 * Tests reading text as numbers and the compare values built on that reading. LeadingNumber,
 * HoldsLeadingNumber and ReadWholeNumber are driven through edge cases of signs, commas, ignored
 * whitespace, exponents and overflow. CompareData reads its value by type, with number types going
 * through LeadingNumber. CompareList and CompareRange build on CompareData for membership and
 * inclusive range checks, and their Copy direction chooses which way values flow.
 */
#include "app/model/CompareData.h"
#include "app/model/Text.h"

#include <QList>

#include <gtest/gtest.h>

#include <cmath>

using namespace vorlane;

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAText) {
  struct Case {
    const char* text;
    double number;
  };
  // How some cases trace: in "1,,500" the first comma is not followed by a digit, so the reader
  // backs up to it and stops at 1. In "1, 500" the space is ignored, so it reads 1500. A comma
  // after the period ends the number. "1e" and "1e+" have no exponent digits, so the e is given
  // back. "0x10" stops at the x after 0. "1e-999" is out of range below 1 and reads 0.
  const Case cases[] = {
      {"", 0},           {"abc", 0},          {"12abc", 12},         {"1,500", 1500},
      {"1 500", 1500},   {"1,234,567.5", 1234567.5},               {"1, 500", 1500},
      {"1,,500", 1},     {"1,", 1},           {",5", 0},             {"1.5,00", 1.5},
      {"$500", 0},       {"  -12.5 ", -12.5}, {"- 3", -3},           {"+7", 7},
      {"--5", 0},        {"-", 0},            {".", 0},              {".5", 0.5},
      {"5.", 5},         {"1.2.3", 1.2},      {"1e3", 1000},         {"2.5E-1x", 0.25},
      {"1e", 1},         {"1e+", 1},          {"\t4\n2", 42},        {"500.00", 500},
      {"0x10", 0},       {"1e-999", 0},       {"12%", 12},           {"\r\n-5", -5},
      {"1\r2", 12},      {"12\r\n", 12}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.number) << c.text;

  // An out-of-range result whose first significant digit stands at magnitude above 0 becomes
  // infinity with the text's sign. Here the magnitude is 0 + 999.
  EXPECT_TRUE(std::isinf(LeadingNumber(QStringLiteral("1e999"))));
  EXPECT_LT(LeadingNumber(QStringLiteral("-1e999")), 0);
  // 400 nines give 400 whole digits, magnitude 399, so the result is infinity.
  EXPECT_TRUE(std::isinf(LeadingNumber(QString(400, u'9'))));
  // 400 zeros after the period, then a 1, give magnitude -401, so the out-of-range result reads 0.
  EXPECT_EQ(LeadingNumber(QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1")), 0);
}

// The list sort's reading of a cell is LeadingNumber's: a whole number reads as LeadingNumber
// reads it, carriage returns included, and a text with more than a number is none.
TEST(LeadingNumber, AWholeNumberIsReadAsLeadingNumberReadsIt) {
  for (const char* text : {"1,234.50", " -10 ", "\r\n-5", "12\r\n", "1\r2", "\t4\n2", "1e3",
                           ".5", "5."}) {
    double value = -99;
    EXPECT_TRUE(ReadWholeNumber(QString::fromUtf8(text), value)) << text;
    EXPECT_DOUBLE_EQ(value, LeadingNumber(QString::fromUtf8(text))) << text;
  }
  // "1," and "1e" leave a given-back comma or e after the number. In "5\r%" the ignored carriage
  // return is followed by a %. A text of only whitespace has no number. In every false case value
  // keeps -99.
  for (const char* text : {"", " \r\n", "12abc", "$5", "1.2.3", "1,", "1e", "5\r%"}) {
    double value = -99;
    EXPECT_FALSE(ReadWholeNumber(QString::fromUtf8(text), value)) << text;
    EXPECT_EQ(value, -99) << text;
  }
}

TEST(LeadingNumber, TellsATextWithoutANumberFromOneThatReadsZero) {
  const struct {
    const char* text;
    bool holds;
  } cases[] = {
      {"", false},    {"-", false},  {".", false},  {"-.", false},      {"+", false},
      {",5", false},  {"$5", false}, {"x5", false}, {"--5", false},     {" - . ", false},
      {"0", true},    {"-0", true},  {".5", true},  {"-.5", true},      {"5.", true},
      {"0x10", true}, {"1e", true},  {"1e-999", true}, {" - 0 ", true}, {"12%", true}};
  for (const auto& c : cases)
    EXPECT_EQ(HoldsLeadingNumber(QString::fromUtf8(c.text)), c.holds) << c.text;
}

TEST(CompareData, ReadsItsValueByType) {
  CompareData value;
  // A fresh value is of type 128 with Index -1 and holds an empty text.
  EXPECT_EQ(value.TypeOfData(), 128);
  EXPECT_EQ(value.Index(), -1);
  EXPECT_EQ(value.Value(), QVariant(QString()));
  for (const auto& [given, normal] : QList<std::pair<int, int>>{
           {64, 64}, {65, 64}, {74, 64}, {75, 64}, {76, 64}, {0, 128}, {32, 128}, {141, 128}}) {
    value.setTypeOfData(given);
    EXPECT_EQ(value.TypeOfData(), normal) << given;
  }

  value.setTypeOfData(64);
  EXPECT_EQ(value.Value(), QVariant(0.0));
  // Under type 64 a stored text is read through LeadingNumber, so "12abc" gives 12.0 and "1 500"
  // gives 1500.0.
  value.setValue(QStringLiteral("12abc"));
  EXPECT_EQ(value.Value(), QVariant(12.0));
  value.setValue(QStringLiteral("1,500"));
  EXPECT_EQ(value.Value(), QVariant(1500.0));
  value.setValue(QStringLiteral("1 500"));
  EXPECT_EQ(value.Value(), QVariant(1500.0));

  value.setTypeOfData(128);
  // Under type 128 a stored number comes back as its text.
  value.setValue(5);
  EXPECT_EQ(value.Value(), QVariant(QStringLiteral("5")));
  value.setValue(2.5);
  EXPECT_EQ(value.Value(), QVariant(QStringLiteral("2.5")));
}

TEST(CompareData, ContainsDataUnlessEmptyOrSpaces) {
  CompareData value;
  // Empty text and text of only spaces hold no data. The text "0" and the number 0 both do.
  EXPECT_FALSE(value.ContainsData());
  value.setValue(QStringLiteral("   "));
  EXPECT_FALSE(value.ContainsData());
  value.setValue(QStringLiteral("0"));
  EXPECT_TRUE(value.ContainsData());
  value.setValue(0);
  EXPECT_TRUE(value.ContainsData());
  value.Clear();
  EXPECT_FALSE(value.ContainsData());
}

TEST(CompareData, CopiesStoredOrReadValues) {
  CompareData number;
  number.setTypeOfData(64);
  number.setValue(QStringLiteral("12abc"));
  CompareData target;
  // Direction 0 copies the stored text into the argument. The target still holds "12abc" once
  // switched to text.
  number.Copy(target, 0);  // stored text, unconverted
  target.setTypeOfData(128);
  EXPECT_EQ(target.Value(), QVariant(QStringLiteral("12abc")));

  CompareData reader;
  // Direction 1 copies from the argument as it reads, 12.0, so the reader holds 12 and shows "12"
  // as text.
  reader.Copy(number, 1);  // takes the number as read
  reader.setTypeOfData(128);
  EXPECT_EQ(reader.Value(), QVariant(QStringLiteral("12")));

  // Direction 2 copies nothing, so the reader keeps "12".
  reader.Copy(target, 2);
  EXPECT_EQ(reader.Value(), QVariant(QStringLiteral("12")));
}

TEST(CompareList, AddsNumbersAndRaisesAdded) {
  CompareList list;
  QList<int> added;
  QObject::connect(&list, &CompareList::Added, [&added](int index) { added << index; });
  // Each Add raises Added with the new entry's Index. Equal texts stay separate entries, and text
  // is never a key.
  list.Add(QStringLiteral("a"));
  list.Add(QStringLiteral("a"));  // not merged
  CompareData* third = list.Add(QStringLiteral("c"));
  EXPECT_EQ(added, (QList<int>{1, 2, 3}));
  EXPECT_EQ(third->Index(), 3);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(QStringLiteral("A")), nullptr);
  EXPECT_EQ(list.Item(QStringLiteral("1")), nullptr);
  EXPECT_EQ(list.Item(3), third);

  // Only removing the last position hands its number back: after removing 3, "d" gets 3, but after
  // removing 1, "e" gets 4.
  list.Remove(3);  // the last position gives its number back
  EXPECT_EQ(list.Add(QStringLiteral("d"))->Index(), 3);
  list.Remove(1);
  EXPECT_EQ(list.Add(QStringLiteral("e"))->Index(), 4);
  list.Remove(0);
  list.Remove(9);
  list.Remove(QStringLiteral("e"));
  EXPECT_EQ(list.Count(), 3);
  // The entries are 2, d (3) and e (4); the three removals all failed, the text "e" because text
  // is never a key. So "f" gets 5.
  EXPECT_EQ(list.Add(QStringLiteral("f"))->Index(), 5);  // failed removals kept the number

  list.Remove(QStringLiteral("5"));  // text is never a position
  EXPECT_EQ(list.Add(QStringLiteral("g"))->Index(), 6);

  list.Clear();
  list.Remove(0);  // nothing removed from the empty list: the numbering stays
  // Clear restarts the numbering at 1 even after a failed removal.
  EXPECT_EQ(list.Add(QStringLiteral("h"))->Index(), 1);
}

TEST(CompareList, IsInByType) {
  CompareList texts;
  // A text list matches whole entries case-blind and holds data only when an entry is not blank.
  EXPECT_FALSE(texts.IsIn(QStringLiteral("abc")));
  EXPECT_FALSE(texts.ContainsData());
  texts.Add(QStringLiteral("  "));
  EXPECT_FALSE(texts.ContainsData());
  texts.Add(QStringLiteral("abc"));
  EXPECT_TRUE(texts.ContainsData());
  EXPECT_TRUE(texts.IsIn(QStringLiteral("ABC")));
  EXPECT_FALSE(texts.IsIn(QStringLiteral("ab")));
  EXPECT_FALSE(texts.IsIn(0.0));  // a text never equals a number

  CompareList numbers;
  // The list normalises its type like CompareData, 65 becoming 64, and passes it to every entry. A
  // number list then matches numbers only.
  numbers.setTypeOfData(65);
  EXPECT_EQ(numbers.TypeOfData(), 64);
  numbers.Add(QStringLiteral("5.0"));
  EXPECT_EQ(numbers.Item(1)->TypeOfData(), 64);
  EXPECT_TRUE(numbers.IsIn(5.0));
  EXPECT_FALSE(numbers.IsIn(QStringLiteral("5")));
  // Switched to type 128, the entries compare as text, so "5.0" matches.
  numbers.setTypeOfData(128);
  EXPECT_EQ(numbers.Item(1)->TypeOfData(), 128);
  EXPECT_TRUE(numbers.IsIn(QStringLiteral("5.0")));
}

TEST(CompareList, CopyRenumbersAndTakesTheSourceType) {
  CompareList source;
  source.setTypeOfData(64);
  source.Add(QStringLiteral("12abc"));
  source.Add(QStringLiteral("3"));
  source.Remove(1);
  source.Add(QStringLiteral("7"));

  CompareList target;
  target.Add(QStringLiteral("old"));
  int raised = 0;
  QObject::connect(&target, &CompareList::Added, [&raised](int) { ++raised; });
  // Direction 0 replaces the target's "old" entry and raises Added once per copied entry. The
  // target takes the source's type, and the source's entries 2 and 3 are renumbered 1 and 2.
  source.Copy(target, 0);
  ASSERT_EQ(target.Count(), 2);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(target.TypeOfData(), 64);
  EXPECT_EQ(target.Item(1)->Index(), 1);
  EXPECT_EQ(target.Item(2)->Index(), 2);
  EXPECT_TRUE(target.IsIn(7.0));

  CompareList back;
  back.Copy(source, 1);
  EXPECT_EQ(back.Count(), 2);
  EXPECT_EQ(back.TypeOfData(), 64);

  // Direction 3, and a copy onto itself, leave both lists unchanged.
  source.Copy(target, 3);
  source.Copy(source, 0);
  EXPECT_EQ(target.Count(), 2);
  EXPECT_EQ(source.Count(), 2);
}

TEST(CompareRange, IsBetweenBothEndsAndPutsReversedBoundsInOrder) {
  CompareRange range;
  // A range defaults to type 64 with Index 0.
  EXPECT_EQ(range.TypeOfData(), 64);
  EXPECT_EQ(range.Index(), 0);
  EXPECT_FALSE(range.ContainsData());

  range.A().setValue(QStringLiteral("20"));
  range.B().setValue(QStringLiteral("10"));
  // IsBetween exchanges reversed bounds in place, so afterwards A is 10 and B is 20. Both ends are
  // inclusive.
  EXPECT_TRUE(range.IsBetween(15.0));
  EXPECT_EQ(range.A().Value(), QVariant(10.0));
  EXPECT_EQ(range.B().Value(), QVariant(20.0));
  EXPECT_TRUE(range.IsBetween(10.0));
  EXPECT_TRUE(range.IsBetween(20.0));
  EXPECT_FALSE(range.IsBetween(20.5));
}

TEST(CompareRange, EmptyBoundsReadZeroAndStayEmpty) {
  CompareRange upper;  // A = 10, B empty: the range is 0 .. 10
  upper.A().setValue(QStringLiteral("10"));
  // The empty B reads 0, below A's 10, so the bounds are exchanged and the empty value moves to A.
  EXPECT_TRUE(upper.IsBetween(5.0));
  EXPECT_TRUE(upper.IsBetween(10.0));
  EXPECT_FALSE(upper.IsBetween(11.0));
  EXPECT_FALSE(upper.A().ContainsData());  // exchanged, still empty
  EXPECT_TRUE(upper.B().ContainsData());

  CompareRange lower;  // A empty, B = 10: no exchange
  lower.B().setValue(10);
  EXPECT_TRUE(lower.IsBetween(0.0));
  EXPECT_FALSE(lower.A().ContainsData());
  // The empty bound reads 0.0 under type 64 but still holds no data.
  EXPECT_EQ(lower.A().Value(), QVariant(0.0));

  CompareRange empty;
  // Two empty bounds give the range 0 to 0.
  EXPECT_TRUE(empty.IsBetween(0.0));
  EXPECT_FALSE(empty.IsBetween(0.5));
  EXPECT_FALSE(empty.ContainsData());
}

TEST(CompareRange, TextBoundsCompareByCharacterCodes) {
  CompareRange range;
  range.setTypeOfData(128);
  range.A().setValue(QStringLiteral("M"));
  range.B().setValue(QStringLiteral("C"));
  // "Dog" falls between "C" and "M" by character codes. Lower-case "d" has a higher code than "M",
  // so "dog" falls outside.
  EXPECT_TRUE(range.IsBetween(QStringLiteral("Dog")));
  EXPECT_EQ(range.A().Value(), QVariant(QStringLiteral("C")));
  EXPECT_FALSE(range.IsBetween(QStringLiteral("dog")));  // lower case sorts after upper
}

TEST(CompareRange, CopiesBothBoundsInEitherDirectionOnly) {
  CompareRange source;
  source.A().setValue(QStringLiteral("1"));
  source.B().setValue(QStringLiteral("9"));
  CompareRange target;
  // Direction 0 copies both bounds into the argument.
  source.Copy(target, 0);
  EXPECT_EQ(target.A().Value(), QVariant(1.0));
  EXPECT_EQ(target.B().Value(), QVariant(9.0));

  CompareRange untouched;
  // Directions 2 and -1 copy nothing, and direction 1 copies the source's bounds into this range.
  untouched.Copy(source, 2);
  untouched.Copy(source, -1);
  EXPECT_FALSE(untouched.ContainsData());
  untouched.Copy(source, 1);
  EXPECT_TRUE(untouched.IsBetween(9.0));

  source.Clear();
  EXPECT_FALSE(source.ContainsData());
}
