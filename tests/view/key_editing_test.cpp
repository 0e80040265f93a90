// key_editing_test.cpp: key strokes on the grid: routing to the key steps, selection keys, edits, repaints.
#include "grid_harness.h"

#include "key_editing.h"

#include <QKeyEvent>
#include <QSignalSpy>

using namespace corvane;
using namespace corvane::testing;

namespace {

using Cells = std::vector<GridCell>;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter refers to the widget and the caller's count without owning them, so both have to
    // outlive it; a counter declared after the harness is destroyed first.
    PaintCounter(QWidget &widget, int &count)
        : m_widget(widget)
        , m_count(count)
    {
        m_widget.installEventFilter(this);
    }
    ~PaintCounter() override { m_widget.removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        // False lets the event go on to the widget; true would swallow it, and the grid would not
        // paint.
        return false;
    }

private:
    QWidget &m_widget;
    int &m_count;
};

// Sends press and release with the text given by the caller, where QTest::keyClick() derives the
// text from the key. That lets a test pair a key with a text a platform might send, such as "5"
// together with Ctrl.
void sendKey(QWidget &widget, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

} // namespace

// Each test drives the grid of a fresh GridHarness. handlersRunInOrder() and
// consumedKeyDownKeepsGridStill() install handlers of their own to watch the key steps; the other
// tests call wireKeyEditing() and look at cells, selection, focus or repaints. A key stroke goes
// to the key-down step with a key code first, then to the key-press step with a character if the
// key has one.
class KeyEditingTest : public QObject {
    Q_OBJECT
private slots:
    void handlersRunInOrder_data();
    void handlersRunInOrder();
    void consumedKeyDownKeepsGridStill();
    void keysMoveTheSelection_data();
    void keysMoveTheSelection();
    void typing_data();
    void typing();
    void editRepaintsWholeGridButCellWriteOnlyItsCell_data();
    void editRepaintsWholeGridButCellWriteOnlyItsCell();
    void tabLeavesGridAndDigitsMissIt();
    void digitAfterF2IsStoredAtOnce();
};

void KeyEditingTest::handlersRunInOrder_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("log");
    // Qt Test checks that a value has the type of its column, so keys are cast to int and single
    // modifiers are wrapped in Qt::KeyboardModifiers.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("digit") << int(Qt::Key_5) << none << "5" << QStringList{"down 53", "press 53"};
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r" << QStringList{"down 13", "press 13"};
    // Enter gives character 13 even when the event brings no text, so the press step cannot rest
    // on the text alone.
    QTest::newRow("Enter without text") << int(Qt::Key_Return) << none << "" << QStringList{"down 13", "press 13"};
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << ""
                                  << QStringList{"down 13", "press 13"};
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "" << QStringList{"down 8", "press 8"};
    // The modifier changes the character but not the key code: 8 at key down, then 127 at key
    // press, although the event's text is "\b".
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\b"
                                    << QStringList{"down 8", "press 127"};
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << QStringList{"down 27", "press 27"};
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x01"
                            << QStringList{"down 65", "press 1"};
    QTest::newRow("Delete, even with a text") << int(Qt::Key_Delete) << none << "\x7f" << QStringList{"down 46"};
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << QStringList{"down 37"};
    QTest::newRow("F2") << int(Qt::Key_F2) << none << "" << QStringList{"down 113"};
    // Plain Tab and Shift+Tab move the focus and reach neither handler; with Ctrl the key is no
    // focus key and arrives at key down as 9.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << QStringList{};
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
                               << QStringList{};
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier) << ""
                              << QStringList{"down 9"};
}

void KeyEditingTest::handlersRunInOrder()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QStringList, log);
    GridHarness h;
    QStringList seen;
    // passedOn() lets the key go on to the press step. Both handlers write into one list, so the
    // comparison checks their order as well as their values.
    h.grid().setKeyDownHandler([&](std::uint16_t code, Qt::KeyboardModifiers) {
        seen << QStringLiteral("down %1").arg(code);
        return KeyEdit::passedOn();
    });
    h.grid().setKeyPressHandler([&](char16_t ch) {
        seen << QStringLiteral("press %1").arg(int(ch));
        return KeyEdit::consumedOnly();
    });
    sendKey(h.grid(), key, modifiers, text);
    QCOMPARE(seen, log);
}

void KeyEditingTest::consumedKeyDownKeepsGridStill()
{
    GridHarness h;
    // Left to the grid, Down would select (0, 1) and F2 would turn editor mode on; a consumed
    // key-down must stop the grid's own action in both cases.
    h.grid().setKeyDownHandler(
        [](std::uint16_t, Qt::KeyboardModifiers) { return KeyEdit::consumedOnly(); });
    QTest::keyClick(&h.grid(), Qt::Key_Down);
    QTest::keyClick(&h.grid(), Qt::Key_F2);
    QVERIFY(h.selectEvents.empty());
    QVERIFY(!h.grid().editorMode());
}

