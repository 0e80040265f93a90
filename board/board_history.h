// board_history.h: bounded undo and redo of board changes, each kept as the cells it changed.
#pragma once

#include "board.h"
#include "ring_buffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

enum class StepKind : std::uint8_t { Type, Delete, Get, Clear, Paste };

// What a step was, for the status line: "Undid CLR", "Redid GET: 5 digits placed".
struct StepLabel {
    StepKind kind = StepKind::Type;
    // Get: digits placed. Paste: digits pasted. Otherwise whatever the caller gives
    // (the typed digit, say); the history only hands it back.
    int count = 0;

    friend bool operator==(const StepLabel &, const StepLabel &) = default;
};

// One cell's three stores in 16 bits, for the values the program itself writes:
//   bits 0..3   text: 0 for "", 1..9 for that digit, 15 when the text is anything else
//   bits 4..12  candidates: bit 3 + d for digit d, when the entry is a subsequence of
//               "123456789" (the empty entry is no bits)
//   bit 13      mark set (-1)
//   bit 14      candidates are anything else
//   bit 15      mark is anything else (neither 0 nor -1)
// A store flagged "anything else" keeps its exact value beside the code.
using CellCode = std::uint16_t;

// The whole board as it stood: 81 codes (162 bytes) and, only for cells holding values
// the program never writes, their exact stores. Taken before a change, it is what the
// change is recorded against.
class BoardSnapshot {
public:
    explicit BoardSnapshot(const Board &board);

private:
    friend class BoardHistory;

    struct ExactCell {
        int index = 0; // cellIndex
        CellText text;
        Candidates atai;
        GivenMark mark = kMarkClear;
    };

    std::array<CellCode, kCellCount> m_codes{}; // by cellIndex
    std::vector<ExactCell> m_exact;             // ascending index; empty in normal use
};

// Undo and redo over whole steps. Every change of the board goes through record(), so
// that the board always stands where the last done step left it; undo and redo then
// write exactly the cells a step changed, through Board::setMon, setAtai and setCell in
// that order, so the board's cell report for a cell comes once its stores are final.
//
// A step keeps 6 bytes per changed cell plus 8 for itself: a typed digit costs 14 bytes,
// a GET or CLR that rewrites all 81 cells under 500. Values the program never writes
// (a text "ab", a mark of 5) are kept exactly, at 40 bytes plus the string each.
//
// Bound: the steps kept take at most budgetBytes() (entry sizes, strings included);
// recording past it drops the oldest steps. The newest step is always kept, so one undo
// works after any change even if that step alone is over the budget. The arrays holding
// the steps grow by doubling, so memoryBytes() stays under about twice the budget.
//
// The default of 128 KiB: Corvane is held to under 1 MB of growth over 10,000 GET/CLR
// clicks, of which 552 KB were already used before there was a history
// (docs/PERFORMANCE.md); the history's worst case, twice its budget, has to fit in the
// rest. 128 KiB still keeps some 9,000 typed digits, or the last 130 or so GET/CLR pairs
// on a board full of candidates: far more than anyone undoes.
class BoardHistory {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 128 * 1024;

    explicit BoardHistory(std::size_t budgetBytes = kDefaultBudgetBytes);

    // Records the change from `before` to `after` as one step and drops the steps that
    // could have been redone. A change that left all three stores as they were is not
    // a step: it returns false and keeps the redo steps.
    bool record(const StepLabel &label, const BoardSnapshot &before, const Board &after);

    // Puts back the stores of the cells the last done step changed; nullopt when no step
    // is left to undo.
    std::optional<StepLabel> undo(Board &board);
    // Does the next undone step again; nullopt when there is none.
    std::optional<StepLabel> redo(Board &board);

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    int undoSteps() const { return static_cast<int>(m_done); }
    int redoSteps() const { return static_cast<int>(m_steps.size() - m_done); }
    std::optional<StepLabel> nextUndo() const;
    std::optional<StepLabel> nextRedo() const;

    // Forgets every step and gives the memory back.
    void clear();

    std::size_t budgetBytes() const { return m_budget; }
    // Bytes held: the object and its arrays as allocated, and the strings of exact values.
    std::size_t memoryBytes() const;

private:
    struct Step {
        StepKind kind = StepKind::Type;
        std::uint8_t changes = 0; // cells changed, 1..81
        std::uint16_t exact = 0;  // exact values kept, up to 81 * 2 * 3
        std::int32_t count = 0;
    };

    struct CellChange {
        CellCode before = 0;
        CellCode after = 0;
        std::uint8_t index = 0; // cellIndex
    };

    // A text, an entry or a mark too unusual for its code.
    struct ExactValue {
        Candidates text; // the cell text or the candidate entry
        GivenMark mark = kMarkClear;
    };

    // Where the stores of the cells of one step are: which of the step's changes, and
    // which of its exact values.
    struct Span {
        std::size_t firstChange;
        std::size_t firstExact;
    };

    void apply(Board &board, const Step &step, Span span, bool after) const;
    std::size_t storedBytes() const;
    void dropOldest();
    void dropRedo();

    std::size_t m_budget;
    RingBuffer<Step> m_steps;
    RingBuffer<CellChange> m_changes;
    RingBuffer<ExactValue> m_exact;
    std::size_t m_exactStringBytes = 0; // heap bytes of the strings in m_exact

    // Steps before m_done are done, the rest undone; the two counts below are the
    // changes and exact values of the done steps, which come first in their buffers.
    std::size_t m_done = 0;
    std::size_t m_doneChanges = 0;
    std::size_t m_doneExact = 0;
};

// One change of the board as a step of the history: made between the construction,
// which takes the board as it stands, and done(), which records what changed. A change
// that is abandoned (done() not called) is not recorded.
class BoardChange {
public:
    BoardChange(BoardHistory &history, const Board &board)
        : m_history(history)
        , m_board(board)
        , m_before(board)
    {
    }

    // Records the change under `label`; false when it changed nothing.
    bool done(const StepLabel &label) { return m_history.record(label, m_before, m_board); }

private:
    BoardHistory &m_history;
    const Board &m_board;
    BoardSnapshot m_before;
};

} // namespace corvane
