// picture_read_bench.cpp: the time to read a puzzle from full-screen screenshots (1920 x 1080 at scale 1, 3840 x 2160 at scale 2), the digit reader's training, and the memory each adds.
#include "drawn_grid.h"
#include "font_digits.h"
#include "grid_looks.h"
#include "picture_reading.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

using namespace corvane;
using namespace corvane::test;

namespace {

// A desktop of `size` device pixels at `scale`: a page of text on the left, and the
// drawn puzzle at 32 logical pixels a cell in a window on the right.
QImage screenshot(QSize size, double scale)
{
    QImage screen(size, QImage::Format_RGB32);
    screen.fill(QColor(0x2e, 0x34, 0x40));
    QPainter painter(&screen);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(14 * scale));
    painter.setFont(font);
    for (int line = 0; line * 20 * scale < size.height() / 2; ++line)
        painter.drawText(QPointF(10 * scale, (line + 1) * 20 * scale),
                         QStringLiteral("A line of text on a page beside the puzzle, 5 3 7 6 1 9 8 %1").arg(line));
    painter.drawImage(QPoint(size.width() / 2, size.height() / 8), drawGrid(gridLooks().front(), 32, scale).image);
    return screen;
}

long maxResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_TrainOnInstalledFonts(benchmark::State &state)
{
    const std::vector<QFont> faces = trainingFaces();
    for (auto _ : state) {
        std::size_t samples = 0;
        for (const QFont &face : faces)
            for (const int side : {64, 24})
                samples += faceDigits(face, side).size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["faces"] = static_cast<double>(faces.size());
    state.counters["samples kept"] = static_cast<double>(fontTrainedClassifier().size());
}

void readScreenshot(benchmark::State &state, QSize size, double scale)
{
    const QImage screen = screenshot(size, scale);
    fontTrainedClassifier();
    const long before = maxResidentKiB();
    int digits = 0;
    for (auto _ : state)
        digits = readPicture(screen).digitCount;
    state.counters["digits"] = digits;
    state.counters["peak KiB added"] = static_cast<double>(maxResidentKiB() - before);
}

void BM_Read1920x1080(benchmark::State &state)
{
    readScreenshot(state, {1920, 1080}, 1);
}

void BM_Read3840x2160(benchmark::State &state)
{
    readScreenshot(state, {3840, 2160}, 2);
}

BENCHMARK(BM_TrainOnInstalledFonts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Read1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read3840x2160)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application; no display does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const long start = maxResidentKiB();
    fontTrainedClassifier();
    std::printf("resident after training: %ld KiB more than before\n", maxResidentKiB() - start);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
