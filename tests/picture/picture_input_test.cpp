// picture_input_test.cpp: what the reader says of data that is no Sudoku picture: no image, a cut PNG, too large, no grid, the wrong grid.
#include "drawn_grid.h"
#include "grid_looks.h"
#include "picture_reading.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace corvane;
using namespace corvane::test;

namespace {

// The buffer writes straight into `data`, which therefore holds the whole encoded file once save()
// returns.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

// PNG's chunk checksum, CRC-32 of the type and the data.
quint32 crc32(const QByteArray &bytes)
{
    // A decoder rejects a header chunk with a wrong checksum, so without a correct one the
    // oversized headers would count as broken data and never reach the size check.
    quint32 crc = 0xffffffffU;
    for (const char c : bytes) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
        // flip the upper 24 bits too.
        crc ^= static_cast<quint8>(c);
        // Bits go through lowest first. 0U - (crc & 1U) is all ones when the bit about to be
        // shifted out is set and zero otherwise, so the polynomial is applied just for set bits.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 20000 is 0x4e20 and becomes 00 00 4e 20.
// Shifting gives the same bytes on any host, and the explicit length keeps the zero bytes, at
// which a plain string constructor would stop.
QByteArray bigEndian(quint32 value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    return QByteArray(bytes, 4);
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    // The length counts the data alone, without the four letters of the type, while the checksum
    // covers both. An empty chunk such as IEND still has a length of 0 and a checksum over its
    // type.
    return bigEndian(static_cast<quint32>(data.size())) + typed + bigEndian(crc32(typed));
}

// A PNG whose header says `width` x `height` grey pixels and whose image data holds none
// of them: decoding it fails, so only a check of the header's size tells it is too large.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // 4 + 4 + 5 = 13 bytes, the fixed size of an IHDR chunk. The 5 must be given because the
    // literal contains zero bytes.
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\x08\x00\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8))
        + chunk("IEND", {});
}

// A lined grid of `cells` x `cells`, with a digit in every other cell.
QImage squareGrid(int cells)
{
    constexpr int kSide = 40;
    // A margin of 20 on each side and one pixel for the closing line: for 9 cells the side is 401,
    // and the last line lies at 380 with 20 pixels after it.
    QImage image(cells * kSide + 41, cells * kSide + 41, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    painter.setFont(font);
    for (int k = 0; k <= cells; ++k) {
        painter.drawLine(20 + k * kSide, 20, 20 + k * kSide, 20 + cells * kSide);
        painter.drawLine(20, 20 + k * kSide, 20 + cells * kSide, 20 + k * kSide);
    }
    // The step of 2 leaves odd indices empty, which gridWithLetter relies on. On 9 x 9, i % 9 is
    // the column, so a column repeats one digit; the picture is a grid to read, not a valid
    // Sudoku.
    for (int i = 0; i < cells * cells; i += 2)
        painter.drawText(QRect(20 + (i % cells) * kSide, 20 + (i / cells) * kSide, kSide, kSide), Qt::AlignCenter,
                         QString::number(i % 9 + 1));
    return image;
}

// The 9 x 9 grid with a large letter in one of its empty cells.
QImage gridWithLetter(const QString &letter)
{
    QImage image = squareGrid(9);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    painter.setFont(font);
    // Row 0, column 1 is index 1, an odd one, so the letter does not land on a digit.
    painter.drawText(QRect(20 + 40, 20, 40, 40), Qt::AlignCenter, letter);
    return image;
}

// A page of text and a photo-like gradient, and no grid.
QImage pageWithoutGrid()
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QLinearGradient gradient(0, 300, 800, 600);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(QRect(0, 300, 800, 300), gradient);
    painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    // Baselines run from 30 to 264, clear of the gradient that starts at 300. The lines are full
    // of digits, so finding digits must not be enough to report a grid.
    for (int line = 0; line < 10; ++line)
        painter.drawText(20, 30 + line * 26, QStringLiteral("Line %1: 5 3 7 6 1 9 5 9 8 6 8 6 3 4 8 3 1 7 2 6").arg(line));
    return image;
}

} // namespace

class PictureInputTest : public QObject {
    Q_OBJECT
private slots:
    void dataIsRefusedWithItsReason_data();
    void dataIsRefusedWithItsReason();
    void imagesAreRefusedWithTheirReason_data();
    void imagesAreRefusedWithTheirReason();
    void aFileReadsAsItsData();
};

