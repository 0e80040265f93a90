// window_placement.cpp: outer geometry requests, the start placement, the minimum size, the size caps and the states that escape them.
#include "window_placement.h"

#include "desktop.h"
#include "x11_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <optional>

namespace corvane {

namespace {

// How long the start placement waits for the window manager to tell the frame it will add.
constexpr std::chrono::milliseconds kFrameAnswerTimeout{500};

// How often the caps look whether the drag that kept the window above them has ended.
constexpr std::chrono::milliseconds kDragEndPoll{50};

// How long after the window asked to leave a maximized or full-screen state the window
// manager has to restore the size from before it. It restores at once, in the handler
// that takes the state away; this only bounds the wait where it restores nothing.
constexpr std::chrono::milliseconds kRestoreWait{1000};

// The states in which the window manager, not the window, decides the size.
constexpr Qt::WindowStates kSizedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool isOnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

WindowPlacement::WindowPlacement(QWidget &window)
    : m_window(window)
{
    m_capsAfterDrag.setSingleShot(true);
    m_capsAfterDrag.setInterval(kDragEndPoll);
    m_capsAfterDrag.callOnTimeout([this] {
        if (x11::isPointerButtonDown())
            m_capsAfterDrag.start();
        else
            applySizeCaps();
    });
    m_restoreEnd.setSingleShot(true);
    m_restoreEnd.setInterval(kRestoreWait);
    m_restoreEnd.callOnTimeout([this] {
        if (inSizedState()) {
            m_restoreEnd.start();
            return;
        }
        endRestore();
        applySizeCaps();
    });
}

WindowPlacement::~WindowPlacement() = default;

FrameExtents WindowPlacement::frame() const
{
    if (const auto extents = x11::frameExtents(m_window.windowHandle()))
        return *extents;
    if (m_frameCheckPending)
        return m_assumedFrame;
    const double ratio = m_window.devicePixelRatioF();
    const QRect outer = m_window.frameGeometry();
    const QRect inner = m_window.geometry();
    return {toDevice(inner.left() - outer.left(), ratio),
            toDevice(outer.right() - inner.right(), ratio),
            toDevice(inner.top() - outer.top(), ratio),
            toDevice(outer.bottom() - inner.bottom(), ratio)};
}

void WindowPlacement::applyMinimumSize()
{
    const double ratio = m_window.devicePixelRatioF();
    const OuterSize device = minimumClientSize(frame(), ratio);
    if (isOnX11()) {
        x11::fitSizeHints(m_window.windowHandle(), QSize(device.width, device.height));
        return;
    }
    const QSize logical(toLogical(device.width, ratio), toLogical(device.height, ratio));
    if (m_window.minimumSize() != logical)
        m_window.setMinimumSize(logical);
}

OuterSize WindowPlacement::outerSize() const
{
    const FrameExtents f = frame();
    const double ratio = m_window.devicePixelRatioF();
    // The server's size, not a queued one: a resize event may report a size the window
    // manager has replaced already.
    const QSize client = x11::clientSize(m_window.windowHandle())
                             .value_or(QSize(toDevice(m_window.width(), ratio),
                                             toDevice(m_window.height(), ratio)));
    return {client.width() + f.left + f.right, client.height() + f.top + f.bottom};
}

QPoint WindowPlacement::outerTopLeft() const
{
    if (const auto topLeft = x11::outerTopLeft(m_window.windowHandle()))
        return *topLeft;
    const double ratio = m_window.devicePixelRatioF();
    const QPoint logical = m_window.frameGeometry().topLeft();
    return {toDevice(logical.x(), ratio), toDevice(logical.y(), ratio)};
}

void WindowPlacement::setOuterHeight(int height)
{
    const FrameExtents f = frame();
    // On X11 the exact device size goes to the server: Qt's logical sizes cannot express
    // every device size at fractional ratios, and once the window is mapped Qt would send
    // its own, possibly stale, idea of the position along.
    if (askClientSize(std::nullopt, height - f.top - f.bottom))
        return;
    m_window.resize(m_window.width(),
                    clientSizeFor({0, height}, f, m_window.devicePixelRatioF()).height);
}

void WindowPlacement::setOuterWidth(int width)
{
    const FrameExtents f = frame();
    if (askClientSize(width - f.left - f.right, std::nullopt))
        return;
    m_window.resize(clientSizeFor({width, 0}, f, m_window.devicePixelRatioF()).width,
                    m_window.height());
}

bool WindowPlacement::askClientSize(std::optional<int> width, std::optional<int> height)
{
    QWindow *window = m_window.windowHandle();
    // The side that stays goes along as last asked for, while the window manager has not
    // answered yet (the height cut and the width cut go out one after the other), else
    // as the server has it.
    const std::optional<QSize> now = m_askedClient ? m_askedClient : x11::clientSize(window);
    if (!now)
        return false;
    const QSize size(width.value_or(now->width()), height.value_or(now->height()));
    if (!x11::resizeClient(window, size))
        return false;
    m_askedClient = size;
    return true;
}

void WindowPlacement::moveOuterUp(int designPixels)
{
    const int device = toDevice(designPixels, m_window.devicePixelRatioF());
    moveOuterTo(outerTopLeft() - QPoint(0, device));
}

void WindowPlacement::moveOuterTo(QPoint topLeft)
{
    // Once mapped, the window manager alone is asked: Qt would send its own idea of the
    // size along, which may lag behind a resize just requested.
    if (m_mapped && x11::moveFrameTo(m_window.windowHandle(), topLeft))
        return;
    const double ratio = m_window.devicePixelRatioF();
    const QPoint logical(toLogical(topLeft.x(), ratio), toLogical(topLeft.y(), ratio));
    // The widget's move keeps Qt's own idea of the position current, but places the
    // client corner from the frame Qt knows, which is none before the window is mapped;
    // the frame move then tells the window manager to put the frame's corner there.
    m_window.move(logical);
    if (QWindow *window = m_window.windowHandle())
        window->setFramePosition(logical);
}

void WindowPlacement::place()
{
    moveOuterTo(deviceScreenOrigin());
    setOuterHeight(m_startSize.height);
    setOuterWidth(m_startSize.width);
}

void WindowPlacement::placeAtStart(OuterSize size)
{
    m_startSize = toDevice(size, m_window.devicePixelRatioF());
    // The window is created but not yet mapped: learn the frame the window manager will
    // add, so that the first outer size is right.
    if (isOnX11()) {
        // Without an answer the frame is taken as none; the check after mapping then
        // corrects the placement.
        m_assumedFrame = x11::requestFrameExtents(m_window.windowHandle(), kFrameAnswerTimeout)
                             .value_or(FrameExtents{});
        m_frameCheckPending = true;
    }
    place();
    // After the start size: where Qt keeps to the minimum itself, a minimum set before
    // would resize the window first, both sides at once.
    applyMinimumSize();
    if (isOnX11())
        m_firstMapGrab = std::make_unique<x11::ServerGrab>();
}

double WindowPlacement::placeAtStartScaled()
{
    const double scale =
        scaleFactorFor(toLogical(deviceVirtualScreenHeight(), m_window.devicePixelRatioF()));
    placeAtStart(outerSizeFor(scale));
    return scale;
}

bool WindowPlacement::afterShowing()
{
    if (!m_firstMapGrab)
        return false;
    // Qt wrote its size hints again just before it mapped the window; held until they
    // are rewritten, the window manager first frames the window at its size and with its
    // minimum.
    applyMinimumSize();
    m_firstMapGrab.reset();
    return true;
}

bool WindowPlacement::inSizedState() const
{
    // On X11 the server's list is the current one: Qt's state follows it only once Qt has
    // got to the property change, and may still show a state the window manager has left.
    if (isOnX11())
        return x11::isMaximizedOrFullScreen(m_window.windowHandle());
    return m_window.windowState() & kSizedStates;
}

void WindowPlacement::beginRestore()
{
    m_restoring = true;
    m_restoreEnd.start();
}

void WindowPlacement::endRestore()
{
    m_restoring = false;
    m_restoreEnd.stop();
}

void WindowPlacement::applySizeCaps()
{
    if (inSizedState())
        return;
    // Having left a maximized or full-screen state (windowStateChanged, nativeEvent), the
    // window manager restores the size from before it, which the caps allowed. On the way
    // it may report the state's size once more, or that size inside the frame of a normal
    // window (openbox); cutting either would leave the window in neither size. So sizes
    // beyond the caps wait for the restore: the first size within them ends the wait, as
    // does its time limit (m_restoreEnd), after which the caps cut whatever is left.
    const OuterSize outer = outerSize();
    const double ratio = m_window.devicePixelRatioF();
    if (m_restoring) {
        const CapStep beyond = capsFor(outer, ratio);
        if (beyond.cutHeight || beyond.cutWidth)
            return;
        endRestore();
    }
    // Each cut runs the resize handling again before the next check: nested at once where
    // Qt applies the size itself, when the window manager confirms it on X11.
    const bool cutHeight = capsFor(outer, ratio).cutHeight;
    if (cutHeight)
        setOuterHeight(toDevice(kMaxOuterHeight, ratio));
    const bool cutWidth = capsFor(outerSize(), ratio).cutWidth;
    if (cutWidth)
        setOuterWidth(toDevice(kMaxOuterWidth, ratio));
    // The window manager may ignore a cut while the user still drags the border. openbox
    // then gives the focus back as the drag ends (nativeEvent); kwin and mutter tell the
    // window nothing, so the caps look again once the buttons are up.
    if ((cutHeight || cutWidth) && x11::isPointerButtonDown())
        m_capsAfterDrag.start();
}

void WindowPlacement::windowStateChanged()
{
    // Some window managers maximize on a title-bar double click or a state request even
    // without a maximize button, or make any window full screen on request; the window
    // never stays so.
    if (m_window.windowState() & kSizedStates) {
        // On X11 the native handler has left the states already, as the window manager
        // listed them. Qt tells of them later, perhaps after the restore, which would
        // then be waited for in vain while the caps stood aside.
        if (!isOnX11())
            beginRestore();
        m_window.setWindowState(m_window.windowState() & ~kSizedStates);
    }
}

void WindowPlacement::nativeEvent(const void *message)
{
    QWindow *window = m_window.windowHandle();
    // The window manager has answered a size request (or resized the window itself).
    if (x11::isConfigureNotify(window, message)) {
        m_askedClient.reset();
        // A restore may leave the size as it was, which Qt reports as no resize at all.
        if (m_restoring)
            applySizeCaps();
    }
    const bool mapNotify = x11::isMapNotify(window, message);
    if (mapNotify)
        m_mapped = true;
    // Qt's hints would let the window manager round sizes to steps of its own and know no
    // minimum; they are rewritten as soon as Qt writes them (at least when it shows the
    // window). A new frame changes the minimum client size.
    if (x11::isSizeHintsChange(window, message) || x11::isFrameExtentsChange(window, message))
        applyMinimumSize();
    // Maximized in one direction only is no state of Qt's, but escapes the caps all the
    // same (openbox: a middle or right click on the maximize button).
    if (x11::isWmStateChange(window, message) && x11::leaveMaximizedStates(window))
        beginRestore();
    // The window manager may ignore a cut while the user still drags the border; the
    // size it leaves when the drag ends is checked again.
    if (x11::isGrabEnd(window, message)) {
        endRestore(); // a user's drag ends any restore
        applySizeCaps();
    }
    // openbox and mutter have framed the window and set its extents by the time it is
    // mapped; kwin sets them only after it has mapped the window inside its frame.
    if (m_frameCheckPending && m_mapped
        && (mapNotify || x11::isFrameExtentsChange(window, message)) && x11::isFrameKnown(window)) {
        m_frameCheckPending = false;
        // The hints Qt wrote when it showed the window may have reached the window
        // manager before they were rewritten, and cut the start size by a pixel.
        const auto real = x11::frameExtents(window);
        if ((real && *real != m_assumedFrame) || outerSize() != m_startSize) {
            // The minimum for the frame assumed (none, under kwin) may lie above the start
            // size inside the real frame; the frame may be known at the map already, with
            // no change of it reported since.
            applyMinimumSize();
            place();
        }
    }
}

} // namespace corvane
