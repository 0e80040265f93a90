// bring_forward.cpp: restores a minimized main window and brings it to the foreground.
#include "bring_forward.h"

#include <QWidget>

namespace corvane {

void bringForward(QWidget *window)
{
    // Clearing only the minimized flag keeps the state it had before; showNormal()
    // would also undo a maximized window.
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

} // namespace corvane
