// weston_session.cpp: starting, reading back and stopping a headless weston, and its XWayland.
#include "weston_session.h"

#include "png_pixels.h"
#include "x_window.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

// weston names the X display it listens on in its log, once it has found a free one.
constexpr std::string_view kXServerLine = "xserver listening on display :";

// The display (":N") the log names; empty while it names none.
std::string announcedDisplay(const std::string &log)
{
    const auto at = log.find(kXServerLine);
    if (at == std::string::npos)
        return {};
    const auto digits = at + kXServerLine.size();
    const auto end = log.find_first_not_of("0123456789", digits);
    if (end == digits || end == std::string::npos)
        return {};
    return ":" + log.substr(digits, end - digits);
}

bool onPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string makeTempDir(const char *stem)
{
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    return pattern;
}

// A socket name of this test process's own: tests run in parallel, and two sessions may
// share one runtime directory.
std::string freshSocketName()
{
    static std::atomic<int> count{0};
    return "corvane-e2e-" + std::to_string(getpid()) + "-" + std::to_string(count++);
}

} // namespace

WestonSession::WestonSession(const WestonOptions &options, const WestonSession *sameUserAs)
    : m_options(options)
{
    if (!onPath("weston"))
        throw WestonUnavailable("no weston on PATH (scripts/install-deps.sh installs it)");
    if (m_options.xwayland && !onPath("Xwayland"))
        throw WestonUnavailable("no Xwayland on PATH (scripts/install-deps.sh installs it)");
    m_tempDir = makeTempDir("corvane-weston");
    if (sameUserAs) {
        m_homeDir = sameUserAs->m_homeDir;
        m_runtimeDir = sameUserAs->m_runtimeDir;
    } else {
        m_homeDir = m_tempDir;
        m_runtimeDir = m_tempDir + "/runtime";
        fs::create_directory(m_runtimeDir);
        fs::permissions(m_runtimeDir, fs::perms::owner_all, fs::perm_options::replace);
    }
    m_socketName = freshSocketName();
    m_logPath = m_tempDir + "/weston.log";
    try {
        startCompositor();
        if (m_options.xwayland)
            connectXWayland();
    } catch (...) {
        if (m_display)
            XCloseDisplay(m_display);
        m_weston.stop();
        std::error_code ignored;
        fs::remove_all(m_tempDir, ignored);
        throw;
    }
}

WestonSession::~WestonSession()
{
    if (m_display)
        XCloseDisplay(m_display);
    // weston ends XWayland and its own clients (the shell's panel, the keyboard) with it,
    // and removes its socket and the X display's lock file.
    m_weston.stop();
    std::error_code ignored;
    fs::remove(m_runtimeDir + "/" + m_socketName, ignored);
    fs::remove(m_runtimeDir + "/" + m_socketName + ".lock", ignored);
    fs::remove_all(m_tempDir, ignored);
}

void WestonSession::startCompositor()
{
    std::vector<std::string> argv{"weston",
                                  "--backend=headless-backend.so",
                                  "--width=" + std::to_string(m_options.width),
                                  "--height=" + std::to_string(m_options.height),
                                  "--socket=" + m_socketName,
                                  // Renders, so that the screenshooter has pixels to read.
                                  "--use-pixman",
                                  // Lets the screenshooter, a client of ours, read them.
                                  "--debug",
                                  "--no-config",
                                  // Never fades the output to black however long a test runs.
                                  "--idle-time=0",
                                  "--log=" + m_logPath};
    if (m_options.xwayland)
        argv.push_back("--xwayland");
    // Only what weston itself needs; nothing of the test runner's own desktop.
    // weston warns on stderr about --debug before its log is open; XWayland and the
    // shell's clients write there too.
    argv.insert(argv.begin(), {"/bin/sh", "-c", "exec \"$@\" 2>>\"$0\"", m_tempDir + "/weston.stderr"});
    m_weston = Process::start(argv, {{"XDG_RUNTIME_DIR", m_runtimeDir},
                                     {"HOME", m_homeDir},
                                     {"WAYLAND_DISPLAY", ""},
                                     {"WAYLAND_SOCKET", ""},
                                     {"DISPLAY", ""}});
    const std::string socket = m_runtimeDir + "/" + m_socketName;
    const bool listening = waitUntil(
        [&] { return fs::exists(socket) || !m_weston.running(); }, 10s);
    if (!listening || !fs::exists(socket))
        throw WestonUnavailable("weston made no socket " + socket + "; its log:\n" + log());
}

void WestonSession::connectXWayland()
{
    const bool announced = waitUntil(
        [&] {
            m_displayName = announcedDisplay(log());
            return !m_displayName.empty() || !m_weston.running();
        },
        10s);
    if (!announced || m_displayName.empty())
        throw WestonUnavailable("weston opened no X display; its log:\n" + log());
    // weston starts XWayland at the first connection to the display, which waits for it.
    const bool answered = waitUntil(
        [&] {
            m_display = XOpenDisplay(m_displayName.c_str());
            return m_display != nullptr || !m_weston.running();
        },
        10s);
    if (!answered || !m_display)
        throw WestonUnavailable("XWayland did not answer on " + m_displayName + "; weston's log:\n"
                                + log());
    // Its window manager takes the screen last in its start-up.
    const bool managed = waitUntil(
        [&] {
            return !windowProperty(m_display, DefaultRootWindow(m_display),
                                   "_NET_SUPPORTING_WM_CHECK")
                        .empty();
        },
        10s);
    if (!managed)
        throw std::runtime_error("weston's X window manager did not start; its log:\n" + log());
}

Environment WestonSession::environment(const Environment &extra) const
{
    Environment env{{"WAYLAND_DISPLAY", m_socketName},
                    {"XDG_RUNTIME_DIR", m_runtimeDir},
                    {"XDG_SESSION_TYPE", "wayland"},
                    {"DISPLAY", m_displayName},
                    {"HOME", m_homeDir},
                    {"XDG_CONFIG_HOME", m_homeDir + "/config"},
                    {"XDG_CACHE_HOME", m_homeDir + "/cache"},
                    // The program picks its platform itself, as on a user's desktop.
                    {"QT_QPA_PLATFORM", ""},
                    {"LANG", "C.UTF-8"},
                    {"LC_ALL", ""},
                    {"LC_MESSAGES", ""},
                    {"LANGUAGE", ""}};
    for (const auto &[name, value] : extra)
        env[name] = value;
    return env;
}

Process WestonSession::launch(const std::vector<std::string> &argv, const Environment &extra) const
{
    return Process::start(argv, environment(extra));
}

Screenshot WestonSession::screenshot() const
{
    // The screenshooter writes one PNG named after the time into its working directory.
    const std::string dir = makeTempDir("corvane-shot");
    struct Cleanup {
        std::string dir;
        ~Cleanup()
        {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    } cleanup{dir};
    const auto code = runToEnd({"/bin/sh", "-c", "cd \"$0\" && exec weston-screenshooter", dir},
                               environment(), 10s);
    if (code != 0)
        throw std::runtime_error("weston-screenshooter failed");
    for (const auto &entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") {
            int width = 0;
            int height = 0;
            std::vector<std::uint32_t> pixels = readPng(entry.path().string(), width, height);
            return Screenshot::fromPixels({0, 0, width, height}, std::move(pixels));
        }
    }
    throw std::runtime_error("weston-screenshooter wrote no picture");
}

std::string WestonSession::log() const
{
    return readFile(m_logPath) + readFile(m_tempDir + "/weston.stderr");
}

} // namespace corvane::e2e
