// Unit1.cpp: the main window's construction, placement and command handlers.
#include "Unit1.h"

#include "board_grid.h"
#include "busy_cursor.h"
#include "cell_painter.h"
#include "clipboard_read.h"
#include "desktop.h"
#include "form_accessible.h"
#include "font_warm_up.h"
#include "form_layout.h"
#include "grid_geometry.h"
#include "key_editing.h"
#include "panel.h"
#include "pasted_text.h"
#include "picture_paste.h"
#include "puzzle_text.h"
#include "window_metrics.h"

#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>

using namespace corvane;

TForm1 *Form1 = nullptr;
int CandidateFontSize = 0;
double RITU = 1.0;

namespace {

// The board's stores, `atai` and `mon` among them, with their undo history: module-level,
// released when the program ends, after the window and the grid that shows them.
BoardSession session1;

QFont windowFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kWindowFontPixels);
    return font;
}

QPushButton *makeButton(const char *name, const QString &caption, QRect place, QWidget *bar)
{
    auto *button = new QPushButton(caption, bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    // Enter, like Space, presses the button that has the focus: a Qt push button reacts
    // to Enter only as an auto-default one. Outside a dialog that makes no button the
    // window's default, so Enter elsewhere and Escape press none.
    button->setAutoDefault(true);
    return button;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , m_placement(*this)
    , m_compositorRepaint(*this)
{
    Form1 = this;
    installFormAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Corvane"));
    // Minimize and close but no maximize; above every window that is not topmost itself.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(windowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QFont barFont = windowFont();
    barFont.setItalic(true);
    Panel1->setFont(barFont);
    // Screen readers read a window's status line from the status bar they find in it.
    Panel1->setAccessibleRole(QAccessible::StatusBar);
    // Said once, as the window opens: the next command's line replaces it.
    Panel1->setCaption(startLine(currentPlatformLimits()));

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The bar of buttons, named "Commands" below: a group, not a piece of text.
    Panel2->setAccessibleRole(QAccessible::Grouping);

    StringGrid1 = new BoardGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));

    hojo = makeButton("hojo", QStringLiteral("GET"), kGetButtonRect, Panel2);
    Button5 = makeButton("Button5", QStringLiteral("CLR"), kClrButtonRect, Panel2);
    Button3 = makeButton("Button3", QStringLiteral("\u2191\u2191"), kUpUpButtonRect, Panel2);
    Button1 = makeButton("Button1", QStringLiteral("\u2191"), kUpButtonRect, Panel2);
    BitBtn22 = makeButton("BitBtn22", QStringLiteral("END"), kEndButtonRect, Panel2);
    // What a screen reader says for each control: the captions alone are terse or arrows.
    hojo->setAccessibleName(tr("GET: find candidates"));
    Button5->setAccessibleName(tr("CLR: clear the board"));
    Button3->setAccessibleName(tr("Move the window up by 200 pixels"));
    Button1->setAccessibleName(tr("Move the window up by 100 pixels"));
    BitBtn22->setAccessibleName(tr("END: quit Corvane"));
    Panel2->setAccessibleName(tr("Commands"));

    setTabOrder(hojo, BitBtn22);
    setTabOrder(BitBtn22, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, Button5);
    setTabOrder(Button5, StringGrid1);

    connect(hojo, &QPushButton::clicked, this, &TForm1::hojoClick);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(BitBtn22, &QPushButton::clicked, this, &TForm1::BitBtn22Click);
    connect(Panel1, &TPanel::mouseDown, this, &TForm1::Panel1MouseDown);
    connect(Panel1, &TPanel::mouseUp, this, &TForm1::Panel1MouseUp);

    // Beyond the design: puzzles in and out as text, and undo. Each combination has no
    // effect of its own on the board or the buttons, so taking it changes nothing there.
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
                &TForm1::PasteFromClipboard);
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_C)}, &TForm1::CopyPuzzle);
    addShortcut({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, &TForm1::CopyCandidates);
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TForm1::UndoStep);
    addShortcut({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                &TForm1::RedoStep);
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_R)}, &TForm1::ReadScreen);
    connect(StringGrid1, &BoardGrid::dataDropped, this, &TForm1::DropData);
    connect(StringGrid1, &BoardGrid::middleClicked, this, &TForm1::PasteSelection);
    m_clipboardRead = new ClipboardRead(this);
    m_pictureRead = new PictureRead(this);
    // Digits, Delete and Backspace have no use on a button: "click GET, type the next
    // digit" types it into the board.
    StringGrid1->takeCellEditKeysFrom({hojo, Button5, Button3, Button1, BitBtn22});

    resize(579, 430); // the design client size, logical pixels
    layOutControls();
    FormCreate();
}

