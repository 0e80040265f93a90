// board_history_test.cpp: undo and redo of typed digits, GET, CLR and paste, exact values and the bound.
#include "board_history.h"
#include "board_text.h"
#include "candidate_pass.h"
#include "puzzle_text.h"
#include "ring_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

// Kept outside the unnamed namespace so that argument-dependent lookup finds it when a failed
// check prints a label.
std::ostream &operator<<(std::ostream &os, const StepLabel &label)
{
    // Indexed by the value of the kind, so the names have to follow the order of StepKind's
    // enumerators. A kind added there needs a name here, or the read runs past the array.
    constexpr const char *kinds[] = {"Type", "Delete", "Get", "Clear", "Paste"};
    return os << kinds[static_cast<int>(label.kind)] << "(" << label.count << ")";
}

namespace {

using Cells = std::set<std::pair<int, int>>;

// The cells where any of the three stores differs: what undo and redo must report.
Cells differingCells(const Board &a, const Board &b)
{
    Cells out;
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (a.cell(aCol, aRow) != b.cell(aCol, aRow) || a.atai(aCol, aRow) != b.atai(aCol, aRow)
                || a.mon(aCol, aRow) != b.mon(aCol, aRow))
                out.emplace(aCol, aRow);
        }
    }
    return out;
}

// Reads kCellCount characters by index without skipping anything, so the text must be at least
// that long and hold only dots and digits. '.' becomes 0 and '7' becomes 7; a line break inside
// the text would be taken as a cell.
PuzzleCells cellsOf(const std::string &text)
{
    PuzzleCells cells{};
    for (int i = 0; i < kCellCount; ++i)
        cells[i] = text[i] == '.' ? 0 : static_cast<std::uint8_t>(text[i] - '0');
    return cells;
}

// One user action: changes the board as the window would and names the step.
struct Action {
    std::string what;
    // Returns the label after the board has changed, because some labels, such as GET's, depend on
    // what the change did.
    std::function<StepLabel(Board &)> run;
};

Action type(int aCol, int aRow, char16_t digit)
{
    // The coordinates and digit are captured by value, since the action is stored in a case and
    // run long after this call has returned. The label's count is the digit itself: u'5' gives 5.
    return {"type", [=](Board &b) {
                b.setCell(aCol, aRow, CellText(1, digit));
                return StepLabel{StepKind::Type, digit - u'0'};
            }};
}

Action del(int aCol, int aRow)
{
    return {"delete", [=](Board &b) {
                // Deleting in a cell that is already empty leaves the board as it was, so
                // Session::act must then see no step.
                b.setCell(aCol, aRow, CellText());
                return StepLabel{StepKind::Delete, 0};
            }};
}

Action get()
{
    return {"GET", [](Board &b) { return StepLabel{StepKind::Get, runCandidatePass(b).placed}; }};
}

// The CLR button: cells and candidates, then the marks.
Action clr()
{
    return {"CLR", [](Board &b) {
                b.clearGrid();
                b.clearMarks();
                return StepLabel{StepKind::Clear, 0};
            }};
}

Action paste(const std::string &cells)
{
    return {"paste", [=](Board &b) {
                const PuzzleCells puzzle = cellsOf(cells);
                loadPuzzle(b, puzzle);
                // Counts the cells that hold a digit, not their sum, so a puzzle with 30 givens is
                // labelled 30.
                int digits = 0;
                for (const auto v : puzzle)
                    digits += v != 0;
                return StepLabel{StepKind::Paste, digits};
            }};
}

// Writes no key or button makes, kept exactly all the same.
Action raw(std::string what, std::function<void(Board &)> write)
{
    return {std::move(what), [write](Board &b) {
                write(b);
                // No typed digit gives a count of -7, so getting this label back on undo shows
                // that the history returns what it was handed and does not work it out from the
                // board.
                return StepLabel{StepKind::Type, -7};
            }};
}

