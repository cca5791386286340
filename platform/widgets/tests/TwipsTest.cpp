/*
 * Checks the twip conversions of Twips.h and the colour conversions of OleColor.h against worked
 * values.
 */
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <gtest/gtest.h>

using namespace platform::widgets;

TEST(Twips, HalvesRoundToTheEvenNeighbour) {
  // Exact halves go to the even neighbour for both signs, while values just off a half round to
  // the nearer whole number.
  const struct {
    double value;
    int expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
               {2.4999, 2}, {2.5001, 3}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

TEST(Twips, FifteenTwipsMakeOnePixel) {
  // 4845 / 15 = 323 exactly; 7 twips is 0.47 px and rounds to 0, and 8 twips is 0.53 px and rounds
  // to 1.
  EXPECT_EQ(toPixels(4845), 323);
  EXPECT_EQ(toPixels(1455), 97);
  EXPECT_EQ(toPixels(112.5), 8);   // 7.5 px
  EXPECT_EQ(toPixels(337.5), 22);  // 22.5 px
  EXPECT_EQ(toPixels(7), 0);
  EXPECT_EQ(toPixels(8), 1);
  EXPECT_EQ(toTwips(323), 4845);
  // Each field converts on its own: 3480/15 = 232, 960/15 = 64, 1335/15 = 89 and 450/15 = 30.
  EXPECT_EQ(toPixels(3480, 960, 1335, 450), QRect(232, 64, 89, 30));
}

TEST(OleColor, FixedValuesHoldRedInTheLowByte) {
  EXPECT_EQ(fromOleColor(0x00FFFF), QColor(255, 255, 0));   // yellow
  EXPECT_EQ(fromOleColor(0xC00000), QColor(0, 0, 192));     // dark blue
  EXPECT_EQ(fromOleColor(0x404040), QColor(64, 64, 64));
  EXPECT_EQ(toOleColor(QColor(192, 255, 192)), 0xC0FFC0u);
  // Pure red packs as 0x0000FF, with red in the low byte.
  EXPECT_EQ(toOleColor(QColor(255, 0, 0)), 0x0000FFu);
}

TEST(OleColor, SystemColoursComeFromThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Base, QColor(1, 2, 3));
  palette.setColor(QPalette::Text, QColor(4, 5, 6));
  palette.setColor(QPalette::Button, QColor(7, 8, 9));
  // The values 0x80000005, 0x80000008 and 0x8000000F pick Base, Text and Button, the roles set
  // above.
  EXPECT_EQ(fromOleColor(0x80000005, palette), QColor(1, 2, 3));
  EXPECT_EQ(fromOleColor(0x80000008, palette), QColor(4, 5, 6));
  EXPECT_EQ(fromOleColor(0x8000000F, palette), QColor(7, 8, 9));
}