void PictureInputTest::dataIsRefusedWithItsReason_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<PictureOutcome>("outcome");
    // The readable picture from which the cut and padded rows below are made; its own row at the
    // end shows that it reads when left alone.
    const QByteArray png = encoded(drawGrid(gridLooks().front(), 40, 1).image, "PNG");
    QTest::newRow("nothing") << QByteArray() << PictureOutcome::NotAnImage;
    QTest::newRow("text") << QByteArray("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79")
                          << PictureOutcome::NotAnImage;
    QTest::newRow("PNG signature alone") << png.left(8) << PictureOutcome::NotAnImage;
    // The header survives the cut but part of the pixels is gone, so a partly decoded picture must
    // not be accepted.
    QTest::newRow("PNG cut in half") << png.left(png.size() / 2) << PictureOutcome::NotAnImage;
    QTest::newRow("PNG header of 20000 x 20000") << pngHeaderOnly(20000, 20000) << PictureOutcome::TooLarge;
    // Just 16385 pixels in all, so this row tests the limit on a side and not the one on the pixel
    // count.
    QTest::newRow("PNG header of 16385 x 1") << pngHeaderOnly(16385, 1) << PictureOutcome::TooLarge;
    // Refused by its length, before a byte is decoded; one byte less would be decoded.
    QTest::newRow("PNG of a Sudoku padded beyond the data limit")
        << png + QByteArray(kPictureMaxBytes - png.size() + 1, '\0') << PictureOutcome::DataTooLarge;
    // Exactly kPictureMaxBytes long, so the limit itself is still allowed, and the zeros after the
    // PNG's end chunk must not disturb decoding.
    QTest::newRow("PNG of a Sudoku padded up to the data limit")
        << png + QByteArray(kPictureMaxBytes - png.size(), '\0') << PictureOutcome::Read;
    QTest::newRow("PNG of 1 x 1") << encoded(QImage(1, 1, QImage::Format_RGB32), "PNG") << PictureOutcome::NoGrid;
    QTest::newRow("PNG of a page without grid") << encoded(pageWithoutGrid(), "PNG") << PictureOutcome::NoGrid;
    // One cell fewer than nine a side here and one more in the next row: a regular lattice with
    // digits is refused when its count is wrong.
    QTest::newRow("PNG of an 8 x 8 grid") << encoded(squareGrid(8), "PNG") << PictureOutcome::NoGrid;
    QTest::newRow("JPEG of a 10 x 10 grid") << encoded(squareGrid(10), "JPG") << PictureOutcome::NoGrid;
    QTest::newRow("PNG of a Sudoku") << png << PictureOutcome::Read;
}

void PictureInputTest::dataIsRefusedWithItsReason()
{
    QFETCH(QByteArray, data);
    QFETCH(PictureOutcome, outcome);
    const PictureReading reading = readPictureData(data);
    QCOMPARE(reading.outcome, outcome);
    if (outcome != PictureOutcome::Read) {
        // A refusal must not carry a half-read board: no digits counted and all cells 0.
        QCOMPARE(reading.digitCount, 0);
        QVERIFY(std::all_of(reading.cells.begin(), reading.cells.end(), [](std::uint8_t v) { return v == 0; }));
    }
}

void PictureInputTest::imagesAreRefusedWithTheirReason_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<PictureOutcome>("outcome");
    QTest::newRow("null") << QImage() << PictureOutcome::NotAnImage;
    QTest::newRow("1 x 1") << QImage(1, 1, QImage::Format_ARGB32) << PictureOutcome::NoGrid;
    // Format_Mono takes one bit a pixel, which keeps these oversized images cheap: the 9000 x 8000
    // one below needs about 9 MB instead of 288 MB at 32 bits.
    QTest::newRow("wider than the limit") << QImage(kPictureMaxSide + 1, 2, QImage::Format_Mono)
                                          << PictureOutcome::TooLarge;
    QTest::newRow("more pixels than the limit") << QImage(9000, 8000, QImage::Format_Mono) << PictureOutcome::TooLarge;
    QTest::newRow("9 x 9 lines, no digits") << squareGrid(9).copy(0, 0, 9 * 40 + 41, 9 * 40 + 41)
                                            << PictureOutcome::Read;
    // Marks far from every digit; a B or an S is as near an 8 or a 5 as print of them.
    QTest::newRow("9 x 9 with an L") << gridWithLetter(QStringLiteral("L")) << PictureOutcome::UnreadableCells;
    QTest::newRow("9 x 9 with a C") << gridWithLetter(QStringLiteral("C")) << PictureOutcome::UnreadableCells;
}

void PictureInputTest::imagesAreRefusedWithTheirReason()
{
    QFETCH(QImage, image);
    QFETCH(PictureOutcome, outcome);
    QCOMPARE(readPicture(image).outcome, outcome);
}

void PictureInputTest::aFileReadsAsItsData()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const DrawnGrid drawn = drawGrid(gridLooks().front(), 36, 1);
    const QString path = dir.filePath(QStringLiteral("grid.png"));
    // The format follows from the suffix. PNG is lossless, so the file holds the pixels that were
    // drawn and the cells can be compared exactly.
    QVERIFY(drawn.image.save(path));
    const PictureReading reading = readPictureFile(path);
    QCOMPARE(reading.outcome, PictureOutcome::Read);
    QVERIFY(reading.cells == drawn.shown);
    // A file that cannot be opened gives the same outcome as data that cannot be decoded.
    QCOMPARE(readPictureFile(dir.filePath(QStringLiteral("missing.png"))).outcome, PictureOutcome::NotAnImage);
}

QTEST_MAIN(PictureInputTest)
#include "picture_input_test.moc"
