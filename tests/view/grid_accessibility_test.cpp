// grid_accessibility_test.cpp: the board as screen readers see it: a 9 x 9 table, cell texts, events.
#include "grid_harness.h"

#include "candidate_pass.h"
#include "key_editing.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// A flat copy of what the tests need from an event, taken during the callback because the event
// object belongs to its sender and need not outlive the call.
struct Heard {
    QAccessible::Event type = QAccessible::Focus;
    int aCol = -1; // the cell the event is about, -1 for the grid itself or another object
    int aRow = -1;
    QString value;   // for text changes, the text now
    QString removed; // for text changes, the text before
};

// Global because Qt's update handler is a plain function pointer and can carry no state of its
// own. Tests clear it again after their setup, so that it holds just the events of the step under
// test.
std::vector<Heard> g_heard;

// Records each event it is handed, in order of arrival. An event whose interface is missing or is
// not a table cell is kept too, with column and row left at -1.
void listen(QAccessibleEvent *event)
{
    Heard heard;
    heard.type = event->type();
    if (QAccessibleInterface *iface = event->accessibleInterface()) {
        if (QAccessibleTableCellInterface *cell = iface->tableCellInterface()) {
            heard.aCol = cell->columnIndex();
            heard.aRow = cell->rowIndex();
        }
    }
    // The event type tells which subclass the event is, and the casts here and below rely on that.
    if (event->type() == QAccessible::ValueChanged)
        heard.value = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
    if (event->type() == QAccessible::TextUpdated) {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        heard.value = update->textInserted();
        heard.removed = update->textRemoved();
    }
    g_heard.push_back(heard);
}

// Keeps the order of arrival but drops events that are not about a cell, so the counts in the
// tests are counts of cell announcements. A test that cares about the grid's own events has to
// read g_heard directly.
std::vector<Heard> heardOf(QAccessible::Event type)
{
    std::vector<Heard> found;
    for (const Heard &h : g_heard) {
        if (h.type == type && h.aCol >= 0)
            found.push_back(h);
    }
    return found;
}

QAccessibleInterface *tableOf(BoardGrid &grid)
{
    return QAccessible::queryAccessibleInterface(&grid);
}

// Takes the column first, like the board and the grid, whereas Qt's cellAt takes the row first;
// the swap happens here.
QAccessibleInterface *cellOf(BoardGrid &grid, int aCol, int aRow)
{
    return tableOf(grid)->tableInterface()->cellAt(aRow, aCol);
}

// Writes "c r d" triples separated by ';' into the board; d '.' empties the cell.
void write(Board &board, const QString &triples)
{
    // An empty string yields no items and leaves the board untouched, which the data rows use for
    // "nothing typed". Each item must have all three parts, since they are read without a check.
    for (const QString &item : triples.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u' ', Qt::SkipEmptyParts);
        const char16_t digit = parts[2].at(0).unicode();
        board.setCell(parts[0].toInt(), parts[1].toInt(),
                      digit == u'.' ? CellText() : CellText(1, digit));
    }
}

// Digits 1 to 8 along row 0, column 8 left empty.
const QString kRowOfEight = "0 0 1;1 0 2;2 0 3;3 0 4;4 0 5;5 0 6;6 0 7;7 0 8";

// The column and the row are set one after the other, so the selection passes through the new
// column in the old row. Tests that count events therefore clear g_heard after this call.
void selectCell(BoardGrid &grid, int aCol, int aRow)
{
    grid.setCol(aCol);
    grid.setRow(aRow);
}

} // namespace

// Lets GridCell be stored in a QVariant, which the data columns and QFETCH need. It has to stand
// outside any namespace and before the first such use.
Q_DECLARE_METATYPE(corvane::GridCell)

class GridAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void isANineByNineTableOfCells();
    void cellsKnowTheirPlace();
    void cellValues_data();
    void cellValues();
    void selectedCellIsSelectedAndFocused_data();
    void selectedCellIsSelectedAndFocused();
    void movingTheSelectionFocusesTheNewCell_data();
    void movingTheSelectionFocusesTheNewCell();
    void selectionWithoutFocusIsASelectionChange();
    void focusingTheGridEndsOnTheSelectedCell();
    void keyEditsAnnounceTheNewValue_data();
    void keyEditsAnnounceTheNewValue();
    void candidatePassAnnouncesTheCellsItWrites();
    void clearingAnnouncesEveryCellEmpty();
};

