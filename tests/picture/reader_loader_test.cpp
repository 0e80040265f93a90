// reader_loader_test.cpp: the reader's module loads at the first read and not before, and a missing one is said as such.
#include "drawn_grid.h"
#include "grid_looks.h"
#include "reader_loader.h"

#include <QFile>
#include <QTest>

namespace {

using namespace corvane;

// Whether a library whose file name holds `name` is mapped into this process.
bool mapped(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(name);
}

PictureInput drawnInput()
{
    PictureInput input;
    input.image = test::drawGrid(test::gridLooks().front(), 40, 1).image;
    return input;
}

} // namespace

class ReaderLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void missingModuleIsSaid_data();
    void missingModuleIsSaid();
    void moduleLoadsAtTheFirstRead();
};

void ReaderLoaderTest::missingModuleIsSaid_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addRow("no such file") << QByteArray("/nonexistent/corvane-picture-reader.so");
    QTest::addRow("a library without the entry point") << QByteArray("libz.so.1");
    QTest::addRow("not a library") << QByteArray("/proc/self/maps");
}

// First: a read of the real module below keeps it loaded for the rest of the process.
void ReaderLoaderTest::missingModuleIsSaid()
{
    QFETCH(QByteArray, path);
    qputenv("CORVANE_PICTURE_READER", path);
    const PictureReading reading = readWithReaderModule(drawnInput());
    QCOMPARE(reading.outcome, PictureOutcome::ReaderMissing);
    QCOMPARE(reading.digitCount, 0);
    QVERIFY(!mapped("libopencv_core"));
}

void ReaderLoaderTest::moduleLoadsAtTheFirstRead()
{
    // The test program links Qt and the loader, never OpenCV: up to here nothing mapped it.
    QVERIFY(!mapped("libopencv_core"));
    QVERIFY(!mapped("corvane-picture-reader"));
    qputenv("CORVANE_PICTURE_READER", READER_MODULE);
    const PictureInput input = drawnInput();
    const PictureReading reading = readWithReaderModule(input);
    QCOMPARE(reading.outcome, PictureOutcome::Read);
    QCOMPARE(test::cellsText(reading.cells), test::cellsText(test::drawGrid(test::gridLooks().front(), 40, 1).shown));
    QVERIFY(mapped("corvane-picture-reader"));
    QVERIFY(mapped("libopencv_core"));

    // Once loaded it stays, wherever the variable points now.
    qputenv("CORVANE_PICTURE_READER", "/nonexistent/corvane-picture-reader.so");
    QCOMPARE(readWithReaderModule(input).outcome, PictureOutcome::Read);
}

QTEST_MAIN(ReaderLoaderTest)
#include "reader_loader_test.moc"
