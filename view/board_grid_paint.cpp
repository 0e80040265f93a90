// board_grid_paint.cpp: the grid's paint cycle: thin lines, owner-drawn cells, heavy lines, margin.
#include "board_grid.h"

#include "heavy_lines.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace corvane {

// Only the invalidated region is painted and the cells are not cleared first, so what the
// draw-cell handler leaves alone keeps its pixels. Order:
//   1. the thin lines right of every column and below every row, across the block;
//   2. the draw-cell handler for each cell whose rectangle meets the region, row by row;
//   3. every heavy line again, clipped to the region and the block, so that the pieces a
//      repainted thin line crossed are whole again (not in editor mode, where the cells
//      keep their pixels and the thin lines show through);
//   4. the margin right of and below the block in the margin colour.
void BoardGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // From here on one unit is one device pixel of the client area.
    painter.translate(contentsRect().topLeft());
    const double ratio = devicePixelRatioF();
    painter.scale(1.0 / ratio, 1.0 / ratio);
    const QRect contents(QPoint(0, 0), deviceClientSize());

    // Everything of the widget around the client's device pixels, the border and any
    // part of a device pixel the client does not take, is white like the margin: the
    // board's frame is then the one line around it, as wide on every side (a sunken edge
    // beside it read as a second line). Only the widget's own area is painted.
    const int beyond = qCeil((frameWidth() + 1) * ratio);
    const QColor margin(rgbFromBgr(kMarginColour));
    for (const QRect &edge : QRegion(contents.adjusted(-beyond, -beyond, beyond, beyond))
                                 .subtracted(QRegion(contents)))
        painter.fillRect(edge, margin);

    const QRegion region = toClient(event->region().intersected(contentsRect())).intersected(contents);
    if (region.isEmpty())
        return;
    painter.setClipRegion(region);
    // Print sizes in points become pixels at the density the board is shown at.
    m_canvasState.setDpi(densityDpi(ratio));
    Canvas canvas(painter, m_canvasState);

    const DeviceGrid cells = deviceGrid();
    const QPoint origin = viewOrigin(cells);
    const QRect block(origin, QSize(cells.blockWidth(), cells.blockHeight()));
    const int line = cells.thinLine();

    if (!block.isEmpty()) {
        const QColor lineColour(rgbFromBgr(kGridLineColour));
        canvas.setPenColor(lineColour);
        canvas.setPenWidth(line);
        for (int i = 1; i <= kBoardSize; ++i)
            painter.fillRect(origin.x() + cells.colStart(i) - line, block.top(), line,
                             block.height(), lineColour);
        for (int i = 1; i <= kBoardSize; ++i)
            painter.fillRect(block.left(), origin.y() + cells.rowStart(i) - line, block.width(),
                             line, lineColour);
    }

    // Cells without extent show nothing, not even their heavy lines.
    if (m_colW > 0 && m_rowH > 0) {
        paintCells(canvas, region);
        if (!m_editorMode) {
            painter.setClipRegion(region.intersected(block));
            painter.translate(origin);
            for (const Segment &heavy : boardHeavyLines(cells)) {
                canvas.setPenColor(QColor(rgbFromBgr(kHeavyLineColour)));
                canvas.setPenWidth(cells.heavyLine());
                canvas.moveTo(heavy.x0, heavy.y0);
                canvas.lineTo(heavy.x1, heavy.y1);
            }
            painter.translate(-origin);
            painter.setClipRegion(region);
        }
    }

    const int blockRight = std::clamp(block.right() + 1, 0, contents.width());
    const int blockBottom = std::clamp(block.bottom() + 1, 0, contents.height());
    canvas.setBrushColor(margin);
    canvas.fillRect(QRect(blockRight, 0, contents.width() - blockRight, contents.height()));
    canvas.fillRect(QRect(0, blockBottom, blockRight, contents.height() - blockBottom));
}

void BoardGrid::paintCells(Canvas &canvas, const QRegion &region)
{
    if (!m_onDrawCell)
        return;
    // Only the cells under the region's bounding box are candidates; each is then tested
    // against the region itself.
    const DeviceGrid cells = deviceGrid();
    const QRect bounds = region.boundingRect().translated(-viewOrigin(cells));
    const auto first = [](std::optional<int> index, int from) { return index ? *index : from; };
    const int firstCol = std::max(m_leftCol, first(cells.colAt(std::max(0, bounds.left())), kBoardSize));
    const int lastCol = first(cells.colAt(bounds.right()), kLastIndex);
    const int firstRow = std::max(m_topRow, first(cells.rowAt(std::max(0, bounds.top())), kBoardSize));
    const int lastRow = first(cells.rowAt(bounds.bottom()), kLastIndex);
    for (int aRow = firstRow; aRow <= lastRow; ++aRow) {
        for (int aCol = firstCol; aCol <= lastCol; ++aCol) {
            const QRect rect = cellRect(aCol, aRow);
            if (region.intersects(rect))
                m_onDrawCell(canvas, aCol, aRow, rect, drawStateOf(aCol, aRow));
        }
    }
}

} // namespace corvane
