// storm_events.cpp: how each kind of random event is made and delivered to the window.
#include "storm_events.h"

#include "Unit1.h"
#include "form_harness.h"
#include "board_grid.h"
#include "puzzle_text.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <cstdio>
#include <iterator>

namespace corvane::storm {

namespace {

// Keys worth hitting often: the board's own keys, the grid's selection keys, focus keys,
// modifier keys on their own, and a few that should do nothing at all.
constexpr std::array kKeys{
    Qt::Key_Return,    Qt::Key_Enter,    Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Tab,
    Qt::Key_Backtab,   Qt::Key_Escape,   Qt::Key_Space,     Qt::Key_Left,    Qt::Key_Right,
    Qt::Key_Up,        Qt::Key_Down,     Qt::Key_Home,      Qt::Key_End,     Qt::Key_PageUp,
    Qt::Key_PageDown,  Qt::Key_Insert,   Qt::Key_F1,        Qt::Key_F2,      Qt::Key_F12,
    Qt::Key_F35,       Qt::Key_A,        Qt::Key_Z,         Qt::Key_Exclam,  Qt::Key_At,
    Qt::Key_Asterisk,  Qt::Key_Plus,     Qt::Key_Minus,     Qt::Key_Period,  Qt::Key_Slash,
    Qt::Key_Shift,     Qt::Key_Control,  Qt::Key_Alt,       Qt::Key_Meta,    Qt::Key_CapsLock,
    Qt::Key_NumLock,   Qt::Key_Menu,     Qt::Key_Clear,     Qt::Key_unknown, Qt::Key_VolumeUp,
    Qt::Key_twosuperior, Qt::Key_Eacute, Qt::Key_Dead_Acute,
};

// Texts a key event may carry besides the key's own: digits of other scripts and forms,
// letters, a surrogate pair, a lone surrogate, NUL, control characters, two units at once.
const std::array<QString, 19> kOddTexts{
    QString::fromUtf16(u"\uFF15"),     // fullwidth 5
    QString::fromUtf16(u"\u0663"),     // Arabic-Indic 3
    QString::fromUtf16(u"\u00B2"),     // superscript 2
    QString::fromUtf16(u"\u2460"),     // circled 1
    QString::fromUtf16(u"\u00E9"),     // e acute
    QString::fromUtf16(u"\U0001D7CF"), // mathematical bold 1: a surrogate pair
    QString(QChar(0xD835)),            // a lone high surrogate
    QString(QChar(0xDFCF)),            // a lone low surrogate
    QString(QChar(0)),
    QStringLiteral("12"),
    QStringLiteral("0"),
    QStringLiteral("5\b"),
    QStringLiteral("\b7"),
    QStringLiteral("\r"),
    QStringLiteral("\x1b"),
    QStringLiteral("\t"),
    QStringLiteral(" "),
    QStringLiteral("\x7f"),
    QString::fromUtf16(u"\u200B"), // zero-width space
};

// sendKey draws each of these on its own at 12 percent, so combinations occur, and about 46
// percent of the keys it draws get none.
constexpr std::array kModifiers{Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                Qt::MetaModifier, Qt::KeypadModifier, Qt::GroupSwitchModifier};

// The text a real keyboard would send with the key, as far as it matters here.
QString naturalText(int key, Qt::KeyboardModifiers modifiers)
{
    // Modifiers do not matter for digits: Key_5 gives "5" with Shift or Ctrl too.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(u'0' + (key - Qt::Key_0)));
    // Ctrl is tested before Shift and turns a letter into its control character: Ctrl+C gives code
    // 3, with or without Shift.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (modifiers & Qt::ControlModifier)
            return QString(QChar(key - Qt::Key_A + 1));
        const char16_t base = (modifiers & Qt::ShiftModifier) ? u'A' : u'a';
        return QString(QChar(base + (key - Qt::Key_A)));
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    case Qt::Key_Exclam:
        return QStringLiteral("!");
    case Qt::Key_Asterisk:
        return QStringLiteral("*");
    case Qt::Key_Eacute:
        return QString::fromUtf16(u"\u00E9");
    case Qt::Key_twosuperior:
        return QString::fromUtf16(u"\u00B2");
    }
    // Keys without a case above, such as the arrows and the modifier keys, carry no text.
    return {};
}

std::string describeText(const QString &text)
{
    std::string out = "\"";
    for (const QChar unit : text) {
        const char16_t u = unit.unicode();
        if (u >= 0x20 && u < 0x7F && u != u'"' && u != u'\\') {
            out += static_cast<char>(u);
        } else {
            // An escape takes six characters and the closing NUL, so eight are enough for any
            // unit.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(u));
            out += buf;
        }
    }
    return out + "\"";
}

std::string hex(unsigned value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", value);
    return buf;
}

std::string point(QPoint p)
{
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

} // namespace

// Finds the controls by name once and keeps references to them, so the form must outlive the
// storm. All random choices draw on the one generator seeded here.
EventStorm::EventStorm(TForm1 &form, std::uint64_t seed)
    : m_form(form)
    , m_grid(*testing::control<BoardGrid>(form, "StringGrid1"))
    , m_get(*testing::control<QPushButton>(form, "hojo"))
    , m_clear(*testing::control<QPushButton>(form, "Button5"))
    , m_random(seed)
{
}

// Gives 0 to bound - 1; bound must be at least 1, or the distribution's range would be upside
// down. Each call advances the shared generator, so adding, dropping or moving a call changes what
// a given seed produces from there on.
int EventStorm::below(int bound)
{
    return std::uniform_int_distribution<int>(0, bound - 1)(m_random);
}

// True for draws of 0 to percent - 1, so 0 never happens and 100 always does.
bool EventStorm::chance(int percent)
{
    return below(100) < percent;
}

// Delivers one event and returns its description. Out of 1000 rolls, keys take 850, the mouse 70,
// the wheel 40, resizes 15, GET 10, CLR 5 and shortcuts the last 10.
StormEvent EventStorm::next()
{
    // A key still held goes before any roll, so its repeats follow each other with no other event
    // of the storm between them.
    if (m_held.repeatsLeft > 0)
        return repeatKey();
    const int roll = below(1000);
    if (roll < 850)
        return sendKey();
    if (roll < 920)
        return sendMouse();
    if (roll < 960)
        return sendWheel();
    if (roll < 975)
        return resize();
    if (roll < 985)
        return click(m_get, EventKind::Get);
    if (roll < 990)
        return click(m_clear, EventKind::Clear);
    return shortcut();
}

// Sends press and release straight to the grid. sendEvent returns only after delivery, so the
// caller gets the event back with the key already dealt with. The events carry no text, only key
// and modifiers.
StormEvent EventStorm::sendCombination(int key, Qt::KeyboardModifiers modifiers, EventKind kind)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&m_grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&m_grid, &release);
    return {kind, "shortcut " + QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString().toStdString()};
}

