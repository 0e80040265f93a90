// form_test.cpp: the main window under the offscreen platform: layout, tab order, caps, GET and CLR.
#include "Unit1.h"
#include "form_harness.h"
#include "puzzle_text.h"
#include "board_text.h"
#include "board_grid.h"
#include "candidate_pass.h"
#include "canvas.h"
#include "panel.h"
#include "status_line.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMimeData>
#include <QDropEvent>
#include <QClipboard>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace corvane;
using corvane::testing::control;
using corvane::testing::freshForm;

namespace {

// The outer size at every resize event, in order, nested ones included.
class ResizeRecorder : public QObject {
public:
    explicit ResizeRecorder(TForm1 &form)
        : m_form(form)
    {
    }
    QList<QSize> sizes;

protected:
    // The filter runs before the window handles the event, so a resize made from inside that
    // handling is recorded after the one that caused it. The outer size is read from the window,
    // not from the event, whose size is the client area. Returning false lets the event through;
    // returning true would keep the window from reacting to the resize.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const OuterSize outer = m_form.outerSize();
            sizes.push_back(QSize(outer.width, outer.height));
        }
        return false;
    }

private:
    TForm1 &m_form;
};

// Resizes the window to an outer size; the offscreen platform draws no frame but
// reports one, so the frame is whatever the window reports around its client area.
void resizeOuter(TForm1 &form, QSize outer)
{
    // The frame is the outer size less the client size, and it is kept constant: with a frame of 4
    // x 30, asking for 1300 x 1100 resizes the client to 1296 x 1070. Without a frame the two
    // sizes are the same.
    const OuterSize now = form.outerSize();
    form.resize(outer - QSize(now.width, now.height) + form.size());
}

} // namespace

// Qt Test finds the private slots by name through the meta-object: a slot ending in _data fills
// the table for the slot of the same name, which then runs once per row. Most tests follow one
// path: show the window, act through key or mouse events, then compare the board, the caption in
// Panel1 or the focus with what is expected.
class FormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createsWithDesignCellSize();
    void windowOffersNoMaximize();
    void showPlacesAndFocuses();
    void controlsSitAtTheirDesignPlaces_data();
    void controlsSitAtTheirDesignPlaces();
    void keysPressOnlyTheFocusedButton_data();
    void keysPressOnlyTheFocusedButton();
    void cellEditKeysOnAButtonGoToTheBoard_data();
    void cellEditKeysOnAButtonGoToTheBoard();
    void commandsEndTheEditorMode_data();
    void commandsEndTheEditorMode();
    void panelsTakeNoFocus();
    void tabVisitsControlsInOrder_data();
    void tabVisitsControlsInOrder();
    void resizeCapsHeightThenWidth();
    void cellSizeFollowsTheBoardArea_data();
    void cellSizeFollowsTheBoardArea();
    void maximizeIsUndone();
    void getRunsOneLayerOfThePass();
    void getOnAnEmptyBoardLeavesNoGivens();
    void clrEmptiesEverything();
    void busyCursorIsRestoredWhenGetFails();
    void boardOutlivesTheWindow();
    void selectingResetsTheViewExceptAtBottomRight_data();
    void selectingResetsTheViewExceptAtBottomRight();
    void statusLineFollowsEveryChange();
    void pasteTakesOnlyAPuzzle_data();
    void pasteTakesOnlyAPuzzle();
    void copyPutsTheBoardOnTheClipboard();
    void copiedCandidatesPasteBackTheDigits();
    void pasteReadsWhatTheClipboardOffers_data();
    void pasteReadsWhatTheClipboardOffers();
    void undoAndRedoWalkThroughEveryKindOfStep();
    void aChangeAfterUndoDropsWhatCouldBeRedone();
    void textDroppedOnTheBoardIsPasted();
    void statusLineStaysOneLine();
    void captionSetBeforeShowingIsFittedOnScreen();
    void fontSetUpIsAwaitedOnceWhenFirstShown();
    void controlsHaveAccessibleNames_data();
    void controlsHaveAccessibleNames();
    void controlsHaveAccessibleRoles_data();
    void controlsHaveAccessibleRoles();

private:
    // Owned here and replaced for every run; a test may reset it early, since cleanup only resets
    // it again.
    std::unique_ptr<TForm1> m_form;

    // One FormTest object serves all tests, so this list outlives the window and has to be cleared
    // for each data row.
    QStringList m_pressed;

    // The buttons' names as they are pressed, in place of their commands.
    QStringList &recordPressesInsteadOfCommands()
    {
        // Disconnecting with a null method drops every connection from this button's clicked
        // signal to the form, the command included. The form is also the context of the new
        // connection, so the recording ends with the window.
        for (QPushButton *button : m_form->findChildren<QPushButton *>()) {
            QObject::disconnect(button, &QPushButton::clicked, m_form.get(), nullptr);
            QObject::connect(button, &QPushButton::clicked, m_form.get(),
                             [this, button] { m_pressed << button->objectName(); });
        }
        // Names from an earlier data row would otherwise count as presses. The caller gets a
        // reference, so presses made after this call show up in it.
        m_pressed.clear();
        return m_pressed;
    }

    // Waits for exposure first and activation second. The tests need an active window because
    // QApplication::focusWidget() gives null while no window of the application is active, and the
    // focus checks would then fail for the wrong reason.
    void showAndActivate()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QApplication::setActiveWindow(m_form.get());
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
};

// Qt Test calls this before each test function and again before each data row. Tests that fill in
// no cells themselves count on freshForm to hand over an empty board with cell (0, 0) selected.
void FormTest::init()
{
    m_form = freshForm();
}

