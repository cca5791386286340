/*
 * IncPal is a fixed-height column of IncPal::Count check boxes, one per request type in type
 * order. Includes wraps it in a framed viewport with its own vertical scroll bar. The bar's
 * numbers come from IncludesScrollBar in twips, so its value is a twip offset that scrollTo turns
 * into pixels when moving the list. An event filter scrolls a box into view when it gets focus.
 * The wheel goes to the bar only while the bar is shown.
 */
#include "app/legacy/Includes.h"

#include "app/model/AppContext.h"
#include "kordocs/EnumStrings.h"
#include "platform/widgets/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace vorlane {

using platform::widgets::roundHalfEven;
using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

// This is the least box height in twips. The real height is the larger of this in pixels and the
// box's size hint.
constexpr int BoxHeightTwips = 285;
constexpr int ItemsType = 14;  // Items: a request type the quick search cannot query
constexpr int ScrollBarWidthTwips = 200;

// Request types are 1-based, and a type's box sits at index type - 1.
bool validType(int RequestType) { return RequestType >= 1 && RequestType <= IncPal::Count; }

}  // namespace

// ---- IncPal ----

IncPal::IncPal(AppContext& App, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("incView"));
  // App gets a default EnumStrings when it has none and keeps it afterwards, so the titles always
  // come from a vocabulary.
  if (!App.enumStrings()) App.setEnumStrings(std::make_unique<kordocs::EnumStrings>());
  const kordocs::EnumStrings& vocabulary = *App.enumStrings();
  for (int index = 0; index < Count; ++index) {
    auto* box = new QCheckBox(
        vocabulary.RequestTitle(static_cast<kordocs::RequestTypes>(index + 1)), this);
    box->setObjectName(QStringLiteral("chkInclude%1").arg(index));
    m_boxes[std::size_t(index)] = box;
  }
  // Items starts disabled and unchecked, and Checked refuses type 14, so it cannot be ticked
  // through this class.
  QCheckBox* items = m_boxes[ItemsType - 1];
  items->setEnabled(false);
  items->setChecked(false);
  m_boxHeight = std::max(toPixels(BoxHeightTwips), m_boxes[0]->sizeHint().height());
  // The height is fixed at Count rows because Includes scrolls the list instead of letting a
  // layout shrink it.
  setFixedHeight(Count * m_boxHeight);
}

QCheckBox* IncPal::chkInclude(int Index) const {
  // An index out of range gives null instead of reading past the array.
  return Index >= 0 && Index < Count ? m_boxes[std::size_t(Index)] : nullptr;
}

bool IncPal::IsChecked(int RequestType) const {
  return validType(RequestType) &&
         m_boxes[std::size_t(RequestType - 1)]->checkState() == Qt::Checked;
}

void IncPal::Checked(int RequestType, bool Value) {
  if (!validType(RequestType) || RequestType == ItemsType) return;
  m_boxes[std::size_t(RequestType - 1)]->setChecked(Value);
}

void IncPal::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Each box spans the full width at row index, so box i's top is i * m_boxHeight.
  for (int index = 0; index < Count; ++index)
    m_boxes[std::size_t(index)]->setGeometry(0, index * m_boxHeight, width(), m_boxHeight);
}

// ---- the scroll bar's numbers ----

IncludesScroll IncludesScrollBar(double ListHeight, double FrameHeight, double BoxHeight) {
  IncludesScroll scroll;
  // When the list fits, or the box height is not positive, the default result leaves the bar
  // hidden.
  if (ListHeight <= FrameHeight || BoxHeight <= 0) return scroll;
  scroll.Visible = true;
  scroll.SmallChange = roundHalfEven(BoxHeight);
  // This equals FrameHeight - BoxHeight, clamped at 0. Example: list 9975, frame 1800, box 285
  // gives SmallChange 285, LargeChange 1515 and Maximum 8175.
  scroll.LargeChange = std::max(0, roundHalfEven((FrameHeight / BoxHeight - 1) * BoxHeight));
  scroll.Maximum = roundHalfEven(ListHeight - FrameHeight);
  return scroll;
}

