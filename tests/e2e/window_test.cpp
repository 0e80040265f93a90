// window_test.cpp: the main window as a user meets it: on top, never maximized, capped, moved, ended.
#include "window_managers.h"
// After the fixture: gtest must come before Xlib, whose None it names too.
#include "root_request_watch.h"

#include "buttons.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace corvane::e2e {
namespace {

// A 1600 x 1200 screen gives the 910 x 780 window and room to make it larger.
const SessionOptions kRoomyScreen = SessionOptions::screen(1600, 1200);
constexpr Rect kStartOuter{0, 0, 910, 780};

class Window : public CorvaneE2E {
protected:
    // Waits until the outer rectangle stays the same for a moment, wherever that is.
    bool settled() { return waitUntilSteady([this] { return outer(); }, kSettleTime, 5s).has_value(); }
    void click(const Button &button)
    {
        const Point p = clientPoint(button.centre());
        input().click(p.x, p.y);
    }
    // The middle of the bottom bar, root coordinates.
    Point bottomBar()
    {
        const Rect c = client();
        return {c.x + c.width / 2, c.y + c.height - 12};
    }
};

// The tests of how the window meets its window manager, under each of them.
using WindowUnder = UnderEachWindowManager<Window, WindowManagerRow>;

TEST_P(WindowUnder, StaysAboveAnActiveNormalWindow)
{
    startSessionUnderIt(kRoomyScreen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(kStartOuter));
    EXPECT_TRUE(hasNetWmState(display(), mainWindow(), "_NET_WM_STATE_ABOVE"));

    // Another application's window over most of the board, then activated.
    constexpr unsigned long kMagenta = 0xff00ff;
    const ::Window other = createSolidWindow(display(), {300, 100, 1000, 600}, kMagenta, "Other");
    requestActivate(display(), other);
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == other; }, 5s));
    ASSERT_TRUE(waitUntil([&] { return isStackedAbove(display(), mainWindow(), other); }, 5s));
    SKIP_WHEN(wm().noScreenPicture);
    // A compositing window manager (mutter, kwin) shows the other window a moment later.
    ASSERT_TRUE(waitUntil([&] { return Screenshot::take(display()).pixel(1200, 300) == kMagenta; }, 5s));

    const Screenshot shot = Screenshot::take(display());
    const Rect board = client();
    // Inside both windows the board shows; beyond the board the other window does.
    EXPECT_NE(shot.pixel(board.x + 600, board.y + 300), kMagenta);
    EXPECT_EQ(shot.pixel(1200, 300), kMagenta);
}

enum class MaximizeBy { StateRequest, TitleDoubleClick, TitleButton };

struct MaximizeRow {
    const char *name;
    MaximizeBy how;
    // The states asked for (StateRequest), or the mouse button (TitleButton).
    const char *state1 = "_NET_WM_STATE_MAXIMIZED_VERT";
    const char *state2 = "_NET_WM_STATE_MAXIMIZED_HORZ";
    int button = 1;
};

void PrintTo(const MaximizeRow &row, std::ostream *os)
{
    *os << row.name;
}

class NeverMaximized
    : public UnderEachWindowManager<Window, std::tuple<WindowManagerRow, MaximizeRow>> {
protected:
    const MaximizeRow &way() const { return std::get<1>(GetParam()); }
    void maximize(::Window client)
    {
        const Rect o = outerGeometry(display(), client);
        const auto extents = frameExtents(display(), client).value_or(Extents{});
        const int titleY = o.y + static_cast<int>(extents.top) / 2;
        const MaximizeRow &row = way();
        switch (row.how) {
        case MaximizeBy::StateRequest:
            requestNetWmState(display(), client, true, row.state1, row.state2);
            break;
        case MaximizeBy::TitleDoubleClick:
            input().doubleClick(o.x + o.width / 2, titleY);
            break;
        case MaximizeBy::TitleButton:
            // openbox's and kwin's maximize buttons maximize vertically only with the
            // middle button, horizontally only with the right one.
            input().click(o.x + o.width - wm().maximizeButton, titleY, row.button);
            break;
        }
    }
    // The states the action gives an ordinary window.
    bool inTheActionsState(::Window client)
    {
        const MaximizeRow &row = way();
        if (row.how == MaximizeBy::TitleButton && row.button == 2)
            return hasNetWmState(display(), client, "_NET_WM_STATE_MAXIMIZED_VERT");
        if (row.how == MaximizeBy::TitleButton && row.button == 3)
            return hasNetWmState(display(), client, "_NET_WM_STATE_MAXIMIZED_HORZ");
        if (row.how == MaximizeBy::StateRequest)
            return hasNetWmState(display(), client, row.state1)
                && (*row.state2 == '\0' || hasNetWmState(display(), client, row.state2));
        return isMaximized(display(), client);
    }
};