// Runs after each test function and each data row, after failed ones too, so two windows never
// exist at once.
void FormTest::cleanup()
{
    m_form.reset();
}

void FormTest::createsWithDesignCellSize()
{
    QCOMPARE(Form1, m_form.get());
    // Candidates print 13 pixels high on a 96-dpi screen, in the strip of 43 / 3 rows.
    QCOMPARE(fontPixelSize(CandidateFontSize, 96), 13);
    // The design's 445 x 406 board area less its 2-pixel border is a 441 x 402 client.
    QCOMPARE(control<QFrame>(*m_form, "StringGrid1")->contentsRect().size(), QSize(441, 402));
    // The window has not been shown, so no resize event has come yet and the handler is called
    // directly. The expected extents agree with (client extent - 10) / 9 rounded down: 431 / 9
    // gives 47 and 392 / 9 gives 43.
    m_form->FormResize();
    QCOMPARE(m_form->colW(), 47);
    QCOMPARE(m_form->rowH(), 43);
}

void FormTest::windowOffersNoMaximize()
{
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // The missing button only takes the offer away. The window can still be maximized by other
    // means, which maximizeIsUndone covers.
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Corvane"));
}

void FormTest::showPlacesAndFocuses()
{
    // Wherever the window starts, the show handling moves it.
    m_form->move(123, 45);
    showAndActivate();
    // The offscreen screen is lower than 1000 pixels and has no frames.
    QCOMPARE(RITU, 1.0);
    QCOMPARE(m_form->outerSize(), (OuterSize{700, 600}));
    // The move above put the window somewhere other than the origin, so this position can only
    // come from the show handling.
    QCOMPARE(m_form->outerTopLeft(), QPoint(0, 0));
    // The board has the focus from the start, so digits can be typed without a click or a Tab
    // first.
    QCOMPARE(QApplication::focusWidget(), control(*m_form, "StringGrid1"));
    QCOMPARE(control<QLabel>(*m_form, "Panel1")->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
}

void FormTest::controlsSitAtTheirDesignPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // At a client size of 760 x 640 the bars follow the window, the buttons stay put in
    // the left bar.
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 616, 760, 24);
    // The bottom bar's 24 pixels leave 640 - 24 = 616 for the height of the left bar and the
    // board, and the left bar's 134 leave the board 760 - 134 = 626 in width.
    QTest::newRow("Panel2") << "Panel2" << QRect(0, 0, 134, 616);
    QTest::newRow("StringGrid1") << "StringGrid1" << QRect(134, 0, 626, 616);
    QTest::newRow("GET") << "hojo" << QRect(9, 7, 116, 40);
    QTest::newRow("CLR") << "Button5" << QRect(9, 81, 116, 40);
    QTest::newRow("up up") << "Button3" << QRect(41, 149, 48, 46);
    QTest::newRow("up") << "Button1" << QRect(41, 229, 48, 46);
    QTest::newRow("END") << "BitBtn22" << QRect(28, 324, 74, 36);
}

void FormTest::controlsSitAtTheirDesignPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    showAndActivate();
    // The resize has to come after showing, because the show handling sets the outer size to 700 x
    // 600 itself. The size asked for lies above that minimum and below the caps, so it is kept as
    // it is.
    m_form->resize(760, 640);
    QWidget *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // geometry() is relative to the parent widget, so the buttons are measured inside the left
    // bar. That is why their places do not change with the window's size.
    QCOMPARE(widget->geometry(), place);
    QVERIFY(widget->isVisible());
}

void FormTest::keysPressOnlyTheFocusedButton_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed"); // empty: no button
    const QStringList buttons{"hojo", "Button5", "Button3", "Button1", "BitBtn22"};
    for (const QString &button : buttons) {
        // addRow formats its name as printf does and needs plain bytes; the byte array is kept in
        // a variable so that its data stays valid for all four rows.
        const QByteArray name = button.toLatin1();
        QTest::addRow("Return on %s", name.data()) << button << int(Qt::Key_Return) << button;
        QTest::addRow("keypad Enter on %s", name.data()) << button << int(Qt::Key_Enter) << button;
        QTest::addRow("Space on %s", name.data()) << button << int(Qt::Key_Space) << button;
        // Escape on a focused button must not count as a press of that button or of any other one,
        // END included.
        QTest::addRow("Escape on %s", name.data()) << button << int(Qt::Key_Escape) << QString();
    }
    // On the board Enter moves the selection down and presses nothing.
    QTest::newRow("Return on the board") << "StringGrid1" << int(Qt::Key_Return) << QString();
    QTest::newRow("keypad Enter on the board") << "StringGrid1" << int(Qt::Key_Enter) << QString();
    QTest::newRow("Escape on the board") << "StringGrid1" << int(Qt::Key_Escape) << QString();
}

void FormTest::keysPressOnlyTheFocusedButton()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    showAndActivate();
    // Which button reacts is the question here, not what its command does (END would quit).
    const QStringList &clicked = recordPressesInsteadOfCommands();
    QWidget *target = control(*m_form, qPrintable(focused));
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    // A real keypad sends Enter with the keypad modifier set, so the simulated key carries it too.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, Qt::Key(key), modifiers);
    // The whole list is compared, so a second press of the right button fails just as a press of
    // the wrong one does.
    QCOMPARE(clicked, pressed.isEmpty() ? QStringList{} : QStringList{pressed});
}

