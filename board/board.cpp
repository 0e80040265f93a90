// board.cpp: storage and clearing of the puzzle state.
#include "board.h"

#include <cassert>
#include <utility>

namespace corvane {

namespace {

int checkedIndex(int aCol, int aRow)
{
    assert(isOnBoard(aCol, aRow));
    return cellIndex(aCol, aRow);
}

} // namespace

const CellText &Board::cell(int aCol, int aRow) const
{
    return m_cells[checkedIndex(aCol, aRow)];
}

void Board::setCell(int aCol, int aRow, CellText text)
{
    m_cells[checkedIndex(aCol, aRow)] = std::move(text);
    if (m_observer)
        m_observer(aCol, aRow);
}

const Candidates &Board::atai(int aCol, int aRow) const
{
    return m_atai[checkedIndex(aCol, aRow)];
}

void Board::setAtai(int aCol, int aRow, Candidates candidates)
{
    m_atai[checkedIndex(aCol, aRow)] = std::move(candidates);
}

GivenMark Board::mon(int aCol, int aRow) const
{
    return m_mon[checkedIndex(aCol, aRow)];
}

void Board::setMon(int aCol, int aRow, GivenMark mark)
{
    m_mon[checkedIndex(aCol, aRow)] = mark;
}

void Board::setCellObserver(CellObserver observer)
{
    m_observer = std::move(observer);
}

void Board::clearGrid()
{
    for (int aRow = 0; aRow < kBoardSize; ++aRow) {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            // Candidates first: the text's write is the one reported, and the observer
            // is to find the cell as it ends, not showing candidates that are gone.
            setAtai(aCol, aRow, Candidates());
            setCell(aCol, aRow, CellText());
        }
    }
}

void Board::clearMarks()
{
    m_mon.fill(kMarkClear);
}

} // namespace corvane
