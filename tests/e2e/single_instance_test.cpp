// single_instance_test.cpp: a second start is refused with its message and brings the running window forward.
#include "instance_fixture.h"
#include "buttons.h"
#include "window_managers.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace corvane::e2e {
namespace {


// Every window `pid` ever showed must be one message box of a refused start.
::testing::AssertionResult showedOnlyTheBox(ClientLog &log, pid_t pid)
{
    const auto windows = log.windowsOf(pid);
    if (windows.size() == 1 && windows.front().title == kRefusedTitle)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "windows of " << pid << ":";
    for (const auto &w : windows)
        failure << " \"" << w.title << "\"";
    return failure;
}

struct ForwardRow {
    const char *name;
    bool minimized; // the running window is minimized when the second start comes
    Dismissal dismissal;
};

void PrintTo(const ForwardRow &row, std::ostream *os)
{
    *os << row.name;
}

class RefusedStart
    : public UnderEachWindowManager<InstanceE2E, std::tuple<WindowManagerRow, ForwardRow>> {};

TEST_P(RefusedStart, ShowsTheMessageThenBringsTheRunningWindowForward)
{
    const ForwardRow &row = std::get<1>(GetParam());
    startSessionUnderIt();
    launchCorvane();
    // kwin frames the window after it maps it: the frame check moves it once more.
    ASSERT_TRUE(settlesAt({0, 0, 910, 780}));
    const Rect before = outer();
    Window other = 0;
    if (row.minimized) {
        ASSERT_TRUE(minimizeMain());
    } else {
        // Another program's window is active; Corvane stays above it but is not active.
        other = createSolidWindow(display(), {200, 100, 800, 600}, 0x00ff00, "Other");
        requestActivate(display(), other);
        ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == other; }, 5s));
    }

    Process second = start();
    const auto box = waitForBox(second);
    ASSERT_TRUE(box.has_value()) << "the second start showed no message";
    // Nothing comes forward while the message is up.
    if (row.minimized)
        EXPECT_TRUE(staysMinimized(500ms));
    else
        EXPECT_NE(activeWindow(display()), mainWindow());
    EXPECT_TRUE(second.running()) << "the second start ended before its message was dismissed";

    dismiss(*box, row.dismissal);
    EXPECT_EQ(second.wait(5s), 0);
    EXPECT_TRUE(cameForward());
    // openbox animates un-minimizing; the window must end where it was.
    EXPECT_TRUE(settlesAt(before));
    if (other) {
        EXPECT_TRUE(isStackedAbove(display(), mainWindow(), other));
    }
    EXPECT_TRUE(showedOnlyTheBox(log(), second.pid()));
    EXPECT_TRUE(corvane().running());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RefusedStart,
    ::testing::Combine(::testing::ValuesIn(kAllWindowManagers),
                       ::testing::Values(ForwardRow{"MinimizedOkByReturn", true, Dismissal::ReturnKey},
                                         ForwardRow{"MinimizedOkByEscape", true, Dismissal::EscapeKey},
                                         ForwardRow{"MinimizedBoxClosed", true, Dismissal::CloseButton},
                                         ForwardRow{"NormalBehindAnotherWindow", false,
                                                    Dismissal::ReturnKey})),
    WindowManagerName());

class Starts : public InstanceE2E {};
using StartsUnder = UnderEachWindowManager<InstanceE2E, WindowManagerRow>;

