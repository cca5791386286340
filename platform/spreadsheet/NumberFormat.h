#pragma once

#include <QString>

#include <vector>

namespace platform::spreadsheet {

// A spreadsheet number format code ("$#,##0.00_);[Red]($#,##0.00)"), read once, that turns a
// cell's value into the text a spreadsheet program shows for it. It knows what the exports use:
//
// - Up to four sections split by ";": one for every number (a negative one gets a "-" in front),
//   two for positive-or-zero and negative, three adding zero, a fourth for text.
// - Digit placeholders "0" (always a digit), "#" (a digit when significant), "?" (a blank when
//   not); "." the decimal point; "," between placeholders groups thousands, after the last one
//   divides by 1000; "%" multiplies by 100 and shows itself.
// - "@" the text; "\x" and "..." literals; "_x" a blank as wide as x; "*x" (fill) shows nothing;
//   [Red] (and the other colour names) colours the text; other [...] codes are skipped.
// - The empty code and "General": up to ten significant digits, no grouping.
//
// Rounding is half away from zero on the value's first 15 significant digits, as spreadsheet
// programs do (2.675 with two decimals shows 2.68).
class NumberFormat {
 public:
  NumberFormat() = default;  // General
  explicit NumberFormat(const QString& Code);

  QString Code() const { return m_code; }
  // The code is "@": cells of this format hold text.
  bool IsText() const { return m_isText; }

  // The text shown for a number; *Red (when given) tells whether the section used asks for red.
  QString Format(double Value, bool* Red = nullptr) const;
  // The text shown for a text: through the text section (the fourth, or a lone section holding
  // "@"), else the text as it stands.
  QString FormatText(const QString& Text) const;

 private:
  struct Token {
    enum Kinds { Literal, IntegerDigit, DecimalPoint, FractionDigit, TextPlace } Kind = Literal;
    QChar Placeholder;  // '0', '#' or '?' for digits
    QString Text;       // a literal's text
  };
  struct Section {
    std::vector<Token> Tokens;
    bool Red = false;
    bool Grouping = false;
    bool HasDigits = false;
    bool HasText = false;
    int Scale = 0;     // trailing commas: divide by 1000 each
    int Percents = 0;  // multiply by 100 each
    int IntegerZeros = 0, IntegerBlanks = 0;
    int Decimals = 0;
  };

  static Section Parse(const QString& Code);
  static QString Render(const Section& Part, double Value, bool Minus);

  QString m_code;
  bool m_isText = false;
  bool m_general = true;
  std::vector<Section> m_sections;
};

// A number as the General format shows it.
QString GeneralNumber(double Value);

}  // namespace platform::spreadsheet