void KeyEditingTest::keysMoveTheSelection_data()
{
    QTest::addColumn<GridCell>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Cells>("events");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Down") << GridCell{0, 0} << int(Qt::Key_Down) << none << Cells{{0, 1}};
    QTest::newRow("Shift+Right") << GridCell{3, 3} << int(Qt::Key_Right)
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << Cells{{4, 3}};
    QTest::newRow("Ctrl+End") << GridCell{2, 5} << int(Qt::Key_End)
                              << Qt::KeyboardModifiers(Qt::ControlModifier) << Cells{{8, 8}};
    QTest::newRow("Page Down") << GridCell{4, 2} << int(Qt::Key_PageDown) << none << Cells{{4, 8}};
    QTest::newRow("Home on column 0") << GridCell{0, 5} << int(Qt::Key_Home) << none << Cells{};
    QTest::newRow("Ctrl+Up") << GridCell{4, 4} << int(Qt::Key_Up)
                             << Qt::KeyboardModifiers(Qt::ControlModifier) << Cells{};
    // At the board's edges nothing is selected, not even the cell itself again.
    QTest::newRow("Right in column 8") << GridCell{8, 4} << int(Qt::Key_Right) << none << Cells{};
    QTest::newRow("Down in row 8") << GridCell{4, 8} << int(Qt::Key_Down) << none << Cells{};
    QTest::newRow("Left in column 0") << GridCell{0, 4} << int(Qt::Key_Left) << none << Cells{};
    QTest::newRow("Up in row 0") << GridCell{4, 0} << int(Qt::Key_Up) << none << Cells{};
    // Enter moves one row down whatever the modifiers, and never wraps to another column.
    QTest::newRow("Enter") << GridCell{5, 3} << int(Qt::Key_Return) << none << Cells{{5, 4}};
    QTest::newRow("Shift+Enter") << GridCell{5, 3} << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << Cells{{5, 4}};
    QTest::newRow("Ctrl+Enter") << GridCell{5, 3} << int(Qt::Key_Return)
                                << Qt::KeyboardModifiers(Qt::ControlModifier) << Cells{{5, 4}};
    QTest::newRow("keypad Enter") << GridCell{5, 3} << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier) << Cells{{5, 4}};
    QTest::newRow("Enter in row 8 never wraps") << GridCell{5, 8} << int(Qt::Key_Return) << none << Cells{};
    QTest::newRow("Enter in row 8, column 8") << GridCell{8, 8} << int(Qt::Key_Return) << none << Cells{};
}

void KeyEditingTest::keysMoveTheSelection()
{
    QFETCH(GridCell, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Cells, events);
    GridHarness h;
    wireKeyEditing(h.grid());
    h.grid().setCol(from.aCol);
    h.grid().setRow(from.aRow);
    // The setters that place the start cell make events themselves, for instance (3, 0) and (3, 3)
    // for the start {3, 3}; they are dropped so that the list holds the key's moves alone.
    h.selectEvents.clear();
    QTest::keyClick(&h.grid(), Qt::Key(key), modifiers);
    QCOMPARE(h.selectEvents, events);
    const GridCell now{h.grid().col(), h.grid().row()};
    QCOMPARE(now, events.empty() ? from : events.back());
}

void KeyEditingTest::typing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("edits"); // the key stroke writes the cell
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("digit into empty") << "" << int(Qt::Key_5) << none << "5" << "5" << true;
    QTest::newRow("digit replaces") << "3" << int(Qt::Key_5) << none << "5" << "5" << true;
    QTest::newRow("keypad digit") << "3" << int(Qt::Key_9) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "9" << "9" << true;
    QTest::newRow("zero") << "3" << int(Qt::Key_0) << none << "0" << "3" << false;
    QTest::newRow("letter") << "3" << int(Qt::Key_A) << none << "a" << "3" << false;
    QTest::newRow("space") << "3" << int(Qt::Key_Space) << none << " " << "3" << false;
    QTest::newRow("punctuation") << "3" << int(Qt::Key_Period) << none << "." << "3" << false;
    // U+FF15 is a digit five to Unicode but not the character '5', so a test such as
    // QChar::isDigit() would wrongly let it in.
    QTest::newRow("full-width digit") << "3" << int(Qt::Key_unknown) << none << QString(QChar(0xFF15)) << "3" << false;
    QTest::newRow("Backspace") << "3" << int(Qt::Key_Backspace) << none << "\b" << "" << true;
    // An empty cell stays empty, yet the stroke counts as an edit, so the candidates and the mark
    // go as well.
    QTest::newRow("Backspace on empty") << "" << int(Qt::Key_Backspace) << none << "\b" << "" << true;
    QTest::newRow("Shift+Backspace") << "3" << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "\b" << "" << true;
    // Ctrl+Backspace types DEL (127), which is no Backspace.
    QTest::newRow("Ctrl+Backspace") << "3" << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\b" << "3" << false;
    // Delete works without a text, at the key-down step, and so, unlike Backspace, still clears
    // the cell when Ctrl is held.
    QTest::newRow("Delete") << "3" << int(Qt::Key_Delete) << none << "" << "" << true;
    QTest::newRow("Ctrl+Delete") << "3" << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << "" << true;
    QTest::newRow("Escape") << "3" << int(Qt::Key_Escape) << none << "\x1b" << "3" << false;
    // X11 gives the digit's text with Ctrl or Alt too; a PC keyboard types no digit then.
    QTest::newRow("Ctrl+digit") << "3" << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::ControlModifier) << "5" << "3" << false;
    QTest::newRow("Alt+digit") << "3" << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::AltModifier) << "5" << "3" << false;
}

