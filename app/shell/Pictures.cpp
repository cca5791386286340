/*
 * Draws the program's pictures in code with QPainter, so no image files are needed. iconPicture is
 * shared: AppIcon turns it into a multi-size icon, and SplashPicture stamps it onto the splash
 * screen. BinocularsPicture and BusyFrame paint fixed-size pixmaps, and BusyFrame lights one
 * column of its strip for the frame number it is given.
 */
#include "app/shell/Pictures.h"

#include "platform/widgets/DrawnPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vorlane {

namespace {

// A rounded square in the program's blue with a magnifying glass over lines of a ledger, on a
// 64 x 64 canvas.
constexpr qreal IconCanvas = 64;

// Paints in the 64-unit coordinates that IconCanvas names. The same function is passed to
// drawnIcon and to drawnPixmap.
void iconPicture(QPainter& p) {
  QLinearGradient face(0, 0, 0, 64);
  face.setColorAt(0, QColor(40, 110, 190));
  face.setColorAt(1, QColor(15, 50, 110));
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  p.setPen(QPen(QColor(235, 240, 250), 3, Qt::SolidLine, Qt::RoundCap));
  // Four ledger lines at y 14, 24, 34 and 44, all ending at x 40, under the glass.
  for (int y = 14; y <= 44; y += 10) p.drawLine(QLineF(12, y, 40, y));
  p.setPen(QPen(QColor(255, 215, 40), 6, Qt::SolidLine, Qt::RoundCap));
  // The handle runs out of the lower right of the lens ring, which is centred at (34, 34) with
  // radius 12.
  p.drawLine(QLineF(43, 43, 54, 54));
  p.setPen(QPen(QColor(255, 215, 40), 4));
  p.setBrush(QColor(255, 255, 255, 90));
  p.drawEllipse(QPointF(34, 34), 12, 12);
}

}  // namespace

// The static local is built on the first call only. Later calls return that same icon.
QIcon AppIcon() {
  static const QIcon icon =
      platform::widgets::drawnIcon(iconPicture, IconCanvas, {16, 24, 32, 48, 64});
  return icon;
}

QPixmap BinocularsPicture() {
  QPixmap pm(82, 56);
  // The background is transparent so only the drawing shows on whatever it is placed over.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor body(30, 30, 34);
  const QColor trim(90, 90, 100);
  // The bridge between the barrels, with its focus wheel.
  p.setPen(Qt::NoPen);
  p.setBrush(trim);
  p.drawRoundedRect(QRectF(34, 10, 14, 16), 3, 3);
  p.setBrush(QColor(150, 150, 160));
  p.drawRoundedRect(QRectF(37, 4, 8, 10), 2, 2);
  // Two sides, each 30 wide, at x 4 to 34 and 48 to 78. The bridge drawn above fills the gap from
  // 34 to 48.
  for (const qreal x : {4.0, 48.0}) {
    // Eyepiece, barrel and objective of one side.
    QLinearGradient shade(x, 0, x + 30, 0);
    shade.setColorAt(0, body.lighter(180));
    shade.setColorAt(0.5, body);
    shade.setColorAt(1, body.lighter(140));
    p.setBrush(trim);
    p.drawRoundedRect(QRectF(x + 7, 2, 16, 12), 3, 3);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(x + 2, 10, 26, 30), 6, 6);
    p.drawEllipse(QRectF(x, 28, 30, 26));
    // The gradient centre (x + 12, 38) lies up and to the left of the lens centre (x + 15, 41),
    // which puts the bright spot off-centre.
    QRadialGradient lens(x + 12, 38, 12);
    lens.setColorAt(0, QColor(170, 220, 255));
    lens.setColorAt(0.6, QColor(40, 90, 170));
    lens.setColorAt(1, QColor(10, 30, 70));
    p.setBrush(lens);
    p.drawEllipse(QRectF(x + 4, 31, 22, 20));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QRectF(x + 9, 35, 6, 4));
  }
  return pm;
}

