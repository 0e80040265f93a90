// status_line.h: the bottom bar's one-line status: what GET did and what is wrong with the board.
#pragma once

#include "board.h"

#include <QString>

#include <optional>

namespace corvane {

// What last changed the board. A GET carries how many digits it placed.
struct StatusEvent {
    enum class Kind { Start, Get, Edit, Clear };
    Kind kind = Kind::Start;
    int placed = 0;
};

// The line for the board as it stands after the event: a problem of the board comes
// before anything else, then "solved", then what GET did; otherwise the keyboard hint.
// Rows, columns and boxes are counted from 1 for the user. English by default; every
// text goes through translate() in the "StatusLine" context.
QString statusLine(const Board &board, const StatusEvent &event);

QString keyboardHint();

} // namespace corvane
