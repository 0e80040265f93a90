// grid_looks.h: the looks of the drawn test pictures, each after a kind of program or page.
#pragma once

#include "drawn_grid.h"

#include <vector>

namespace corvane::test {

// Light and dark styles, lined grids, shaded boxes, tiles without lines, highlights,
// brush-stroke bands over blank cells, coloured and italic entered digits, in the fonts
// the install script brings.
const std::vector<GridLook> &gridLooks();

} // namespace corvane::test
