// bring_forward.h: what the running instance does when a refused start asks for its window.
#pragma once

class QWidget;

namespace corvane {

// Un-minimizes `window` (a maximized or full-screen window stays so), raises it and
// asks the window system to activate it (on X11 a _NET_ACTIVE_WINDOW request without a
// time of the program's own, where the window manager takes such requests).
void bringForward(QWidget *window);

} // namespace corvane
