#pragma once

// The child windows of the main window: where they go and how they are arranged.

#include <QList>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vorlane {

// The arrangements of the child windows, as stored in the main window's "arrange" setting.
enum ArrangeModes { amCASCADE = 0, amTILEHORIZONTAL = 1, amTILEVERTICAL = 2 };

// The places of Count windows tiled horizontally in Area: full-width bands from top to bottom,
// the first ones a pixel higher when the height does not divide evenly.
QList<QRect> TileHorizontally(const QRect& Area, int Count);
// Full-height columns from left to right, the same way.
QList<QRect> TileVertically(const QRect& Area, int Count);
// Cascaded: each window Step pixels right of and below the one before, all of one size (the
// area less the offsets, at least half the area each way); once the next step would leave the
// area the offsets start again from the top left corner.
QList<QRect> Cascade(const QRect& Area, int Count, int Step);

// Arranges the visible child windows of Area in Mode (another mode does nothing). Minimised
// windows are left alone; maximised ones are restored first. Tiles go in the order the windows
// were opened; the cascade keeps the windows' stacking, the front window last.
void ArrangeSubWindows(QMdiArea& Area, int Mode);

// The MDI area Widget belongs to: the area of the child window it lies in, else the central
// area of its main window (the search console docked beside it finds it so). Null when none.
QMdiArea* MdiAreaOf(const QWidget* Widget);

// Shows Window as a new child window of Area, with the program's icon, deleted when it closes;
// returns its frame. A window that was given a size keeps it (as far as the area allows), layout
// or not. Without an area (a test, say) Window is shown as a window of its own,
// deleted when it closes, and null is returned.
QMdiSubWindow* ShowChildWindow(QMdiArea* Area, QWidget* Window);

}  // namespace vorlane
