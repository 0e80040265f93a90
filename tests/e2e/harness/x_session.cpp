// x_session.cpp: starting and stopping a virtual X display with its window manager.
#include "x_session.h"

#include "x_window.h"

#include <X11/Xatom.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace corvane::e2e {
namespace {

// The programs under test open and close windows while a test reads them; a request on a
// window that has just gone must fail quietly rather than end the test, as Xlib's
// default handler would.
int tolerateVanishedWindows(Display *, XErrorEvent *error)
{
    if (error->error_code != BadWindow && error->error_code != BadDrawable
        && error->error_code != BadMatch)
        std::fprintf(stderr, "X error %d on request %d\n", error->error_code, error->request_code);
    return 0;
}

// A line a starting program writes to `fd`, such as its display or its address.
std::string readLine(int fd, std::chrono::milliseconds timeout, const std::string &program)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (line.empty() || line.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
            throw std::runtime_error(program + " did not report in time");
        char c = 0;
        if (read(fd, &c, 1) != 1)
            throw std::runtime_error(program + " ended before reporting");
        line += c;
    }
    line.pop_back();
    return line;
}

std::string monitorGeometry(const MonitorSpec &m)
{
    // W/mmW x H/mmH +X+Y at 96 pixels per inch, so that the physical size agrees with the
    // density Qt assumes when Xft.dpi is not set.
    const int mmW = m.width * 254 / 960;
    const int mmH = m.height * 254 / 960;
    return std::to_string(m.width) + "/" + std::to_string(mmW) + "x" + std::to_string(m.height)
        + "/" + std::to_string(mmH) + "+" + std::to_string(m.x) + "+" + std::to_string(m.y);
}

bool installed(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::optional<std::string> cannotStart(const WindowManagerRow &manager)
{
    const std::string program = manager.program;
    if (!installed(program))
        return program + " is not installed (scripts/install-deps.sh installs it)";
    if (manager.sessionBus && !installed("dbus-daemon"))
        return program + " needs a session bus, and dbus-daemon is not installed";
    if (*manager.screenOption && !installed("Xwayland"))
        return program + " runs X11 programs through XWayland, and Xwayland is not installed";
    if (*manager.screenOption && !installed("xhost"))
        return "xhost (x11-xserver-utils) is not installed: the tests' connections to "
               "XWayland go through it";
    return std::nullopt;
}

std::optional<std::string> leftOut(const WindowManagerRow &manager)
{
    const char *chosen = std::getenv("CORVANE_E2E_WINDOW_MANAGERS");
    if (!chosen || !*chosen)
        return std::nullopt;
    const std::string list = chosen;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (list.compare(start, end - start, manager.key) == 0)
            return std::nullopt;
        start = end + 1;
    }
    return std::string("left out: CORVANE_E2E_WINDOW_MANAGERS=") + list + " does not name "
        + manager.key;
}

// mutter and kwin composite every frame in software here, which takes a core of its own
// while a window maps or moves. Two of them side by side on a small machine (ctest
// starts neighbouring rows together) miss the tests' waits, so sessions under them take
// turns, machine-wide, through a lock file; sessions under openbox do not wait.
XSession::CompositorTurn::CompositorTurn(bool take)
{
    if (!take)
        return;
    const auto path = std::filesystem::temp_directory_path() / "corvane-e2e-compositor.lock";
    // Close-on-exec: the session's own programs must not hold the turn past its end.
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0 || flock(m_fd, LOCK_EX) != 0)
        throw std::runtime_error("cannot take the compositor's turn at " + path.string());
}

XSession::CompositorTurn::~CompositorTurn()
{
    if (m_fd >= 0)
        close(m_fd); // ends the lock
}

XSession::XSession(const SessionOptions &options)
    : m_compositorTurn(options.windowManager && options.manager.composites)
    , m_options(options)
{
    XSetErrorHandler(tolerateVanishedWindows);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "corvane-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    m_tempDir = pattern;
    std::filesystem::create_directory(m_tempDir + "/runtime");
    std::filesystem::permissions(m_tempDir + "/runtime", std::filesystem::perms::owner_all);
    std::ofstream(m_tempDir + "/fonts.conf") << fontConfig(m_options.fonts, m_tempDir + "/cache/fontconfig");

    if (m_options.windowManager && hosted()) {
        if (!m_options.monitors.empty())
            throw std::logic_error(std::string(m_options.manager.name) + ": "
                                   + m_options.manager.noMonitorsOfATest);
        startCompositor();
        if (m_options.dpi > 0)
            setDpi();
        return;
    }
    startServer();
    if (!m_options.monitors.empty())
        setMonitors();
    if (m_options.dpi > 0)
        setDpi();
    if (m_options.windowManager)
        startWindowManager();
}