Action gets(int count)
{
    // All the passes run inside one action, so they form a single step with the placed digits
    // added up, and one undo takes all of them back.
    return {"GETs", [count](Board &b) {
                int placed = 0;
                for (int i = 0; i < count; ++i)
                    placed += runCandidatePass(b).placed;
                return StepLabel{StepKind::Get, placed};
            }};
}

// A session: the board before and after every recorded step, and each step's label.
struct Session {
    Board board;
    BoardHistory history;
    std::vector<Board> states; // states[k]: the board after k recorded steps
    // labels[k] names the step from states[k] to states[k + 1], so states is always one entry
    // longer than labels.
    std::vector<StepLabel> labels;

    explicit Session(std::size_t budget = BoardHistory::kDefaultBudgetBytes)
        : history(budget)
    {
        // The empty board is states[0], the target of the last undo.
        states.push_back(board);
    }

    // Runs the action and records it; true when it was a step.
    bool act(const Action &action)
    {
        // Must be taken before the action runs, as record() gets it as the old side of the step.
        // The full copy below is the test's own witness, independent of the snapshot.
        const BoardSnapshot before(board);
        const Board was = board;
        const StepLabel label = action.run(board);
        const bool recorded = history.record(label, before, board);
        // A step must be recorded exactly when one of the stores changed. Actions that change
        // nothing are part of the cases on purpose.
        EXPECT_EQ(recorded, !(was == board)) << action.what;
        if (recorded) {
            // Only recorded steps are appended, which keeps these indexes in line with the
            // history. That holds only while nothing has been undone: a step taken after an undo
            // would land behind states the history has dropped.
            states.push_back(board);
            labels.push_back(label);
        }
        return recorded;
    }
};

// Undo or redo once, checking the label, the whole board and the cells reported.
void expectMove(Session &s, bool undo, std::size_t from, std::size_t to, std::size_t label)
{
    Cells reported;
    // The set hides repeats, so a separate count is needed to notice a cell reported twice.
    int reports = 0;
    const Board &target = s.states[to];
    s.board.setCellObserver([&](int aCol, int aRow) {
        reported.emplace(aCol, aRow);
        ++reports;
        // A repaint sees the cell as it will stay.
        EXPECT_EQ(s.board.atai(aCol, aRow), target.atai(aCol, aRow));
        EXPECT_EQ(s.board.mon(aCol, aRow), target.mon(aCol, aRow));
        EXPECT_EQ(s.board.cell(aCol, aRow), target.cell(aCol, aRow));
    });
    const std::optional<StepLabel> moved = undo ? s.history.undo(s.board) : s.history.redo(s.board);
    // The observer refers to locals of this function, so it has to go before any return, including
    // the early one an ASSERT makes on failure.
    s.board.setCellObserver(nullptr);

    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(*moved, s.labels[label]);
    EXPECT_TRUE(s.board == s.states[to]) << "expected the board after " << to << " steps";
    // Compares all three stores, so a cell where only the candidates or the mark changed must be
    // reported too, although setAtai and setMon by themselves report nothing.
    const Cells changed = differingCells(s.states[from], s.states[to]);
    EXPECT_EQ(reported, changed);
    EXPECT_EQ(reports, static_cast<int>(changed.size())) << "each changed cell reported once";
}

struct SequenceCase {
    const char *name;
    std::vector<Action> actions;
    int steps; // actions that changed the board
};

void PrintTo(const SequenceCase &c, std::ostream *os)
{
    *os << c.name;
}

class HistorySequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(HistorySequence, UndoAllThenRedoAllGivesBackEveryState)
{
    Session s;
    for (const Action &action : GetParam().actions)
        s.act(action);
    const std::size_t n = s.labels.size();
    // The loops below index labels and states by n, so a wrong number of steps ends the test here.
    ASSERT_EQ(n, static_cast<std::size_t>(GetParam().steps));
    EXPECT_EQ(s.history.undoSteps(), static_cast<int>(n));

