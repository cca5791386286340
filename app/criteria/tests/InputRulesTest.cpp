/*
 * Checks the pure helpers behind the value inputs: how a range's two boxes split the width, the
 * scroll bar settings and scroll top for a palette in a view, padding of the last thousands group,
 * and the text written for numbers and list values. Each test feeds literal twip sizes or values
 * and compares exact results, so the rounding rules show up in the worked cases.
 */
#include "app/criteria/InputRules.h"
#include "app/model/CompareData.h"

#include "testsupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vorlane;

TEST(InputRules, RangeBoxesShareTheWidthLeftOfTheLabelHalvesToEven) {
  struct Case {
    double width;
    int from, to;
  };
  // The label's 500 twips are taken off first, then the rest is halved, with the half rounded half
  // to even going to From and the remainder to To. For example, 2001 leaves 1501: 750.5 rounds to
  // 750, so To is 751. 2003 leaves 1503: 751.5 rounds to 752, so To is 751.
  for (const Case c : {Case{2000, 750, 750}, Case{2001, 750, 751}, Case{2003, 752, 751},
                       Case{2445, 972, 973}, Case{2970, 1235, 1235}}) {
    const RangeWidths widths = RangeBoxWidths(c.width, 500);
    EXPECT_EQ(widths.From, c.from) << c.width;
    EXPECT_EQ(widths.To, c.to) << c.width;
  }
}

TEST(InputRules, ScrollBarSettingsForAPaletteInAView) {
  // Three 285-twip lines in 315 twips: one line is shorter than the range.
  ScrollSettings s = ListScrollSettings(855, 315, 285);
  EXPECT_TRUE(s.Needed);
  EXPECT_EQ(s.Maximum, 540);
  EXPECT_EQ(s.SmallChange, 285);
  EXPECT_EQ(s.LargeChange, 30);

  // Two 315-twip lines in 315 twips (the rule rows' size): one line covers the range.
  s = ListScrollSettings(630, 315, 315);
  EXPECT_TRUE(s.Needed);
  EXPECT_EQ(s.Maximum, 315);
  EXPECT_EQ(s.SmallChange, 1);
  EXPECT_EQ(s.LargeChange, 315);

  // No bar is needed when the lines fit within the view, including an exact fit.
  EXPECT_FALSE(ListScrollSettings(285, 315, 285).Needed);
  EXPECT_FALSE(ListScrollSettings(315, 315, 315).Needed);
  // Long lists are not limited to 16 bits.
  EXPECT_EQ(ListScrollSettings(300 * 285, 315, 285).Maximum, 300 * 285 - 315);
}

TEST(InputRules, ScrollTopPutsTheLineAtTheBottomEdge) {
  EXPECT_EQ(ScrollTopForLine(285, 0, 315), 0);
  EXPECT_EQ(ScrollTopForLine(285, 2, 315), 540);
  EXPECT_EQ(ScrollTopForLine(285, 299, 315), 300 * 285 - 315);
}

TEST(InputRules, PadThousandsGroupWritesTheLastGroupWithThreeDigits) {
  // Only the group after the last comma is padded with leading zeros to three digits. Groups
  // already longer, text without a comma, and a leading sign are left as they are.
  const std::pair<QString, QString> cases[] = {
      {"1,5", "1,005"}, {"1,05", "1,005"}, {"1,1234", "1,1234"}, {"12,345,6", "12,345,006"},
      {"15", "15"},     {"-1,7", "-1,007"}};
  for (const auto& [text, padded] : cases) EXPECT_EQ(PadThousandsGroup(text), padded) << text.toStdString();
}

TEST(InputRules, NumbersAreWrittenPlain) {
  const std::pair<double, QString> cases[] = {{0, "0"},      {-0.0, "0"},  {2.5, "2.5"},
                                              {1000, "1000"}, {-3, "-3"},  {0.1, "0.1"},
                                              {1e20, "100000000000000000000"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(PlainNumberText(number), text) << number;
  // A null variant writes nothing, and a string is passed through unchanged, grouping commas
  // included.
  EXPECT_EQ(ValueText(QVariant()), "");
  EXPECT_EQ(ValueText(QVariant(QString("1,500"))), "1,500");
}

TEST(InputRules, AnEmptyListValueShowsAsAnEmptyLineWhateverItsType) {
  CompareData value;
  value.setTypeOfData(64);
  value.setValue(QString());
  // With type 64, "1,500" is written as "1500". With type 128 the text is kept as given.
  EXPECT_EQ(ListValueText(value), "");  // read by its type it would be 0
  value.setValue(QString("1,500"));
  EXPECT_EQ(ListValueText(value), "1500");
  value.setTypeOfData(128);
  EXPECT_EQ(ListValueText(value), "1,500");
}
