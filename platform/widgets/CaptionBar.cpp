/*
 * Implements the caption bar as a QLabel whose colours live in its palette's Window and WindowText
 * roles and whose height is pinned to its font. The constructor sets caption, colours, alignment
 * and frame first and the font last, so the height is computed once everything else is in place.
 * setCaptionFont and changeEvent both end in applyHeight, so the fixed height follows a font set
 * by either route.
 */
#include "platform/widgets/CaptionBar.h"

#include "platform/widgets/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

namespace platform::widgets {

namespace {

// Anything other than caLEFT or caRIGHT comes out horizontally centred; every result is also
// vertically centred.
Qt::Alignment qtAlignment(int alignment) {
  switch (alignment) {
    case CaptionBar::caLEFT:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case CaptionBar::caRIGHT:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignHCenter | Qt::AlignVCenter;
  }
}

// A font that no longer follows the parent's font.
QFont ownFont(const QFont& font) {
  QFont own = font;
  // Marking every property as resolved makes the whole font explicit, so a later font change of
  // the parent no longer propagates into the bar.
  own.setResolveMask(QFont::AllPropertiesResolved);
  return own;
}

}  // namespace

CaptionBar::CaptionBar(const QString& Caption, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // Without auto-fill the Window colour of the palette is not painted behind the text, and the
  // back colour would not show.
  setAutoFillBackground(true);
  setCaption(Caption);
  setCaptionBackColor(DefaultBackColor());
  setCaptionForeColor(DefaultForeColor());
  setAlignment(qtAlignment(m_alignment));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setMargin(0);
  setIndent(2);
  setCaptionFont(parent ? parent->font() : QApplication::font());
}

QColor CaptionBar::CaptionBackColor() const { return palette().color(QPalette::Window); }

void CaptionBar::setCaptionBackColor(const QColor& value) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, value);
  setPalette(colours);
}

QColor CaptionBar::CaptionForeColor() const { return palette().color(QPalette::WindowText); }

void CaptionBar::setCaptionForeColor(const QColor& value) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, value);
  setPalette(colours);
}

void CaptionBar::setCaptionFont(const QFont& value) {
  setFont(ownFont(value));
  // setFont sends no change event when the font is the same; the height still follows it.
  applyHeight();
}

bool CaptionBar::setCaptionAlignment(int value) {
  // The check relies on caLEFT to caCENTER being the contiguous values 0 to 2.
  if (value < caLEFT || value > caCENTER) return false;
  m_alignment = value;
  setAlignment(qtAlignment(value));
  return true;
}

bool CaptionBar::setCaptionBorderStyle(int value) {
  if (value != cbNONE && value != cbFIXEDSINGLE) return false;
  m_borderStyle = value;
  setFrameStyle(value == cbNONE ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
  return true;
}

int CaptionBar::CaptionHeight(const QFont& Font) const {
  // For example, a 13-pixel line plus 60 twips (4 pixels at 15 twips per pixel) gives a bar 17
  // pixels high.
  return QFontMetrics(Font, this).height() + toPixels(HeightAllowanceTwips);
}

void CaptionBar::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The base handler runs first; the height then follows a setFont made on the bar directly.
  if (event->type() == QEvent::FontChange) applyHeight();
}

void CaptionBar::applyHeight() { setFixedHeight(CaptionHeight(font())); }

}  // namespace platform::widgets
