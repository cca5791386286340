#pragma once

// Where a window was: restored when it opens, saved when it closes, in the settings section
// named after the window ("frmMain", "frmSaveSearch", ...) as "top", "left", "width", "height"
// (twips, plain decimal text) and "windowstate" (0 normal, 1 minimized, 2 maximized).
//
// Restore: a stored minimized or maximized state is applied alone. Nothing stored (all four
// numbers 0) centres the window on its screen, keeping its size. Otherwise the stored size and
// then the position are applied; a rectangle that meets no screen is centred instead.
// Sizes are the window's own size without the window system's frame; positions are those of the
// frame's top left corner, as QWidget::move takes them, so a window reopens exactly where it was.

#include <QString>

class QWidget;

namespace platform::settings {
class Settings;
}

namespace vorlane {

enum PlacementVariants {
  // The main window: a number that does not read, or lies beyond the 32-bit range, reads as 0;
  // centred by its outer size.
  pvMAIN = 0,
  // The dialogs: numbers must read as 32-bit whole numbers, else the window is left in normal
  // state where the platform put it; centred by its inner size.
  pvDIALOG = 1
};

void RestoreWindowPlacement(QWidget& Window, platform::settings::Settings& Settings,
                            const QString& Section, int Variant);
void SaveWindowPlacement(const QWidget& Window, platform::settings::Settings& Settings,
                         const QString& Section, int Variant);

}  // namespace vorlane
