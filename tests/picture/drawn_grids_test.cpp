// drawn_grids_test.cpp: every drawn look at cell sizes 20 to 120, device scales 1 to 2, scaled and as JPEG, read cell by cell.
#include "drawn_grid.h"
#include "grid_looks.h"
#include "picture_reading.h"

#include <QElapsedTimer>
#include <QTest>

#include <map>

using namespace corvane;
using namespace corvane::test;

namespace {

// What a picture becomes before it is read: as drawn, scaled, or through JPEG.
struct Copy {
    const char *name;
    double factor;   // 1: not scaled
    int jpegQuality; // 0: not compressed
};

// Cell sides and device scales each look is drawn at.
struct Size {
    int cellSide;
    double scale;
};

// Cells are read from 20 pixels a side up: no picture is scaled below that.
constexpr double kSmallestCell = 20;
// Sides in device pixels run from 20 * 1 = 20 to 90 * 1.5 = 135. Only the 20 pixel size falls
// under kSmallestCell when scaled by 0.8 (to 16), so that one pairing is dropped and a look gets 7
// * 4 - 1 = 27 pictures.
constexpr Size kSizes[] = {{20, 1}, {28, 1.5}, {36, 1}, {48, 2}, {64, 1}, {90, 1.5}, {120, 1}};
constexpr Copy kCopies[] = {{"as drawn", 1, 0}, {"scaled 0.8", 0.8, 0}, {"scaled 1.3", 1.3, 0}, {"JPEG 75", 1, 75}};

// The cells that differ, as "r3c5 read 8, shows 3".
QStringList differences(const PuzzleCells &read, const PuzzleCells &shown)
{
    QStringList found;
    for (int i = 0; i < 81; ++i)
        if (read[static_cast<std::size_t>(i)] != shown[static_cast<std::size_t>(i)])
            found << QStringLiteral("r%1c%2 read %3, shows %4")
                         .arg(i / 9 + 1)
                         .arg(i % 9 + 1)
                         .arg(read[static_cast<std::size_t>(i)])
                         .arg(shown[static_cast<std::size_t>(i)]);
    // Rows and columns count from 1: index 22 is r3c5, as 22 / 9 = 2 and 22 % 9 = 4. A cell
    // without a large digit prints as 0. An empty list means that the two agree in all 81 cells.
    return found;
}

// Sums for one look over its sizes and copies. Cells are counted for refused pictures too, so
// cellsRight can grow while exact does not.
struct Tally {
    int pictures = 0;
    int exact = 0;
    int cellsRight = 0;
    int cellsWrong = 0;
    qint64 milliseconds = 0;
};

} // namespace

class DrawnGridsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCellReads_data();
    void everyCellReads();
    void cleanupTestCase();

private:
    // Keyed by the look's name, so two looks of the same name would share one tally. The map's
    // order is the order of the final report.
    std::map<QString, Tally> m_tallies;
};

void DrawnGridsTest::initTestCase()
{
    // Training is timed apart from the pictures.
    QElapsedTimer timer;
    timer.start();
    readPicture(QImage(1, 1, QImage::Format_RGB32));
    qInfo("first read, training included: %lld ms", timer.elapsed());
}

void DrawnGridsTest::everyCellReads_data()
{
    // Types and order here must match what each row streams in below, and the names must match the
    // QFETCH calls. Look and copy travel as indices into their tables.
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("cellSide");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("copy");
    for (int look = 0; look < static_cast<int>(gridLooks().size()); ++look)
        for (const Size &size : kSizes)
            for (int copy = 0; copy < static_cast<int>(std::size(kCopies)); ++copy)
                if (size.cellSide * size.scale * kCopies[copy].factor >= kSmallestCell)
                    QTest::addRow("%s, %d px at %.1fx, %s", gridLooks()[static_cast<std::size_t>(look)].name,
                                  size.cellSide, size.scale, kCopies[copy].name)
                        << look << size.cellSide << size.scale << copy;
}

void DrawnGridsTest::everyCellReads()
{
    QFETCH(int, look);
    QFETCH(int, cellSide);
    QFETCH(double, scale);
    QFETCH(int, copy);
    const DrawnGrid drawn = drawGrid(gridLooks()[static_cast<std::size_t>(look)], cellSide, scale);
    const Copy &how = kCopies[copy];
    // Scaling comes before compression, so an entry with both set would get JPEG artefacts at its
    // final size.
    QImage picture = how.factor != 1 ? scaled(drawn.image, how.factor) : drawn.image;
    if (how.jpegQuality > 0)
        picture = jpegCopy(picture, how.jpegQuality);

    QElapsedTimer timer;
    timer.start();
    const PictureReading reading = readPicture(picture);
    Tally &tally = m_tallies[QString::fromLatin1(gridLooks()[static_cast<std::size_t>(look)].name)];
    // Drawing, scaling and compressing happen before the timer starts, so they are not in this
    // sum. Each reading adds whole milliseconds, fractions cut off.
    tally.milliseconds += timer.elapsed();
    ++tally.pictures;
    const QStringList wrong = differences(reading.cells, drawn.shown);
    tally.exact += reading.outcome == PictureOutcome::Read && wrong.isEmpty() ? 1 : 0;
    tally.cellsWrong += static_cast<int>(wrong.size());
    tally.cellsRight += 81 - static_cast<int>(wrong.size());

    // QVERIFY2 returns from the function when it fails, so the tally has to be complete before
    // this line or failed pictures would be missing from the report.
    QVERIFY2(reading.outcome == PictureOutcome::Read && wrong.isEmpty(),
             qPrintable(QStringLiteral("outcome %1; %2 | read %3")
                            .arg(static_cast<int>(reading.outcome))
                            .arg(wrong.join(QStringLiteral("; ")), cellsText(reading.cells))));
}

void DrawnGridsTest::cleanupTestCase()
{
    // Looks appear here once a picture of theirs was read, so a run of selected rows reports just
    // those looks.
    for (const auto &[look, tally] : m_tallies)
        qInfo("%-14s %3d pictures, %3d exact, cells %5d right %4d wrong, %5.1f ms a picture", qPrintable(look),
              tally.pictures, tally.exact, tally.cellsRight, tally.cellsWrong,
              static_cast<double>(tally.milliseconds) / std::max(1, tally.pictures));
}

QTEST_MAIN(DrawnGridsTest)
#include "drawn_grids_test.moc"
