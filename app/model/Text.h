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
// and line feeds are ignored wherever they stand; then come an optional sign, digits, at most one
// period as the decimal point (whatever the locale) and an optional exponent ("e" or "E", an
// optional sign, digits). A comma between two digits of the whole part is a grouping separator
// and skipped ("1,500" reads 1500); any other character ends the number ("12abc" reads 12). A
// text without a number, and the empty text, read 0. Too large a number reads as infinity.
double LeadingNumber(const QString& text);

// True when the text starts with a number LeadingNumber reads: at least one digit after the
// optional sign, before or after the period. "", "-", ".", "-." and "x5" hold none (they read 0).
bool HoldsLeadingNumber(const QString& text);

}  // namespace vorlane
