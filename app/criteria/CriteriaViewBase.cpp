/*
 * Scrolls a criteria palette inside a bordered frame. The base owns the area and the scroll bar,
 * and a subclass supplies the palette through Initialize. Every call that changes size ends in
 * Layout, which fits the frame to the palette and decides whether the bar shows. Bar values are
 * twips, and Scrolled turns them into the palette's negative pixel offset. An application-wide
 * focus hook scrolls the focused row into view while the bar shows.
 */
#include "app/criteria/CriteriaViewBase.h"

#include "app/criteria/CriteriaPalBase.h"
#include "app/criteria/InputRules.h"
#include "platform/widgets/Twips.h"

#include <QApplication>
#include <QScrollBar>

namespace vorlane {

using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

// Width of the scroll bar in twips; MaxWidth adds it whether or not the bar is shown.
constexpr int kBarTwips = 200;

}  // namespace

// Any Style other than 1 gives no frame; setBorderStyle passes only 0 or 1.
void SetBorderStyle(QFrame& Frame, int Style) {
  if (Style == 1) {
    Frame.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Frame.setLineWidth(1);
  } else {
    Frame.setFrameStyle(QFrame::NoFrame);
  }
}

CriteriaViewBase::CriteriaViewBase(QWidget* parent)
    : QFrame(parent), mArea(new QWidget(this)), vsbView(new QScrollBar(Qt::Vertical, mArea)) {
  mArea->setObjectName(QStringLiteral("area"));
  vsbView->setObjectName(QStringLiteral("vsbView"));
  vsbView->resize(toPixels(kBarTwips), vsbView->height());
  vsbView->setMinimum(0);
  vsbView->setTracking(false);
  vsbView->setEnabled(false);
  vsbView->hide();
  connect(vsbView, &QScrollBar::valueChanged, this, &CriteriaViewBase::Scrolled);
  // Every focus change in the application reaches ShowFocus; the destructor drops this connection.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { ShowFocus(now); });
  setBorderStyle(1);
}

CriteriaViewBase::~CriteriaViewBase() {
  // Focus moves while the children go.
  disconnect(qApp, nullptr, this, nullptr);
}

void CriteriaViewBase::Initialize(CriteriaPalBase* Palette) {
  mPalette = Palette;
  mPalette->setObjectName(QStringLiteral("criView"));
  mPalette->move(0, 0);
  // The palette is made in the same area after the bar, so without raising the bar the palette
  // would cover it.
  vsbView->raise();
  connect(mPalette, &CriteriaPalBase::Change, this, &CriteriaViewBase::Change);
  resize(sizeHint());
  Layout();
}

bool CriteriaViewBase::Changed() const { return mPalette->Changed(); }

void CriteriaViewBase::Clear() {
  mPalette->Clear();
  // Laid out at once, so that the scroll bar always fits the rows shown.
  Layout();
}

bool CriteriaViewBase::ContainsData() const { return mPalette->ContainsData(); }

double CriteriaViewBase::MaxWidth() const {
  // Example: a 300-pixel palette in a 1-pixel frame gives the twips of 302 pixels plus 200.
  return toTwips(mPalette->width() + 2 * frameWidth()) + kBarTwips;
}

LabelCoords& CriteriaViewBase::LabelCoordinates() { return mPalette->LabelCoordinates(); }

void CriteriaViewBase::More() {
  mPalette->More();
  Layout();
}

void CriteriaViewBase::Less() {
  mPalette->Less();
  Layout();
}

int CriteriaViewBase::Count() const { return mPalette->Count(); }

void CriteriaViewBase::setBorderStyle(int value) {
  if (value != 0 && value != 1) return;
  mBorderStyle = value;
  SetBorderStyle(*this, value);
  // The frame's width depends on the style, so the area is refitted to the new contents rectangle.
  mArea->setGeometry(contentsRect());
}

QFont CriteriaViewBase::Font() const { return mPalette->Font(); }

void CriteriaViewBase::setFont(const QFont& value) { mPalette->setFont(value); }

QColor CriteriaViewBase::ForeColor() const { return mPalette->ForeColor(); }

void CriteriaViewBase::setForeColor(const QColor& value) { mPalette->setForeColor(value); }

void CriteriaViewBase::Layout() {
  // The resize calls below trigger resizeEvent, which calls Layout again, so mInLayout stops the
  // re-entry; before Initialize there is no palette to place.
  if (mInLayout || !mPalette) return;
  mInLayout = true;
  const int border = 2 * frameWidth();
  const ScrollSettings scroll = ListScrollSettings(
      toTwips(mPalette->height()), toTwips(contentsRect().height()), mPalette->LineHeight());
  if (scroll.Needed) {
    resize(mPalette->width() + vsbView->width() + border, height());
    mArea->setGeometry(contentsRect());
    vsbView->setGeometry(mArea->width() - vsbView->width(), 0, vsbView->width(), mArea->height());
    // Steps below 1 are not applied, so the bar keeps its earlier steps.
    if (scroll.SmallChange >= 1) vsbView->setSingleStep(scroll.SmallChange);
    if (scroll.LargeChange >= 1) vsbView->setPageStep(scroll.LargeChange);
    vsbView->setMaximum(scroll.Maximum);
    vsbView->setEnabled(true);
    vsbView->show();
  } else {
    vsbView->setEnabled(false);
    vsbView->hide();
    resize(mPalette->width() + border, height());
    mArea->setGeometry(contentsRect());
    // Only the palette moves here; the bar's value is kept, and Scrolled does not run again until
    // that value changes.
    mPalette->move(0, 0);
  }
  mInLayout = false;
}

void CriteriaViewBase::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  mArea->setGeometry(contentsRect());
  Layout();
}

QSize CriteriaViewBase::sizeHint() const {
  if (!mPalette) return QFrame::sizeHint();
  return {mPalette->width() + 2 * frameWidth(), mPalette->height() + 2 * frameWidth()};
}

// The value counts the twips hidden above the area, so the palette moves up by that many pixels.
void CriteriaViewBase::Scrolled(int value) { mPalette->move(0, -toPixels(value)); }

void CriteriaViewBase::ShowFocus(QWidget* widget) {
  if (!widget || !mPalette || vsbView->isHidden() || !mPalette->isAncestorOf(widget)) return;
  // The row that holds the focus.
  QWidget* row = widget;
  while (row->parentWidget() != mPalette) row = row->parentWidget();
  const int shownTop = -mPalette->y();
  // Example: area 100 pixels high, palette at -50 (shownTop 50), row at 160 and 20 high: 180 >
  // 150, so the value becomes the twips of 80 and the row shows at the area's bottom.
  if (row->y() < shownTop) {
    vsbView->setValue(toTwips(row->y()));
  } else if (row->y() + row->height() > shownTop + mArea->height()) {
    vsbView->setValue(toTwips(row->y() + row->height() - mArea->height()));
  }
}

}  // namespace vorlane