    // k is the number of steps still applied. Undoing step k uses labels[k - 1] and leads to
    // states[k - 1]; stopping at 0 keeps the unsigned k - 1 from wrapping.
    for (std::size_t k = n; k > 0; --k) {
        SCOPED_TRACE(testing::Message() << "undo to " << k - 1);
        // The label offered before the move must be the one the move then returns.
        ASSERT_EQ(s.history.nextUndo(), s.labels[k - 1]);
        expectMove(s, true, k, k - 1, k - 1);
    }
    EXPECT_FALSE(s.history.canUndo());
    // With nothing left, undo must return no label and leave the board alone, which the next check
    // confirms.
    EXPECT_FALSE(s.history.undo(s.board).has_value());
    EXPECT_TRUE(s.board == s.states[0]);

    for (std::size_t k = 0; k < n; ++k) {
        SCOPED_TRACE(testing::Message() << "redo to " << k + 1);
        ASSERT_EQ(s.history.nextRedo(), s.labels[k]);
        expectMove(s, false, k, k + 1, k);
    }
    EXPECT_FALSE(s.history.canRedo());
    EXPECT_FALSE(s.history.redo(s.board).has_value());
}

TEST_P(HistorySequence, UndoAndRedoInterleaved)
{
    Session s;
    for (const Action &action : GetParam().actions)
        s.act(action);
    const std::size_t n = s.labels.size();
    // Back two, forward one, down to the start; then forward two, back one, to the end.
    std::size_t at = n;
    // Each turn ends two steps lower, or one at the very end. With three steps the boards visited
    // are 3, 2, 1, 2, 1, 0.
    while (at > 0) {
        expectMove(s, true, at, at - 1, at - 1);
        --at;
        if (at > 0) {
            expectMove(s, true, at, at - 1, at - 1);
            expectMove(s, false, at - 1, at, at - 1);
            --at;
            expectMove(s, true, at + 1, at, at);
        }
    }
    // Each turn ends one step higher, so most steps are redone, undone and redone again. With
    // three steps the boards visited are 0, 1, 2, 1, 2, 3, 2, 3.
    while (at < n) {
        expectMove(s, false, at, at + 1, at);
        ++at;
        if (at < n) {
            expectMove(s, false, at, at + 1, at);
            expectMove(s, true, at + 1, at, at);
        }
    }
    EXPECT_TRUE(s.board == s.states[n]);
}

// A second puzzle, so that a paste can replace a board that test::kPuzzle and its passes have
// already filled.
const std::string kEuler01 =
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";

