// key_rules_test.cpp: what each key step asks of the board and the selection, without any widget or board.
#include "key_editing.h"

#include "key_map.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// One table serves both key steps, so a row must say which of them its code is meant for. The same
// number can mean different things: '5' as a key down is passed on, while as a key press it writes
// the digit.
struct RuleRow {
    const char *name;
    enum Step { KeyDown, KeyPress } step;
    // An int holds either kind without loss, 0xFF15 included; the test narrows it to the type the
    // chosen step takes.
    int code; // virtual-key code for KeyDown, UTF-16 unit for KeyPress
    // Used by KeyDown rows only. A key press gets no cell: BoardGrid::apply writes to whichever
    // cell is selected at that moment.
    GridCell selected;
    KeyEdit expected;
};

void PrintTo(const RuleRow &row, std::ostream *os)
{
    *os << row.name;
}

class KeyRules : public ::testing::TestWithParam<RuleRow> {};

// From the selection and the key alone: what the cell is to hold, where the selection
// goes, and whether the grid's own handling is kept out.
TEST_P(KeyRules, AskForTheWriteAndTheMoveOfTheirKey)
{
    const RuleRow &row = GetParam();
    // The casts are lossless only while a row's code stays within 0 to 0xFFFF.
    const KeyEdit edit = row.step == RuleRow::KeyDown
        ? boardKeyDown(row.selected, static_cast<std::uint16_t>(row.code))
        : boardKeyPress(static_cast<char16_t>(row.code));
    // The whole KeyEdit is compared, so a row pins what the step must not ask for as well as what
    // it must.
    EXPECT_EQ(edit, row.expected);
}

// Leaves the key to the grid's own selection keys, whereas kConsumed keeps them from running
// although nothing is written or selected.
const KeyEdit kPassed = KeyEdit::passedOn();
const KeyEdit kConsumed = KeyEdit::consumedOnly();
const KeyEdit kEmpties = KeyEdit::writes(u"");
constexpr GridCell kMiddle{4, 4};

// The edges differ by direction: Right at column 8 and Down at row 8 are consumed, but Left at
// column 0 is passed on. Enter's character must not write, because BoardGrid delivers characters
// after the key down, even a consumed one: from (4, 4) the selection is already at (4, 5) when the
// 13 arrives, and a write would hit that cell. Only the plain digits 1 to 9 write themselves; 0
// and the full-width digit are consumed without a write.
const RuleRow kRules[] = {
    {"Enter selects one row down", RuleRow::KeyDown, vk::Return, kMiddle, KeyEdit::selects({4, 5})},
    {"Enter in the last row stays", RuleRow::KeyDown, vk::Return, {4, 8}, kConsumed},
    {"Enter in the last row and column stays", RuleRow::KeyDown, vk::Return, {8, 8}, kConsumed},
    {"Delete empties the cell", RuleRow::KeyDown, vk::Delete, kMiddle, kEmpties},
    {"Right in the last column does nothing", RuleRow::KeyDown, vk::Right, {8, 2}, kConsumed},
    {"Right elsewhere is the grid's", RuleRow::KeyDown, vk::Right, {7, 2}, kPassed},
    {"Down in the last row does nothing", RuleRow::KeyDown, vk::Down, {2, 8}, kConsumed},
    {"Down elsewhere is the grid's", RuleRow::KeyDown, vk::Down, {2, 7}, kPassed},
    {"Left in the first column is the grid's", RuleRow::KeyDown, vk::Left, {0, 2}, kPassed},
    {"Backspace waits for its character", RuleRow::KeyDown, vk::Back, kMiddle, kPassed},
    {"F2 is the grid's", RuleRow::KeyDown, vk::F2, kMiddle, kPassed},
    {"a digit key waits for its character", RuleRow::KeyDown, '5', kMiddle, kPassed},
    {"a key without a code", RuleRow::KeyDown, 0, kMiddle, kPassed},
    {"digit 5 replaces the text", RuleRow::KeyPress, u'5', kMiddle, KeyEdit::writes(u"5")},
    {"digit 1", RuleRow::KeyPress, u'1', {0, 0}, KeyEdit::writes(u"1")},
    {"digit 9", RuleRow::KeyPress, u'9', {8, 8}, KeyEdit::writes(u"9")},
    {"zero is no digit", RuleRow::KeyPress, u'0', kMiddle, kConsumed},
    {"Backspace empties the cell", RuleRow::KeyPress, 8, kMiddle, kEmpties},
    {"DEL (Ctrl+Backspace) is no Backspace", RuleRow::KeyPress, 127, kMiddle, kConsumed},
    {"Enter's character", RuleRow::KeyPress, 13, kMiddle, kConsumed},
    {"a letter", RuleRow::KeyPress, u'a', kMiddle, kConsumed},
    {"a full-width digit", RuleRow::KeyPress, 0xFF15, kMiddle, kConsumed},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyRules, ::testing::ValuesIn(kRules), test::RowName());

} // namespace
} // namespace corvane