void FormTest::cellEditKeysOnAButtonGoToTheBoard_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell"); // the selected cell's text afterwards, "3" before
    const int none = Qt::NoModifier;
    // The cell holds "3" before the key. A row that expects anything else is an edit and also
    // expects the focus to move to the board; a row that expects "3" is a key the button keeps.
    QTest::newRow("4 after GET") << "hojo" << int(Qt::Key_4) << none << "4" << "4";
    QTest::newRow("keypad 7 after CLR") << "Button5" << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7" << "7";
    QTest::newRow("Delete on up-up") << "Button3" << int(Qt::Key_Delete) << none << "" << "";
    QTest::newRow("Backspace on up") << "Button1" << int(Qt::Key_Backspace) << none << "\b" << "";
    QTest::newRow("9 on END") << "BitBtn22" << int(Qt::Key_9) << none << "9" << "9";
    // Keys that do nothing on the board stay with the button.
    QTest::newRow("0 after GET") << "hojo" << int(Qt::Key_0) << none << "0" << "3";
    QTest::newRow("a letter after GET") << "hojo" << int(Qt::Key_A) << none << "a" << "3";
    // The event still carries the text "5", so a handler that looked at the text alone would edit
    // the cell. The modifier has to rule it out.
    QTest::newRow("Ctrl+5 after GET") << "hojo" << int(Qt::Key_5) << int(Qt::ControlModifier) << "5" << "3";
}

void FormTest::cellEditKeysOnAButtonGoToTheBoard()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, cell);
    showAndActivate();
    QStringList &clicked = recordPressesInsteadOfCommands();
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    // The selection is set before the button is clicked, because selecting a cell can move the
    // focus to the board. The click that follows puts the focus on the button again.
    grid->setCol(5);
    grid->setRow(2);
    m_form->board().setCell(5, 2, u"3");
    QWidget *button = control(*m_form, qPrintable(focused));
    // A real click leaves the focus on the button, as it does for a user. It is also recorded as a
    // press, so the list is emptied before the key under test is sent.
    QTest::mouseClick(button, Qt::LeftButton);
    clicked.clear();
    QCOMPARE(QApplication::focusWidget(), button);

    // The event is built by hand so that key, modifiers and text are exactly those of the row.
    // sendEvent delivers it before returning, and the results can be checked at once.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(button, &press);

    QCOMPARE(QString::fromStdU16String(m_form->board().cell(5, 2)), cell);
    const bool edits = cell != QLatin1String("3");
    QCOMPARE(QApplication::focusWidget(), edits ? grid : button);
    QCOMPARE(clicked, QStringList{});
    if (edits) { // one step of the history, like any key stroke on the board
        // The "3" was written straight to the board, so undoing the one key stroke has to bring it
        // back. An edit that split into two steps would leave the cell empty or different here.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(m_form->board().cell(5, 2) == u"3");
    }
}

// F2 keeps the board's cells from being drawn until the selection or the focus moves; a
// command that changes the board without either ends it, so the change is seen.
void FormTest::commandsEndTheEditorMode_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("shown"); // cell (1, 0) afterwards
    // The value is the one the command itself brings about: the puzzle has a 3 at (1, 0), which
    // paste, undo and redo put there and GET leaves alone, while CLR removes it.
    QTest::newRow("paste") << "paste" << "3";
    QTest::newRow("undo") << "undo" << "3";
    QTest::newRow("redo") << "redo" << "3";
    QTest::newRow("GET pressed without the focus") << "GET" << "3";
    QTest::newRow("CLR pressed without the focus") << "CLR" << "";
}

void FormTest::commandsEndTheEditorMode()
{
    QFETCH(QString, command);
    QFETCH(QString, shown);
    showAndActivate();
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    grid->setFocus();
    const QString puzzle = QString::fromStdString(test::kPuzzle);
    QGuiApplication::clipboard()->setText(puzzle);
    if (command != QLatin1String("paste"))
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    // An 8 is typed over the pasted 3 at (1, 0), so the undo under test has a change to take back
    // there and the cell returns to "3".
    if (command == QLatin1String("undo")) {
        grid->setCol(1);
        QTest::keyClick(grid, Qt::Key_8);
    }
    // Taking back the paste empties the board, so the redo under test is what makes the 3 appear
    // again.
    if (command == QLatin1String("redo"))
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    grid->setCol(4); // (1, 0) is an ordinary white cell
    grid->setRow(4);
    // F2 comes after all the preparation, because every move of the selection made above would end
    // the editor mode again.
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(grid->editorMode());

    if (command == QLatin1String("paste"))
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    else if (command == QLatin1String("undo"))
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    else if (command == QLatin1String("redo"))
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    else // a screen reader's press: the focus stays on the board
        control<QPushButton>(*m_form, command == QLatin1String("GET") ? "hojo" : "Button5")->click();

    // The focus has not moved and neither has the selection, so only the command can have ended
    // the editor mode.
    QVERIFY(grid->hasFocus());
    QVERIFY(!grid->editorMode());
    QCOMPARE(QString::fromStdU16String(m_form->board().cell(1, 0)), shown);
    // What the grid paints now shows the digit, or a blank cell (inside the frame's line).
    const QRect inside = grid->cellRect(1, 0).adjusted(3, 3, -3, -3);
    // The area is painted by the grid itself, so this checks what a user would see and not only
    // the stored digit. cellRect's coordinates have to be converted to the widget's before
    // grabbing.
    const QImage image = grid->grab(grid->toWidget(inside)).toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    // Pixels darker than mid grey count as ink. The threshold of 20 lets a few stray dark pixels
    // pass as a blank cell, while a printed digit has to exceed it.
    QCOMPARE(ink > 20, !shown.isEmpty());
}

