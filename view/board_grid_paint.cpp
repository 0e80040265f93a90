// board_grid_paint.cpp: the grid's paint cycle: thin lines, owner-drawn cells, heavy lines, margin.
#include "board_grid.h"

#include "heavy_lines.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace corvane {

// Only the invalidated region is painted and the cells are not cleared first, so what the
// draw-cell handler leaves alone keeps its pixels. Order:
//   1. the thin 1-pixel lines right of every column and below every row, across the block;
//   2. the draw-cell handler for each cell whose rectangle meets the region, row by row;
//   3. every heavy line again, clipped to the region and the block, so that the pieces a
//      repainted thin line crossed are whole again (not in editor mode, where the cells
//      keep their pixels and the thin lines show through);
//   4. the margin right of and below the block in the margin colour.
void BoardGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawFrame(&painter);

    const QRect contents(QPoint(0, 0), QSize(clientWidth(), clientHeight()));
    const QRegion region = toClient(event->region().intersected(contentsRect())).intersected(contents);
    if (region.isEmpty())
        return;
    // From here on one unit is one device pixel of the client area.
    painter.translate(contentsRect().topLeft());
    const double ratio = devicePixelRatioF();
    painter.scale(1.0 / ratio, 1.0 / ratio);
    painter.setClipRegion(region);
    Canvas canvas(painter, m_canvasState);

    const int pitchX = m_colW + 1;
    const int pitchY = m_rowH + 1;
    const QPoint origin(-m_leftCol * pitchX, -m_topRow * pitchY);
    const QRect block(origin, QSize(std::max(0, blockExtent(m_colW)),
                                    std::max(0, blockExtent(m_rowH))));

    if (!block.isEmpty()) {
        const QColor lineColour(rgbFromBgr(kGridLineColour));
        canvas.setPenColor(lineColour);
        canvas.setPenWidth(1);
        for (int i = 0; i < kBoardSize; ++i)
            painter.fillRect(origin.x() + i * pitchX + m_colW, block.top(), 1, block.height(),
                             lineColour);
        for (int i = 0; i < kBoardSize; ++i)
            painter.fillRect(block.left(), origin.y() + i * pitchY + m_rowH, block.width(), 1,
                             lineColour);
    }

    // Cells without extent show nothing, not even their heavy lines.
    if (m_colW > 0 && m_rowH > 0) {
        paintCells(canvas, region);
        if (!m_editorMode) {
            painter.setClipRegion(region.intersected(block));
            painter.translate(origin);
            for (const Segment &line : boardHeavyLines(m_colW, m_rowH)) {
                canvas.setPenColor(QColor(rgbFromBgr(kHeavyLineColour)));
                canvas.setPenWidth(kHeavyLineWidth);
                canvas.moveTo(line.x0, line.y0);
                canvas.lineTo(line.x1, line.y1);
            }
            painter.translate(-origin);
            painter.setClipRegion(region);
        }
    }

    const int blockRight = std::clamp(block.right() + 1, 0, contents.width());
    const int blockBottom = std::clamp(block.bottom() + 1, 0, contents.height());
    canvas.setBrushColor(QColor(rgbFromBgr(kMarginColour)));
    canvas.fillRect(QRect(blockRight, 0, contents.width() - blockRight, contents.height()));
    canvas.fillRect(QRect(0, blockBottom, blockRight, contents.height() - blockBottom));
}

void BoardGrid::paintCells(Canvas &canvas, const QRegion &region)
{
    if (!m_onDrawCell)
        return;
    const int pitchX = m_colW + 1;
    const int pitchY = m_rowH + 1;
    // Only the cells under the region's bounding box are candidates; each is then tested
    // against the region itself.
    const QRect bounds = region.boundingRect();
    const int firstCol = std::max(m_leftCol, m_leftCol + bounds.left() / pitchX);
    const int lastCol = std::min(kLastIndex, m_leftCol + bounds.right() / pitchX);
    const int firstRow = std::max(m_topRow, m_topRow + bounds.top() / pitchY);
    const int lastRow = std::min(kLastIndex, m_topRow + bounds.bottom() / pitchY);
    for (int aRow = firstRow; aRow <= lastRow; ++aRow) {
        for (int aCol = firstCol; aCol <= lastCol; ++aCol) {
            const QRect rect = cellRect(aCol, aRow);
            if (region.intersects(rect))
                m_onDrawCell(canvas, aCol, aRow, rect, drawStateOf(aCol, aRow));
        }
    }
}

} // namespace corvane
