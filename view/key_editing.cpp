// key_editing.cpp: the writes and the one-row Enter move that key strokes ask for.
#include "key_editing.h"

#include "key_map.h"

namespace corvane {

namespace {

// Backspace acts as a character, not as a key code: boardKeyDown passes vk::Back on through its
// default case, and boardKeyPress empties the cell once this unit arrives.
constexpr char16_t kBackspace = 8;

} // namespace

KeyEdit boardKeyDown(GridCell selected, std::uint16_t key)
{
    switch (key) {
    case vk::Return:
        // From row kLastIndex - 1 the move still lands on the last row; from kLastIndex it would
        // leave the grid, so Enter is only consumed.
        if (selected.aRow < kLastIndex)
            return KeyEdit::selects({selected.aCol, selected.aRow + 1});
        return KeyEdit::consumedOnly();
    case vk::Delete:
        return KeyEdit::writes({});
    case vk::Right:
        return selected.aCol == kLastIndex ? KeyEdit::consumedOnly() : KeyEdit::passedOn();
    case vk::Down:
        return selected.aRow == kLastIndex ? KeyEdit::consumedOnly() : KeyEdit::passedOn();
    default:
        return KeyEdit::passedOn();
    }
}

KeyEdit boardKeyPress(char16_t key)
{
    if (key >= u'1' && key <= u'9')
        return KeyEdit::writes(CellText(1, key));
    if (key == kBackspace)
        return KeyEdit::writes({});
    return KeyEdit::consumedOnly();
}

} // namespace corvane
