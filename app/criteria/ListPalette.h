#pragma once

// The list palette: the values of an "Is In" rule as a column of one-line boxes, one line per
// value, typed, added and removed with the keyboard. Only ListCanvas holds one; it scrolls the
// palette, binds it to a CompareList and turns the palette's signals into changes of that list.

#include <QColor>
#include <QFont>
#include <QVariant>
#include <QWidget>

#include <vector>

class QLineEdit;

namespace vorlane {

class AppContext;
class CompareData;

// Lines are numbered from 0 (line i stands for value i + 1 of a bound list). Line 0 always
// exists; further lines are made and destroyed at the end only. The palette is as high as its
// lines together and as wide as its container makes it; every line spans its width.
//
// The palette works in one of two data types, text (korcom01::tctTEXT, the default) or numbers
// (korcom01::tctNUMBER):
// - Text: lines are left-aligned and take every character but the seven ending keys Tab, Enter,
//   space, ",", ".", ":" and ";".
// - Numbers: lines are centred and take digits, one ".", a "-" into an empty line and a "," after
//   a digit; before the comma goes in, the group after the line's last comma is padded to three
//   digits ("1,5" becomes "1,005"). Tab, space and Enter are the ending keys.
// An ending key on the last line, when that line holds text, ends the value: a new line is made
// below (Added), shown, brought into view (CheckSize) and given the focus; elsewhere it is dropped,
// except that Tab then moves the focus on as usual.
// Backspace in an empty last line other than line 0 destroys it (Removed, then the focus goes up
// and CheckSize). Up and Down move the focus to the line above or below (CheckSize). A line that
// takes the focus selects its whole text.
//
// Colours are the normal BackColor/ForeColor (the palette's base and text colours at first) and
// the attention colours (yellow on red at first) that Attention gives a line. The palette's own
// font never changes: the lines carry the font (Font/setFont).
//
// The notice of Remove goes through the context's dialogs, captioned with the program's title.
class ListPalette : public QWidget {
  Q_OBJECT

 public:
  explicit ListPalette(AppContext& Context, QWidget* parent = nullptr);

  // korcom01::tctTEXT or tctNUMBER. Setting tctNUMBER, tctAMOUNT, tctPERCENT, tctPRICE or
  // tctQUANTITY chooses numbers and centres every line; any other value chooses text and aligns
  // every line left.
  int TypeOfData() const { return mTypeOfData; }
  void setTypeOfData(int value);
  // Shows value Data of a bound list on line Data.Index() - 1, with the normal colours and no
  // tooltip: when that is the line just past the last one, it is made, shown and brought into view
  // (CheckSize); an existing line only gets the text. Setting the text raises Change. A value
  // holding nothing shows as an empty line; a number in its plain form. An Index outside 1 to
  // Count + 1 changes nothing and gives false; otherwise true.
  bool AddData(const CompareData& Data);
  // Destroys the last line when Index (1-based) equals Count, then brings the new last line into
  // view (CheckSize); no Removed. Any other Index shows the notice "ListPalette::Remove out of
  // sync." and gives false. Line 0 is never destroyed (Remove(1) on one line gives false).
  bool Remove(int Index);
  // Destroys the lines from the last up to line 1, raising Removed for each (3, 2, 1), empties
  // line 0 (Change when it held text), then CheckSize(0).
  void Clear();
  // The palette's own enabled state; set it with setEnabled(), which reaches every line.
  bool Enabled() const { return isEnabled(); }
  // Line Index's text (text type) or its leading number as a double (numbers; "1,005" reads
  // 1005). Past the last line (and below 0): "" for text, the integer 0 for numbers.
  QVariant ListItem(int Index) const;
  // Line Index's text as it stands; "" outside the lines.
  QString LineText(int Index) const;
  // Gives line Index the attention colours and the tooltip Tip; nothing outside the lines.
  void Attention(int Index, const QString& Tip);
  // Gives line Index, or every line for -1, the normal colours and no tooltip; nothing for any
  // other Index outside the lines.
  void ClearAttention(int Index);
  // Line 0's height in twips (a whole number of pixels at 15 twips each). Setting it gives every
  // line that height and lays the palette out again.
  double LineHeight() const;
  void setLineHeight(double value);
  // The number of lines (at least 1).
  int Count() const { return static_cast<int>(mLines.size()); }
  QColor BackColor() const { return mBackColor; }
  void setBackColor(const QColor& value);
  // Line 0's alignment: 0 left, 1 right, 2 centred. Setting it aligns every line, until the next
  // layout pass gives the lines the data type's alignment again.
  int Alignment() const;
  void setAlignment(int value);
  // Line 0's font. Setting it gives every line the font and the height of a line of text in it
  // plus 10 twips, then lays the palette out again. Hides QWidget::setFont: call it on a
  // ListPalette (the palette's own font is not changed).
  QFont Font() const;
  void setFont(const QFont& value);
  QColor ForeColor() const { return mForeColor; }
  void setForeColor(const QColor& value);
  QColor AttnBackColor() const { return mAttnBackColor; }
  void setAttnBackColor(const QColor& value) { mAttnBackColor = value; }
  QColor AttnForeColor() const { return mAttnForeColor; }
  void setAttnForeColor(const QColor& value) { mAttnForeColor = value; }

  QSize sizeHint() const override;

 signals:
  // Line Index should be brought into view: lines were added or removed, or the focus moved by
  // Up or Down.
  void CheckSize(int Index);
  // The user ended a value and line Index was made at the end (raised before the line is shown).
  void Added(int Index);
  // Line Index was destroyed by Clear or Backspace.
  void Removed(int Index);
  // Line Index's text changed, for any reason: Value is the text (text type) or its leading
  // number as a double (numbers).
  void Change(int Index, const QVariant& Value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* NewLine();
  void DestroyLastLine();
  void Layout();
  void ResizeAndCheck(int Index);
  void EndValue(int Index);
  void SetNormalLook(QLineEdit* line);
  void SetColours(QLineEdit* line, const QColor& back, const QColor& fore);
  int IndexOf(const QObject* line) const;
  bool KeyPressed(int Index, QKeyEvent& event);

  AppContext& mContext;
  std::vector<QLineEdit*> mLines;
  int mTypeOfData = 128;
  Qt::Alignment mLineAlignment = Qt::AlignLeft;
  int mLineHeight = 19;  // pixels
  QColor mBackColor;
  QColor mForeColor;
  QColor mAttnBackColor;
  QColor mAttnForeColor;
};

}  // namespace vorlane
