#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tw {

// The size a window of `size` (its frame adding `frame`) takes on a screen whose free area is
// `available`: its own where it fits, else no wider and no taller than the area.
QSize FittedWindowSize(QSize size, QSize frame, QSize available);

// Where a window whose frame is `frame` goes so that all of it lies in `available`; it keeps its
// place where it does already.
QPoint PlaceInside(const QRect& frame, const QRect& available);

// Every window of the program fits the screen it shows on: each top-level window and dialog,
// when shown, keeps its designed size where the screen's free area holds it and is otherwise
// made as large as the area, its layout giving up the room (a grid, list or page scrolls), and is
// moved inside it. Installed once by each program's main window; calling it again does nothing.
void FitWindowsToScreen();

// The same, for one window now.
void FitToScreen(QWidget& window);

}  // namespace tw
