/*
 * Draws the console's two pictures by hand on a 16 x 16 canvas and turns each into a multi-size
 * icon. The icon is built on the first call and then kept.
 */
#include "app/console/ConsolePictures.h"

#include "platform/widgets/DrawnPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace vorlane {

namespace {

// Both pictures are drawn on a 16 x 16 canvas.
constexpr qreal Canvas = 16;

// "search": a magnifying glass.
void searchPicture(QPainter& p) {
  // The handle is drawn first, so the lens painted next covers its inner end.
  p.setPen(QPen(QColor(120, 80, 20), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QLineF(10.2, 10.2, 14.2, 14.2));
  p.setPen(QPen(QColor(40, 70, 140), 1.6));
  p.setBrush(QColor(210, 230, 255));
  p.drawEllipse(QPointF(6.5, 6.5), 4.6, 4.6);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.2, Qt::SolidLine, Qt::RoundCap));
  // drawArc takes angles in sixteenths of a degree: a 70-degree highlight starting at 100 degrees,
  // counter-clockwise.
  p.drawArc(QRectF(3.6, 3.6, 5.8, 5.8), 100 * 16, 70 * 16);
}

// "document": a page with a folded corner and lines of text.
void documentPicture(QPainter& p) {
  QPainterPath page;
  page.moveTo(3, 1.5);
  page.lineTo(10, 1.5);
  page.lineTo(13.5, 5);
  page.lineTo(13.5, 14.5);
  page.lineTo(3, 14.5);
  page.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 100), 1));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.setBrush(QColor(220, 220, 228));
  // The fold is a filled triangle laid over the page's cut corner.
  p.drawPolygon(QPolygonF({QPointF(10, 1.5), QPointF(10, 5), QPointF(13.5, 5)}));
  p.setPen(QPen(QColor(60, 100, 170), 1));
  for (const qreal y : {7.5, 9.5, 11.5}) p.drawLine(QLineF(5, y, 11.5, y));
}

QIcon icon(void (*draw)(QPainter&)) {
  // Each picture is rendered at 16, 24 and 32 pixels from the same 16-unit canvas.
  return platform::widgets::drawnIcon(draw, Canvas, {16, 24, 32});
}

}  // namespace

QIcon SearchIcon() {
  // The static local is built once, on the first call; later calls return that same icon.
  static const QIcon made = icon(searchPicture);
  return made;
}

QIcon DocumentIcon() {
  static const QIcon made = icon(documentPicture);
  return made;
}

}  // namespace vorlane
