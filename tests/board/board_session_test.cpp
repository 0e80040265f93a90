// board_session_test.cpp: each command on the board is one step, undone and redone whole, with the label the status line reads.
#include "board_session.h"

#include "board_text.h"
#include "candidate_pass.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace {

PuzzleCells cellsOf(const std::string &text)
{
    PuzzleCells cells{};
    std::size_t i = 0;
    for (const char ch : text) {
        if (ch == '.' || (ch >= '0' && ch <= '9'))
            cells[i++] = ch == '.' ? 0 : static_cast<std::uint8_t>(ch - '0');
    }
    return cells;
}

const std::vector<CellText> kFive{u"5"};

struct CommandRow {
    const char *name;
    const char *before; // board_text notation, "" for an empty board
    int getsBefore;     // GETs run on it first
    std::function<CommandResult(BoardSession &)> command;
    StepLabel label;
    bool changes;
};

void PrintTo(const CommandRow &row, std::ostream *os)
{
    *os << row.name;
}

class Commands : public ::testing::TestWithParam<CommandRow> {};

// A command is one step: undo gives back the board as it was, redo the board it left,
// whatever it wrote; one that changes nothing is no step and leaves the redo steps.
TEST_P(Commands, AreOneStepEach)
{
    const CommandRow &row = GetParam();
    BoardSession session;
    session.load(cellsOf(row.before));
    for (int i = 0; i < row.getsBefore; ++i)
        session.get();
    // A step to redo, to see whether the command drops it.
    session.edit(8, 8, kFive);
    session.undo();
    const Board before = session.board();
    const int undoSteps = session.history().undoSteps();

    const CommandResult result = row.command(session);
    EXPECT_EQ(result.step, row.label);
    EXPECT_EQ(result.changed, row.changes);
    const Board after = session.board();
    if (!row.changes) {
        EXPECT_TRUE(after == before);
        EXPECT_EQ(session.history().undoSteps(), undoSteps);
        EXPECT_TRUE(session.history().canRedo());
        return;
    }
    EXPECT_FALSE(after == before);
    EXPECT_EQ(session.history().undoSteps(), undoSteps + 1);
    EXPECT_FALSE(session.history().canRedo());
    const CommandResult undone = session.undo();
    EXPECT_TRUE(undone.changed);
    EXPECT_EQ(undone.step, row.label);
    EXPECT_TRUE(session.board() == before);
    const CommandResult redone = session.redo();
    EXPECT_EQ(redone.step, row.label);
    EXPECT_TRUE(session.board() == after);
}

const std::string kPuzzle = test::kPuzzle;

const CommandRow kCommands[] = {
    {"TypingADigit", "", 0, [](BoardSession &s) { return s.edit(4, 4, kFive); },
     {StepKind::Type, 5}, true},
    {"TypingTheDigitTheCellHolds", kPuzzle.c_str(), 0, [](BoardSession &s) { return s.edit(0, 0, kFive); },
     {StepKind::Type, 5}, false},
    {"DeletingAGiven", kPuzzle.c_str(), 1,
     [](BoardSession &s) { return s.edit(0, 0, std::vector<CellText>{u""}); },
     {StepKind::Delete, 0}, true},
    // One stroke of two edits is one step, named by what the cell ends with.
    {"DigitThenBackspaceInOneStroke", kPuzzle.c_str(), 0,
     [](BoardSession &s) { return s.edit(0, 0, std::vector<CellText>{u"9", u""}); },
     {StepKind::Delete, 0}, true},
    {"GetOnAPuzzle", kPuzzle.c_str(), 0, [](BoardSession &s) { return s.get(); },
     {StepKind::Get, 4}, true},
    // The pass computes every cell's candidates though it places no digit.
    {"GetOnAnEmptyBoard", "", 0, [](BoardSession &s) { return s.get(); }, {StepKind::Get, 0}, true},
    {"GetThatPlacesNothingMore", test::kSolution.c_str(), 1, [](BoardSession &s) { return s.get(); },
     {StepKind::Get, 0}, false},
    {"ClearAfterGet", kPuzzle.c_str(), 2, [](BoardSession &s) { return s.clear(); },
     {StepKind::Clear, 0}, true},
    {"ClearOnAnEmptyBoard", "", 0, [](BoardSession &s) { return s.clear(); }, {StepKind::Clear, 0}, false},
    {"LoadOverCandidates", kPuzzle.c_str(), 1,
     [](BoardSession &s) { return s.load(cellsOf(test::kSolution)); }, {StepKind::Paste, 81}, true},
    {"LoadOfTheSamePuzzle", kPuzzle.c_str(), 0, [](BoardSession &s) { return s.load(cellsOf(kPuzzle)); },
     {StepKind::Paste, 30}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, Commands, ::testing::ValuesIn(kCommands), test::RowName());

TEST(BoardSession, UndoAndRedoWithNothingLeftChangeNothing)
{
    BoardSession session;
    EXPECT_FALSE(session.undo().changed);
    EXPECT_FALSE(session.redo().changed);
    session.edit(0, 0, kFive);
    EXPECT_TRUE(session.undo().changed);
    EXPECT_FALSE(session.undo().changed);
    EXPECT_TRUE(session.redo().changed);
    EXPECT_FALSE(session.redo().changed);
    EXPECT_EQ(session.board().cell(0, 0), u"5");
}

// Undo walks back through every kind of step in turn, redo forward again.
TEST(BoardSession, UndoAndRedoWalkThroughEveryKindOfStep)
{
    BoardSession session;
    std::vector<Board> states{session.board()};
    std::vector<StepLabel> labels;
    const auto step = [&](CommandResult result) {
        ASSERT_TRUE(result.changed);
        labels.push_back(result.step);
        states.push_back(session.board());
    };
    step(session.edit(0, 0, kFive));
    step(session.get());
    step(session.edit(4, 0, std::vector<CellText>{u"7"}));
    step(session.edit(4, 0, std::vector<CellText>{u""}));
    step(session.load(cellsOf(kPuzzle)));
    step(session.get());
    step(session.clear());
    for (std::size_t i = labels.size(); i > 0; --i) {
        EXPECT_EQ(session.undo().step, labels[i - 1]);
        EXPECT_TRUE(session.board() == states[i - 1]) << "undoing step " << i;
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(session.redo().step, labels[i]);
        EXPECT_TRUE(session.board() == states[i + 1]) << "redoing step " << i + 1;
    }
}

TEST(BoardSession, ResetEmptiesTheBoardAndForgetsEveryStep)
{
    BoardSession session;
    session.load(cellsOf(kPuzzle));
    session.get();
    session.reset();
    EXPECT_TRUE(session.board() == Board());
    EXPECT_FALSE(session.history().canUndo());
    EXPECT_FALSE(session.history().canRedo());
}

TEST(BoardSession, ReportsEveryCellItWritesToTheBoardsObserver)
{
    BoardSession session;
    int reports = 0;
    session.board().setCellObserver([&](int, int) { ++reports; });
    session.load(cellsOf(kPuzzle));
    EXPECT_EQ(reports, kCellCount);
    reports = 0;
    session.edit(2, 2, kFive);
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace corvane