void KeyEditingTest::typing()
{
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(bool, edits);
    GridHarness h;
    wireKeyEditing(h.grid());
    h.grid().setCol(4);
    h.grid().setRow(6);
    // Candidates, a mark and a filled neighbour below are set up beforehand, so the checks can
    // show both what an edit clears and what it must leave alone. The events are cleared and the
    // spy is attached after this, which keeps the set-up out of the counts.
    h.grid().setCells(4, 6, before);
    h.grid().board().setAtai(4, 6, u"1379");
    h.grid().board().setMon(4, 6, kMarkSet);
    h.grid().setCells(4, 7, QStringLiteral("2"));
    h.selectEvents.clear();
    QSignalSpy edited(&h.grid(), &BoardGrid::keyEdited);

    sendKey(h.grid(), key, modifiers, text);

    QCOMPARE(h.grid().cells(4, 6), after);
    QCOMPARE(h.grid().cells(4, 7), QStringLiteral("2"));
    // A key that edits makes the cell the user's: no candidates, and no mark once empty.
    QCOMPARE(edited.count(), edits ? 1 : 0);
    QVERIFY(h.grid().board().atai(4, 6) == (edits ? u"" : u"1379"));
    // && binds before ?:, so the mark goes only when an edit leaves the cell empty. Backspace on
    // "3" clears it, "5" typed over "3" keeps it, and a refused "0" keeps it too.
    QCOMPARE(h.grid().board().mon(4, 6), edits && after.isEmpty() ? kMarkClear : kMarkSet);
    QVERIFY(h.selectEvents.empty());
    QCOMPARE(h.grid().col(), 4);
    QCOMPARE(h.grid().row(), 6);
}

void KeyEditingTest::editRepaintsWholeGridButCellWriteOnlyItsCell_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("edits"); // keyEdited signals, one per key stroke that wrote
    QTest::addColumn<int>("drawn"); // cells painted afterwards
    // 81 is the whole board of 9 by 9 cells, redrawn though one cell was written.
    QTest::newRow("digit") << int(Qt::Key_5) << 1 << 81;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 1 << 81;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 1 << 81;
    // A move repaints the two cells it concerns, and says nothing of an edit.
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 2;
    QTest::newRow("zero") << int(Qt::Key_0) << 0 << 0;
}

void KeyEditingTest::editRepaintsWholeGridButCellWriteOnlyItsCell()
{
    QFETCH(int, key);
    QFETCH(int, edits);
    QFETCH(int, drawn);
    GridHarness h;
    wireKeyEditing(h.grid());
    // A cell write of its own repaints only that cell.
    h.grid().setCells(3, 7, QStringLiteral("4"));
    h.screen();
    QCOMPARE(h.drawnCells, (Cells{{3, 7}}));

    // Outstanding paints have to be done before the counter goes on, or they would be counted as
    // the key stroke's.
    h.settle();
    int paints = 0;
    PaintCounter counter(h.grid(), paints);
    QSignalSpy edited(&h.grid(), &BoardGrid::keyEdited);
    QTest::keyClick(&h.grid(), Qt::Key(key));
    QCOMPARE(edited.count(), edits);
    h.screen();
    QCOMPARE(int(h.drawnCells.size()), drawn);
    // One paint event has to cover the drawn cells, whether 81 or 2, so the updates of a key
    // stroke must be merged; a key that changes nothing causes none.
    QCOMPARE(paints, drawn > 0 ? 1 : 0);
}

void KeyEditingTest::tabLeavesGridAndDigitsMissIt()
{
    GridHarness h;
    wireKeyEditing(h.grid());
    QTest::keyClick(&h.grid(), Qt::Key_Tab);
    QVERIFY(h.button().hasFocus());
    // The digit goes to whichever widget has the focus, as from a real keyboard; sent to the grid
    // directly, it would say nothing about where the focus is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(h.grid().cells(0, 0), QString());

    // Qt reports Shift+Tab as Key_Backtab, so that key is sent, with Shift held. It brings the
    // focus back, and the next 7 lands in (0, 0), still the selected cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(h.grid().hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(h.grid().cells(0, 0), QStringLiteral("7"));
}

void KeyEditingTest::digitAfterF2IsStoredAtOnce()
{
    GridHarness h;
    wireKeyEditing(h.grid());
    QTest::keyClick(&h.grid(), Qt::Key_F2);
    QTest::keyClick(&h.grid(), Qt::Key_7);
    QCOMPARE(h.grid().cells(0, 0), QStringLiteral("7"));
    // Editor mode stays on after a digit, since typing selects no cell; the digit is in the cell
    // without a further key to confirm it.
    QVERIFY(h.grid().editorMode());
}

QTEST_MAIN(KeyEditingTest)
#include "key_editing_test.moc"
