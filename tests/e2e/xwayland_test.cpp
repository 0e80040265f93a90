// xwayland_test.cpp: Corvane on weston with XWayland: X11 chosen, its outer size, what weston's window manager keeps from it, a refused second start.
#include "wayland_fixture.h"

#include "buttons.h"
#include "sanitizer_report.h"
#include "x_window.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace corvane::e2e {
namespace {

constexpr const char *kLimits =
    "On this desktop Corvane cannot stay on top, open at the top-left corner or move itself with ↑";
constexpr const char *kHint = "Type 1-9 · Delete clears · Enter moves down · Tab leaves · GET finds "
                              "candidates · Ctrl+V pastes · Ctrl+R reads the screen";
constexpr unsigned long kMagenta = 0xff00ff;

class XWayland : public WaylandE2E {
protected:
    Display *display() { return weston().display(); }

    // Corvane's window on the X display: it is there only if Corvane chose X11.
    std::optional<::Window> x11WindowOf(const Started &program, const std::string &title)
    {
        std::optional<::Window> found;
        waitUntil(
            [&] {
                for (::Window w : clientWindowsOf(display(), program.pid())) {
                    if (windowTitle(display(), w) == title && isViewable(display(), w)) {
                        found = w;
                        return true;
                    }
                }
                return false;
            },
            10s);
        return found;
    }

