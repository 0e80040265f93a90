// x11_frame.h: what the X11 window manager's frame adds around the main window, in device pixels.
#pragma once

#include "window_metrics.h"

#include <QPoint>
#include <QWindow>

#include <chrono>
#include <optional>

namespace corvane::x11 {

// All functions answer nothing (std::nullopt / false) when the program does not run on
// the xcb platform, or when no EWMH window manager answers; callers then fall back to
// what Qt knows of the frame.

// Asks the window manager, through _NET_REQUEST_FRAME_EXTENTS, which frame it will give
// the window, and waits at most `timeout` for the answer in _NET_FRAME_EXTENTS. Meant for
// a native window that is created but not yet mapped, so that its first outer size can
// be right; the window's type and decoration hints must already be set.
std::optional<FrameExtents> requestFrameExtents(const QWindow *window,
                                                std::chrono::milliseconds timeout);

// The window manager's _NET_FRAME_EXTENTS for the window as it stands now.
std::optional<FrameExtents> frameExtents(const QWindow *window);

// Whether a native event (of type "xcb_generic_event_t") reports that the window was
// mapped.
bool isMapNotify(const QWindow *window, const void *message);

// The outer top-left corner (frame included) of a mapped window in root coordinates.
std::optional<QPoint> outerTopLeft(const QWindow *window);

} // namespace corvane::x11
