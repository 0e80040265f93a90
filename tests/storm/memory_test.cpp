// memory_test.cpp: the real main window's resident memory stays flat over long runs of GET and CLR, and of resizes.
#include "Unit1.h"
#include "form_harness.h"
#include "board_text.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The control row's blocks; held here, they are lost to the program but not to a leak
// checker, and are freed after the measurement.
std::vector<char *> g_lost;

constexpr int kWarmUpRounds = 1000;
constexpr int kRounds = 10000;
constexpr long kAllowedGrowthKb = 1024;
// Repaints are what a user would see after each round; painting after every tenth round
// still paints the window a thousand times per run.
constexpr int kPaintEvery = 10;

// Resident set size in kB, from the kernel's own accounting.
long residentKb()
{
    // Freed heap blocks are handed back first, so that the figure counts what is still
    // allocated rather than what the allocator happens to keep.
    malloc_trim(0);
    // /proc files report no size, so they are read whole rather than line by line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    qFatal("no VmRSS in /proc/self/status");
}

QPushButton &button(TForm1 &form, const char *name)
{
    return *corvane::testing::control<QPushButton>(form, name);
}

// Sizes from nothing at all to past both caps, so that every resize changes the cell
// size; one in eight is cut back to the caps.
constexpr std::array<QSize, 8> kSizes{QSize(0, 0),     QSize(579, 430), QSize(1300, 1100),
                                      QSize(150, 40),  QSize(700, 600), QSize(320, 480),
                                      QSize(300, 300), QSize(800, 650)};

} // namespace

using Round = std::function<void(TForm1 &, int)>;
Q_DECLARE_METATYPE(Round)

class MemoryTest : public QObject {
    Q_OBJECT

private slots:
    void residentMemoryStaysFlat_data();
    void residentMemoryStaysFlat();
};

void MemoryTest::residentMemoryStaysFlat_data()
{
    QTest::addColumn<Round>("round");
    QTest::addColumn<bool>("flat");
    // The sample puzzle typed in, two layers of GET, then CLR. The buttons' signals go
    // out as a click sends them; a real click would also repaint the whole window at once
    // for the button's pressed look, ten times as often as the rounds here repaint.
    QTest::newRow("GET and CLR") << Round([](TForm1 &form, int) {
        corvane::test::loadCells(form.board(), corvane::test::kPuzzle);
        emit button(form, "hojo").clicked();
        emit button(form, "hojo").clicked();
        emit button(form, "Button5").clicked();
    }) << true;
    // With the puzzle's candidates on the board, which every repaint draws.
    QTest::newRow("resizes") << Round([](TForm1 &form, int i) {
        if (i == 0) {
            corvane::test::loadCells(form.board(), corvane::test::kPuzzle);
            emit button(form, "hojo").clicked();
        }
        form.resize(kSizes[std::size_t(i) % kSizes.size()]);
    }) << true;
    // The measurement itself: a round that loses 200 bytes, written to so that they are
    // resident, must show, or a flat figure above would mean nothing.
    QTest::newRow("a leak of 200 bytes a round shows") << Round([](TForm1 &form, int i) {
        form.resize(kSizes[std::size_t(i) % kSizes.size()]);
        g_lost.push_back(new char[200]);
        std::fill_n(g_lost.back(), 200, char(i));
    }) << false;
}

void MemoryTest::residentMemoryStaysFlat()
{
    QFETCH(Round, round);
    QFETCH(bool, flat);
    auto form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    auto run = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            round(*form, i);
            if (i % kPaintEvery == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    };
    // Fonts, glyph caches and the backing store reach their working size first.
    run(0, kWarmUpRounds);
    const long before = residentKb();
    run(kWarmUpRounds, kRounds);
    const long after = residentKb();
    qInfo("resident memory %ld kB before, %ld kB after %d rounds: %+ld kB", before, after, kRounds,
          after - before);
    QCOMPARE(after - before < kAllowedGrowthKb, flat);
    for (char *block : g_lost)
        delete[] block;
    g_lost.clear();
}

QTEST_MAIN(MemoryTest)
#include "memory_test.moc"
