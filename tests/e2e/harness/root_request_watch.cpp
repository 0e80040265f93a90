// root_request_watch.cpp: client messages to the root window, read on a connection of their own.
#include "root_request_watch.h"

#include <stdexcept>

namespace corvane::e2e {

// Watches the root window on a second connection, so its event selection and queue stay apart from
// the caller's. Construct it before the request is made, then call waitFor().
RootRequestWatch::RootRequestWatch(Display *display)
    : m_display(XOpenDisplay(DisplayString(display)))
{
    if (!m_display)
        throw std::runtime_error("cannot open a second connection to the display");
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // The server has handled the selection once this returns, so no later request is missed.
    XSync(m_display, False);
}

RootRequestWatch::~RootRequestWatch()
{
    XCloseDisplay(m_display);
}

bool RootRequestWatch::waitFor(const std::string &type, Window window,
                               std::chrono::milliseconds timeout)
{
    const Atom wanted = XInternAtom(m_display, type.c_str(), False);
    return waitUntil(
        [&] {
            XEvent event;
            // Messages that do not match are taken off the queue too, so a later waitFor() cannot
            // find them.
            while (XCheckTypedEvent(m_display, ClientMessage, &event))
                if (event.xclient.message_type == wanted && event.xclient.window == window)
                    return true;
            XSync(m_display, False);
            return false;
        },
        timeout);
}

} // namespace corvane::e2e
