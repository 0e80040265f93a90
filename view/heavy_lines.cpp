// heavy_lines.cpp: the segments of the box borders and the board frame.
#include "heavy_lines.h"

namespace corvane {

SegmentList cellHeavySegments(int aCol, int aRow, const CellRect &rect, int farFrameShift)
{
    SegmentList segments;
    // A column divisible by 3 is never column 8, and rows likewise, so a cell gets at most two
    // segments; push itself checks no bound.
    if (aCol % 3 == 0)
        segments.push({rect.left, rect.top, rect.left, rect.bottom});
    if (aRow % 3 == 0)
        segments.push({rect.left, rect.top, rect.right, rect.top});
    if (aCol == kLastIndex) {
        // Only the line's place is shifted; its ends stay at the cell's top and bottom.
        const int x = rect.right + farFrameShift;
        segments.push({x, rect.top, x, rect.bottom});
    }
    if (aRow == kLastIndex) {
        const int y = rect.bottom + farFrameShift;
        segments.push({rect.left, y, rect.right, y});
    }
    return segments;
}

std::array<Segment, 8> boardHeavyLines(const DeviceGrid &cells)
{
    // The last cell's right (bottom) edge is the thin line after it.
    const CellRect last = cells.cellRect(kLastIndex, kLastIndex);
    std::array<Segment, 8> lines;
    // The diagonal cells (0, 0), (3, 3) and (6, 6) supply a column's left and a row's top at once.
    // Slots 0 to 2 take verticals, 4 to 6 horizontals, leaving 3 and 7 for the far frame.
    for (int i = 0; i < 3; ++i) {
        const CellRect boxCorner = cells.cellRect(3 * i, 3 * i);
        lines[i] = {boxCorner.left, 0, boxCorner.left, last.bottom};
        lines[4 + i] = {0, boxCorner.top, last.right, boxCorner.top};
    }
    const int right = last.right + cells.farFrameShift();
    const int bottom = last.bottom + cells.farFrameShift();
    lines[3] = {right, 0, right, last.bottom};
    lines[7] = {0, bottom, last.right, bottom};
    return lines;
}

} // namespace corvane