TEST_P(NeverMaximized, ReturnsToItsSizeAndPlace)
{
    SKIP_WHEN(way().how == MaximizeBy::TitleButton ? wm().noMaximizeButton : "");
    startSessionUnderIt(kRoomyScreen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(kStartOuter));

    // The same action maximizes an ordinary window, so the window manager does offer it.
    const ::Window control = createSolidWindow(display(), {700, 850, 400, 300}, 0x00ff00, "Control");
    maximize(control);
    ASSERT_TRUE(waitUntil([&] { return inTheActionsState(control); }, 5s))
        << "the window manager did not maximize an ordinary window";

    maximize(mainWindow());
    EXPECT_TRUE(settlesAt(kStartOuter));
    EXPECT_FALSE(isMaximized(display(), mainWindow()));
    EXPECT_FALSE(hasNetWmState(display(), mainWindow(), "_NET_WM_STATE_FULLSCREEN"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NeverMaximized,
    ::testing::Combine(::testing::ValuesIn(kX11WindowManagers), ::testing::Values(
                      MaximizeRow{"StateRequest", MaximizeBy::StateRequest},
                      MaximizeRow{"StateRequestVertical", MaximizeBy::StateRequest,
                                  "_NET_WM_STATE_MAXIMIZED_VERT", ""},
                      MaximizeRow{"StateRequestHorizontal", MaximizeBy::StateRequest,
                                  "_NET_WM_STATE_MAXIMIZED_HORZ", ""},
                      MaximizeRow{"FullScreenRequest", MaximizeBy::StateRequest,
                                  "_NET_WM_STATE_FULLSCREEN", ""},
                      MaximizeRow{"TitleDoubleClick", MaximizeBy::TitleDoubleClick},
                      MaximizeRow{"TitleButton", MaximizeBy::TitleButton},
                      MaximizeRow{"TitleButtonMiddle", MaximizeBy::TitleButton, "", "", 2},
                      MaximizeRow{"TitleButtonRight", MaximizeBy::TitleButton, "", "", 3})),
    WindowManagerName());

TEST_F(Window, OffersNoMaximizeInItsHints)
{
    startSession(kRoomyScreen);
    launchCorvane();
    // _MOTIF_WM_HINTS: flags, functions, decorations, ...; maximize is bit 0x10 of the
    // functions and 0x40 of the decorations.
    const auto hints = windowProperty(display(), mainWindow(), "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3u);
    EXPECT_EQ(hints[1] & 0x10, 0);
    EXPECT_EQ(hints[2] & 0x40, 0);
    EXPECT_NE(hints[1] & 0x08, 0) << "minimize";
    EXPECT_NE(hints[1] & 0x20, 0) << "close";
}

TEST_P(WindowUnder, ResizedBeyondTheCapsByItsCornerEndsAt1200x1000)
{
    SKIP_WHEN(wm().noInputToTheWindowManager);
    startSessionUnderIt(kRoomyScreen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(kStartOuter));
    dragCornerTo(wm().cornerGrip, 1300, 1100, {0, 0, 1200, 1000});
    EXPECT_TRUE(settlesAt({0, 0, 1200, 1000}));
}

// ---------------------------------------------------------------------------------------
// The outer size stays between the minimum and the caps, whatever sequence of drags,
// pagers' size requests, maximizing and full screen the window meets.

constexpr int kMinWidth = 700;
constexpr int kMinHeight = 600;
constexpr int kCapWidth = 1200;
constexpr int kCapHeight = 1000;

enum class Act {
    Maximize,   // a pager's request for both maximized states, which the window leaves
    FullScreen, // the same for the full-screen state
    Drag,       // the bottom-right corner dragged to make the outer size width x height
    Request,    // a pager's request of the client size that gives that outer size
};

struct SizeStep {
    Act act;
    int width = 0;
    int height = 0;
};

struct LimitsRow {
    const char *name;
    std::vector<SizeStep> steps;
    // The screen the window opens on, at 0, 0 and the design's size for its height.
    SessionOptions screen = kRoomyScreen;
    Rect start = kStartOuter;
};

// The screen on which a maximized window's size is beyond the caps in width only, and on
// which a pager's request beyond the caps stood most often after a maximize.
const SessionOptions kScreen1280x1000 = SessionOptions::screen(1280, 1000);
constexpr Rect kStartOn1280x1000{0, 0, 700, 600};

void PrintTo(const LimitsRow &row, std::ostream *os)
{
    *os << row.name;
}

// `steps` `times` over. Whether the caps held after a state was left depended on how
// the window manager's restore fell out (openbox's missed the size from before now and
// then): a fault that shows in some tries shows in one of several.
std::vector<SizeStep> repeated(int times, const std::vector<SizeStep> &steps)
{
    std::vector<SizeStep> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), steps.begin(), steps.end());
    return all;
}

class SizeLimits
    : public UnderEachWindowManager<Window, std::tuple<WindowManagerRow, LimitsRow>> {
protected:
    // Asks for the state and waits until the window has answered by leaving it, the window
    // manager no longer lists it and the size has settled. A window manager that does not
    // offer the state's action on the window ignores the request (mutter, which honours
    // the Motif hint that takes maximizing away); what the test sends next reaches it later.
    ::testing::AssertionResult stateLeft(const char *action, const char *state1,
                                         const char *state2, RootMessageWatch &stateRequests)
    {
        const auto actions = windowProperty(display(), mainWindow(), "_NET_WM_ALLOWED_ACTIONS");
        const bool offered = std::count(actions.begin(), actions.end(),
                                        static_cast<long>(atom(display(), action))) > 0;
        const auto requestsAbout = [&] {
            const auto all = stateRequests.windows();
            return std::count(all.begin(), all.end(), mainWindow());
        };
        const auto before = requestsAbout();
        requestNetWmState(display(), mainWindow(), true, state1, state2);
        if (!offered)
            return ::testing::AssertionSuccess();
        // The test's request, then at least one of the window's own to leave the state.
        if (!waitUntil([&] { return requestsAbout() >= before + 2; }, 5s))
            return ::testing::AssertionFailure() << "the window never asked to leave " << state1;
        if (!waitUntil([&] { return !isMaximized(display(), mainWindow())
                                    && !hasNetWmState(display(), mainWindow(),
                                                      "_NET_WM_STATE_FULLSCREEN"); },
                       5s))
            return ::testing::AssertionFailure() << "the window manager kept " << state1;
        if (!settled())
            return ::testing::AssertionFailure() << "the size did not settle";
        return ::testing::AssertionSuccess();
    }
    void requestOuterSize(int width, int height)
    {
        const Extents f = frameExtents(display(), mainWindow()).value_or(Extents{});
        requestClientSize(display(), mainWindow(), width - static_cast<int>(f.left + f.right),
                          height - static_cast<int>(f.top + f.bottom));
    }
};

TEST_P(SizeLimits, HoldAfterEveryStep)
{
    const LimitsRow &row = std::get<1>(GetParam());
    startSessionUnderIt(row.screen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(row.start));
    RootMessageWatch stateRequests(session().displayName(), "_NET_WM_STATE");
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
        const SizeStep &step = row.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const Rect o = outer();
        const Rect expected{o.x, o.y, std::clamp(step.width, kMinWidth, kCapWidth),
                            std::clamp(step.height, kMinHeight, kCapHeight)};
        switch (step.act) {
        case Act::Maximize:
            ASSERT_TRUE(stateLeft("_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_STATE_MAXIMIZED_VERT",
                                  "_NET_WM_STATE_MAXIMIZED_HORZ", stateRequests));
            break;
        case Act::FullScreen:
            ASSERT_TRUE(stateLeft("_NET_WM_ACTION_FULLSCREEN", "_NET_WM_STATE_FULLSCREEN", "",
                                  stateRequests));
            break;
        case Act::Drag:
            dragCornerTo(wm().cornerGrip, step.width, step.height, expected);
            ASSERT_TRUE(settlesAt(expected)) << "dragged to " << step.width << "x" << step.height;
            break;
        case Act::Request:
            requestOuterSize(step.width, step.height);
            ASSERT_TRUE(settlesAt(expected)) << "asked for " << step.width << "x" << step.height;
            break;
        }
    }
}

