// grid_geometry.h: pure cell geometry of the 9x9 board grid, in device pixels of its client area.
#pragma once

#include "board.h"

#include <optional>

namespace corvane {

// Every column is colW wide and every row rowH high; a 1-pixel thin line follows each
// column and each row. Cell (c, r) covers x in [c*(colW+1), c*(colW+1)+colW) and
// y in [r*(rowH+1), r*(rowH+1)+rowH); its lines lie at x = c*(colW+1)+colW and
// y = r*(rowH+1)+rowH. What lies right of or below the 9x9 block is margin.

// Cell extent for a client extent: (client - 10) div 9, truncating toward zero, so
// the result is 0 for 2..9 pixels and -1 for 0 or 1. Leaves a margin of 1 to 9 pixels
// whenever the client extent is at least 10.
constexpr int cellExtentFor(int clientExtent)
{
    return (clientExtent - (kBoardSize + 1)) / kBoardSize;
}

// Width (height) of the cell block: nine cells with their lines.
constexpr int blockExtent(int cellExtent)
{
    return kBoardSize * (cellExtent + 1);
}

struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;  // first column outside the cell
    int bottom = 0; // first row outside the cell

    friend bool operator==(const CellRect &, const CellRect &) = default;
};

constexpr CellRect cellRect(int aCol, int aRow, int colW, int rowH)
{
    const int left = aCol * (colW + 1);
    const int top = aRow * (rowH + 1);
    return {left, top, left + colW, top + rowH};
}

struct GridCell {
    int aCol = 0;
    int aRow = 0;

    friend bool operator==(const GridCell &, const GridCell &) = default;
};

// Column (row) under a client coordinate; a position on the thin line right of (below)
// a cell belongs to that cell. Empty in the margins, before the block, or when the cells
// have no extent.
std::optional<int> indexAt(int coordinate, int cellExtent);

// The cell under a client position, or nothing in the margins.
std::optional<GridCell> cellAt(int x, int y, int colW, int rowH);

// The cell block on device pixels. Cell sizes and the 1-pixel lines are 96-dpi pixels;
// at `ratio` device pixels per 96-dpi pixel (the desktop's density over 96), column c
// starts where its 96-dpi place scaled rounds to, X(c) = round(c * (colW + 1) * ratio).
// Every thin line is the same whole number of device pixels wide, max(1, round(ratio)),
// and ends where the next column starts; the cells take up the rounding, so that no two
// differ by more than one device pixel. Rows likewise. At ratio 1 this is the 96-dpi
// geometry above, pixel for pixel.
class DeviceGrid {
public:
    DeviceGrid(int colW, int rowH, double ratio);

    int thinLine() const { return m_thin; }
    // The heavy lines' width, max(1, round(3 * ratio)): a 3-pixel line at 96 dpi.
    int heavyLine() const { return m_heavy; }
    // The board's frame is a heavy line along each outer edge whose outer part falls off
    // the board; what shows is the same width on all four sides: frameLine() pixels, 2 at
    // 96 dpi. A heavy pen reaches (w - 1) / 2 pixels before its segment and the rest after
    // it, so the segments of the right and bottom frame lie farFrameShift() pixels past
    // the thin line's start for the frame to end with the block (0 at 96 and 192 dpi).
    int frameLine() const { return m_heavy - (m_heavy - 1) / 2; }
    int farFrameShift() const { return m_thin - frameLine() + (m_heavy - 1) / 2; }

    // Where column (row) `index` starts, 0..9; index 9 is the end of the block.
    int colStart(int index) const;
    int rowStart(int index) const;
    int blockWidth() const { return colStart(kBoardSize); }
    int blockHeight() const { return rowStart(kBoardSize); }

    // The cell without its lines; its thin lines start at right and bottom.
    CellRect cellRect(int aCol, int aRow) const;

    // The column (row) whose cell or line right of it (below it) holds a device
    // coordinate of the block; nothing outside the block.
    std::optional<int> colAt(int x) const;
    std::optional<int> rowAt(int y) const;

private:
    int m_colW;
    int m_rowH;
    double m_ratio;
    int m_thin;
    int m_heavy;
};

// The view. Normally all nine columns (rows) fit and the view starts at index 0; only a
// client extent too small for nine cells with their lines scrolls. Indices are columns
// (rows); extents are pixels of one axis.

// How many cells, each with its line, fit whole into the client extent; at most 9.
// A cell extent of -1 gives cells of no extent at all, which count as fitting.
int fullyVisibleCount(int clientExtent, int cellExtent);

// The largest first visible index that still leaves no room unused after the last cell.
int maxFirstVisible(int clientExtent, int cellExtent);

// The first visible index after moving the view just enough to show `index` whole; the
// view does not move when `index` is fully visible from `first` already. When not even
// one cell fits, the view starts at `index`.
int firstVisibleToShow(int index, int first, int clientExtent, int cellExtent);

} // namespace corvane
