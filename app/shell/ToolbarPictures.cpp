/*
 * Draws the toolbar's pictures with a QPainter and hands them out as icons, each made once and
 * then kept. A table maps each key to a lambda that paints on a 32 by 32 canvas, mostly by calling
 * a few shared shape helpers with shared colours. ToolbarIcon first looks in its own cache of
 * finished icons, then in the table, and passes the drawing to drawnIcon for the sizes 16, 24 and
 * 32. The table is a function-local static built on its first use; the cache is filled one key at
 * a time as keys are asked for.
 */
#include "app/shell/ToolbarPictures.h"

#include "platform/widgets/DrawnPicture.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace vorlane {

using platform::widgets::Drawing;

namespace {

// Every picture is drawn on a 32 x 32 canvas and scaled to the size asked for.
constexpr qreal Canvas = 32;

// Shared colours: dark ink for outlines, near-white paper for fills, blue for the diskette body
// and the help mark, darker blue for title strips.
const QColor Ink(40, 40, 48);
const QColor Paper(252, 252, 248);
const QColor Sky(52, 110, 190);
const QColor Title(30, 70, 150);

// A small window: a frame with a blue title strip.
void window(QPainter& p, const QRectF& r) {
  p.setPen(QPen(Ink, 1));
  p.setBrush(Paper);
  p.drawRect(r);
  p.setPen(Qt::NoPen);
  p.setBrush(Title);
  // The strip is inset by half a unit so it sits inside the 1-unit frame, e.g. the window at (2.5,
  // 2.5, 17, 14) gets a strip from (3, 3), 16 wide and 4 high.
  p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 4));
}

// A list grid: a header row and ruled rows in a frame.
void grid(QPainter& p, const QRectF& r) {
  p.setPen(QPen(Ink, 1));
  p.setBrush(Paper);
  p.drawRect(r);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 150, 200));
  p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 5));
  p.setPen(QPen(QColor(150, 150, 160), 1));
  // Rules start 10 below the top, 5 apart, and stop 2 above the bottom: for the "hide" grid (top
  // 5.5, bottom 26.5) they fall at 15.5 and 20.5 only, since 25.5 is not below 24.5.
  for (qreal y = r.top() + 10; y < r.bottom() - 2; y += 5) p.drawLine(QLineF(r.left() + 1, y, r.right() - 1, y));
  // The column divider sits at 45% of the width and runs from just below the header strip to the
  // bottom.
  const qreal mid = r.left() + r.width() * 0.45;
  p.drawLine(QLineF(mid, r.top() + 6, mid, r.bottom() - 1));
}

// The top right corner is cut by 18% of each side, so the outline is a five-sided path filled with
// the body colour.
void diskette(QPainter& p, const QRectF& r, const QColor& body) {
  QPainterPath shape;
  shape.moveTo(r.topLeft());
  shape.lineTo(r.right() - r.width() * 0.18, r.top());
  shape.lineTo(r.right(), r.top() + r.height() * 0.18);
  shape.lineTo(r.bottomRight());
  shape.lineTo(r.bottomLeft());
  shape.closeSubpath();
  p.setPen(QPen(Ink, 1));
  p.setBrush(body);
  p.drawPath(shape);
  // The shutter and the label.
  p.setBrush(QColor(200, 205, 215));
  p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.45, r.height() * 0.32));
  // The dark slot inside the shutter is a darker shade of the same body colour, so it follows
  // whatever body colour is passed.
  p.setBrush(body.darker(150));
  p.drawRect(QRectF(r.left() + r.width() * 0.52, r.top() + 2, r.width() * 0.1, r.height() * 0.22));
  p.setBrush(Paper);
  p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.5, r.width() * 0.7,
                    r.height() * 0.45));
}

// A sheet with a fold 6 units wide at its top right: a clipped outline plus the two fold lines
// drawn after it.
void page(QPainter& p, const QRectF& r) {
  QPainterPath shape;
  shape.moveTo(r.topLeft());
  shape.lineTo(r.right() - 6, r.top());
  shape.lineTo(r.right(), r.top() + 6);
  shape.lineTo(r.bottomRight());
  shape.lineTo(r.bottomLeft());
  shape.closeSubpath();
  p.setPen(QPen(Ink, 1));
  p.setBrush(Paper);
  p.drawPath(shape);
  p.drawLine(QLineF(r.right() - 6, r.top(), r.right() - 6, r.top() + 6));
  p.drawLine(QLineF(r.right() - 6, r.top() + 6, r.right(), r.top() + 6));
}

// The barrel rises 2.2 radii above the centre and is 2.4 radii tall, so it ends 0.2 radius below
// it; for radius 5 at y 24.5 it spans y 13.5 to 25.5, and the blue lens circle is drawn over it.
void lens(QPainter& p, const QPointF& centre, qreal radius) {
  p.setPen(QPen(Ink, 1.5));
  p.setBrush(QColor(20, 20, 26));
  p.drawRoundedRect(QRectF(centre.x() - radius, centre.y() - radius * 2.2, radius * 2, radius * 2.4),
                    2, 2);
  p.setBrush(QColor(90, 160, 230));
  p.drawEllipse(centre, radius, radius);
}