constexpr SizeStep kMaximize{Act::Maximize};
constexpr SizeStep kFullScreen{Act::FullScreen};
constexpr SizeStep kRequestBeyond{Act::Request, 1300, 1100};
constexpr SizeStep kRequestBetween{Act::Request, 800, 700};
constexpr SizeStep kRequestBelow{Act::Request, 400, 300};
constexpr SizeStep kDragBeyond{Act::Drag, 1300, 1100};
constexpr SizeStep kDragBelow{Act::Drag, 400, 300};

INSTANTIATE_TEST_SUITE_P(
    Steps, SizeLimits,
    ::testing::Combine(
        ::testing::ValuesIn(kX11WindowManagers),
        ::testing::Values(
            LimitsRow{"DragBelowTheMinimum", {kDragBelow}},
            LimitsRow{"RequestBelowTheMinimum", {kRequestBelow}},
            LimitsRow{"RequestBeyondTheCaps", {kRequestBeyond}},
            LimitsRow{"DragsBothWays", {kDragBeyond, kDragBelow, kDragBeyond}},
            LimitsRow{"MaximizedThenRequests",
                      repeated(6, {kMaximize, kRequestBeyond, kRequestBetween}),
                      kScreen1280x1000, kStartOn1280x1000},
            LimitsRow{"FullScreenThenRequests",
                      repeated(6, {kFullScreen, kRequestBeyond, kRequestBetween}),
                      kScreen1280x1000, kStartOn1280x1000},
            LimitsRow{"MaximizedThenDrags", {kMaximize, kDragBeyond, kMaximize, kDragBelow}},
            LimitsRow{"Mixed",
                      {kDragBeyond, kMaximize, kRequestBelow, kFullScreen, kRequestBeyond,
                       kMaximize, kDragBelow, kFullScreen, kDragBeyond}})),
    WindowManagerName());