// Of the seven equally likely cases one pastes, two copy, two undo and two redo.
StormEvent EventStorm::shortcut()
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    switch (below(7)) {
    case 0: {
        // A puzzle, the board's own line back, something close to one, or nothing usable.
        static const std::array<QString, 6> kTexts{
            QStringLiteral("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"),
            QStringLiteral("1..........................................................................9....."),
            QStringLiteral("4 . . | . . 6 | . . 1\n"),
            QStringLiteral("12345"),
            QString(),
            QStringLiteral("Puzzle 7 (hard)\n.3.|...|..9\n"),
        };
        QString text = kTexts[below(int(kTexts.size()))];
        // Three times in ten the board's present state replaces the text picked above, so that a
        // paste can also be one that matches what is already there.
        if (chance(30))
            text = QString::fromStdU16String(puzzleLine(m_form.board()));
        // The clipboard has to be filled first, since the combination is delivered at once.
        QGuiApplication::clipboard()->setText(text);
        StormEvent event = chance(50) ? sendCombination(Qt::Key_V, ctrl, EventKind::Paste)
                                      : sendCombination(Qt::Key_Insert, Qt::ShiftModifier, EventKind::Paste);
        // The whole text is kept for whoever checks the paste; the description shows only its
        // first 24 units.
        event.pasted = text;
        event.what += " of " + describeText(text.left(24));
        return event;
    }
    case 1:
        return sendCombination(Qt::Key_C, ctrl, EventKind::Copy);
    case 2:
        return sendCombination(Qt::Key_C, ctrl | Qt::ShiftModifier, EventKind::Copy);
    case 3:
    case 4:
        return sendCombination(Qt::Key_Z, ctrl, EventKind::Undo);
    case 5:
        return sendCombination(Qt::Key_Y, ctrl, EventKind::Redo);
    default:
        return sendCombination(Qt::Key_Z, ctrl | Qt::ShiftModifier, EventKind::Redo);
    }
}

