// picture_decode.cpp: QImageReader, asked for the size first.
#include "picture_decode.h"

#include "picture_reading.h"

#include <QImageReader>

namespace corvane {

bool isReadableSize(QSize size)
{
    return size.width() <= kPictureMaxSide && size.height() <= kPictureMaxSide
        && qint64{size.width()} * size.height() <= kPictureMaxPixels;
}

DecodedPicture decodePicture(QIODevice &device)
{
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return {PictureOutcome::NotAnImage, {}};
    // Every format Qt reads by default tells its size in its header; where a plugin
    // does not, the reader's own allocation limit still holds.
    const QSize size = reader.size();
    if (size.isValid() && !isReadableSize(size))
        return {PictureOutcome::TooLarge, {}};
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {PictureOutcome::NotAnImage, {}};
    if (!isReadableSize(image.size()))
        return {PictureOutcome::TooLarge, {}};
    return {PictureOutcome::Read, std::move(image)};
}

} // namespace corvane
