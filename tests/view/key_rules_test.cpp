// key_rules_test.cpp: what each key step does to the board and the selection, without any widget.
#include "key_editing.h"

#include "key_map.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// The board every row starts from: a digit in the selected cell, a given with
// candidates beside it, so that a rule writing anything but the one cell text shows.
Board startingBoard(GridCell selected)
{
    Board board;
    board.setCell(selected.aCol, selected.aRow, u"3");
    board.setAtai(selected.aCol, selected.aRow, u"1379");
    board.setMon(selected.aCol, selected.aRow, kMarkSet);
    board.setCell(4, 5, u"2");
    return board;
}

struct RuleRow {
    const char *name;
    enum Step { KeyDown, KeyPress } step;
    int code; // virtual-key code for KeyDown, UTF-16 unit for KeyPress
    GridCell selected;
    KeyEdit expected;
    const char16_t *textAfter; // the selected cell's text afterwards
};

void PrintTo(const RuleRow &row, std::ostream *os)
{
    *os << row.name;
}

class KeyRules : public ::testing::TestWithParam<RuleRow> {};

TEST_P(KeyRules, WriteOnlyTheSelectedCellTextAndSayWhatIsLeft)
{
    const RuleRow &row = GetParam();
    Board board = startingBoard(row.selected);
    std::vector<GridCell> writes;
    board.setCellObserver([&](int aCol, int aRow) { writes.push_back({aCol, aRow}); });

    const KeyEdit edit = row.step == RuleRow::KeyDown
        ? boardKeyDown(board, row.selected, static_cast<std::uint16_t>(row.code))
        : boardKeyPress(board, row.selected, static_cast<char16_t>(row.code));

    EXPECT_EQ(edit, row.expected);
    EXPECT_EQ(board.cell(row.selected.aCol, row.selected.aRow), row.textAfter);
    EXPECT_EQ(writes, row.expected.written ? std::vector<GridCell>{row.selected} : std::vector<GridCell>{});
    // An edit is the user's: the cell drops its candidates, and its mark when emptied.
    // Every other cell, and the selected one when nothing was written, stays as it was.
    Board expected = startingBoard(row.selected);
    if (row.expected.written) {
        expected.setAtai(row.selected.aCol, row.selected.aRow, u"");
        if (*row.textAfter == u'\0')
            expected.setMon(row.selected.aCol, row.selected.aRow, kMarkClear);
    }
    expected.setCell(row.selected.aCol, row.selected.aRow, row.textAfter);
    EXPECT_TRUE(board == expected);
}

const KeyEdit kPassed = KeyEdit::passedOn();
const KeyEdit kConsumed = KeyEdit::consumedOnly();
const KeyEdit kWrote = KeyEdit::wroteCell();
constexpr GridCell kMiddle{4, 4};

const RuleRow kRules[] = {
    {"Enter selects one row down", RuleRow::KeyDown, vk::Return, kMiddle, KeyEdit::selects({4, 5}), u"3"},
    {"Enter in the last row stays", RuleRow::KeyDown, vk::Return, {4, 8}, kConsumed, u"3"},
    {"Enter in the last row and column stays", RuleRow::KeyDown, vk::Return, {8, 8}, kConsumed, u"3"},
    {"Delete empties the cell", RuleRow::KeyDown, vk::Delete, kMiddle, kWrote, u""},
    {"Right in the last column does nothing", RuleRow::KeyDown, vk::Right, {8, 2}, kConsumed, u"3"},
    {"Right elsewhere is the grid's", RuleRow::KeyDown, vk::Right, {7, 2}, kPassed, u"3"},
    {"Down in the last row does nothing", RuleRow::KeyDown, vk::Down, {2, 8}, kConsumed, u"3"},
    {"Down elsewhere is the grid's", RuleRow::KeyDown, vk::Down, {2, 7}, kPassed, u"3"},
    {"Left in the first column is the grid's", RuleRow::KeyDown, vk::Left, {0, 2}, kPassed, u"3"},
    {"Backspace waits for its character", RuleRow::KeyDown, vk::Back, kMiddle, kPassed, u"3"},
    {"F2 is the grid's", RuleRow::KeyDown, vk::F2, kMiddle, kPassed, u"3"},
    {"a digit key waits for its character", RuleRow::KeyDown, '5', kMiddle, kPassed, u"3"},
    {"a key without a code", RuleRow::KeyDown, 0, kMiddle, kPassed, u"3"},
    {"digit 5 replaces the text", RuleRow::KeyPress, u'5', kMiddle, kWrote, u"5"},
    {"digit 1", RuleRow::KeyPress, u'1', {0, 0}, kWrote, u"1"},
    {"digit 9", RuleRow::KeyPress, u'9', {8, 8}, kWrote, u"9"},
    {"zero is no digit", RuleRow::KeyPress, u'0', kMiddle, kConsumed, u"3"},
    {"Backspace empties the cell", RuleRow::KeyPress, 8, kMiddle, kWrote, u""},
    {"DEL (Ctrl+Backspace) is no Backspace", RuleRow::KeyPress, 127, kMiddle, kConsumed, u"3"},
    {"Enter's character", RuleRow::KeyPress, 13, kMiddle, kConsumed, u"3"},
    {"a letter", RuleRow::KeyPress, u'a', kMiddle, kConsumed, u"3"},
    {"a full-width digit", RuleRow::KeyPress, 0xFF15, kMiddle, kConsumed, u"3"},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyRules, ::testing::ValuesIn(kRules), test::RowName());

} // namespace
} // namespace corvane
