// picture_reading.h: a Sudoku puzzle read from a picture: its 81 cells, or why none was read.
#pragma once

#include "puzzle_text.h"

#include <QRect>

class QByteArray;
class QImage;
class QIODevice;
class QString;

namespace corvane {

// Pictures larger than this are refused before their pixels are decoded: a screenshot of
// three 4K monitors side by side is 25 million pixels; 20000 x 20000 would be 1.6 GB.
inline constexpr qint64 kPictureMaxPixels = qint64{64} << 20;
inline constexpr int kPictureMaxSide = 16384;
// Encoded data larger than this is refused unread: a 64-megapixel PNG of a screen
// compresses to a fraction of it.
inline constexpr qint64 kPictureMaxBytes = qint64{64} << 20;

enum class PictureOutcome {
    Read,            // cells holds the puzzle
    NotAnImage,      // no image format reads the data, or the image is empty
    TooLarge,        // wider, taller or of more pixels than the limits above
    NoGrid,          // no 9 x 9 grid of cell-sized squares
    UnreadableCells, // a grid, but `unreadable` of its cells hold a large mark that is no digit
    ReaderMissing,   // the reader's module is not installed (reader_loader.h)
    DataTooLarge,    // encoded data (a file, a paste) of more than kPictureMaxBytes
};

struct PictureReading {
    PictureOutcome outcome = PictureOutcome::NotAnImage;
    PuzzleCells cells{};  // Read: every large digit; a cell of small print or nothing is 0
    int digitCount = 0;   // Read: how many cells hold a digit
    int unreadable = 0;   // UnreadableCells: how many cells could not be read
    QRect grid;           // Read, UnreadableCells: the grid's cells, in the picture's pixels
};

// Reads the largest 9 x 9 grid in the picture. The first call trains the digit reader on
// the fonts installed (some tenths of a second); it needs a QGuiApplication, and may run
// on any thread. Calls may run on several threads at once.
PictureReading readPicture(const QImage &image);
// The same for encoded data (PNG, JPEG and whatever Qt's image plugins read), or a file;
// a picture's size is checked from its header, before its pixels are decoded, and the
// data's before that.
PictureReading readPicture(QIODevice &device);
PictureReading readPictureData(const QByteArray &data);
PictureReading readPictureFile(const QString &path);

} // namespace corvane
