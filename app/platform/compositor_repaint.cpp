// compositor_repaint.cpp: the whole window painted once more, after the compositor's start-up updates of it.
#include "compositor_repaint.h"

#include "x11_window.h"

#include <QWidget>

#include <chrono>

namespace corvane {

namespace {

// How long after the first map the window is painted again. The compositor's start-up
// updates of a window (its frame drawn on focus, mutter's 250 ms map animation) end
// within about 0.6 s of the map on a loaded two-core machine with software rendering;
// the paint must come after the last of them to reach the screen for sure.
constexpr std::chrono::milliseconds kRepaintDelay{1500};

} // namespace

CompositorRepaint::CompositorRepaint(QWidget &window)
    : m_window(window)
{
    m_repaint.setSingleShot(true);
    m_repaint.setInterval(kRepaintDelay);
    m_repaint.callOnTimeout([this] {
        if (!x11::isCompositing(m_window.windowHandle()))
            return;
        // Every widget: the window's own update paints only what its opaque children
        // leave uncovered, which is nothing.
        m_window.update();
        for (QWidget *child : m_window.findChildren<QWidget *>())
            child->update();
    });
}

void CompositorRepaint::nativeEvent(const void *message)
{
    if (m_mapped || !x11::isMapNotify(m_window.windowHandle(), message))
        return;
    m_mapped = true;
    // Asked of the X server only later: round trips here would hold up the first paint.
    m_repaint.start();
}

} // namespace corvane
