// status_line.h: the bottom bar's one-line status: what the last command did and what is wrong with the board.
#pragma once

#include "board.h"
#include "board_history.h"
#include "board_session.h"
#include "picture_reading.h"
#include "platform_limits.h"
#include "puzzle_text.h"

#include <QString>

namespace corvane {

// What the user did last.
struct StatusEvent {
    enum class Kind {
        Start,
        Get,           // placed: the digits GET placed
        Edit,
        Clear,
        Paste,         // placed: the digits pasted; severalPuzzles: the first was taken
        PasteRefused,  // refusal, cellsFound: why the text is no puzzle; fromSelection
        PasteNoAnswer, // the program holding the clipboard (fromSelection: the selection) was silent
        CopyLine,      // the puzzle as one line
        CopyGrid,      // the board with its candidates
        Undo,          // step: what was undone
        Redo,          // step: what was done again
        NothingToUndo,
        NothingToRedo,
        PictureRead,     // placed: the digits read; fromScreen: beside the window
        PictureRefused,  // pictureRefusal, unreadable: why nothing was read; fromScreen
        ScreenUnreadable, // the desktop lets no program read the screen, and no portal answered
        ScreenCancelled,  // the screenshot portal's dialog was cancelled
    };
    StatusEvent(Kind kind = Kind::Start, int placed = 0)
        : kind(kind)
        , placed(placed)
    {
    }

    Kind kind;
    int placed;
    bool severalPuzzles = false;
    PuzzleTextOutcome refusal = PuzzleTextOutcome::NoText;
    int cellsFound = 0;
    bool fromSelection = false; // the paste read the selection (the middle button), not the clipboard
    PictureOutcome pictureRefusal = PictureOutcome::NoGrid;
    int unreadable = 0;
    bool fromScreen = false; // the picture was the screen beside the window, not a paste or a drop
    StepLabel step;
};

// The event of a paste: the puzzle it found, or why the text holds none.
StatusEvent pasteEvent(const PuzzleTextResult &found, bool fromSelection);
// The event of a paste whose source (fromSelection: the selection's holder) did not answer.
StatusEvent pasteNoAnswerEvent(bool fromSelection);
// The event of a picture's reading (fromScreen: the screen beside the window): the puzzle
// it read, or why it read none.
StatusEvent pictureEvent(const PictureReading &reading, bool fromScreen);
// The event of an undo or a redo: `done` and its step where it changed the board, else
// `nothing`.
StatusEvent stepAgainEvent(const CommandResult &result, StatusEvent::Kind done,
                           StatusEvent::Kind nothing);

// The line for the board as it stands after the event. What a paste, an undo or a redo
// did comes first, then, as after every change, a problem of the board; otherwise a
// problem comes before anything else, then "solved", then what GET did, else the keyboard
// hint. Refused pastes, copies and an empty history say only that. Rows, columns and
// boxes are counted from 1 for the user. English by default; every text goes through
// translate() in the "StatusLine" context.
QString statusLine(const Board &board, const StatusEvent &event);

QString keyboardHint();

// What the window system keeps the window from doing, in one line; empty when nothing.
QString limitsLine(const PlatformLimits &limits);
// The line the window opens with: the limits, said once, where there are any; else the
// keyboard hint.
QString startLine(const PlatformLimits &limits);

} // namespace corvane
