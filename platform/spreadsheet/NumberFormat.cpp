/*
 * Turns a number format code into displayed text in two stages. The constructor splits the code at
 * unquoted, unescaped semicolons, and Parse turns each section into tokens plus counts and flags.
 * Format picks a section from the value's sign and the section count, and Render scales, rounds
 * through DecimalDigits, pads, groups and trims before walking the tokens. FormatText uses only
 * literal and text tokens.
 */
#include "platform/spreadsheet/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::spreadsheet {

namespace {

bool IsDigitPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'?'; }

// The code split at ";" outside quotes, brackets and escapes.
QStringList SplitSections(const QString& Code) {
  QStringList parts;
  QString part;
  bool quoted = false;
  bool bracket = false;
  for (qsizetype i = 0; i < Code.size(); ++i) {
    const QChar c = Code.at(i);
    if (quoted) {
      quoted = c != u'"';
    } else if (bracket) {
      bracket = c != u']';
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u'[') {
      bracket = true;
    } else if ((c == u'\\' || c == u'_' || c == u'*') && i + 1 < Code.size()) {
      part += c;
      part += Code.at(++i);
      continue;
    } else if (c == u';') {
      parts << part;
      part.clear();
      continue;
    }
    part += c;
  }
  // The last part is always added, so a code without ";" gives one section and a trailing ";"
  // gives an empty last one.
  parts << part;
  return parts;
}

// Value in decimal, rounded half away from zero to Decimals places on its first 15 significant
// digits: the whole part ("0" when there is none) and exactly Decimals fraction digits.
void DecimalDigits(double Value, int Decimals, std::string& Whole, std::string& Fraction) {
  Whole = "0";
  Fraction.assign(static_cast<size_t>(Decimals), '0');
  if (!(Value > 0) || !std::isfinite(Value)) return;
  char buffer[40];
  // "%.14e" gives 15 significant digits: the first digit at index 0, 14 more from index 2, and the
  // exponent from index 17.
  std::snprintf(buffer, sizeof buffer, "%.14e", Value);
  std::string digits;
  digits += buffer[0];
  digits.append(buffer + 2, 14);
  int point = std::atoi(buffer + 17) + 1;  // digits before the decimal point
  // keep is how many leading digits survive; for 2.675 with two decimals the digits are
  // 267500000000000, point is 1 and keep is 3.
  const int keep = point + Decimals;
  // A negative keep means even rounding cannot reach the last shown place (0.004 with one
  // decimal), so all zeros stay.
  if (keep < 0) return;
  if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
      int at = keep - 1;
      for (; at >= 0; --at) {
        if (digits[static_cast<size_t>(at)] != '9') {
          ++digits[static_cast<size_t>(at)];
          break;
        }
        digits[static_cast<size_t>(at)] = '0';
      }
      // A carry past the first digit, as 9.99 to one decimal, prepends a 1 and moves the point
      // right, giving whole "10" and fraction "0".
      if (at < 0) {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
  }
  if (point > 0) {
    Whole = digits.substr(0, static_cast<size_t>(std::min<int>(point, int(digits.size()))));
    Whole.append(static_cast<size_t>(std::max(0, point - int(Whole.size()))), '0');
    const size_t start = Whole.find_first_not_of('0');
    Whole = start == std::string::npos ? "0" : Whole.substr(start);
  }
  // Fraction place i takes digit point+i; places before the first significant digit keep '0', so
  // 0.05 with two decimals (point -1) gives "05".
  for (int i = 0; i < Decimals; ++i) {
    const int at = point + i;
    if (at >= 0 && at < int(digits.size()))
      Fraction[static_cast<size_t>(i)] = digits[static_cast<size_t>(at)];
  }
}

// A comma goes before each digit that has a multiple of three digits after it: "1234567" gives
// "1,234,567".
QString Grouped(const QString& Digits) {
  QString result;
  const qsizetype count = Digits.size();
  result.reserve(count + count / 3);
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) result += u',';
    result += Digits.at(i);
  }
  return result;
}

}  // namespace

