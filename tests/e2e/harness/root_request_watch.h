// root_request_watch.h: the requests programs send their window manager through the root window, as they are sent.
#pragma once

#include "wait_until.h"

#include <X11/Xlib.h>

#include <string>

namespace corvane::e2e {

// A connection of its own that receives the client messages sent to the root window
// (SubstructureNotify), as window managers do: _NET_WM_MOVERESIZE, _NET_ACTIVE_WINDOW...
// It sees only what is sent after its construction.
class RootRequestWatch {
public:
    explicit RootRequestWatch(Display *display);
    ~RootRequestWatch();
    RootRequestWatch(const RootRequestWatch &) = delete;
    RootRequestWatch &operator=(const RootRequestWatch &) = delete;

    // Whether a message of that type about `window` has come, waiting up to `timeout`.
    bool waitFor(const std::string &type, Window window, std::chrono::milliseconds timeout);

private:
    Display *m_display;
};

} // namespace corvane::e2e
