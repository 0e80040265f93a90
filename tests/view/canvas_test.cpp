// canvas_test.cpp: the canvas primitives: fills, wide segments, clipped one-line text, lasting state.
#include "canvas.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <QtTest/QtTest>

using namespace corvane;

namespace {

// The smallest rectangle around every pixel that is not pure white, grown one pixel at a time. A
// blank image gives a null rectangle, since uniting with a null one returns the other. Faint grey
// from smoothing counts as ink too.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Each comparison adds 1 or 0. Set against the area of inkBox, the count tells a solid shape from
// one with gaps.
int inkCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

// A new QImage holds undefined pixels, so it is filled first. RGB32 pixels read back as opaque,
// which lets the ink helpers compare them with qRgb(255, 255, 255).
QImage blank(int w = 40, int h = 40)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void segmentCoversBand_data();
    void segmentCoversBand();
    void fillRectLeavesRightAndBottomEdgesOut();
    void settingsOutliveOnePaint();
    void fontsAreDejaVuSansAtRoundedPixelSizes();
    void textIsClippedOneLineAndNotElided();
    void emptyTextDrawsNothing();
    void rememberedWidthsFollowTheText();
};

void CanvasTest::segmentCoversBand_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("covered");
    // QRect takes both corner points as inside it. A pen of 3 reaches one pixel beyond the line on
    // each side and past each end: x 4 to 6 and y 2 to 9, 24 pixels in all.
    QTest::newRow("vertical, 3 px") << QPoint(5, 3) << QPoint(5, 8) << 3 << QRect(QPoint(4, 2), QPoint(6, 9));
    QTest::newRow("horizontal, 3 px") << QPoint(9, 10) << QPoint(13, 10) << 3 << QRect(QPoint(8, 9), QPoint(14, 11));
    // The first row with its ends swapped must cover the same band, so direction makes no
    // difference.
    QTest::newRow("drawn upward") << QPoint(5, 8) << QPoint(5, 3) << 3 << QRect(QPoint(4, 2), QPoint(6, 9));
    // At width 1 nothing is added around the line, and both end points are drawn: 6 pixels.
    QTest::newRow("vertical, 1 px") << QPoint(5, 3) << QPoint(5, 8) << 1 << QRect(QPoint(5, 3), QPoint(5, 8));
}

void CanvasTest::segmentCoversBand()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    QFETCH(QRect, covered);
    QImage image = blank();
    CanvasState state(96);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        Canvas canvas(painter, state);
        canvas.setPenColor(Qt::black);
        canvas.setPenWidth(width);
        canvas.moveTo(from.x(), from.y());
        canvas.lineTo(to.x(), to.y());
        // Drawing a line also moves the pen to its end, where a following lineTo would start.
        QCOMPARE(canvas.penPos(), to);
    }
    QCOMPARE(inkBox(image), covered);
    // The box alone would accept a hollow or broken band; a count equal to its area means every
    // pixel in it is inked.
    QCOMPARE(inkCount(image), covered.width() * covered.height());
}

void CanvasTest::fillRectLeavesRightAndBottomEdgesOut()
{
    QImage image = blank();
    CanvasState state(96);
    QPainter painter(&image);
    Canvas canvas(painter, state);
    canvas.setBrushColor(Qt::black);
    canvas.fillRect(QRect(3, 4, 10, 6)); // Right = 13, Bottom = 10
    // The painter lives until the function returns, so it is ended by hand before the image is
    // read.
    painter.end();
    QCOMPARE(inkBox(image), QRect(QPoint(3, 4), QPoint(12, 9)));
}

void CanvasTest::settingsOutliveOnePaint()
{
    CanvasState state(96);
    QImage image = blank();
    {
        QPainter painter(&image);
        Canvas canvas(painter, state);
        canvas.setBrushColor(Qt::red);
        canvas.setFontSize(21);
        canvas.setPenWidth(3);
        canvas.setPenColor(Qt::blue);
    }
    QPainter painter(&image);
    // A second painter and canvas share nothing with the first pair but the state and the image,
    // so the values read below must have been kept in the state.
    Canvas next(painter, state);
    QCOMPARE(next.brushColor(), QColor(Qt::red));
    QCOMPARE(next.fontSize(), 21);
    QCOMPARE(next.penWidth(), 3);
    QCOMPARE(next.penColor(), QColor(Qt::blue));
}

