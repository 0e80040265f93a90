// clipboard_read.h: the clipboard's or the selection's text, then its picture, for a paste, read so that a holder that never answers cannot stop the window.
#pragma once

#include "picture_input.h"

#include <QClipboard>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

namespace corvane {

namespace x11 {
class SelectionRead;
}

// How long a paste waits for the program holding the clipboard, and how much it takes.
// People hold the key and look at the board: a holder that has not answered within a
// second is taken for one that will not.
inline constexpr std::chrono::milliseconds kPasteAnswerTime{1000};
inline constexpr std::chrono::milliseconds kPasteWholeTime{5000};

class ClipboardRead : public QObject {
public:
    enum class Outcome {
        Text,     // `text` to look for a puzzle in (an HTML table's as pastedText gives it)
        Picture,  // `picture` to read a puzzle from
        Nothing,  // it holds nothing of the kind asked
        NoAnswer, // the program holding it did not answer in time (X11)
        TooLarge, // a picture of more than kPictureMaxBytes, left unread (X11)
    };
    struct Content {
        Outcome outcome = Outcome::Nothing;
        QString text;
        PictureInput picture;
    };
    using Done = std::function<void(const Content &content)>;

    explicit ClipboardRead(QObject *parent = nullptr);

    // Reads the clipboard's (`mode` Clipboard) or the selection's text; a read under way
    // is dropped. `done` runs once: at once where Qt has the content at hand (it holds it
    // itself, or runs on any platform but X11), else from the event loop, within
    // kPasteAnswerTime of each answer the holder owes and kPasteWholeTime in all.
    void start(QClipboard::Mode mode, Done done);
    // Once start's `done` has run (from it, too): the picture the same holder offers, the
    // same way and within the same times.
    void readPicture(Done done);

private:
    QClipboard::Mode m_mode = QClipboard::Clipboard;
    QPointer<x11::SelectionRead> m_read;
};

} // namespace corvane
