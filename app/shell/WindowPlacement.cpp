/*
 * Reads and writes a window's position, size and state as settings text under a given section,
 * converting between twips and pixels. RestoreWindowPlacement reads the five values by one of two
 * rules chosen by Variant. It then applies a stored state alone, centres the window when all four
 * numbers are 0 or the stored rectangle meets no screen, and otherwise resizes and moves it.
 * SaveWindowPlacement writes the current values back; its two variants differ only in the order of
 * the writes.
 */
#include "app/shell/WindowPlacement.h"

#include "platform/settings/Settings.h"
#include "platform/widgets/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <limits>
#include <optional>

namespace vorlane {

using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

const QString Top = QStringLiteral("top");
const QString Left = QStringLiteral("left");
const QString Width = QStringLiteral("width");
const QString Height = QStringLiteral("height");
const QString WindowState = QStringLiteral("windowstate");

// The main variant's reading: a number in the 32-bit range, anything else as 0.
double readMain(const platform::settings::Settings& settings, const QString& section,
                const QString& key) {
  bool ok = false;
  // A missing key reads as "0"; text that does not parse reads as 0, and so does a number beyond
  // the 32-bit range, e.g. "3e10".
  const double value = settings.value(section, key, QStringLiteral("0")).trimmed().toDouble(&ok);
  const bool inRange = value >= std::numeric_limits<qint32>::min() &&
                       value <= std::numeric_limits<qint32>::max();
  return ok && inRange ? value : 0;
}

// The dialog variant's reading: a 32-bit whole number, or nothing. Places on a second monitor
// lie beyond 16 bits of twips.
std::optional<int> readDialog(const platform::settings::Settings& settings,
                              const QString& section, const QString& key) {
  bool ok = false;
  // toInt fails on a fraction or on a number beyond 32 bits, e.g. "1440.5", and then the whole
  // restore is skipped.
  const qint32 value = settings.value(section, key, QStringLiteral("0")).trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// The area the window is placed in: its parent's inside for a child window, else its screen.
QRect containerOf(const QWidget& window) {
  // A child widget is centred in its parent's rect, which uses the same coordinates move() takes
  // for a child.
  if (!window.isWindow() && window.parentWidget()) return window.parentWidget()->rect();
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// Checks the stored rectangle against every screen's available area, or against the parent's
// inside for a child, so a window stored on a monitor that is no longer there is centred instead.
bool meetsAScreen(const QWidget& window, const QRect& rect) {
  if (!window.isWindow()) return window.parentWidget() && window.parentWidget()->rect().intersects(rect);
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(rect)) return true;
  return false;
}

void centre(QWidget& window, const QSize& size) {
  const QRect area = containerOf(window);
  // Halves are whole numbers, e.g. an area of 1920 x 1040 at the origin and a size of 800 x 600
  // give (560, 220).
  window.move(area.left() + area.width() / 2 - size.width() / 2,
              area.top() + area.height() / 2 - size.height() / 2);
}

// Any other stored value, such as 3 or -1, gives the normal state.
Qt::WindowStates stateOf(int value) {
  switch (value) {
    case 1: return Qt::WindowMinimized;
    case 2: return Qt::WindowMaximized;
    default: return Qt::WindowNoState;
  }
}

}  // namespace

void RestoreWindowPlacement(QWidget& Window, platform::settings::Settings& Settings,
                            const QString& Section, int Variant) {
  double top = 0, left = 0, width = 0, height = 0;
  int state = 0;
  if (Variant == pvMAIN) {
    top = readMain(Settings, Section, Top);
    left = readMain(Settings, Section, Left);
    width = readMain(Settings, Section, Width);
    height = readMain(Settings, Section, Height);
    // The state is read as a number too and cut to a whole number, e.g. "2.7" becomes 2,
    // maximized.
    state = static_cast<int>(readMain(Settings, Section, WindowState));
  } else {
    const auto storedState = readDialog(Settings, Section, WindowState);
    const auto storedTop = readDialog(Settings, Section, Top);
    const auto storedLeft = readDialog(Settings, Section, Left);
    const auto storedWidth = readDialog(Settings, Section, Width);
    const auto storedHeight = readDialog(Settings, Section, Height);
    // If any one of the five values does not read, nothing stored is applied.
    if (!storedState || !storedTop || !storedLeft || !storedWidth || !storedHeight) {
      Window.setWindowState(Qt::WindowNoState);
      return;
    }
    state = *storedState;
    top = *storedTop;
    left = *storedLeft;
    width = *storedWidth;
    height = *storedHeight;
  }

  // A minimized or maximized state ignores the stored rectangle entirely.
  if (state != 0) {
    Window.setWindowState(stateOf(state));
    return;
  }
  // The main window is centred by its outer size, frame included; a dialog is centred by its inner
  // size.
  const QSize centredBy = Variant == pvMAIN ? Window.frameGeometry().size() : Window.size();
  if (top == 0 && left == 0 && width == 0 && height == 0) {
    centre(Window, centredBy);
    return;
  }
  const QRect stored(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
  if (!meetsAScreen(Window, stored)) {
    centre(Window, centredBy);
    return;
  }
  // The size is set before the position, as the stored rectangle's width and height.
  Window.resize(stored.size());
  Window.move(stored.topLeft());
}

void SaveWindowPlacement(const QWidget& Window, platform::settings::Settings& Settings,
                         const QString& Section, int Variant) {
  const QString top = QString::number(toTwips(Window.pos().y()));
  const QString left = QString::number(toTwips(Window.pos().x()));
  const QString width = QString::number(toTwips(Window.width()));
  const QString height = QString::number(toTwips(Window.height()));
  const Qt::WindowStates states = Window.windowState();
  // When both flags are set, minimized wins and 1 is written.
  const QString state = QString::number(states & Qt::WindowMinimized   ? 1
                                        : states & Qt::WindowMaximized ? 2
                                                                       : 0);
  if (Variant == pvMAIN) {
    Settings.setValue(Section, Top, top);
    Settings.setValue(Section, Left, left);
    Settings.setValue(Section, Height, height);
    Settings.setValue(Section, Width, width);
    Settings.setValue(Section, WindowState, state);
  } else {
    Settings.setValue(Section, WindowState, state);
    Settings.setValue(Section, Top, top);
    Settings.setValue(Section, Left, left);
    Settings.setValue(Section, Width, width);
    Settings.setValue(Section, Height, height);
  }
}

}  // namespace vorlane
