#pragma once

// Layout units. Window and panel layouts are given in twips (1/1440 inch); on screen they convert
// at exactly 15 twips per pixel, whatever the screen's resolution.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace platform::widgets {

inline constexpr int TwipsPerPixel = 15;

// The nearest whole number; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2).
inline int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Twips to pixels, a fraction of a pixel rounded half to even (7.5 px -> 8, 22.5 px -> 22).
inline int toPixels(double twips) { return roundHalfEven(twips / TwipsPerPixel); }
inline int toTwips(int pixels) { return pixels * TwipsPerPixel; }

inline QSize toPixels(int widthTwips, int heightTwips) {
  return {toPixels(widthTwips), toPixels(heightTwips)};
}
inline QRect toPixels(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
  return {toPixels(leftTwips), toPixels(topTwips), toPixels(widthTwips), toPixels(heightTwips)};
}
inline QSize toTwips(const QSize& pixels) { return {toTwips(pixels.width()), toTwips(pixels.height())}; }
inline QPoint toTwips(const QPoint& pixels) { return {toTwips(pixels.x()), toTwips(pixels.y())}; }

}  // namespace platform::widgets
