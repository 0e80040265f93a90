// clipboard_read.cpp: Qt's clipboard where it answers at once, an X11 selection read of our own where it would wait.
#include "clipboard_read.h"

#include "pasted_text.h"
#include "puzzle_text.h"
#include "x11_selection.h"

#include <QGuiApplication>
#include <QMimeData>

#include <utility>

namespace corvane {

namespace {

// A paste reads no more than findPuzzle does, in UTF-8 at up to 3 bytes a UTF-16 unit,
// and one more unit, so that a longer text still tells it was cut.
constexpr qsizetype kPasteBytes = 3 * static_cast<qsizetype>(kPuzzleTextReadLimit) + 4;

} // namespace

ClipboardRead::ClipboardRead(QObject *parent)
    : QObject(parent)
{
}

void ClipboardRead::start(QClipboard::Mode mode, Done done)
{
    delete m_read;
    QClipboard *clipboard = QGuiApplication::clipboard();
    const bool ours = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (!ours) {
        const auto selection = mode == QClipboard::Selection ? x11::Selection::Primary : x11::Selection::Clipboard;
        auto read = x11::SelectionRead::start(
            selection, {kPasteAnswerTime, kPasteWholeTime, kPasteBytes},
            [this, done](const x11::SelectionText &got) {
                // Its last act: it goes once the event loop is back.
                std::exchange(m_read, nullptr)->deleteLater();
                switch (got.outcome) {
                case x11::SelectionText::Outcome::Text:
                    done(Outcome::Text, got.text);
                    break;
                case x11::SelectionText::Outcome::Html:
                    done(Outcome::Text, htmlAsText(got.text));
                    break;
                case x11::SelectionText::Outcome::NoText:
                    done(Outcome::NoText, {});
                    break;
                case x11::SelectionText::Outcome::NoAnswer:
                    done(Outcome::NoAnswer, {});
                    break;
                }
            });
        if (read) {
            read->setParent(this);
            m_read = read.release();
            return;
        }
    }
    const QString text = pastedText(clipboard->mimeData(mode));
    done(text.isNull() ? Outcome::NoText : Outcome::Text, text);
}

} // namespace corvane