bool overlap(const Rect &a, const Rect &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The managed windows stacked above `window` that cover part of it.
std::vector<Window> windowsCovering(Display *display, Window window)
{
    const std::vector<Window> order = stackingOrder(display); // bottom to top
    const auto at = std::find(order.begin(), order.end(), window);
    std::vector<Window> covering;
    if (at == order.end())
        return covering;
    const Rect place = outerGeometry(display, window);
    for (auto above = std::next(at); above != order.end(); ++above) {
        if (isViewable(display, *above) && overlap(place, outerGeometry(display, *above)))
            covering.push_back(*above);
    }
    return covering;
}

// On this screen the box, centred, and the running window, above ordinary windows,
// overlap by most of the box.
TEST_P(StartsUnder, BoxShowsWholeAndActiveAboveTheRunningWindow)
{
    constexpr int kWidth = 1280;
    constexpr int kHeight = 1000;
    startSessionUnderIt(SessionOptions::screen(kWidth, kHeight));
    launchCorvane();
    ASSERT_TRUE(settlesAt({0, 0, 700, 600}));

    Process second = start();
    const auto box = waitForBox(second);
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(waitUntil([&] { return isViewable(display(), *box); }, 5s));
    const Rect place = outerGeometry(display(), *box);
    EXPECT_TRUE(overlap(place, outer())) << "this screen no longer shows the fault";
    EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.x + place.width <= kWidth
                && place.y + place.height <= kHeight)
        << toString(place);
    EXPECT_TRUE(waitUntil([&] { return windowsCovering(display(), *box).empty(); }, 5s))
        << windowsCovering(display(), *box).size() << " windows cover the box";
    EXPECT_TRUE(waitUntil([&] { return activeWindow(display()) == *box; }, 5s));

    // Return reaches the box without a click: it has the keyboard.
    input().key("Return");
    EXPECT_EQ(second.wait(5s), 0);
    EXPECT_TRUE(cameForward());
}

// Pixels of a window's title bar that stand out from it: its caption's, its buttons' and
// its icon's. A row's background is its most common colour (themes shade title bars from
// top to bottom, not across).
int titleBarInk(Display *display, Window client)
{
    const Rect o = outerGeometry(display, client);
    const int height = static_cast<int>(frameExtents(display, client).value_or(Extents{}).top);
    const Screenshot shot = Screenshot::take(display, {o.x, o.y, o.width, height});
    const auto channels = [](std::uint32_t p) {
        return std::array<int, 3>{int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
    };
    int ink = 0;
    for (int y = o.y; y < o.y + height; ++y) {
        std::map<std::uint32_t, int> counts;
        for (int x = o.x; x < o.x + o.width; ++x)
            ++counts[shot.pixel(x, y)];
        const auto background = channels(
            std::max_element(counts.begin(), counts.end(),
                             [](const auto &a, const auto &b) { return a.second < b.second; })
                ->first);
        for (int x = o.x; x < o.x + o.width; ++x) {
            const auto c = channels(shot.pixel(x, y));
            ink += std::abs(c[0] - background[0]) + std::abs(c[1] - background[1])
                    + std::abs(c[2] - background[2])
                > 32;
        }
    }
    return ink;
}

// The title bar's ink once the window manager has drawn it: a compositing one draws a
// window's title bar some time after it shows the window. Nothing where it never settles.
std::optional<int> drawnTitleBarInk(Display *display, Window client)
{
    if (!waitUntil([&] { return titleBarInk(display, client) > 0; }, 5s))
        return std::nullopt;
    const auto ink = waitUntilSteady([&] { return titleBarInk(display, client); }, 300ms, 5s);
    return ink ? std::optional(ink.last) : std::nullopt;
}

// A window's title bar read while it is active and while another window is.
struct TitleInk {
    std::optional<int> active;
    std::optional<int> inactive;
};

TitleInk titleInkBothWays(Display *display, Window client, Window other)
{
    TitleInk ink;
    requestActivate(display, client);
    if (waitUntil([&] { return activeWindow(display) == client; }, 5s))
        ink.active = drawnTitleBarInk(display, client);
    requestActivate(display, other);
    if (waitUntil([&] { return activeWindow(display) == other; }, 5s))
        ink.inactive = drawnTitleBarInk(display, client);
    return ink;
}

std::string toString(const TitleInk &ink)
{
    return std::to_string(ink.active.value_or(-1)) + " active, "
        + std::to_string(ink.inactive.value_or(-1)) + " inactive";
}

// The title bar shows the caption whole: as much of it stands out as on a window the
// window manager decorates alike, with the same caption, wide enough for any caption.
// Whatever font the title bar has, a caption cut short ("メッ…ジ") shows less of it.
// Active and inactive title bars differ; a compositing window manager under load may
// still show one state a while after it reports the other, so one state read alike in
// both windows is enough.
TEST_P(StartsUnder, BoxShowsItsCaptionWhole)
{
    SKIP_WHEN(wm().noScreenPicture);
    startSessionUnderIt();
    launchCorvane();
    // The box then lies on the bare desktop, as the window to compare it with will.
    ASSERT_TRUE(minimizeMain());
    const Window other = createSolidWindow(display(), {100, 850, 300, 100}, 0xff0000, "Other");
    Process second = start();
    const auto box = waitForBox(second);
    ASSERT_TRUE(box.has_value());
    const TitleInk boxInk = titleInkBothWays(display(), *box, other);

    // The box goes first: kwin would add " <2>" to a second window with its caption.
    const WindowLook look = lookOf(display(), *box);
    dismiss(*box, Dismissal::CloseButton);
    ASSERT_EQ(second.wait(5s), 0);
    const Window alike = createSolidWindow(display(), {960, 850, 600, 120}, 0x00ff00, kRefusedTitle, look);
    const TitleInk alikeInk = titleInkBothWays(display(), alike, other);

    RecordProperty("titleInk", "box " + toString(boxInk) + "; alike " + toString(alikeInk));
    const auto near = [](const std::optional<int> &a, const std::optional<int> &b) {
        return a && b && std::abs(*a - *b) <= *b / 25;
    };
    EXPECT_TRUE(near(boxInk.active, alikeInk.active) || near(boxInk.inactive, alikeInk.inactive))
        << "box " << toString(boxInk) << "; alike " << toString(alikeInk);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, StartsUnder, ::testing::ValuesIn(kAllWindowManagers),
                         WindowManagerName());

// Several refused starts: every box shows whole, clear of the others and under no window
// until its own OK, and the keys go to one of them; each OK brings the running window
// forward, below the boxes still up, and the last one makes it the active window. Which
// box the window manager highlights as active may differ from the one the keys go to
// (kwin, openbox and mutter alike, where two boxes show at the same moment): the keys
// decide which box a user answers.
enum class Running {
    NotYet,    // the running window starts at the same moment as the refused ones
    Shown,     // it shows when the refused starts come
    Minimized, // it is minimized then
};

struct CrowdRow {
    const char *name;
    Running running;
    int refused;
};

void PrintTo(const CrowdRow &row, std::ostream *os)
{
    *os << row.name;
}

class Crowd : public UnderEachWindowManager<InstanceE2E, std::tuple<WindowManagerRow, CrowdRow>> {
protected:
    struct Box {
        Process process;
        Window window = 0;
    };

    // What is wrong with the boxes still up; empty when nothing is.
    std::string boxFaults(const std::vector<Box> &boxes, const Rect &screen)
    {
        std::string faults;
        bool keysToOne = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Window w = boxes[i].window;
            const Rect place = outerGeometry(display(), w);
            if (!isViewable(display(), w))
                faults += " box " + std::to_string(i) + " not shown;";
            if (place.x < screen.x || place.y < screen.y
                || place.x + place.width > screen.x + screen.width
                || place.y + place.height > screen.y + screen.height)
                faults += " box " + std::to_string(i) + " at " + toString(place) + " not whole;";
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (overlap(place, outerGeometry(display(), boxes[j].window)))
                    faults += " boxes " + std::to_string(i) + " and " + std::to_string(j)
                        + " overlap;";
            if (!windowsCovering(display(), w).empty())
                faults += " box " + std::to_string(i) + " covered;";
            keysToOne = keysToOne || inputFocus(display()) == w;
        }
        if (!keysToOne)
            faults += " the keys go to no box;";
        return faults;
    }
};

