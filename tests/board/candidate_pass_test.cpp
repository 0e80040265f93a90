// candidate_pass_test.cpp: the three searches and one run of the candidate pass on small boards.
#include "board.h"
#include "board_text.h"
#include "candidate_pass.h"
#include "cell_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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

// ---- layers of the pass on small boards, with the user's edits in between -----------

// One thing done to the board: a pass (GET), the user typing into a cell, or a
// candidate entry left from earlier.
struct Step {
    enum Kind { Pass, Type, OldEntry } kind = Pass;
    int aCol = 0;
    int aRow = 0;
    const char16_t *text = u"";
};
const Step kPass{};
Step type(int aCol, int aRow, const char16_t *text)
{
    return {Step::Type, aCol, aRow, text};
}
Step oldEntry(int aCol, int aRow, const char16_t *candidates)
{
    return {Step::OldEntry, aCol, aRow, candidates};
}

// What one cell holds afterwards: its text, its candidate entry and its mark.
struct CellState {
    int aCol;
    int aRow;
    const char16_t *cell;
    const char16_t *atai;
    GivenMark mon;
};

struct LayerCase {
    const char *name;
    std::string board;       // before the first step, in board_text notation
    std::vector<Step> steps; // the last one is the pass whose result is checked
    int placed;              // by that last pass
    std::vector<CellState> after;
    // The cells that last pass wrote, when the case is about which cells are written.
    std::optional<std::vector<std::pair<int, int>>> written;
    // A cell that last pass must not write.
    std::optional<std::pair<int, int>> unwritten = std::nullopt;
    // Whether the last pass leaves all three stores as they were.
    bool changesNothing = false;
};

void PrintTo(const LayerCase &c, std::ostream *os)
{
    *os << c.name;
}

class Layers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(Layers, GiveTheCandidatesAndDigitsOfTheBoardAsThePassBegan)
{
    const LayerCase &c = GetParam();
    Board board = test::boardFrom(c.board);
    WriteLog log;
    PassResult result;
    Board before;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step &step = c.steps[i];
        if (step.kind == Step::Type) {
            editCell(board, step.aCol, step.aRow, step.text);
            continue;
        }
        if (step.kind == Step::OldEntry) {
            board.setAtai(step.aCol, step.aRow, step.text);
            continue;
        }
        if (i + 1 == c.steps.size())
            log.attach(board);
        before = board;
        result = runCandidatePass(board);
    }
    EXPECT_EQ(result.placed, c.placed);
    for (const CellState &cell : c.after) {
        SCOPED_TRACE("cell (" + std::to_string(cell.aCol) + ", " + std::to_string(cell.aRow) + ")");
        EXPECT_EQ(board.cell(cell.aCol, cell.aRow), cell.cell);
        EXPECT_EQ(board.atai(cell.aCol, cell.aRow), cell.atai);
        EXPECT_EQ(board.mon(cell.aCol, cell.aRow), cell.mon);
    }
    if (c.written) {
        EXPECT_EQ(log.writes, *c.written);
    }
    if (c.changesNothing) {
        EXPECT_TRUE(board == before);
    }
    if (c.unwritten) {
        EXPECT_EQ(std::count(log.writes.begin(), log.writes.end(), *c.unwritten), 0);
    }
}

std::string withoutCell(std::string board, int aCol, int aRow)
{
    board[static_cast<std::size_t>(aRow * kBoardSize + aCol)] = '.';
    return board;
}

const std::string kEightInRow =
    "1 2 3 4 5 6 7 8 ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . ."
    ". . . . . . . . .";

