// status_line.cpp: the texts of the status line, all in one place for translation.
#include "status_line.h"

#include "board_checks.h"

#include <QCoreApplication>

#include <variant>

namespace corvane {

namespace {

// Turns the board and the last event into one translated sentence. statusLine() tries its cases in
// order and returns at the first that fits; a problem goes through problemText(), which words a
// repeated digit or a dead cell. Indexes arrive counted from 0 and gain 1 on the way into the
// text.
QString tr(const char *text, int n = -1)
{
    // At -1 a %n in the text is left alone; a count of 0 or more replaces it and selects the
    // plural form.
    return QCoreApplication::translate("StatusLine", text, nullptr, n);
}

QString timesWord(int count)
{
    // Expects 2 to 9; any other count would also read "nine".
    switch (count) {
    case 2: return tr("two");
    case 3: return tr("three");
    case 4: return tr("four");
    case 5: return tr("five");
    case 6: return tr("six");
    case 7: return tr("seven");
    case 8: return tr("eight");
    default: return tr("nine");
    }
}

QString boxName(int index)
{
    // Ordered row by row, so index 4 is the centre; the index must be 0 to 8. The macro marks the
    // texts for extraction, since tr() below gets no literal.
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
    return tr(names[index]);
}

// The digit is a character code, not a number: row index 3, count 2 and '5' give "Row 4 has two
// 5s".
QString repeatText(const Repeat &repeat)
{
    QString unit;
    switch (repeat.unit) {
    case Unit::Row: unit = tr("Row %1").arg(repeat.index + 1); break;
    case Unit::Column: unit = tr("Column %1").arg(repeat.index + 1); break;
    case Unit::Box: unit = boxName(repeat.index); break;
    }
    //: %1 is "Row 4", "Column 2" or "The top-left box"; %2 a number word; %3 the digit.
    return tr("%1 has %2 %3s").arg(unit, timesWord(repeat.count), QString(QChar(repeat.digit)));
}

QString problemText(const Problem &problem)
{
    if (const auto *repeat = std::get_if<Repeat>(&problem))
        return repeatText(*repeat);
    // Throws std::bad_variant_access if the problem is neither kind, so a new kind needs its own
    // branch before this.
    const auto &dead = std::get<DeadCell>(problem);
    return tr("Row %1, column %2 has no candidate left").arg(dead.aRow + 1).arg(dead.aCol + 1);
}

} // namespace

QString keyboardHint()
{
    return tr("Type 1-9 · Delete clears · Enter moves down · Tab leaves the board · GET finds candidates");
}

QString statusLine(const Board &board, const StatusEvent &event)
{
    if (const auto problem = firstProblem(board))
        return problemText(*problem);
    if (isSolved(board))
        return tr("Solved: all 81 cells hold digits and none repeats");
    if (event.kind == StatusEvent::Kind::Get) {
        const int filled = filledCount(board);
        if (event.placed == 0)
            return tr("GET placed nothing: no empty cell has a single candidate left (%1 of 81 filled)").arg(filled);
        if (event.placed == 1)
            return tr("GET placed one digit: %1 of 81 filled").arg(filled);
        // %n is filled inside translate(), %1 afterwards by arg(): 5 placed and 30 filled give
        // "GET placed 5 digits: 30 of 81 filled".
        return tr("GET placed %n digits: %1 of 81 filled", event.placed).arg(filled);
    }
    return keyboardHint();
}

} // namespace corvane
