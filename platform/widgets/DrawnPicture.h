#pragma once

// Pictures the program draws itself: a drawing made on a square design canvas, painted at any
// pixel size on a transparent ground, antialiased.

#include <QIcon>
#include <QPixmap>

#include <functional>
#include <initializer_list>

class QPainter;

namespace platform::widgets {

// Draws with coordinates from 0 to the canvas size, whatever the size painted at.
using Drawing = std::function<void(QPainter& painter)>;

// The drawing at size x size pixels, the painter scaled from canvas x canvas.
QPixmap drawnPixmap(const Drawing& draw, qreal canvas, int size);
// An icon holding the drawing at each of the sizes.
QIcon drawnIcon(const Drawing& draw, qreal canvas, std::initializer_list<int> sizes);

}  // namespace platform::widgets
