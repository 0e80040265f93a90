// board_invariants_test.cpp: each board check fires on a GET or CLR with a typical fault, and stays quiet on the real ones.
#include "board_invariants.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::fuzz {
namespace {

Step key(int aCol, int aRow, char digit)
{
    return {StepKind::KeyWrite, aCol, aRow, digit == '.' ? CellText() : CellText(1, char16_t(digit))};
}
Step raw(int aCol, int aRow, CellText text)
{
    return {StepKind::RawWrite, aCol, aRow, std::move(text)};
}
const Step kGet{StepKind::Get, 0, 0, {}};
const Step kClear{StepKind::Clear, 0, 0, {}};

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Row 0 holds 1..8, so a GET places 9 at (8, 0) and leaves several candidates elsewhere.
const std::vector<Step> kEightInRow = [] {
    std::vector<Step> steps;
    for (int aCol = 0; aCol < 8; ++aCol)
        steps.push_back(key(aCol, 0, static_cast<char>('1' + aCol)));
    return steps;
}();

using Pass = std::function<PassResult(Board &)>;

// Faulty GETs, each the real pass followed by one wrong move.
PassResult realPass(Board &board)
{
    return runCandidatePass(board);
}

// Writes back every one-character entry, also over a text the cell held when GET began:
// a digit written over a placed one is lost.
PassResult rewritesFromStaleEntries(Board &board)
{
    Board before = board;
    PassResult result = runCandidatePass(board);
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (!before.cell(aCol, aRow).empty() && before.atai(aCol, aRow).size() == 1)
                board.setCell(aCol, aRow, before.atai(aCol, aRow));
        }
    }
    return result;
}

PassResult clearsMarkOfEmptiedCell(Board &board)
{
    PassResult result = runCandidatePass(board);
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (board.cell(aCol, aRow).empty())
                board.setMon(aCol, aRow, kMarkClear);
        }
    }
    return result;
}

PassResult marksWithOne(Board &board)
{
    PassResult result = runCandidatePass(board);
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (board.isGiven(aCol, aRow))
                board.setMon(aCol, aRow, 1);
        }
    }
    return result;
}

// Marks only digits, not every one-unit text.
PassResult marksOnlyDigits(Board &board)
{
    Board before = board;
    PassResult result = runCandidatePass(board);
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            const CellText &text = before.cell(aCol, aRow);
            if (!before.isGiven(aCol, aRow) && text.size() == 1 && (text[0] < u'1' || text[0] > u'9'))
                board.setMon(aCol, aRow, kMarkClear);
        }
    }
    return result;
}

PassResult writesWholeEntries(Board &board)
{
    Board before = board;
    PassResult result = runCandidatePass(board);
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (before.cell(aCol, aRow).empty() && board.atai(aCol, aRow).size() > 1)
                board.setCell(aCol, aRow, board.atai(aCol, aRow));
        }
    }
    return result;
}

PassResult clearsForeignTexts(Board &board)
{
    PassResult result = runCandidatePass(board);
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (board.cell(aCol, aRow).size() > 1)
                board.setCell(aCol, aRow, CellText());
        }
    }
    return result;
}

// Forgets the box: (8, 8) keeps the 9 that stands in its box at (6, 6).
PassResult ignoresTheBoxOfTheCorner(Board &board)
{
    PassResult result = runCandidatePass(board);
    if (board.atai(8, 8) == u"12345678")
        board.setAtai(8, 8, u"123456789");
    return result;
}

// Lets a longer text take every digit it holds: "12" at (0, 0) removes the 2 as well.
PassResult removesEveryDigitOfALongerText(Board &board)
{
    PassResult result = runCandidatePass(board);
    for (int aRow = 1; aRow < kBoardSize; ++aRow) {
        Candidates entry = board.atai(0, aRow);
        std::erase(entry, u'2');
        board.setAtai(0, aRow, entry);
    }
    return result;
}

