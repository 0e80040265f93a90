// x11_selection.h: a selection's content asked of the program holding it over Qt's xcb connection, the answer taken as it comes.
#pragma once

#include "selection_targets.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace corvane::x11 {

enum class Selection { Clipboard, Primary };

// What the program holding a selection gave.
struct SelectionData {
    enum class Outcome {
        Data,     // `data` is what it holds as `target`
        NoData,   // nobody holds the selection, or its holder offers none of the targets wished
        NoAnswer, // the holder did not answer in time
        TooLarge, // longer than maxBytes, where the limits refuse rather than cut
    };
    Outcome outcome = Outcome::NoData;
    QByteArray target;
    QByteArray data;
};

struct SelectionLimits {
    std::chrono::milliseconds answerTime{}; // for each answer of the holder
    std::chrono::milliseconds wholeTime{};  // for the whole read, however it trickles
    qsizetype maxBytes = 0;                 // read at the most
    bool cutAtLimit = true;                 // the rest is let go (a text); else TooLarge (a picture)
};

// One read of a selection. Qt's own (QClipboard::mimeData) waits for the holder inside
// the call, about 5 s for each format it asks, while the window stands still; this one
// asks on a window of its own and takes the holder's answers from the event stream, the
// program going on meanwhile. It asks which formats the holder offers (TARGETS), then for
// the first of the wished ones it offers, the next where one is refused; of a holder that
// does not say what it offers, for each in turn (selection_targets.h). Large data comes in
// pieces (INCR).
class SelectionRead : public QObject, private QAbstractNativeEventFilter {
public:
    // `done` runs once, from the event loop, unless the read is deleted first, which
    // abandons it. It must not delete the read itself: deleteLater() may.
    using Done = std::function<void(const SelectionData &)>;

    // Nothing where the program does not run on X11.
    static std::unique_ptr<SelectionRead> start(Selection selection, TargetNames wished,
                                                const SelectionLimits &limits, Done done);
    ~SelectionRead() override;

    // Once `done` has run (from it, too): asks the same holder for other targets, such as
    // a picture where its text was no use, knowing what it offers from the first read.
    void readAgain(TargetNames wished, const SelectionLimits &limits, Done done);

private:
    SelectionRead(xcb_connection_t *connection, Selection selection);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void begin(TargetNames wished, const SelectionLimits &limits, Done done);
    void ask(std::uint32_t target);
    // Asks for the next target after `after`; finishes where none is left.
    void askNext(std::size_t after);
    void answered(std::uint32_t target, std::uint32_t property);
    std::optional<TargetNames> offered();
    // Interns m_asked, all in one round trip.
    void internAsked();
    void pieceWritten();
    enum class Taken { Piece, Incr, NotBytes, TooLarge };
    // Appends the property's value, up to the limit.
    Taken take();
    void finish(SelectionData::Outcome outcome);
    void release();

    xcb_connection_t *m_connection;
    SelectionLimits m_limits;
    Done m_done;
    std::uint32_t m_window = 0;
    std::uint32_t m_selection = 0;
    std::uint32_t m_property = 0;
    std::uint32_t m_incr = 0;
    std::uint32_t m_targetList = 0; // TARGETS
    TargetNames m_wished;
    bool m_targetsKnown = false;           // TARGETS answered, or refused
    std::optional<TargetNames> m_offered;  // what it answered; nullopt where it did not say
    TargetNames m_asked;
    std::vector<std::uint32_t> m_askedAtoms;
    std::size_t m_target = 0;
    bool m_inPieces = false;
    bool m_finished = true;
    QByteArray m_data;
    QTimer m_answerTimer;
    QTimer m_wholeTimer;
};

} // namespace corvane::x11