Board &TForm1::board()
{
    return session1.board();
}

BoardSession &TForm1::session()
{
    return session1;
}

void TForm1::addShortcut(std::initializer_list<QKeySequence> keys, void (TForm1::*command)())
{
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    }
}

void TForm1::FormCreate()
{
    // The grid is 9 x 9 without fixed cells, scroll bars or editing by construction, and
    // paints only its lines and margin; the cells come from the owner-draw handler.
    StringGrid1->setBoard(&session1.board());
    StringGrid1->setSelectCellHandler(
        [this](int aCol, int aRow, bool &canSelect) { StringGrid1SelectCell(aCol, aRow, canSelect); });
    StringGrid1->setDrawCellHandler([this](Canvas &canvas, int aCol, int aRow, const QRect &rect,
                                           DrawState state) {
        StringGrid1DrawCell(canvas, aCol, aRow, rect, state);
    });
    StringGrid1->setKeyDownHandler(
        [this](std::uint16_t key, Qt::KeyboardModifiers shift) { return StringGrid1KeyDown(key, shift); });
    StringGrid1->setKeyPressHandler([this](char16_t key) { return StringGrid1KeyPress(key); });
    StringGrid1->setEditHandler(
        [this](GridCell cell, std::span<const CellText> texts) { keyStrokeEdited(cell, texts); });
    CandidateFontSize = 10;
}

void TForm1::StringGrid1SelectCell(int ACol, int ARow, bool &)
{
    // Every cell but the bottom-right one resets the view: either coordinate below the
    // last is enough. Every cell can be selected.
    if (ACol < kLastIndex || ARow < kLastIndex)
        ResetGridScroll();
}

void TForm1::ResetGridScroll()
{
    StringGrid1->resetScroll();
}

void TForm1::StringGrid1DrawCell(Canvas &canvas, int ACol, int ARow, const QRect &Rect,
                                 DrawState State)
{
    paintCell(canvas, cellPaintInputOf(*StringGrid1, CandidateFontSize), ACol, ARow, Rect, State);
}

KeyEdit TForm1::StringGrid1KeyDown(std::uint16_t Key, Qt::KeyboardModifiers)
{
    return boardKeyDown(StringGrid1->current(), Key);
}

KeyEdit TForm1::StringGrid1KeyPress(char16_t Key)
{
    return boardKeyPress(Key);
}

void TForm1::keyStrokeEdited(GridCell cell, std::span<const CellText> texts)
{
    session1.edit(cell.aCol, cell.aRow, texts);
    showStatus({StatusEvent::Kind::Edit});
}

void TForm1::showBoard()
{
    // The grid's editor mode keeps cells from being drawn. A command that changes the
    // board without moving the focus (a shortcut, a screen reader's press) would then act
    // unseen, so every command ends that mode and the board shows what it holds.
    StringGrid1->setEditorMode(false);
    StringGrid1->update();
}

void TForm1::showStatus(StatusEvent event)
{
    Panel1->setCaption(statusLine(session1.board(), event));
}

void TForm1::layOutControls()
{
    const FormLayout layout = formLayoutFor(size());
    Panel1->setGeometry(layout.bottomBar);
    Panel2->setGeometry(layout.leftBar);
    StringGrid1->setGeometry(layout.board);
}

void TForm1::setGridCellExtents(int colW, int rowH)
{
    // Every column colW and every row rowH device pixels wide, each followed by a
    // one-pixel line.
    m_colW = colW;
    m_rowH = rowH;
    StringGrid1->setDefaultColWidth(colW);
    StringGrid1->setDefaultRowHeight(rowH);
}

void TForm1::FormResize()
{
    // 96-dpi pixels, both: the grid places the cells on device pixels itself.
    setGridCellExtents(cellExtentFor(StringGrid1->clientWidth()),
                       cellExtentFor(StringGrid1->clientHeight()));
    StringGrid1->update();
    // Asking the grid for a client size of exactly its cells has no lasting effect while
    // it fills its area, so that request is not made.
    m_placement.applySizeCaps();
}

OuterSize TForm1::outerSize() const
{
    return m_placement.outerSize();
}

QPoint TForm1::outerTopLeft() const
{
    return m_placement.outerTopLeft();
}

