// corvane_fixture.cpp: session, launch and geometry helpers of the end-to-end fixture.
#include "corvane_fixture.h"

#include "board_on_screen.h"

#include <algorithm>

namespace corvane::e2e {

void saveFailureShot(const std::function<Screenshot()> &take)
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".ppm";
    std::replace(name.begin(), name.end(), '/', '_');
    try {
        take().savePpm(name);
    } catch (...) {
        // A screenshot is only a help for the report.
    }
}

void CorvaneE2E::TearDown()
{
    if (HasFailure() && m_session)
        saveFailureShot([this] { return Screenshot::take(display()); });
    endSession();
}

void CorvaneE2E::endSession()
{
    m_corvane.reset();
    m_mainWindow = 0;
    m_input.reset();
    m_session.reset();
}

XSession &CorvaneE2E::startSession(const SessionOptions &options)
{
    endSession(); // the program of an earlier display goes with it
    m_session = std::make_unique<XSession>(options);
    m_input = std::make_unique<XInput>(m_session->display());
    return *m_session;
}

XSession &CorvaneE2E::session()
{
    if (!m_session)
        startSession();
    return *m_session;
}

XInput &CorvaneE2E::input()
{
    session();
    return *m_input;
}

void CorvaneE2E::launchCorvane(const Launch &launch)
{
    m_corvane = startCorvane(session(), launch);
    // A sanitizer build takes a while to start.
    const auto window = waitForWindowOf(display(), m_corvane->pid(), 20s);
    ASSERT_TRUE(window.has_value()) << "corvane showed no managed window";
    m_mainWindow = *window;
    // Managed is not yet final: the window may still get its frame and first placement.
    ASSERT_TRUE(waitUntil([&] { return frameExtents(display(), m_mainWindow).has_value(); }, 5s));
    // A compositing window manager (mutter, kwin) shows the window only once it is drawn,
    // and until then takes no clicks on its frame: the board must be on screen.
    const double ratio = session().options().deviceRatio();
    BoardMiddle seen;
    ASSERT_TRUE(waitUntil(
        [&] {
            seen = boardMiddleOnScreen(display(), m_mainWindow, ratio);
            return seen.pixel == 0xffffff;
        },
        10s))
        << "the board did not show: the client at " << toString(seen.client) << " shows "
        << std::hex << seen.pixel << " in the board's middle";
}

Rect CorvaneE2E::outer()
{
    return outerGeometry(display(), m_mainWindow);
}

Rect CorvaneE2E::client()
{
    return clientGeometry(display(), m_mainWindow);
}

Point CorvaneE2E::clientPoint(int x, int y)
{
    const Rect c = client();
    return {c.x + x, c.y + y};
}

void CorvaneE2E::typePuzzle(const std::string &puzzle)
{
    // Each digit, Right to the next cell; Home and Enter start the next row.
    for (int aRow = 0; aRow < 9; ++aRow) {
        for (int aCol = 0; aCol < 9; ++aCol) {
            const char ch = puzzle.at(static_cast<std::size_t>(aRow * 9 + aCol));
            if (ch != '.')
                input().key(std::string(1, ch));
            input().key("Right");
        }
        input().key("Home");
        if (aRow < 8)
            input().key("Return");
    }
}

::testing::AssertionResult CorvaneE2E::settlesAt(const Rect &expected,
                                                 std::chrono::milliseconds timeout)
{
    const auto outerRect = waitUntilSteady([this] { return outer(); }, kSettleTime, timeout,
                                           [&](const Rect &now) { return now == expected; });
    if (outerRect)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "outer " << toString(outerRect.last) << ", expected " << toString(expected);
}

void CorvaneE2E::placeFrameAt(int x, int y)
{
    const Rect now = outer();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = mainWindow();
    event.xclient.message_type = atom(display(), "_NET_MOVERESIZE_WINDOW");
    event.xclient.format = 32;
    // North-west gravity (the frame's corner), x and y given, from a pager.
    event.xclient.data.l[0] = 1 | (1 << 8) | (1 << 9) | (2 << 12);
    event.xclient.data.l[1] = x;
    event.xclient.data.l[2] = y;
    XSendEvent(display(), DefaultRootWindow(display()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display());
    ASSERT_TRUE(settlesAt({x, y, now.width, now.height}));
}

void CorvaneE2E::dragCornerTo(Point grip, int width, int height, const Rect &kept)
{
    const Rect o = outer();
    const int fromX = o.x + o.width + grip.x;
    const int fromY = o.y + o.height + grip.y;
    const int toX = fromX + width - o.width;
    const int toY = fromY + height - o.height;
    const auto followed = [&] {
        const Rect now = outer();
        return (now.width == kept.width && now.height == kept.height)
            || (now.width == width && now.height == height);
    };
    input().drag(fromX, fromY, toX, toY, 1, 20, [&] {
        for (int nudge = 0; nudge < 10 && !waitUntil(followed, 1s); ++nudge) {
            input().moveTo(toX + 1, toY + 1);
            input().moveTo(toX, toY);
        }
    });
}

} // namespace corvane::e2e
