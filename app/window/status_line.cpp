// status_line.cpp: the texts of the status line, all in one place for translation.
#include "status_line.h"

#include "board_checks.h"

#include <QCoreApplication>

#include <variant>

namespace corvane {

namespace {

// The translation context of every text of the status line.
class StatusLine {
    // Gives the functions below a static tr() that looks texts up under "StatusLine". The table in
    // boxName spells out the same context, so renaming one without the other leaves the box names
    // untranslated.
    Q_DECLARE_TR_FUNCTIONS(StatusLine)
};

// Covers the counts a repeat can have in a unit of nine cells, two to nine. The default takes nine
// and also any count outside that range, so callers must not pass 0 or 1.
QString timesWord(int count)
{
    switch (count) {
    case 2: return StatusLine::tr("two");
    case 3: return StatusLine::tr("three");
    case 4: return StatusLine::tr("four");
    case 5: return StatusLine::tr("five");
    case 6: return StatusLine::tr("six");
    case 7: return StatusLine::tr("seven");
    case 8: return StatusLine::tr("eight");
    default: return StatusLine::tr("nine");
    }
}

// `index` counts the boxes from 0, left to right and then down, so 4 is the centre box and 6 the
// bottom-left one. It is not range-checked: it must lie in 0 to 8.
QString boxName(int index)
{
    // The macro only marks the strings for the translation tools; the lookup happens in the tr()
    // call at each use, so the static table does not fix the language of the first call.
    static const char *const names[9] = {
        QT_TRANSLATE_NOOP("StatusLine", "The top-left box"),
        QT_TRANSLATE_NOOP("StatusLine", "The top box"),
        QT_TRANSLATE_NOOP("StatusLine", "The top-right box"),
        QT_TRANSLATE_NOOP("StatusLine", "The left box"),
        QT_TRANSLATE_NOOP("StatusLine", "The centre box"),
        QT_TRANSLATE_NOOP("StatusLine", "The right box"),
        QT_TRANSLATE_NOOP("StatusLine", "The bottom-left box"),
        QT_TRANSLATE_NOOP("StatusLine", "The bottom box"),
        QT_TRANSLATE_NOOP("StatusLine", "The bottom-right box"),
    };
    return StatusLine::tr(names[index]);
}

// Units are numbered from 0 on the board and from 1 in the text: a Repeat of Unit::Row with index
// 3, count 2 and digit '5' gives "Row 4 has two 5s". `digit` is shown as a character, not
// formatted as a number.
QString repeatText(const Repeat &repeat)
{
    QString unit;
    switch (repeat.unit) {
    case Unit::Row: unit = StatusLine::tr("Row %1").arg(repeat.index + 1); break;
    case Unit::Column: unit = StatusLine::tr("Column %1").arg(repeat.index + 1); break;
    case Unit::Box: unit = boxName(repeat.index); break;
    }
    //: %1 is "Row 4", "Column 2" or "The top-left box"; %2 a number word; %3 the digit.
    return StatusLine::tr("%1 has %2 %3s").arg(unit, timesWord(repeat.count), QString(QChar(repeat.digit)));
}

QString problemText(const Problem &problem)
{
    if (const auto *repeat = std::get_if<Repeat>(&problem))
        return repeatText(*repeat);
    // Anything that is not a Repeat is taken for a DeadCell; std::get throws on another
    // alternative, so a new kind of problem needs its own branch before this line.
    const auto &dead = std::get<DeadCell>(problem);
    return StatusLine::tr("Row %1, column %2 has no candidate left").arg(dead.aRow + 1).arg(dead.aCol + 1);
}

// What a step of the history was, as the object of "Undid" and "Redid".
QString stepText(const StepLabel &step)
{
    switch (step.kind) {
    // For a typed digit `count` carries the digit itself, not a number of cells.
    case StepKind::Type:
        //: Undid typing 5
        return StatusLine::tr("typing %1").arg(step.count);
    case StepKind::Delete:
        return StatusLine::tr("deleting a digit");
    case StepKind::Get:
        // A GET that placed nothing is named without a number. One digit has its own text, because
        // without a loaded translation tr() only puts the number in for %n and would give "1
        // digits".
        if (step.count == 0)
            return StatusLine::tr("GET");
        return step.count == 1 ? StatusLine::tr("GET: one digit placed")
                               : StatusLine::tr("GET: %n digits placed", nullptr, step.count);
    case StepKind::Clear:
        return StatusLine::tr("CLR");
    case StepKind::Paste:
        return step.count == 1 ? StatusLine::tr("the paste of one digit")
                               : StatusLine::tr("the paste of %n digits", nullptr, step.count);
    }
    // Reached only by a kind the switch does not name. Leaving out a default lets the compiler
    // warn when a new StepKind has no text here.
    return {};
}

// Says why a paste was refused. Only the TooShort and TooLong texts use `cellsFound`, and only
// NoText distinguishes the selection from the clipboard.
QString refusalText(const StatusEvent &event)
{
    switch (event.refusal) {
    case PuzzleTextOutcome::NoText:
        return event.fromSelection ? StatusLine::tr("Nothing to paste: no text is selected")
                                   : StatusLine::tr("Nothing to paste: the clipboard holds no text");
    case PuzzleTextOutcome::TooShort:
        return StatusLine::tr("Not a puzzle: found %1 cells, a puzzle has 81").arg(event.cellsFound);
    case PuzzleTextOutcome::TooLong:
        return StatusLine::tr("Too long for one puzzle: found %1 cells, a puzzle has 81").arg(event.cellsFound);
    case PuzzleTextOutcome::Misshapen:
        return StatusLine::tr("Not a puzzle: 81 cells, but neither one line nor 9 rows of 9");
    case PuzzleTextOutcome::TextTooLarge:
        return StatusLine::tr("No puzzle in the first 2 MB of the pasted text");
    case PuzzleTextOutcome::NotAPuzzle:
    // Found is no refusal, and pasteEvent never stores it as one; it is listed so that the switch
    // names it and shares the general line below.
    case PuzzleTextOutcome::Found:
        break;
    }
    return StatusLine::tr("No puzzle in the pasted text: nothing reads as 81 cells");
}

// What a paste placed; English has a form of its own for one.
QString pasteDoneText(const StatusEvent &event)
{
    if (event.severalPuzzles)
        return event.placed == 1
            ? StatusLine::tr("Pasted the first of several puzzles: one digit")
            : StatusLine::tr("Pasted the first of several puzzles: %n digits", nullptr, event.placed);
    return event.placed == 1 ? StatusLine::tr("Pasted a puzzle: one digit")
                             : StatusLine::tr("Pasted a puzzle: %n digits", nullptr, event.placed);
}

// Uses `placed`, which pictureEvent fills from the reading's digit count; `fromScreen` only
// changes the wording.
QString pictureDoneText(const StatusEvent &event)
{
    if (event.fromScreen)
        return event.placed == 1 ? StatusLine::tr("Read the puzzle beside Corvane from the screen: one digit")
                                 : StatusLine::tr("Read the puzzle beside Corvane from the screen: %n digits",
                                                  nullptr, event.placed);
    return event.placed == 1 ? StatusLine::tr("Read a puzzle from the picture: one digit")
                             : StatusLine::tr("Read a puzzle from the picture: %n digits", nullptr, event.placed);
}

QString pictureRefusalText(const StatusEvent &event)
{
    switch (event.pictureRefusal) {
    case PictureOutcome::NotAnImage:
        return StatusLine::tr("Nothing read: the picture is damaged or in a format Corvane cannot read");
    // The limits here and in the next case are part of the translatable texts, not arguments, so a
    // changed limit needs a changed text as well.
    case PictureOutcome::TooLarge:
        return StatusLine::tr("Nothing read: the picture is larger than 16384 pixels a side or 64 megapixels");
    case PictureOutcome::DataTooLarge:
        return StatusLine::tr("Nothing read: the picture is larger than 64 MB");
    case PictureOutcome::UnreadableCells:
        return event.unreadable == 1
            ? StatusLine::tr("Nothing read: a grid, but one of its cells holds no digit Corvane can read")
            : StatusLine::tr("Nothing read: a grid, but %n of its cells hold no digit Corvane can read", nullptr,
                             event.unreadable);
    case PictureOutcome::ReaderMissing:
        return StatusLine::tr("Nothing read: Corvane's picture reader is not installed (corvane-picture-reader.so)");
    case PictureOutcome::NoGrid:
    case PictureOutcome::Read:
        break;
    }
    return event.fromScreen ? StatusLine::tr("No Sudoku grid on the screen outside Corvane's window")
                            : StatusLine::tr("No Sudoku grid in the picture: no 9 × 9 cells found");
}

// What a change did, then the first problem of the board it left, if any.
QString withProblem(const Board &board, const QString &done)
{
    // The board is examined as it stands after the change, so a paste that brings a clash reads
    // "Pasted a puzzle: 30 digits · Row 4 has two 5s".
    if (const auto problem = firstProblem(board))
        //: %1 says what was done ("Pasted a puzzle: 30 digits"), %2 what is wrong now.
        return StatusLine::tr("%1 · %2").arg(done, problemText(*problem));
    return done;
}

// Lines for the commands beyond typing, GET and CLR; empty for those.
QString commandLine(const Board &board, const StatusEvent &event)
{
    using Kind = StatusEvent::Kind;
    // Kinds that change the board go through withProblem; refusals, copies and empty undo or redo
    // return their text alone, so a problem on the board goes unmentioned there.
    switch (event.kind) {
    case Kind::Paste:
        return withProblem(board, pasteDoneText(event));
    case Kind::PasteRefused:
        return refusalText(event);
    case Kind::PasteNoAnswer:
        return event.fromSelection
            ? StatusLine::tr("Nothing pasted: the program holding the selection did not answer")
            : StatusLine::tr("Nothing pasted: the program holding the clipboard did not answer");
    case Kind::CopyLine:
        return StatusLine::tr("Copied the puzzle as one line of 81 cells");
    case Kind::CopyGrid:
        return StatusLine::tr("Copied the board with its candidates");
    case Kind::Undo:
        //: Undid CLR, Undid GET: 5 digits placed
        return withProblem(board, StatusLine::tr("Undid %1").arg(stepText(event.step)));
    case Kind::Redo:
        return withProblem(board, StatusLine::tr("Redid %1").arg(stepText(event.step)));
    case Kind::NothingToUndo:
        return StatusLine::tr("Nothing to undo");
    case Kind::NothingToRedo:
        return StatusLine::tr("Nothing to redo");
    case Kind::PictureRead:
        return withProblem(board, pictureDoneText(event));
    case Kind::PictureRefused:
        return pictureRefusalText(event);
    case Kind::ScreenUnreadable:
        return StatusLine::tr("This desktop lets no program read the screen: take a screenshot with the desktop's "
                              "tool, then press Ctrl+V");
    case Kind::ScreenCancelled:
        return StatusLine::tr("Nothing read: the screenshot was cancelled");
    // These kinds fall through to the empty string, which tells statusLine to choose a line from
    // the board itself.
    case Kind::Start:
    case Kind::Get:
    case Kind::Edit:
    case Kind::Clear:
        break;
    }
    return {};
}

} // namespace

QString keyboardHint()
{
    // As wide as the bar of the narrowest window allows, so it names what a user cannot
    // guess: Ctrl+R, not Ctrl+Z, which undoes in every program.
    return StatusLine::tr("Type 1-9 · Delete clears · Enter moves down · Tab leaves · GET finds candidates · "
              "Ctrl+V pastes · Ctrl+R reads the screen");
}

QString limitsLine(const PlatformLimits &limits)
{
    // Both limits are tested together first, since either single test below would also match and
    // report only half.
    if (limits.cannotStayOnTop && limits.cannotPlaceItself)
        return StatusLine::tr("On this desktop Corvane cannot stay on top, open at the top-left corner or move itself with ↑");
    if (limits.cannotStayOnTop)
        return StatusLine::tr("On this desktop Corvane cannot stay on top of other windows");
    if (limits.cannotPlaceItself)
        return StatusLine::tr("On this desktop Corvane cannot open at the top-left corner or move itself with ↑");
    return {};
}

// A limit of the desktop takes the place of the keyboard hint; the two are never joined.
QString startLine(const PlatformLimits &limits)
{
    const QString limited = limitsLine(limits);
    return limited.isEmpty() ? keyboardHint() : limited;
}

StatusEvent pasteEvent(const PuzzleTextResult &found, bool fromSelection)
{
    // The second value becomes `placed`, the number pasteDoneText reports.
    StatusEvent event{StatusEvent::Kind::Paste, found.digitCount};
    if (found.outcome != PuzzleTextOutcome::Found) {
        // Replaces the whole event, which drops the digit count set above. The two flags are
        // therefore assigned after this branch; set earlier, they would be lost on a refusal.
        event = StatusEvent{StatusEvent::Kind::PasteRefused};
        event.refusal = found.outcome;
        event.cellsFound = found.cellsFound;
    }
    event.severalPuzzles = found.morePuzzles;
    event.fromSelection = fromSelection;
    return event;
}

StatusEvent pasteNoAnswerEvent(bool fromSelection)
{
    StatusEvent event{StatusEvent::Kind::PasteNoAnswer};
    event.fromSelection = fromSelection;
    return event;
}

// Turns a reading into an event, built like pasteEvent's: a refusal replaces the event, so
// `fromScreen` has to be set last. TForm1::pictureRead loads a successful reading's cells before
// it shows this event.
StatusEvent pictureEvent(const PictureReading &reading, bool fromScreen)
{
    StatusEvent event{StatusEvent::Kind::PictureRead, reading.digitCount};
    if (reading.outcome != PictureOutcome::Read) {
        event = StatusEvent{StatusEvent::Kind::PictureRefused};
        event.pictureRefusal = reading.outcome;
        event.unreadable = reading.unreadable;
    }
    event.fromScreen = fromScreen;
    return event;
}

// Serves undo and redo alike: the caller passes the kind to use when the board changed and the one
// for an empty history. `step` is copied in both cases, but the "nothing" texts do not read it.
StatusEvent stepAgainEvent(const CommandResult &result, StatusEvent::Kind done,
                           StatusEvent::Kind nothing)
{
    StatusEvent event{result.changed ? done : nothing};
    event.step = result.step;
    return event;
}

// The first rule that applies gives the line: the command's own text, then a problem on the board,
// then the solved message, then GET's count, and last the keyboard hint.
QString statusLine(const Board &board, const StatusEvent &event)
{
    if (const QString line = commandLine(board, event); !line.isEmpty())
        return line;
    if (const auto problem = firstProblem(board))
        return problemText(*problem);
    // Tested before GET's count, so a GET that fills the last cell correctly announces the
    // solution instead of how many digits it placed.
    if (isSolved(board))
        return StatusLine::tr("Solved: all 81 cells hold digits and none repeats");
    if (event.kind == StatusEvent::Kind::Get) {
        const int filled = filledCount(board);
        if (event.placed == 0)
            return StatusLine::tr("GET placed nothing: no empty cell has a single candidate left (%1 of 81 filled)").arg(filled);
        if (event.placed == 1)
            return StatusLine::tr("GET placed one digit: %1 of 81 filled").arg(filled);
        // tr() fills in %n and leaves %1 for arg(): 5 digits placed on a board that now has 35
        // gives "GET placed 5 digits: 35 of 81 filled".
        return StatusLine::tr("GET placed %n digits: %1 of 81 filled", nullptr, event.placed).arg(filled);
    }
    // Start, Edit and Clear end here while the board has no problem and is not solved.
    return keyboardHint();
}

} // namespace corvane