void GridAccessibilityTest::initTestCase()
{
    // No screen reader runs here, so Qt would deliver no events: switch the platform's
    // accessibility on as a bridge does when a screen reader starts.
    QAccessible::installUpdateHandler(listen);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    // When a check fails in initTestCase, Qt Test skips the test functions, so an inactive
    // platform shows up here once and not as missing events everywhere.
    QVERIFY(QAccessible::isActive());
}

// Qt Test calls this before each test function and again before each data row, so no events carry
// over from one row to the next.
void GridAccessibilityTest::init()
{
    g_heard.clear();
}

void GridAccessibilityTest::isANineByNineTableOfCells()
{
    GridHarness h;
    QAccessibleInterface *table = tableOf(h.grid());
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Sudoku board"));
    QCOMPARE(table->childCount(), 81);
    QAccessibleTableInterface *grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 9);
    QCOMPARE(grid->columnCount(), 9);
    // Row comes first here: this asks for row 9, one past the last, and the next line for column
    // 9. Positions outside the board give null, not the nearest cell.
    QCOMPARE(grid->cellAt(9, 0), nullptr);
    QCOMPARE(grid->cellAt(0, 9), nullptr);
    QCOMPARE(grid->cellAt(-1, 0), nullptr);
    QCOMPARE(table->child(81), nullptr);
}

// Every one of the 81 cells, reached by position, by child index and by a point on
// screen, is the same interface and names its own row and column, counted from 1.
void GridAccessibilityTest::cellsKnowTheirPlace()
{
    GridHarness h;
    QAccessibleInterface *table = tableOf(h.grid());
    // Collects the interface pointers: 81 different ones at the end prove that no two positions
    // share an interface.
    QSet<QAccessibleInterface *> seen;
    for (int aRow = 0; aRow < 9; ++aRow) {
        for (int aCol = 0; aCol < 9; ++aCol) {
            QAccessibleInterface *cell = table->tableInterface()->cellAt(aRow, aCol);
            QVERIFY(cell);
            seen.insert(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name),
                     QStringLiteral("row %1, column %2").arg(aRow + 1).arg(aCol + 1));
            QAccessibleTableCellInterface *place = cell->tableCellInterface();
            QVERIFY(place);
            QCOMPARE(place->rowIndex(), aRow);
            QCOMPARE(place->columnIndex(), aCol);
            QCOMPARE(place->table(), table);
            QCOMPARE(cell->parent(), table);
            // The child index is only checked by a round trip through child(), so the test does
            // not fix the order in which the cells are numbered.
            const int index = table->indexOfChild(cell);
            QCOMPARE(table->child(index), cell);
            // Both rect() and childAt() work in screen coordinates, so the centre can be passed on
            // as it is. The grid's own rectangle is compared by size alone.
            const QPoint middle = cell->rect().center();
            QCOMPARE(table->childAt(middle.x(), middle.y()), cell);
            QCOMPARE(cell->rect().size(), h.grid().cellRect(aCol, aRow).size());
        }
    }
    QCOMPARE(seen.size(), 81);
    // The margin right of the cells belongs to no cell.
    const QPoint margin = h.grid().mapToGlobal(h.at(h.grid().clientWidth() - 2, 5));
    QCOMPARE(table->childAt(margin.x(), margin.y()), nullptr);
}

void GridAccessibilityTest::cellValues_data()
{
    QTest::addColumn<QString>("typed");   // before the passes
    QTest::addColumn<int>("passes");      // real GETs
    QTest::addColumn<QString>("edited");  // after the passes
    QTest::addColumn<int>("aCol");
    QTest::addColumn<int>("aRow");
    QTest::addColumn<QString>("value");

    QTest::newRow("never written") << "" << 0 << "" << 4 << 4 << "empty";
    QTest::newRow("typed before any GET") << "2 5 7" << 0 << "" << 2 << 5 << "7";
    QTest::newRow("given") << kRowOfEight << 1 << "" << 3 << 0 << "4";
    // Cell (0, 1) lies in box 0, which holds 1, 2 and 3 from row 0; its column adds only the 1 and
    // its row nothing, so 4 to 9 remain.
    QTest::newRow("several candidates") << kRowOfEight << 1 << "" << 0 << 1
                                        << "candidates 4 5 6 7 8 9";
    // Row 0 already holds 1 to 8, so 9 is the only digit left for column 8. After one pass it
    // still reads as a candidate; the second pass turns it into a plain digit.
    QTest::newRow("placed by GET, shown small") << kRowOfEight << 1 << "" << 8 << 0
                                                << "candidates 9";
    QTest::newRow("placed digit given at second GET") << kRowOfEight << 2 << "" << 8 << 0 << "9";
    // Box 2 holds 7, 8 and the 9 placed by the first pass, which leaves 1 to 6 for the cell below
    // it.
    QTest::newRow("second layer of candidates") << kRowOfEight << 2 << "" << 8 << 1
                                                << "candidates 1 2 3 4 5 6";
    // The 5 is written straight to the board after the pass. That leaves the candidates in place,
    // and they decide the value; a digit typed by key replaces them, as the key edit test shows.
    QTest::newRow("typed digit hidden by candidates") << kRowOfEight << 1 << "0 1 5" << 0 << 1
                                                      << "candidates 4 5 6 7 8 9";
    QTest::newRow("given emptied") << kRowOfEight << 1 << "3 0 ." << 3 << 0 << "empty";
    // Cell (0, 0) sees 1 to 4 in its row, 5 to 8 in its column and 9 in its box, so all nine
    // digits are ruled out.
    QTest::newRow("no candidate left")
        << "1 0 1;2 0 2;3 0 3;4 0 4;0 3 5;0 4 6;0 5 7;0 6 8;1 1 9" << 1 << "" << 0 << 0
        << "empty";
}

