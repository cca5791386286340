#pragma once

// The range box: the two bounds of a "Between" rule, typed side by side as "[from] and [to]".

#include <QColor>
#include <QFont>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace vorlane {

class CompareRange;

// Two centred boxes, txtFrom and txtTo, with the label lblHdr ("and", 500 twips wide) between
// them. The box holds no value of its own: it is bound to a CompareRange (Range) and writes every
// text change of txtFrom into the range's A, and of txtTo into B, as text, then raises Change. A
// text that is no value for the bound's type (HoldsValue: "-", "." or "-." in a number range) is
// written as "", as an empty box is.
//
// Typed keys are filtered on the box's whole current text: digits and Backspace always go in; "."
// only while the text holds none; "," only after something that is not a ","; "-" only into a
// blank box; every other character is dropped. Enter is dropped too, and in txtFrom moves the
// focus to txtTo. Keys that type no character (arrows, Delete, Tab, Esc, Ctrl shortcuts) are not
// filtered, and neither is text that is pasted or set.
//
// A box that takes the focus selects its whole text (after the mouse press, so a click does not
// undo it). On every resize the boxes share the width left of the label equally (halves rounded to
// even, in twips at 15 twips per pixel) and take the full height.
//
// A new box is disabled, like the rows that hold it until "Between" is chosen. The font is Qt's:
// setFont() on the box reaches both boxes and the label.
class txtRange : public QWidget {
  Q_OBJECT

 public:
  explicit txtRange(QWidget* parent = nullptr);

  // The bound range's type, 0 while none is bound. Setting it types both bounds (nothing happens
  // without a range).
  int TypeOfData() const;
  void setTypeOfData(int value);
  // The range the boxes write into; null until bound. Binding neither reads nor changes the
  // boxes. The box never owns or deletes the range, and never touches it while being destroyed;
  // the binder keeps it alive while the box can be edited.
  CompareRange* Range() const { return mRange; }
  void setRange(CompareRange* value) { mRange = value; }
  // txtFrom's text colour; setting it colours both boxes.
  QColor ForeColor() const;
  void setForeColor(const QColor& value);
  // Reading puts the bounds in order first: when txtFrom's leading number is greater than
  // txtTo's, the two texts are exchanged (txtTo first; two Change signals), equal numbers stay.
  // Then the leading number of txtFrom's text ("1,500" reads 1500). Setting writes the number's
  // plain text (no grouping; no decimal point when whole) into txtFrom.
  double FromNumber();
  void setFromNumber(double value);
  // The same for txtTo.
  double ToNumber();
  void setToNumber(double value);
  QFont Font() const { return font(); }
  // Empties both boxes (Change for each box that held text).
  void Clear();
  // The box's own enabled state; set it with setEnabled(), which reaches both boxes.
  bool Enabled() const { return isEnabled(); }

  QSize sizeHint() const override;

 signals:
  // A box's text changed and has been written into the bound range.
  void Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void textChanged(QLineEdit* box, const QString& text);
  void OrderRange();

  CompareRange* mRange = nullptr;
  QLineEdit* txtFrom;
  QLabel* lblHdr;
  QLineEdit* txtTo;
};

}  // namespace vorlane
