// native_wayland_test.cpp: Corvane with only a Wayland display: Qt's Wayland platform, the limits it states, one instance per display, END.
#include "wayland_fixture.h"

#include "buttons.h"
#include "sanitizer_report.h"

#include <ostream>
#include <string>
#include <vector>

namespace corvane::e2e {
namespace {

constexpr const char *kLimits =
    "On this desktop Corvane cannot stay on top, open at the top-left corner or move itself with ↑";
constexpr const char *kGetOnEmptyBoard =
    "GET placed nothing: no empty cell has a single candidate left (0 of 81 filled)";

// The board's empty cells are pure white; nothing of weston's own desktop is.
long whitePixels(const Screenshot &shot)
{
    long count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) == 0xffffff;
    }
    return count;
}

class NativeWayland : public WaylandE2E {};

TEST_F(NativeWayland, SaysOnceWhatItCannotDoThenEndsWithZero)
{
    SKIP_WHEN(startWestonOrWhyNot(WestonOptions::output(1600, 1200)));
    Started corvane = launchCorvane();
    // Without DISPLAY only Qt's Wayland platform can show a window, and only there does the
    // window open with this line.
    EXPECT_EQ(statusLineOf(corvane), kLimits) << corvane.stderrText();
    // On the compositor's output: most of a 910 x 780 window is the board's white.
    EXPECT_TRUE(waitUntil([&] { return whitePixels(weston().screenshot()) > 300'000; }, 5s))
        << whitePixels(weston().screenshot()) << " white pixels on the output";

    // The next command's line takes its place, and it does not come back.
    ASSERT_TRUE(pressButton(corvane, kGet.accessibleName));
    EXPECT_TRUE(waitUntil([&] { return statusLineOf(corvane) == kGetOnEmptyBoard; }, 5s))
        << statusLineOf(corvane);

    ASSERT_TRUE(pressButton(corvane, kEnd.accessibleName));
    // A sanitizer build checks for leaks on the way out, which takes a moment.
    EXPECT_EQ(corvane.process.wait(30s), std::optional<int>(0)) << corvane.stderrText();
    EXPECT_EQ(sanitizerReportIn(corvane.stderrText()), "") << corvane.stderrText();
}

struct SecondStartRow {
    const char *name;
    bool sameCompositor; // else another weston of the same user, in the same runtime directory
};

void PrintTo(const SecondStartRow &row, std::ostream *os)
{
    *os << row.name;
}

class SecondStart : public WaylandE2E, public ::testing::WithParamInterface<SecondStartRow> {};

TEST_P(SecondStart, IsRefusedExactlyOnTheSameWaylandDisplay)
{
    SKIP_WHEN(startWestonOrWhyNot(WestonOptions::output(1280, 1000)));
    const WestonSession &other =
        GetParam().sameCompositor ? weston() : startWeston(WestonOptions::output(1280, 1000), &weston());
    Started first = launchCorvane();
    ASSERT_EQ(statusLineOf(first), kLimits) << first.stderrText();

    Started second = launchCorvaneOn(other);
    if (GetParam().sameCompositor) {
        // The refused start's message: its one button, OK, ends it.
        const auto ok = accessibility().waitFor(second.pid(), "push button", "OK");
        ASSERT_TRUE(ok.has_value()) << "no message box; stderr:\n" << second.stderrText();
        EXPECT_EQ(accessibility().namesOf(second.pid(), "push button"), std::vector<std::string>{"OK"});
        EXPECT_TRUE(accessibility().waitFor(second.pid(), "label", "既に起動しています。\r\nAlready Running.", 1s))
            << "labels: " << ::testing::PrintToString(accessibility().namesOf(second.pid(), "label"));
        ASSERT_TRUE(accessibility().press(*ok));
        EXPECT_EQ(second.process.wait(10s), std::optional<int>(0)) << second.stderrText();
    } else {
        // A main window of its own on the other compositor.
        EXPECT_EQ(statusLineOf(second), kLimits) << second.stderrText();
        EXPECT_TRUE(second.process.running());
        EXPECT_EQ(accessibility().namesOf(second.pid(), "push button").size(), 5u);
        ASSERT_TRUE(pressButton(second, kEnd.accessibleName));
        EXPECT_EQ(second.process.wait(30s), std::optional<int>(0)) << second.stderrText();
    }
    EXPECT_TRUE(first.process.running()) << first.stderrText();
    ASSERT_TRUE(pressButton(first, kEnd.accessibleName));
    EXPECT_EQ(first.process.wait(30s), std::optional<int>(0)) << first.stderrText();
    EXPECT_EQ(sanitizerReportIn(first.stderrText() + second.stderrText()), "")
        << first.stderrText() << second.stderrText();
}

INSTANTIATE_TEST_SUITE_P(Displays, SecondStart,
                         ::testing::Values(SecondStartRow{"SameCompositor", true},
                                           SecondStartRow{"AnotherCompositorOfTheSameUser", false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane::e2e
