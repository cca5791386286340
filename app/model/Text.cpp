#include "app/model/Text.h"

#include <charconv>
#include <limits>
#include <string>

namespace vorlane {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Walks a text's significant characters: spaces, tabs and line feeds are invisible.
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

 private:
  static bool isIgnored(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

  const QString& mText;
  qsizetype mAt = 0;
};

// LeadingNumber, telling in Found whether the text started with a number at all.
double ReadLeadingNumber(const QString& text, bool& Found) {
  Found = false;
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
  return ReadLeadingNumber(text, found);
}

bool HoldsLeadingNumber(const QString& text) {
  bool found = false;
  ReadLeadingNumber(text, found);
  return found;
}

}  // namespace vorlane
