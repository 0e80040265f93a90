// grid_geometry.cpp: hit-testing of client positions against the cell block, and the view.
#include "grid_geometry.h"

#include <algorithm>
#include <cmath>

namespace corvane {

std::optional<int> indexAt(int coordinate, int cellExtent)
{
    // An extent of -1 would make the divisor below zero, and a small negative coordinate would
    // truncate to index 0.
    if (cellExtent < 0 || coordinate < 0)
        return std::nullopt;
    // With extent 50 the pitch is 51: coordinate 50, the line, gives 0, 51 gives 1, and 459 gives
    // 9, which is rejected.
    const int index = coordinate / (cellExtent + 1);
    if (index >= kBoardSize)
        return std::nullopt;
    return index;
}

std::optional<GridCell> cellAt(int x, int y, int colW, int rowH)
{
    const auto aCol = indexAt(x, colW);
    const auto aRow = indexAt(y, rowH);
    if (!aCol || !aRow)
        return std::nullopt;
    return GridCell{*aCol, *aRow};
}

int fullyVisibleCount(int clientExtent, int cellExtent)
{
    const int pitch = cellExtent + 1;
    if (pitch <= 0)
        return kBoardSize;
    return std::clamp(clientExtent / pitch, 0, kBoardSize);
}

int maxFirstVisible(int clientExtent, int cellExtent)
{
    // Counting at least one cell as visible keeps the result at 8 or less even when none fits.
    // With three fitting it is 6, showing 6 to 8.
    return kBoardSize - std::max(fullyVisibleCount(clientExtent, cellExtent), 1);
}

int firstVisibleToShow(int index, int first, int clientExtent, int cellExtent)
{
    const int fit = fullyVisibleCount(clientExtent, cellExtent);
    if (index < first || fit == 0)
        return index;
    // The index becomes the last visible one: with first 0 and fit 3, index 5 moves the view to 3.
    if (index > first + fit - 1)
        return index - fit + 1;
    return first;
}

namespace {

// Scales the whole distance before rounding, so errors do not add up from cell to cell: extent 50
// at ratio 1.5 starts cells at 0, 77, 153 and 230.
int start(int index, int extent, double ratio)
{
    // A cell extent of -1 leaves every cell and line without extent.
    return static_cast<int>(std::lround(index * std::max(0, extent + 1) * ratio));
}

std::optional<int> indexOf(int coordinate, int extent, double ratio)
{
    if (coordinate < 0)
        return std::nullopt;
    // Searches the same rounded starts that cellRect uses, so a hit matches the cell as laid out,
    // which a division could miss by a pixel. Cells without extent all start at 0 and match
    // nothing.
    for (int i = 0; i < kBoardSize; ++i) {
        if (coordinate < start(i + 1, extent, ratio))
            return i;
    }
    return std::nullopt;
}

} // namespace

// The heavy width is rounded from 3 * ratio, not tripled from the thin one: ratio 1.5 gives 2 and
// 5, not 6.
DeviceGrid::DeviceGrid(int colW, int rowH, double ratio)
    : m_colW(colW)
    , m_rowH(rowH)
    , m_ratio(ratio)
    , m_thin(std::max(1, static_cast<int>(std::lround(ratio))))
    , m_heavy(std::max(1, static_cast<int>(std::lround(3 * ratio))))
{
}

int DeviceGrid::colStart(int index) const
{
    return start(index, m_colW, m_ratio);
}

int DeviceGrid::rowStart(int index) const
{
    return start(index, m_rowH, m_ratio);
}

CellRect DeviceGrid::cellRect(int aCol, int aRow) const
{
    const int left = colStart(aCol);
    const int top = rowStart(aRow);
    // The max keeps a cell narrower than its line empty instead of giving it a right edge before
    // its left.
    return {left, top, std::max(left, colStart(aCol + 1) - m_thin),
            std::max(top, rowStart(aRow + 1) - m_thin)};
}

std::optional<int> DeviceGrid::colAt(int x) const
{
    return indexOf(x, m_colW, m_ratio);
}

std::optional<int> DeviceGrid::rowAt(int y) const
{
    return indexOf(y, m_rowH, m_ratio);
}

} // namespace corvane
