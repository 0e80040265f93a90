// cell_edit.cpp: the user's edit of one cell.
#include "cell_edit.h"

#include <utility>

namespace corvane {

void editCell(Board &board, int aCol, int aRow, CellText text)
{
    board.setAtai(aCol, aRow, Candidates());
    if (text.empty())
        board.setMon(aCol, aRow, kMarkClear);
    board.setCell(aCol, aRow, std::move(text));
}

} // namespace corvane
