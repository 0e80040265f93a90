// platform_limits.h: what the window system in use keeps Corvane from doing with its window.
#pragma once

#include <optional>
#include <string_view>

namespace corvane {

// What an X11 window manager announces on the root window (EWMH).
struct X11WindowManager {
    bool announced = false;    // _NET_SUPPORTING_WM_CHECK names a window manager
    bool keepsAbove = false;   // _NET_SUPPORTED lists _NET_WM_STATE_ABOVE
    bool movesWindows = false; // _NET_SUPPORTED lists _NET_MOVERESIZE_WINDOW
    bool activates = false;    // _NET_SUPPORTED lists _NET_ACTIVE_WINDOW
};

// The promises of the design the window system does not let the window keep.
struct PlatformLimits {
    bool cannotStayOnTop = false;   // other windows may cover it
    bool cannotPlaceItself = false; // the top-left start and the ↑ moves do not happen

    bool any() const { return cannotStayOnTop || cannotPlaceItself; }
    friend bool operator==(const PlatformLimits &, const PlatformLimits &) = default;
};

// The limits for Qt's platform `platformName` (QGuiApplication::platformName()) and, on
// X11 ("xcb"), what its window manager announces (nothing when it could not be read).
//  - Qt's Wayland platforms ("wayland", "wayland-egl" ...): a Wayland client can neither
//    keep its window above others nor choose where it goes; the compositor decides both.
//  - X11: Qt asks to stay on top only through _NET_WM_STATE_ABOVE, and only of a window
//    manager that lists it. A window manager that announces itself but not
//    _NET_MOVERESIZE_WINDOW is taken to place windows itself: weston's XWayland one
//    ignores the position of every map and configure request of a framed window. Without
//    any window manager the X server places the window as asked.
//  - Anything else (offscreen, minimal ...): nothing is known to be kept from the window.
PlatformLimits platformLimits(std::string_view platformName,
                              const std::optional<X11WindowManager> &windowManager);

} // namespace corvane
