// storm_events.h: seeded random input for the real main window: keys, mouse, wheel, resizes, GET and CLR.
#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <random>
#include <string>
#include <utility>

class QPushButton;
class TForm1;

namespace corvane {
class BoardGrid;
}

namespace corvane::storm {

enum class EventKind { Key, Mouse, Wheel, Resize, Get, Clear, Paste, Copy, Undo, Redo };

struct StormEvent {
    StormEvent(EventKind kind, std::string what)
        : kind(kind)
        , what(std::move(what))
    {
    }

    EventKind kind;
    std::string what; // one line for a report: enough to see what was sent
    QString pasted;   // Paste: the clipboard's text when it was sent
    // Key: the key press as sent.
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Sends one random event after another to a shown TForm1, always to its board grid or its
// GET and CLR buttons, the way the window system would deliver them. Everything sent
// follows from the seed, except how often the drag's step timer fires during the few
// drags that wait for it: that depends on the clock.
class EventStorm {
public:
    EventStorm(TForm1 &form, std::uint64_t seed);

    StormEvent next();

private:
    StormEvent sendKey();
    StormEvent repeatKey();
    StormEvent sendMouse();
    StormEvent sendWheel();
    StormEvent resize();
    StormEvent click(QPushButton &button, EventKind kind);
    // The shortcuts beyond the design, as keys to the grid: Ctrl+V or Shift+Insert after
    // putting a text on the clipboard, Ctrl+C, Ctrl+Shift+C, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z.
    StormEvent shortcut();
    StormEvent sendCombination(int key, Qt::KeyboardModifiers modifiers, EventKind kind);

    int below(int bound); // uniform in 0 .. bound - 1
    bool chance(int percent);

    TForm1 &m_form;
    BoardGrid &m_grid;
    QPushButton &m_get;
    QPushButton &m_clear;
    std::mt19937_64 m_random;

    // A held key: its further presses arrive marked as auto-repeats, one per event, so
    // that each is checked on its own; the release follows the last.
    struct HeldKey {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::string what;
        int repeatsLeft = 0;
    };
    HeldKey m_held;
};

} // namespace corvane::storm
