// weston_session.h: a private Wayland desktop for one test: weston on its headless backend, with or without XWayland.
#pragma once

#include "skip.h"

#include "process.h"
#include "screenshot.h"

#include <X11/Xlib.h>

#include <stdexcept>
#include <string>

namespace corvane::e2e {

struct WestonOptions {
    int width = 1920; // the one headless output, pixels at scale 1 (96 dpi)
    int height = 1080;
    bool xwayland = false; // weston's X server and its window manager beside Wayland

    // Builders, for tables of sessions: output(1280, 1000).withXWayland().
    static WestonOptions output(int width, int height)
    {
        WestonOptions options;
        options.width = width;
        options.height = height;
        return options;
    }
    WestonOptions withXWayland() const
    {
        WestonOptions options = *this;
        options.xwayland = true;
        return options;
    }
};

// What WestonSession throws when weston, or XWayland when asked for, cannot run on this
// machine; the tests skip with its message. Anything else that goes wrong is a failure.
class WestonUnavailable : public Unavailable {
public:
    using Unavailable::Unavailable;
};

// Starts weston with its headless backend, the desktop shell and the pixman renderer (so
// that the screen can be read back), and waits until its Wayland socket exists; with
// XWayland also until the X display answers and weston's X window manager runs. Stops it
// all again in the destructor. A temporary HOME and a private XDG_RUNTIME_DIR (0700)
// come with it, unless it shares another session's: two compositors of one user then
// run side by side in one runtime directory, each on its own socket.
class WestonSession {
public:
    explicit WestonSession(const WestonOptions &options = {},
                           const WestonSession *sameUserAs = nullptr);
    ~WestonSession();
    WestonSession(const WestonSession &) = delete;
    WestonSession &operator=(const WestonSession &) = delete;

    const WestonOptions &options() const { return m_options; }
    // $WAYLAND_DISPLAY for programs on this compositor: a socket name in runtimeDir().
    const std::string &socketName() const { return m_socketName; }
    const std::string &runtimeDir() const { return m_runtimeDir; }
    const std::string &homeDir() const { return m_homeDir; }
    // XWayland's display (":N") and the test's own connection to it; empty and null
    // without XWayland.
    const std::string &displayName() const { return m_displayName; }
    Display *display() const { return m_display; }

    // The environment of a program started in this session, as a desktop session sets
    // it: WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland, DISPLAY only with XWayland, and no
    // platform chosen for Qt; English texts.
    Environment environment(const Environment &extra = {}) const;
    Process launch(const std::vector<std::string> &argv, const Environment &extra = {}) const;

    // What the compositor shows on its output (weston's screenshooter), in output pixels.
    Screenshot screenshot() const;
    // weston's log and stderr so far, for failure messages.
    std::string log() const;

private:
    void startCompositor();
    void connectXWayland();

    WestonOptions m_options;
    std::string m_tempDir; // owned: removed with the session
    std::string m_homeDir;
    std::string m_runtimeDir;
    std::string m_socketName;
    std::string m_logPath;
    std::string m_displayName;
    Process m_weston;
    Display *m_display = nullptr;
};

} // namespace corvane::e2e
