/*
 * Checks NumberFormat's rendering of numbers and texts under spreadsheet-style format codes, and
 * GeneralNumber's ten-significant-digit output. Each table case pairs a code and a value with the
 * exact text expected, padding spaces included, and with whether the red colour was chosen.
 */
#include "platform/spreadsheet/NumberFormat.h"

#include <gtest/gtest.h>

using platform::spreadsheet::GeneralNumber;
using platform::spreadsheet::NumberFormat;

namespace {

// Two sections, positive then negative: "_)" leaves the width of a ")" as a space, so positives
// end in a space and line up with bracketed negatives, and "[Red]" marks the negative section red.
const QString kCurrency = QStringLiteral("$#,##0.00_);[Red]($#,##0.00)");
const QString kCount = QStringLiteral("_(* #,##0_);_(* (#,##0);_(* \"-\"??_);_(@_)");
const QString kPercent = QStringLiteral("##0.00%_);[Red](##0.00%)");

}  // namespace

TEST(NumberFormat, ShowsNumbersAsSpreadsheetProgramsDo) {
  struct Case {
    QString code;
    double value;
    const char* shown;
    bool red;
  };
  // 999.995 rounds up to 1000.00, so the carry adds a digit and a thousands separator; -1234.6
  // takes kCount's negative section, which has no [Red], so it is not red.
  const Case cases[] = {
      {kCurrency, 1234.5, "$1,234.50 ", false},
      {kCurrency, -1234.5, "($1,234.50)", true},
      {kCurrency, 0, "$0.00 ", false},
      {kCurrency, 1234567.891, "$1,234,567.89 ", false},
      {kCurrency, 2.675, "$2.68 ", false},  // half away from zero on 15 digits
      {kCurrency, 0.005, "$0.01 ", false},
      {kCurrency, 999.995, "$1,000.00 ", false},  // the carry reaches a new digit
      {kCount, 1234.4, " 1,234 ", false},
      {kCount, -1234.6, " (1,235)", false},
      {kCount, 0, " -   ", false},
      {kPercent, 0.125, "12.50% ", false},
      {kPercent, -0.0005, "(0.05%)", true},
      {kPercent, 1, "100.00% ", false},
      {QStringLiteral("0.00"), -3.14159, "-3.14", false},  // one section: a minus in front
      {QStringLiteral("#,##0"), 1234567, "1,234,567", false},
      {QStringLiteral("#.##"), 5.1, "5.1", false},
      {QStringLiteral("0.0??"), 5.1, "5.1  ", false},
      {QStringLiteral("000"), 7, "007", false},
      {QStringLiteral("#,##0,"), 1234567, "1,235", false},  // a trailing comma scales
      {QStringLiteral("\"Total: \"0"), 42, "Total: 42", false},
      {QStringLiteral(""), 0.125, "0.125", false},
      {QStringLiteral("General"), 1234.5, "1234.5", false},
      {QStringLiteral("@"), 12, "12", false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected flag, so the check below fails unless Format writes
    // the flag in both cases.
    bool red = !c.red;
    EXPECT_EQ(NumberFormat(c.code).Format(c.value, &red), QString::fromUtf8(c.shown))
        << c.code.toStdString() << " " << c.value;
    EXPECT_EQ(red, c.red) << c.code.toStdString() << " " << c.value;
  }
}

TEST(NumberFormat, ShowsTextsThroughTheTextSection) {
  // The fourth section "_(@_)" puts the text between two padding spaces.
  EXPECT_EQ(NumberFormat(kCount).FormatText("Widgets"), " Widgets ");
  EXPECT_EQ(NumberFormat("@").FormatText("00123"), "00123");
  EXPECT_TRUE(NumberFormat("@").IsText());
  EXPECT_FALSE(NumberFormat(kCurrency).IsText());
  // A number format without a text section shows a text as it stands.
  EXPECT_EQ(NumberFormat(kCurrency).FormatText("n/a"), "n/a");
  EXPECT_EQ(NumberFormat().FormatText("=1+1"), "=1+1");
}

TEST(NumberFormat, GeneralShowsTenSignificantDigits) {
  EXPECT_EQ(GeneralNumber(42), "42");
  EXPECT_EQ(GeneralNumber(-0.5), "-0.5");
  // 1/3 keeps ten significant digits, all of them after "0.".
  EXPECT_EQ(GeneralNumber(1.0 / 3), "0.3333333333");
  // A value whose digits go past ten switches to exponent form.
  EXPECT_EQ(GeneralNumber(1e20), "1E+20");
}
