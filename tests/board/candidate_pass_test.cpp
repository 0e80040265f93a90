// candidate_pass_test.cpp: the three searches and one run of the candidate pass on small boards.
#include "board.h"
#include "board_text.h"
#include "candidate_pass.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace corvane {
namespace {

// A board with digits down column 4 and along row 2, so the column and row searches
// see different digits.
const char *const kCross =
    ". . . . 1 . . . ."
    ". . . . . . . . ."
    "9 8 . . 7 . . 6 ."
    ". . . . 2 . . . ."
    ". . . . . . . . ."
    ". . . . 3 . . . ."
    ". . . . . . . . ."
    ". . . . 4 . . . ."
    ". . . . . . . . .";

struct SearchCase {
    const char *name;
    Candidates (*search)(const Board &, Candidates, int, int);
    Candidates S;
    int gyo;
    int retu;
    Candidates expected;
};

void PrintTo(const SearchCase &c, std::ostream *os)
{
    *os << c.name;
}

class SearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, RemovesTheVisitedDigits)
{
    const SearchCase &c = GetParam();
    const Board board = test::boardFrom(kCross);
    const Candidates original = c.S;
    EXPECT_EQ(c.search(board, c.S, c.gyo, c.retu), c.expected);
    EXPECT_EQ(c.S, original);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SearchTest,
    testing::Values(
        SearchCase{"ColumnOrdered", gyo_srh, u"123456789", 4, 0, u"5689"},
        SearchCase{"ColumnIgnoresRetu", gyo_srh, u"123456789", 4, 8, u"5689"},
        SearchCase{"ColumnUnordered", gyo_srh, u"987654321", 4, 0, u"9865"},
        SearchCase{"ColumnEmptyS", gyo_srh, u"", 4, 0, u""},
        SearchCase{"ColumnWithoutDigits", gyo_srh, u"123456789", 3, 0, u"123456789"},
        // Each visit deletes one occurrence: the 7 of row 2 takes only the first of two.
        SearchCase{"ColumnRepeatedInS", gyo_srh, u"7177", 4, 0, u"77"},
        SearchCase{"RowOrdered", retu_srh, u"123456789", 0, 2, u"12345"},
        SearchCase{"RowIgnoresGyo", retu_srh, u"123456789", 8, 2, u"12345"},
        SearchCase{"RowUnordered", retu_srh, u"96385", 0, 2, u"35"},
        SearchCase{"RowEmptyS", retu_srh, u"", 0, 2, u""},
        SearchCase{"BoxTopLeft", grp_srh, u"123456789", 1, 1, u"1234567"},
        SearchCase{"BoxTopMiddle", grp_srh, u"123456789", 5, 0, u"2345689"},
        SearchCase{"BoxMiddleMiddle", grp_srh, u"123456789", 3, 4, u"1456789"},
        SearchCase{"BoxOfEmptyCells", grp_srh, u"123456789", 8, 8, u"123456789"}),
    [](const testing::TestParamInfo<SearchCase> &info) { return info.param.name; });

// One digit alone on the board is removed by the box search exactly for the cells of
// its own box: this walks every band of both coordinates.
TEST(GrpSrh, EveryCellFindsExactlyItsOwnBox)
{
    for (int dCol = 0; dCol < 9; ++dCol) {
        for (int dRow = 0; dRow < 9; ++dRow) {
            Board board;
            board.setCell(dCol, dRow, u"5");
            for (int gyo = 0; gyo < 9; ++gyo) {
                for (int retu = 0; retu < 9; ++retu) {
                    const bool sameBox = gyo / 3 == dCol / 3 && retu / 3 == dRow / 3;
                    EXPECT_EQ(grp_srh(board, u"123456789", gyo, retu),
                              sameBox ? u"12346789" : u"123456789")
                        << "digit at " << dCol << "," << dRow << " searched from " << gyo << "," << retu;
                }
            }
        }
    }
}

// The box is walked column by column. Two-character texts make the order visible:
// "23" removes the 2 of "123" only when "12" has not taken the 1 first.
TEST(GrpSrh, VisitsColumnByColumn)
{
    Board board;
    board.setCell(1, 0, u"12");
    board.setCell(0, 2, u"23"); // visited before (1, 0): column 0 comes first
    EXPECT_EQ(grp_srh(board, u"123", 0, 0), u"13");
}

