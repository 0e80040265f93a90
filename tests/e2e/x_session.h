// x_session.h: a private X display for one test: Xvfb, optional monitors and pixel density, openbox.
#pragma once

#include "process.h"

#include <X11/Xlib.h>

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
    bool windowManager = true; // openbox

    // Builders, for tables of sessions: screen(1920, 2160).withMonitors({...}).withDpi(144).
    static SessionOptions screen(int width, int height)
    {
        SessionOptions options;
        options.width = width;
        options.height = height;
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
// starts openbox; everything is stopped again in the destructor, also when a test fails
// half-way. Also provides a temporary HOME and XDG_RUNTIME_DIR, and no session bus, so
// that nothing a test starts touches the user's own files or another test's.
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
    void startServer();
    void setMonitors();
    void setDpi();
    void startWindowManager();

    SessionOptions m_options;
    std::string m_tempDir;
    std::string m_displayName;
    Process m_server;
    Process m_windowManager;
    Display *m_display = nullptr;
};

} // namespace corvane::e2e