// Whole numbers below 1e15 in magnitude print in full; others use ten significant digits with an
// upper-case exponent, so 1e20 shows "1E+20".
QString GeneralNumber(double Value) {
  if (!std::isfinite(Value)) return QStringLiteral("#NUM!");
  if (Value == std::trunc(Value) && std::fabs(Value) < 1e15)
    return QString::number(static_cast<qint64>(Value));
  return QString::number(Value, 'g', 10).toUpper();
}

// Only the trimmed code decides General or "@"; sections are parsed from the code as given, so
// surrounding spaces become literals.
NumberFormat::NumberFormat(const QString& Code) : m_code(Code) {
  const QString trimmed = Code.trimmed();
  m_isText = trimmed == QStringLiteral("@");
  m_general =
      trimmed.isEmpty() || trimmed.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0;
  if (m_general) return;
  for (const QString& part : SplitSections(Code)) m_sections.push_back(Parse(part));
}

NumberFormat::Section NumberFormat::Parse(const QString& Code) {
  Section part;
  bool seenPoint = false;
  const auto literal = [&part](const QString& text) {
    Token token;
    token.Text = text;
    part.Tokens.push_back(token);
  };
  const auto lastIsDigit = [&part] {
    return !part.Tokens.empty() && (part.Tokens.back().Kind == Token::IntegerDigit ||
                                    part.Tokens.back().Kind == Token::FractionDigit);
  };
  for (qsizetype i = 0; i < Code.size(); ++i) {
    const QChar c = Code.at(i);
    const QChar next = i + 1 < Code.size() ? Code.at(i + 1) : QChar();
    if (c == u'"') {
      const qsizetype end = Code.indexOf(u'"', i + 1);
      literal(Code.mid(i + 1, (end < 0 ? Code.size() : end) - i - 1));
      i = end < 0 ? Code.size() : end;
    } else if (c == u'\\') {
      if (!next.isNull()) literal(QString(next));
      ++i;
    } else if (c == u'_') {
      literal(QStringLiteral(" "));
      ++i;
    } else if (c == u'*') {
      ++i;  // a fill shows nothing in a text
    } else if (c == u'[') {
      const qsizetype end = Code.indexOf(u']', i + 1);
      const QString inside = Code.mid(i + 1, (end < 0 ? Code.size() : end) - i - 1);
      if (inside.compare(QStringLiteral("Red"), Qt::CaseInsensitive) == 0) part.Red = true;
      i = end < 0 ? Code.size() : end;
    } else if (IsDigitPlaceholder(c)) {
      Token token;
      token.Kind = seenPoint ? Token::FractionDigit : Token::IntegerDigit;
      token.Placeholder = c;
      part.Tokens.push_back(token);
      part.HasDigits = true;
      if (seenPoint) {
        ++part.Decimals;
      } else if (c == u'0') {
        ++part.IntegerZeros;
      } else if (c == u'?') {
        ++part.IntegerBlanks;
      }
    } else if (c == u'.' && !seenPoint && (lastIsDigit() || IsDigitPlaceholder(next))) {
      Token token;
      token.Kind = Token::DecimalPoint;
      part.Tokens.push_back(token);
      seenPoint = true;
    } else if (c == u',' && lastIsDigit()) {
      if (IsDigitPlaceholder(next) && !seenPoint)
        part.Grouping = true;
      else
        ++part.Scale;
    } else if (c == u'%') {
      ++part.Percents;
      literal(QStringLiteral("%"));
    } else if (c == u'@') {
      Token token;
      token.Kind = Token::TextPlace;
      part.Tokens.push_back(token);
      part.HasText = true;
    } else {
      literal(QString(c));
    }
  }
  return part;
}

