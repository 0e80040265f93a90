// start_paint_test.cpp: what the screen shows of the board, start after start on one desktop.
#include "window_managers.h"

#include "board_on_screen.h"

#include <ios>

namespace corvane::e2e {
namespace {

// mutter on X11 lost the first paint of one start in five to one in twenty on a loaded
// two-core machine (the screen kept the window black); sixteen starts meet that at least
// once in more than half of the runs.
constexpr int kStarts = 16;

// Longer than any start-up of the window on a loaded machine, far shorter than a window
// left black until the user happens to make it paint again.
constexpr auto kBoardShown = 5s;

class StartPaint : public UnderEachWindowManager<::testing::Test, WindowManagerRow> {};

TEST_P(StartPaint, ShowsTheBoardOnScreenAtEveryStart)
{
    // Not a CorvaneE2E test: one desktop for every start.
    const SessionOptions options =
        SessionOptions::screen(1280, 1000).withWindowManager(wm()).withFonts(wm().fonts);
    XSession session(options);
    for (int start = 1; start <= kStarts; ++start) {
        Process corvane = startCorvane(session);
        const auto window = waitForWindowOf(session.display(), corvane.pid(), 20s);
        ASSERT_TRUE(window.has_value()) << "start " << start << " showed no managed window";
        BoardMiddle seen;
        EXPECT_TRUE(waitUntil(
            [&] {
                seen = boardMiddleOnScreen(session.display(), *window, options.deviceRatio());
                return seen.pixel == 0xffffff;
            },
            kBoardShown))
            << "start " << start << ": the client at " << toString(seen.client) << " shows "
            << std::hex << seen.pixel << " in the board's middle";
        const pid_t pid = corvane.pid();
        corvane.stop();
        // The next start must not find this one's window and give way to it.
        ASSERT_TRUE(waitUntil([&] { return managedWindowsOf(session.display(), pid).empty(); }, 5s));
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, StartPaint, ::testing::ValuesIn(kX11WindowManagers),
                         WindowManagerName());

} // namespace
} // namespace corvane::e2e
