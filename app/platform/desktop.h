// desktop.h: the desktop as the main window sees it, in device pixels.
#pragma once

#include <QPoint>

namespace corvane {

// Height of the rectangle around all monitors Qt knows of, in device pixels.
int deviceVirtualScreenHeight();

// The screen origin, where the window opens: the top-left corner of the primary
// monitor, in device pixels of the desktop.
QPoint deviceScreenOrigin();

} // namespace corvane
