#pragma once

#include <QString>

namespace vorlane {

// True when the text is empty or holds only spaces.
inline bool IsBlank(const QString& text) {
  for (const QChar c : text) {
    if (c != u' ') return false;
  }
  return true;
}

// The number at the start of a text, the one way every text is read as a number. Spaces, tabs
// and line ends (line feeds and carriage returns) are ignored wherever they stand; then come an
// optional sign, digits, at most one period as the decimal point (whatever the locale) and an
// optional exponent ("e" or "E", an optional sign, digits). A comma between two digits of the
// whole part is a grouping separator and skipped ("1,500" reads 1500); any other character ends
// the number ("12abc" reads 12). A text without a number, and the empty text, read 0. Too large a
// number reads as infinity.
double LeadingNumber(const QString& text);

// True when the text starts with a number LeadingNumber reads: at least one digit after the
// optional sign, before or after the period. "", "-", ".", "-." and "x5" hold none (they read 0).
bool HoldsLeadingNumber(const QString& text);

// Whether the whole text is a number, read as LeadingNumber reads it: true, with the number in
// value, when LeadingNumber's number takes the text to its end ("1,234.50", " -10 ", "1e3");
// false, with value untouched, for a text without a number or with more after it ("12abc",
// "$5", "1.2.3", "").
bool ReadWholeNumber(const QString& text, double& value);

}  // namespace vorlane