XSession::~XSession()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_windowManager.stop();
    m_sessionBus.stop();
    m_server.stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_tempDir, ignored);
}

void XSession::startServer()
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(m_options.width) + "x"
        + std::to_string(m_options.height) + "x24";
    m_server = Process::start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                               "-nolisten", "tcp", "-noreset"},
                              {}, fds[1]);
    close(fds[1]);
    try {
        m_displayName = ":" + readLine(fds[0], 20s, "Xvfb");
    } catch (...) {
        close(fds[0]);
        throw;
    }
    close(fds[0]);
    openDisplay();
}

void XSession::openDisplay()
{
    m_display = XOpenDisplay(m_displayName.c_str());
    if (!m_display)
        throw std::runtime_error("cannot open display " + m_displayName);
}

void XSession::startCompositor()
{
    startSessionBus();
    // Started by the compositor once its XWayland answers: it opens that display to this
    // user's connections without a cookie (the tests' own and the programs', which get no
    // XAUTHORITY), says which displays these are, and stays, as a session's first program.
    const std::string report = m_tempDir + "/displays";
    const std::string command = "xhost +si:localuser:\"$(id -un)\" >/dev/null && echo "
                                "\"$DISPLAY $WAYLAND_DISPLAY\" >\"$0.new\" && mv \"$0.new\" \"$0\" "
                                "&& exec sleep infinity";
    const WindowManagerRow &row = m_options.manager;
    std::vector<std::string> argv{row.program};
    for (const char *argument : row.arguments)
        if (*argument)
            argv.push_back(argument);
    argv.insert(argv.end(), {row.screenOption,
                             std::to_string(m_options.width) + "x" + std::to_string(m_options.height),
                             "--", "/bin/sh", "-c", command, report});
    m_server = Process::start(argv, windowManagerEnvironment());
    std::string displays;
    const bool reported = waitUntil(
        [&] {
            std::ifstream in(report);
            return std::getline(in, displays) || !m_server.running();
        },
        30s);
    if (!reported || !m_server.running())
        throw std::runtime_error(std::string(row.program) + " did not start its XWayland");
    std::istringstream words(displays);
    words >> m_displayName >> m_waylandDisplay;
    openDisplay();
    waitUntilManaging();
}

Window XSession::root() const
{
    return DefaultRootWindow(m_display);
}

Environment XSession::environment(const Environment &extra) const
{
    Environment env{{"DISPLAY", m_displayName},
                    {"HOME", m_tempDir},
                    {"XDG_RUNTIME_DIR", m_tempDir + "/runtime"},
                    {"XDG_CONFIG_HOME", m_tempDir + "/config"},
                    {"XDG_CACHE_HOME", m_tempDir + "/cache"},
                    {"FONTCONFIG_FILE", m_tempDir + "/fonts.conf"}};
    // A desktop's programs share its session bus. Without one of the session's own they
    // get none unless a test brings its own (extra): libdbus, for Qt's accessibility
    // bridge, would otherwise autolaunch a daemon per program (where dbus-x11 is
    // installed) that outlives the test and writes into the runtime directory.
    env["DBUS_SESSION_BUS_ADDRESS"] = m_busAddress.empty() ? "disabled:" : m_busAddress;
    // The program must see the displays as a user's desktop would, whatever the test
    // runner set: an X11 desktop, or a Wayland one with XWayland, where the program
    // chooses its platform itself.
    if (m_waylandDisplay.empty()) {
        env["QT_QPA_PLATFORM"] = "xcb";
        env["WAYLAND_DISPLAY"] = "";
    } else {
        env["QT_QPA_PLATFORM"] = "";
        env["WAYLAND_DISPLAY"] = m_waylandDisplay;
        env["XDG_SESSION_TYPE"] = "wayland";
    }
    // Set even when 1: a factor in the test runner's own environment would scale too.
    std::ostringstream factor;
    factor << m_options.scaleFactor;
    env["QT_SCALE_FACTOR"] = factor.str();
    for (const auto &[name, value] : extra)
        env[name] = value;
    return env;
}

