// board_text.cpp: the 81-character board notation used by the tests.
#include "board_text.h"

#include <cctype>
#include <stdexcept>

namespace corvane::test {

// The index counts cells and not characters, so whitespace never shifts a position: index 13 is
// column 4 of row 1. Cells are written as they are read, so text that throws has already changed
// the cells before the fault.
void loadCells(Board &board, std::string_view text)
{
    int index = 0;
    for (const char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch)))
            continue;
        if (index >= kCellCount)
            throw std::invalid_argument("more than 81 cells");
        const int aCol = index % kBoardSize;
        const int aRow = index / kBoardSize;
        if (ch >= '1' && ch <= '9')
            board.setCell(aCol, aRow, CellText(1, static_cast<char16_t>(ch)));
        else if (ch == '.' || ch == '0')
            board.setCell(aCol, aRow, CellText());
        else
            throw std::invalid_argument("unexpected character in board text");
        ++index;
    }
    // Too many cells threw inside the loop, so only a short text, the empty one included, can fail
    // here.
    if (index != kCellCount)
        throw std::invalid_argument("fewer than 81 cells");
}

Board boardFrom(std::string_view text)
{
    Board board;
    loadCells(board, text);
    return board;
}

std::string cellsOf(const Board &board)
{
    std::string out;
    for (int aRow = 0; aRow < kBoardSize; ++aRow) {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            const CellText &text = board.cell(aCol, aRow);
            // Empty is tested first because text[0] needs a character. A cell holding "0" or two
            // digits comes out as '?', so a comparison shows it instead of passing it as empty.
            if (text.empty())
                out += '.';
            else if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9')
                out += static_cast<char>(text[0]);
            else
                out += '?';
        }
    }
    return out;
}

} // namespace corvane::test
