// key_map_test.cpp: what each key on a real keyboard does on the board, through its virtual-key code.
#include "key_map.h"

#include "grid_keys.h"
#include "key_editing.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

// What a key-down does at cell (4, 4), which holds a digit: the board's key step first,
// then, unless it consumed the key, the grid's own selection keys.
enum class Does { Nothing, Clears, Selects, EditorMode };

// A row names the key as Qt reports it, not its virtual-key code. The test derives the code
// itself, so each row covers the mapping and the key steps behind it together.
struct KeyRow {
    const char *name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    Does does;
    GridCell to{}; // with Does::Selects
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyRow. A failing row is then reported by its name instead of as a dump of its bytes.
void PrintTo(const KeyRow &row, std::ostream *os)
{
    *os << row.name;
}

class KeyMap : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeyMap, ActsOnTheBoardAsItsKeyShould)
{
    const KeyRow &row = GetParam();
    constexpr GridCell kAt{4, 4};
    // A key without a mapping gives 0, which no step may act on as if it were a key.
    const std::uint16_t code = virtualKeyFor(row.qtKey, row.modifiers);

    Does does = Does::Nothing;
    GridCell to{};
    const KeyEdit edit = boardKeyDown(kAt, code);
    // A clear is told by a write that is present but empty; a missing write means that the step
    // asks for no change of text. Testing the optional first also keeps the dereference valid.
    if (edit.write && edit.write->empty()) {
        does = Does::Clears;
    } else if (edit.select) {
        does = Does::Selects;
        // Enter ends here: the board's own step asks for (4, 5), so the grid's selection keys are
        // not consulted.
        to = *edit.select;
    } else if (!edit.consumed && code != 0) {
        // The same condition and call as in BoardGrid::keyPressEvent. Right at (4, 4) is passed on
        // by the board's step and becomes (5, 4) here. Ctrl is the only modifier handed on: it
        // makes Home go to (0, 0) instead of (0, 4). Shift and the keypad flag can matter only
        // through the code.
        const GridKeyEffect effect = gridKeyEffect(code, row.modifiers.testFlag(Qt::ControlModifier), kAt);
        if (effect.kind == GridKeyEffect::Kind::Select) {
            does = Does::Selects;
            to = effect.target;
        } else if (effect.kind == GridKeyEffect::Kind::EditorMode) {
            does = Does::EditorMode;
        }
    }
    EXPECT_EQ(does, row.does);
    // Only selecting rows state a target; in the others the field keeps its default, which is not
    // an expectation.
    if (row.does == Does::Selects) {
        EXPECT_EQ(to, row.to);
    }
}

// Typed as flag sets rather than single enumerators, so that the rows can combine them, as in
// kCtrl | kKeypad.
const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// Targets are column first, then row, and all start from (4, 4): Down gives {4, 5}, End {8, 4} and
// Page Down {4, 8}. The keypad rows pair a key with the keypad flag to pin that the flag alone
// changes nothing for Delete and the arrows.
const KeyRow kKeys[] = {
    {"Return", Qt::Key_Return, kNone, Does::Selects, {4, 5}},
    {"keypad Enter", Qt::Key_Enter, kKeypad, Does::Selects, {4, 5}},
    {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, Does::Selects, {4, 5}},
    {"Delete", Qt::Key_Delete, kNone, Does::Clears},
    {"keypad Delete", Qt::Key_Delete, kKeypad, Does::Clears},
    {"Ctrl+Delete", Qt::Key_Delete, kCtrl, Does::Clears},
    {"Left", Qt::Key_Left, kNone, Does::Selects, {3, 4}},
    {"Right", Qt::Key_Right, kNone, Does::Selects, {5, 4}},
    {"Up", Qt::Key_Up, kNone, Does::Selects, {4, 3}},
    {"Down", Qt::Key_Down, kNone, Does::Selects, {4, 5}},
    {"keypad Left with Num Lock off", Qt::Key_Left, kKeypad, Does::Selects, {3, 4}},
    {"keypad Down with Num Lock off", Qt::Key_Down, kKeypad, Does::Selects, {4, 5}},
    {"Home", Qt::Key_Home, kNone, Does::Selects, {0, 4}},
    {"End", Qt::Key_End, kNone, Does::Selects, {8, 4}},
    {"Ctrl+Home", Qt::Key_Home, kCtrl, Does::Selects, {0, 0}},
    {"Ctrl+End", Qt::Key_End, kCtrl, Does::Selects, {8, 8}},
    {"Page Up", Qt::Key_PageUp, kNone, Does::Selects, {4, 0}},
    {"Page Down", Qt::Key_PageDown, kNone, Does::Selects, {4, 8}},
    {"F2", Qt::Key_F2, kNone, Does::EditorMode},
    // Keys that type or mean something elsewhere act on the board only through their
    // characters, if at all.
    {"Backspace", Qt::Key_Backspace, kNone, Does::Nothing},
    {"digit 5", Qt::Key_5, kNone, Does::Nothing},
    {"keypad 5", Qt::Key_5, kKeypad, Does::Nothing},
    {"Shift+1 types !", Qt::Key_Exclam, Qt::ShiftModifier, Does::Nothing},
    {"keypad 5 with Num Lock off", Qt::Key_Clear, kKeypad, Does::Nothing},
    {"Escape", Qt::Key_Escape, kNone, Does::Nothing},
    {"Space", Qt::Key_Space, kNone, Does::Nothing},
    {"Insert", Qt::Key_Insert, kNone, Does::Nothing},
    {"Ctrl+Tab", Qt::Key_Tab, kCtrl, Does::Nothing},
    {"F1", Qt::Key_F1, kNone, Does::Nothing},
    {"a letter", Qt::Key_A, kNone, Does::Nothing},
    {"a key without a code", Qt::Key_VolumeUp, kNone, Does::Nothing},
};

