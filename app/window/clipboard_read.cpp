// clipboard_read.cpp: Qt's clipboard where it answers at once, an X11 selection read of our own where it would wait.
#include "clipboard_read.h"

#include "pasted_text.h"
#include "picture_paste.h"
#include "puzzle_text.h"
#include "x11_selection.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QStringDecoder>

#include <utility>

namespace corvane {

namespace {

// A paste reads no more than findPuzzle does, in UTF-8 at up to 3 bytes a UTF-16 unit,
// and one more unit, so that a longer text still tells it was cut.
constexpr qsizetype kPasteBytes = 3 * static_cast<qsizetype>(kPuzzleTextReadLimit) + 4;

// The text of what the holder gave, as pastedText reads a QMimeData.
QString textOf(const x11::SelectionData &got)
{
    // Only HTML needs its markup turned into text. The bytes name their own encoding in a byte
    // order mark or charset declaration; where the declared one is unknown to Qt, UTF-8 is
    // assumed.
    if (got.target == "text/html") {
        QStringDecoder decoder(QStringConverter::encodingForHtml(got.data).value_or(QStringConverter::Utf8));
        return htmlAsText(decoder(got.data));
    }
    // An X11 STRING target is Latin-1 by convention, so decoding it as UTF-8 would garble accented
    // letters; the other plain targets are read as UTF-8.
    return got.target == "STRING" ? QString::fromLatin1(got.data) : QString::fromUtf8(got.data);
}

ClipboardRead::Outcome outcomeOf(x11::SelectionData::Outcome outcome, ClipboardRead::Outcome withData)
{
    // Only data depends on what was asked for, so the caller passes the outcome it stands for:
    // Text from start, Picture from readPicture. NoData leaves the switch and becomes Nothing.
    switch (outcome) {
    case x11::SelectionData::Outcome::Data:
        return withData;
    case x11::SelectionData::Outcome::NoAnswer:
        return ClipboardRead::Outcome::NoAnswer;
    case x11::SelectionData::Outcome::TooLarge:
        return ClipboardRead::Outcome::TooLarge;
    case x11::SelectionData::Outcome::NoData:
        break;
    }
    return ClipboardRead::Outcome::Nothing;
}

} // namespace

ClipboardRead::ClipboardRead(QObject *parent)
    : QObject(parent)
{
}

void ClipboardRead::start(QClipboard::Mode mode, Done done)
{
    // Deleting the earlier read also nulls the QPointer, so if this call takes the Qt path below,
    // readPicture sees no X11 read and takes that path too.
    delete m_read;
    m_mode = mode;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // When this program owns the content, Qt has it at hand and no other program need be asked.
    const bool ours = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (!ours) {
        const auto selection = mode == QClipboard::Selection ? x11::Selection::Primary : x11::Selection::Clipboard;
        // The callback holds its own copy of `done` and nothing of this object.
        auto read = x11::SelectionRead::start(selection, x11::textTargets(),
                                              {kPasteAnswerTime, kPasteWholeTime, kPasteBytes, true},
                                              [done](const x11::SelectionData &got) {
                                                  Content content{outcomeOf(got.outcome, Outcome::Text), {}, {}};
                                                  if (content.outcome == Outcome::Text)
                                                      content.text = textOf(got);
                                                  done(content);
                                              });
        if (read) {
            read->setParent(this);
            // The parent set above now owns the read; m_read only watches it. It is kept after the
            // text has come because readPicture asks the same holder again through it.
            m_read = read.release();
            return;
        }
    }
    // Reached for our own content or when no X11 read could start. `done` then runs before start
    // returns. A null string means no text; an empty but non-null one still counts as Text.
    const QString text = pastedText(clipboard->mimeData(mode));
    done({text.isNull() ? Outcome::Nothing : Outcome::Text, text, {}});
}

void ClipboardRead::readPicture(Done done)
{
    // A read left by start means the text came over X11; otherwise Qt is asked, with the mode
    // start stored.
    if (m_read) {
        m_read->readAgain(x11::pictureTargets(QImageReader::supportedMimeTypes()),
                          {kPasteAnswerTime, kPasteWholeTime, kPictureMaxBytes, false},
                          [done](const x11::SelectionData &got) {
                              Content content{outcomeOf(got.outcome, Outcome::Picture), {}, {}};
                              content.picture.data = got.data;
                              // An answer with no bytes is no picture, so it is reported as
                              // Nothing.
                              if (content.picture.isEmpty() && content.outcome == Outcome::Picture)
                                  content.outcome = Outcome::Nothing;
                              done(content);
                          });
        return;
    }
    Content content;
    content.picture = pictureIn(QGuiApplication::clipboard()->mimeData(m_mode));
    content.outcome = content.picture.isEmpty() ? Outcome::Nothing : Outcome::Picture;
    done(content);
}

} // namespace corvane