QPixmap SplashPicture() {
  QPixmap pm(600, 300);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient sky(0, 0, 0, 300);
  sky.setColorAt(0, QColor(12, 36, 78));
  sky.setColorAt(0.8, QColor(0, 0, 0));
  // The gradient covers the whole pixmap, so it needs no transparent fill first.
  p.fillRect(pm.rect(), sky);

  // A ledger page with a magnifying glass over it, on the right.
  p.save();
  p.translate(430, 40);
  p.rotate(6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 238, 228));
  p.drawRect(0, 0, 120, 160);
  p.setPen(QPen(QColor(150, 170, 200), 1));
  for (int y = 22; y < 160; y += 14) p.drawLine(8, y, 112, y);
  p.setPen(QPen(QColor(200, 90, 90), 1));
  p.drawLine(30, 0, 30, 160);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  QFont digits(QStringLiteral("DejaVu Sans Mono"));
  digits.setPixelSize(9);
  p.setFont(digits);
  const char* amounts[] = {"1,250.00", "  310.45", "4,020.10", "   88.00", "  742.60",
                           "2,500.00", "  119.99", "  604.25", "1,075.30"};
  int row = 0;
  // Text baselines run 19, 33 and so on. The row limit stops the loop after nine amounts at y 131,
  // before y reaches 150.
  for (int y = 19; y < 150 && row < 9; y += 14) p.drawText(60, y, QString::fromLatin1(amounts[row++]));
  p.restore();
  p.setPen(QPen(QColor(255, 215, 40), 7, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(505, 150), QPointF(545, 195));
  p.setPen(QPen(QColor(255, 215, 40), 5));
  p.setBrush(QColor(255, 255, 255, 60));
  p.drawEllipse(QPointF(480, 122), 38, 38);

  // The name and what it does, on the left.
  p.drawPixmap(40, 52, platform::widgets::drawnPixmap(iconPicture, IconCanvas, 64));
  QFont title(QStringLiteral("DejaVu Sans"));
  title.setPixelSize(46);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(255, 255, 255));
  p.drawText(QRect(118, 44, 320, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vorlane"));
  QFont year(title);
  year.setPixelSize(22);
  year.setBold(false);
  p.setFont(year);
  p.setPen(QColor(255, 215, 40));
  p.drawText(QRect(122, 102, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("2004"));
  QFont line(title);
  line.setPixelSize(15);
  line.setBold(false);
  p.setFont(line);
  p.setPen(QColor(200, 215, 235));
  p.drawText(QRect(42, 150, 380, 60), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Finds the records of your company file: by words, amounts, dates "
                            "and fields, across every kind of transaction and list."));
  return pm;
}

QPixmap BusyFrame(int Frame) {
  // Numbers outside 0 to 5 become 0, which leaves every column unlit because the columns are
  // numbered 1 to 5.
  if (Frame < 0 || Frame > 5) Frame = 0;
  QPixmap pm(120, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  // Rows: a small block at the top, a middle one, a larger one at the bottom.
  const struct {
    int top, height, inset;
  } rows[] = {{1, 5, 6}, {7, 7, 3}, {15, 8, 0}};
  for (int column = 1; column <= 5; ++column) {
    const QColor face = column == Frame ? QColor(255, 255, 0) : QColor(0, 255, 255);
    // Each column has a 24-pixel slot with a 2-pixel margin, so five slots fill the 120-pixel
    // width. Column 3, for example, starts at x 50.
    const int left = (column - 1) * 24 + 2;
    for (const auto& row : rows) {
      // The inset narrows a block on both sides. Width 20 - 2 * 6 = 8 for the top row keeps it
      // centred over the 20-wide bottom block.
      const QRect block(left + row.inset, row.top, 20 - 2 * row.inset, row.height);
      p.fillRect(block, face);
      // White top and left edges with darker bottom and right edges make each block look raised.
      p.setPen(Qt::white);
      p.drawLine(block.topLeft(), block.topRight());
      p.drawLine(block.topLeft(), block.bottomLeft());
      p.setPen(face.darker(170));
      p.drawLine(block.bottomLeft(), block.bottomRight());
      p.drawLine(block.topRight(), block.bottomRight());
    }
  }
  return pm;
}

}  // namespace vorlane
