#pragma once

// Input as the window system hands it over: queued, and acted on by the next turn of the event
// loop that takes the user's input; a turn that excludes input leaves it queued for later. QTest's
// clicks and keys are acted on at once instead. Tests that include this link Qt6::GuiPrivate.

#include <qpa/qwindowsysteminterface.h>

#include <QPoint>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace vorlane::test {

// A click with `button` at `at` in the widget (its centre when not given).
inline void queueClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                       QPoint at = QPoint(-1, -1)) {
  if (at == QPoint(-1, -1)) at = widget->rect().center();
  QWidget* top = widget->window();
  const QPointF local = widget->mapTo(top, at);
  const QPointF global = widget->mapToGlobal(at);
  using Interface = QWindowSystemInterface;
  Interface::handleMouseEvent<Interface::AsynchronousDelivery>(
      top->windowHandle(), local, global, button, button, QEvent::MouseButtonPress);
  Interface::handleMouseEvent<Interface::AsynchronousDelivery>(
      top->windowHandle(), local, global, Qt::NoButton, button, QEvent::MouseButtonRelease);
}

// A key pressed and released in the widget's window (its focus widget takes it).
inline void queueKey(QWidget* widget, Qt::Key key, const QString& text = QString(),
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  using Interface = QWindowSystemInterface;
  QWindow* window = widget->window()->windowHandle();
  Interface::handleKeyEvent<Interface::AsynchronousDelivery>(window, QEvent::KeyPress, key,
                                                             modifiers, text);
  Interface::handleKeyEvent<Interface::AsynchronousDelivery>(window, QEvent::KeyRelease, key,
                                                             modifiers, text);
}

// The window's close box.
inline void queueCloseBox(QWidget* widget) {
  using Interface = QWindowSystemInterface;
  Interface::handleCloseEvent<Interface::AsynchronousDelivery>(widget->window()->windowHandle());
}

}  // namespace vorlane::test
