#pragma once

// The rules behind the rule editors' value inputs, apart from their widgets so that they can be
// checked without pixels: which typed keys the boxes accept, how a thousands group is padded, how
// numbers are written back as text, and the layout numbers of the range box and the list viewport.
// All lengths here are twips.

#include <QString>
#include <QVariant>

class QKeyEvent;

namespace vorlane {

class CompareData;

// --- Keys ---------------------------------------------------------------------------------------

// The character code a key press types, as the key filters judge it: 13 for Return and Enter,
// 9 for Tab (Shift+Tab is no character), 8 for Backspace, otherwise the code of the first
// character of its text when that is printable (32 or above). 0 for a key that types no character
// (arrows, Delete, Esc, function keys, Ctrl shortcuts): such keys are never filtered.
int TypedCharacter(const QKeyEvent& Event);

// The range box's rule for "." (46), "," (44) and "-" (45), judged on the box's whole Text (not
// the caret or the selection): "." while Text holds no "."; "," when Text is not blank and does
// not end with ","; "-" while Text is blank. Every other code is refused (digits and Backspace are
// accepted before this rule is asked).
bool FilterRangeKey(const QString& Text, int KeyAscii);

// What a list line does with a typed character.
enum class LineKey {
  Pass,       // the line takes the key
  PadThenPass,// number lines: PadThousandsGroup rewrites the line, then it takes the comma
  EndValue,   // the value is ended: a new line is made below and the key is dropped
  Drop        // the key is dropped
};

// The verdict for KeyAscii on a list line of the data type TypeOfData (korcom01::tctNUMBER
// numbers, tctTEXT text) holding Text; LastLine tells whether the line is the palette's last.
// Numbers: Backspace and digits pass; "." while Text holds none; "-" into an empty line; "," after
// a digit (PadThenPass). Tab, space or Enter on a non-empty last line end the value; every other
// key is dropped.
// Text: every code below 9 or above 59 passes, and every code from 9 to 59 except the seven ending
// keys Tab, Enter, space, ",", ".", ":" and ";"; those end a non-empty last line's value and are
// dropped anywhere else.
LineKey ListLineKey(int TypeOfData, const QString& Text, int KeyAscii, bool LastLine);

// The line's text with the group after its last "," written with at least three digits, read as
// a number without decimals ("1,5" -> "1,005", "1,1234" stays); a text without "," is returned
// as it stands.
QString PadThousandsGroup(const QString& Text);

// --- Numbers as text ----------------------------------------------------------------------------

// A number in its plain decimal form: no grouping, no exponent, no decimal point when whole
// (0, 2.5, 1000, -3).
QString PlainNumberText(double Value);

// A value as a box shows it: a text as it stands, a number in its plain form, nothing as "".
QString ValueText(const QVariant& Value);

// Whether a box's or a list line's Text is a value for a value of the data type TypeOfData
// (korcom01::tctNUMBER numbers, tctTEXT text): any text but the empty one; for numbers only a
// text that starts with a number (HoldsLeadingNumber), so that "-", "." and "-." (typed on the
// way to a number, and read as 0) are no value, as an empty box is. The inputs write "" for a
// text that is none.
bool HoldsValue(int TypeOfData, const QString& Text);

// The text a list line (or a rule row's value box) shows for a value: its Value() read by its
// type, except that a value holding nothing (stored empty) shows as an empty line whatever its
// type.
QString ListValueText(const CompareData& Data);

// --- Layout -------------------------------------------------------------------------------------

// The two box widths of a range box InnerWidth wide with a Label-wide "and" between them: the
// rest, rounded to a whole number (halves to even), split in two with the lower half rounded the
// same way: 2000 -> 750/750, 2001 -> 750/751, 2003 -> 752/751.
struct RangeWidths {
  int From = 0;
  int To = 0;
};
RangeWidths RangeBoxWidths(double InnerWidth, double LabelWidth);

// The scroll bar of the list viewport and of the criteria viewports, for a palette PaletteHeight
// high in a view ViewHeight high with lines (or rows) LineHeight high. Needed only when the
// palette is higher than the view; then the maximum is the difference, and the steps are a line
// and the view less a line, or 1 and the whole difference when one line is at least that
// difference (all rounded halves to even).
struct ScrollSettings {
  bool Needed = false;
  int Maximum = 0;
  int SmallChange = 0;
  int LargeChange = 0;
};
ScrollSettings ListScrollSettings(double PaletteHeight, double ViewHeight, double LineHeight);

// The scroll position that puts line Index (from 0) at the bottom edge of the view: its bottom
// less the view's height, 0 when that is negative.
int ScrollTopForLine(double LineHeight, int Index, double ViewHeight);

}  // namespace vorlane
