// Unit1.cpp: the main window's construction, placement and command handlers.
#include "Unit1.h"

#include "board_grid.h"
#include "busy_cursor.h"
#include "candidate_pass.h"
#include "cell_painter.h"
#include "desktop.h"
#include "form_layout.h"
#include "grid_geometry.h"
#include "key_editing.h"
#include "panel.h"
#include "x11_window.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPushButton>
#include <QWindow>

#include <chrono>
#include <utility>

using namespace corvane;

TForm1 *Form1 = nullptr;
int CandidateFontSize = 0;
double RITU = 1.0;

namespace {

// Released when the program ends, after the window and the grid that points at it.
Board board1;

// The states in which the window manager, not the window, decides the size.
constexpr Qt::WindowStates kSizedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// How long the start-up waits for the window manager to tell the frame it will add.
constexpr std::chrono::milliseconds kFrameAnswerTimeout{500};

bool isOnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Qt opens a font's files at its first measurement.
void loadFont(const QFont &font)
{
    QFontMetrics(font).height();
}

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
{
    Form1 = this;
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
    Panel1->setCaption(keyboardHint());

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));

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

    resize(579, 430); // the design client size, logical pixels
    layOutControls();
    FormCreate();
}

Board &TForm1::board()
{
    return board1;
}

void TForm1::FormCreate()
{
    // The grid is 9 x 9 without fixed cells, scroll bars or editing by construction, and
    // paints only its lines and margin; the cells come from the owner-draw handler.
    StringGrid1->setBoard(&board1);
    StringGrid1->setSelectCellHandler(
        [this](int aCol, int aRow, bool &canSelect) { StringGrid1SelectCell(aCol, aRow, canSelect); });
    StringGrid1->setDrawCellHandler([this](Canvas &canvas, int aCol, int aRow, const QRect &rect,
                                           DrawState state) {
        StringGrid1DrawCell(canvas, aCol, aRow, rect, state);
    });
    StringGrid1->setKeyDownHandler(
        [this](std::uint16_t &key, Qt::KeyboardModifiers shift) { StringGrid1KeyDown(key, shift); });
    StringGrid1->setKeyPressHandler([this](char16_t &key) { StringGrid1KeyPress(key); });
    CandidateFontSize = 10;
}

void TForm1::StringGrid1SelectCell(int ACol, int ARow, bool &)
{
    // Every cell but the bottom-right one resets the view: either coordinate below 8 is
    // enough. Every cell can be selected.
    if (ACol < 8 || ARow < 8)
        ResetGridScroll();
}

void TForm1::ResetGridScroll()
{
    StringGrid1->resetScroll();
}

void TForm1::StringGrid1DrawCell(Canvas &canvas, int ACol, int ARow, const QRect &Rect,
                                 DrawState State)
{
    paintCell(canvas, *StringGrid1, CandidateFontSize, ACol, ARow, Rect, State);
}

void TForm1::StringGrid1KeyDown(std::uint16_t &Key, Qt::KeyboardModifiers)
{
    if (boardKeyDown(*StringGrid1, Key))
        showStatus({StatusEvent::Kind::Edit});
}

void TForm1::StringGrid1KeyPress(char16_t &Key)
{
    if (boardKeyPress(*StringGrid1, Key))
        showStatus({StatusEvent::Kind::Edit});
}

void TForm1::showStatus(StatusEvent event)
{
    Panel1->setCaption(statusLine(board1, event));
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
    // The grid's client size is in device pixels already, as its cells are.
    setGridCellExtents(cellExtentFor(StringGrid1->clientWidth()),
                       cellExtentFor(StringGrid1->clientHeight()));
    StringGrid1->update();
    // Asking the grid for a client size of exactly its cells has no lasting effect while
    // it fills its area, so that request is not made.
    applySizeCaps();
}

