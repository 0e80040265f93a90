// read_picture.cpp: prints what the reader reads in each picture file given, for the tests that take pictures of other programs: the outcome's number, then the 81 cells ('.' empty).
#include "picture_reading.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Training draws the installed fonts' digits: a GUI application, no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const corvane::PictureReading reading = corvane::readPictureFile(QString::fromLocal8Bit(argv[i]));
        std::printf("%d ", static_cast<int>(reading.outcome));
        for (const std::uint8_t v : reading.cells)
            std::putchar(v == 0 ? '.' : static_cast<char>('0' + v));
        std::putchar('\n');
    }
    return 0;
}