PassResult reversesEntries(Board &board)
{
    PassResult result = runCandidatePass(board);
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            Candidates entry = board.atai(aCol, aRow);
            board.setAtai(aCol, aRow, Candidates(entry.rbegin(), entry.rend()));
        }
    }
    return result;
}

// Empties a placed digit again, as if the write-back ran before the candidates were final.
PassResult undoesPlacedDigits(Board &board)
{
    Board before = board;
    PassResult result = runCandidatePass(board);
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (before.cell(aCol, aRow).empty() && board.cell(aCol, aRow).size() == 1)
                board.setCell(aCol, aRow, CellText());
        }
    }
    return result;
}

PassResult countsOneMore(Board &board)
{
    PassResult result = runCandidatePass(board);
    ++result.placed;
    return result;
}

// Keeps state between runs: from the second run on it drops the entry of (4, 4).
Pass withMemory()
{
    auto runs = std::make_shared<int>(0);
    return [runs](Board &board) {
        PassResult result = runCandidatePass(board);
        if ((*runs)++ > 0)
            board.setAtai(4, 4, Candidates());
        return result;
    };
}

void clearWithoutMarks(Board &board)
{
    board.clearGrid();
}

struct FaultCase {
    const char *name;
    std::vector<Step> steps;
    Pass get;
    std::function<void(Board &)> clear; // empty: the real CLR
    Invariant expected;
    std::size_t atStep;
};

void PrintTo(const FaultCase &c, std::ostream *os)
{
    *os << c.name;
}

class FaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, IsReportedByItsCheck)
{
    const FaultCase &c = GetParam();
    Operations ops;
    ops.get = c.get;
    if (c.clear)
        ops.clear = c.clear;

    const std::optional<Violation> found = runChecked(c.steps, ops);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(invariantName(found->invariant), std::string(invariantName(c.expected))) << found->detail;
    EXPECT_EQ(found->step, c.atStep) << found->detail;
    // The same steps break nothing with the real commands.
    EXPECT_FALSE(runChecked(c.steps).has_value());
}

const std::size_t kAfterEight = 8;

INSTANTIATE_TEST_SUITE_P(
    Table, FaultTest,
    testing::Values(
        // A key takes the entry away; a digit stored otherwise keeps the stale one.
        FaultCase{"DigitWrittenOverPlacedIsLost", kEightInRow + std::vector{kGet, raw(8, 0, u"3"), kGet},
                  rewritesFromStaleEntries, {}, Invariant::DigitKept, kAfterEight + 2},
        // A key that empties a cell clears its mark itself; a text emptied otherwise keeps it.
        FaultCase{"MarkOfEmptiedCellCleared", std::vector{key(0, 0, '5'), kGet, raw(0, 0, u""), kGet},
                  clearsMarkOfEmptiedCell, {}, Invariant::MarkCleared, 3},
        FaultCase{"MarkStoredAsOne", std::vector{key(0, 0, '5'), kGet}, marksWithOne, {}, Invariant::MarkValue, 1},
        FaultCase{"ForeignSingleUnitNotMarked", std::vector{raw(3, 3, u"a"), kGet}, marksOnlyDigits, {},
                  Invariant::MarkSet, 1},
        FaultCase{"SeveralCandidatesWrittenAsText", std::vector{kGet}, writesWholeEntries, {},
                  Invariant::ProgramText, 0},
        FaultCase{"ForeignTextOverwritten", std::vector{raw(2, 2, u"12"), kGet}, clearsForeignTexts, {},
                  Invariant::FilledCellKept, 1},
        FaultCase{"BoxDigitKeptAsCandidate", std::vector{key(6, 6, '9'), kGet}, ignoresTheBoxOfTheCorner, {},
                  Invariant::CandidatesFromBoard, 1},
        FaultCase{"LongerTextRemovesMoreThanItsFirstUnit", std::vector{raw(0, 0, u"12"), kGet},
                  removesEveryDigitOfALongerText, {}, Invariant::CandidatesFromBoard, 1},
        // Reversing keeps every digit, so only the form check can see it; the form
        // check sees the descending entries, also on a board with a foreign text.
        FaultCase{"EntryOutOfOrder", std::vector{raw(0, 0, u"\u00e9"), kGet}, reversesEntries, {},
                  Invariant::CandidateForm, 1},
        FaultCase{"PlacedDigitEmptiedAgain", kEightInRow + std::vector{kGet}, undoesPlacedDigits, {},
                  Invariant::WriteBack, kAfterEight},
        FaultCase{"PlacedMiscounted", std::vector{kGet}, countsOneMore, {}, Invariant::PlacedCount, 0},
        FaultCase{"SecondQuietGetChangesAnEntry", std::vector{kGet}, withMemory(), {}, Invariant::GetIdempotent, 0},
        FaultCase{"ClrKeepsMarks", std::vector{key(0, 0, '5'), kGet, kClear}, realPass, clearWithoutMarks,
                  Invariant::ClearEmpties, 2}),
    [](const testing::TestParamInfo<FaultCase> &info) { return info.param.name; });

