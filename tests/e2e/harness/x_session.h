// x_session.h: a private X display for one test: Xvfb, optional monitors and pixel density, a window manager.
#pragma once

#include "font_set.h"
#include "process.h"
#include "window_manager_row.h"

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::e2e {

// A monitor inside the one Xvfb screen, in pixels of that screen.
struct MonitorSpec {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Why a session with this window manager cannot start on this machine (its program or
// what it needs beside it is not installed); nothing when it can.
std::optional<std::string> cannotStart(const WindowManagerRow &manager);
// Why the runner left this window manager out: CORVANE_E2E_WINDOW_MANAGERS, when set and
// not empty, names the ones to run by their keys, separated by commas
// ("openbox,kwin_x11"); nothing when it is to run.
std::optional<std::string> leftOut(const WindowManagerRow &manager);

struct SessionOptions {
    int width = 1920;  // the Xvfb screen, pixels
    int height = 1080;
    // Empty: the screen is one monitor. Otherwise the screen is split into exactly
    // these monitors (xrandr --setmonitor); the first one is the primary.
    std::vector<MonitorSpec> monitors;
    // Xft.dpi, which Qt reads as the screen's logical density; 0 leaves it unset (96).
    int dpi = 0;
    // QT_SCALE_FACTOR for every program started on the display; 1 is none.
    double scaleFactor = 1.0;
    bool windowManager = true; // false: no window manager at all
    // Which window manager runs, when one does.
    WindowManagerRow manager = kOpenbox;
    // The fonts every program on the display sees.
    FontSet fonts = FontSet::Installed;

    // Builders, for tables of sessions: screen(1920, 2160).withMonitors({...}).withDpi(144).
    static SessionOptions screen(int width, int height)
    {
        SessionOptions options;
        options.width = width;
        options.height = height;
        return options;
    }
    SessionOptions withWindowManager(const WindowManagerRow &value) const
    {
        SessionOptions options = *this;
        options.manager = value;
        return options;
    }
    SessionOptions withFonts(FontSet value) const
    {
        SessionOptions options = *this;
        options.fonts = value;
        return options;
    }
    SessionOptions withMonitors(std::vector<MonitorSpec> list) const
    {
        SessionOptions options = *this;
        options.monitors = std::move(list);
        return options;
    }
    SessionOptions withDpi(int value) const
    {
        SessionOptions options = *this;
        options.dpi = value;
        return options;
    }
    SessionOptions withScaleFactor(double value) const
    {
        SessionOptions options = *this;
        options.scaleFactor = value;
        return options;
    }

    // Qt's device pixel ratio for a program here: device pixels per 96-dpi pixel.
    double deviceRatio() const { return (dpi > 0 ? dpi : 96) / 96.0 * scaleFactor; }
};

// Starts Xvfb on a free display (-displayfd), sets the monitors and the density, and
// starts the window manager (with a private D-Bus session bus for those that need one)
// once it manages windows; or, for a window manager that is the display server, starts
// it and takes its XWayland's display. Everything is stopped again in the destructor,
// also when a test fails half-way. Also provides a temporary HOME and XDG_RUNTIME_DIR, and no session
// bus to anything else, so that nothing a test starts touches the user's own files or
// another test's.
class XSession {
public:
    explicit XSession(const SessionOptions &options = {});
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    const SessionOptions &options() const { return m_options; }
    // ":N"
    const std::string &displayName() const { return m_displayName; }
    // The test's own connection to the display.
    Display *display() const { return m_display; }
    // The private $XDG_RUNTIME_DIR that programs started here get.
    std::string runtimeDir() const { return m_tempDir + "/runtime"; }
    Window root() const;
    // The environment for a program that should run on this display.
    Environment environment(const Environment &extra = {}) const;

    // Starts a program on this display; the process is stopped with the session at the
    // latest.
    Process launch(const std::vector<std::string> &argv, const Environment &extra = {}) const;

private:
    bool hosted() const { return *m_options.manager.screenOption != '\0'; }
    void startServer();
    void startCompositor();
    void setMonitors();
    void setDpi();
    void startWindowManager();
    // The environment of the window manager: the session's, and the row's own variable.
    Environment windowManagerEnvironment() const;
    void startSessionBus();
    void openDisplay();
    void waitUntilManaging();

    // Held for the whole session by a session under a compositing window manager, and
    // released last: see CompositorTurn.
    class CompositorTurn {
    public:
        explicit CompositorTurn(bool take);
        ~CompositorTurn();
        CompositorTurn(const CompositorTurn &) = delete;
        CompositorTurn &operator=(const CompositorTurn &) = delete;

    private:
        int m_fd = -1;
    };

    CompositorTurn m_compositorTurn;
    SessionOptions m_options;
    std::string m_tempDir;
    std::string m_displayName;
    Process m_server; // Xvfb, or the compositor that is the display server
    Process m_windowManager;
    Process m_sessionBus;
    std::string m_busAddress; // DBUS_SESSION_BUS_ADDRESS; empty without a bus of our own
    std::string m_waylandDisplay; // the compositor's socket, where it is the display server
    Display *m_display = nullptr;
};

} // namespace corvane::e2e
