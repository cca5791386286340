#pragma once

// Fonts as the layouts give them: a family and a size in points, fractions kept (8.25 pt).

#include <QFont>
#include <QString>

namespace platform::widgets {

inline QFont designFont(const QString& family, qreal points) {
  QFont font(family);
  font.setPointSizeF(points);
  return font;
}

// The two fonts most windows are set in.
inline QFont verdanaFont() { return designFont(QStringLiteral("Verdana"), 8.25); }
inline QFont sansSerifFont() { return designFont(QStringLiteral("MS Sans Serif"), 8.25); }

}  // namespace platform::widgets
