// board_checks_test.cpp: repeated digits, cells with no candidate, filled count and solved.
#include "board_checks.h"
#include "board_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvane {
namespace {

// test::kSolution with single cells replaced: {reading-order index, character}.
std::string edited(std::initializer_list<std::pair<int, char>> edits)
{
    std::string cells = test::kSolution;
    for (const auto &[i, ch] : edits)
        cells[i] = ch;
    return cells;
}

struct ProblemCase {
    const char *name;
    std::string cells;
    std::optional<Problem> expected;
};

void PrintTo(const ProblemCase &c, std::ostream *os)
{
    *os << c.name;
}

class FirstProblemTest : public testing::TestWithParam<ProblemCase> {};

TEST_P(FirstProblemTest, FindsTheFirstProblem)
{
    const Board board = test::boardFrom(GetParam().cells);
    EXPECT_EQ(firstProblem(board), GetParam().expected);
}

const std::string kEmpty(81, '.');

INSTANTIATE_TEST_SUITE_P(
    Boards, FirstProblemTest,
    testing::Values(
        ProblemCase{"Empty", kEmpty, std::nullopt},
        ProblemCase{"Solved", test::kSolution, std::nullopt},
        ProblemCase{"SolvedWithHoles", edited({{0, '.'}, {40, '.'}, {80, '.'}}), std::nullopt},
        // Row 3 (from 0) gets a second 7 at column 0, which also repeats in column 0 and
        // box 3: the row is reported first.
        ProblemCase{"RowBeforeColumnAndBox", edited({{27, '7'}}), Repeat{Unit::Row, 3, u'7', 2}},
        // Row 0 already has a 9 at column 7; two more make three.
        ProblemCase{"RowWithThree", edited({{0, '9'}, {1, '9'}}), Repeat{Unit::Row, 0, u'9', 3}},
        ProblemCase{"ColumnOnly",
                    std::string("1........") + "........." + "........." + "1........" + std::string(45, '.'),
                    Repeat{Unit::Column, 0, u'1', 2}},
        ProblemCase{"BoxOnly",
                    std::string("1........") + ".1......." + std::string(63, '.'),
                    Repeat{Unit::Box, 0, u'1', 2}},
        ProblemCase{"BoxNumbersInReadingOrder",
                    std::string(27, '.') + std::string(".........") + "......5.." + ".......5." + std::string(27, '.'),
                    Repeat{Unit::Box, 5, u'5', 2}},
        // Column 0 holds 1..4, row 0 holds 5..8 and the box adds 9: (0, 0) is dead.
        ProblemCase{"DeadCell",
                    std::string(".5678....") + "19......." + "2........" + "3........" + "4........" + std::string(36, '.'),
                    DeadCell{0, 0}},
        // A repeat anywhere comes before a dead cell.
        ProblemCase{"RepeatBeforeDeadCell",
                    std::string(".5678....") + "19......." + "2........" + "3........" + "4........" + std::string(27, '.') + "......9.9",
                    Repeat{Unit::Row, 8, u'9', 2}}),
    [](const testing::TestParamInfo<ProblemCase> &info) { return info.param.name; });

TEST(BoardChecks, OnlySingleDigitsCountAsFilled)
{
    Board board;
    board.setCell(0, 0, u"5");
    board.setCell(1, 0, u"0");
    board.setCell(2, 0, u"55");
    board.setCell(3, 0, u"\uFF15"); // full-width 5
    EXPECT_EQ(filledCount(board), 1);
    EXPECT_FALSE(firstProblem(board).has_value()); // "55" is not a second 5
}

TEST(BoardChecks, SolvedNeedsEveryCellAndNoRepeat)
{
    EXPECT_TRUE(isSolved(test::boardFrom(test::kSolution)));
    EXPECT_EQ(filledCount(test::boardFrom(test::kSolution)), 81);
    EXPECT_FALSE(isSolved(test::boardFrom(edited({{40, '.'}}))));
    EXPECT_EQ(filledCount(test::boardFrom(edited({{40, '.'}}))), 80);
    // Full but wrong: a second 6 in row 0.
    EXPECT_FALSE(isSolved(test::boardFrom(edited({{0, '6'}}))));
}

} // namespace
} // namespace corvane
