// picture_decode.h: encoded picture data to pixels, refusing what is no image or too large before decoding it.
#pragma once

#include <QImage>

class QIODevice;

namespace corvane {

enum class PictureOutcome;

struct DecodedPicture {
    PictureOutcome outcome; // Read where `image` holds the pixels
    QImage image;
};

// Whether a picture of `size` is within the limits of picture_reading.h.
bool isReadableSize(QSize size);

DecodedPicture decodePicture(QIODevice &device);

} // namespace corvane
