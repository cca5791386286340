/*
 * A custom-painted button whose pieces can sit side by side as one joined strip: the shape decides
 * which ends are rounded, and the colours and gradient are plain fields read only in paintEvent.
 * Each setter stores its value and schedules a repaint; setIconAlignment also updates the
 * geometry, because sizeHint depends on it. sizeHint and paintEvent lay out the icon and caption
 * with the same Padding and IconGap constants. Enter and leave events keep the hover state, and
 * Return or Enter clicks the button directly.
 */
#include "platform/widgets/JoinedButton.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace platform::widgets {

namespace {

constexpr int Padding = 6;    // between the edge and the content
constexpr int IconGap = 4;    // between icon and caption

// The outline of a piece: rounded corners on the sides that join nothing.
QPainterPath outline(const QRectF& r, int shape) {
  // The radius is capped at 4 and at a quarter of the shorter side; a 40 by 10 piece gets 2.5.
  const qreal radius = std::min<qreal>(4.0, std::min(r.width(), r.height()) / 4);
  const bool roundLeft = shape == JoinedButton::bsSTANDALONE || shape == JoinedButton::bsLEFTEND;
  const bool roundRight = shape == JoinedButton::bsSTANDALONE || shape == JoinedButton::bsRIGHTEND;
  QPainterPath path;
  const qreal lr = roundLeft ? radius : 0;
  const qreal rr = roundRight ? radius : 0;
  // The path runs clockwise from the top edge round the right, bottom and left sides, adding an
  // arc only at a rounded corner, so a bsMIDDLE piece is a plain rectangle.
  path.moveTo(r.left() + lr, r.top());
  path.lineTo(r.right() - rr, r.top());
  if (rr > 0) path.arcTo(r.right() - 2 * rr, r.top(), 2 * rr, 2 * rr, 90, -90);
  path.lineTo(r.right(), r.bottom() - rr);
  if (rr > 0) path.arcTo(r.right() - 2 * rr, r.bottom() - 2 * rr, 2 * rr, 2 * rr, 0, -90);
  path.lineTo(r.left() + lr, r.bottom());
  if (lr > 0) path.arcTo(r.left(), r.bottom() - 2 * lr, 2 * lr, 2 * lr, 270, -90);
  path.lineTo(r.left(), r.top() + lr);
  if (lr > 0) path.arcTo(r.left(), r.top(), 2 * lr, 2 * lr, 180, -90);
  path.closeSubpath();
  return path;
}

}  // namespace

JoinedButton::JoinedButton(QWidget* parent) : QAbstractButton(parent) { init(); }

JoinedButton::JoinedButton(const QString& Caption, QWidget* parent) : QAbstractButton(parent) {
  init();
  setText(Caption);
}

void JoinedButton::init() {
  // Hover and gradient colours start equal to the base colours, so hovering changes nothing and a
  // gradient fades into the same colour until they are set.
  const QPalette pal = palette();
  m_backColor = pal.color(QPalette::Button);
  m_foreColor = pal.color(QPalette::ButtonText);
  m_hoverBackColor = m_backColor;
  m_hoverForeColor = m_foreColor;
  m_gradientColor = m_backColor;
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setIconSize(QSize(16, 16));
}

void JoinedButton::setShape(int value) {
  // A value outside bsSTANDALONE to bsMIDDLE falls back to bsSTANDALONE instead of being refused.
  m_shape = (value >= bsSTANDALONE && value <= bsMIDDLE) ? value : bsSTANDALONE;
  update();
}

void JoinedButton::setBackColor(const QColor& value) {
  m_backColor = value;
  update();
}
void JoinedButton::setForeColor(const QColor& value) {
  m_foreColor = value;
  update();
}
void JoinedButton::setHoverBackColor(const QColor& value) {
  m_hoverBackColor = value;
  update();
}
void JoinedButton::setHoverForeColor(const QColor& value) {
  m_hoverForeColor = value;
  update();
}
void JoinedButton::setGradientColor(const QColor& value) {
  m_gradientColor = value;
  update();
}
void JoinedButton::setGradientMode(int value) {
  // The mode is not checked here; paintEvent treats any value outside gmLEFTRIGHT to gmBOTTOMTOP
  // as a flat fill.
  m_gradientMode = value;
  update();
}
void JoinedButton::setIconAlignment(int value) {
  m_iconAlignment = value;
  updateGeometry();
  update();
}

QSize JoinedButton::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  QSize textSize = fm.size(Qt::TextShowMnemonic, text());
  QSize content = textSize;
  if (!icon().isNull()) {
    const QSize is = iconSize();
    if (m_iconAlignment == iaTOP || m_iconAlignment == iaBOTTOM)
      content = QSize(std::max(is.width(), textSize.width()),
                      is.height() + (text().isEmpty() ? 0 : IconGap + textSize.height()));
    else
      content = QSize(is.width() + (text().isEmpty() ? 0 : IconGap + textSize.width()),
                      std::max(is.height(), textSize.height()));
  }
  // Caption 50 by 13 and no icon: 50 + 24 by max(13 + 12, 23) gives 74 by 25; with a 16-pixel icon
  // on top, the content is 50 by 33 and the hint 74 by 45.
  return QSize(content.width() + 4 * Padding, std::max(content.height() + 2 * Padding, 23));
}

