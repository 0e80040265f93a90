// desktop.h: the desktop as the main window sees it, in device pixels.
#pragma once

namespace corvane {

// Height of the rectangle around all monitors Qt knows of, in device pixels.
int deviceVirtualScreenHeight();

} // namespace corvane