void FormTest::panelsTakeNoFocus()
{
    // A panel that took the focus would add a stop to the Tab order and take key strokes away from
    // the board and the buttons.
    for (const char *panel : {"Panel1", "Panel2"})
        QCOMPARE(control(*m_form, panel)->focusPolicy(), Qt::NoFocus);
}

void FormTest::tabVisitsControlsInOrder_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("order");
    // The order is not the one on screen: CLR sits right below GET but is reached fifth. The first
    // name is repeated at the end to check that Tab wraps around from the board.
    const QStringList forward{"hojo", "BitBtn22", "Button1", "Button3", "Button5", "StringGrid1",
                              "hojo"};
    // Because the list starts and ends with the same control, its reverse is a full round as well
    // and can start from the same place.
    QStringList backward(forward.rbegin(), forward.rend());
    QTest::newRow("Tab") << false << forward;
    QTest::newRow("Shift+Tab") << true << backward;
}

void FormTest::tabVisitsControlsInOrder()
{
    QFETCH(bool, backwards);
    QFETCH(QStringList, order);
    showAndActivate();
    control(*m_form, qPrintable(order.first()))->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        // The key goes to whichever control has the focus now, as from a real keyboard. One wrong
        // step therefore shows up at the first control that differs.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), order.at(i));
    }
}

// Every case of the caps is the window placement's (window_placement_test); here, that
// the resize handling ends with them.
void FormTest::resizeCapsHeightThenWidth()
{
    const QSize requested(1300, 1100);
    // Both extents exceed their caps of 1200 and 1000. The height is corrected first and the width
    // second, each by a resize of its own, which gives three events in all.
    const QList<QSize> seen{{1300, 1100}, {1300, 1000}, {1200, 1000}};
    showAndActivate();
    // Installed only after the window is shown, so that the resizes made while showing are not in
    // the list.
    ResizeRecorder recorder(*m_form);
    m_form->installEventFilter(&recorder);
    resizeOuter(*m_form, requested);
    m_form->removeEventFilter(&recorder);
    QCOMPARE(recorder.sizes, seen);
    const OuterSize outer = m_form->outerSize();
    QCOMPARE(QSize(outer.width, outer.height), seen.last());
}

void FormTest::cellSizeFollowsTheBoardArea_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<int>("colW");
    QTest::addColumn<int>("rowH");
    // Board client = window client less the left bar (134), the bottom bar (24) and the
    // board's 2-pixel border on each side. The window is never smaller than its minimum
    // outer size, 700 x 600: the cell extents of boards too small for a cell are
    // cellExtentFor's (grid_geometry_test).
    QTest::newRow("large") << QSize(1100, 950) << 105 << 101;     // board client 962 x 922
    // These rows are the two ends of the range that gives 63: (577 - 10) / 9 is exactly 63, and
    // (585 - 10) / 9 is 63.9, rounded down. One pixel more, 586, would give 64.
    QTest::newRow("margin 1") << QSize(715, 605) << 63 << 63;     // board client 577 x 577
    QTest::newRow("margin 9") << QSize(723, 613) << 63 << 63;     // board client 585 x 585
    // Width and height differ here, each at another end of the range, so a mix-up of the two in
    // the margin would be noticed.
    QTest::newRow("uneven") << QSize(715, 613) << 63 << 63;       // board client 577 x 585
}

void FormTest::cellSizeFollowsTheBoardArea()
{
    QFETCH(QSize, windowSize);
    QFETCH(int, colW);
    QFETCH(int, rowH);
    showAndActivate();
    m_form->resize(windowSize);
    QCOMPARE(m_form->colW(), colW);
    QCOMPARE(m_form->rowH(), rowH);
}

