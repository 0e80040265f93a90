// puzzle_layers_test.cpp: a real puzzle solved by repeated GETs, checked layer by layer.
#include "board.h"
#include "board_text.h"
#include "candidate_pass.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <utility>

namespace corvane {
namespace {

// An independent oracle: the empty cells that have exactly one candidate, by 9-bit
// masks over the digits of the cell's column, row and box.
std::set<std::pair<int, int>> singles(const std::string &cells)
{
    auto digitAt = [&](int aCol, int aRow) { return cells[aRow * 9 + aCol]; };
    std::set<std::pair<int, int>> out;
    for (int aCol = 0; aCol < 9; ++aCol) {
        for (int aRow = 0; aRow < 9; ++aRow) {
            if (digitAt(aCol, aRow) != '.')
                continue;
            unsigned seen = 0;
            for (int i = 0; i < 9; ++i) {
                for (const char d : {digitAt(aCol, i), digitAt(i, aRow),
                                     digitAt(aCol / 3 * 3 + i / 3, aRow / 3 * 3 + i % 3)}) {
                    if (d != '.')
                        seen |= 1u << (d - '1');
                }
            }
            if (std::popcount(~seen & 0x1FFu) == 1)
                out.emplace(aCol, aRow);
        }
    }
    return out;
}

TEST(PuzzleLayers, RepeatedPassesSolveTheBoardOneLayerAtATime)
{
    Board board = test::boardFrom(test::kPuzzle);
    int layers = 0;
    while (test::cellsOf(board) != test::kSolution) {
        ASSERT_LT(++layers, 81) << "no progress";
        const std::string before = test::cellsOf(board);
        const auto expected = singles(before);
        ASSERT_FALSE(expected.empty()) << "stuck at layer " << layers;

        const PassResult result = runCandidatePass(board);
        EXPECT_EQ(result.placed, static_cast<int>(expected.size()));

        const std::string after = test::cellsOf(board);
        for (int aCol = 0; aCol < 9; ++aCol) {
            for (int aRow = 0; aRow < 9; ++aRow) {
                const int i = aRow * 9 + aCol;
                const bool wasFilled = before[i] != '.';
                // Everything filled before the pass is now a given and unchanged.
                EXPECT_EQ(board.isGiven(aCol, aRow), wasFilled) << aCol << "," << aRow;
                if (wasFilled) {
                    EXPECT_EQ(after[i], before[i]);
                } else if (expected.count({aCol, aRow})) {
                    EXPECT_EQ(after[i], test::kSolution[i]) << "layer " << layers;
                    EXPECT_EQ(board.atai(aCol, aRow), board.cell(aCol, aRow));
                } else {
                    EXPECT_EQ(after[i], '.');
                    EXPECT_GE(board.atai(aCol, aRow).size(), 2u);
                    EXPECT_NE(board.atai(aCol, aRow).find(static_cast<char16_t>(test::kSolution[i])),
                              Candidates::npos);
                }
            }
        }
    }
    EXPECT_GE(layers, 2);

    // Solved: the next pass only marks the last layer; the one after changes nothing.
    EXPECT_EQ(runCandidatePass(board).placed, 0);
    const Board settled = board;
    EXPECT_EQ(runCandidatePass(board).placed, 0);
    EXPECT_TRUE(board == settled);
    for (int aCol = 0; aCol < 9; ++aCol) {
        for (int aRow = 0; aRow < 9; ++aRow)
            EXPECT_TRUE(board.isGiven(aCol, aRow));
    }
}

} // namespace
} // namespace corvane
