// window_placement.h: the main window's outer place and size, negotiated with the window manager.
#pragma once

#include "window_metrics.h"

#include <QPoint>
#include <QSize>
#include <QTimer>

#include <memory>
#include <optional>

class QWidget;

namespace corvane {

namespace x11 {
class ServerGrab;
}

// Owns everything the window manager has a say in: the frame it adds, the outer
// rectangle (frame and title bar included), the start placement, the minimum size, the
// size caps and the states that would take the size out of the window's hands
// (maximized, full screen).
// Every size and position here is OUTER and in device pixels.
//
// On X11 the requests go to the X server and its window manager directly, in device
// pixels, and the frame is the one the window manager declares (_NET_FRAME_EXTENTS) or,
// where it declares none (weston's XWayland window manager), its frame window as X11
// shows it; elsewhere (the offscreen platform of the tests, Wayland) they go through
// Qt's widget geometry, with the frame Qt reports.
//
// The window's events reach it through the calls below, from the widget's own event
// handlers; it never installs filters of its own.
class WindowPlacement {
public:
    explicit WindowPlacement(QWidget &window);
    ~WindowPlacement();
    WindowPlacement(const WindowPlacement &) = delete;
    WindowPlacement &operator=(const WindowPlacement &) = delete;

    OuterSize outerSize() const;
    QPoint outerTopLeft() const;

    // Puts the frame's top-left corner there; the size stays.
    void moveOuterTo(QPoint topLeft);
    // Moves the window up by a distance of the design, 96-dpi pixels.
    void moveOuterUp(int designPixels);
    // A new outer height or width; the resize handling runs for it, at once where Qt
    // applies the size itself, once the window manager confirms it on X11.
    void setOuterHeight(int height);
    void setOuterWidth(int width);

    // The start placement, from the show handling before the window is first mapped:
    // the outer top-left corner at the screen origin, then the height, then the width of
    // `size`, a 96-dpi outer size. The frame is asked of the window manager first (kwin
    // does not answer: the frame is then taken as none), and checked again once the
    // window is mapped and framed. On X11 the server is then held for this program until
    // afterShowing(): the window manager must not see the size hints Qt writes as it
    // maps the window before they are rewritten.
    void placeAtStart(OuterSize size);
    // The start scale from the virtual screen's height in 96-dpi pixels (a screen of 2160
    // device pixels at twice the density is 1080 high): 1.0, 1.3 or 1.5; then the start
    // placement at the outer size of that scale. Returns the scale.
    double placeAtStartScaled();
    // Call once Qt has handled a show request; returns whether it was the first map
    // request after the start placement.
    bool afterShowing();

    // The last step of every resize handling: a height above the cap becomes the cap,
    // then a width above the cap becomes the cap, each a size change of its own. The caps
    // are 96-dpi sizes, scaled like the rest of the window. The minimum needs no cut: the
    // window manager (or Qt) never goes below it.
    void applySizeCaps();

    // The widget's window state changed (QEvent::WindowStateChange).
    void windowStateChanged();
    // A native event of the widget's window ("xcb_generic_event_t" on X11).
    void nativeEvent(const void *message);

private:
    FrameExtents frame() const;
    // The minimum outer size, scaled, for the frame as it is now: on X11 the window
    // manager gets it in the size hints as an exact device size; elsewhere it is Qt's
    // minimum size of the widget, which Qt's own resizes keep to.
    void applyMinimumSize();
    // Whether the window manager (or Qt, off X11) has the window maximized, in either
    // direction, or full screen now.
    bool inSizedState() const;
    void beginRestore();
    void endRestore();
    void place();
    // Asks the X server for a client size, device pixels, a side not given as it stands;
    // false when not on X11.
    bool askClientSize(std::optional<int> width, std::optional<int> height);

    QWidget &m_window;
    OuterSize m_startSize;
    // The frame the start placement was computed with; the window manager's real frame,
    // known once the window is mapped and framed, corrects the placement once if it
    // differs.
    FrameExtents m_assumedFrame;
    bool m_frameCheckPending = false;
    bool m_mapped = false; // by the X11 window manager; sizes then go to it directly
    // Between leaving a maximized or full-screen state and the window manager's restore
    // of the size before it; where no restore comes, m_restoreEnd ends it.
    bool m_restoring = false;
    QTimer m_restoreEnd;
    // The client size last asked of the X server, until the window manager answers.
    std::optional<QSize> m_askedClient;
    // Runs the caps again once no pointer button is held any more, after a cut made
    // during a drag.
    QTimer m_capsAfterDrag;
    // From the end of the start placement until Qt has mapped the window and its size
    // hints are rewritten.
    std::unique_ptr<x11::ServerGrab> m_firstMapGrab;
};

} // namespace corvane