// Only the padding is demanded, so a layout may shrink the button until its content is clipped.
QSize JoinedButton::minimumSizeHint() const { return QSize(2 * Padding, 2 * Padding); }

void JoinedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-pixel antialiased outline on pixel centres, fully inside the
  // widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath path = outline(r, m_shape);

  QColor back = isHovered() ? m_hoverBackColor : m_backColor;
  QColor grad = m_gradientColor;
  if (isDown()) {
    // Pressing divides the value of both gradient ends by 1.12, so a gradient keeps its shape
    // while darkened.
    back = back.darker(112);
    grad = grad.darker(112);
  }
  if (m_gradientMode >= gmLEFTRIGHT && m_gradientMode <= gmBOTTOMTOP) {
    QLinearGradient g;
    switch (m_gradientMode) {
      case gmLEFTRIGHT: g = QLinearGradient(r.topLeft(), r.topRight()); break;
      case gmRIGHTLEFT: g = QLinearGradient(r.topRight(), r.topLeft()); break;
      case gmTOPBOTTOM: g = QLinearGradient(r.topLeft(), r.bottomLeft()); break;
      // This default is reached only for gmBOTTOMTOP, given the range check above.
      default: g = QLinearGradient(r.bottomLeft(), r.topLeft()); break;
    }
    g.setColorAt(0, back);
    g.setColorAt(1, grad);
    p.fillPath(path, g);
  } else {
    p.fillPath(path, back);
  }
  p.setPen(QPen(palette().color(QPalette::Dark), 1));
  p.drawPath(path);

  // Content: icon and caption, moved by a pixel while pressed.
  QRect content = rect().adjusted(Padding, 2, -Padding, -2);
  if (isDown()) content.translate(1, 1);
  const QColor textColor = !isEnabled() ? palette().color(QPalette::Disabled, QPalette::ButtonText)
                           : isHovered() ? m_hoverForeColor
                                         : m_foreColor;
  const QFontMetrics fm = fontMetrics();
  const QSize textSize = fm.size(Qt::TextShowMnemonic, text());
  QRect textRect = content;
  if (!icon().isNull()) {
    const QSize is = iconSize();
    const QPixmap pm = icon().pixmap(is, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const bool hasText = !text().isEmpty();
    QRect iconRect(QPoint(0, 0), is);
    if (m_iconAlignment == iaTOP || m_iconAlignment == iaBOTTOM) {
      const int total = is.height() + (hasText ? IconGap + textSize.height() : 0);
      // The icon and caption are centred as one stack; content 41 high with a total of 33 starts 4
      // pixels down.
      const int top = content.top() + (content.height() - total) / 2;
      const int iconTop = m_iconAlignment == iaTOP ? top : top + total - is.height();
      iconRect.moveTopLeft(QPoint(content.left() + (content.width() - is.width()) / 2, iconTop));
      textRect = m_iconAlignment == iaTOP
                     ? QRect(content.left(), iconRect.bottom() + 1 + IconGap, content.width(),
                             textSize.height())
                     : QRect(content.left(), top, content.width(), textSize.height());
    } else {
      const int total = is.width() + (hasText ? IconGap + textSize.width() : 0);
      // Clamping at 0 makes a row wider than the content start at its left edge rather than before
      // it.
      const int left = content.left() + std::max(0, (content.width() - total) / 2);
      const int iconLeft = m_iconAlignment == iaRIGHT ? left + total - is.width() : left;
      iconRect.moveTopLeft(QPoint(iconLeft, content.top() + (content.height() - is.height()) / 2));
      // With iaRIGHT the caption comes first at the row's left; otherwise it takes the space right
      // of the icon, its width clamped at 0.
      textRect = m_iconAlignment == iaRIGHT
                     ? QRect(left, content.top(), textSize.width(), content.height())
                     : QRect(iconRect.right() + 1 + IconGap, content.top(),
                             std::max(0, content.right() - iconRect.right() - IconGap),
                             content.height());
    }
    p.drawPixmap(iconRect.topLeft(), pm);
  }
  p.setPen(textColor);
  // Without an icon the caption is centred in the whole content rectangle; with one it sits
  // left-aligned in the slot worked out above.
  const Qt::Alignment align =
      icon().isNull() ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft;
  p.drawText(textRect, int(align) | Qt::TextShowMnemonic,
             fm.elidedText(text(), Qt::ElideRight, std::max(textRect.width(), textSize.width())));

  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The focus frame is drawn by the current style, 3 pixels inside the edge.
    option.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

void JoinedButton::keyPressEvent(QKeyEvent* event) {
  // Auto-repeats are ignored, so holding Return clicks once; other keys such as Space take the
  // base class's handling.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    click();
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void JoinedButton::enterEvent(QEnterEvent* event) {
  // The repaint picks up the hover colours, and the base handler still runs.
  m_hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void JoinedButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void JoinedButton::changeEvent(QEvent* event) {
  // The text colour and icon mode depend on the enabled state, so a change of it needs a repaint.
  if (event->type() == QEvent::EnabledChange) update();
  QAbstractButton::changeEvent(event);
}

}  // namespace platform::widgets