void FormTest::maximizeIsUndone()
{
    showAndActivate();
    const QSize before = m_form->size();
    m_form->setWindowState(Qt::WindowMaximized);
    // The change of state may be undone only once events are processed, so both checks keep trying
    // for a while. The size is compared too, because leaving the maximized state alone does not
    // prove that the old size is back.
    QTRY_VERIFY(!(m_form->windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(m_form->size(), before);
}

void FormTest::getRunsOneLayerOfThePass()
{
    showAndActivate();
    Board &board = m_form->board();
    board.setCell(0, 0, u"5");
    // Cell (1, 1) shares no row, column or box with (4, 4), so this 3 must stay among its
    // candidates.
    board.setCell(4, 4, u"3");
    board.setCell(8, 1, u"7");
    // The copy is taken before the click and gets exactly one pass. A GET that ran two passes, or
    // that stopped short, would differ from it where the passes have an effect.
    Board expected = board;
    runCandidatePass(expected);
    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    QVERIFY(board == expected);
    QVERIFY(board.isGiven(0, 0));
    // (1, 1) sees the 5 in its box and the 7 in its row.
    QCOMPARE(board.atai(1, 1), std::u16string(u"1234689"));
    // A null override cursor means the busy cursor set during GET was taken back.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void FormTest::getOnAnEmptyBoardLeavesNoGivens()
{
    showAndActivate();
    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    const Board &board = m_form->board();
    // With no digit on the board nothing rules a candidate out, so every cell keeps all of them.
    // No cell may be marked as given just because GET has run.
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            QVERIFY(!board.isGiven(aCol, aRow));
            QVERIFY(board.cell(aCol, aRow).empty());
            QCOMPARE(board.atai(aCol, aRow), kDigits);
        }
    }
}

void FormTest::clrEmptiesEverything()
{
    showAndActivate();
    Board &board = m_form->board();
    board.setCell(2, 7, u"4");
    board.setCell(3, 3, u"9");
    // GET runs first so that CLR finds givens and candidates to remove and not only digits.
    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    QVERIFY(board.isGiven(2, 7));
    QTest::mouseClick(control(*m_form, "Button5"), Qt::LeftButton);
    // Comparing with a newly made board covers all that the board's equality covers, without
    // naming the single stores.
    QVERIFY(board == Board());
}

void FormTest::busyCursorIsRestoredWhenGetFails()
{
    showAndActivate();
    // Every cell write of the pass fails, as running out of memory in the middle would.
    m_form->board().setCellObserver([](int, int) { throw std::runtime_error("out of memory"); });
    // The handler is called directly because Qt does not support exceptions that pass through its
    // event delivery. Through a simulated click the exception could not reach this check.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_form->hojoClick());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void FormTest::boardOutlivesTheWindow()
{
    // This reference is still used after the window is destroyed, which works because the board
    // does not belong to the window.
    Board &board = m_form->board();
    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    board.setCell(3, 3, u"7");
    // The window goes first at the end; the stores stay until the program ends, and a
    // write then reaches no deleted grid.
    m_form.reset();
    QCOMPARE(board.cell(3, 3), std::u16string(u"7"));
    QCOMPARE(board.atai(0, 0), kDigits);
    // A write while a window exists is reported to the grid. This one comes after the grid is gone
    // and must still change the cell without touching it.
    board.setCell(3, 3, u"8");
    QCOMPARE(board.cell(3, 3), std::u16string(u"8"));
}

// The view reset also gives the grid the focus, which is how a user would notice it
// with the whole board in view: selecting from a button's focus takes the focus to the
// board for every cell but (8, 8).
void FormTest::selectingResetsTheViewExceptAtBottomRight_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("target"); // one coordinate differs from start
    QTest::addColumn<bool>("reset");
    // Two directions of arrival are tried, since either the column or the row may be what changes
    // last on the way into (8, 8).
    QTest::newRow("into (8,8) from the left") << QPoint(7, 8) << QPoint(8, 8) << false;
    QTest::newRow("into (8,8) from above") << QPoint(8, 7) << QPoint(8, 8) << false;
    QTest::newRow("(8,7): row below 8") << QPoint(8, 8) << QPoint(8, 7) << true;
    QTest::newRow("(7,8): column below 8") << QPoint(8, 8) << QPoint(7, 8) << true;
    QTest::newRow("(4,0)") << QPoint(0, 0) << QPoint(4, 0) << true;
}

void FormTest::selectingResetsTheViewExceptAtBottomRight()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, target);
    QFETCH(bool, reset);
    showAndActivate();
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    grid->setCol(start.x());
    grid->setRow(start.y());
    // Placing the selection may itself have given the board the focus, so the button takes it only
    // now. The focus check at the end would mean nothing otherwise.
    control(*m_form, "hojo")->setFocus();
    QVERIFY(!grid->hasFocus());

    // Only the coordinate that differs is set, which makes it a single move. Setting both would
    // select a cell in between, and that could reset the view on its own.
    if (target.x() != start.x())
        grid->setCol(target.x());
    else
        grid->setRow(target.y());
    QCOMPARE(QPoint(grid->col(), grid->row()), target);
    QCOMPARE(grid->hasFocus(), reset);
}

void FormTest::pasteTakesOnlyAPuzzle_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("pasted");
    const QString line = QString::fromStdString(test::kPuzzle);
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+V, a line of 81") << line << int(Qt::Key_V) << ctrl << "Pasted a puzzle: 30 digits" << true;
    QTest::newRow("Shift+Insert") << line << int(Qt::Key_Insert) << int(Qt::ShiftModifier)
                                  << "Pasted a puzzle: 30 digits" << true;
    QTest::newRow("two puzzles") << line + "\n" + QString::fromStdString(test::kSolution) << int(Qt::Key_V) << ctrl
                                 << "Pasted the first of several puzzles: 30 digits" << true;
    // The first two characters, 5 and 3, become 55. The count stays at 30 digits and the paste is
    // accepted; the conflict is only reported after it.
    QTest::newRow("with a conflict")
        << QString(line).replace(0, 2, QStringLiteral("55")) << int(Qt::Key_V) << ctrl
        << "Pasted a puzzle: 30 digits · Row 1 has two 5s" << true;
    QTest::newRow("62 cells") << line.left(62) << int(Qt::Key_V) << ctrl
                              << "Not a puzzle: found 62 cells, a puzzle has 81" << false;
    QTest::newRow("no text") << QString() << int(Qt::Key_V) << ctrl
                             << "Nothing to paste: the clipboard holds no text" << false;
    // The text holds one digit on purpose: a stray digit in prose must not be taken for the start
    // of a puzzle.
    QTest::newRow("prose") << "Bring milk and 2 eggs" << int(Qt::Key_V) << ctrl
                           << "No puzzle in the pasted text: nothing reads as 81 cells" << false;
}

void FormTest::pasteTakesOnlyAPuzzle()
{
    QFETCH(QString, clipboard);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, status);
    QFETCH(bool, pasted);
    showAndActivate();
    Board &board = m_form->board();
    // This digit and the candidates set next show both outcomes: an accepted paste has to remove
    // them, a refused one has to leave them untouched.
    board.setCell(8, 8, u"4");
    board.setAtai(7, 7, u"12");
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    grid->setCol(3);
    grid->setRow(2);
    const Board before = board;
    QGuiApplication::clipboard()->setText(clipboard);

    QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(control<TPanel>(*m_form, "Panel1")->caption(), status);
    if (pasted) {
        // Every store as after CLR, then the puzzle's digits as if typed.
        Board expected = test::boardFrom(test::kPuzzle);
        // The conflict row pasted a 5 in place of the 3 at (1, 0), so the expected board gets the
        // same change.
        if (status.contains("two 5s"))
            expected.setCell(1, 0, u"5");
        QVERIFY(board == expected);
    } else {
        QVERIFY(board == before);
    }
    // The selection stays where it was.
    QCOMPARE(GridCell(grid->col(), grid->row()), GridCell(3, 2));
}