// Whether a key the storm picked at random is one of the window's shortcuts, which the
// storm sends only as such.
static bool isShortcut(int key, Qt::KeyboardModifiers modifiers)
{
    // Wider than the combinations shortcut() sends: Shift+C counts too, and so does Ctrl+Insert.
    // With neither Ctrl nor Shift, as in Alt+Z, the key passes as an ordinary one.
    const bool shortcutKey = key == Qt::Key_V || key == Qt::Key_C || key == Qt::Key_Z
        || key == Qt::Key_Y || key == Qt::Key_Insert;
    return shortcutKey && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier));
}

// Draws key, modifiers and text separately, so most of the time they need not fit together as on a
// real keyboard. The press goes out at once; the release follows here, or from repeatKey() if the
// key is held.
StormEvent EventStorm::sendKey()
{
    int key;
    // 40 percent digits, 45 percent keys from the list, 15 percent any number in the range.
    const int pick = below(100);
    if (pick < 40)
        key = Qt::Key_0 + below(10);
    else if (pick < 85)
        key = kKeys[below(int(kKeys.size()))];
    else
        key = below(0x02000000); // anything Qt could name, and much it cannot

    Qt::KeyboardModifiers modifiers;
    for (const Qt::KeyboardModifier modifier : kModifiers) {
        if (chance(12))
            modifiers |= modifier;
    }
    // Done before the text is chosen, so that naturalText sees what is left: Ctrl+Z becomes a
    // plain Z with the text "z". Alt, Meta and the others stay.
    if (isShortcut(key, modifiers))
        modifiers &= ~(Qt::ControlModifier | Qt::ShiftModifier);

    QString text;
    const int textPick = below(100);
    // 55 percent natural text, 10 none, 20 from the odd list, 15 random.
    if (textPick < 55) {
        text = naturalText(key, modifiers);
    } else if (textPick < 65) {
        // no text at all
    } else if (textPick < 85) {
        text = kOddTexts[below(int(kOddTexts.size()))];
    } else {
        // One to three random units, which may be halves of surrogate pairs, NUL or unassigned
        // characters.
        for (int n = 1 + below(3); n > 0; --n)
            text += QChar(char16_t(below(0x10000)));
    }

    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&m_grid, &press);
    std::string what = "key " + hex(unsigned(key)) + " modifiers " + hex(unsigned(modifiers.toInt()))
        + " text " + describeText(text);
    StormEvent event(EventKind::Key, what);
    event.key = key;
    // As the grid reads them: the press of Ctrl itself, say, does not hold Ctrl yet.
    event.modifiers = press.modifiers();
    event.text = text;
    if (chance(10)) {
        // Leaves the key down for 1 to 6 repeats, which next() hands to repeatKey(). The
        // description is stored before " held" is added, so the repeats start from the plain text.
        m_held = {key, modifiers, text, what, 1 + below(6)};
        event.what += " held";
        return event;
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&m_grid, &release);
    return event;
}

// Sends one repeat of the key sendKey() left down, and the release after the last. With
// repeatsLeft at 2, the first call sends a press and leaves 1; the second sends a press, reaches 0
// and releases. Needs repeatsLeft above 0, which next() checks.
StormEvent EventStorm::repeatKey()
{
    // The last argument marks the press as an auto-repeat; the release below lacks the mark, as
    // when a key is really let go.
    QKeyEvent press(QEvent::KeyPress, m_held.key, m_held.modifiers, m_held.text, true);
    QApplication::sendEvent(&m_grid, &press);
    StormEvent event(EventKind::Key, m_held.what + " repeated");
    event.key = m_held.key;
    event.modifiers = press.modifiers();
    event.text = m_held.text;
    if (--m_held.repeatsLeft > 0)
        return event;
    QKeyEvent release(QEvent::KeyRelease, m_held.key, m_held.modifiers, m_held.text);
    QApplication::sendEvent(&m_grid, &release);
    event.what += " and released";
    return event;
}

