#pragma once

// What the two criteria viewports share: a fixed-height area that shows a criteria palette and
// scrolls it vertically. The viewports themselves are CriteriaView and FieldCriteriaView; this
// base holds their common work and is not used on its own.

#include "app/model/LabelCoord.h"

#include <QColor>
#include <QFont>
#include <QFrame>

class QScrollBar;

namespace vorlane {

class CriteriaPalBase;

// The border of the editors' frames: 0 none, 1 fixed single (a thin sunken line).
void SetBorderStyle(QFrame& Frame, int Style);

// The palette (criView) stands at the left; the vertical scroll bar vsbView (200 twips wide,
// tracking off) shows at the right edge only while the palette is higher than the area inside the
// border. Layout, run on every resize, after More, Less, Clear and a load:
// - the palette fits: the bar is hidden and disabled, the viewport as wide as the palette (plus
//   its border), the palette at the top;
// - it does not: the viewport widens by the bar, whose maximum is the hidden height, whose small
//   step is a row and large step the area less a row (or 1 and the hidden height when one row is
//   at least that high). The palette stays where the bar's value puts it.
// The bar's value is the twips of palette hidden above the area (32-bit). Only committed positions
// move the palette (arrows, track clicks, keys, the end of a thumb drag). Layout never sets the
// value: leaving the scrolling state puts the palette at the top but keeps the value. A row that
// takes the keyboard focus out of sight is scrolled into view.
class CriteriaViewBase : public QFrame {
  Q_OBJECT

  friend class CriteriaControlBase;

 signals:
  // A row was edited by the user.
  void Change();

 protected:
  explicit CriteriaViewBase(QWidget* parent);
  ~CriteriaViewBase() override;

  // The parent the twin makes its palette in (the area inside the border).
  QWidget* Area() const { return mArea; }
  // Takes the twin's palette; run by the twin's constructor.
  void Initialize(CriteriaPalBase* Palette);

  bool Changed() const;
  // The palette's Clear, then a layout pass.
  void Clear();
  bool ContainsData() const;
  // The width the rows need with the scroll bar, shown or not, and the border: twips.
  double MaxWidth() const;
  LabelCoords& LabelCoordinates();
  // The palette's More or Less, then a layout pass.
  void More();
  void Less();
  int Count() const;
  // The viewport's own border: 0 none, 1 fixed single (the default). Other values are ignored.
  int BorderStyle() const { return mBorderStyle; }
  void setBorderStyle(int value);
  // The palette's font and text colour. setFont hides QWidget::setFont: call it on the viewport's
  // own type.
  QFont Font() const;
  void setFont(const QFont& value);
  QColor ForeColor() const;
  void setForeColor(const QColor& value);

  // Places palette and scroll bar (see above).
  void Layout();
  void resizeEvent(QResizeEvent* event) override;
  QSize sizeHint() const override;

 private:
  void Scrolled(int value);
  void ShowFocus(QWidget* widget);

  CriteriaPalBase* mPalette = nullptr;
  QWidget* mArea;
  QScrollBar* vsbView;
  int mBorderStyle = 1;
  bool mInLayout = false;
};

}  // namespace vorlane
