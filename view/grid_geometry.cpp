// grid_geometry.cpp: hit-testing of client positions against the cell block.
#include "grid_geometry.h"

namespace corvane {

std::optional<int> indexAt(int coordinate, int cellExtent)
{
    if (cellExtent < 0 || coordinate < 0)
        return std::nullopt;
    const int index = coordinate / (cellExtent + 1);
    if (index >= 9)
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

} // namespace corvane
