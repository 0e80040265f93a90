// cell_painter.cpp: the owner-draw steps of one board cell.
#include "cell_painter.h"

#include "board_grid.h"
#include "heavy_lines.h"

namespace corvane {

namespace {

// The board's UTF-16 strings seen as QString without a copy; valid while `text` lives.
QString viewOf(const std::u16string &text)
{
    // QChar wraps one 16-bit code unit, as char16_t does, so only the pointer type changes here.
    return QString::fromRawData(reinterpret_cast<const QChar *>(text.data()),
                                static_cast<qsizetype>(text.size()));
}

} // namespace

QRect candidateStrip(const QRect &cell)
{
    const int bottom = cell.y() + cell.height();
    // The remainder of the division stays above the strip: a cell 50 high gives 50 / 3 = 16 strip
    // rows under 34 others.
    const int top = bottom - cell.height() / kStripDivisor;
    return QRect(cell.x(), top, cell.width(), bottom - top);
}

CellPaintInput cellPaintInputOf(const BoardGrid &grid, int candidateFontSize)
{
    const DeviceGrid cells = grid.deviceGrid();
    return {grid.board(),          grid.editorMode(),       grid.defaultRowHeight(),
            candidateFontSize,     cells.heavyLine(),       cells.farFrameShift(),
            candidateInset(cells)};
}

void paintCell(Canvas &canvas, const CellPaintInput &input, int aCol, int aRow,
               const QRect &rect, DrawState state)
{
    // Returns before touching the canvas, so brush, font and pen keep what an earlier call left.
    if (input.editorMode)
        return;

    canvas.setBrushColor(QColor(rgbFromBgr(state.selected ? kSelectionColour : kCellColour)));
    canvas.fillRect(rect);

    const Candidates &candidates = input.board.atai(aCol, aRow);
    // spokenCellValue makes the same cellFace test; change both together or speech and picture
    // disagree.
    if (cellFace(candidates, input.board.mon(aCol, aRow)) == CellFace::Candidates) {
        const QString text = viewOf(candidates);
        const QRect strip = candidateStrip(rect);
        const int inset = input.candidateInset;
        // Also zeroes fontPixels, so a pixel size left in the shared state cannot become the
        // starting point of the shrinking below.
        canvas.setFontSize(input.candidateFontSize);
        // Insets alike on both sides keep the print centred in the strip.
        canvas.shrinkFontToFit(text, strip.adjusted(inset, 0, -inset, -inset).size(),
                               fontPixelSize(kMinCandidatePoints, canvas.dpi()));
        canvas.drawText(text, strip, kCandidateFormat);
    } else {
        canvas.setFontSize(cellTextPoints(input.defaultRowHeight));
        canvas.drawText(viewOf(input.board.cell(aCol, aRow)), rect, kCellTextFormat);
    }

    canvas.setPenColor(QColor(rgbFromBgr(kHeavyLineColour)));
    // CellRect wants right and bottom outside the cell, while QRect::right() and bottom() are one
    // less, hence the sums.
    const CellRect edges{rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
    // Drawn last so that the lines lie over the fill and the text.
    for (const Segment &segment : cellHeavySegments(aCol, aRow, edges, input.farFrameShift)) {
        canvas.setPenWidth(input.heavyLineWidth);
        canvas.moveTo(segment.x0, segment.y0);
        canvas.lineTo(segment.x1, segment.y1);
    }
}

} // namespace corvane
