// board_look_test.cpp: a real puzzle typed into the running program, GET twice, and every cell checked on screen.
#include "corvane_fixture.h"

#include "board_on_screen.h"
#include "board_text.h"
#include "buttons.h"
#include "candidate_pass.h"

#include <string>

namespace corvane::e2e {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSelected = 0xB0E0FF; // rgb(176, 224, 255)
constexpr std::uint32_t kThinLine = 0xF0F0F0;
constexpr std::uint32_t kBlack = 0x000000;

class BoardLook : public CorvaneE2E {};

TEST_F(BoardLook, TypedPuzzleAfterTwoGetsMatchesTheModelCellByCell)
{
    startSession(SessionOptions::screen(1600, 1200));
    launchCorvane();
    ASSERT_TRUE(settlesAt({0, 0, 910, 780}));
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));

    const std::string &puzzle = test::kPuzzle;
    typePuzzle(puzzle);
    const Point get = clientPoint(kGet.centre());
    input().click(get.x, get.y);
    input().click(get.x, get.y);

    Board model = test::boardFrom(puzzle);
    runCandidatePass(model);
    runCandidatePass(model);
    constexpr int selCol = 0;
    constexpr int selRow = 8; // where Home left the selection in the last row

    const Rect c = client();
    const BoardOnScreen board = BoardOnScreen::forClient(c);
    // The cells settle once both passes are painted.
    Screenshot shot = Screenshot::take(display(), c);
    waitUntil(
        [&] {
            shot = Screenshot::take(display(), c);
            return board.shows(shot, model);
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
