#pragma once

// The order of the cells of one results list column, shared by both results windows. A column
// whose tag is of a number type (amount, float, integer, percent, price, quantity) sorts by the
// value of its cells; every other column sorts by text without letter case.

#include <QString>

namespace vorlane {

// Whether cells of a qbXML data type code sort by their value.
bool SortsByValue(int DataType);

// A cell read once for sorting.
//
// By value, ascending: blank cells (empty or only spaces, tabs and line ends) first, then the
// numbers by value, then cells that are no number (by text, without letter case). A number is a
// text that LeadingNumber reads to its end (ReadWholeNumber, app/model/Text.h): spaces, tabs and
// line ends ignored wherever they stand, an optional sign, digits with "," between two digits of
// the whole part as a grouping separator, at most one "." as the decimal point, an optional
// exponent ("1,234.50", "-10", ".5", "1e3"); "12abc", "$5" and "1.2.3" are no numbers.
//
// By text: the text without letter case ("10.00" before "100.00" before "9.00"); the empty
// text first.
//
// Descending is the exact reverse, so blank cells come last. Equal keys say nothing of the
// order: the lists keep such rows in the order they were.
class CellSortKey {
 public:
  CellSortKey() = default;
  CellSortKey(const QString& Cell, bool ByValue);

  // Ascending order.
  friend bool operator<(const CellSortKey& a, const CellSortKey& b) {
    if (a.mRank != b.mRank) return a.mRank < b.mRank;
    if (a.mRank == Number) return a.mNumber < b.mNumber;
    return a.mText < b.mText;
  }

 private:
  enum Rank : unsigned char { Blank, Number, Text };
  Rank mRank = Blank;
  double mNumber = 0;
  QString mText;  // folded; for text only
};

}  // namespace vorlane