// One call plays a whole gesture: press, up to six moves, release and perhaps a double click, all
// with the same button and modifiers.
StormEvent EventStorm::sendMouse()
{
    // Anywhere on the grid, its border, or a little outside it.
    auto somewhere = [this] {
        // A grid 300 wide gives x from -30 to 329. The margin also keeps the bounds for below()
        // positive when the window has been shrunk to nothing.
        const QRect area = m_grid.rect().adjusted(-30, -30, 30, 30);
        return QPoint(area.left() + below(area.width()), area.top() + below(area.height()));
    };
    // The repeated entries are weights: the left button comes up four times in seven.
    static constexpr std::array kButtons{Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                         Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                         Qt::BackButton};
    const Qt::MouseButton button = kButtons[below(int(kButtons.size()))];
    const Qt::KeyboardModifiers modifiers = chance(20) ? Qt::ShiftModifier : Qt::NoModifier;

    QPoint at = somewhere();
    std::string what = "mouse " + hex(unsigned(button)) + " press " + point(at);
    // `changed` is the button that caused the event and `held` the buttons down after it: a move
    // has no changed button, a release leaves none held.
    auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButton changed, Qt::MouseButtons held) {
        QMouseEvent event(type, pos, m_grid.mapToGlobal(pos), changed, held, modifiers);
        QApplication::sendEvent(&m_grid, &event);
    };
    send(QEvent::MouseButtonPress, at, button, button);
    for (int moves = below(7); moves > 0; --moves) {
        at = somewhere();
        send(QEvent::MouseMove, at, Qt::NoButton, button);
        what += " drag " + point(at);
    }
    // Now and then a drag rests for two steps of the grid's drag timer, with the pointer
    // wherever it ended; those steps are the one input the seed does not fix.
    if (button == Qt::LeftButton && below(300) == 0) {
        // Waiting runs the event loop, without which the drag timer could not fire.
        QTest::qWait(2 * BoardGrid::kDragStepMs + 10);
        what += " rest";
    }
    send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    // Follows on from the release above, giving Qt's usual order of press, release, double click,
    // release, at the point where the drag ended.
    if (chance(5)) {
        send(QEvent::MouseButtonDblClick, at, button, button);
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        what += " double";
    }
    return {EventKind::Mouse, what};
}

StormEvent EventStorm::sendWheel()
{
    // 120 is one notch of a common wheel; 40 and 80 are parts of one, as fine-grained wheels send,
    // and 0 is an event without movement on that axis.
    static constexpr std::array kNotches{120, -120, 240, -240, 40, -40, -80, 360, -1080, 0};
    const QPoint angle(chance(10) ? kNotches[below(int(kNotches.size()))] : 0,
                       kNotches[below(int(kNotches.size()))]);
    // Resizes can leave the grid without width or height, and below() needs a bound of at least 1.
    const QPoint at(below(std::max(1, m_grid.width())), below(std::max(1, m_grid.height())));
    const Qt::KeyboardModifiers modifiers = chance(15) ? Qt::ControlModifier : Qt::NoModifier;
    QWheelEvent event(at, m_grid.mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_grid, &event);
    return {EventKind::Wheel, "wheel " + point(angle) + " at " + point(at)};
}

// Favours the extremes: 15 percent ask for no size at all, 10 percent for at most 40 each way, 10
// percent for more than the caps.
StormEvent EventStorm::resize()
{
    QSize size;
    const int pick = below(100);
    if (pick < 15)
        size = QSize(0, 0);
    else if (pick < 25)
        size = QSize(below(41), below(41));
    else if (pick < 50)
        size = QSize(below(301), below(301));
    else if (pick < 80)
        size = QSize(below(1401), below(1201));
    else if (pick < 90)
        size = QSize(1201 + below(1800), 1001 + below(1500)); // past both caps
    else
        size = QSize(579, 430); // the design size
    m_form.resize(size);
    // Records the size asked for, not the one the window settled on.
    return {EventKind::Resize, "resize " + std::to_string(size.width()) + " x " + std::to_string(size.height())};
}

// The caller names the kind, since the button itself does not tell GET from CLR; the caption
// serves only the description.
StormEvent EventStorm::click(QPushButton &button, EventKind kind)
{
    QTest::mouseClick(&button, Qt::LeftButton);
    return {kind, "click " + button.text().toStdString()};
}

} // namespace corvane::storm
