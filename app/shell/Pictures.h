#pragma once

// The program's own pictures, drawn when first asked for.

#include <QIcon>
#include <QPixmap>

namespace vorlane {

// The window icon of every window of the program.
QIcon AppIcon();
// A pair of binoculars on a transparent ground, 82 x 56: the picture of the notice dialog.
QPixmap BinocularsPicture();
// A frame of the busy strip, 120 x 24: five columns of bevelled cyan blocks in three rows (small
// at the top, larger below). In frame 1 to 5 that column, counted from the left, is yellow;
// frame 0 is all cyan. Other numbers give frame 0.
QPixmap BusyFrame(int Frame);
// The product picture of the splash window, 600 x 300; its lowest 50 pixels stay plain for the
// information line.
QPixmap SplashPicture();

}  // namespace vorlane
