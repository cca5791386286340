/*
 * Paints a Drawing onto a transparent square pixmap, scaling its canvas coordinates to the pixel
 * size; drawnIcon repeats this for each size into one QIcon.
 */
#include "platform/widgets/DrawnPicture.h"

#include <QPainter>

namespace platform::widgets {

QPixmap drawnPixmap(const Drawing& draw, qreal canvas, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // A canvas of 32 painted at 16 pixels scales by 0.5 in both directions.
  painter.scale(size / canvas, size / canvas);
  draw(painter);
  return pixmap;
}

QIcon drawnIcon(const Drawing& draw, qreal canvas, std::initializer_list<int> sizes) {
  QIcon icon;
  for (int size : sizes) icon.addPixmap(drawnPixmap(draw, canvas, size));
  return icon;
}

}  // namespace platform::widgets
