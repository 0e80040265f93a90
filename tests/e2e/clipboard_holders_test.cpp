// clipboard_holders_test.cpp: pastes from holders of the clipboard as they behave: one that never answers, one with HTML alone, the primary selection, megabytes in pieces.
#include "corvane_fixture.h"

#include "accessibility.h"
#include "board_on_screen.h"
#include "board_text.h"
#include "buttons.h"
#include "temp_file.h"
#include "wait_until.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace corvane::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration_cast;
using std::chrono::milliseconds;


// The classic puzzle as a web page's table: styles, a caption, a cell with a
// non-breaking space or nothing for each empty one.
std::string htmlTable()
{
    std::string html = "<meta charset=\"utf-8\"><style>td{width:2em;border:1px solid}</style>"
                       "<table class=\"sudoku\"><caption>Daily puzzle</caption><tbody>";
    for (int aRow = 0; aRow < 9; ++aRow) {
        html += "<tr>";
        for (int aCol = 0; aCol < 9; ++aCol) {
            const char cell = test::kPuzzle[static_cast<std::size_t>(aRow * 9 + aCol)];
            html += cell == '.' ? ((aRow + aCol) % 2 ? "<td>&nbsp;</td>" : "<td></td>")
                                : "<td class=\"given\"><b>" + std::string(1, cell) + "</b></td>";
        }
        html += "</tr>";
    }
    return html + "</tbody></table><p>Rating: 2.5</p>";
}

class ClipboardHolders : public CorvaneE2E {
protected:
    void SetUp() override
    {
        startSession(SessionOptions::screen(1600, 1200));
        // The status line is read as a screen reader reads it.
        m_bus = std::make_unique<AccessibilityBus>(session().runtimeDir(), session().environment());
        launchCorvane({.env = m_bus->environment()});
        ASSERT_TRUE(settlesAt({0, 0, 910, 780}));
        ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));
    }

    void TearDown() override
    {
        CorvaneE2E::TearDown();
        m_bus.reset();
    }

    std::string statusLine()
    {
        const auto names = m_bus->namesOf(corvane().pid(), "status bar");
        return names.empty() ? std::string() : names.front();
    }

    // A program holding `selection` ("CLIPBOARD", "PRIMARY") with `text` as `type`.
    Process hold(const std::string &selection, const std::string &text, const std::string &type = "UTF8_STRING")
    {
        m_files.push_back(std::make_unique<TempFile>("corvane-held"));
        std::ofstream(m_files.back()->path(), std::ios::binary) << text;
        Process holder = session().launch({"xclip", "-selection", selection == "PRIMARY" ? "primary" : "clipboard",
                                           "-t", type, "-i", m_files.back()->path()});
        awaitHolder(selection);
        return holder;
    }

    void awaitHolder(const std::string &selection)
    {
        const Atom atom = XInternAtom(display(), selection.c_str(), False);
        ASSERT_TRUE(waitUntil([&] { return XGetSelectionOwner(display(), atom) != None; }, 5s))
            << "nobody took " << selection;
    }

    bool shows(const Board &board, std::chrono::milliseconds timeout = 10s)
    {
        const BoardOnScreen cells = BoardOnScreen::forClient(client());
        return waitUntil([&] { return cells.shows(Screenshot::take(display(), client()), board); }, timeout);
    }

private:
    std::unique_ptr<AccessibilityBus> m_bus;
    std::vector<std::unique_ptr<TempFile>> m_files;
};

// Qt would wait for a silent holder inside the key's handler, 5 s a format, while the
// window neither repaints nor takes keys.
TEST_F(ClipboardHolders, ASilentHolderNeitherStopsTheWindowNorHoldsThePasteLong)
{
    Process holder = session().launch({SILENT_HOLDER});
    awaitHolder("CLIPBOARD");

    const auto pressed = Clock::now();
    input().key("ctrl+v");
    input().key("5");
    Board typed;
    typed.setCell(0, 0, u"5");
    ASSERT_TRUE(shows(typed, 15s)) << "the digit typed after Ctrl+V never showed";
    const auto typedAfter = duration_cast<milliseconds>(Clock::now() - pressed);
    EXPECT_LT(typedAfter, 1s) << "the window stood still while it waited: the digit showed after "
                              << typedAfter.count() << " ms";
    const std::string silent = "Nothing pasted: the program holding the clipboard did not answer";
    ASSERT_TRUE(waitUntil([&] { return statusLine() == silent; }, 5s)) << statusLine();
    const auto saidAfter = duration_cast<milliseconds>(Clock::now() - pressed);
    std::cout << "digit on screen after " << typedAfter.count() << " ms, the holder's silence said after "
              << saidAfter.count() << " ms\n";
    EXPECT_LT(saidAfter, 2s) << "the paste waited too long";
    EXPECT_TRUE(shows(typed, 0ms)) << "something was pasted after all";
    EXPECT_TRUE(holder.running());
}

TEST_F(ClipboardHolders, AnHtmlTableAloneIsPasted)
{
    const Process holder = hold("CLIPBOARD", htmlTable(), "text/html");
    input().key("ctrl+v");
    EXPECT_TRUE(shows(test::boardFrom(test::kPuzzle)));
    EXPECT_TRUE(waitUntil([&] { return statusLine() == "Pasted a puzzle: 30 digits"; }, 5s)) << statusLine();
}

// The middle button pastes what is selected elsewhere, and the board keeps taking the focus
// from a button with it.
TEST_F(ClipboardHolders, MiddleClickOnTheBoardPastesThePrimarySelection)
{
    const Point get = clientPoint(kGet.centre());
    input().click(get.x, get.y);
    const Process holder = hold("PRIMARY", "Puzzle 12: " + test::kPuzzle + "\n");
    const Rect board = client();
    input().click(board.x + board.width / 2, board.y + board.height / 2, 2);
    const Board puzzle = test::boardFrom(test::kPuzzle);
    ASSERT_TRUE(shows(puzzle));
    EXPECT_TRUE(waitUntil([&] { return statusLine() == "Pasted a puzzle: 30 digits"; }, 5s)) << statusLine();

    input().key("4");
    Board typed = puzzle;
    typed.setCell(0, 0, u"4");
    EXPECT_TRUE(shows(typed));
}

// Megabytes come in pieces (INCR); only the part a paste reads is taken.
TEST_F(ClipboardHolders, APuzzleAtTheHeadOfMegabytesIsPasted)
{
    std::string text = test::kPuzzle + "\n";
    while (text.size() < (std::size_t{5} << 20))
        text += "Solvers' notes, page after page of them, no digit in any line.\n";
    const Process holder = hold("CLIPBOARD", text);
    const auto pressed = Clock::now();
    input().key("ctrl+v");
    ASSERT_TRUE(shows(test::boardFrom(test::kPuzzle)));
    std::cout << "5 MB clipboard pasted within " << duration_cast<milliseconds>(Clock::now() - pressed).count()
              << " ms\n";
    EXPECT_TRUE(waitUntil([&] { return statusLine() == "Pasted a puzzle: 30 digits"; }, 5s)) << statusLine();
}

} // namespace
} // namespace corvane::e2e
