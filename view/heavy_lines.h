// heavy_lines.h: where the black 3-pixel box borders and the board frame run, per cell and per board.
#pragma once

#include "grid_geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace corvane {

inline constexpr std::uint32_t kHeavyLineColour = 0x000000; // 0x00BBGGRR: black
inline constexpr int kHeavyLineWidth = 3;                   // 96-dpi pixels

// A straight segment between two client positions, both end points included; drawn with a
// 3-pixel pen it covers one pixel on each side of the segment as well. At other densities
// the pen is DeviceGrid::heavyLine() wide and reaches (width - 1) / 2 pixels before the
// segment, which is the thin line's width for every ratio up to 2.5: each heavy line
// covers the thin line beside a box border and two 96-dpi pixels' worth of the cell.
struct Segment {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    friend bool operator==(const Segment &, const Segment &) = default;
};

// At most four segments, kept in the order they are drawn.
class SegmentList {
public:
    void push(Segment segment) { m_items[m_count++] = segment; }
    std::size_t size() const { return m_count; }
    const Segment &operator[](std::size_t i) const { return m_items[i]; }
    const Segment *begin() const { return m_items.data(); }
    const Segment *end() const { return m_items.data() + m_count; }

private:
    std::array<Segment, 4> m_items{};
    std::size_t m_count = 0;
};

// The heavy segments a cell draws along the edges of its rectangle, tested in the order
// left (columns 0, 3, 6), top (rows 0, 3, 6), right (column 8), bottom (row 8). The right
// and bottom segments run on the thin line beside the cell (rect.right, rect.bottom),
// moved by farFrameShift pixels (DeviceGrid::farFrameShift; 0 at 96 dpi).
SegmentList cellHeavySegments(int aCol, int aRow, const CellRect &rect, int farFrameShift = 0);

// Every heavy line of the board as one segment each, for the cell block on device pixels
// starting at the client origin: the verticals at the left of columns 0, 3, 6 and on the
// line after column 8 (moved by the far frame's shift), then the horizontals likewise.
// Together they cover exactly the pixels that the 81 cells' own segments cover inside the
// cell block.
std::array<Segment, 8> boardHeavyLines(const DeviceGrid &cells);

} // namespace corvane
