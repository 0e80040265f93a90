// board_look_test.cpp: a real puzzle typed into the running program, GET twice, and every cell checked on screen.
#include "corvane_fixture.h"

#include "board_text.h"
#include "candidate_pass.h"

#include <string>

namespace corvane::e2e {
namespace {

constexpr Point kGet{67, 27};
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSelected = 0xB0E0FF; // rgb(176, 224, 255)
constexpr std::uint32_t kThinLine = 0xF0F0F0;
constexpr std::uint32_t kBlack = 0x000000;

enum class Print { Blank, Large, Small };

const char *toString(Print print)
{
    switch (print) {
    case Print::Blank: return "blank";
    case Print::Large: return "large print";
    case Print::Small: return "small print";
    }
    return "?";
}

// What a cell must show for the board's state: candidates in small print while it has
// some and is not a given, else its text in large print, else nothing.
Print expectedPrint(const Board &board, int aCol, int aRow)
{
    if (!board.atai(aCol, aRow).empty() && !board.isGiven(aCol, aRow))
        return Print::Small;
    return board.cell(aCol, aRow).empty() ? Print::Blank : Print::Large;
}

// The board's geometry on screen, from the client area as the window lays it out.
struct BoardOnScreen {
    int x0 = 0; // root position of the grid's client area
    int y0 = 0;
    int colW = 0;
    int rowH = 0;

    int left(int aCol) const { return x0 + aCol * (colW + 1); }
    int top(int aRow) const { return y0 + aRow * (rowH + 1); }

    // Dark pixels of a horizontal band of a cell, rows [from, to) of the cell, three
    // pixels clear of its left and right edges and their heavy lines.
    int darkPixels(const Screenshot &shot, int aCol, int aRow, int from, int to) const
    {
        int dark = 0;
        for (int y = top(aRow) + from; y < top(aRow) + to; ++y)
            for (int x = left(aCol) + 3; x < left(aCol) + colW - 3; ++x)
                dark += (shot.pixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
        return dark;
    }

    Print print(const Screenshot &shot, int aCol, int aRow) const
    {
        // The large print sits around the middle; the candidate strip is the bottom third,
        // its line starting at the strip's top.
        const int stripTop = rowH - rowH / 3;
        const bool upper = darkPixels(shot, aCol, aRow, 3, stripTop - 2) > 0;
        const bool strip = darkPixels(shot, aCol, aRow, stripTop + 1, rowH - 3) > 0;
        if (upper)
            return Print::Large;
        return strip ? Print::Small : Print::Blank;
    }
};

class BoardLook : public CorvaneE2E {};

TEST_F(BoardLook, TypedPuzzleAfterTwoGetsMatchesTheModelCellByCell)
{
    startSession(SessionOptions::screen(1600, 1200));
    launchCorvane();
    ASSERT_TRUE(settlesAt({0, 0, 910, 780}));
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));

    const std::string &puzzle = test::kPuzzle;
    typePuzzle(puzzle);
    const Point get = clientPoint(kGet.x, kGet.y);
    input().click(get.x, get.y);
    input().click(get.x, get.y);

    Board model = test::boardFrom(puzzle);
    runCandidatePass(model);
    runCandidatePass(model);
    constexpr int selCol = 0;
    constexpr int selRow = 8; // where Home left the selection in the last row

    const Rect c = client();
    BoardOnScreen board{c.x + 134 + 2, c.y + 2, (c.width - 134 - 4 - 10) / 9,
                        (c.height - 24 - 4 - 10) / 9};
    // The cells settle once both passes are painted.
    Screenshot shot = Screenshot::take(display(), c);
    waitUntil(
        [&] {
            shot = Screenshot::take(display(), c);
            for (int aCol = 0; aCol < 9; ++aCol)
                for (int aRow = 0; aRow < 9; ++aRow)
                    if (board.print(shot, aCol, aRow) != expectedPrint(model, aCol, aRow))
                        return false;
            return true;
        },
        10s);
    shot.savePpm("board_after_two_gets.ppm");

    for (int aCol = 0; aCol < 9; ++aCol) {
        for (int aRow = 0; aRow < 9; ++aRow) {
            EXPECT_STREQ(toString(board.print(shot, aCol, aRow)), toString(expectedPrint(model, aCol, aRow)))
                << "cell " << aCol << "," << aRow;
            // Background, four pixels in from the cell's corner: clear of every line.
            const std::uint32_t background = (aCol == selCol && aRow == selRow) ? kSelected : kWhite;
            EXPECT_EQ(shot.pixel(board.left(aCol) + 4, board.top(aRow) + 4), background)
                << "cell " << aCol << "," << aRow;
        }
    }

    // Lines, sampled in the middle of each row: heavy on the frame and the box borders,
    // thin and very light grey between the other columns.
    const int blockRight = board.x0 + 9 * (board.colW + 1);
    for (int aRow = 0; aRow < 9; ++aRow) {
        const int y = board.top(aRow) + 3;
        EXPECT_EQ(shot.pixel(board.x0, y), kBlack);
        EXPECT_EQ(shot.pixel(board.x0 + 1, y), kBlack);
        EXPECT_EQ(shot.pixel(blockRight - 2, y), kBlack);
        EXPECT_EQ(shot.pixel(blockRight - 1, y), kBlack);
        for (const int box : {3, 6}) {
            for (const int dx : {-1, 0, 1})
                EXPECT_EQ(shot.pixel(board.left(box) + dx, y), kBlack) << "row " << aRow << " box " << box;
        }
        for (const int aCol : {0, 1, 3, 4, 6, 7}) {
            if (aRow == selRow && aCol == selCol)
                continue;
            EXPECT_EQ(shot.pixel(board.left(aCol) + board.colW, y), kThinLine) << aCol << "," << aRow;
        }
    }
}

} // namespace
} // namespace corvane::e2e
