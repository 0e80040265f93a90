// key_map.cpp: the Qt key to virtual-key table.
#include "key_map.h"

#include <algorithm>
#include <array>
#include <utility>

namespace corvane {

namespace {

using Pair = std::pair<int, std::uint16_t>;

// Keys whose code does not follow from a range below.
constexpr std::array kNamedKeys{
    Pair{Qt::Key_Backspace, vk::Back},
    Pair{Qt::Key_Tab, vk::Tab},
    Pair{Qt::Key_Backtab, vk::Tab},
    Pair{Qt::Key_Clear, vk::Clear},
    Pair{Qt::Key_Return, vk::Return},
    Pair{Qt::Key_Enter, vk::Return},
    Pair{Qt::Key_Shift, vk::Shift},
    Pair{Qt::Key_Control, vk::Control},
    Pair{Qt::Key_Alt, vk::Menu},
    Pair{Qt::Key_AltGr, vk::Menu},
    Pair{Qt::Key_Pause, vk::Pause},
    Pair{Qt::Key_CapsLock, vk::Capital},
    Pair{Qt::Key_Escape, vk::Escape},
    Pair{Qt::Key_Space, vk::Space},
    Pair{Qt::Key_PageUp, vk::Prior},
    Pair{Qt::Key_PageDown, vk::Next},
    Pair{Qt::Key_End, vk::End},
    Pair{Qt::Key_Home, vk::Home},
    Pair{Qt::Key_Left, vk::Left},
    Pair{Qt::Key_Up, vk::Up},
    Pair{Qt::Key_Right, vk::Right},
    Pair{Qt::Key_Down, vk::Down},
    Pair{Qt::Key_Insert, vk::Insert},
    Pair{Qt::Key_Delete, vk::Delete},
    Pair{Qt::Key_Meta, std::uint16_t{91}},
    Pair{Qt::Key_Menu, std::uint16_t{93}},
    Pair{Qt::Key_NumLock, vk::NumLock},
    Pair{Qt::Key_ScrollLock, vk::Scroll},
    // Punctuation of a US layout, unshifted and shifted, by the key that carries it.
    Pair{Qt::Key_Semicolon, std::uint16_t{186}},
    Pair{Qt::Key_Colon, std::uint16_t{186}},
    Pair{Qt::Key_Equal, std::uint16_t{187}},
    Pair{Qt::Key_Plus, std::uint16_t{187}},
    Pair{Qt::Key_Comma, std::uint16_t{188}},
    Pair{Qt::Key_Less, std::uint16_t{188}},
    Pair{Qt::Key_Minus, std::uint16_t{189}},
    Pair{Qt::Key_Underscore, std::uint16_t{189}},
    Pair{Qt::Key_Period, std::uint16_t{190}},
    Pair{Qt::Key_Greater, std::uint16_t{190}},
    Pair{Qt::Key_Slash, std::uint16_t{191}},
    Pair{Qt::Key_Question, std::uint16_t{191}},
    Pair{Qt::Key_QuoteLeft, std::uint16_t{192}},
    Pair{Qt::Key_AsciiTilde, std::uint16_t{192}},
    Pair{Qt::Key_BracketLeft, std::uint16_t{219}},
    Pair{Qt::Key_BraceLeft, std::uint16_t{219}},
    Pair{Qt::Key_Backslash, std::uint16_t{220}},
    Pair{Qt::Key_Bar, std::uint16_t{220}},
    Pair{Qt::Key_BracketRight, std::uint16_t{221}},
    Pair{Qt::Key_BraceRight, std::uint16_t{221}},
    Pair{Qt::Key_Apostrophe, std::uint16_t{222}},
    Pair{Qt::Key_QuoteDbl, std::uint16_t{222}},
    Pair{Qt::Key_ParenRight, std::uint16_t{'0'}},
    Pair{Qt::Key_Exclam, std::uint16_t{'1'}},
    Pair{Qt::Key_At, std::uint16_t{'2'}},
    Pair{Qt::Key_NumberSign, std::uint16_t{'3'}},
    Pair{Qt::Key_Dollar, std::uint16_t{'4'}},
    Pair{Qt::Key_Percent, std::uint16_t{'5'}},
    Pair{Qt::Key_AsciiCircum, std::uint16_t{'6'}},
    Pair{Qt::Key_Ampersand, std::uint16_t{'7'}},
    Pair{Qt::Key_Asterisk, std::uint16_t{'8'}},
    Pair{Qt::Key_ParenLeft, std::uint16_t{'9'}},
};

// Keypad keys that produce a character of their own code.
constexpr std::array kKeypadOperators{
    Pair{Qt::Key_Asterisk, vk::Multiply},
    Pair{Qt::Key_Plus, vk::Add},
    Pair{Qt::Key_Minus, vk::Subtract},
    Pair{Qt::Key_Period, vk::Decimal},
    Pair{Qt::Key_Comma, vk::Decimal},
    Pair{Qt::Key_Slash, vk::Divide},
};

// Scans the table from the front and returns the first match. A missing key gives 0, the "no key"
// code, which the keypad branch of virtualKeyFor tests as false, so no table entry may use 0 as
// its code.
template <std::size_t N>
std::uint16_t lookUp(const std::array<Pair, N> &table, int qtKey)
{
    const auto it = std::find_if(table.begin(), table.end(),
                                 [qtKey](const Pair &pair) { return pair.first == qtKey; });
    return it == table.end() ? std::uint16_t{0} : it->second;
}

} // namespace

std::uint16_t virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Offsets from Key_0 carry over to both code ranges: Key_7 gives 96 + 7 = 103 on the keypad
    // and '0' + 7 = 55 elsewhere.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        return static_cast<std::uint16_t>(keypad ? vk::Numpad0 + digit : '0' + digit);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>(qtKey); // Qt's letter keys are their ASCII codes
    // Both ranges run without gaps, so the offset is enough: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(vk::F1 + (qtKey - Qt::Key_F1));
    // This lookup has to come before the named keys, because the operators are in both tables:
    // Key_Plus is 107 with the keypad modifier but 187 without it. Keypad keys that are no
    // operators, such as Enter and the arrows, fall through to the named table.
    if (keypad) {
        if (const std::uint16_t code = lookUp(kKeypadOperators, qtKey))
            return code;
    }
    return lookUp(kNamedKeys, qtKey);
}

