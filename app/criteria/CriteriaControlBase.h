#pragma once

// What the two criteria editor controls share: a caption bar, a row of column headers and a
// scrolling viewport of rule rows. The controls themselves are CriteriaControl and
// FieldCriteriaControl; this base holds their common work and is not used on its own.

#include <QColor>
#include <QFont>
#include <QFrame>

#include <array>

namespace platform::widgets {
class CaptionBar;
}

namespace vorlane {

class AppContext;
class CriteriaViewBase;

// From the top: lblCaption, the caption bar across the full width (centred text); the headers
// lblHdr(1) to lblHdr(3) ("Data Type" or "Column Name", "Compare", "Compare Value(s)"), each
// exactly over its column of the first row (lblHdr(0), over the AND/OR choice, is always hidden);
// and criView, the viewport, filling the rest of the height. Bar and headers are one caption high:
// a line of the caption font plus 60 twips. The control is always as wide as its rows need with a
// scroll bar (the viewport's MaxWidth plus the control's border): a host that gives it another
// width sees it changed back at once.
//
// Caption styles (bar and headers): dim grey (105, 105, 105) with near-white text (250, 255,
// 245), the host's font, a single border, headers centred. Reading a style gives header 0's.
class CriteriaControlBase : public QFrame {
  Q_OBJECT

 signals:
  // A rule row was edited by the user.
  void Change();

 protected:
  CriteriaControlBase(AppContext& Context, QWidget* parent);
  ~CriteriaControlBase() override;

  // Takes the twin's viewport and names the column of types; run by the twin's constructor.
  void Initialize(CriteriaViewBase* View, const QString& TypeHeader, const QString& Caption);

  bool Changed() const;
  void Clear();
  bool ContainsData() const;
  void More();
  void Less();
  // 0 none, 1 fixed single: the caption bar, then every header; other values are ignored.
  int CaptionBorderStyle() const;
  void setCaptionBorderStyle(int value);
  // 0 left, 1 right, 2 centre: the caption bar, then every header; other values are ignored.
  int CaptionAlignment() const;
  void setCaptionAlignment(int value);
  QColor CaptionBackColor() const;
  void setCaptionBackColor(const QColor& value);
  QColor CaptionForeColor() const;
  void setCaptionForeColor(const QColor& value);
  // Setting it gives the bar and every header the font and the caption height for it at once.
  QFont CaptionFont() const;
  void setCaptionFont(const QFont& value);
  int Count() const;
  // The control's own border: 0 none, 1 fixed single (the default); other values are ignored.
  int BorderStyle() const { return mBorderStyle; }
  void setBorderStyle(int value);
  // The font and text colour of the rule rows. setFont hides QWidget::setFont: call it on the
  // control's own type.
  QFont Font() const;
  void setFont(const QFont& value);
  QColor ForeColor() const;
  void setForeColor(const QColor& value);

  // Places bar, viewport and headers (each step on its own).
  void Layout();
  void resizeEvent(QResizeEvent* event) override;
  QSize sizeHint() const override;

  AppContext& mContext;
  platform::widgets::CaptionBar* lblCaption;
  std::array<platform::widgets::CaptionBar*, 4> lblHdr;

 private:
  CriteriaViewBase* mView = nullptr;
  int mBorderStyle = 1;
  bool mInLayout = false;
};

}  // namespace vorlane
