/*
 * Turns one results-list cell into a sort key. SortsByValue picks the mode from the tag's data
 * type, and the constructor ranks and reads the cell once, so comparisons never parse text again.
 */
#include "app/results/ListOrder.h"

#include "app/model/Text.h"
#include "kordocs/Enums.h"

namespace vorlane {

namespace {

bool IsIgnored(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

bool SortsByValue(int DataType) {
  switch (DataType) {
    case kordocs::qbxAMOUNT:
    case kordocs::qbxFLOAT:
    case kordocs::qbxINT:
    case kordocs::qbxPERCENT:
    case kordocs::qbxPRICE:
    case kordocs::qbxQUANTITY: return true;
    default: return false;
  }
}

CellSortKey::CellSortKey(const QString& Cell, bool ByValue) {
  if (!ByValue) {
    mRank = Text;
    mText = Cell.toCaseFolded();
    return;
  }
  // Only the by-value mode treats a whitespace-only cell as blank. By text, such a cell keeps its
  // folded spaces and sorts as text.
  bool blank = true;
  for (const QChar c : Cell) {
    if (!IsIgnored(c.unicode())) {
      blank = false;
      break;
    }
  }
  if (blank) {
    mRank = Blank;
  } else if (ReadWholeNumber(Cell, mNumber)) {
    mRank = Number;
  } else {
    mRank = Text;
    mText = Cell.toCaseFolded();
  }
}

}  // namespace vorlane
