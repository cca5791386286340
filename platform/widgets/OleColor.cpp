/*
 * Turns a 32-bit layout colour into a QColor: a value with the system flag picks a palette role by
 * its number, and any other value is read as red, green and blue bytes from the low end.
 */
#include "platform/widgets/OleColor.h"

namespace platform::widgets {

namespace {

// Every number not listed falls back to the Window role.
QPalette::ColorRole systemRole(quint32 index) {
  switch (index) {
    case 5: return QPalette::Base;              // window background
    case 8: return QPalette::Text;              // window text
    case 7: return QPalette::WindowText;        // menu text
    case 9: return QPalette::HighlightedText;   // caption text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Mid;              // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;            // button highlight
    case 21: return QPalette::Shadow;           // dark shadow
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
  }
}

}  // namespace

QColor fromOleColor(quint32 value, const QPalette& palette) {
  if (value & SystemColorFlag) {
    // Only the low 16 bits pick the colour, so 0x8000000F gives 15, the button face.
    const quint32 index = value & 0xFFFFu;
    if (index == 17) return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    return palette.color(QPalette::Active, systemRole(index));
  }
  // 0xC00000 gives red 0, green 0, blue 192; the top byte is ignored.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace platform::widgets
