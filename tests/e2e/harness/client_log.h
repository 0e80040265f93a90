// client_log.h: a record of every window the window manager has managed, kept while a test runs.
#pragma once

#include <X11/Xlib.h>

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace corvane::e2e {

struct LoggedWindow {
    Window window = 0;
    pid_t pid = 0;     // _NET_WM_PID when first seen; 0 when unset
    std::string title; // _NET_WM_NAME when first seen
};

// Samples _NET_CLIENT_LIST every few milliseconds on a connection of its own and keeps
// each window it sees, so that a test can later tell which windows a process ever showed,
// even one that has gone by then. Windows managed for less than a sampling interval can
// be missed.
class ClientLog {
public:
    explicit ClientLog(const std::string &displayName);
    ~ClientLog();
    ClientLog(const ClientLog &) = delete;
    ClientLog &operator=(const ClientLog &) = delete;

    // The windows of `pid` seen so far, in the order they appeared.
    std::vector<LoggedWindow> windowsOf(pid_t pid) const;

private:
    void sample();

    Display *m_display = nullptr;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<LoggedWindow> m_seen;
    // The managed windows at the last sample, with their processes. The X server reuses
    // the ids of a client that has gone, at once: a window that leaves the list and comes
    // back is a new one, and so is one whose process differs between two samples (a
    // killed program's window and the next program's, ended and managed within one
    // sampling interval).
    std::vector<std::pair<Window, pid_t>> m_current;
    std::thread m_thread;
};

} // namespace corvane::e2e