void GridAccessibilityTest::cellValues()
{
    QFETCH(QString, typed);
    QFETCH(int, passes);
    QFETCH(QString, edited);
    QFETCH(int, aCol);
    QFETCH(int, aRow);
    QFETCH(QString, value);
    GridHarness h;
    write(h.grid().board(), typed);
    for (int i = 0; i < passes; ++i)
        runCandidatePass(h.grid().board());
    write(h.grid().board(), edited);
    QAccessibleInterface *cell = cellOf(h.grid(), aCol, aRow);
    QCOMPARE(cell->text(QAccessible::Value), value);
    // Orca speaks a description after the text: the value is not repeated there.
    QCOMPARE(cell->text(QAccessible::Description), QString());
    // Screen readers read a cell's content through its text.
    QAccessibleTextInterface *text = cell->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), value.size());
    QCOMPARE(text->text(0, text->characterCount()), value);
    // The end offset is exclusive, so 1 to 3 means two characters: "an" of "candidates 9". For a
    // value of one character such as "7" the range runs past the end and has to give an empty
    // text. Below, an end of -1 means up to the end.
    QCOMPARE(text->text(1, 3), value.mid(1, 2));
    QCOMPARE(text->text(0, -1), value);
}

void GridAccessibilityTest::selectedCellIsSelectedAndFocused_data()
{
    QTest::addColumn<bool>("gridHasFocus");
    QTest::newRow("grid focused") << true;
    QTest::newRow("button focused") << false;
}

void GridAccessibilityTest::selectedCellIsSelectedAndFocused()
{
    QFETCH(bool, gridHasFocus);
    GridHarness h;
    selectCell(h.grid(), 3, 5);
    if (!gridHasFocus)
        h.button().setFocus();
    // Checks the setup first: if focus were not where the row says, the focus checks below would
    // test the wrong case.
    QCOMPARE(h.grid().hasFocus(), gridHasFocus);
    QAccessibleInterface *table = tableOf(h.grid());
    QAccessibleInterface *selected = cellOf(h.grid(), 3, 5);
    QCOMPARE(table->tableInterface()->selectedCellCount(), 1);
    QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface *>{selected});
    QVERIFY(selected->tableCellInterface()->isSelected());
    QVERIFY(selected->state().selected);
    // The state flags are bit-fields of an integer type, so the value is converted to bool before
    // it is compared with one.
    QCOMPARE(bool(selected->state().focused), gridHasFocus);
    QCOMPARE(table->focusChild(), gridHasFocus ? selected : nullptr);
    // (5, 3) is the selected cell with column and row swapped, which catches a mix-up of the two,
    // and (3, 4) is its direct neighbour in the same column.
    for (const GridCell other : {GridCell{0, 0}, GridCell{5, 3}, GridCell{3, 4}}) {
        QAccessibleInterface *cell = cellOf(h.grid(), other.aCol, other.aRow);
        QVERIFY(!cell->tableCellInterface()->isSelected());
        QVERIFY(!cell->state().selected);
        QVERIFY(!cell->state().focused);
    }
}

