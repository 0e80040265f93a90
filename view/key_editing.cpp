// key_editing.cpp: the edits and the one-row Enter move that key strokes make on the board.
#include "key_editing.h"

#include "board_grid.h"
#include "key_map.h"

namespace corvane {

namespace {

constexpr int kLastRow = 8;
constexpr char16_t kBackspace = 8;

} // namespace

bool boardKeyDown(BoardGrid &grid, std::uint16_t &key)
{
    bool edited = false;
    if (key == vk::Return) {
        if (grid.row() < kLastRow)
            grid.setRow(grid.row() + 1);
        key = 0;
    }
    if (key == vk::Delete) {
        grid.setCells(grid.col(), grid.row(), QString());
        grid.update();
        key = 0;
        edited = true;
    }
    if (key == vk::Right && grid.col() == BoardGrid::kColCount - 1)
        key = 0;
    if (key == vk::Down && grid.row() == BoardGrid::kRowCount - 1)
        key = 0;
    return edited;
}

bool boardKeyPress(BoardGrid &grid, char16_t &key)
{
    bool edited = false;
    if (key >= u'1' && key <= u'9') {
        grid.setCells(grid.col(), grid.row(), QString(QChar(key)));
        grid.update();
        edited = true;
    }
    if (key == kBackspace) {
        grid.setCells(grid.col(), grid.row(), QString());
        grid.update();
        edited = true;
    }
    key = 0;
    return edited;
}

} // namespace corvane
