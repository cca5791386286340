/*
 * Draws the few pictures a record page names and hands them out by file name. PagePicture cuts the
 * name down to its last path step and compares it, ignoring case, with four fixed names. Each
 * match draws its picture once, on first use, into a function-local static and returns that image
 * on later calls. Any other name gives a null QImage, so a caller can test isNull and look
 * elsewhere.
 */
#include "app/results/PagePictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vorlane {

namespace {

// A pale tile with a faint teal rule, so the page reads like lined paper.
QImage Background() {
  // RGB32 has no alpha, so the tile is opaque. The rule on the last of its 24 rows gives one faint
  // line every 24 pixels as the tile repeats down the page.
  QImage image(64, 24, QImage::Format_RGB32);
  image.fill(QColor(0xF6, 0xFB, 0xFB));
  QPainter p(&image);
  p.setPen(QColor(0xE2, 0xF0, 0xF0));
  p.drawLine(0, 23, 63, 23);
  return image;
}

// A small globe with its grid and an "XML" band across it.
QImage Globe() {
  QImage image(72, 72, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF ball(6, 6, 60, 60);
  QRadialGradient sea(QPointF(26, 24), 46);
  sea.setColorAt(0, QColor(120, 200, 235));
  sea.setColorAt(0.6, QColor(30, 120, 190));
  sea.setColorAt(1, QColor(10, 60, 120));
  p.setPen(QPen(QColor(10, 50, 100), 1.5));
  p.setBrush(sea);
  p.drawEllipse(ball);
  // Clipping to the ball keeps the meridians and latitude lines inside the circle. It is switched
  // off again before the band, which reaches past the ball (x 2 to 70 against 6 to 66).
  p.setClipRegion(QRegion(ball.toRect(), QRegion::Ellipse));
  p.setPen(QPen(QColor(210, 240, 255, 150), 1));
  p.setBrush(Qt::NoBrush);
  // Meridians are ellipses centred on x 36 (6 + 60 / 2) at full height, narrowing from the
  // outline's width of 60 down to 18.
  for (qreal w : {60.0, 40.0, 18.0}) p.drawEllipse(QRectF(36 - w / 2, 6, w, 60));
  p.drawLine(QLineF(36, 6, 36, 66));
  for (qreal y : {21.0, 36.0, 51.0}) p.drawLine(QLineF(6, y, 66, y));
  p.setClipping(false);
  QPainterPath band;
  band.addRoundedRect(QRectF(2, 28, 68, 17), 4, 4);
  p.setPen(QPen(QColor(150, 70, 0), 1));
  p.setBrush(QColor(255, 150, 30));
  p.drawPath(band);
  QFont font(QStringLiteral("Verdana"));
  font.setBold(true);
  font.setPixelSize(13);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 28, 68, 17), Qt::AlignCenter, QStringLiteral("XML"));
  return image;
}

// A paper clip; lit, it carries a yellow glow and a red mark that asks to be clicked.
QImage Clip(bool Lit) {
  QImage image(28, 34, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (Lit) {
    QRadialGradient glow(QPointF(12, 17), 14);
    glow.setColorAt(0, QColor(255, 240, 120, 220));
    glow.setColorAt(1, QColor(255, 240, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(12, 17), 14, 16);
  }
  QPainterPath wire;
  wire.moveTo(15, 9);
  wire.lineTo(15, 25);
  wire.arcTo(QRectF(9, 21, 6, 8), 0, -180);
  wire.lineTo(9, 6);
  wire.arcTo(QRectF(9, 2, 10, 8), 180, -180);
  wire.lineTo(19, 27);
  wire.arcTo(QRectF(5, 22, 14, 10), 0, -180);
  wire.lineTo(5, 11);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(70, 80, 90), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(wire);
  // The same path is stroked twice, a thin light line over a thicker dark one, so the wire shows a
  // dark edge around a light core.
  p.setPen(QPen(QColor(200, 210, 220), 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(wire);
  if (Lit) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 30, 30));
    p.drawEllipse(QRectF(18, 1, 9, 9));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QLineF(22.5, 3, 22.5, 6));
    p.drawPoint(QPointF(22.5, 8));
  }
  return image;
}

}  // namespace

QImage PagePicture(const QString& FileName) {
  // Both '/' and '\\' count as separators. "../img/xml_globe_00_tn.jpg" and "img\\clip06.GIF"
  // reduce to the bare name, and a name with no separator stays as it is.
  const QString name = FileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
  if (name.compare(QLatin1String("dataview.gif"), Qt::CaseInsensitive) == 0) {
    static const QImage image = Background();
    return image;
  }
  if (name.compare(QLatin1String("xml_globe_00_tn.jpg"), Qt::CaseInsensitive) == 0) {
    static const QImage image = Globe();
    return image;
  }
  if (name.compare(QLatin1String("clip_anime.gif"), Qt::CaseInsensitive) == 0) {
    static const QImage image = Clip(true);
    return image;
  }
  if (name.compare(QLatin1String("clip06.GIF"), Qt::CaseInsensitive) == 0) {
    static const QImage image = Clip(false);
    return image;
  }
  return {};
}

}  // namespace vorlane