// Each row runs as a test of its own, so a new key needs only a new row. GoogleTest requires the
// generated names to differ within the suite.
INSTANTIATE_TEST_SUITE_P(Table, KeyMap, ::testing::ValuesIn(kKeys), test::RowName());

// The characters the character step sees, where Qt's text differs from a PC keyboard's.
struct CharactersRow {
    const char *name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // Stands for the text of the key event, which can depend on the platform and keymap for one
    // and the same key.
    QString qtText;
    // BoardGrid::keyPressEvent passes such a result to the key press handler one UTF-16 unit at a
    // time.
    QString characters;
};

void PrintTo(const CharactersRow &row, std::ostream *os)
{
    *os << row.name;
}

class Characters : public ::testing::TestWithParam<CharactersRow> {};

// Only the character mapping runs here; what the board does with a character is checked in
// KeyRules.
TEST_P(Characters, AreThoseOfAPcKeyboard)
{
    const CharactersRow &row = GetParam();
    EXPECT_EQ(keyCharacters(row.qtKey, row.modifiers, row.qtText), row.characters);
}

// The key and its modifiers outweigh Qt's text for Backspace: a text of \x7f still has to come out
// as \b, while with Ctrl a text of \b has to come out as \x7f. The difference matters later,
// because the key press step empties the cell for 8 but not for 127.
INSTANTIATE_TEST_SUITE_P(
    Table, Characters,
    ::testing::Values(CharactersRow{"digit", Qt::Key_5, kNone, "5", "5"},
                      CharactersRow{"Enter with its text", Qt::Key_Return, kNone, "\r", "\r"},
                      CharactersRow{"Enter without text", Qt::Key_Return, kNone, "", "\r"},
                      CharactersRow{"keypad Enter without text", Qt::Key_Enter, kKeypad, "", "\r"},
                      CharactersRow{"Backspace without text", Qt::Key_Backspace, kNone, "", "\b"},
                      CharactersRow{"Backspace typed as DEL by the keymap", Qt::Key_Backspace, kNone, "\x7f", "\b"},
                      CharactersRow{"Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier, "\b", "\b"},
                      CharactersRow{"Ctrl+Backspace", Qt::Key_Backspace, kCtrl, "\b", "\x7f"},
                      CharactersRow{"Delete with a text", Qt::Key_Delete, kNone, "\x7f", ""},
                      CharactersRow{"Ctrl+A", Qt::Key_A, kCtrl, "\x01", "\x01"},
                      // X11 gives the digit's text along with Ctrl or Alt.
                      CharactersRow{"Ctrl+5", Qt::Key_5, kCtrl, "5", ""},
                      CharactersRow{"Ctrl+keypad 5", Qt::Key_5, kCtrl | kKeypad, "5", ""},
                      CharactersRow{"Alt+5", Qt::Key_5, Qt::AltModifier, "5", ""},
                      CharactersRow{"Ctrl+Alt+9", Qt::Key_9, kCtrl | Qt::AltModifier, "9", ""},
                      CharactersRow{"Ctrl+Shift+5", Qt::Key_Percent, kCtrl | Qt::ShiftModifier, "%", ""},
                      CharactersRow{"Ctrl+Enter", Qt::Key_Return, kCtrl, "\r", "\r"},
                      CharactersRow{"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, "\b", "\b"},
                      CharactersRow{"AltGr's character", Qt::Key_5, Qt::GroupSwitchModifier, "5", "5"},
                      CharactersRow{"a dead key", Qt::Key_Dead_Acute, kNone, "", ""}),
    test::RowName());

} // namespace
} // namespace corvane