void TForm1::applySizeCaps()
{
    // A maximized or full-screen window is about to be restored (changeEvent,
    // nativeEvent). Cutting it meanwhile would leave it in neither size; the restore is
    // over once the window is back at the size it had before.
    if ((windowState() & kSizedStates) || x11::isMaximizedOrFullScreen(windowHandle()))
        return;
    const OuterSize outer = outerSize();
    if (m_restoring) {
        if (outer != m_normalOuter)
            return;
        m_restoring = false;
    }
    // Each cut runs the resize handling again before the next check: nested at once where
    // Qt applies the size itself, when the window manager confirms it on X11.
    if (capsFor(outer).cutHeight)
        setOuterHeight(kMaxOuterHeight);
    if (capsFor(outerSize()).cutWidth)
        setOuterWidth(kMaxOuterWidth);
    m_normalOuter = outerSize();
}

FrameExtents TForm1::frame() const
{
    if (const auto extents = x11::frameExtents(windowHandle()))
        return *extents;
    if (m_frameCheckPending)
        return m_assumedFrame;
    const double ratio = devicePixelRatioF();
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {toDevice(inner.left() - outer.left(), ratio),
            toDevice(outer.right() - inner.right(), ratio),
            toDevice(inner.top() - outer.top(), ratio),
            toDevice(outer.bottom() - inner.bottom(), ratio)};
}

OuterSize TForm1::outerSize() const
{
    const FrameExtents f = frame();
    const double ratio = devicePixelRatioF();
    // The server's size, not a queued one: a resize event may report a size the window
    // manager has replaced already.
    const QSize client = x11::clientSize(windowHandle())
                             .value_or(QSize(toDevice(width(), ratio), toDevice(height(), ratio)));
    return {client.width() + f.left + f.right, client.height() + f.top + f.bottom};
}

QPoint TForm1::outerTopLeft() const
{
    if (const auto topLeft = x11::outerTopLeft(windowHandle()))
        return *topLeft;
    const double ratio = devicePixelRatioF();
    const QPoint logical = frameGeometry().topLeft();
    return {toDevice(logical.x(), ratio), toDevice(logical.y(), ratio)};
}

void TForm1::setOuterHeight(int height)
{
    const FrameExtents f = frame();
    // On X11 the exact device size goes to the server: Qt's logical sizes cannot express
    // every device size at fractional ratios, and once the window is mapped Qt would send
    // its own, possibly stale, idea of the position along.
    if (x11::resizeClient(windowHandle(), std::nullopt, height - f.top - f.bottom))
        return;
    resize(width(), clientSizeFor({0, height}, f, devicePixelRatioF()).height);
}

void TForm1::setOuterWidth(int width)
{
    const FrameExtents f = frame();
    if (x11::resizeClient(windowHandle(), width - f.left - f.right, std::nullopt))
        return;
    resize(clientSizeFor({width, 0}, f, devicePixelRatioF()).width, height());
}

void TForm1::moveOuterTo(QPoint topLeft)
{
    // Once mapped, the window manager alone is asked: Qt would send its own idea of the
    // size along, which may lag behind a resize just requested.
    if (m_mapped && x11::moveFrameTo(windowHandle(), topLeft))
        return;
    const double ratio = devicePixelRatioF();
    const QPoint logical(toLogical(topLeft.x(), ratio), toLogical(topLeft.y(), ratio));
    // The widget's move keeps Qt's own idea of the position current, but places the
    // client corner from the frame Qt knows, which is none before the window is mapped;
    // the frame move then tells the window manager to put the frame's corner there.
    move(logical);
    if (QWindow *window = windowHandle())
        window->setFramePosition(logical);
}

void TForm1::placeAtStart()
{
    moveOuterTo(deviceScreenOrigin());
    const OuterSize size = outerSizeFor(RITU);
    setOuterHeight(size.height);
    setOuterWidth(size.width);
}

