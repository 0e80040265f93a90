// start_size_test.cpp: the outer size and place the window first appears with, per desktop.
#include "corvane_fixture.h"

#include <ostream>
#include <string>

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

class StartSize : public CorvaneE2E, public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartSize, OuterRectangleFollowsTheVirtualScreenHeight)
{
    startSession(GetParam().session);
    launchCorvane();
    EXPECT_TRUE(settlesAt(GetParam().outer));
    // The frame the window manager reports must be the one around the client area, or
    // the outer rectangle above came about by accident.
    const auto extents = frameExtents(display(), mainWindow());
    ASSERT_TRUE(extents.has_value());
    const Rect c = client();
    EXPECT_EQ(c.x - extents->left, GetParam().outer.x);
    EXPECT_EQ(c.y - extents->top, GetParam().outer.y);
    EXPECT_EQ(c.width + extents->left + extents->right, GetParam().outer.width);
    EXPECT_EQ(c.height + extents->top + extents->bottom, GetParam().outer.height);
}

TEST(FirstMap, ShowsTheWindowAtItsOuterSizeFromTheStart)
{
    // Not a CorvaneE2E test: the watch must be in place before the program starts.
    XSession session(SessionOptions::screen(1600, 1201));
    MapWatch watch(session.display());
    Process corvane = session.launch({corvaneBinary()});
    const auto client = waitForWindowOf(session.display(), corvane.pid());
    ASSERT_TRUE(client.has_value());
    const ::Window frame = frameOf(session.display(), *client);
    std::optional<Rect> first;
    ASSERT_TRUE(waitUntil([&] { return (first = watch.firstMapped(frame)).has_value(); }, 5s));
    EXPECT_EQ(*first, (Rect{0, 0, 1050, 900}));
}

// Stacked and side-by-side monitors split one Xvfb screen (the first listed is the
// primary); "MonitorLowerThanScreen" has a screen taller than its one monitor, so only a
// program that sees the monitors, not the X screen, sizes itself right there. The window
// opens at the primary monitor's top-left corner, which need not be the root's (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Desktops, StartSize,
    ::testing::Values(
        StartRow{"Height1000", SessionOptions::screen(1280, 1000), {0, 0, 700, 600}},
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
                 {0, 200, 910, 780}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane::e2e
