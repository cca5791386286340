/*
 * Builds a busy pane from two child labels: a picture label showing a BusyFrame strip and a bold
 * centred caption label. Tick advances m_frame and repaints the picture with the next frame. On
 * each resize, unless scrolling is on, the picture is centred and the caption stretched under it.
 */
#include "app/shell/BusyPane.h"

#include "app/shell/Pictures.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QLabel>

namespace vorlane {

using platform::widgets::designFont;
using platform::widgets::fromOleColor;
using platform::widgets::toPixels;

BusyPane::BusyPane(QWidget* parent)
    : QWidget(parent), m_imgView(new QLabel(this)), m_lblInfo(new QLabel(this)) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, fromOleColor(0x00C0FFC0));
  setPalette(pal);

  m_imgView->setGeometry(toPixels(1440, 1200, 1800, 360));
  m_imgView->setPixmap(BusyFrame(0));

  m_lblInfo->setGeometry(toPixels(720, 1680, 3495, 285));
  m_lblInfo->setAlignment(Qt::AlignCenter);
  m_lblInfo->setTextFormat(Qt::PlainText);
  QFont font = designFont(QStringLiteral("Verdana"), 9.75);
  font.setBold(true);
  m_lblInfo->setFont(font);
  QPalette text = m_lblInfo->palette();
  text.setColor(QPalette::WindowText, fromOleColor(0x004000));
  m_lblInfo->setPalette(text);
  m_lblInfo->setText(QStringLiteral("BusyPane"));

  resize(toPixels(4800, 3600));
}

QString BusyPane::Caption() const { return m_lblInfo->text(); }

void BusyPane::setCaption(const QString& value) { m_lblInfo->setText(value); }

void BusyPane::Tick() {
  // The frame cycles 1 to 5 and then back to 0. From 5, 5 + 1 > 5 gives 0, and BusyFrame(0) lights
  // no column.
  m_frame = m_frame + 1 > 5 ? 0 : m_frame + 1;
  m_imgView->setPixmap(BusyFrame(m_frame));
  // repaint() paints at once, where update() would wait for the event loop, so each Tick shows its
  // frame straight away.
  m_imgView->repaint();
}

QString BusyPane::FrameKey() const {
  return QStringLiteral("bb_%1").arg(m_frame, 2, 10, QLatin1Char('0'));
}

QSize BusyPane::sizeHint() const { return toPixels(4800, 3600); }

void BusyPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_scrolling) return;
  const int w = width();
  const int h = height();
  // The picture is centred. For example, a 320-pixel-wide pane and a 120-pixel picture give x =
  // 160 - 60 = 100. The caption then spans the full width just below the picture and keeps its own
  // height.
  m_imgView->move(w / 2 - m_imgView->width() / 2, h / 2 - m_imgView->height() / 2);
  m_lblInfo->setGeometry(0, m_imgView->y() + m_imgView->height(), w, m_lblInfo->height());
}

}  // namespace vorlane
