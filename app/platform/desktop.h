// desktop.h: the desktop as the main window sees it: monitors in device pixels, and what the window system allows.
#pragma once

#include "platform_limits.h"

#include <QPoint>

namespace corvane {

// Height of the rectangle around all monitors Qt knows of, in device pixels.
int deviceVirtualScreenHeight();

// The screen origin, where the window opens: the top-left corner of the primary
// monitor, in device pixels of the desktop.
QPoint deviceScreenOrigin();

// What the window system this program runs on keeps its window from doing: Qt's platform
// and, on X11, what the window manager announces now. Needs the QGuiApplication.
PlatformLimits currentPlatformLimits();

} // namespace corvane
