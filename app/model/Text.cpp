#include "app/model/Text.h"

#include <charconv>
#include <limits>
#include <string>

namespace vorlane {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Walks a text's significant characters: spaces, tabs and line ends are invisible.
class Reader {
 public:
  explicit Reader(const QString& text) : mText(text) {}

  char16_t peek() {
    while (mAt < mText.size() && isIgnored(mText[mAt].unicode())) ++mAt;
    return mAt < mText.size() ? mText[mAt].unicode() : u'\0';
  }
  void next() { ++mAt; }
  qsizetype mark() const { return mAt; }
  void backTo(qsizetype at) { mAt = at; }
  // Nothing but ignored characters is left.
  bool atEnd() {
    peek();
    return mAt >= mText.size();
  }

 private:
  static bool isIgnored(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
  }

  const QString& mText;
  qsizetype mAt = 0;
};

// The number at the start of the text; Found tells whether the text starts with a number at all,
// Whole whether the number takes the text to its end.
double ReadNumber(const QString& text, bool& Found, bool& Whole) {
  Found = false;
  Whole = false;
  Reader in(text);
  std::string number;  // the number's characters, cleaned, for the conversion
  bool negative = false;
  if (in.peek() == u'+' || in.peek() == u'-') {
    negative = in.peek() == u'-';
    in.next();
  }
  if (negative) number += '-';

  // Order of magnitude of the first significant digit, to tell overflow from underflow.
  int wholeDigits = 0;    // digits of the whole part after leading zeros
  int fractionZeros = 0;  // zeros after the period before the first other digit
  bool significant = false;
  bool digits = false;
  auto takeDigit = [&](char16_t c, bool whole) {
    number += static_cast<char>(c);
    digits = true;
    if (c != u'0') significant = true;
    if (whole && significant) ++wholeDigits;
    if (!whole && !significant) ++fractionZeros;
    in.next();
  };

  for (;;) {
    const char16_t c = in.peek();
    if (isDigit(c)) {
      takeDigit(c, true);
    } else if (c == u',' && digits) {
      const qsizetype comma = in.mark();
      in.next();
      if (!isDigit(in.peek())) {
        in.backTo(comma);
        break;
      }
    } else {
      break;
    }
  }
  if (in.peek() == u'.') {
    in.next();
    number += '.';
    while (isDigit(in.peek())) takeDigit(in.peek(), false);
  }
  if (!digits) return 0.0;
  Found = true;

  long exponent = 0;
  if (in.peek() == u'e' || in.peek() == u'E') {
    const qsizetype start = in.mark();
    in.next();
    std::string part = "e";
    bool exponentNegative = false;
    if (in.peek() == u'+' || in.peek() == u'-') {
      exponentNegative = in.peek() == u'-';
      if (exponentNegative) part += '-';
      in.next();
    }
    if (isDigit(in.peek())) {
      while (isDigit(in.peek())) {
        part += static_cast<char>(in.peek());
        if (exponent < 1000000) exponent = exponent * 10 + (in.peek() - u'0');
        in.next();
      }
      if (exponentNegative) exponent = -exponent;
      number += part;
    } else {
      in.backTo(start);
    }
  }

  Whole = in.atEnd();
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    const long magnitude = (wholeDigits > 0 ? wholeDigits - 1 : -(fractionZeros + 1)) + exponent;
    if (magnitude <= 0) return 0.0;
    value = std::numeric_limits<double>::infinity();
    return negative ? -value : value;
  }
  return error == std::errc() ? value : 0.0;
}

}  // namespace

double LeadingNumber(const QString& text) {
  bool found = false;
  bool whole = false;
  return ReadNumber(text, found, whole);
}

bool HoldsLeadingNumber(const QString& text) {
  bool found = false;
  bool whole = false;
  ReadNumber(text, found, whole);
  return found;
}

bool ReadWholeNumber(const QString& text, double& value) {
  bool found = false;
  bool whole = false;
  const double number = ReadNumber(text, found, whole);
  if (whole) value = number;
  return whole;
}

}  // namespace vorlane
