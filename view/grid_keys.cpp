// grid_keys.cpp: the table of the grid's own selection keys.
#include "grid_keys.h"

#include "key_map.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr int kPage = 8; // nine cells in view, less the one kept from the old page

// Callers may pass a target off the board: row 2 less a page is -6 and becomes 0. The comparison
// comes after the clamping, so Left in column 0 yields Kind::None and not a selection of the same
// cell.
GridKeyEffect moveTo(GridCell target, GridCell current)
{
    target.aCol = std::clamp(target.aCol, 0, kLastIndex);
    target.aRow = std::clamp(target.aRow, 0, kLastIndex);
    if (target == current)
        return {};
    return {GridKeyEffect::Kind::Select, target};
}

} // namespace

GridKeyEffect gridKeyEffect(std::uint16_t key, bool ctrl, GridCell current)
{
    const int c = current.aCol;
    const int r = current.aRow;
    // Every path in this branch returns, so a key without a Ctrl entry does not fall through to
    // its plain meaning below.
    if (ctrl) {
        switch (key) {
        case vk::Left: return moveTo({c - kPage, r}, current);
        case vk::Right: return moveTo({c + kPage, r}, current);
        case vk::Home: return moveTo({0, 0}, current);
        case vk::End: return moveTo({kLastIndex, kLastIndex}, current);
        case vk::Prior: return moveTo({c, 0}, current);
        case vk::Next: return moveTo({c, kLastIndex}, current);
        default: return {};
        }
    }
    switch (key) {
    case vk::Left: return moveTo({c - 1, r}, current);
    case vk::Right: return moveTo({c + 1, r}, current);
    case vk::Up: return moveTo({c, r - 1}, current);
    case vk::Down: return moveTo({c, r + 1}, current);
    case vk::Home: return moveTo({0, r}, current);
    case vk::End: return moveTo({kLastIndex, r}, current);
    case vk::Prior: return moveTo({c, r - kPage}, current);
    case vk::Next: return moveTo({c, r + kPage}, current);
    // Built directly because the target is the current cell, which moveTo would turn into no
    // effect.
    case vk::F2: return {GridKeyEffect::Kind::EditorMode, current};
    default: return {};
    }
}

} // namespace corvane
