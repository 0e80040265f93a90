// grid_keys_test.cpp: the grid's own selection keys, with and without Ctrl, at and away from edges.
#include "grid_keys.h"

#include "key_map.h"

#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

// One key press: the key with or without Ctrl, the cell it starts from as column then row, and the
// effect it must have.
struct NavRow {
    const char *name;
    std::uint16_t key;
    bool ctrl;
    GridCell from;
    GridKeyEffect expected;
};

// GoogleTest finds this by argument lookup and prints the row's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const NavRow &row, std::ostream *os)
{
    *os << row.name;
}

GridKeyEffect to(int aCol, int aRow)
{
    return {GridKeyEffect::Kind::Select, {aCol, aRow}};
}

// A default-built effect, expected both for keys the grid leaves alone and for moves that would
// end on the starting cell.
const GridKeyEffect kNothing{};

class GridKeys : public ::testing::TestWithParam<NavRow> {};

TEST_P(GridKeys, MoveTheSelection)
{
    const NavRow row = GetParam();
    EXPECT_EQ(gridKeyEffect(row.key, row.ctrl, row.from), row.expected) << row.name;
}

// Columns and rows run from 0 to 8. A page spans the whole board: Page Up from (4, 7) lands in row
// 0 and Page Down from (4, 1) in row 8. Ctrl+Left and Ctrl+Right jump to the row's ends and
// Ctrl+Home and Ctrl+End to the board's corners, while Ctrl+Up and Ctrl+Down do nothing even with
// room to move. F2 reports the editor mode together with the unchanged cell. The last rows hold
// keys that must not move the selection.
INSTANTIATE_TEST_SUITE_P(
    Table, GridKeys,
    ::testing::Values(
        NavRow{"Left", vk::Left, false, {4, 4}, to(3, 4)},
        NavRow{"Left in column 0", vk::Left, false, {0, 4}, kNothing},
        NavRow{"Right", vk::Right, false, {4, 4}, to(5, 4)},
        NavRow{"Right in column 8", vk::Right, false, {8, 4}, kNothing},
        NavRow{"Up", vk::Up, false, {4, 4}, to(4, 3)},
        NavRow{"Up in row 0", vk::Up, false, {4, 0}, kNothing},
        NavRow{"Down", vk::Down, false, {4, 4}, to(4, 5)},
        NavRow{"Down in row 8", vk::Down, false, {4, 8}, kNothing},
        NavRow{"Home", vk::Home, false, {4, 6}, to(0, 6)},
        NavRow{"Home in column 0", vk::Home, false, {0, 6}, kNothing},
        NavRow{"End", vk::End, false, {4, 6}, to(8, 6)},
        NavRow{"Page Up", vk::Prior, false, {4, 7}, to(4, 0)},
        NavRow{"Page Up from row 8", vk::Prior, false, {4, 8}, to(4, 0)},
        NavRow{"Page Down", vk::Next, false, {4, 1}, to(4, 8)},
        NavRow{"Page Down in row 8", vk::Next, false, {4, 8}, kNothing},
        NavRow{"Ctrl+Left", vk::Left, true, {7, 2}, to(0, 2)},
        NavRow{"Ctrl+Right", vk::Right, true, {1, 2}, to(8, 2)},
        NavRow{"Ctrl+Home", vk::Home, true, {5, 5}, to(0, 0)},
        NavRow{"Ctrl+End", vk::End, true, {5, 5}, to(8, 8)},
        NavRow{"Ctrl+End on (8, 8)", vk::End, true, {8, 8}, kNothing},
        NavRow{"Ctrl+Page Up", vk::Prior, true, {3, 6}, to(3, 0)},
        NavRow{"Ctrl+Page Down", vk::Next, true, {3, 6}, to(3, 8)},
        NavRow{"Ctrl+Up", vk::Up, true, {4, 4}, kNothing},
        NavRow{"Ctrl+Down", vk::Down, true, {4, 4}, kNothing},
        NavRow{"F2", vk::F2, false, {2, 3}, GridKeyEffect{GridKeyEffect::Kind::EditorMode, {2, 3}}},
        NavRow{"Enter", vk::Return, false, {4, 4}, kNothing},
        NavRow{"Delete", vk::Delete, false, {4, 4}, kNothing},
        NavRow{"Backspace", vk::Back, false, {4, 4}, kNothing},
        NavRow{"Escape", vk::Escape, false, {4, 4}, kNothing},
        NavRow{"Ctrl+Tab", vk::Tab, true, {4, 4}, kNothing},
        NavRow{"digit", std::uint16_t{'5'}, false, {4, 4}, kNothing},
        NavRow{"letter", std::uint16_t{'A'}, false, {4, 4}, kNothing}),
    test::RowName());

} // namespace
} // namespace corvane