void TForm1::FormShow()
{
    RITU = m_placement.placeAtStartScaled();

    // (0, 0) is the current cell already, so neither raises a selection.
    StringGrid1->setCol(0);
    StringGrid1->setRow(0);
    StringGrid1->setFocus();
    Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TForm1::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    m_fonts.afterShowing(visible, m_placement.afterShowing(), [this] {
        Panel1->fitCaptionNow(); // the bar's italic font
        loadFontFiles(font());   // the buttons' regular one
    });
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutControls();
    FormResize();
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_placement.windowStateChanged();
}

bool TForm1::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (eventType == "xcb_generic_event_t") {
        m_placement.nativeEvent(message);
        m_compositorRepaint.nativeEvent(message);
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void TForm1::hojoClick()
{
    const CommandResult result = [] {
        const BusyCursor busy;
        return session1.get();
    }();
    // Cells that were filled when the pass began become givens without being rewritten,
    // so the whole board is repainted rather than only the cells written.
    showBoard();
    showStatus({StatusEvent::Kind::Get, result.step.count});
}

void TForm1::Button5Click()
{
    session1.clear();
    showBoard();
    showStatus({StatusEvent::Kind::Clear});
}

void TForm1::Button1Click()
{
    m_placement.moveOuterUp(kSmallMove);
}

void TForm1::Button3Click()
{
    m_placement.moveOuterUp(kLargeMove);
}

void TForm1::BitBtn22Click()
{
    QCoreApplication::quit();
}

void TForm1::Panel1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint)
{
    // The window manager's own interactive move, as for a press on the title bar; it ends
    // when the left button is released.
    if (button == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}

void TForm1::Panel1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    m_placement.moveOuterTo(m_placement.outerTopLeft());
}

void TForm1::PasteFromClipboard()
{
    readForPaste(QClipboard::Clipboard);
}

void TForm1::PasteSelection()
{
    // X11's primary selection, and its like on Wayland desktops that have one.
    if (QGuiApplication::clipboard()->supportsSelection())
        readForPaste(QClipboard::Selection);
}

void TForm1::readForPaste(QClipboard::Mode mode)
{
    using Outcome = ClipboardRead::Outcome;
    const bool fromSelection = mode == QClipboard::Selection;
    m_clipboardRead->start(mode, [this, fromSelection](const ClipboardRead::Content &got) {
        if (got.outcome == Outcome::NoAnswer) {
            showStatus(pasteNoAnswerEvent(fromSelection));
            return;
        }
        // The text first; a picture only where the text holds no puzzle.
        if (findPastedPuzzle(got.text).outcome == PuzzleTextOutcome::Found) {
            pasteText(got.text, fromSelection);
            return;
        }
        m_clipboardRead->readPicture([this, fromSelection, text = got.text](const ClipboardRead::Content &picture) {
            switch (picture.outcome) {
            case Outcome::Picture:
                readPicture(picture.picture, false);
                return;
            case Outcome::NoAnswer:
                showStatus(pasteNoAnswerEvent(fromSelection));
                return;
            case Outcome::TooLarge: {
                PictureReading refused;
                refused.outcome = PictureOutcome::DataTooLarge;
                pictureRead(refused, false);
                return;
            }
            case Outcome::Text:
            case Outcome::Nothing:
                break;
            }
            // Why the text holds no puzzle, as without a picture.
            pasteText(text, fromSelection);
        });
    });
}

void TForm1::pasteText(const QString &text, bool fromSelection)
{
    const PuzzleTextResult found = findPastedPuzzle(text);
    if (found.outcome == PuzzleTextOutcome::Found) {
        session1.load(found.cells);
        showBoard();
    }
    showStatus(pasteEvent(found, fromSelection));
}

void TForm1::CopyPuzzle()
{
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(puzzleLine(session1.board())));
    showStatus({StatusEvent::Kind::CopyLine});
}

void TForm1::CopyCandidates()
{
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(pencilMarkGrid(session1.board())));
    showStatus({StatusEvent::Kind::CopyGrid});
}

void TForm1::UndoStep()
{
    showStepAgain(session1.undo(), StatusEvent::Kind::Undo, StatusEvent::Kind::NothingToUndo);
}

void TForm1::RedoStep()
{
    showStepAgain(session1.redo(), StatusEvent::Kind::Redo, StatusEvent::Kind::NothingToRedo);
}

void TForm1::showStepAgain(const CommandResult &result, StatusEvent::Kind done,
                           StatusEvent::Kind nothing)
{
    if (result.changed)
        showBoard();
    showStatus(stepAgainEvent(result, done, nothing));
}