Process XSession::launch(const std::vector<std::string> &argv, const Environment &extra) const
{
    return Process::start(argv, environment(extra));
}

void XSession::setMonitors()
{
    // The first monitor takes over the screen's one output, so that the automatic monitor
    // of that output disappears; the others are free monitors.
    for (std::size_t i = 0; i < m_options.monitors.size(); ++i) {
        const std::string name = (i == 0 ? "*M" : "M") + std::to_string(i);
        const auto code = runToEnd({"xrandr", "--setmonitor", name,
                                    monitorGeometry(m_options.monitors[i]), i == 0 ? "screen" : "none"},
                                   environment());
        if (code != 0)
            throw std::runtime_error("xrandr --setmonitor failed");
    }
}

void XSession::setDpi()
{
    const std::string resources = "Xft.dpi:\t" + std::to_string(m_options.dpi) + "\n";
    XChangeProperty(m_display, root(), XInternAtom(m_display, "RESOURCE_MANAGER", False), XA_STRING,
                    8, PropModeReplace, reinterpret_cast<const unsigned char *>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(m_display, False);
}

Environment XSession::windowManagerEnvironment() const
{
    Environment env = environment();
    const std::string setting = m_options.manager.environment;
    if (const auto equals = setting.find('='); equals != std::string::npos)
        env[setting.substr(0, equals)] = setting.substr(equals + 1);
    return env;
}

void XSession::startWindowManager()
{
    const WindowManagerRow &row = m_options.manager;
    if (row.sessionBus)
        startSessionBus();
    std::vector<std::string> argv{row.program};
    for (const char *argument : row.arguments)
        if (*argument)
            argv.push_back(argument);
    m_windowManager = Process::start(argv, windowManagerEnvironment());
    if (!*row.readyProperty) {
        waitUntilManaging();
        return;
    }
    // It claims the screen (_NET_SUPPORTING_WM_CHECK) early in its start-up, and sets its
    // own property once its frames are known.
    const bool ready = waitUntil(
        [&] {
            return !windowProperty(m_display, root(), "_NET_SUPPORTING_WM_CHECK").empty()
                && !textProperty(m_display, root(), row.readyProperty).empty();
        },
        10s);
    if (!ready)
        throw std::runtime_error(std::string(row.program) + " did not start");
}

void XSession::startSessionBus()
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    // The bus starts the services it activates (kglobalaccel for kwin's shortcuts) on
    // this display.
    m_sessionBus = Process::start({"dbus-daemon", "--session", "--nofork",
                                   "--print-address=" + std::to_string(fds[1])},
                                  environment(), fds[1]);
    close(fds[1]);
    try {
        m_busAddress = readLine(fds[0], 10s, "dbus-daemon");
    } catch (...) {
        close(fds[0]);
        throw;
    }
    close(fds[0]);
}

void XSession::waitUntilManaging()
{
    const std::string name = m_options.manager.program;
    // The compositor that is the display server runs the window manager in itself.
    Process &manager = hosted() ? m_server : m_windowManager;
    // The window manager has claimed the screen, and frames a window mapped now: a
    // window mapped earlier could be left as it is.
    const bool claimed = waitUntil(
        [&] {
            return !windowProperty(m_display, root(), "_NET_SUPPORTING_WM_CHECK").empty()
                || !manager.running();
        },
        20s);
    if (!claimed || !manager.running())
        throw std::runtime_error(name + " did not start");
    const Window probe = XCreateSimpleWindow(m_display, root(), 0, 0, 64, 64, 0, 0, 0);
    XMapWindow(m_display, probe);
    XSync(m_display, False);
    const bool framed = waitUntil([&] { return frameExtents(m_display, probe).has_value(); }, 10s);
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
    if (!framed)
        throw std::runtime_error(name + " did not frame a window");
    const bool released = waitUntil(
        [&] {
            const auto clients = windowProperty(m_display, root(), "_NET_CLIENT_LIST");
            return std::find(clients.begin(), clients.end(), static_cast<long>(probe)) == clients.end();
        },
        5s);
    if (!released)
        throw std::runtime_error(name + " kept a window that was destroyed");
}

} // namespace corvane::e2e