TEST_P(Crowd, EveryBoxStaysWholeAboveAndReachableUntilItsOk)
{
    const CrowdRow &row = std::get<1>(GetParam());
    const Rect screen{0, 0, 1280, 1000};
    startSessionUnderIt(SessionOptions::screen(screen.width, screen.height));
    std::vector<Process> starts;
    if (row.running != Running::NotYet) {
        launchCorvane();
        ASSERT_TRUE(settlesAt({0, 0, 700, 600}));
        if (row.running == Running::Minimized) {
            ASSERT_TRUE(minimizeMain());
        }
    }
    for (int i = 0; i < row.refused + (row.running == Running::NotYet ? 1 : 0); ++i)
        starts.push_back(start());

    // Which start runs and which are refused shows by the window each one shows.
    std::vector<Box> boxes;
    Window main = mainWindow();
    for (Process &p : starts) {
        std::optional<Window> shown;
        ASSERT_TRUE(waitUntil([&] { return (shown = waitForWindowOf(display(), p.pid(), 0ms)).has_value()
                                        && isViewable(display(), *shown); },
                              10s));
        if (windowTitle(display(), *shown) == kMainTitle) {
            main = *shown;
            continue;
        }
        const auto box = waitForBox(p);
        ASSERT_TRUE(box.has_value());
        boxes.push_back({std::move(p), *box});
    }
    ASSERT_NE(main, Window{0}) << "no start runs";
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(row.refused));
    if (row.running == Running::Minimized) {
        EXPECT_TRUE(isMinimized(display(), main)) << "the window came forward before an OK";
    }

    while (!boxes.empty()) {
        std::string faults;
        EXPECT_TRUE(waitUntil([&] { return (faults = boxFaults(boxes, screen)).empty(); }, 5s))
            << boxes.size() << " boxes up:" << faults;
        // The focus may still move between the boxes a moment after they show; a user
        // answers the box the keys have settled on.
        const auto focus = waitUntilSteady([&] { return inputFocus(display()); }, 300ms, 5s);
        ASSERT_TRUE(focus.has_value());
        const auto answered = std::find_if(boxes.begin(), boxes.end(),
                                           [&](const Box &b) { return b.window == *focus; });
        ASSERT_NE(answered, boxes.end()) << "the keys go to no box";
        input().key("Return");
        EXPECT_EQ(answered->process.wait(5s), 0);
        boxes.erase(answered);
        EXPECT_TRUE(waitUntil([&] { return isShownNormally(display(), main); }, 5s))
            << "the running window did not come forward";
    }
    EXPECT_TRUE(waitUntil([&] { return activeWindow(display()) == main; }, 5s))
        << "the running window is not the active one after the last OK";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Crowd,
    ::testing::Combine(::testing::ValuesIn(kX11WindowManagers),
                       ::testing::Values(CrowdRow{"ThreeAtOnce", Running::NotYet, 2},
                                         CrowdRow{"TwoWhileShown", Running::Shown, 2},
                                         CrowdRow{"ThreeWhileMinimized", Running::Minimized, 3})),
    WindowManagerName());