QString NumberFormat::Render(const Section& Part, double Value, bool Minus) {
  double value = Value;
  for (int i = 0; i < Part.Percents; ++i) value *= 100;
  for (int i = 0; i < Part.Scale; ++i) value /= 1000;

  std::string whole, fraction;
  DecimalDigits(value, Part.Decimals, whole, fraction);
  // A zero whole part is left empty, so "#.00" shows 0.5 as ".50"; IntegerZeros then pads with
  // zeros, so "000" shows 7 as "007".
  QString integer = whole == "0" ? QString() : QString::fromLatin1(whole.c_str());
  if (integer.size() < Part.IntegerZeros)
    integer = QString(Part.IntegerZeros - integer.size(), u'0') + integer;
  // The count is taken before grouping so that commas do not add to the "?" padding width.
  const qsizetype digitCount = integer.size();
  if (Part.Grouping) integer = Grouped(integer);
  if (digitCount < Part.IntegerZeros + Part.IntegerBlanks)
    integer = QString(Part.IntegerZeros + Part.IntegerBlanks - digitCount, u' ') + integer;

  // Trailing zeros of "#" places go, of "?" places turn blank.
  QString decimals = QString::fromLatin1(fraction.c_str());
  {
    int place = Part.Decimals - 1;
    // Walking back from the last fraction token stops at the first nonzero digit or "0" place, so
    // "0.0#" shows 1.50 as "1.5".
    for (auto token = Part.Tokens.rbegin(); token != Part.Tokens.rend() && place >= 0; ++token) {
      if (token->Kind != Token::FractionDigit) continue;
      if (decimals.at(place) != u'0' || token->Placeholder == u'0') break;
      if (token->Placeholder == u'#')
        decimals.chop(1);
      else
        decimals[place] = u' ';
      --place;
    }
  }

  // Without an integer placeholder the decimal point prints the whole part itself, so ".00" still
  // shows 12.5 as "12.50".
  bool hasIntegerPlace = false;
  for (const Token& token : Part.Tokens) hasIntegerPlace |= token.Kind == Token::IntegerDigit;

  QString text;
  // The sign precedes every literal, so a single section "$0" shows -5 as "-$5".
  if (Minus) text += u'-';
  bool integerShown = false;
  for (const Token& token : Part.Tokens) {
    switch (token.Kind) {
      case Token::Literal: text += token.Text; break;
      case Token::IntegerDigit:
        if (!integerShown) text += integer;
        integerShown = true;
        break;
      case Token::DecimalPoint:
        if (!hasIntegerPlace) text += integer;
        text += u'.';
        text += decimals;
        break;
      case Token::FractionDigit:
      case Token::TextPlace: break;
    }
  }
  return text;
}

QString NumberFormat::Format(double Value, bool* Red) const {
  if (Red) *Red = false;
  if (m_general || m_sections.empty()) return GeneralNumber(Value);
  const int numeric = static_cast<int>(std::min<size_t>(m_sections.size(), 3));
  const Section* part = &m_sections[0];
  bool minus = false;
  double value = Value;
  // With two or more sections a negative takes the second, rendered without a "-"; with one,
  // Render adds the "-" to the magnitude. Zero takes the third section only when there is one.
  if (Value < 0) {
    if (numeric >= 2)
      part = &m_sections[1];
    else
      minus = true;
    value = -Value;
  } else if (Value == 0 && numeric >= 3) {
    part = &m_sections[2];
  }
  if (Red) *Red = part->Red;
  // A section with "@" but no digit places shows the number in General form.
  if (!part->HasDigits && part->HasText)
    return (minus ? QStringLiteral("-") : QString()) + GeneralNumber(value);
  return Render(*part, value, minus);
}

QString NumberFormat::FormatText(const QString& Text) const {
  const Section* part = nullptr;
  // Only a fourth section, or a lone section holding "@", formats text; otherwise the text passes
  // unchanged.
  if (m_sections.size() >= 4)
    part = &m_sections[3];
  else if (m_sections.size() == 1 && m_sections[0].HasText)
    part = &m_sections[0];
  if (!part) return Text;
  QString text;
  for (const Token& token : part->Tokens) {
    if (token.Kind == Token::Literal) text += token.Text;
    if (token.Kind == Token::TextPlace) text += Text;
  }
  return text;
}

}  // namespace platform::spreadsheet
