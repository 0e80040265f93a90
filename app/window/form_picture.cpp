// form_picture.cpp: TForm1's commands that read a puzzle from a picture: a paste's or a drop's image, and the screen beside the window.
#include "Unit1.h"

#include "pasted_text.h"
#include "picture_paste.h"
#include "screen_picture.h"
#include "screenshot_portal.h"

#include <QGuiApplication>
#include <QMimeData>

using namespace corvane;

void TForm1::DropData(const QMimeData *data)
{
    const QString text = pastedText(data);
    if (findPastedPuzzle(text).outcome != PuzzleTextOutcome::Found && readPictureIn(data))
        return;
    pasteText(text, false);
}

bool TForm1::readPictureIn(const QMimeData *data)
{
    PictureInput input = pictureIn(data);
    if (input.isEmpty())
        return false;
    readPicture(std::move(input), false);
    return true;
}

void TForm1::readPicture(PictureInput input, bool fromScreen)
{
    m_pictureRead->start(std::move(input),
                         [this, fromScreen](const PictureReading &reading) { pictureRead(reading, fromScreen); });
}

void TForm1::ReadScreen()
{
    // On Wayland no program reads the screen. On X11 the root window may have no pixels
    // either (XWayland run rootless, as GNOME's Wayland session runs it): the desktop
    // takes the screenshot in both.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        const QImage screen = screenBeside(frameGeometry());
        if (!screen.isNull()) {
            PictureInput input;
            input.image = screen;
            readPicture(std::move(input), true);
            return;
        }
    }
    askPortal();
}

void TForm1::askPortal()
{
    if (!m_portal)
        m_portal = new ScreenshotPortal(this);
    m_portal->start([this](ScreenshotPortal::Outcome outcome, const QString &path) {
        if (outcome == ScreenshotPortal::Outcome::Picture) {
            PictureInput input;
            input.path = path;
            readPicture(std::move(input), true);
            return;
        }
        showStatus({outcome == ScreenshotPortal::Outcome::Cancelled ? StatusEvent::Kind::ScreenCancelled
                                                                    : StatusEvent::Kind::ScreenUnreadable});
    });
}

void TForm1::pictureRead(const PictureReading &reading, bool fromScreen)
{
    if (reading.outcome == PictureOutcome::Read) {
        session().load(reading.cells);
        showBoard();
    }
    showStatus(pictureEvent(reading, fromScreen));
}
