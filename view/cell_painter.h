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
};

// Draws one cell into `rect` (the cell without its lines, in the canvas's coordinates).
// Sets the brush colour, font size, pen colour and pen width before it uses each and leaves
// them as they are afterwards. The heavy segments may reach one pixel beyond `rect`.
void paintCell(Canvas &canvas, const CellPaintInput &input, int aCol, int aRow,
               const QRect &rect, DrawState state);

// The same for a cell of `grid`, taking the board, the editor mode and the row height
// from it: the whole body of the grid's owner-draw handler.
void paintCell(Canvas &canvas, const BoardGrid &grid, int candidateFontSize, int aCol,
               int aRow, const QRect &rect, DrawState state);

} // namespace corvane
