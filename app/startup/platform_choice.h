// platform_choice.h: picks Qt's X11 platform under Wayland, where only X11 keeps Corvane on top.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The environment variables the choice depends on; an empty string means unset.
struct SessionEnvironment {
    std::string qtQpaPlatform;  // $QT_QPA_PLATFORM
    std::string display;        // $DISPLAY
    std::string waylandDisplay; // $WAYLAND_DISPLAY
    std::string sessionType;    // $XDG_SESSION_TYPE

    static SessionEnvironment current();
};

// True when Corvane should run on Qt's xcb platform instead of the one Qt would pick:
// the session is a Wayland one (Qt would choose its Wayland platform, which can neither
// keep a window above others nor place it), an X server is reachable through XWayland,
// and the user has not chosen a platform ($QT_QPA_PLATFORM, or -platform / --platform
// among `args`, the command line without the program name).
bool shouldUseXcb(const SessionEnvironment &env, std::span<const std::string_view> args);

// What choosePlatform() decided for this process. Anything that starts a thread reading
// the environment takes it, so that the one change of the environment comes first.
struct PlatformChoice {
    bool forcedXcb = false;
};

// Applies the choice for this process; call before the QApplication is created and
// before any other thread starts.
[[nodiscard]] PlatformChoice choosePlatform(int argc, char **argv);

} // namespace corvane
