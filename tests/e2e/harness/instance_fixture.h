// instance_fixture.h: the end-to-end fixture for several starts of Corvane on one desktop.
#pragma once

// GoogleTest (through corvane_fixture.h) before any Xlib header.
#include "corvane_fixture.h"
#include "client_log.h"

#include <memory>
#include <optional>
#include <string>

namespace corvane::e2e {

// The title of the box a refused start shows.
inline const std::string kRefusedTitle = "メッセージ";
// The main window's title.
inline const std::string kMainTitle = "Corvane";

// How a user gets rid of the box of a refused start.
enum class Dismissal {
    ReturnKey, // OK is the default button
    EscapeKey, // OK is also the escape button, the box's only one
    CloseButton, // the title bar's close button (a request to the window manager)
};
const char *toString(Dismissal how);

// Usage:
//   startSession();
//   launchCorvane();                  // the running instance, mainWindow()
//   Process second = start();
//   const auto box = waitForBox(second);
//   dismiss(*box, Dismissal::ReturnKey);
//   EXPECT_EQ(second.wait(5s), 0);
//   EXPECT_TRUE(cameForward());
// Every window any program shows on the session is logged from the first start() or
// launchCorvane() on (see log()).
class InstanceE2E : public CorvaneE2E {
protected:
    void TearDown() override;

    // One more start of the real program on this session.
    Process start(const Launch &launch = {});
    // The managed window of `process` titled `title`, once it shows (or nothing).
    std::optional<Window> waitForWindowTitled(Process &process, const std::string &title,
                                              std::chrono::milliseconds timeout = 10s);
    std::optional<Window> waitForBox(Process &process, std::chrono::milliseconds timeout = 10s)
    {
        return waitForWindowTitled(process, kRefusedTitle, timeout);
    }
    void dismiss(Window box, Dismissal how);

    // Minimizes the main window as a taskbar would and waits until it is hidden; the next
    // cameForward() also waits until the window is back at the place and size it had.
    ::testing::AssertionResult minimizeMain();
    // Waits until the main window is shown in its normal state and is the active window
    // (and, after minimizeMain(), has settled where it was: openbox animates un-minimizing).
    ::testing::AssertionResult cameForward(std::chrono::milliseconds timeout = 5s);
    // Stays true for `period`: the main window remains minimized.
    ::testing::AssertionResult staysMinimized(std::chrono::milliseconds period);

    // Every window seen on the session since the first start.
    ClientLog &log();

private:
    std::unique_ptr<ClientLog> m_log;
    std::optional<Rect> m_beforeMinimize;
};

} // namespace corvane::e2e