// The number in each case is smaller than its list wherever an action repeats what is there. In
// TypingAndDeleting the second del(1, 0) and the second 6 at (0, 0) change nothing, which leaves 6
// steps of 8 actions. After gets(8) the last two GETs find nothing to do, so that case has 6 steps
// as well. A GET on an empty board does count, because it writes candidates.
INSTANTIATE_TEST_SUITE_P(
    Sessions, HistorySequence,
    testing::Values(
        SequenceCase{"TypingAndDeleting",
                     {type(0, 0, u'5'), type(1, 0, u'3'), type(0, 0, u'6'), del(1, 0), del(1, 0),
                      type(0, 0, u'6'), type(8, 8, u'9'), del(0, 0)},
                     6},
        SequenceCase{"GetLayerByLayerToTheEnd",
                     {paste(test::kPuzzle), get(), get(), get(), get(), gets(8), get(), get()},
                     6},
        SequenceCase{"ClrAfterGets",
                     {paste(test::kPuzzle), get(), get(), clr(), clr(), get()},
                     5},
        SequenceCase{"PasteOverCandidates",
                     {paste(test::kPuzzle), get(), paste(kEuler01), paste(kEuler01), get(), get()},
                     5},
        // A digit typed into a candidate cell, a given emptied (its mark stays), GET again.
        SequenceCase{"EditsBetweenGets",
                     {paste(test::kPuzzle), get(), type(2, 0, u'4'), del(0, 0), get(), type(0, 0, u'1'),
                      get(), del(8, 8), clr()},
                     9},
        SequenceCase{"ExoticValues",
                     {raw("text ab", [](Board &b) { b.setCell(3, 3, u"ab"); }),
                      raw("mark 5", [](Board &b) { b.setMon(3, 3, 5); }),
                      raw("unordered candidates", [](Board &b) { b.setAtai(4, 4, u"31"); }),
                      raw("repeated candidates", [](Board &b) { b.setAtai(5, 5, u"1123"); }),
                      raw("NUL, surrogates", [](Board &b) {
                          // The explicit length is needed: without it the string would end at the
                          // leading NUL and be empty. After the NUL come a surrogate pair and a
                          // lone low surrogate.
                          b.setCell(6, 6, std::u16string(u"\0\xD83D\xDE00\xDFFF", 4));
                          b.setAtai(6, 6, std::u16string(1, u'\0'));
                      }),
                      raw("a long text", [](Board &b) { b.setCell(7, 7, std::u16string(300, u'z')); }),
                      raw("extreme marks", [](Board &b) {
                          b.setMon(0, 8, INT_MIN);
                          b.setMon(1, 8, INT_MAX);
                          // Reads as given just like kMarkSet, yet undo and redo must bring back 1
                          // and not the usual mark.
                          b.setMon(2, 8, 1);
                      }),
                      raw("zero and full-width digit", [](Board &b) {
                          // Both are single characters but not digits from 1 to 9, so they must
                          // come back as the exact text and not as a plain 0 or 5.
                          b.setCell(0, 1, u"0");
                          b.setCell(1, 1, u"\uFF15");
                      }),
                      raw("exotic to exotic", [](Board &b) {
                          // These cells already hold foreign values, so both the old and the new
                          // side of the step are unusual.
                          b.setCell(3, 3, u"cd");
                          b.setMon(3, 3, 6);
                          b.setAtai(4, 4, u"32");
                      }),
                      raw("same exotic values again", [](Board &b) {
                          // Writes what the step before left, so this is the one action of the
                          // fourteen that makes no step.
                          b.setCell(3, 3, u"cd");
                          b.setMon(3, 3, 6);
                      }),
                      get(), type(3, 3, u'1'), get(), clr()},
                     13},
        SequenceCase{"GetOnAnEmptyBoardThenClr", {get(), get(), clr(), del(4, 4)}, 2}),
    [](const testing::TestParamInfo<SequenceCase> &info) { return info.param.name; });

TEST(BoardHistory, ANewStepDropsTheRedoStepsAndANoOpKeepsThem)
{
    Session s;
    s.act(paste(test::kPuzzle));
    s.act(get());
    s.act(type(2, 0, u'4'));
    ASSERT_TRUE(s.history.undo(s.board));
    ASSERT_TRUE(s.history.undo(s.board));
    ASSERT_TRUE(s.board == s.states[1]);
    EXPECT_EQ(s.history.redoSteps(), 2);

    // Typing the digit the cell already holds changes nothing: the redo steps stay.
    EXPECT_FALSE(s.act(type(0, 0, u'5')));
    EXPECT_EQ(s.history.redoSteps(), 2);

    const Board atOne = s.board;
    // Recorded by hand instead of through act(), which would append to states and labels behind
    // the two undone steps and break their indexes.
    const BoardSnapshot before(s.board);
    s.board.setCell(1, 1, u"7");
    ASSERT_TRUE(s.history.record({StepKind::Type, 7}, before, s.board));
    EXPECT_FALSE(s.history.canRedo());
    EXPECT_FALSE(s.history.redo(s.board).has_value());
    // The paste and the new 7; the undone GET and typed 4 are gone.
    EXPECT_EQ(s.history.undoSteps(), 2);

    EXPECT_EQ(s.history.undo(s.board), (StepLabel{StepKind::Type, 7}));
    EXPECT_TRUE(s.board == atOne);
    EXPECT_EQ(s.history.undo(s.board), s.labels[0]);
    EXPECT_TRUE(s.board == s.states[0]);
}

