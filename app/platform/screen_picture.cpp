// screen_picture.cpp: QScreen::grabWindow of the root window, screen by screen.
#include "screen_picture.h"

#include "qt_xcb.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace corvane {

namespace {

// A logical rectangle of the desktop in the device pixels of a picture whose origin is
// the desktop's top-left; X11 scales every screen alike.
QRect inDevicePixels(const QRect &logical, QPoint origin, qreal ratio)
{
    const QPointF topLeft = QPointF(logical.topLeft() - origin) * ratio;
    return QRectF(topLeft, QSizeF(logical.size()) * ratio).toAlignedRect();
}

// A rootless X server (XWayland under a Wayland compositor, as GNOME's session runs it)
// keeps no pixels in its root window: a read of one fails there (BadMatch), where Qt's
// copy of the root gives a black picture instead of none.
bool rootHasPixels()
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return false;
    xcb_generic_error_t *error = nullptr;
    const x11::Reply<xcb_get_image_reply_t> pixel(xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, 1, 1, ~0U), &error));
    std::free(error);
    return pixel != nullptr;
}

} // namespace

QImage screenBeside(const QRect &window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !rootHasPixels())
        return {};
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const QRect desktop = primary->virtualGeometry();
    const qreal ratio = primary->devicePixelRatio();
    QImage picture((QSizeF(desktop.size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QPainter painter(&picture);
    bool grabbed = false;
    for (QScreen *screen : primary->virtualSiblings()) {
        const QPixmap pixels = screen->grabWindow(0);
        if (pixels.isNull())
            continue;
        // Device pixels as they are: the painter draws an image of a higher ratio smaller.
        QImage image = pixels.toImage();
        image.setDevicePixelRatio(1);
        painter.drawImage(inDevicePixels(screen->geometry(), desktop.topLeft(), ratio).topLeft(), image);
        grabbed = true;
    }
    painter.fillRect(inDevicePixels(window, desktop.topLeft(), ratio), Qt::gray);
    painter.end();
    return grabbed ? picture : QImage();
}

} // namespace corvane
