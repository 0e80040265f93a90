// board_session.cpp: each command on the board as one step of its history.
#include "board_session.h"

#include "candidate_pass.h"
#include "cell_edit.h"

#include <algorithm>

namespace corvane {

namespace {

// Runs each board command as one undoable step: a BoardChange copies the board, the command writes
// to it, and done() records the difference under a label. The copy must therefore be made before
// the first write. Undo and redo let the history write the board directly, since recording them
// would drop the steps left to redo.
int digitsOf(const PuzzleCells &cells)
{
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](std::uint8_t cell) { return cell != 0; }));
}

CommandResult fromHistory(const std::optional<StepLabel> &step)
{
    return step ? CommandResult{*step, true} : CommandResult{};
}

} // namespace

BoardSession::BoardSession(std::size_t historyBudget)
    : m_history(historyBudget)
{
}

CommandResult BoardSession::edit(int aCol, int aRow, std::span<const CellText> texts)
{
    BoardChange change(m_history, m_board);
    for (const CellText &text : texts)
        editCell(m_board, aCol, aRow, text);
    const CellText &now = m_board.cell(aCol, aRow);
    // "5" then "" in one stroke ends empty, so it is labelled Delete; on a cell already clear in
    // all three stores it records nothing.
    const StepLabel label = now.empty() ? StepLabel{StepKind::Delete, 0}
                                        : StepLabel{StepKind::Type, now.front() - u'0'};
    return {label, change.done(label)};
}

CommandResult BoardSession::get()
{
    BoardChange change(m_history, m_board);
    // A pass that places 0 digits is still a step if it altered marks or candidate entries.
    const StepLabel label{StepKind::Get, runCandidatePass(m_board).placed};
    return {label, change.done(label)};
}

CommandResult BoardSession::clear()
{
    BoardChange change(m_history, m_board);
    m_board.clearGrid();
    m_board.clearMarks();
    const StepLabel label{StepKind::Clear, 0};
    return {label, change.done(label)};
}

CommandResult BoardSession::load(const PuzzleCells &cells)
{
    BoardChange change(m_history, m_board);
    loadPuzzle(m_board, cells);
    const StepLabel label{StepKind::Paste, digitsOf(cells)};
    return {label, change.done(label)};
}

CommandResult BoardSession::undo()
{
    return fromHistory(m_history.undo(m_board));
}

CommandResult BoardSession::redo()
{
    return fromHistory(m_history.redo(m_board));
}

void BoardSession::reset()
{
    // These writes go unrecorded, so the old steps no longer match the board and must go too.
    m_board.clearGrid();
    m_board.clearMarks();
    m_history.clear();
}

} // namespace corvane
