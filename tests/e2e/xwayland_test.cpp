// xwayland_test.cpp: Corvane on weston with XWayland: X11 chosen, its outer size, a refused second start.
#include "wayland_fixture.h"

#include "sanitizer_report.h"
#include "x_window.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace corvane::e2e {
namespace {

constexpr const char *kEnd = "END: quit Corvane";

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
    START_WESTON_OR_SKIP(GetParam().weston);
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

// A second start on the same X display shows its message with one OK; after OK the
// running instance asks the window manager to bring its window forward.
TEST_F(XWayland, SecondStartShowsTheMessageThenTheFirstAsksToComeForward)
{
    START_WESTON_OR_SKIP(WestonOptions::output(1280, 1000).withXWayland());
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
    ASSERT_TRUE(pressButton(first, kEnd));
    EXPECT_EQ(first.process.wait(30s), std::optional<int>(0)) << first.stderrText();
    EXPECT_EQ(sanitizerReportIn(first.stderrText() + second.stderrText()), "")
        << first.stderrText() << second.stderrText();
}

} // namespace
} // namespace corvane::e2e