TEST(BoardHistory, ClearForgetsEverything)
{
    Session s;
    s.act(paste(test::kPuzzle));
    s.act(get());
    // Leaves one step on each side, so clear() has both an undo and a redo step to forget.
    s.history.undo(s.board);
    s.history.clear();
    EXPECT_FALSE(s.history.canUndo());
    EXPECT_FALSE(s.history.canRedo());
    // Equal to the bare object, so clear() must also give back the buffers and not just empty
    // them.
    EXPECT_EQ(s.history.memoryBytes(), sizeof(BoardHistory));
}

// ---- the bound ------------------------------------------------------------------------

// Random typed digits and deletions on empty cells, with a GET every so often.
Action randomEdit(std::mt19937 &random, const Board &board)
{
    const int aCol = static_cast<int>(random() % 9);
    const int aRow = static_cast<int>(random() % 9);
    if (random() % 25 == 0)
        return get();
    // Deletes are drawn only for cells that hold something, one time in four. The second draw is
    // skipped for an empty cell, so the random sequence depends on the board as well as on the
    // seed.
    if (!board.cell(aCol, aRow).empty() && random() % 4 == 0)
        return del(aCol, aRow);
    // The remainder runs from 0 to 8, giving '1' to '9'. The digit may equal the one already
    // there, and then the action is no step.
    return type(aCol, aRow, static_cast<char16_t>(u'1' + random() % 9));
}

struct BoundCase {
    const char *name;
    std::size_t budget;
    int steps;
    bool exotic; // each step also writes a long foreign text
};

void PrintTo(const BoundCase &c, std::ostream *os)
{
    *os << c.name;
}

class HistoryBound : public testing::TestWithParam<BoundCase> {};

TEST_P(HistoryBound, KeepsTheNewestStepsWithinTheBudgetAndUndoesThemExactly)
{
    const BoundCase &c = GetParam();
    Session s(c.budget);
    // Seeded with the budget, so each case replays the same session on every run.
    std::mt19937 random(static_cast<unsigned>(c.budget));
    std::size_t peakMemory = 0;
    // Counts recorded steps and not actions, since a random edit may change nothing.
    while (static_cast<int>(s.labels.size()) < c.steps) {
        Action action = randomEdit(random, s.board);
        if (c.exotic) {
            const int k = static_cast<int>(s.labels.size());
            // The length grows with k, so a cell written again nine steps later gets a different
            // text and every write is a step.
            action = raw("long text", [k](Board &b) { b.setCell(k % 9, 0, std::u16string(2000 + k, u'q')); });
        }
        s.act(action);
        peakMemory = std::max(peakMemory, s.history.memoryBytes());
    }

    const int kept = s.history.undoSteps();
    EXPECT_GE(kept, 1);
    EXPECT_LT(kept, c.steps) << "the budget should have dropped old steps";
    // Bounded by the budget and the largest single step, whatever the number of steps:
    // the arrays grow by doubling and start at 16 entries.
    const std::size_t largestStep = 8 + 81 * 6 + (c.exotic ? 2 * (40 + 2 * (2000 + c.steps + 1)) : 0);
    // With a budget of 200 and no long texts the largest step is 8 + 81 * 6 = 494 bytes, so the
    // limit is 2 * (200 + 494) + 16 * 54 = 2252 bytes above the object itself.
    EXPECT_LE(peakMemory, sizeof(BoardHistory) + 2 * (c.budget + largestStep) + 16 * (8 + 6 + 40));

    // The newest `kept` steps undo exactly, then nothing more.
    const std::size_t n = s.labels.size();
    // If 40 of 300 steps were kept, this goes from board 300 down to board 260.
    for (std::size_t k = n; k > n - kept; --k)
        expectMove(s, true, k, k - 1, k - 1);
    EXPECT_FALSE(s.history.undo(s.board).has_value());
    // The dropped steps cannot be undone, so the walk ends at the oldest board still reachable and
    // not at the empty one.
    EXPECT_TRUE(s.board == s.states[n - kept]);
    for (std::size_t k = n - kept; k < n; ++k)
        expectMove(s, false, k, k + 1, k);
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, HistoryBound,
    testing::Values(BoundCase{"TinyBudgetTypedDigits", 200, 300, false},
                    BoundCase{"SmallBudgetWithGets", 4096, 2000, false},
                    // 1 KiB against strings of 4 KB: only the newest step fits, and is kept.
                    BoundCase{"OneStepOverBudget", 1024, 20, true}),
    [](const testing::TestParamInfo<BoundCase> &info) { return info.param.name; });

