// clean_exit_test.cpp: Corvane used (typing, GET, CLR; a puzzle read from the screen) and then ended with END exits with code 0 and writes no sanitizer report.
#include "corvane_fixture.h"

#include "board_on_screen.h"
#include "board_text.h"
#include "buttons.h"
#include "launch.h"
#include "sanitizer_report.h"
#include "temp_file.h"

#include <optional>
#include <string>

namespace corvane::e2e {
namespace {

class CleanExit : public CorvaneE2E {
protected:
    void click(Window window, const Button &button)
    {
        const Rect c = clientGeometry(display(), window);
        input().click(c.x + button.centre().x, c.y + button.centre().y);
    }

    // Starts Corvane on a new display with its stderr kept; its framed window, or nothing.
    std::optional<Window> start(Process &program)
    {
        startSession(SessionOptions::screen(1600, 1200));
        program = startCorvane(session(), {.stderrPath = m_stderr.path()});
        const auto window = waitForWindowOf(display(), program.pid(), 20s);
        if (!window || !waitUntil([&] { return frameExtents(display(), *window).has_value(); }, 5s))
            return std::nullopt;
        return window;
    }

    TempFile m_stderr{"corvane-stderr"};
};

TEST_F(CleanExit, EndAfterEditsAndGetLeavesNoReport)
{
    Process program;
    const auto window = start(program);
    ASSERT_TRUE(window.has_value()) << "no framed window; stderr:\n" << m_stderr.text();

    // Digits into the first cells, two layers of GET, CLR: the board's tables and the
    // status line all change hands before the end.
    const Rect c = clientGeometry(display(), *window);
    input().click(c.x + 200, c.y + 40);
    for (const char *digit : {"5", "Right", "3", "Down", "7"})
        input().key(digit);
    click(*window, kGet);
    click(*window, kGet);
    click(*window, kClr);
    click(*window, kGet);
    ASSERT_TRUE(program.running()) << m_stderr.text();

    click(*window, kEnd);
    // A sanitizer build checks for leaks on the way out, which takes a moment.
    EXPECT_EQ(program.wait(30s), std::optional<int>(0)) << m_stderr.text();
    const std::string err = m_stderr.text();
    // Only a sanitizer build can write a report; any other build must simply exit with 0.
    EXPECT_EQ(sanitizerReportIn(err), "") << "stderr:\n" << err;
}

TEST_F(CleanExit, EndAfterReadingAPuzzleFromTheScreenLeavesNoReport)
{
    Process program;
    const auto window = start(program);
    ASSERT_TRUE(window.has_value()) << "no framed window; stderr:\n" << m_stderr.text();

    // Another program's puzzle beside the window; the helper prints the cells it shows.
    TempFile cells("corvane-cells");
    Process peer = session().launch(withOutputs({SUDOKU_PICTURE, "show", "950", "60"}, cells.path()));
    ASSERT_TRUE(waitUntil([&] { return cells.text().size() > 81; }, 20s));
    const Board shown = test::boardFrom(cells.text().substr(0, 81));
    const auto peerWindow = waitForWindowOf(display(), peer.pid());
    ASSERT_TRUE(peerWindow.has_value());
    ASSERT_TRUE(waitUntil(
        [&] { return showsBlackOnWhite(Screenshot::take(display(), clientGeometry(display(), *peerWindow)), 100); },
        10s));

    // The reader's training, its thread and the picture all come and go before the end.
    const Rect c = clientGeometry(display(), *window);
    input().click(c.x + 200, c.y + 40);
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == *window; }, 10s));
    input().key("ctrl+r");
    const BoardOnScreen board = BoardOnScreen::forClient(c);
    ASSERT_TRUE(waitUntil([&] { return board.shows(Screenshot::take(display(), c), shown); }, 30s))
        << m_stderr.text();

    click(*window, kEnd);
    EXPECT_EQ(program.wait(30s), std::optional<int>(0)) << m_stderr.text();
    const std::string err = m_stderr.text();
    EXPECT_EQ(sanitizerReportIn(err), "") << "stderr:\n" << err;
}

} // namespace
} // namespace corvane::e2e
