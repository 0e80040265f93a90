// message_box_placement.h: a refused start's message box on screen: a place of its own among the others', above the running window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QWindow>

#include <functional>
#include <optional>

class QWidget;

namespace corvane {

// A refused start's place among the messages on screen (InstanceMarker::takeMessageSlot)
// and whether it is the lowest of those up now (InstanceMarker::holdsFirstMessageSlot).
struct MessageSlot {
    int index = 0;
    std::function<bool()> isFirst;
};

// Several refused starts at once each show a box. Each box goes to the place its slot
// gives (messagePlace), so that no box hides another; and it becomes a transient of the
// running instance's window (found by the mark x11::markInstanceWindow put on it) as
// soon as that window is managed and not minimized, so that the window manager keeps the
// box above it: also when a dismissed box brings the window forward, which then hands
// the focus on to the next box, the box being modal. Where the window shows only after
// the boxes, or comes back from being minimized, the first box takes the focus back.
// Off X11 the box is only placed, where the window system lets it.
//
// Lives while the box is up; watches the box's and the root window's X events meanwhile.
class MessageBoxPlacement : public QAbstractNativeEventFilter {
public:
    // Without a slot the box takes place 0 and counts as the first.
    MessageBoxPlacement(QWidget &box, QByteArray instance, std::optional<MessageSlot> slot);
    ~MessageBoxPlacement() override;
    MessageBoxPlacement(const MessageBoxPlacement &) = delete;
    MessageBoxPlacement &operator=(const MessageBoxPlacement &) = delete;

    // From the box's show handling, once its size is known and before it is mapped.
    void placeOnShow();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void attach();

    QWidget &m_box;
    QByteArray m_instance;
    std::optional<MessageSlot> m_slot;
    std::optional<WId> m_owner; // the running window, once found
    bool m_mapped = false;
    bool m_attached = false;
};

} // namespace corvane