void FormTest::copyPutsTheBoardOnTheClipboard()
{
    showAndActivate();
    test::loadCells(m_form->board(), test::kPuzzle);
    auto *grid = control(*m_form, "StringGrid1");
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromStdString(test::kPuzzle).replace(u'.', u'.') + "\n");
    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    // The shortcut is sent to the GET button here, so copying has to work from a button's focus as
    // well as from the board's.
    QTest::keyClick(control(*m_form, "hojo"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString grid9 = QGuiApplication::clipboard()->text();
    QCOMPARE(grid9, QString::fromStdU16String(pencilMarkGrid(m_form->board())));
    QVERIFY(grid9.contains(QStringLiteral(" 124 "))); // (2, 0)'s candidates after one GET
    // Copying changes nothing on the board.
    QVERIFY(m_form->board() == [] {
        // The expected board is built apart from the window: the same puzzle and one pass, to
        // match the one click on GET.
        Board b = test::boardFrom(test::kPuzzle);
        runCandidatePass(b);
        return b;
    }());
}

// Ctrl+Shift+C copies the candidates; pasted back, they give the board's digits again.
void FormTest::copiedCandidatesPasteBackTheDigits()
{
    showAndActivate();
    test::loadCells(m_form->board(), test::kPuzzle);
    auto *get = control(*m_form, "hojo");
    // Two rounds of GET put digits on the board beyond the puzzle's own, so the copy has to carry
    // placed digits as well as candidates.
    QTest::mouseClick(get, Qt::LeftButton);
    QTest::mouseClick(get, Qt::LeftButton);
    // The digits and their count are noted before CLR, because nothing on the board is left to
    // compare with afterwards.
    const std::string digits = test::cellsOf(m_form->board());
    const auto filled = std::count_if(digits.begin(), digits.end(), [](char c) { return c != '.'; });
    QTest::keyClick(get, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(control(*m_form, "Button5"), Qt::LeftButton);
    QCOMPARE(m_form->board(), Board());

    QTest::keyClick(get, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(control<TPanel>(*m_form, "Panel1")->caption(), QStringLiteral("Pasted a puzzle: %1 digits").arg(filled));
    QCOMPARE(m_form->board(), test::boardFrom(digits));
}

// A paste from what the clipboard holds besides plain ASCII text.
void FormTest::pasteReadsWhatTheClipboardOffers_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("content");
    const QString line = QString::fromStdString(test::kPuzzle);
    QString table = QStringLiteral("<table>");
    for (int aRow = 0; aRow < 9; ++aRow) {
        table += QStringLiteral("<tr>");
        // Each row takes nine characters of the line, and a dot becomes an empty table cell. An
        // empty cell still has to count as a position, or the 81 cells would not add up.
        for (const QChar c : line.mid(aRow * 9, 9))
            table += QStringLiteral("<td>%1</td>").arg(c == u'.' ? QString() : QString(c));
        table += QStringLiteral("</tr>");
    }
    table += QStringLiteral("</table>");
    QTest::newRow("an HTML table alone") << "text/html" << table;
    // Every script's decimal digits, its zero an empty cell as ASCII 0 is.
    const auto inDigitsFrom = [&](char32_t zero) {
        QString text;
        for (const QChar c : line) {
            // The digits of a script follow its zero in order, so 5 in Arabic-Indic digits is
            // 0x0660 + 5 = 0x0665. A dot becomes the script's zero.
            const char32_t digit = zero + (c == u'.' ? 0 : c.digitValue());
            text += QString::fromUcs4(&digit, 1);
        }
        return text;
    };
    QTest::newRow("Arabic-Indic digits") << "text/plain" << inDigitsFrom(0x0660);
    QTest::newRow("Extended Arabic-Indic digits") << "text/plain" << inDigitsFrom(0x06F0);
    QTest::newRow("Devanagari digits") << "text/plain" << inDigitsFrom(0x0966);
    // These digits lie beyond the 16-bit range and take two QChars each, so the text is 162 units
    // long for 81 cells. A reader that counted QChars would not find a puzzle.
    QTest::newRow("mathematical bold digits") << "text/plain" << inDigitsFrom(0x1D7CE);
}

void FormTest::pasteReadsWhatTheClipboardOffers()
{
    QFETCH(QString, format);
    QFETCH(QString, content);
    showAndActivate();
    // The clipboard takes ownership of the object, so it is not deleted here. It carries a single
    // format: the HTML row has no plain text to fall back on.
    auto *data = new QMimeData;
    data->setData(format, content.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(control(*m_form, "StringGrid1"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(control<TPanel>(*m_form, "Panel1")->caption(), QStringLiteral("Pasted a puzzle: 30 digits"));
    QCOMPARE(m_form->board(), test::boardFrom(test::kPuzzle));
}

void FormTest::undoAndRedoWalkThroughEveryKindOfStep()
{
    showAndActivate();
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    auto *bar = control<TPanel>(*m_form, "Panel1");
    Board &board = m_form->board();
    // Holds one board more than there are steps: states[i] is the board before step i and states[i
    // + 1] the board after it. Both loops below rely on this.
    std::vector<Board> states{board};
    QStringList steps;
    // Carries out one action, then keeps the resulting board and the name the status line is
    // expected to use for it. Each action must make exactly one step of the history, or names and
    // boards drift apart.
    const auto step = [&](const QString &name, const std::function<void()> &act) {
        act();
        states.push_back(board);
        steps << name;
    };
    grid->setFocus();
    step("typing 5", [&] { QTest::keyClick(grid, Qt::Key_5); });
    step("GET: 0 digits placed", [&] { QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton); });
    // Moving the selection is part of this action but makes no step; only the 7 does.
    step("typing 7", [&] { grid->setCol(4); QTest::keyClick(grid, Qt::Key_7); });
    step("deleting a digit", [&] { QTest::keyClick(grid, Qt::Key_Delete); });
    step("the paste of 30 digits", [&] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(test::kPuzzle));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    });
    step("GET: 4 digits placed", [&] { QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton); });
    step("CLR", [&] { QTest::mouseClick(control(*m_form, "Button5"), Qt::LeftButton); });
    // The names are compared as the beginning of the caption, so the shorter name is what the
    // message must start with.
    steps[1] = "GET"; // it placed nothing, but computed every cell's candidates
    QCOMPARE(board, Board());

    // Counts down from the number of steps: undoing step i - 1 must give states[i - 1], so the
    // last round ends at the board the test began with.
    for (qsizetype i = steps.size(); i > 0; --i) {
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(board == states[i - 1], qPrintable(steps[i - 1]));
        QVERIFY2(bar->caption().startsWith("Undid " + steps[i - 1]), qPrintable(bar->caption()));
    }
    // One undo more than there are steps must change nothing and say so.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(bar->caption(), QStringLiteral("Nothing to undo"));
    QVERIFY(board == states.front());

    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Ctrl+Y and Ctrl+Shift+Z take turns, which checks both shortcuts for redo within one walk
        // through the history.
        if (i % 2 == 0)
            QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        else
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(board == states[i + 1], qPrintable(steps[i]));
        QVERIFY2(bar->caption().startsWith("Redid " + steps[i]), qPrintable(bar->caption()));
    }
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(bar->caption(), QStringLiteral("Nothing to redo"));
}