void GridAccessibilityTest::movingTheSelectionFocusesTheNewCell_data()
{
    QTest::addColumn<GridCell>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<GridCell>("to");
    // Data columns are matched by exact type, so the modifiers are stored as the flags type and
    // the keys as int; a bare enum value would not fit its column.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Right") << GridCell{4, 4} << int(Qt::Key_Right) << none << true << GridCell{5, 4};
    QTest::newRow("Left") << GridCell{4, 4} << int(Qt::Key_Left) << none << true << GridCell{3, 4};
    QTest::newRow("Up") << GridCell{4, 4} << int(Qt::Key_Up) << none << true << GridCell{4, 3};
    QTest::newRow("Down") << GridCell{4, 4} << int(Qt::Key_Down) << none << true << GridCell{4, 5};
    QTest::newRow("Enter") << GridCell{2, 7} << int(Qt::Key_Return) << none << true << GridCell{2, 8};
    QTest::newRow("Home") << GridCell{6, 2} << int(Qt::Key_Home) << none << true << GridCell{0, 2};
    QTest::newRow("Ctrl+End") << GridCell{1, 1} << int(Qt::Key_End)
                              << Qt::KeyboardModifiers(Qt::ControlModifier) << true << GridCell{8, 8};
    // At an edge the selection neither wraps nor moves, and a digit edits in place. These rows
    // expect no focus event at all, not a repeated one for the same cell.
    QTest::newRow("Right in the last column") << GridCell{8, 4} << int(Qt::Key_Right) << none
                                              << false << GridCell{8, 4};
    QTest::newRow("Enter in the last row") << GridCell{3, 8} << int(Qt::Key_Return) << none
                                           << false << GridCell{3, 8};
    QTest::newRow("digit") << GridCell{3, 3} << int(Qt::Key_5) << none << false << GridCell{3, 3};
}

void GridAccessibilityTest::movingTheSelectionFocusesTheNewCell()
{
    QFETCH(GridCell, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, moves);
    QFETCH(GridCell, to);
    GridHarness h;
    wireKeyEditing(h.grid());
    selectCell(h.grid(), from.aCol, from.aRow);
    h.settle();
    // Clearing comes after settle(), so that events still pending from the selection above are not
    // counted as the key's.
    g_heard.clear();

    QTest::keyClick(&h.grid(), Qt::Key(key), modifiers);
    h.settle();

    // The parentheses around the braces keep the comma inside one macro argument; a bare
    // GridCell{a, b} would be split in two by QCOMPARE.
    QCOMPARE(GridCell({h.grid().col(), h.grid().row()}), to);
    const std::vector<Heard> focus = heardOf(QAccessible::Focus);
    // Exactly one event per move: Ctrl+End from (1, 1) changes both column and row, and still only
    // (8, 8) may be announced, not a cell passed on the way.
    QCOMPARE(focus.size(), moves ? 1u : 0u);
    if (moves) {
        QCOMPARE(focus.front().aCol, to.aCol);
        QCOMPARE(focus.front().aRow, to.aRow);
        QCOMPARE(tableOf(h.grid())->focusChild(), cellOf(h.grid(), to.aCol, to.aRow));
    }
}

// The wheel moves the selection while a button keeps the focus: the table reports a new
// selection without pulling the screen reader's focus away from the button.
void GridAccessibilityTest::selectionWithoutFocusIsASelectionChange()
{
    GridHarness h;
    selectCell(h.grid(), 2, 2);
    h.button().setFocus();
    h.settle();
    g_heard.clear();
    // Sets the row directly in place of turning a wheel; what matters is that the selection
    // changes while the button has the focus.
    h.grid().setRow(3);
    h.settle();
    QCOMPARE(heardOf(QAccessible::Focus).size(), 0u);
    const std::vector<Heard> selection = heardOf(QAccessible::Selection);
    QCOMPARE(selection.size(), 1u);
    QCOMPARE(selection.front().aCol, 2);
    QCOMPARE(selection.front().aRow, 3);
}

// Tabbing back into the grid announces the grid, then the selected cell, so that the
// screen reader's focus ends on the cell.
void GridAccessibilityTest::focusingTheGridEndsOnTheSelectedCell()
{
    GridHarness h;
    selectCell(h.grid(), 6, 1);
    h.button().setFocus();
    h.settle();
    g_heard.clear();
    h.grid().setFocus(Qt::TabFocusReason);
    h.settle();
    std::vector<Heard> focus;
    // Goes through g_heard itself, because heardOf() would drop the grid's own focus event. If
    // that one came last, the filtered list would hide it and the test would pass wrongly.
    for (const Heard &heard : g_heard) {
        if (heard.type == QAccessible::Focus)
            focus.push_back(heard);
    }
    QVERIFY(!focus.empty());
    QCOMPARE(focus.back().aCol, 6);
    QCOMPARE(focus.back().aRow, 1);
}