void TForm1::FormShow()
{
    RITU = scaleFactorFor(deviceVirtualScreenHeight());

    // The window is created but not yet mapped: learn the frame the window manager will
    // add, so that the first outer size is right.
    if (isOnX11()) {
        // Without an answer the frame is taken as none; the check after mapping then
        // corrects the placement.
        m_assumedFrame =
            x11::requestFrameExtents(windowHandle(), kFrameAnswerTimeout).value_or(FrameExtents{});
        m_frameCheckPending = true;
    }
    placeAtStart();

    // (0, 0) is the current cell already, so neither raises a selection.
    StringGrid1->setCol(0);
    StringGrid1->setRow(0);
    StringGrid1->setFocus();
    Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Qt writes its size hints again just before it maps the window (setVisible); held
    // until they are rewritten, the window manager first frames the window at its size.
    if (isOnX11())
        m_firstMapGrab.emplace();
}

void TForm1::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    const bool firstMap = m_firstMapGrab.has_value();
    if (firstMap) {
        x11::dropResizeSteps(windowHandle());
        m_firstMapGrab.reset();
    }
    if (visible && m_fontSetUpWait)
        std::exchange(m_fontSetUpWait, nullptr)();
    if (firstMap) {
        // The map request is out: the window manager frames and maps the window, a round
        // trip through another process, while the fonts of the first paint load here.
        Panel1->fitCaptionNow(); // the bar's italic font
        loadFont(font());        // the buttons' regular one
    }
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
    // Some window managers maximize on a title-bar double click or a state request even
    // without a maximize button, or make any window full screen on request; the window
    // never stays so.
    if (event->type() == QEvent::WindowStateChange && (windowState() & kSizedStates)) {
        m_restoring = true;
        setWindowState(windowState() & ~kSizedStates);
    }
}

bool TForm1::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (eventType != "xcb_generic_event_t")
        return QWidget::nativeEvent(eventType, message, result);
    // A reparenting window manager has framed the window and set its extents by the time
    // the window is mapped.
    if (x11::isMapNotify(windowHandle(), message))
        m_mapped = true;
    // Qt's hints would let the window manager round sizes to steps of its own; they are
    // rewritten as soon as Qt writes them (at least when it shows the window).
    if (x11::isSizeHintsChange(windowHandle(), message))
        x11::dropResizeSteps(windowHandle());
    // Maximized in one direction only is no state of Qt's, but escapes the caps all the
    // same (openbox: a middle or right click on the maximize button).
    if (x11::isWmStateChange(windowHandle(), message) && x11::leaveMaximizedStates(windowHandle()))
        m_restoring = true;
    // The window manager may ignore a cut while the user still drags the border; the
    // size it leaves when the drag ends is checked again.
    if (x11::isGrabEnd(windowHandle(), message)) {
        m_restoring = false; // a user's drag ends any restore
        applySizeCaps();
    }
    if (m_frameCheckPending && m_mapped) {
        m_frameCheckPending = false;
        // The hints Qt wrote when it showed the window may have reached the window
        // manager before they were rewritten, and cut the start size by a pixel.
        const auto real = x11::frameExtents(windowHandle());
        if ((real && *real != m_assumedFrame) || outerSize() != outerSizeFor(RITU))
            placeAtStart();
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void TForm1::hojoClick()
{
    PassResult result;
    {
        const BusyCursor busy;
        result = runCandidatePass(board1);
    }
    // Cells that were filled when the pass began become givens without being rewritten,
    // so the whole board is repainted rather than only the cells written.
    StringGrid1->update();
    showStatus({StatusEvent::Kind::Get, result.placed});
}

void TForm1::ClearGrid()
{
    board1.clearGrid();
    StringGrid1->update();
}

void TForm1::Button5Click()
{
    ClearGrid();
    board1.clearMarks();
    showStatus({StatusEvent::Kind::Clear});
}

void TForm1::Button1Click()
{
    moveOuterTo(outerTopLeft() - QPoint(0, kSmallMove));
}

void TForm1::Button3Click()
{
    moveOuterTo(outerTopLeft() - QPoint(0, kLargeMove));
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
    moveOuterTo(outerTopLeft());
}
