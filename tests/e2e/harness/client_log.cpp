// client_log.cpp: the sampling thread behind ClientLog.
#include "client_log.h"

#include "x_window.h"

#include <algorithm>
#include <stdexcept>

namespace corvane::e2e {

// The first sample runs here, before the thread exists, so windows already managed are in the log
// when the constructor returns, and the connection is used by one thread at a time.
ClientLog::ClientLog(const std::string &displayName)
    : m_display(XOpenDisplay(displayName.c_str()))
{
    if (!m_display)
        throw std::runtime_error("ClientLog: cannot open display " + displayName);
    sample();
    m_thread = std::thread([this] {
        while (!m_stop) {
            sample();
            std::this_thread::sleep_for(5ms);
        }
    });
}

// The order matters: the thread must have ended before the display it samples on is closed.
ClientLog::~ClientLog()
{
    m_stop = true;
    m_thread.join();
    XCloseDisplay(m_display);
}

std::vector<LoggedWindow> ClientLog::windowsOf(pid_t pid) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<LoggedWindow> result;
    std::copy_if(m_seen.begin(), m_seen.end(), std::back_inserter(result),
                 [pid](const LoggedWindow &w) { return w.pid == pid; });
    return result;
}

// Only m_seen is shared with windowsOf, so the lock is taken just to append, after the X requests
// are done.
void ClientLog::sample()
{
    std::vector<std::pair<Window, pid_t>> current;
    for (long id : windowProperty(m_display, DefaultRootWindow(m_display), "_NET_CLIENT_LIST")) {
        const auto window = static_cast<Window>(id);
        const auto pids = windowProperty(m_display, window, "_NET_WM_PID");
        const std::pair<Window, pid_t> managed{window, pids.empty() ? 0 : static_cast<pid_t>(pids.front())};
        current.push_back(managed);
        // The pair is compared, not the id alone: a window sampled first without a process (0) and
        // then with 812 is logged twice.
        if (std::find(m_current.begin(), m_current.end(), managed) != m_current.end())
            continue;
        LoggedWindow seen{window, managed.second, windowTitle(m_display, window)};
        const std::lock_guard lock(m_mutex);
        m_seen.push_back(std::move(seen));
    }
    m_current = std::move(current);
}

} // namespace corvane::e2e
