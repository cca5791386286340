#pragma once

// The list viewport: edits the values of an "Is In" rule. It clips and scrolls a ListPalette
// (dylView) with a vertical scroll bar (vsbView) and keeps the palette and a bound CompareList in
// step both ways.

#include "app/model/CompareData.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QScrollBar;

namespace vorlane {

class AppContext;
class ListPalette;

// Line i of the palette stands for value i + 1 of the bound list (List):
// - a value the user ends makes a new line, and an empty value ("") is added to the list;
// - a changed line writes its text (or number) into its value; a line just past the list's end
//   appends its text to the list. An empty line writes an empty value, and so does a line of a
//   number palette that holds no number ("-", ".", "-."), so that neither stands for the number 0
//   the palette reads them as;
// - a line destroyed by Backspace or Clear removes the list's last value;
// - a value added to the list (CompareList::Added) is shown on its line (AddData).
// Each of the palette's three kinds of events is handled once at a time: one raised again while
// its kind is being handled is ignored. When list and palette are out of step, the notices
// "ListCanvas::Add out of sync. Check!" (the value was added with an unexpected number),
// "ListCanvas::Add out of sync." and "ListCanvas::Removed out of sync." (nothing changed) go
// through the context's dialogs, captioned with the program's title. Without a list bound the
// palette's events change nothing.
//
// The scroll bar shows only while the palette is higher than the viewport. Its positions are
// twips of the palette (32-bit, so long lists scroll to their end), and only committed positions
// move the palette (arrow and page steps, the thumb when it is released).
//
// The rule rows use List, Clear, AddData, LineHeight, Enabled, Font, ForeColor, Change and the
// viewport's size; the other members pass through to the palette.
class ListCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit ListCanvas(AppContext& Context, QWidget* parent = nullptr);

  // The palette's Clear: every line but line 0 destroyed (removing the list's values from the
  // end), line 0 emptied (its value emptied), the view back at the top.
  void Clear();
  // The palette's AddData: shows Data on line Data.Index() - 1 (see ListPalette::AddData).
  void AddData(const CompareData& Data);
  // The bound list; null until bound. Binding drops the former list and, when the new one holds
  // no value, adds one "" to it at once (which shows on line 0). A list with values is not shown:
  // the host calls Clear and AddData. The viewport never owns the list; null unbinds.
  CompareList* List() const { return mList; }
  void setList(CompareList* value);
  // The palette's LineHeight (twips); setting it lays the viewport out again.
  double LineHeight() const;
  void setLineHeight(double value);
  // The viewport's own enabled state; set it with setEnabled(), which reaches the palette.
  bool Enabled() const { return isEnabled(); }
  QColor BackColor() const;
  void setBackColor(const QColor& value);
  QColor ForeColor() const;
  void setForeColor(const QColor& value);
  // The palette's Font; setting it gives the lines the font and their height for it. Hides
  // QWidget::setFont: call it on a ListCanvas.
  QFont Font() const;
  void setFont(const QFont& value);
  QColor AttnBackColor() const;
  void setAttnBackColor(const QColor& value);
  QColor AttnForeColor() const;
  void setAttnForeColor(const QColor& value);
  // The palette's ListItem as text: the line's text, or its number in plain form; past the last
  // line "" (text) or "0" (numbers).
  QString ListItem(int Index) const;
  void Attention(int Index, const QString& Tip);
  void ClearAttention(int Index);
  int TypeOfData() const;
  void setTypeOfData(int value);
  int Count() const;

  QSize sizeHint() const override;

 signals:
  // After every CheckSize of the palette, with its number of lines.
  void TotalLines(int Count);
  // At every layout pass: the scroll bar's minimum, maximum, steps and position, or five zeros
  // while the palette fits.
  void ScrollInfo(int Min, int Max, int SmallChange, int LargeChange, int Value);
  // A line's change has been carried into the bound list.
  void Change();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void PlacePalette();
  void PaletteCheckSize(int Index);
  void PaletteAdded(int Index);
  void PaletteRemoved(int Index);
  void PaletteChange(int Index, const QVariant& Value);
  void ListAdded(int Index);
  void Notice(const QString& Text);

  AppContext& mContext;
  ListPalette* dylView;
  QScrollBar* vsbView;
  QPointer<CompareList> mList;
  bool mInAdded = false;
  bool mInRemoved = false;
  bool mInChange = false;
};

}  // namespace vorlane
