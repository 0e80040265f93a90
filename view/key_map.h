// key_map.h: Qt keys as the virtual-key codes the board's key handlers compare against.
#pragma once

#include <QString>
#include <Qt>

#include <cstdint>

namespace corvane {

// Virtual-key codes: 16-bit, 0 meaning "no key" (a handler sets a key to 0 to consume it).
// Digits and letters use their upper-case ASCII code; the rest follow the codes of the
// PC keyboard's virtual keys, which is what the handlers were written against.
namespace vk {
inline constexpr std::uint16_t Back = 8;
inline constexpr std::uint16_t Tab = 9;
inline constexpr std::uint16_t Clear = 12;
inline constexpr std::uint16_t Return = 13;
inline constexpr std::uint16_t Shift = 16;
inline constexpr std::uint16_t Control = 17;
inline constexpr std::uint16_t Menu = 18; // Alt
inline constexpr std::uint16_t Pause = 19;
inline constexpr std::uint16_t Capital = 20;
inline constexpr std::uint16_t Escape = 27;
inline constexpr std::uint16_t Space = 32;
inline constexpr std::uint16_t Prior = 33; // Page Up
inline constexpr std::uint16_t Next = 34;  // Page Down
inline constexpr std::uint16_t End = 35;
inline constexpr std::uint16_t Home = 36;
inline constexpr std::uint16_t Left = 37;
inline constexpr std::uint16_t Up = 38;
inline constexpr std::uint16_t Right = 39;
inline constexpr std::uint16_t Down = 40;
inline constexpr std::uint16_t Insert = 45;
inline constexpr std::uint16_t Delete = 46;
inline constexpr std::uint16_t Numpad0 = 96;
inline constexpr std::uint16_t Multiply = 106;
inline constexpr std::uint16_t Add = 107;
inline constexpr std::uint16_t Subtract = 109;
inline constexpr std::uint16_t Decimal = 110;
inline constexpr std::uint16_t Divide = 111;
inline constexpr std::uint16_t F1 = 112;
inline constexpr std::uint16_t F2 = 113;
inline constexpr std::uint16_t NumLock = 144;
inline constexpr std::uint16_t Scroll = 145;
} // namespace vk

// The virtual-key code of a key event's Qt key. Keypad digits and operators (the keypad
// modifier set) get their keypad codes; shifted symbols of a US layout map to the key
// that carries them ("!" is the "1" key). Keys without a code give 0.
std::uint16_t virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers);

// The UTF-16 units that the character step sees for a key event with Qt's `text`, as a
// PC keyboard produces them: Delete none; Enter 13 and Backspace 8 even where Qt gives no
// text; Ctrl+Backspace 127, which no handler treats as a Backspace. While Ctrl or Alt is
// held a key whose text is printable types nothing (Ctrl+5 is no "5"); a text of control
// characters alone (Ctrl+A's 1) comes through as it is.
QString keyCharacters(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text);

// Whether a key stroke edits the board's selected cell: Delete, Backspace, or a key that
// types a digit 1..9 (key_editing.h). Elsewhere in the window these keys do nothing of
// their own, so they can be sent on to the board.
bool isCellEditKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text);

} // namespace corvane