const QHash<QString, Drawing>& drawings() {
  static const QHash<QString, Drawing> table = {
      {"hide", [](QPainter& p) { grid(p, QRectF(3.5, 5.5, 25, 21)); }},
      {"show",
       [](QPainter& p) {
         grid(p, QRectF(10.5, 5.5, 19, 21));
         p.setPen(QPen(Ink, 1));
         p.setBrush(QColor(255, 214, 90));
         p.drawRect(QRectF(2.5, 5.5, 7, 21));
         p.setPen(QPen(QColor(150, 110, 20), 1));
         // Four ticks on the yellow panel, at y 10, 14, 18 and 22.
         for (qreal y = 10; y < 25; y += 4) p.drawLine(QLineF(4, y, 8, y));
       }},
      {"cascade",
       [](QPainter& p) {
         window(p, QRectF(2.5, 2.5, 17, 14));
         window(p, QRectF(7.5, 8.5, 17, 14));
         window(p, QRectF(12.5, 14.5, 17, 14));
       }},
      {"vertical",
       [](QPainter& p) {
         window(p, QRectF(2.5, 4.5, 13, 23));
         window(p, QRectF(16.5, 4.5, 13, 23));
       }},
      {"horizontal",
       [](QPainter& p) {
         window(p, QRectF(3.5, 2.5, 25, 13));
         window(p, QRectF(3.5, 16.5, 25, 13));
       }},
      {"export", [](QPainter& p) { diskette(p, QRectF(4.5, 4.5, 23, 23), Sky); }},
      {"exportall",
       [](QPainter& p) {
         diskette(p, QRectF(2.5, 2.5, 18, 18), QColor(90, 90, 100));
         diskette(p, QRectF(11.5, 11.5, 18, 18), Sky);
       }},
      {"preferences",
       [](QPainter& p) {
         page(p, QRectF(10.5, 2.5, 17, 21));
         page(p, QRectF(7.5, 5.5, 17, 21));
         page(p, QRectF(4.5, 8.5, 17, 21));
         p.setPen(QPen(QColor(120, 120, 130), 1));
         // Text lines across the front page at y 16, 19, 22 and 25.
         for (qreal y = 16; y < 28; y += 3) p.drawLine(QLineF(7, y, 18, y));
       }},
      {"excel",
       [](QPainter& p) {
         p.setPen(QPen(QColor(20, 90, 40), 1));
         p.setBrush(Paper);
         p.drawRect(QRectF(3.5, 4.5, 25, 23));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(40, 140, 70));
         p.drawRect(QRectF(4, 5, 24, 5));
         p.drawRect(QRectF(4, 5, 6, 22));
         p.setPen(QPen(QColor(110, 170, 120), 1));
         // Row rules at y 15, 20 and 25; column rules at x 16 and 22.
         for (qreal y = 15; y < 27; y += 5) p.drawLine(QLineF(4, y, 28, y));
         for (qreal x = 16; x < 28; x += 6) p.drawLine(QLineF(x, 10, x, 27));
       }},
      {"research",
       [](QPainter& p) {
         // The circular arrow above, the binoculars below.
         p.setPen(QPen(QColor(30, 130, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
         p.setBrush(Qt::NoBrush);
         // Qt takes arc angles in sixteenths of a degree; the arc starts at 200 degrees and the
         // negative span sweeps 220 degrees clockwise.
         p.drawArc(QRectF(7, 1.5, 18, 13), 200 * 16, -220 * 16);
         QPainterPath head;
         head.moveTo(22.5, 9.5);
         head.lineTo(27.5, 8.5);
         head.lineTo(25.5, 13.5);
         head.closeSubpath();
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(30, 130, 60));
         p.drawPath(head);
         p.setBrush(QColor(70, 70, 80));
         p.drawRect(QRectF(14, 18, 4, 5));
         lens(p, QPointF(9.5, 24.5), 5);
         lens(p, QPointF(22.5, 24.5), 5);
       }},
      {"help",
       [](QPainter& p) {
         page(p, QRectF(5.5, 2.5, 21, 27));
         QFont font = p.font();
         font.setFamily(QStringLiteral("DejaVu Sans"));
         font.setBold(true);
         // A pixel size, not a point size, keeps the mark at the same share of the 32-unit canvas
         // whatever the screen's font settings are.
         font.setPixelSize(19);
         p.setFont(font);
         p.setPen(Sky);
         p.drawText(QRectF(5.5, 5.5, 21, 24), Qt::AlignCenter, QStringLiteral("?"));
       }},
  };
  return table;
}

}  // namespace

QIcon ToolbarIcon(const QString& Key) {
  // Only keys found in the table are cached; an unknown key is looked up in the table again on
  // every call.
  static QHash<QString, QIcon> made;
  const auto found = made.constFind(Key);
  if (found != made.constEnd()) return *found;
  const auto drawing = drawings().constFind(Key);
  if (drawing == drawings().constEnd()) return QIcon();
  const QIcon icon = platform::widgets::drawnIcon(*drawing, Canvas, {16, 24, 32});
  made.insert(Key, icon);
  return icon;
}

}  // namespace vorlane
