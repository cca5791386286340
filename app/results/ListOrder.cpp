#include "app/results/ListOrder.h"

#include "app/model/Text.h"
#include "kordocs/Enums.h"

#include <charconv>
#include <string>

namespace vorlane {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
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

bool ReadCellNumber(const QString& Text, double& Value) {
  // The significant characters, grouping commas left out, as from_chars reads them.
  char small[64];
  std::string large;
  char* out = small;
  char* const end = small + sizeof small;
  bool tooLong = false;
  const auto put = [&](char c) {
    if (!tooLong && out == end) {
      tooLong = true;
      large.assign(small, out);
    }
    if (tooLong)
      large += c;
    else
      *out++ = c;
  };

  const QChar* at = Text.constData();
  const QChar* const stop = at + Text.size();
  const auto peek = [&]() -> char16_t {
    while (at < stop && IsIgnored(at->unicode())) ++at;
    return at < stop ? at->unicode() : u'\0';
  };

  char16_t c = peek();
  if (c == u'+' || c == u'-') {
    if (c == u'-') put('-');
    ++at;
    c = peek();
  }
  bool digits = false;
  for (;;) {
    if (IsDigit(c)) {
      put(static_cast<char>(c));
      digits = true;
    } else if (c == u',' && digits) {
      ++at;
      if (!IsDigit(peek())) return false;  // a comma only between two digits
      c = peek();
      continue;
    } else {
      break;
    }
    ++at;
    c = peek();
  }
  if (c == u'.') {
    put('.');
    ++at;
    c = peek();
    while (IsDigit(c)) {
      put(static_cast<char>(c));
      digits = true;
      ++at;
      c = peek();
    }
  }
  if (!digits) return false;
  if (c == u'e' || c == u'E') {
    put('e');
    ++at;
    c = peek();
    if (c == u'+' || c == u'-') {
      put(static_cast<char>(c));
      ++at;
      c = peek();
    }
    if (!IsDigit(c)) return false;
    while (IsDigit(c)) {
      put(static_cast<char>(c));
      ++at;
      c = peek();
    }
  }
  if (at != stop) return false;  // more than a number

  const char* first = tooLong ? large.data() : small;
  const char* last = tooLong ? large.data() + large.size() : out;
  double value = 0;
  const auto [ends, error] = std::from_chars(first, last, value);
  // Out of range: read as everywhere else (infinity or 0).
  Value = error == std::errc() ? value : LeadingNumber(Text);
  return true;
}

CellSortKey::CellSortKey(const QString& Cell, bool ByValue) {
  if (!ByValue) {
    mRank = Text;
    mText = Cell.toCaseFolded();
    return;
  }
  bool blank = true;
  for (const QChar c : Cell) {
    if (!IsIgnored(c.unicode())) {
      blank = false;
      break;
    }
  }
  if (blank) {
    mRank = Blank;
  } else if (ReadCellNumber(Cell, mNumber)) {
    mRank = Number;
  } else {
    mRank = Text;
    mText = Cell.toCaseFolded();
  }
}

}  // namespace vorlane