TEST_F(Starts, BoxesKeepRefusingAfterTheRunningInstanceDies)
{
    startSession();
    launchCorvane();
    std::vector<Process> refused;
    refused.push_back(start());
    ASSERT_TRUE(waitForBox(refused.back()));
    // A third start while the second one's message is up is refused the same way.
    refused.push_back(start());
    ASSERT_TRUE(waitForBox(refused.back()));

    ::kill(corvane().pid(), SIGKILL);
    ASSERT_TRUE(corvane().wait(5s).has_value());
    // The open boxes still hold the marker: nothing runs, yet a start is refused.
    refused.push_back(start());
    const auto lastBox = waitForBox(refused.back());
    ASSERT_TRUE(lastBox.has_value());

    std::vector<Window> boxes;
    for (Process &p : refused) {
        const auto box = waitForBox(p, 1s);
        ASSERT_TRUE(box.has_value());
        // The client log samples the managed windows: a box closed within moments of
        // showing (the last one, here) could pass between two samples unrecorded.
        ASSERT_TRUE(waitUntil([&] { return !log().windowsOf(p.pid()).empty(); }, 5s))
            << "the client log never saw the box of " << p.pid();
        boxes.push_back(*box);
        dismiss(*box, Dismissal::CloseButton);
    }
    // A user starts again as soon as the last box has gone, and nothing runs any more.
    ASSERT_TRUE(waitUntil(
        [&] { return std::none_of(boxes.begin(), boxes.end(), [&](Window b) { return isViewable(display(), b); }); },
        5s));
    Process next = start();
    EXPECT_TRUE(waitForWindowTitled(next, kMainTitle).has_value()) << "the start after the boxes did not run";
    for (Process &p : refused) {
        EXPECT_EQ(p.wait(5s), 0);
        EXPECT_TRUE(showedOnlyTheBox(log(), p.pid()));
    }
}

// With nobody left to answer, waiting for an answer would only delay the end.
TEST_F(Starts, RefusedStartEndsAtOnceWhenTheInstanceDiedWhileItsBoxWasUp)
{
    startSession();
    launchCorvane();
    Process second = start();
    const auto box = waitForBox(second);
    ASSERT_TRUE(box.has_value());
    ::kill(corvane().pid(), SIGKILL);
    ASSERT_TRUE(corvane().wait(5s).has_value());

    dismiss(*box, Dismissal::CloseButton);
    const auto dismissed = std::chrono::steady_clock::now();
    EXPECT_EQ(second.wait(5s), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - dismissed, 1s);
}

