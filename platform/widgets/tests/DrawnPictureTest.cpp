#include "platform/widgets/DrawnPicture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform::widgets;

// A drawing in canvas units lands on the same share of the picture at every size, on a
// transparent ground.
TEST(DrawnPicture, TheCanvasIsScaledToEverySize) {
  const Drawing leftHalf = [](QPainter& p) { p.fillRect(QRectF(0, 0, 8, 16), Qt::red); };
  const QIcon icon = drawnIcon(leftHalf, 16, {16, 24, 32});
  EXPECT_EQ(icon.availableSizes(), QList<QSize>({{16, 16}, {24, 24}, {32, 32}}));
  for (int size : {16, 24, 32}) {
    const QImage image = icon.pixmap(size, size).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(image.pixelColor(size / 2 - 1, size - 1), QColor(Qt::red)) << size;
    EXPECT_EQ(image.pixelColor(size / 2, 0).alpha(), 0) << size;
  }
}
