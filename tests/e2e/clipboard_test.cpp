// clipboard_test.cpp: a puzzle pasted from another program, copied back out, and a CLR undone, on screen.
#include "corvane_fixture.h"

#include "board_on_screen.h"
#include "board_text.h"
#include "buttons.h"
#include "temp_file.h"

#include <fstream>
#include <string>

namespace corvane::e2e {
namespace {


class Clipboard : public CorvaneE2E {
protected:
    // What the CLIPBOARD selection holds, as another program reads it.
    std::string clipboardText()
    {
        TempFile out("corvane-clipboard");
        runToEnd({"sh", "-c", "xclip -o -selection clipboard > \"$0\"", out.path()},
                 session().environment(), 5s);
        return out.text();
    }
    // The board shows `board`, within a while.
    ::testing::AssertionResult boardShows(const Board &board)
    {
        const Rect c = client();
        const BoardOnScreen cells = BoardOnScreen::forClient(c);
        if (waitUntil([&] { return cells.shows(Screenshot::take(display(), c), board); }, 10s))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the board on screen is not the expected one";
    }
};

TEST_F(Clipboard, PasteCopyAndUndoThroughTheDesktopClipboard)
{
    startSession(SessionOptions::screen(1600, 1200));
    launchCorvane();
    ASSERT_TRUE(settlesAt({0, 0, 910, 780}));
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));

    // Another program owns the clipboard with a puzzle as a web page gives it: a title,
    // the grid with box lines, a rating.
    TempFile page("corvane-page");
    {
        std::ofstream text(page.path());
        text << "Daily puzzle, 15 December\r\n\r\n";
        for (int aRow = 0; aRow < 9; ++aRow) {
            if (aRow == 3 || aRow == 6)
                text << "------+-------+------\r\n";
            for (int aCol = 0; aCol < 9; ++aCol) {
                if (aCol == 3 || aCol == 6)
                    text << "| ";
                text << test::kPuzzle[static_cast<std::size_t>(aRow * 9 + aCol)] << ' ';
            }
            text << "\r\n";
        }
        text << "Rating: 2.5\r\n";
    }
    Process owner = session().launch({"xclip", "-selection", "clipboard", "-i", page.path()});
    ASSERT_TRUE(waitUntil([&] { return clipboardText().rfind("Daily puzzle", 0) == 0; }, 5s));

    input().key("ctrl+v");
    const Board puzzle = test::boardFrom(test::kPuzzle);
    ASSERT_TRUE(boardShows(puzzle));

    // Copied out, the board is the line that puzzle sites read.
    input().key("ctrl+c");
    EXPECT_TRUE(waitUntil([&] { return clipboardText() == test::kPuzzle + "\n"; }, 5s))
        << clipboardText();

    const Point clr = clientPoint(kClr.centre());
    input().click(clr.x, clr.y);
    ASSERT_TRUE(boardShows(Board()));
    // CLR moved the focus to its button; the shortcut works there too.
    input().key("ctrl+z");
    EXPECT_TRUE(boardShows(puzzle));
    input().key("ctrl+y");
    EXPECT_TRUE(boardShows(Board()));
    EXPECT_TRUE(corvane().running());
}

} // namespace
} // namespace corvane::e2e
