// x11_window.h: the main window and its desktop as X11 and its window manager see them, in device pixels.
#pragma once

#include "platform_limits.h"
#include "window_metrics.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QWindow>

#include <chrono>
#include <optional>
#include <vector>

namespace corvane::x11 {

// All functions answer nothing (std::nullopt / false) when the program does not run on
// the xcb platform, or when no EWMH window manager answers; callers then fall back to
// what Qt knows of the frame.

// How long a window waits before its first map for the answer of a window manager that
// announces _NET_REQUEST_FRAME_EXTENTS; one that does not announce it is not asked. A
// freshly started mutter on a loaded two-core machine answered after 0.5 s in about a
// third of starts, the slowest after 1.33 s, and the window then mapped at the size for
// no frame; a prompt answer ends the wait at once.
inline constexpr std::chrono::milliseconds kFrameAnswerTimeout{2000};

// Asks the window manager, through _NET_REQUEST_FRAME_EXTENTS, which frame it will give
// the window, and waits at most `timeout` for the answer in _NET_FRAME_EXTENTS. Meant for
// a native window that is created but not yet mapped, so that its first outer size can
// be right; the window's type and decoration hints must already be set.
std::optional<FrameExtents> requestFrameExtents(const QWindow *window,
                                                std::chrono::milliseconds timeout);

// The frame around the window as it stands now: the window manager's _NET_FRAME_EXTENTS,
// else, where it sets none (weston's XWayland window manager), the frame window it put the
// window in, measured in the window tree. Nothing before the window is framed.
std::optional<FrameExtents> frameExtents(const QWindow *window);
// The same for any window, another program's too, by its X id.
std::optional<FrameExtents> frameExtentsOf(WId window);

// Marks the window as the running instance's, for its refused starts to find: a property
// naming `instance`, the restore channel's path, which is one per user and display.
void markInstanceWindow(const QWindow *window, const QByteArray &instance);
// The window the window manager manages (_NET_CLIENT_LIST) that carries the mark of
// `instance`; nothing while there is none.
std::optional<WId> instanceWindow(const QByteArray &instance);
// Whether a native event reports a change of the windows the window manager manages
// (_NET_CLIENT_LIST on the root window).
bool isClientListChange(const void *message);
// Makes the window a transient of `owner`, another program's window too
// (WM_TRANSIENT_FOR): window managers keep it above `owner`, and where it is modal give
// it the focus whenever they would give it to `owner`.
bool setTransientFor(const QWindow *window, WId owner);
// Whether another program's window is minimized: iconic (ICCCM's WM_STATE) or hidden
// (_NET_WM_STATE_HIDDEN; mutter keeps minimized windows mapped).
bool isMinimized(WId window);
// From now on the program gets the property changes of another program's window, which
// isPropertyChangeOf() tells apart.
void watchProperties(WId window);
bool isPropertyChangeOf(WId window, const void *message);
// Asks the window manager to activate a window, another program's too (_NET_ACTIVE_WINDOW
// from an application, without a time of its own); false when not on X11.
bool requestActivation(WId window);

// What the window manager of the program's X screen announces now.
std::optional<X11WindowManager> windowManager();

// Whether a compositing manager runs on the window's X screen: a program owns its
// _NET_WM_CM_S<screen> selection.
bool isCompositing(const QWindow *window);

// Whether a native event (of type "xcb_generic_event_t") reports that the window was
// mapped.
bool isMapNotify(const QWindow *window, const void *message);

// Whether a native event reports the end of a pointer or keyboard grab of the window
// manager's, as when an interactive move or resize ends: the window gets its focus back
// (FocusIn, mode NotifyUngrab).
bool isGrabEnd(const QWindow *window, const void *message);

// Whether a pointer button is held down now, as during a drag of the window's border.
// False when not on X11.
bool isPointerButtonDown();

// Whether a native event reports a change of the window's size hints (WM_NORMAL_HINTS).
bool isSizeHintsChange(const QWindow *window, const void *message);

// Whether a native event reports that the window manager set the window's frame extents
// (_NET_FRAME_EXTENTS).
bool isFrameExtentsChange(const QWindow *window, const void *message);

// Whether the window's frame is known: the window manager has set _NET_FRAME_EXTENTS, or
// does not announce them at all (none, or one that does not frame). kwin maps a window
// before it sets them, so a map alone does not tell.
bool isFrameKnown(const QWindow *window);

// Rewrites the window's size hints as the window wants them: without resize steps (see
// withoutResizeSteps), so the window manager accepts every device size, and with the
// minimum client size `minimum`, device pixels; true when they were not so and were
// rewritten. Qt writes its hints anew whenever it shows, moves or resizes the window
// itself.
bool fitSizeHints(const QWindow *window, QSize minimum);

// Holds the X server for this program's connection alone while it lives: every other
// client, the window manager among them, waits until it ends. For the few requests that
// must reach the server before the window manager looks; never across a wait for another
// client. Holds nothing when not on X11.
class ServerGrab {
public:
    ServerGrab();
    ~ServerGrab();
    ServerGrab(const ServerGrab &) = delete;
    ServerGrab &operator=(const ServerGrab &) = delete;

private:
    bool m_held = false;
};

// The client area's size as the X server has it now, device pixels. Qt's own idea lags
// behind while configure events are still queued.
std::optional<QSize> clientSize(const QWindow *window);

// Whether the window manager lists the window as maximized in either direction, or as
// full screen, now.
bool isMaximizedOrFullScreen(const QWindow *window);

// Whether a native event reports a change of the window's _NET_WM_STATE.
bool isWmStateChange(const QWindow *window, const void *message);

// Asks the window manager to take the window out of every maximized and full-screen
// state (_NET_WM_STATE remove); the window manager then restores the size before them.
// False when not on X11 or nothing was to be removed.
bool leaveMaximizedStates(const QWindow *window);

// Asks for a new client size, both sides, and no position, so the window manager keeps
// the window's place; false when not on X11. Both sides always go: mutter fills a side
// left out with its own idea of the size, which may still be one from before its last
// change.
bool resizeClient(const QWindow *window, QSize size);

// Whether a native event reports a new geometry of the window (ConfigureNotify, from the
// server or the window manager).
bool isConfigureNotify(const QWindow *window, const void *message);

// Asks the window manager (_NET_MOVERESIZE_WINDOW, north-west gravity) to put the frame's
// top-left corner at a root position, leaving the size alone; false when not on X11 or
// the window manager does not offer the request.
bool moveFrameTo(const QWindow *window, QPoint topLeft);

// The monitors (RandR 1.5) of the X screen the program runs on; nothing when RandR cannot
// tell. Exact device pixels, where Qt's logical screen sizes are rounded.
std::optional<std::vector<ScreenRect>> monitors();

// The outer top-left corner (frame included) of a mapped window in root coordinates.
std::optional<QPoint> outerTopLeft(const QWindow *window);

} // namespace corvane::x11