struct MoveRow {
    const char *name;
    int startTop;
    Button button;
    int endTop;
};

void PrintTo(const MoveRow &row, std::ostream *os)
{
    *os << row.name;
}

class MovesUp : public UnderEachWindowManager<Window, std::tuple<WindowManagerRow, MoveRow>> {};

TEST_P(MovesUp, ByTheButtonsDistanceWithoutBound)
{
    const MoveRow &row = std::get<1>(GetParam());
    SKIP_WHEN(row.endTop < 0 ? wm().keepsTitleBarOnScreen : "");
    startSessionUnderIt(kRoomyScreen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(kStartOuter));
    placeFrameAt(0, row.startTop);
    click(row.button);
    EXPECT_TRUE(settlesAt({0, row.endTop, kStartOuter.width, kStartOuter.height}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MovesUp,
                         ::testing::Combine(::testing::ValuesIn(kAllWindowManagers),
                                            ::testing::Values(MoveRow{"UpFrom50", 50, kUp, -50},
                                                              MoveRow{"UpUpFrom300", 300, kUpUp, 100},
                                                              MoveRow{"UpUpFrom50", 50, kUpUp, -150})),
                         WindowManagerName());

TEST_P(WindowUnder, UpTwiceKeepsGoing)
{
    SKIP_WHEN(wm().keepsTitleBarOnScreen);
    startSessionUnderIt(kRoomyScreen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(kStartOuter));
    placeFrameAt(0, 50);
    click(kUp);
    ASSERT_TRUE(settlesAt({0, -50, kStartOuter.width, kStartOuter.height}));
    click(kUp);
    EXPECT_TRUE(settlesAt({0, -150, kStartOuter.width, kStartOuter.height}));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowUnder, ::testing::ValuesIn(kAllWindowManagers),
                         WindowManagerName());

struct DragRow {
    const char *name;
    int button;
    bool moves;
};

void PrintTo(const DragRow &row, std::ostream *os)
{
    *os << row.name;
}

class BottomBarDrag : public UnderEachWindowManager<Window, std::tuple<WindowManagerRow, DragRow>> {};

TEST_P(BottomBarDrag, MovesTheWindowOnlyWithTheLeftButton)
{
    const DragRow &row = std::get<1>(GetParam());
    startSessionUnderIt(kRoomyScreen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(kStartOuter));
    placeFrameAt(100, 100);
    const Rect before = outer();
    const Point from = bottomBar();
    if (!row.moves) {
        input().drag(from.x, from.y, from.x + 150, from.y + 120, row.button);
        EXPECT_TRUE(settlesAt(before));
        return;
    }
    // The window manager follows the pointer only from the moment it has taken over the
    // move the program hands it, which a loaded machine delays: motion before that moment
    // moves nothing. So the pointer stays where it was pressed until the program has sent
    // the request, then nudges a pixel to and fro until the window follows; the button goes
    // up once the window has come. The nudge may shift the window manager's own starting
    // point by that pixel.
    const Rect moved{before.x + 150, before.y + 120, before.width, before.height};
    RootRequestWatch requests(display());
    input().moveTo(from.x, from.y);
    input().press(row.button);
    ASSERT_TRUE(requests.waitFor("_NET_WM_MOVERESIZE", mainWindow(), 5s))
        << "the program did not hand the move to the window manager";
    int nudge = 1;
    const bool follows = waitUntil(
        [&] {
            nudge = 1 - nudge; // each poll is a motion
            input().moveTo(from.x + nudge, from.y + nudge);
            return outer() != before;
        },
        5s);
    for (int step = 1; step <= 10; ++step)
        input().moveTo(from.x + 15 * step, from.y + 12 * step);
    const auto settled = waitUntilSteady([&] { return outer(); }, 300ms, 5s);
    input().release(row.button);
    ASSERT_TRUE(follows) << "the window did not follow the pointer";
    ASSERT_TRUE(settled.has_value());
    EXPECT_NEAR(settled->x, moved.x, 1) << toString(*settled);
    EXPECT_NEAR(settled->y, moved.y, 1) << toString(*settled);
    EXPECT_TRUE(settlesAt(*settled)) << "the window moved on after the button went up";
}

INSTANTIATE_TEST_SUITE_P(Buttons, BottomBarDrag,
                         ::testing::Combine(::testing::ValuesIn(kX11WindowManagers),
                                            ::testing::Values(DragRow{"Left", 1, true},
                                                              DragRow{"Middle", 2, false},
                                                              DragRow{"Right", 3, false})),
                         WindowManagerName());

enum class EndBy { EndButton, CloseButton, AltF4 };

struct EndRow {
    const char *name;
    EndBy how;
};

void PrintTo(const EndRow &row, std::ostream *os)
{
    *os << row.name;
}

class Ends : public UnderEachWindowManager<Window, std::tuple<WindowManagerRow, EndRow>> {};

TEST_P(Ends, AtOnceWithExitCodeZero)
{
    SKIP_WHEN(std::get<1>(GetParam()).how == EndBy::EndButton ? "" : wm().noInputToTheWindowManager);
    startSessionUnderIt(kRoomyScreen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(kStartOuter));
    switch (std::get<1>(GetParam()).how) {
    case EndBy::EndButton:
        click(kEnd);
        break;
    case EndBy::CloseButton: {
        const Rect o = outer();
        const auto extents = frameExtents(display(), mainWindow()).value_or(Extents{});
        input().click(o.x + o.width - wm().closeButton, o.y + static_cast<int>(extents.top) / 2);
        break;
    }
    case EndBy::AltF4:
        ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 5s));
        input().key("alt+F4");
        break;
    }
    EXPECT_EQ(corvane().wait(5s), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Ways, Ends,
                         ::testing::Combine(::testing::ValuesIn(kAllWindowManagers),
                                            ::testing::Values(EndRow{"EndButton", EndBy::EndButton},
                                                              EndRow{"CloseButton", EndBy::CloseButton},
                                                              EndRow{"AltF4", EndBy::AltF4})),
                         WindowManagerName());

// Qt's own options on the command line reach Qt: the window starts, and -name gives it
// the instance name of its WM_CLASS in place of the program's.
TEST_F(Window, StartsWithQtsOwnOptionsPassedToQt)
{
    startSession(kRoomyScreen);
    launchCorvane({.arguments = {"-platform", "xcb", "-name", "corvane-e2e"}});
    ASSERT_TRUE(settlesAt(kStartOuter));
    EXPECT_EQ(textProperty(display(), mainWindow(), "WM_CLASS"), std::string("corvane-e2e\0Corvane\0", 20));
}

TEST_F(Window, GetAndClrOnAnEmptyBoardKeepTheProgramRunning)
{
    startSession(kRoomyScreen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(kStartOuter));
    for (const Button &button : {kGet, kGet, kClr, kGet}) {
        click(button);
        std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(corvane().running());
    }
    // The program still answers: END still ends it normally.
    click(kEnd);
    EXPECT_EQ(corvane().wait(5s), std::optional<int>(0));
}

// The board as a user sees it: a typed digit in large print, GET's candidates in the
// bottom third of the other cells, and nothing after CLR.
TEST_F(Window, TypingGetAndClrShowOnTheBoard)
{
    startSession(kRoomyScreen);
    launchCorvane();
    ASSERT_TRUE(settlesAt(kStartOuter));

    // The grid's client area starts right of the left bar and inside its 2-pixel border;
    // its cells follow from its size as the window computes them.
    const Rect c = client();
    const int gridX = c.x + 134 + 2;
    const int gridY = c.y + 2;
    const int colW = (c.width - 134 - 4 - 10) / 9;
    const int rowH = (c.height - 24 - 4 - 10) / 9;
    // Dark pixels inside a band of cell (aCol, aRow), from one third of its height to another,
    // kept clear of the heavy lines along the cell's edges.
    const auto darkPixels = [&](const Screenshot &shot, int aCol, int aRow, int fromThird, int toThird) {
        const int left = gridX + aCol * (colW + 1) + 3;
        const int right = gridX + aCol * (colW + 1) + colW - 3;
        const int top = gridY + aRow * (rowH + 1) + rowH * fromThird / 3 + 3;
        const int bottom = gridY + aRow * (rowH + 1) + rowH * toThird / 3 - 3;
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                dark += (shot.pixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
        return dark;
    };

    // Keys go to the active window; the board has the focus in it from the start.
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));
    input().key("5"); // into the selected cell (0, 0)
    ASSERT_TRUE(waitUntil([&] { return darkPixels(Screenshot::take(display(), c), 0, 0, 0, 3) > 20; }, 10s));

    click(kGet);
    // (1, 0) shows its candidates in the strip and nothing above it; (0, 0) its 5.
    ASSERT_TRUE(waitUntil(
        [&] {
            const Screenshot shot = Screenshot::take(display(), c);
            return darkPixels(shot, 1, 0, 2, 3) > 20 && darkPixels(shot, 1, 0, 0, 2) == 0
                && darkPixels(shot, 0, 0, 0, 3) > 20;
        },
        10s));

    click(kClr);
    ASSERT_TRUE(waitUntil(
        [&] {
            const Screenshot shot = Screenshot::take(display(), c);
            return darkPixels(shot, 0, 0, 0, 3) == 0 && darkPixels(shot, 1, 0, 0, 3) == 0
                && darkPixels(shot, 8, 8, 0, 3) == 0;
        },
        10s));
    EXPECT_TRUE(corvane().running());
}

} // namespace
} // namespace corvane::e2e