void FormTest::aChangeAfterUndoDropsWhatCouldBeRedone()
{
    showAndActivate();
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_5);
    QTest::keyClick(grid, Qt::Key_6);
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_form->board().cell(0, 0), std::u16string(u"5"));
    // The 6 was undone and could still be redone. Typing 7 makes a new step after the 5, so the
    // Ctrl+Y that follows finds nothing and the 7 stays.
    QTest::keyClick(grid, Qt::Key_7);
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_form->board().cell(0, 0), std::u16string(u"7"));
    // A key that changes nothing, and a GET that changes nothing, are no steps.
    QTest::keyClick(grid, Qt::Key_7);
    // The first GET fills in candidates and is a step; the second finds the same candidates and is
    // none.
    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    // The first undo takes back the GET, the second the 7, which leaves the 5. Had the repeated 7
    // or the second GET been recorded, the cell would still hold 7 here.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_form->board().cell(0, 0), std::u16string(u"5"));
}

void FormTest::textDroppedOnTheBoardIsPasted()
{
    showAndActivate();
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    QMimeData data;
    data.setText(QString::fromStdString(test::kPuzzle));
    const QPoint at = grid->rect().center();
    // In a real drag, Qt delivers the drop only to a widget that accepted the drag before it. The
    // test sends both events itself, so it has to check the acceptance explicitly.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &drop);
    QVERIFY(m_form->board() == test::boardFrom(test::kPuzzle));
    QCOMPARE(control<TPanel>(*m_form, "Panel1")->caption(), QStringLiteral("Pasted a puzzle: 30 digits"));
}

void FormTest::statusLineFollowsEveryChange()
{
    showAndActivate();
    auto *grid = control(*m_form, "StringGrid1");
    auto *bar = control<TPanel>(*m_form, "Panel1");
    const QString hint = keyboardHint();
    QCOMPARE(bar->caption(), hint);

    // Row 0: 5 3 . . 7 typed from the keyboard; Enter and arrows move, digits edit.
    grid->setFocus();
    // Typing a digit does not move the selection, so both keys go to (0, 0) and the 3 replaces the
    // 5.
    QTest::keyClicks(grid, "53");
    QCOMPARE(bar->caption(), hint); // "3" replaced "5": no problem yet
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClicks(grid, "3");
    // The message counts rows from one, while the board's row here is 0. The two 3s are at (0, 0)
    // and (1, 0).
    QCOMPARE(bar->caption(), QString("Row 1 has two 3s"));
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(bar->caption(), hint);

    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    QCOMPARE(bar->caption(),
             QString("GET placed nothing: no empty cell has a single candidate left (1 of 81 filled)"));

    // Eight digits of row 0 leave one cell with a single candidate.
    Board &board = m_form->board();
    // Writes 1 to 8 into columns 0 to 7, over the 3 typed before. Only 9 is then left for (8, 0),
    // and placing it makes 8 + 1 = 9 filled cells.
    for (int aCol = 0; aCol < 8; ++aCol)
        board.setCell(aCol, 0, std::u16string(1, static_cast<char16_t>(u'1' + aCol)));
    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    QCOMPARE(bar->caption(), QString("GET placed one digit: 9 of 81 filled"));
    QCOMPARE(board.cell(8, 0), std::u16string(u"9"));

    QTest::mouseClick(control(*m_form, "Button5"), Qt::LeftButton);
    QCOMPARE(bar->caption(), hint);
}

