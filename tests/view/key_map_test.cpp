// key_map_test.cpp: Qt keys to the virtual-key codes the board's handlers compare against.
#include "key_map.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>

namespace corvane {
namespace {

// A test name from a row's description: letters and digits only.
std::string rowName(const char *description)
{
    std::string name;
    for (const char *p = description; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
}

using KeyRow = std::tuple<const char *, int, Qt::KeyboardModifiers, int>;

class KeyMap : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeyMap, GivesVirtualKeyCode)
{
    const auto [name, qtKey, modifiers, code] = GetParam();
    EXPECT_EQ(virtualKeyFor(qtKey, modifiers), code) << name;
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    Table, KeyMap,
    ::testing::Values(KeyRow{"Return", Qt::Key_Return, kNone, 13},
                      KeyRow{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 13},
                      KeyRow{"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, 13},
                      KeyRow{"Delete", Qt::Key_Delete, kNone, 46},
                      KeyRow{"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, 46},
                      KeyRow{"Backspace", Qt::Key_Backspace, kNone, 8},
                      KeyRow{"Tab", Qt::Key_Tab, kNone, 9},
                      KeyRow{"Escape", Qt::Key_Escape, kNone, 27},
                      KeyRow{"Space", Qt::Key_Space, kNone, 32},
                      KeyRow{"Page Up", Qt::Key_PageUp, kNone, 33},
                      KeyRow{"Page Down", Qt::Key_PageDown, kNone, 34},
                      KeyRow{"End", Qt::Key_End, kNone, 35},
                      KeyRow{"Home", Qt::Key_Home, kNone, 36},
                      KeyRow{"Left", Qt::Key_Left, kNone, 37},
                      KeyRow{"Up", Qt::Key_Up, kNone, 38},
                      KeyRow{"Right", Qt::Key_Right, kNone, 39},
                      KeyRow{"Down", Qt::Key_Down, kNone, 40},
                      KeyRow{"keypad Down (Num Lock off)", Qt::Key_Down, Qt::KeypadModifier, 40},
                      KeyRow{"Insert", Qt::Key_Insert, kNone, 45},
                      KeyRow{"0", Qt::Key_0, kNone, 48},
                      KeyRow{"5", Qt::Key_5, kNone, 53},
                      KeyRow{"keypad 5", Qt::Key_5, Qt::KeypadModifier, 101},
                      KeyRow{"A", Qt::Key_A, kNone, 65},
                      KeyRow{"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, 90},
                      KeyRow{"F1", Qt::Key_F1, kNone, 112},
                      KeyRow{"F2", Qt::Key_F2, kNone, 113},
                      KeyRow{"F12", Qt::Key_F12, kNone, 123},
                      KeyRow{"Shift", Qt::Key_Shift, Qt::ShiftModifier, 16},
                      KeyRow{"Control", Qt::Key_Control, Qt::ControlModifier, 17},
                      KeyRow{"Shift+1 (!)", Qt::Key_Exclam, Qt::ShiftModifier, 49},
                      KeyRow{"period", Qt::Key_Period, kNone, 190},
                      KeyRow{"keypad period", Qt::Key_Period, Qt::KeypadModifier, 110},
                      KeyRow{"plus", Qt::Key_Plus, kNone, 187},
                      KeyRow{"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, 107},
                      KeyRow{"no code", Qt::Key_VolumeUp, kNone, 0}),
    [](const auto &info) { return rowName(std::get<0>(info.param)); });

} // namespace
} // namespace corvane