// ---- Includes ----

Includes::Includes(AppContext& App, QWidget* parent)
    : QFrame(parent), m_viewport(new QWidget(this)) {
  setObjectName(QStringLiteral("incView"));
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  m_viewport->setObjectName(QStringLiteral("viewport"));
  m_list = new IncPal(App, m_viewport);
  m_bar = new QScrollBar(Qt::Vertical, m_viewport);
  m_bar->setObjectName(QStringLiteral("vsbView"));
  // Without focus, the bar does not take Tab stops, so Tab moves between the check boxes.
  m_bar->setFocusPolicy(Qt::NoFocus);
  m_bar->hide();
  connect(m_bar, &QScrollBar::valueChanged, this, &Includes::scrollTo);
  for (int index = 0; index < IncPal::Count; ++index)
    m_list->chkInclude(index)->installEventFilter(this);
}

QSize Includes::sizeHint() const {
  return toPixels(2895, 2055);
}

QSize Includes::minimumSizeHint() const {
  const int frame = 2 * frameWidth();
  // The minimum is the bar's width plus 60 pixels and the frame, and two boxes tall.
  return {toPixels(ScrollBarWidthTwips) + 60 + frame, 2 * m_list->BoxHeight() + frame};
}

void Includes::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  layoutList();
}

void Includes::layoutList() {
  const QRect inner = contentsRect();
  m_viewport->setGeometry(inner);
  const int width = inner.width();
  const int height = inner.height();
  const IncludesScroll scroll =
      IncludesScrollBar(toTwips(m_list->height()), toTwips(height), toTwips(m_list->BoxHeight()));
  if (scroll.Visible) {
    const int barWidth = toPixels(ScrollBarWidthTwips);
    // The value is reset before the range changes, so every resize scrolls the list back to its
    // top.
    m_bar->setValue(0);
    m_bar->setRange(0, scroll.Maximum);
    m_bar->setSingleStep(scroll.SmallChange);
    m_bar->setPageStep(scroll.LargeChange);
    m_bar->setGeometry(width - barWidth, 0, barWidth, height);
    m_bar->show();
    // The list narrows by the bar's width so the bar does not cover the check boxes.
    m_list->setGeometry(0, 0, std::max(0, width - barWidth), m_list->height());
  } else {
    m_bar->hide();
    m_bar->setValue(0);
    m_list->setGeometry(0, 0, width, m_list->height());
  }
}

void Includes::scrollTo(int Value) {
  // Dividing by TwipsPerPixel turns the twip offset into the pixels the list moves up inside the
  // viewport.
  m_list->move(0, -roundHalfEven(Value / double(platform::widgets::TwipsPerPixel)));
}

void Includes::showBox(int Index) {
  // A hidden bar means the whole list is visible already.
  if (m_bar->isHidden()) return;
  const int box = toTwips(m_list->BoxHeight());
  const int top = Index * box;
  const int frame = toTwips(m_viewport->height());
  // Example: box 285, frame 1800, value 0, index 10 gives top 2850. Since 3135 > 1800, the value
  // becomes 1335, aligning the box's bottom with the frame. setValue then moves the list through
  // scrollTo.
  if (top < m_bar->value())
    m_bar->setValue(top);
  else if (top + box > m_bar->value() + frame)
    m_bar->setValue(top + box - frame);
}

void Includes::wheelEvent(QWheelEvent* event) {
  if (m_bar->isHidden()) {
    QFrame::wheelEvent(event);
    return;
  }
  // The wheel event is sent to the bar, so wheel scrolling follows the bar's own steps and range.
  QApplication::sendEvent(m_bar, event);
}

bool Includes::eventFilter(QObject* watched, QEvent* event) {
  // Only focus-in is watched. The event is then passed on, so the box still gets its focus.
  if (event->type() == QEvent::FocusIn) {
    for (int index = 0; index < IncPal::Count; ++index)
      if (watched == m_list->chkInclude(index)) showBox(index);
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace vorlane
