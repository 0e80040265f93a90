// start_size_test.cpp: the outer size and place the window first appears with, per desktop.
#include "window_managers.h"

#include <ostream>
#include <string>
#include <tuple>

namespace corvane::e2e {
namespace {

struct StartRow {
    const char *name;
    SessionOptions session;
    Rect outer;
};

void PrintTo(const StartRow &row, std::ostream *os)
{
    *os << row.name;
}

class StartSize : public UnderEachWindowManager<CorvaneE2E, std::tuple<WindowManagerRow, StartRow>> {};

bool contains(const Rect &outside, const Rect &inside)
{
    return outside.x <= inside.x && outside.y <= inside.y
        && outside.x + outside.width >= inside.x + inside.width
        && outside.y + outside.height >= inside.y + inside.height;
}

TEST_P(StartSize, OuterRectangleFollowsTheVirtualScreenHeight)
{
    const StartRow &row = std::get<1>(GetParam());
    SKIP_WHEN(row.session.monitors.empty() ? "" : wm().noMonitorsOfATest);
    startSessionUnderIt(row.session);
    launchCorvane();
    // The outer rectangle is the client area with the frame extents the window manager
    // reports.
    EXPECT_TRUE(settlesAt(row.outer));
    // Those extents must be the frame window around the client area, or the outer
    // rectangle above came about by accident.
    const Rect frame = frameWindowGeometry(display(), mainWindow());
    if (wm().frameWindowIsOuter) {
        EXPECT_EQ(frame, row.outer);
    } else {
        EXPECT_TRUE(contains(frame, row.outer)) << toString(frame);
    }
}

class FirstMap : public UnderEachWindowManager<::testing::Test, WindowManagerRow> {};

TEST_P(FirstMap, ShowsTheWindowAtItsOuterSizeFromTheStart)
{
    SKIP_WHEN(wm().frameUnknownBeforeMap);
    // Not a CorvaneE2E test: the watch must be in place before the program starts.
    XSession session(SessionOptions::screen(1600, 1201).withWindowManager(wm()));
    MapWatch watch(session.display());
    Process corvane = startCorvane(session);
    const auto client = waitForWindowOf(session.display(), corvane.pid());
    ASSERT_TRUE(client.has_value());
    const ::Window frame = frameOf(session.display(), *client);
    std::optional<Rect> framed;
    std::optional<Rect> first;
    ASSERT_TRUE(waitUntil([&] { return (framed = watch.whenFramed(*client)).has_value()
                                    && (first = watch.firstMapped(frame)).has_value(); },
                          5s));
    ASSERT_TRUE(waitUntil([&] { return outerGeometry(session.display(), *client) == Rect{0, 0, 1050, 900}; }, 5s))
        << toString(outerGeometry(session.display(), *client));
    // The client area had its final size when the window manager took it into its frame,
    const Rect c = clientGeometry(session.display(), *client);
    EXPECT_EQ(framed->width, c.width);
    EXPECT_EQ(framed->height, c.height);
    // and the frame window was first mapped as it stands now, where that map shows it.
    if (wm().showsFrameAtMap) {
        EXPECT_EQ(*first, frameWindowGeometry(session.display(), *client));
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FirstMap, ::testing::ValuesIn(kX11WindowManagers),
                         WindowManagerName());

// Stacked and side-by-side monitors split one Xvfb screen (the first listed is the
// primary); "MonitorLowerThanScreen" has a screen taller than its one monitor, so only a
// program that sees the monitors, not the X screen, sizes itself right there. The window
// opens at the primary monitor's top-left corner, which need not be the root's (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Desktops, StartSize,
    ::testing::Combine(::testing::ValuesIn(kAllWindowManagers), ::testing::Values(
        StartRow{"Height1000", SessionOptions::screen(1280, 1000), {0, 0, 700, 600}},
        // Smaller than the smallest window: the window keeps its size and lies partly off it.
        StartRow{"SmallerThanTheWindow", SessionOptions::screen(640, 480), {0, 0, 700, 600}},
        StartRow{"Height1001", SessionOptions::screen(1280, 1001), {0, 0, 910, 780}},
        StartRow{"Height1200", SessionOptions::screen(1600, 1200), {0, 0, 910, 780}},
        StartRow{"Height1201", SessionOptions::screen(1600, 1201), {0, 0, 1050, 900}},
        StartRow{"TwoMonitorsSideBySide",
                 SessionOptions::screen(3840, 1080).withMonitors(
                     {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}),
                 {0, 0, 910, 780}},
        StartRow{"TwoMonitorsStacked",
                 SessionOptions::screen(1920, 2160).withMonitors(
                     {{0, 0, 1920, 1080}, {0, 1080, 1920, 1080}}),
                 {0, 0, 1050, 900}},
        StartRow{"MonitorLowerThanScreen",
                 SessionOptions::screen(1920, 1300).withMonitors({{0, 0, 1920, 1000}}),
                 {0, 0, 700, 600}},
        StartRow{"PrimaryOnTheRight",
                 SessionOptions::screen(3840, 1080).withMonitors(
                     {{1920, 0, 1920, 1080}, {0, 0, 1920, 1080}}),
                 {1920, 0, 910, 780}},
        StartRow{"RootOriginOnNoMonitor",
                 SessionOptions::screen(3200, 1080).withMonitors(
                     {{1280, 80, 1920, 1000}, {0, 0, 1280, 1080}}),
                 {1280, 80, 910, 780}},
        StartRow{"PrimaryLowerThanTheOther",
                 SessionOptions::screen(3200, 1200).withMonitors(
                     {{0, 200, 1280, 1000}, {1280, 0, 1920, 1080}}),
                 {0, 200, 910, 780}})),
    WindowManagerName());

} // namespace
} // namespace corvane::e2e
