#pragma once

// The pictures of the main window's toolbar, drawn when first asked for.

#include <QIcon>
#include <QString>

namespace vorlane {

// The icon of a key, drawn for 16 to 32 pixels: "hide" (a list grid), "show" (the grid with a
// panel along its left side), "cascade", "vertical", "horizontal", "export" (a diskette),
// "exportall" (two diskettes), "preferences" (a stack of pages), "excel" (a spreadsheet),
// "research" (binoculars under a circular arrow), "help" (a page with a question mark).
// An unknown key gives an empty icon.
QIcon ToolbarIcon(const QString& Key);

}  // namespace vorlane