    // Stays `expected` for a moment, so that a late correction cannot slip by.
    ::testing::AssertionResult frameSettlesAt(::Window client, int width, int height)
    {
        Rect last;
        const auto matches = [&] {
            last = outerGeometry(display(), client);
            return last.width == width && last.height == height;
        };
        if (waitUntil(matches, 5s)) {
            std::this_thread::sleep_for(300ms);
            if (matches())
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "frame window " << toString(last) << ", expected "
                                             << width << "x" << height;
    }
};

// Where on the compositor's output the board's white cells are: their bounding box,
// below the shell's panel. Empty when nothing white shows.
Rect whiteArea(const Screenshot &shot)
{
    int left = shot.width();
    int top = shot.height();
    int right = -1;
    int bottom = -1;
    for (int y = 40; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != 0xffffff)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

// The share of `area` that shows `rgb`.
double shareOf(const Screenshot &shot, const Rect &area, unsigned long rgb)
{
    long hits = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            hits += shot.pixel(x, y) == rgb;
    }
    return area.width * area.height > 0 ? static_cast<double>(hits) / (area.width * area.height) : 0.0;
}

struct SizeRow {
    const char *name;
    WestonOptions weston;
    int width; // the outer size the design gives for the output's height
    int height;
};

void PrintTo(const SizeRow &row, std::ostream *os)
{
    *os << row.name;
}

class XWaylandStart : public XWayland, public ::testing::WithParamInterface<SizeRow> {};

// weston's window manager sets no _NET_FRAME_EXTENTS: the outer size is its frame window,
// as X11 shows it.
TEST_P(XWaylandStart, ChoosesX11AndTheOuterSizeForTheOutputHeight)
{
    SKIP_WHEN(startWestonOrWhyNot(GetParam().weston));
    Started corvane = launchCorvane();
    const auto client = x11WindowOf(corvane, "Corvane");
    ASSERT_TRUE(client.has_value()) << "no X11 window: Corvane did not choose XWayland; stderr:\n"
                                    << corvane.stderrText();
    EXPECT_TRUE(frameSettlesAt(*client, GetParam().width, GetParam().height));
    RecordProperty("frame_extents", frameExtents(display(), *client) ? "set" : "unset");
    const Rect outer = outerGeometry(display(), *client);
    const Rect inner = clientGeometry(display(), *client);
    RecordProperty("frame_window", toString(outer));
    RecordProperty("client_window", toString(inner));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, XWaylandStart,
    ::testing::Values(SizeRow{"Height1000", WestonOptions::output(1280, 1000).withXWayland(), 700, 600},
                      SizeRow{"Height1200", WestonOptions::output(1600, 1200).withXWayland(), 910, 780},
                      SizeRow{"Height1201", WestonOptions::output(1600, 1201).withXWayland(), 1050, 900}),
    [](const auto &info) { return std::string(info.param.name); });

// Corvane asks to stay above other windows in the one way X11 has, _NET_WM_STATE_ABOVE,
// where the window manager offers it. Either a window mapped later, which the shell puts
// on top, leaves the board in sight, or the window says from the start that it cannot
// stay on top.
TEST_F(XWayland, StaysAboveALaterWindowOrSaysItCannot)
{
    SKIP_WHEN(startWestonOrWhyNot(WestonOptions::output(1280, 1000).withXWayland()));
    Started corvane = launchCorvane();
    const auto client = x11WindowOf(corvane, "Corvane");
    ASSERT_TRUE(client.has_value()) << corvane.stderrText();
    const bool offersAbove = announces(display(), "_NET_WM_STATE_ABOVE");
    EXPECT_EQ(statusLineOf(corvane), offersAbove ? kHint : kLimits);
    EXPECT_EQ(hasNetWmState(display(), *client, "_NET_WM_STATE_ABOVE"), offersAbove);

    Rect board;
    ASSERT_TRUE(waitUntil([&] { return (board = whiteArea(weston().screenshot())).width > 400; }, 5s))
        << "the board does not show on the output";
    // Another application's window over the whole output, mapped after Corvane's.
    createSolidWindow(display(), {1, 1, 1270, 990}, kMagenta, "Other");
    // Measured once the shell shows it, below and right of Corvane's 700 x 600 window.
    const Rect beside{720, 620, 500, 300};
    ASSERT_TRUE(waitUntil([&] { return shareOf(weston().screenshot(), beside, kMagenta) > 0.99; }, 5s))
        << "the other window does not show on the output";
    const double covered = shareOf(weston().screenshot(), board, kMagenta);
    RecordProperty("board_covered_percent", static_cast<int>(covered * 100));
    if (offersAbove)
        EXPECT_LT(covered, 0.01) << "the later window covers the board";
    else
        EXPECT_GT(covered, 0.99) << "weston kept Corvane above after all: the status line is wrong";
}

// A second start on the same X display shows its message with one OK; after OK the
// running instance asks the window manager to bring its window forward.
TEST_F(XWayland, SecondStartShowsTheMessageThenTheFirstAsksToComeForward)
{
    SKIP_WHEN(startWestonOrWhyNot(WestonOptions::output(1280, 1000).withXWayland()));
    Started first = launchCorvane();
    const auto main = x11WindowOf(first, "Corvane");
    ASSERT_TRUE(main.has_value()) << first.stderrText();
    ASSERT_FALSE(statusLineOf(first).empty());
    RootMessageWatch activations(weston().displayName(), "_NET_ACTIVE_WINDOW");

    Started second = launchCorvane();
    const auto box = x11WindowOf(second, "メッセージ");
    ASSERT_TRUE(box.has_value()) << "no message box; stderr:\n" << second.stderrText();
    EXPECT_TRUE(second.process.running());
    const auto ok = accessibility().waitFor(second.pid(), "push button", "OK");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(accessibility().namesOf(second.pid(), "push button"), std::vector<std::string>{"OK"});
    // Nothing is asked for while the message is up.
    EXPECT_TRUE(std::ranges::count(activations.windows(), *main) == 0);

    ASSERT_TRUE(accessibility().press(*ok));
    EXPECT_EQ(second.process.wait(10s), std::optional<int>(0)) << second.stderrText();
    EXPECT_TRUE(waitUntil([&] { return std::ranges::count(activations.windows(), *main) > 0; }, 5s))
        << "the running window did not ask to come forward";
    RecordProperty("active_window_after", activeWindow(display()) == *main ? "corvane" : "other");

    ASSERT_TRUE(first.process.running()) << first.stderrText();
    ASSERT_TRUE(pressButton(first, kEnd.accessibleName));
    EXPECT_EQ(first.process.wait(30s), std::optional<int>(0)) << first.stderrText();
    EXPECT_EQ(sanitizerReportIn(first.stderrText() + second.stderrText()), "")
        << first.stderrText() << second.stderrText();
}

} // namespace
} // namespace corvane::e2e