// A key step stands for what the keyboard stored, so only "" and one digit may be in it;
// the same text from a raw write is allowed.
struct ForeignKeyText {
    const char *name;
    CellText text;
};

void PrintTo(const ForeignKeyText &c, std::ostream *os)
{
    *os << c.name;
}

class ForeignKeyTextTest : public testing::TestWithParam<ForeignKeyText> {};

TEST_P(ForeignKeyTextTest, BreaksProgramTextOnlyAsAKeyWrite)
{
    const CellText &text = GetParam().text;
    const std::optional<Violation> found =
        runChecked(std::vector{key(0, 0, '5'), Step{StepKind::KeyWrite, 4, 4, text}});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->invariant, Invariant::ProgramText) << found->detail;
    EXPECT_EQ(found->step, 1u);
    EXPECT_FALSE(runChecked(std::vector{key(0, 0, '5'), raw(4, 4, text)}).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForeignKeyTextTest,
    testing::Values(ForeignKeyText{"Zero", u"0"}, ForeignKeyText{"TwoDigits", u"12"},
                    ForeignKeyText{"Letter", u"a"}, ForeignKeyText{"ArabicIndicThree", u"\u0663"},
                    ForeignKeyText{"FullwidthFive", u"\uFF15"},
                    ForeignKeyText{"MathematicalBoldOne", u"\U0001D7CF"}),
    [](const testing::TestParamInfo<ForeignKeyText> &info) { return info.param.name; });

TEST(StepChecker, ChecksEachStepAsItComesAndKeepsItsBoard)
{
    StepChecker checker;
    for (const Step &step : kEightInRow + std::vector{kGet})
        ASSERT_FALSE(checker.apply(step).has_value());
    EXPECT_EQ(checker.board().cell(8, 0), u"9");
    EXPECT_TRUE(checker.board().isGiven(0, 0));

    Operations faulty;
    faulty.clear = clearWithoutMarks;
    StepChecker broken(faulty);
    ASSERT_FALSE(broken.apply(key(0, 0, '5')).has_value());
    ASSERT_FALSE(broken.apply(kGet).has_value());
    const std::optional<Violation> found = broken.apply(kClear);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->invariant, Invariant::ClearEmpties);
    EXPECT_EQ(found->step, 2u);
}

TEST(RealCommands, KeepEveryCheckOnAMixOfForeignTextsEditsAndLayers)
{
    const std::vector<Step> steps = kEightInRow
        + std::vector{kGet, raw(4, 4, u"5 "), raw(0, 5, u"0"), raw(6, 6, CellText(1, char16_t(0xD800))), kGet,
                      key(8, 0, '.'), key(1, 1, '9'), kGet, kGet, raw(4, 4, u""), kGet, kClear, kGet, kGet};
    const std::optional<Violation> found = runChecked(steps);
    EXPECT_FALSE(found.has_value()) << describe(*found, steps);
}

} // namespace
} // namespace corvane::fuzz
