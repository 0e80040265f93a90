// cell_painter.h: what one board cell looks like: background, candidates or text, heavy lines.
#pragma once

#include "board.h"
#include "canvas.h"
#include "cell_face.h"
#include "draw_state.h"
#include "heavy_lines.h"

#include <QRect>

#include <cstdint>

namespace corvane {

class BoardGrid;

// Colours as 0x00BBGGRR.
inline constexpr std::uint32_t kSelectionColour = 0xFFE0B0; // red 176, green 224, blue 255
inline constexpr std::uint32_t kCellColour = 0xFFFFFF;

// The candidate strip is the bottom (cell height div 3) pixel rows of the cell.
inline constexpr int kStripDivisor = 3;
// Candidates: one line, centred across the strip, its top at the top of the strip.
inline constexpr unsigned kCandidateFormat = textformat::SingleLine | textformat::Center;
// Cell text: one line, centred both ways in the cell.
inline constexpr unsigned kCellTextFormat =
    textformat::SingleLine | textformat::VCenter | textformat::Center;

// The strip of a cell rectangle (QRect(left, top, width, height)): same left, right and
// bottom, top moved up to bottom - height div 3.
QRect candidateStrip(const QRect &cell);

// The candidate print keeps clear of the heavy lines on either side of its cell: by what a
// heavy line covers of the cell and a thin line's width more (3 device pixels at 96 dpi:
// 2 under the line, 1 clear); its foot keeps as clear of the cell's foot, where the frame
// under the last row comes in. Where its line would come closer, the print steps down a
// pixel at a time, to no less than kMinCandidatePoints, so that every candidate of every
// cell shows whole.
inline int candidateInset(const DeviceGrid &cells)
{
    return cells.frameLine() + cells.thinLine();
}
inline constexpr int kMinCandidatePoints = 5; // 7 pixels at 96 dpi

// Point size of the large print: half the row height, truncated.
constexpr int cellTextPoints(int defaultRowHeight)
{
    return defaultRowHeight / 2;
}

// Everything a cell's look depends on besides its coordinates, rectangle and state.
struct CellPaintInput {
    const Board &board;
    bool editorMode = false;   // while on, nothing at all is drawn
    int defaultRowHeight = 0;  // pixels; half of it is the large print's point size
    int candidateFontSize = 0; // points of the candidate print
    int heavyLineWidth = kHeavyLineWidth; // device pixels
    // Added to the place of the frame's right and bottom segments so that the frame shows
    // as wide there as on the left and top (DeviceGrid::farFrameShift); 0 at 96 dpi.
    int farFrameShift = 0;
    // How far the candidate print keeps from the cell's sides and foot, device pixels.
    int candidateInset = 3;
};

// The input as the grid shows it now: its board, editor mode, row height and lines.
CellPaintInput cellPaintInputOf(const BoardGrid &grid, int candidateFontSize);

// Draws one cell into `rect` (the cell without its lines, in the canvas's coordinates).
// Sets the brush colour, font size, pen colour and pen width before it uses each and leaves
// them as they are afterwards. The heavy segments may reach one pixel beyond `rect`.
void paintCell(Canvas &canvas, const CellPaintInput &input, int aCol, int aRow,
               const QRect &rect, DrawState state);

} // namespace corvane
