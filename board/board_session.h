// board_session.h: the board and its undo history, and every command on them, each one step.
#pragma once

#include "board.h"
#include "board_history.h"
#include "puzzle_text.h"

#include <cstddef>
#include <span>

namespace corvane {

// What a command did, for the status line.
struct CommandResult {
    // The step the command recorded, or the one it undid or redid.
    StepLabel step;
    // Whether the board changed: a command that leaves every store as it was records no
    // step, and an undo or a redo with nothing to undo or redo changes nothing.
    bool changed = false;
};

// Owns the board's three stores and the history of their changes, and offers each command
// once. Every command that changes the board records exactly one step, however many cells
// it writes; nothing else opens or closes a step. Cells are reported to the board's cell
// observer as the commands write them.
class BoardSession {
public:
    explicit BoardSession(std::size_t historyBudget = BoardHistory::kDefaultBudgetBytes);

    const Board &board() const { return m_board; }
    // For a view that shows the board and is told of its cell writes; changes go through
    // the commands below.
    Board &board() { return m_board; }
    const BoardHistory &history() const { return m_history; }

    // One key stroke's edits of one cell, in order (an input method may send "5" and
    // Backspace in one stroke), each the user's own edit (cell_edit.h): "" empties the
    // cell, one digit types it. One step, labelled by what the cell ends with.
    CommandResult edit(int aCol, int aRow, std::span<const CellText> texts);
    // GET: one layer of the candidate pass; the step's count is the digits placed.
    CommandResult get();
    // CLR: every cell text and candidate entry emptied, then every mark cleared.
    CommandResult clear();
    // A puzzle from any source (a paste, a drop): every cell its digit or empty, every
    // candidate entry and mark cleared; the step's count is the puzzle's digits.
    CommandResult load(const PuzzleCells &cells);
    CommandResult undo();
    CommandResult redo();

    // Back to an empty board and an empty history, as at start.
    void reset();

private:
    Board m_board;
    BoardHistory m_history;
};

} // namespace corvane
