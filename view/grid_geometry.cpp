// grid_geometry.cpp: hit-testing of client positions against the cell block, and the view.
#include "grid_geometry.h"

#include <algorithm>

namespace corvane {

std::optional<int> indexAt(int coordinate, int cellExtent)
{
    if (cellExtent < 0 || coordinate < 0)
        return std::nullopt;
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
    return kBoardSize - std::max(fullyVisibleCount(clientExtent, cellExtent), 1);
}

int firstVisibleToShow(int index, int first, int clientExtent, int cellExtent)
{
    const int fit = fullyVisibleCount(clientExtent, cellExtent);
    if (index < first || fit == 0)
        return index;
    if (index > first + fit - 1)
        return index - fit + 1;
    return first;
}

} // namespace corvane
