// screen_picture.h: the screen as one picture, for reading the puzzle beside the window: X11 only.
#pragma once

#include <QImage>

class QRect;

namespace corvane {

// Every screen's pixels as one picture in device pixels, laid out as the screens are,
// with `window` (the window's outer rectangle, frame included, in the desktop's logical
// pixels) painted over in one flat colour so that its own board is never read. A null
// image where the platform cannot grab the screen (Wayland, offscreen, a rootless
// XWayland).
QImage screenBeside(const QRect &window);

} // namespace corvane
