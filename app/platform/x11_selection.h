// x11_selection.h: a selection's text asked of the program holding it over Qt's xcb connection, the answer taken as it comes.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;

namespace corvane::x11 {

enum class Selection { Clipboard, Primary };

// What the program holding a selection gave.
struct SelectionText {
    enum class Outcome {
        Text,     // `text` is what it holds, as text
        Html,     // it offers no text but HTML, which `text` holds
        NoText,   // nobody holds the selection, or its holder offers neither
        NoAnswer, // the holder did not answer in time
    };
    Outcome outcome = Outcome::NoText;
    QString text;
};

struct SelectionLimits {
    std::chrono::milliseconds answerTime{}; // for each answer of the holder
    std::chrono::milliseconds wholeTime{};  // for the whole read, however it trickles
    qsizetype maxBytes = 0;                 // read at the most; the rest is let go
};

// One read of a selection. Qt's own (QClipboard::mimeData) waits for the holder inside
// the call, about 5 s for each format it asks, while the window stands still; this one
// asks on a window of its own and takes the holder's answers from the event stream, the
// program going on meanwhile. It asks which formats the holder offers (TARGETS), then for
// the first of them among text (UTF8_STRING, text/plain;charset=utf-8, text/plain, then
// STRING, Latin-1) and text/html, the next where one is refused; of a holder that does
// not say what it offers, for each in turn. Large texts come in pieces (INCR), taken up
// to maxBytes.
class SelectionRead : public QObject, private QAbstractNativeEventFilter {
public:
    // `done` runs once, from the event loop, unless the read is deleted first, which
    // abandons it. It must not delete the read itself: deleteLater() may.
    using Done = std::function<void(const SelectionText &)>;

    // Nothing where the program does not run on X11.
    static std::unique_ptr<SelectionRead> start(Selection selection, const SelectionLimits &limits,
                                                Done done);
    ~SelectionRead() override;

private:
    SelectionRead(xcb_connection_t *connection, Selection selection, const SelectionLimits &limits, Done done);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void ask(std::uint32_t target);
    // Asks for the next format offered after `after`; finishes where none is left.
    void askNext(std::size_t after);
    void answered(std::uint32_t target, std::uint32_t property);
    void offered();
    void pieceWritten();
    // Appends the property's value; false when it is no text (not 8-bit).
    bool take(std::uint32_t *type);
    void finish(SelectionText::Outcome outcome);
    void release();

    xcb_connection_t *m_connection;
    SelectionLimits m_limits;
    Done m_done;
    std::uint32_t m_window = 0;
    std::uint32_t m_selection = 0;
    std::uint32_t m_property = 0;
    std::uint32_t m_incr = 0;
    std::uint32_t m_targetList = 0; // TARGETS
    std::array<std::uint32_t, 5> m_targets{};
    std::array<bool, 5> m_offered{};
    std::size_t m_target = 0;
    bool m_askingTargets = true;
    bool m_inPieces = false;
    bool m_finished = false;
    QByteArray m_data;
    QTimer m_answerTimer;
    QTimer m_wholeTimer;
};

} // namespace corvane::x11