void FormTest::statusLineStaysOneLine()
{
    showAndActivate();
    auto *bar = control<TPanel>(*m_form, "Panel1");
    const QString hint = keyboardHint();
    const int lineHeight = bar->fontMetrics().height();

    // The text is fitted to the bar while events are processed, so the check has to wait for it.
    QTRY_COMPARE(bar->text(), hint); // the whole hint fits the window as it opens
    // It opens at its minimum width: a caption that fits only a wider window is cut as
    // the window narrows back.
    const int openWidth = m_form->width();
    QString caption = hint;
    // Grows the caption piece by piece until it is just too wide for the opening width. It
    // therefore fits easily once the window is 200 pixels wider, whatever the font.
    while (bar->fontMetrics().horizontalAdvance(caption) <= bar->contentsRect().width())
        caption += QStringLiteral(" ·");
    m_form->resize(openWidth + 200, m_form->height());
    bar->setCaption(caption);
    QTRY_COMPARE(bar->text(), caption);
    m_form->resize(openWidth, m_form->height());
    QTRY_VERIFY(bar->text() != caption);
    // The shortened text ends with an ellipsis, U+2026, and that character is part of the width
    // that has to fit.
    QVERIFY(bar->text().endsWith(QChar(0x2026)));
    QVERIFY(bar->fontMetrics().horizontalAdvance(bar->text()) <= bar->contentsRect().width());
    QVERIFY(!bar->wordWrap());
    // Only the text on screen is shortened. The caption and the name given to screen readers stay
    // whole, so nothing is lost to a reader or to a later, wider window.
    QCOMPARE(bar->caption(), caption);
    QCOMPARE(bar->accessibleName(), caption);
    // A height hint below two lines keeps a long caption from making the bar taller at the board's
    // expense.
    QVERIFY(bar->sizeHint().height() < 2 * lineHeight);
}

void FormTest::captionSetBeforeShowingIsFittedOnScreen()
{
    // Fitting waits for the window to be on screen; it must not be forgotten there.
    auto *bar = control<TPanel>(*m_form, "Panel1");
    // Three hints in a row are too long for the opening width, which one hint fits, so the caption
    // has to be cut.
    const QString longCaption = keyboardHint().repeated(3);
    bar->setCaption(longCaption);

    showAndActivate();
    QTRY_VERIFY(bar->text().endsWith(QChar(0x2026)));
    QVERIFY(bar->fontMetrics().horizontalAdvance(bar->text()) <= bar->contentsRect().width());
    QCOMPARE(bar->caption(), longCaption);

    // Hidden again, the bar takes a new caption that fits; shown, it shows it whole.
    m_form->hide();
    bar->setCaption(keyboardHint());
    showAndActivate();
    QTRY_COMPARE(bar->text(), keyboardHint());
}

void FormTest::fontSetUpIsAwaitedOnceWhenFirstShown()
{
    int waits = 0;
    QString captionAtWait;
    auto *bar = control<TPanel>(*m_form, "Panel1");
    m_form->setFontSetUpWait([&] {
        ++waits;
        captionAtWait = bar->text();
    });
    // Setting the callback must not run it; the wait belongs to the first showing.
    QCOMPARE(waits, 0);
    showAndActivate();
    QCOMPARE(waits, 1);
    // Until the set-up is complete no caption was fitted, which would have measured text.
    QVERIFY(captionAtWait.isEmpty());
    QTRY_COMPARE(bar->text(), keyboardHint());

    // The set-up is waited for once per window, so hiding and showing again must not wait a second
    // time.
    m_form->hide();
    showAndActivate();
    QCOMPARE(waits, 1);
}

void FormTest::controlsHaveAccessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("GET") << "hojo" << "GET: find candidates";
    QTest::newRow("CLR") << "Button5" << "CLR: clear the board";
    QTest::newRow("up up") << "Button3" << "Move the window up by 200 pixels";
    QTest::newRow("up") << "Button1" << "Move the window up by 100 pixels";
    QTest::newRow("END") << "BitBtn22" << "END: quit Corvane";
    QTest::newRow("left bar") << "Panel2" << "Commands";
    // The bar is read out with its current caption, which is the keyboard hint as long as the
    // board is empty.
    QTest::newRow("bottom bar") << "Panel1" << keyboardHint();
    QTest::newRow("board") << "StringGrid1" << "Sudoku board";
}

void FormTest::controlsHaveAccessibleNames()
{
    // This local variable hides the harness function of the same name, which is why the widget is
    // looked up with findChild below.
    QFETCH(QString, control);
    QFETCH(QString, name);
    showAndActivate();
    QAccessibleInterface *iface =
        QAccessible::queryAccessibleInterface(m_form->findChild<QWidget *>(control));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void FormTest::controlsHaveAccessibleRoles_data()
{
    QTest::addColumn<QString>("control"); // object name; empty for the window itself
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("window") << "" << QAccessible::Window;
    QTest::newRow("bottom bar") << "Panel1" << QAccessible::StatusBar;
    QTest::newRow("left bar") << "Panel2" << QAccessible::Grouping;
    QTest::newRow("board") << "StringGrid1" << QAccessible::Table;
    QTest::newRow("GET") << "hojo" << QAccessible::PushButton;
}

void FormTest::controlsHaveAccessibleRoles()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    showAndActivate();
    // An empty name stands for the window, which is the root of the search and so would not be
    // found among its own children.
    QWidget *widget = control.isEmpty() ? m_form.get() : m_form->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    // A role of our own keeps the name the control had.
    if (control.isEmpty())
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Corvane"));
}

// Makes the QApplication that widgets need and runs every test slot. The moc output is included
// after it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(FormTest)
#include "form_test.moc"