TEST(BoardHistory, AThousandStepsOfATypicalSessionAreAllKept)
{
    Session s;
    std::mt19937 random(1000);
    s.act(paste(test::kPuzzle));
    while (s.labels.size() < 1000) {
        // Adds two steps at once, then the random edit. Every other turn adds at most one, so the
        // loop stops at exactly 1000 steps, as the check below requires.
        if (s.labels.size() == 500) {
            s.act(clr());
            s.act(paste(kEuler01));
        }
        s.act(randomEdit(random, s.board));
    }
    EXPECT_EQ(s.history.undoSteps(), 1000);
    EXPECT_LT(s.history.memoryBytes(), std::size_t{128} * 1024);
}

// ---- the ring buffer under the history -------------------------------------------------

TEST(RingBuffer, FollowsADequeThroughWrapsAndGrowth)
{
    RingBuffer<std::u16string> ring;
    // Gets the same operations as the ring and serves as the expected content.
    std::deque<std::u16string> oracle;
    std::size_t peak = 0;
    std::mt19937 random(5);
    for (int op = 0; op < 20000; ++op) {
        const unsigned r = random() % 10;
        // Half the operations push, three in ten pop at the front and two in ten at the back.
        // Popping the front while pushing at the back is what makes the content wrap around.
        if (r < 5) {
            // Long enough to own heap memory, so a lost move shows.
            std::u16string value(20, static_cast<char16_t>(u'a' + op % 26));
            ring.pushBack(value);
            oracle.push_back(value);
        } else if (r < 8) {
            // Evaluated from left to right: the remainder first, then the half. With 9 elements
            // that drops 0 to 4, never more than there are.
            const std::size_t n = oracle.empty() ? 0 : random() % (oracle.size() + 1) / 2;
            ring.popFront(n);
            oracle.erase(oracle.begin(), oracle.begin() + static_cast<std::ptrdiff_t>(n));
        } else {
            // Drops at most two, and the second remainder keeps that within the size: with one
            // element a draw of 2 becomes 2 % 2 = 0.
            const std::size_t n = oracle.empty() ? 0 : random() % 3 % (oracle.size() + 1);
            ring.popBack(n);
            oracle.erase(oracle.end() - static_cast<std::ptrdiff_t>(n), oracle.end());
        }
        peak = std::max(peak, oracle.size());
        ASSERT_EQ(ring.size(), oracle.size()) << "op " << op;
        for (std::size_t i = 0; i < oracle.size(); ++i)
            ASSERT_EQ(ring[i], oracle[i]) << "op " << op << " at " << i;
        // Measured against the largest size so far, because the ring may keep its storage after
        // pops. Growth by doubling must not go past twice that peak, or 16 at the start.
        ASSERT_LE(ring.capacity(), std::max<std::size_t>(16, 2 * peak));
    }
    // The ring may still hold elements here; release() has to drop them along with the storage.
    ring.release();
    EXPECT_EQ(ring.capacity(), 0u);
    EXPECT_TRUE(ring.empty());
}

} // namespace
} // namespace corvane