QString keyCharacters(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Returns before `text` is looked at, so a control character that comes with Delete can't
    // reach the character step; boardKeyDown does the emptying.
    if (qtKey == Qt::Key_Delete)
        return QString();
    // Decided ahead of the Ctrl/Alt filter below, so Alt+Backspace still yields 8 and whatever
    // `text` holds is ignored.
    if (qtKey == Qt::Key_Backspace)
        return QString(QChar(modifiers.testFlag(Qt::ControlModifier) ? u'\x7f' : u'\b'));
    // Only an empty text is filled in; Enter that brings its own text goes through the filter like
    // other keys.
    if (text.isEmpty() && (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter))
        return QStringLiteral("\r");
    // With Ctrl a PC keyboard types a control character or none, and with Alt the system
    // keeps the character for itself: Ctrl+5 and Alt+5 are no "5". X11 hands the printable
    // text along with the modifier; AltGr is neither, so its characters stay.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
        // One printable unit is enough to drop the whole text. Units from 32 up count as printable
        // except 127, so non-ASCII characters are dropped too.
        const bool printable = std::any_of(text.begin(), text.end(), [](QChar unit) {
            return unit.unicode() >= u' ' && unit.unicode() != u'\x7f';
        });
        if (printable)
            return QString();
    }
    return text;
}

bool isCellEditKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Delete needs its own test, since keyCharacters returns nothing for it and the search below
    // would miss it. The keypad's Key_Period gives 110, not 46, and so doesn't pass here.
    if (virtualKeyFor(qtKey, modifiers) == vk::Delete)
        return true;
    const QString characters = keyCharacters(qtKey, modifiers, text);
    // These are the units for which boardKeyPress returns a write, so the two must change
    // together. "0" is consumed there but writes nothing, hence false here; so are
    // Ctrl+Backspace's 127 and an empty string.
    return std::any_of(characters.begin(), characters.end(), [](QChar unit) {
        return unit == u'\b' || (unit >= u'1' && unit <= u'9');
    });
}

} // namespace corvane
