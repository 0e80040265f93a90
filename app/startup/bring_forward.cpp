// bring_forward.cpp: restores a minimized main window and brings it to the foreground.
#include "bring_forward.h"

#include "x11_window.h"

#include <QWidget>

namespace corvane {

void bringForward(QWidget *window)
{
    // Clearing only the minimized flag keeps the state it had before; showNormal()
    // would also undo a maximized window.
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    // Qt's own request carries the time of the last event this program saw, long past for
    // a window that sat minimized: mutter's focus-stealing prevention then turns it down
    // against the refused start's box the user has just answered, and the window stays
    // minimized. A request without a time of its own has the window manager take its
    // current time.
    const std::optional<X11WindowManager> manager = x11::windowManager();
    if (!manager || !manager->activates || !x11::requestActivation(window->winId()))
        window->activateWindow();
}

} // namespace corvane
