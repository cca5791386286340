#pragma once

// Colours as the layouts give them: 32-bit values 0x00BBGGRR (red in the low byte), or
// 0x80000000 plus the number of a system colour, which maps to the widget palette.

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace platform::widgets {

inline constexpr quint32 SystemColorFlag = 0x80000000u;

// The colour of a 32-bit value. System colours come from `palette` (the application's by
// default); an unknown system colour number reads as the palette's window colour.
QColor fromOleColor(quint32 value, const QPalette& palette = QPalette());

// The fixed 0x00BBGGRR value of a colour (alpha is dropped).
inline quint32 toOleColor(const QColor& color) {
  return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
         (static_cast<quint32>(color.blue()) << 16);
}

}  // namespace platform::widgets