void GridAccessibilityTest::keyEditsAnnounceTheNewValue_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("passes");
    // The text the cell had before the key, which the event must report as removed. For a blank
    // cell that is the word "empty", not an empty string.
    QTest::addColumn<QString>("was");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("digit") << "" << 0 << "empty" << int(Qt::Key_7) << "7";
    QTest::newRow("digit over a digit") << "2 2 3" << 0 << "3" << int(Qt::Key_5) << "5";
    QTest::newRow("Delete") << "2 2 4" << 0 << "4" << int(Qt::Key_Delete) << "empty";
    QTest::newRow("Backspace") << "2 2 4" << 0 << "4" << int(Qt::Key_Backspace) << "empty";
    // The cell (2, 2) showed its candidates (column 2 and box 0 hold 3, row 2 none); the
    // typed digit takes their place, on screen and for the screen reader alike.
    QTest::newRow("digit over candidates") << "2 0 3" << 1 << "candidates 1 2 4 5 6 7 8 9"
                                           << int(Qt::Key_6) << "6";
}

void GridAccessibilityTest::keyEditsAnnounceTheNewValue()
{
    QFETCH(QString, before);
    QFETCH(int, passes);
    QFETCH(QString, was);
    QFETCH(int, key);
    QFETCH(QString, value);
    GridHarness h;
    wireKeyEditing(h.grid());
    write(h.grid().board(), before);
    for (int i = 0; i < passes; ++i)
        runCandidatePass(h.grid().board());
    selectCell(h.grid(), 2, 2);
    h.settle();
    g_heard.clear();

    // No settle() follows, so the change has to be announced before the key click returns.
    QTest::keyClick(&h.grid(), Qt::Key(key));

    // The AT-SPI bridge forwards text changes of a cell; value changes it forwards only
    // for numeric values and warns about any other.
    const std::vector<Heard> changes = heardOf(QAccessible::TextUpdated);
    // One event for the whole edit, even where the key both sets a digit and takes the candidates
    // away.
    QCOMPARE(changes.size(), 1u);
    QCOMPARE(changes.front().aCol, 2);
    QCOMPARE(changes.front().aRow, 2);
    QCOMPARE(changes.front().removed, was);
    QCOMPARE(changes.front().value, value);
    QCOMPARE(heardOf(QAccessible::ValueChanged).size(), 0u);
    QAccessibleInterface *cell = cellOf(h.grid(), 2, 2);
    QCOMPARE(cell->text(QAccessible::Value), value);
    QCOMPARE(cell->textInterface()->text(0, -1), value);
}

void GridAccessibilityTest::candidatePassAnnouncesTheCellsItWrites()
{
    GridHarness h;
    write(h.grid().board(), kRowOfEight);
    // Drops the changes announced while the digits were written, so that only those of the pass
    // remain.
    g_heard.clear();
    runCandidatePass(h.grid().board());
    QString placed;
    QString several;
    for (const Heard &heard : heardOf(QAccessible::TextUpdated)) {
        // Row 0 holds givens in columns 0 to 7, so in that row the pass may announce only column
        // 8.
        QVERIFY2(heard.aRow != 0 || heard.aCol == 8, "a given is not written");
        if (heard.aCol == 8 && heard.aRow == 0)
            placed = heard.value;
        if (heard.aCol == 0 && heard.aRow == 1)
            several = heard.value;
    }
    // Had a cell been announced more than once, the last text would count; had it not been
    // announced at all, the string would still be null and the comparison would fail.
    QCOMPARE(placed, QStringLiteral("candidates 9"));
    QCOMPARE(several, QStringLiteral("candidates 4 5 6 7 8 9"));
}

// CLR empties every cell, candidates and all: each cell's announcement is the cell as it
// ends, not as it was half-way through being cleared.
void GridAccessibilityTest::clearingAnnouncesEveryCellEmpty()
{
    GridHarness h;
    write(h.grid().board(), kRowOfEight);
    runCandidatePass(h.grid().board());
    g_heard.clear();
    h.grid().board().clearGrid();
    const std::vector<Heard> changes = heardOf(QAccessible::TextUpdated);
    // After the pass no cell is blank: row 0 shows its eight digits and the placed 9, and the
    // other rows show candidates. So all 81 cells change, and each is announced once, with digit
    // and candidates already gone.
    QCOMPARE(changes.size(), 81u);
    for (const Heard &heard : changes) {
        QVERIFY2(heard.value == QStringLiteral("empty"),
                 qPrintable(QStringLiteral("row %1, column %2 announced as %3")
                                .arg(heard.aRow + 1).arg(heard.aCol + 1).arg(heard.value)));
    }
}

// The test class is declared in this .cpp file, so the code moc generates for it has to be
// included below, after the class.
QTEST_MAIN(GridAccessibilityTest)
#include "grid_accessibility_test.moc"
