// message_place.cpp: the grid of message box places around the middle of the screen.
#include "message_place.h"

#include <algorithm>

namespace corvane {

QPoint messagePlace(QRect area, QSize outer, int slot)
{
    const int middleX = area.x() + std::max(0, (area.width() - outer.width()) / 2);
    const int middleY = area.y() + std::max(0, (area.height() - outer.height()) / 2);
    const int cellWidth = outer.width() + kMessageGap;
    const int cellHeight = outer.height() + kMessageGap;
    // Whole cells left and right of the middle one, above and below it.
    const int left = (middleX - area.x()) / cellWidth;
    const int right = std::max(0, area.x() + area.width() - middleX - outer.width()) / cellWidth;
    const int above = (middleY - area.y()) / cellHeight;
    const int below = std::max(0, area.y() + area.height() - middleY - outer.height()) / cellHeight;
    const int columns = left + 1 + right;
    const int cells = columns * (above + 1 + below);
    const int cell = (above * columns + left + std::max(0, slot)) % cells;
    return {middleX + (cell % columns - left) * cellWidth,
            middleY + (cell / columns - above) * cellHeight};
}

} // namespace corvane
