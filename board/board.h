// board.h: the puzzle state: 81 cell texts, the candidate table `atai` and the given marks `mon`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace corvane {

// Coordinates: ACol is the column (0 at the left), ARow the row (0 at the top), each 0..8.
inline constexpr int kBoardSize = 9;
inline constexpr int kLastIndex = kBoardSize - 1; // the last column and the last row
inline constexpr int kCellCount = kBoardSize * kBoardSize;

constexpr bool isOnBoard(int aCol, int aRow)
{
    return aCol >= 0 && aCol < kBoardSize && aRow >= 0 && aRow < kBoardSize;
}

// The one place that turns a cell into a storage index. Every table is column-major:
// the nine cells of a column are adjacent, so (ACol, ARow) is entry ACol * 9 + ARow
// and (2, 7) is entry 25, not 65.
constexpr int cellIndex(int aCol, int aRow)
{
    return aCol * kBoardSize + aRow;
}

// Cell texts and candidate strings are UTF-16 like the text the view draws; lengths are
// counted in code units. The program itself only ever writes "" or one digit "1".."9".
using CellText = std::u16string;
// A candidate string: distinct digits in ascending order, a subsequence of "123456789".
using Candidates = std::u16string;
// A given mark is a 32-bit boolean: clear is 0, set is written with all bits on (-1),
// and any non-zero value reads as set.
using GivenMark = std::int32_t;

inline constexpr GivenMark kMarkClear = 0;
inline constexpr GivenMark kMarkSet = -1;

inline const CellText kDigits = u"123456789";

class Board {
public:
    // Told of every cell write, also one that stores the text the cell already had,
    // so that a display can repaint exactly that cell.
    using CellObserver = std::function<void(int aCol, int aRow)>;

    const CellText &cell(int aCol, int aRow) const;
    void setCell(int aCol, int aRow, CellText text);

    const Candidates &atai(int aCol, int aRow) const;
    void setAtai(int aCol, int aRow, Candidates candidates);

    GivenMark mon(int aCol, int aRow) const;
    void setMon(int aCol, int aRow, GivenMark mark);
    bool isGiven(int aCol, int aRow) const { return mon(aCol, aRow) != kMarkClear; }

    void setCellObserver(CellObserver observer);

    // Empties every cell text and every candidate entry, row by row and within a row
    // column by column; each cell write is reported, once the cell's candidates are gone.
    void clearGrid();
    // Clears every given mark. Nothing else ever clears one.
    void clearMarks();

    friend bool operator==(const Board &a, const Board &b)
    {
        return a.m_cells == b.m_cells && a.m_atai == b.m_atai && a.m_mon == b.m_mon;
    }

private:
    std::array<CellText, kCellCount> m_cells;
    std::array<Candidates, kCellCount> m_atai;
    std::array<GivenMark, kCellCount> m_mon{};
    CellObserver m_observer;
};

} // namespace corvane
