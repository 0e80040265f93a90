// screen_picture.h: the screen as one picture, for reading the puzzle beside the window: X11 only.
#pragma once

#include <QImage>

class QWidget;

namespace corvane {

// Every screen's pixels as one picture in device pixels, laid out as the screens are,
// with `window`'s outer rectangle (frame included) painted over in one flat colour so
// that its own board is never read. A null image where the platform cannot grab the
// screen (Wayland, offscreen).
QImage screenBeside(const QWidget &window);

} // namespace corvane
