#pragma once

// The click test of lists and trees: a mouse release counts as a click only when it is made with
// the same button and the same Shift, Ctrl and Alt state as the last press on the same control,
// and lies within 3 twips of the press point in x and in y (bounds included). At 15 twips per
// pixel that means the pointer did not move between press and release.

#include "platform/widgets/Twips.h"

#include <QMouseEvent>
#include <QPointF>

#include <cmath>

namespace platform::widgets {

class ClickTest {
 public:
  static constexpr double ToleranceTwips = 3;

  // Only these modifiers take part in the test; keypad and the like are ignored.
  static Qt::KeyboardModifiers shiftState(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  }

  // Remembers a press; call it on every mouse press of the control.
  void StoreMouseState(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pos) {
    m_button = button;
    m_modifiers = shiftState(modifiers);
    m_pos = pos;
    m_stored = true;
  }
  void StoreMouseState(const QMouseEvent& press) {
    StoreMouseState(press.button(), press.modifiers(), press.position());
  }

  // True when the release completes a click of the stored press (false before any press).
  bool IsClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pos) const {
    if (!m_stored || button != m_button || shiftState(modifiers) != m_modifiers) return false;
    // The small allowance keeps a fraction of a pixel that is exactly 3 twips inside.
    const double limit = ToleranceTwips + 1e-9;
    return std::abs(pos.x() - m_pos.x()) * TwipsPerPixel <= limit &&
           std::abs(pos.y() - m_pos.y()) * TwipsPerPixel <= limit;
  }
  bool IsClick(const QMouseEvent& release) const {
    return IsClick(release.button(), release.modifiers(), release.position());
  }

 private:
  Qt::MouseButton m_button = Qt::NoButton;
  Qt::KeyboardModifiers m_modifiers;
  QPointF m_pos;
  bool m_stored = false;
};

}  // namespace platform::widgets
