// message_box_placement.cpp: places a refused start's message box and ties it to the running window.
#include "message_box_placement.h"

#include "message_place.h"
#include "window_metrics.h"
#include "x11_window.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <utility>

namespace corvane {

namespace {

// How long the box waits for the window manager to tell the frame it will add.
constexpr std::chrono::milliseconds kFrameAnswerTimeout{500};

} // namespace

MessageBoxPlacement::MessageBoxPlacement(QWidget &box, QByteArray instance,
                                         std::optional<MessageSlot> slot)
    : m_box(box)
    , m_instance(std::move(instance))
    , m_slot(slot)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

MessageBoxPlacement::~MessageBoxPlacement()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void MessageBoxPlacement::placeOnShow()
{
    QWindow *window = m_box.windowHandle();
    if (!window)
        return;
    // The screen a dialog without a parent opens on.
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The places need the frame. kwin tells it of no window before it is mapped; its
    // frame around the running window is the same as around a box.
    std::optional<FrameExtents> frame = x11::requestFrameExtents(window, kFrameAnswerTimeout);
    if (!frame) {
        if (const auto owner = x11::instanceWindow(m_instance))
            frame = x11::frameExtentsOf(*owner);
    }
    const FrameExtents f = frame.value_or(FrameExtents{});
    const double ratio = m_box.devicePixelRatioF();
    const QSize outer = m_box.size()
        + QSize(toLogical(f.left + f.right, ratio), toLogical(f.top + f.bottom, ratio));
    const QPoint place =
        messagePlace(screen->availableGeometry(), outer, m_slot ? m_slot->index : 0);
    // The widget's move keeps Qt's idea of the position; the frame move tells the window
    // manager that the place is the frame's corner, not the client area's.
    m_box.move(place);
    window->setFramePosition(place);
}

void MessageBoxPlacement::attach()
{
    if (!m_owner) {
        m_owner = x11::instanceWindow(m_instance);
        if (!m_owner)
            return;
        x11::watchProperties(*m_owner);
    }
    // A transient of a minimized window would stay minimized with it (openbox) or bring it
    // back (mutter); the box waits until the window is back.
    if (x11::isMinimized(*m_owner))
        return;
    m_attached = x11::setTransientFor(m_box.windowHandle(), *m_owner);
    // The window came forward, or first showed, after the box and may have the focus.
    // Asked to activate the window, the window manager gives the focus to a modal box of
    // it instead. One box asks: with several asking at once kwin's active window and the
    // keyboard focus ended in different boxes.
    if (m_attached && (!m_slot || !m_slot->isFirst || m_slot->isFirst()))
        x11::requestActivation(*m_owner);
}

bool MessageBoxPlacement::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_attached || eventType != "xcb_generic_event_t")
        return false;
    // Qt writes the box's transient hint as it maps it: the hint is rewritten once the
    // box is mapped, or, where the running window was not managed yet then or minimized,
    // once it is managed and shows.
    const bool mapped = x11::isMapNotify(m_box.windowHandle(), message);
    m_mapped = m_mapped || mapped;
    if (mapped
        || (m_mapped
            && (x11::isClientListChange(message)
                || (m_owner && x11::isPropertyChangeOf(*m_owner, message)))))
        attach();
    return false;
}

} // namespace corvane