TEST_F(Starts, RefusedStartKilledWithItsBoxOpenLeavesNothingBehind)
{
    startSession();
    launchCorvane();
    Process second = start();
    ASSERT_TRUE(waitForBox(second));
    ::kill(second.pid(), SIGKILL);
    ASSERT_TRUE(second.wait(5s).has_value());

    // END ends the running instance as a user would.
    const Point end = clientPoint(kEnd.centre());
    input().click(end.x, end.y);
    ASSERT_EQ(corvane().wait(5s), 0);

    Process next = start();
    EXPECT_TRUE(waitForWindowTitled(next, kMainTitle).has_value());
}

// The killed instance leaves its lock file and its socket file behind.
TEST_F(Starts, InstanceKilledOutrightLeavesNothingInTheWay)
{
    startSession();
    launchCorvane();
    ::kill(corvane().pid(), SIGKILL);
    ASSERT_TRUE(corvane().wait(5s).has_value());

    launchCorvane();
    ASSERT_TRUE(minimizeMain());
    // The new instance serves requests on the old socket's path.
    Process refused = start();
    const auto box = waitForBox(refused);
    ASSERT_TRUE(box.has_value());
    dismiss(*box, Dismissal::ReturnKey);
    EXPECT_EQ(refused.wait(5s), 0);
    EXPECT_TRUE(cameForward());
}

class Simultaneous : public InstanceE2E, public ::testing::WithParamInterface<int> {};

TEST_P(Simultaneous, StartsGiveOneWindowAndRefuseTheRest)
{
    startSession();
    const int count = GetParam();
    std::vector<Process> starts;
    for (int i = 0; i < count; ++i)
        starts.push_back(start());

    // Every start shows exactly one window: one main window, the rest boxes.
    std::vector<std::optional<Window>> shown(starts.size());
    const bool allShown = waitUntil(
        [&] {
            bool all = true;
            for (std::size_t i = 0; i < starts.size(); ++i) {
                if (!shown[i])
                    shown[i] = waitForWindowOf(display(), starts[i].pid(), 0ms);
                all = all && shown[i].has_value();
            }
            return all;
        },
        60s);
    ASSERT_TRUE(allShown) << "not every start showed a window";

    int mainWindows = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::string title = windowTitle(display(), *shown[i]);
        if (title == kMainTitle)
            ++mainWindows;
        else
            EXPECT_EQ(title, kRefusedTitle);
    }
    ASSERT_EQ(mainWindows, 1);

    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (windowTitle(display(), *shown[i]) == kRefusedTitle)
            requestClose(display(), *shown[i]);
    }
    int running = 0;
    for (Process &p : starts) {
        if (waitForWindowTitled(p, kMainTitle, 0ms)) {
            ++running;
            continue;
        }
        EXPECT_EQ(p.wait(20s), 0);
        EXPECT_TRUE(showedOnlyTheBox(log(), p.pid()));
    }
    EXPECT_EQ(running, 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, Simultaneous, ::testing::Values(10, 50));

// The same user on another display is another desktop session.
TEST_F(Starts, SecondDisplayRunsItsOwnInstance)
{
    startSession();
    launchCorvane();
    XSession second;
    // Same user, same home and runtime directory; only the display differs.
    Process beside = startCorvane(second, {.env = {{"XDG_RUNTIME_DIR", session().runtimeDir()},
                                                   {"HOME", session().environment().at("HOME")}}});
    const auto window = waitForWindowOf(second.display(), beside.pid());
    ASSERT_TRUE(window.has_value()) << "no instance ran on the second display";
    EXPECT_EQ(windowTitle(second.display(), *window), kMainTitle);

    // On the first display the guard still refuses.
    Process refused = start();
    const auto box = waitForBox(refused);
    ASSERT_TRUE(box.has_value());
    dismiss(*box, Dismissal::CloseButton);
    EXPECT_EQ(refused.wait(5s), 0);
    EXPECT_TRUE(corvane().running());
    EXPECT_TRUE(beside.running());
}

} // namespace
} // namespace corvane::e2e