TEST(Searches, AnEmptyTextRemovesNothing)
{
    const Board empty;
    EXPECT_EQ(gyo_srh(empty, u"123", 0, 0), u"123");
    EXPECT_EQ(retu_srh(empty, u"123", 0, 0), u"123");
    EXPECT_EQ(grp_srh(empty, u"123", 0, 0), u"123");
}

TEST(Searches, ALongerTextLosesOneCharacterWhereItIsFound)
{
    Board board;
    board.setCell(0, 5, u"45");
    EXPECT_EQ(gyo_srh(board, u"123456789", 0, 0), u"12356789");
}

// ---- the pass ----------------------------------------------------------------------

struct WriteLog {
    std::vector<std::pair<int, int>> writes;
    void attach(Board &board)
    {
        board.setCellObserver([this](int aCol, int aRow) { writes.emplace_back(aCol, aRow); });
    }
};

TEST(CandidatePass, EmptyBoardGivesEveryDigitEverywhereAndRewritesEveryCell)
{
    Board board;
    WriteLog log;
    log.attach(board);
    const PassResult result = runCandidatePass(board);

    EXPECT_EQ(result.placed, 0);
    EXPECT_EQ(log.writes.size(), 81u);
    for (int aCol = 0; aCol < 9; ++aCol) {
        for (int aRow = 0; aRow < 9; ++aRow) {
            EXPECT_EQ(board.atai(aCol, aRow), u"123456789");
            EXPECT_EQ(board.mon(aCol, aRow), 0);
            EXPECT_EQ(board.cell(aCol, aRow), u"");
        }
    }
}

TEST(CandidatePass, FullBoardMarksEverythingAndWritesNothing)
{
    Board board = test::boardFrom(test::kSolution);
    WriteLog log;
    log.attach(board);
    EXPECT_EQ(runCandidatePass(board).placed, 0);
    EXPECT_TRUE(log.writes.empty());
    for (int aCol = 0; aCol < 9; ++aCol) {
        for (int aRow = 0; aRow < 9; ++aRow) {
            EXPECT_EQ(board.mon(aCol, aRow), -1);
            EXPECT_EQ(board.atai(aCol, aRow), u"");
        }
    }
    EXPECT_EQ(test::cellsOf(board), test::kSolution);
}

TEST(CandidatePass, OneMissingCellReceivesItsDigit)
{
    std::string puzzle = test::kSolution;
    puzzle[4 * 9 + 6] = '.'; // column 6, row 4 held 7
    Board board = test::boardFrom(puzzle);
    WriteLog log;
    log.attach(board);

    EXPECT_EQ(runCandidatePass(board).placed, 1);
    EXPECT_EQ(board.atai(6, 4), u"7");
    EXPECT_EQ(board.cell(6, 4), u"7");
    EXPECT_EQ(board.mon(6, 4), 0); // placed, not yet a given
    EXPECT_EQ(board.mon(5, 4), -1);
    EXPECT_EQ(log.writes, (std::vector<std::pair<int, int>>{{6, 4}}));
}

TEST(CandidatePass, CellWithNoCandidateGetsAnEmptyEntryAndIsNotWritten)
{
    // Column 0 holds 1..4, row 0 holds 5..8 and the box adds 9: nothing is left for (0, 0).
    Board board = test::boardFrom(
        ". 5 6 7 8 . . . ."
        "1 9 . . . . . . ."
        "2 . . . . . . . ."
        "3 . . . . . . . ."
        "4 . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . .");
    board.setAtai(0, 0, u"37"); // an older entry is replaced by the empty one
    WriteLog log;
    log.attach(board);
    runCandidatePass(board);

    EXPECT_EQ(board.atai(0, 0), u"");
    EXPECT_EQ(board.cell(0, 0), u"");
    for (const auto &w : log.writes)
        EXPECT_NE(w, std::make_pair(0, 0));
}

