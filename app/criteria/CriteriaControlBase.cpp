/*
 * Lays out and forwards for the criteria editors: a caption bar, four column headers and a rule
 * viewport stacked in a frame. The constructor makes the bars, and a twin's constructor then calls
 * Initialize with its viewport; until then mView is null, and Layout and sizeHint do nothing of
 * their own. Style setters go to the caption bar and every header, and rule calls go straight to
 * the viewport. Layout fixes the width from the viewport, so a resize from outside comes back
 * through resizeEvent and is undone.
 */
#include "app/criteria/CriteriaControlBase.h"

#include "app/criteria/CriteriaViewBase.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/Twips.h"

namespace vorlane {

using platform::widgets::CaptionBar;
using platform::widgets::toPixels;

namespace {

// Header i sits over the column named kColumns[i] in row 0's label coordinates, so this order must
// match lblHdr.
const char* const kColumns[] = {"andor", "datatype", "truecompare", "input"};

}  // namespace

CriteriaControlBase::CriteriaControlBase(AppContext& Context, QWidget* parent)
    : QFrame(parent), mContext(Context), lblCaption(new CaptionBar(QString(), this)) {
  lblCaption->setObjectName(QStringLiteral("lblCaption"));
  for (size_t i = 0; i < lblHdr.size(); ++i) {
    lblHdr[i] = new CaptionBar(QString(), this);
    lblHdr[i]->setObjectName(QStringLiteral("lblHdr(%1)").arg(i));
  }
  // Applies the default border (1), which sets the frame width that Layout and sizeHint add on
  // both sides.
  SetBorderStyle(*this, mBorderStyle);
}

CriteriaControlBase::~CriteriaControlBase() = default;

void CriteriaControlBase::Initialize(CriteriaViewBase* View, const QString& TypeHeader,
                                     const QString& Caption) {
  mView = View;
  mView->setObjectName(QStringLiteral("criView"));
  lblHdr[0]->hide();
  lblHdr[0]->setCaption(QStringLiteral("And/Or"));
  lblHdr[1]->setCaption(TypeHeader);
  lblHdr[2]->setCaption(QStringLiteral("Compare"));
  lblHdr[3]->setCaption(QStringLiteral("Compare Value(s)"));
  mView->setBorderStyle(0);
  lblCaption->setCaption(Caption);
  // The font is set before the first layout because it sets the bar heights that Layout stacks
  // from.
  setCaptionFont(font());
  mView->setFont(font());
  mView->setForeColor(palette().color(QPalette::WindowText));
  connect(mView, &CriteriaViewBase::Change, this, &CriteriaControlBase::Change);
  // This needs mView to be set, or sizeHint falls back to QFrame's own size.
  resize(sizeHint());
  Layout();
}

bool CriteriaControlBase::Changed() const { return mView->Changed(); }

void CriteriaControlBase::Clear() { mView->Clear(); }

bool CriteriaControlBase::ContainsData() const { return mView->ContainsData(); }

void CriteriaControlBase::More() { mView->More(); }

void CriteriaControlBase::Less() { mView->Less(); }

int CriteriaControlBase::CaptionBorderStyle() const { return lblHdr[0]->CaptionBorderStyle(); }

void CriteriaControlBase::setCaptionBorderStyle(int value) {
  // When the caption bar rejects the value, the headers are left alone, so a value out of range
  // changes nothing.
  if (!lblCaption->setCaptionBorderStyle(value)) return;
  for (CaptionBar* header : lblHdr) header->setCaptionBorderStyle(value);
}

int CriteriaControlBase::CaptionAlignment() const { return lblHdr[0]->CaptionAlignment(); }

void CriteriaControlBase::setCaptionAlignment(int value) {
  if (!lblCaption->setCaptionAlignment(value)) return;
  for (CaptionBar* header : lblHdr) header->setCaptionAlignment(value);
}

QColor CriteriaControlBase::CaptionBackColor() const { return lblHdr[0]->CaptionBackColor(); }

void CriteriaControlBase::setCaptionBackColor(const QColor& value) {
  lblCaption->setCaptionBackColor(value);
  for (CaptionBar* header : lblHdr) header->setCaptionBackColor(value);
}

QColor CriteriaControlBase::CaptionForeColor() const { return lblHdr[0]->CaptionForeColor(); }

void CriteriaControlBase::setCaptionForeColor(const QColor& value) {
  lblCaption->setCaptionForeColor(value);
  for (CaptionBar* header : lblHdr) header->setCaptionForeColor(value);
}

QFont CriteriaControlBase::CaptionFont() const { return lblHdr[0]->CaptionFont(); }

void CriteriaControlBase::setCaptionFont(const QFont& value) {
  // Each bar takes the height of a line of the font plus 60 twips with the font.
  lblCaption->setCaptionFont(value);
  for (CaptionBar* header : lblHdr) header->setCaptionFont(value);
}

int CriteriaControlBase::Count() const { return mView->Count(); }

void CriteriaControlBase::setBorderStyle(int value) {
  // Any value other than 0 or 1 leaves both the border and the layout as they were.
  if (value != 0 && value != 1) return;
  mBorderStyle = value;
  SetBorderStyle(*this, value);
  // A new border changes frameWidth, so the width that Layout computes changes with it.
  Layout();
}

QFont CriteriaControlBase::Font() const { return mView->Font(); }

void CriteriaControlBase::setFont(const QFont& value) { mView->setFont(value); }

QColor CriteriaControlBase::ForeColor() const { return mView->ForeColor(); }

void CriteriaControlBase::setForeColor(const QColor& value) { mView->setForeColor(value); }

void CriteriaControlBase::Layout() {
  // resize below raises resizeEvent, which calls Layout again; the flag stops that nested pass.
  // Before Initialize there is nothing to place.
  if (mInLayout || !mView) return;
  mInLayout = true;
  // The host's width is always overridden. For example, a MaxWidth of 1500 twips at 15 twips per
  // pixel with a 1-pixel frame gives 100 + 2 = 102 pixels.
  resize(toPixels(mView->MaxWidth()) + 2 * frameWidth(), height());
  const QRect inner = contentsRect();
  lblCaption->setGeometry(inner.x(), inner.y(), inner.width(), lblCaption->height());
  const int top = lblCaption->height() + lblHdr[0]->height();
  const int rest = inner.height() - top;
  // When the frame is shorter than caption plus headers, the viewport keeps its old geometry. Its
  // width is never changed here.
  if (rest >= 0) mView->setGeometry(inner.x(), inner.y() + top, mView->width(), rest);
  LabelCoords& columns = mView->LabelCoordinates();
  for (size_t i = 0; i < lblHdr.size(); ++i) {
    const LabelCoord* column = columns.Item(QLatin1String(kColumns[i]));
    // A header whose column row 0 doesn't have keeps its last geometry.
    if (!column) continue;
    lblHdr[i]->setGeometry(inner.x() + toPixels(column->Left()), inner.y() + lblCaption->height(),
                           toPixels(column->Width()), lblHdr[i]->height());
  }
  mInLayout = false;
}

void CriteriaControlBase::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Layout();
}

QSize CriteriaControlBase::sizeHint() const {
  if (!mView) return QFrame::sizeHint();
  // Four rows fit under the bars before the host picks its own height.
  const int rows = toPixels(4 * 315);  // room for four rows
  return {toPixels(mView->MaxWidth()) + 2 * frameWidth(),
          lblCaption->height() + lblHdr[0]->height() + rows + 2 * frameWidth()};
}

}  // namespace vorlane
