// instance_fixture.cpp: starts, boxes and the main window's state for the multi-start tests.
#include "instance_fixture.h"

#include <thread>
#include <utility>

namespace corvane::e2e {

// Adds further starts of the program to the one-instance fixture, and checks how the main window
// reacts. The waits poll X state through waitUntil up to a timeout, so a slow window manager
// delays a test but does not fail it at once. minimizeMain() stores the outer rectangle that the
// next successful cameForward() compares against.
const char *toString(Dismissal how)
{
    switch (how) {
    case Dismissal::ReturnKey:
        return "ReturnKey";
    case Dismissal::EscapeKey:
        return "EscapeKey";
    case Dismissal::CloseButton:
        return "CloseButton";
    }
    return "?";
}

void InstanceE2E::TearDown()
{
    // The log was opened on the session's display, so it goes before the base TearDown ends that
    // display.
    m_log.reset();
    CorvaneE2E::TearDown();
}

ClientLog &InstanceE2E::log()
{
    if (!m_log)
        m_log = std::make_unique<ClientLog>(session().displayName());
    return *m_log;
}

Process InstanceE2E::start(const Launch &launch)
{
    // Created before the program starts, so that even a window shown briefly at startup falls
    // within the log's lifetime.
    log();
    return startCorvane(session(), launch);
}

std::optional<Window> InstanceE2E::waitForWindowTitled(Process &process, const std::string &title,
                                                      std::chrono::milliseconds timeout)
{
    std::optional<Window> found;
    // The result of the wait is not needed: at the timeout `found` is still empty, and that is the
    // answer.
    waitUntil(
        [&] {
            for (Window w : managedWindowsOf(display(), process.pid())) {
                if (windowTitle(display(), w) == title && isViewable(display(), w)) {
                    found = w;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

void InstanceE2E::dismiss(Window box, Dismissal how)
{
    // Closing is a request for this window whatever has the focus, so this path skips the
    // activation below.
    if (how == Dismissal::CloseButton) {
        requestClose(display(), box);
        return;
    }
    // Keys go to the active window; make it the box as a click on it would.
    requestActivate(display(), box);
    // On a timeout the assertion leaves dismiss() here, so the key never goes to whichever other
    // window is active.
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == box; }, 5s));
    // The window manager activates before the program has taken the keyboard focus.
    std::this_thread::sleep_for(100ms);
    input().key(how == Dismissal::ReturnKey ? "Return" : "Escape");
}

::testing::AssertionResult InstanceE2E::minimizeMain()
{
    // Read while the window still shows, before the request can change anything.
    m_beforeMinimize = outer();
    requestIconify(display(), mainWindow());
    if (waitUntil([&] { return isMinimized(display(), mainWindow()); }, 5s))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the main window did not minimize";
}

::testing::AssertionResult InstanceE2E::cameForward(std::chrono::milliseconds timeout)
{
    // The exchange empties the stored rectangle, so one minimize is checked once; a timeout here
    // leaves it stored for the next call.
    if (waitUntil([&] { return isShownNormally(display(), mainWindow())
                               && activeWindow(display()) == mainWindow(); },
                  timeout))
        return m_beforeMinimize ? settlesAt(*std::exchange(m_beforeMinimize, std::nullopt))
                                : ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "main window viewable " << isViewable(display(), mainWindow()) << ", hidden "
        << hasNetWmState(display(), mainWindow(), "_NET_WM_STATE_HIDDEN") << ", active "
        << (activeWindow(display()) == mainWindow());
}

::testing::AssertionResult InstanceE2E::staysMinimized(std::chrono::milliseconds period)
{
    // Waits for the opposite: success takes the whole period, failure ends at the first poll that
    // finds the window back.
    const bool shown = waitUntil([&] { return !isMinimized(display(), mainWindow()); }, period);
    if (!shown)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the main window came back while it should stay minimized";
}

} // namespace corvane::e2e
