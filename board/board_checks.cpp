// board_checks.cpp: repeated digits, cells with no candidate left, filled count.
#include "board_checks.h"

#include <array>
#include <utility>

namespace corvane {

namespace {

// The cell of a unit at position i (0..8); boxes are walked in reading order.
std::pair<int, int> cellOf(Unit unit, int index, int i)
{
    switch (unit) {
    case Unit::Row:
        return {i, index};
    case Unit::Column:
        return {index, i};
    case Unit::Box:
        break;
    }
    // The first terms give the box's top-left cell, the second the place inside it. Box 5 starts
    // at column 6, row 3, and its position 7 adds 1 and 2: column 7, row 5.
    return {index % 3 * 3 + i % 3, index / 3 * 3 + i / 3};
}

// Bit d-1 is set when digit d stands in the unit.
unsigned digitsIn(const Board &board, Unit unit, int index)
{
    unsigned seen = 0;
    for (int i = 0; i < kBoardSize; ++i) {
        const auto [aCol, aRow] = cellOf(unit, index, i);
        if (holdsDigit(board, aCol, aRow))
            seen |= 1u << (board.cell(aCol, aRow)[0] - u'1');
    }
    return seen;
}

// The loops run in the order in which problems are to be reported, so the first hit is the answer.
// A unit is counted to its end before it is judged, so three 5s in a row give a count of 3.
std::optional<Repeat> firstRepeat(const Board &board)
{
    for (const Unit unit : {Unit::Row, Unit::Column, Unit::Box}) {
        for (int index = 0; index < kBoardSize; ++index) {
            std::array<int, 9> counts{};
            for (int i = 0; i < kBoardSize; ++i) {
                const auto [aCol, aRow] = cellOf(unit, index, i);
                if (holdsDigit(board, aCol, aRow))
                    ++counts[board.cell(aCol, aRow)[0] - u'1'];
            }
            for (int d = 0; d < 9; ++d) {
                if (counts[d] > 1)
                    return Repeat{unit, index, static_cast<char16_t>(u'1' + d), counts[d]};
            }
        }
    }
    return std::nullopt;
}

std::optional<DeadCell> firstDeadCell(const Board &board)
{
    for (int aRow = 0; aRow < kBoardSize; ++aRow) {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            // A cell with text other than a digit is not empty and cannot be dead; it also adds
            // nothing to the digits seen by others.
            if (!board.cell(aCol, aRow).empty())
                continue;
            // The last argument is the cell's box number: column 7, row 5 gives 3 + 2 = 5.
            const unsigned seen = digitsIn(board, Unit::Row, aRow) | digitsIn(board, Unit::Column, aCol)
                | digitsIn(board, Unit::Box, aRow / 3 * 3 + aCol / 3);
            // Nine low bits set: each digit stands in at least one of the three units.
            if (seen == 0x1FFu)
                return DeadCell{aCol, aRow};
        }
    }
    return std::nullopt;
}

} // namespace

bool holdsDigit(const Board &board, int aCol, int aRow)
{
    const CellText &text = board.cell(aCol, aRow);
    // The digit counting above subtracts u'1' from the character after this test, which keeps the
    // result within 0..8.
    return text.size() == 1 && text[0] >= u'1' && text[0] <= u'9';
}

int filledCount(const Board &board)
{
    int count = 0;
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow)
            count += holdsDigit(board, aCol, aRow) ? 1 : 0;
    }
    return count;
}

std::optional<Problem> firstProblem(const Board &board)
{
    if (auto repeat = firstRepeat(board))
        return Problem{*repeat};
    if (auto dead = firstDeadCell(board))
        return Problem{*dead};
    return std::nullopt;
}

bool isSolved(const Board &board)
{
    // With 81 digits there is no empty cell left, so a search for dead cells could find nothing.
    return filledCount(board) == kCellCount && !firstRepeat(board);
}

} // namespace corvane
