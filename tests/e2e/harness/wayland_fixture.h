// wayland_fixture.h: the GoogleTest fixture for Corvane on weston: the compositor, its accessibility bus, the program.
#pragma once

// GoogleTest before Xlib: Xlib's macros (None, Bool, Status) break GoogleTest's headers.
#include <gtest/gtest.h>

#include "accessibility.h"
#include "corvane_fixture.h"
#include "process.h"
#include "temp_file.h"
#include "weston_session.h"

#include <memory>
#include <optional>
#include <string>

namespace corvane::e2e {

// A started corvane with its stderr kept.
struct Started {
    Process process;
    std::unique_ptr<TempFile> stderrFile;

    pid_t pid() const { return process.pid(); }
    std::string stderrText() const { return stderrFile->text(); }
};

// Usage:
//   TEST_F(WaylandE2E, Something) {
//       SKIP_WHEN(startWestonOrWhyNot(WestonOptions::output(1600, 1200)));
//       Started corvane = launchCorvane();
//       EXPECT_EQ(statusLineOf(corvane), "...");
//       ASSERT_TRUE(pressButton(corvane, "END: quit Corvane"));
//   }
// The program is driven and read through the accessibility bus; with XWayland also
// through the X display. TearDown stops everything; when the test failed it first saves
// what the compositor showed as <suite>.<test>.ppm in the working directory.
class WaylandE2E : public ::testing::Test {
protected:
    void TearDown() override;

    // Starts weston (another one for the same user when `sameUserAs` is given) and, for
    // the first session, the accessibility bus. Throws WestonUnavailable.
    WestonSession &startWeston(const WestonOptions &options, const WestonSession *sameUserAs = nullptr);
    // Starts the test's first weston session; why it cannot run here, or nothing.
    std::string startWestonOrWhyNot(const WestonOptions &options)
    {
        return unavailableReason([&] { startWeston(options); });
    }
    WestonSession &weston() { return *m_sessions.front(); }
    AccessibilityBus &accessibility() { return *m_accessibility; }

    // Starts the real corvane binary as `launch` asks on the first session, or on
    // another, with the accessibility bus and stderr to a file; it runs until it ends or
    // the test does.
    Started launchCorvane(const Launch &launch = {}) { return launchCorvaneOn(weston(), launch); }
    Started launchCorvaneOn(const WestonSession &session, const Launch &launch = {});

    // The bottom bar's text as a screen reader reads it, once the program has shown its
    // window (empty if it never does). The bar is the window's first label.
    std::string statusLineOf(const Started &program);
    // Presses the button of that accessible name; false if it never shows or the press fails.
    bool pressButton(const Started &program, const std::string &name);

private:
    std::vector<std::unique_ptr<WestonSession>> m_sessions;
    std::unique_ptr<AccessibilityBus> m_accessibility;
};

} // namespace corvane::e2e