TEST(CandidatePass, CandidatesComeFromTheBoardAsItWasWhenThePassBegan)
{
    // Both ends of row 0 are left with only 9, on a board that already breaks the rules
    // once they are filled: the first 9 written removes nothing in the same pass.
    Board twin = test::boardFrom(
        ". 1 2 3 4 5 6 7 ."
        "8 . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . 8");
    // (0, 0) lacks 8 by its column and (8, 0) lacks 8 by its column: each is left with 9.
    EXPECT_EQ(runCandidatePass(twin).placed, 2);
    EXPECT_EQ(twin.cell(0, 0), u"9");
    EXPECT_EQ(twin.cell(8, 0), u"9");
}

TEST(CandidatePass, SearchOrderDoesNotMatterForDigitsSeenThreeTimes)
{
    // The 5 stands in the column, the row and the box of (1, 1).
    Board board = test::boardFrom(
        ". . 5 . . . . . ."
        ". . . . . . . 5 ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". 5 . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . ."
        ". . . . . . . . .");
    runCandidatePass(board);
    EXPECT_EQ(board.atai(1, 1), u"12346789");
}

// ---- a second pass and the user's edits in between ---------------------------------

const char *const kEightInRow =
    "1 2 3 4 5 6 7 8 ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . .";

TEST(CandidatePass, SecondPassPromotesPlacedDigitsAndGoesOneLayerFurther)
{
    Board board = test::boardFrom(kEightInRow);
    EXPECT_EQ(runCandidatePass(board).placed, 1);
    EXPECT_EQ(board.cell(8, 0), u"9");
    EXPECT_EQ(board.mon(8, 0), 0);
    EXPECT_EQ(board.atai(6, 1), u"1234569"); // column 6 holds 7, its box 7 and 8

    EXPECT_EQ(runCandidatePass(board).placed, 0);
    EXPECT_EQ(board.mon(8, 0), -1);
    EXPECT_EQ(board.cell(8, 0), u"9");
    EXPECT_EQ(board.atai(8, 0), u"9"); // kept: the cell was not empty at the second pass
    EXPECT_EQ(board.atai(6, 1), u"123456"); // the box now holds the 9 too
}

TEST(CandidatePass, APassThatPlacesNothingChangesNoStore)
{
    Board board = test::boardFrom(kEightInRow);
    runCandidatePass(board);
    runCandidatePass(board);
    const Board before = board;
    EXPECT_EQ(runCandidatePass(board).placed, 0);
    EXPECT_TRUE(board == before);
}

TEST(CandidatePass, DigitTypedIntoACandidateCellIsKeptAndBecomesAGiven)
{
    Board board = test::boardFrom(kEightInRow);
    runCandidatePass(board);
    ASSERT_EQ(board.atai(4, 4), u"12346789"); // only the 5 of its column is seen
    board.setCell(4, 4, u"7");

    runCandidatePass(board);
    EXPECT_EQ(board.cell(4, 4), u"7");
    EXPECT_EQ(board.mon(4, 4), -1);
    EXPECT_EQ(board.atai(4, 4), u"12346789"); // stale entry, no longer shown: the cell is a given
    EXPECT_EQ(board.atai(4, 3), u"1234689"); // its column and box now hold the typed 7
}

TEST(CandidatePass, DigitTypedOverAPlacedDigitIsKept)
{
    Board board = test::boardFrom(kEightInRow);
    runCandidatePass(board);
    ASSERT_EQ(board.cell(8, 0), u"9");
    board.setCell(8, 0, u"3");

    runCandidatePass(board);
    EXPECT_EQ(board.cell(8, 0), u"3");
    EXPECT_EQ(board.mon(8, 0), -1);
}

TEST(CandidatePass, MarkedCellEmptiedByTheUserIsRecomputedAndKeepsItsMark)
{
    Board board = test::boardFrom(kEightInRow);
    runCandidatePass(board);
    runCandidatePass(board);
    board.setCell(8, 0, u"");

    EXPECT_EQ(runCandidatePass(board).placed, 1);
    EXPECT_EQ(board.atai(8, 0), u"9");
    EXPECT_EQ(board.cell(8, 0), u"9");
    EXPECT_EQ(board.mon(8, 0), -1);
}

} // namespace
} // namespace corvane