const LayerCase kLayers[] = {
    {"OneMissingCellReceivesItsDigit",
     withoutCell(test::kSolution, 6, 4), // (6, 4) held 7
     {kPass}, 1,
     {{6, 4, u"7", u"7", kMarkClear}, // placed, not yet a given
      {5, 4, u"3", u"", kMarkSet}},
     std::vector<std::pair<int, int>>{{6, 4}}},
    {"CellWithNoCandidateGetsAnEmptyEntryAndIsNotWritten",
     // Column 0 holds 1..4, row 0 holds 5..8 and the box adds 9: nothing is left for
     // (0, 0), whose older entry "37" is replaced by the empty one.
     ". 5 6 7 8 . . . ."
     "1 9 . . . . . . ."
     "2 . . . . . . . ."
     "3 . . . . . . . ."
     "4 . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . .",
     {oldEntry(0, 0, u"37"), kPass}, 0,
     {{0, 0, u"", u"", kMarkClear}},
     std::nullopt, std::pair{0, 0}},
    {"CandidatesComeFromTheBoardAsItWasWhenThePassBegan",
     // Both ends of row 0 are left with only 9, each lacking 8 by its column: the first
     // 9 written removes nothing in the same pass.
     ". 1 2 3 4 5 6 7 ."
     "8 . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . 8",
     {kPass}, 2,
     {{0, 0, u"9", u"9", kMarkClear}, {8, 0, u"9", u"9", kMarkClear}},
     std::nullopt},
    {"SearchOrderDoesNotMatterForDigitsSeenThreeTimes",
     // The 5 stands in the column, the row and the box of (1, 1).
     ". . 5 . . . . . ."
     ". . . . . . . 5 ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". 5 . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . ."
     ". . . . . . . . .",
     {kPass}, 0,
     {{1, 1, u"", u"12346789", kMarkClear}},
     std::nullopt},
    {"FirstPassPlacesTheSingleCandidate",
     kEightInRow, {kPass}, 1,
     {{8, 0, u"9", u"9", kMarkClear},
      {6, 1, u"", u"1234569", kMarkClear}}, // column 6 holds 7, its box 7 and 8
     std::nullopt},
    {"SecondPassPromotesPlacedDigitsAndGoesOneLayerFurther",
     kEightInRow, {kPass, kPass}, 0,
     {{8, 0, u"9", u"9", kMarkSet}, // the entry stays: the cell was not empty
      {6, 1, u"", u"123456", kMarkClear}}, // the box now holds the 9 too
     std::nullopt},
    {"APassThatPlacesNothingChangesNoStore",
     kEightInRow, {kPass, kPass, kPass}, 0,
     {{8, 0, u"9", u"9", kMarkSet}, {6, 1, u"", u"123456", kMarkClear}},
     std::nullopt, std::nullopt, true},
    {"DigitTypedIntoACandidateCellIsKeptAndBecomesAGiven",
     kEightInRow, {kPass, type(4, 4, u"7"), kPass}, 0,
     {{4, 4, u"7", u"", kMarkSet},          // the typing took its candidates away
      {4, 3, u"", u"1234689", kMarkClear}}, // its column and box now hold the 7
     std::nullopt},
    {"DigitTypedOverAPlacedDigitIsKept",
     kEightInRow, {kPass, type(8, 0, u"3"), kPass}, 0,
     {{8, 0, u"3", u"", kMarkSet}},
     std::nullopt},
    // An emptied cell is an empty cell: its one candidate is placed again, in small print
    // (no mark) like any digit a pass places, not as a given.
    {"GivenEmptiedByTheUserIsWorkedOutAgainAsAnEmptyCell",
     kEightInRow, {kPass, kPass, type(8, 0, u""), kPass}, 1,
     {{8, 0, u"9", u"9", kMarkClear}},
     std::nullopt},
    // A deleted given with several candidates shows them, rather than a blank that reads
    // as "no candidate left".
    {"GivenEmptiedByTheUserGetsItsCandidates",
     kEightInRow, {kPass, type(0, 0, u""), type(8, 0, u""), kPass}, 0,
     {{0, 0, u"", u"19", kMarkClear}, {8, 0, u"", u"19", kMarkClear}},
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Board, Layers, ::testing::ValuesIn(kLayers),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane
