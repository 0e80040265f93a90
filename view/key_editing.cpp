// key_editing.cpp: the edits and the one-row Enter move that key strokes make on the board.
#include "key_editing.h"

#include "cell_edit.h"
#include "key_map.h"

#include <utility>

namespace corvane {

namespace {

constexpr char16_t kBackspace = 8;

KeyEdit write(Board &board, GridCell cell, CellText text)
{
    editCell(board, cell.aCol, cell.aRow, std::move(text));
    return KeyEdit::wroteCell();
}

} // namespace

KeyEdit boardKeyDown(Board &board, GridCell selected, std::uint16_t key)
{
    switch (key) {
    case vk::Return:
        if (selected.aRow < kLastIndex)
            return KeyEdit::selects({selected.aCol, selected.aRow + 1});
        return KeyEdit::consumedOnly();
    case vk::Delete:
        return write(board, selected, {});
    case vk::Right:
        return selected.aCol == kLastIndex ? KeyEdit::consumedOnly() : KeyEdit::passedOn();
    case vk::Down:
        return selected.aRow == kLastIndex ? KeyEdit::consumedOnly() : KeyEdit::passedOn();
    default:
        return KeyEdit::passedOn();
    }
}

KeyEdit boardKeyPress(Board &board, GridCell selected, char16_t key)
{
    if (key >= u'1' && key <= u'9')
        return write(board, selected, CellText(1, key));
    if (key == kBackspace)
        return write(board, selected, {});
    return KeyEdit::consumedOnly();
}

} // namespace corvane
