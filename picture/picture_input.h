// picture_input.h: a picture as a paste, a drop or a screen grab offers it, for one read.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace corvane {

// Encoded data (a screenshot tool's image/png on the clipboard), a local file (a file
// manager's drop), or pixels (a drag from this program or a screen grab); the first that
// is set is read. Empty where it offers none.
struct PictureInput {
    QByteArray data;
    QString path;
    QImage image;

    bool isEmpty() const { return data.isEmpty() && path.isEmpty() && image.isNull(); }
};

} // namespace corvane
