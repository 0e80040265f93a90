// board_test.cpp: the three stores, their coordinates, cell-write reports and CLR.
#include "board.h"
#include "board_text.h"
#include "candidate_pass.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace corvane {
namespace {

using Writes = std::vector<std::pair<int, int>>;


void expectAllClear(const Board &board)
{
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            EXPECT_EQ(board.cell(aCol, aRow), u"") << aCol << "," << aRow;
            EXPECT_EQ(board.atai(aCol, aRow), u"") << aCol << "," << aRow;
            EXPECT_EQ(board.mon(aCol, aRow), 0) << aCol << "," << aRow;
        }
    }
}

// The CLR command as the window runs it: cells and candidates first, then the marks.
void clr(Board &board)
{
    // Only this call reports cells; clearMarks() reports none, which is why ClrTest expects 81
    // writes and not 162.
    board.clearGrid();
    board.clearMarks();
}

TEST(CellIndex, IsColumnMajor)
{
    EXPECT_EQ(cellIndex(0, 0), 0);
    EXPECT_EQ(cellIndex(0, 8), 8);
    EXPECT_EQ(cellIndex(1, 0), 9);
    // 2 * 9 + 7 = 25; counted row by row it would be 65.
    EXPECT_EQ(cellIndex(2, 7), 25);
    EXPECT_EQ(cellIndex(8, 8), 80);
}

TEST(Board, StartsEmpty)
{
    expectAllClear(Board());
}

TEST(Board, StoresAreIndependentPerCell)
{
    Board board;
    board.setCell(2, 7, u"4");
    board.setAtai(2, 7, u"48");
    board.setMon(2, 7, kMarkSet);
    EXPECT_EQ(board.cell(2, 7), u"4");
    // The same numbers swapped name another cell, so a store that mixed up column and row would
    // show here.
    EXPECT_EQ(board.cell(7, 2), u"");
    EXPECT_EQ(board.atai(7, 2), u"");
    EXPECT_EQ(board.mon(7, 2), 0);
    EXPECT_EQ(board.atai(2, 7), u"48");
    EXPECT_EQ(board.mon(2, 7), -1);
}

TEST(Board, AnyNonZeroMarkReadsAsSet)
{
    Board board;
    // Neither kMarkSet, which is -1, nor zero: isGiven() must test for non-zero and not compare
    // with kMarkSet.
    board.setMon(4, 4, 1);
    EXPECT_TRUE(board.isGiven(4, 4));
    board.setMon(4, 4, kMarkClear);
    EXPECT_FALSE(board.isGiven(4, 4));
}

TEST(Board, EveryCellWriteIsReported)
{
    Board board;
    Writes writes;
    board.setCellObserver([&](int aCol, int aRow) { writes.emplace_back(aCol, aRow); });
    board.setCell(3, 5, u"9");
    board.setCell(3, 5, u"9"); // the same text again still asks for a repaint
    // Writes to candidates and marks reach the observer in no way, so the list below holds just
    // the two cell writes.
    board.setAtai(1, 1, u"12");
    board.setMon(1, 1, kMarkSet);
    EXPECT_EQ(writes, (Writes{{3, 5}, {3, 5}}));
}

struct ClrCase {
    const char *name;
    // A plain function pointer, so the lambdas in the cases cannot capture anything.
    void (*prepare)(Board &);
};

void PrintTo(const ClrCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClrTest : public testing::TestWithParam<ClrCase> {};

TEST_P(ClrTest, ReturnsEveryStoreToTheStartAndRepaintsRowByRow)
{
    Board board;
    GetParam().prepare(board);

    Writes writes;
    // Attached after prepare(), so that the writes which set up the board are not counted.
    board.setCellObserver([&](int aCol, int aRow) { writes.emplace_back(aCol, aRow); });
    clr(board);

    expectAllClear(board);
    // Stops the test on a wrong count, since the loop below indexes writes up to 80. Cells that
    // were already empty are reported too, as the AlreadyEmpty case shows.
    ASSERT_EQ(writes.size(), 81u);
    // The column changes fastest: write 12 must be column 3, row 1. This is reading order, unlike
    // the column-major order of cellIndex().
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(writes[i], std::make_pair(i % 9, i / 9)) << "write " << i;
}

INSTANTIATE_TEST_SUITE_P(
    FromSeveralStates, ClrTest,
    testing::Values(
        ClrCase{"AlreadyEmpty", [](Board &) {}},
        ClrCase{"TypedDigitsOnly",
                [](Board &b) {
                    b.setCell(0, 0, u"5");
                    b.setCell(8, 8, u"1");
                }},
        ClrCase{"AfterTwoPasses",
                [](Board &b) {
                    test::loadCells(b, "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
                    runCandidatePass(b);
                    runCandidatePass(b);
                }},
        // A cell marked by a pass and emptied by the keyboard afterwards keeps its mark
        // until CLR.
        ClrCase{"MarkedCellEmptiedLater",
                [](Board &b) {
                    b.setCell(2, 7, u"6");
                    runCandidatePass(b);
                    b.setCell(2, 7, u"");
                }},
        ClrCase{"ForeignValues",
                [](Board &b) {
                    b.setCell(4, 4, u"xyz");
                    b.setAtai(4, 4, u"13");
                    // A mark other than kMarkSet and kMarkClear, which CLR must also return to 0.
                    b.setMon(4, 4, 7);
                }}),
    [](const testing::TestParamInfo<ClrCase> &info) { return info.param.name; });

} // namespace
} // namespace corvane