void CanvasTest::fontsAreDejaVuSansAtRoundedPixelSizes()
{
    CanvasState state(96);
    const QFont &small = state.fontForPoints(10);
    // Points become pixels at dpi / 72: 10 * 96 / 72 = 13.3 gives 13, 21 points give exactly 28,
    // and 10 points at 120 dpi are 16.7, rounded up to 17.
    QCOMPARE(small.pixelSize(), 13);
    // QFontInfo describes the font actually matched, not the one asked for, so this fails on a
    // machine that substitutes another family.
    QCOMPARE(QFontInfo(small).family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(!QFontInfo(small).italic());
    QVERIFY(!QFontInfo(small).bold());
    QCOMPARE(state.fontForPoints(21).pixelSize(), 28);
    QCOMPARE(CanvasState(120).fontForPoints(10).pixelSize(), 17);
    // The addresses are compared, and other sizes were asked for in between, so a reference handed
    // out earlier has to stay valid as fonts are added.
    QCOMPARE(&state.fontForPoints(10), &small); // kept, not made again
}

void CanvasTest::textIsClippedOneLineAndNotElided()
{
    QImage image = blank(60, 60);
    CanvasState state(96);
    const QRect rect(20, 10, 20, 30);
    {
        QPainter painter(&image);
        Canvas canvas(painter, state);
        canvas.setFontSize(10);
        canvas.drawText(QStringLiteral("123 456 789"), rect,
                        textformat::SingleLine | textformat::Center);
    }
    const QRect ink = inkBox(image);
    // A null rectangle is never contained, so this also fails if no text was drawn at all.
    QVERIFY(rect.contains(ink));
    QVERIFY(ink.left() <= rect.left() + 1);   // cut on the left ...
    QVERIFY(ink.right() >= rect.right() - 1); // ... and on the right: centred, no ellipsis
    QVERIFY(ink.top() >= rect.top());         // top aligned
    QVERIFY(ink.bottom() < rect.top() + 15);  // one line of a 13-pixel font
}

void CanvasTest::emptyTextDrawsNothing()
{
    QImage image = blank();
    CanvasState state(96);
    {
        QPainter painter(&image);
        Canvas canvas(painter, state);
        // With a black brush, a background filled behind the empty text would show up as ink.
        canvas.setBrushColor(Qt::black);
        canvas.drawText(QString(), QRect(0, 0, 40, 40), textformat::SingleLine);
    }
    QCOMPARE(inkCount(image), 0);
}

// Widths are remembered per text and per size: one state measures texts of one length but
// different widths, the same text at two sizes, and texts handed in as raw views of one
// buffer that is overwritten in between, as the cell painter hands in the board's strings.
void CanvasTest::rememberedWidthsFollowTheText()
{
    struct Measure {
        int points;
        const char16_t *text;
    };
    // The first measure comes back after the same text at 21 points and other four-letter texts at
    // 10, so neither size nor length alone can pick the right width.
    const Measure sequence[] = {{10, u"1379"}, {10, u"WWWW"}, {10, u"iiii"}, {21, u"1379"},
                                {21, u"WWWW"}, {10, u"1379"}, {10, u"123456789"}, {21, u"7"},
                                {10, u"7"},    {21, u"iiii"}};
    CanvasState state(96);
    std::u16string storage;
    for (const Measure &m : sequence) {
        storage = m.text;
        // fromRawData copies nothing: the view reads storage directly and is good only until
        // storage changes.
        const QString view = QString::fromRawData(reinterpret_cast<const QChar *>(storage.data()),
                                                  static_cast<qsizetype>(storage.size()));
        const QString text = QString::fromStdU16String(m.text);
        // The expected width is measured afresh from a separate copy of the text, so it depends
        // neither on the remembered widths nor on storage.
        QCOMPARE(state.textWidth(m.points, view),
                 QFontMetrics(state.fontForPoints(m.points)).horizontalAdvance(text));
        // Overwrites the measured text in place at the same length. After "1379" the buffer reads
        // "WWWW", so a width remembered under a view of the buffer, not a copy, would be found for
        // the wrong text.
        storage.assign(storage.size(), u'W');
    }
}

// Creates the application object before the tests run; the fonts and their metrics need one.
QTEST_MAIN(CanvasTest)
#include "canvas_test.moc"
