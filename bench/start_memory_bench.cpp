// start_memory_bench.cpp: start-up time and resident memory of Corvane against a bare Qt window, what the first picture read adds, and memory over GET/CLR cycles.
#include "bench_options.h"
#include "board_text.h"
// Qt's headers before Xlib's (through the harness's): Xlib's macros break Qt's.
#include "form_layout.h"

#include "board_on_screen.h"
#include "launch.h"
#include "process.h"
#include "temp_file.h"
#include "wait_until.h"
#include "x_input.h"
#include "x_probe.h"
#include "x_session.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// A virtual screen taller than 1200 pixels: Corvane opens at its largest size.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1440;

struct Sample {
    double startMs = 0;
    double paintMs = 0;
    Resident resident;
};

// Starts the program, times it to its viewable window and to the window's contents on
// screen, reads its memory one second later.
Sample startOnce(const e2e::XSession &session, const std::vector<std::string> &argv)
{
    const auto started = Clock::now();
    e2e::Process process = session.launch(argv);
    const auto shown = waitViewable(session.display(), process.pid(), 20s);
    if (!shown)
        throw std::runtime_error(argv[0] + " showed no window");
    // Every program here paints its whole window in one go, and none paints its middle
    // black, so that pixel tells when the first paint reached the screen.
    const e2e::Rect client = e2e::clientGeometry(session.display(), shown->window);
    const auto painted = waitPainted(session.display(), client.x + client.width / 2,
                                     client.y + client.height / 2, 20s);
    if (!painted)
        throw std::runtime_error(argv[0] + " painted nothing");
    Sample sample;
    sample.startMs = millisecondsBetween(started, shown->seen);
    sample.paintMs = millisecondsBetween(started, *painted);
    std::this_thread::sleep_until(shown->seen + 1s);
    sample.resident = residentOf(process.pid());
    process.stop();
    // Let the window manager forget the window before the next start.
    std::this_thread::sleep_for(200ms);
    return sample;
}

e2e::Rect clientOfFirstStart(const e2e::XSession &session, const std::vector<std::string> &argv)
{
    e2e::Process process = session.launch(argv);
    const auto shown = waitViewable(session.display(), process.pid(), 20s);
    if (!shown)
        throw std::runtime_error(argv[0] + " showed no window");
    waitIdle(process.pid(), 300ms, 5s);
    const e2e::Rect client = e2e::clientGeometry(session.display(), shown->window);
    process.stop();
    std::this_thread::sleep_for(200ms);
    return client;
}

double mib(long kib)
{
    return kib / 1024.0;
}

// Each program's samples: start to viewable and to painted window (ms), resident and
// anonymous memory (MB).
struct Series {
    std::vector<double> startMs, paintMs, residentMb, anonMb;
};

void reportStarts(int runs, const e2e::XSession &session,
                  const std::vector<std::vector<std::string>> &programs)
{
    std::vector<Series> series(programs.size());
    for (int i = 0; i < runs; ++i) {
        // Alternated, and the first one rotating from round to round, so that a load that
        // comes and goes meets all alike.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t p = (k + i) % programs.size();
            const Sample s = startOnce(session, programs[p]);
            series[p].startMs.push_back(s.startMs);
            series[p].paintMs.push_back(s.paintMs);
            series[p].residentMb.push_back(mib(s.resident.totalKiB));
            series[p].anonMb.push_back(mib(s.resident.anonKiB));
        }
    }
    const std::string title = "window, " + std::to_string(runs) + " alternated runs each";
    std::printf("%-44s %10s %10s %10s %8s %8s\n", title.c_str(), "Corvane", "bare", "bare+text",
                "/ bare", "/ +text");
    const auto row = [&](const char *what, std::vector<double> Series::*field, const char *unit,
                         const char *limit) {
        const double c = median(series[0].*field);
        const double b = median(series[1].*field);
        const double t = median(series[2].*field);
        std::printf("%-44s %7.1f %-2s %7.1f %-2s %7.1f %-2s %8.2f %8.2f  %s\n", what, c, unit, b,
                    unit, t, unit, c / b, c / t, limit);
    };
    row("start to viewable window, median", &Series::startMs, "ms", "(limit 1.2 to bare)");
    row("start to painted window, median", &Series::paintMs, "ms", "");
    row("resident memory 1 s after, median", &Series::residentMb, "MB", "(limit 1.2 to bare)");
    row("  of it anonymous (heap, private), median", &Series::anonMb, "MB", "");
}

// A Corvane started and idle, its window viewable.
struct Started {
    e2e::Process process;
    Window window = 0;
};

Started startIdle(const e2e::XSession &session, const std::vector<std::string> &corvane)
{
    Started started{session.launch(corvane)};
    const auto shown = waitViewable(session.display(), started.process.pid(), 20s);
    if (!shown)
        throw std::runtime_error("Corvane showed no window");
    waitIdle(started.process.pid(), 300ms, 5s);
    started.window = shown->window;
    return started;
}

void reportCycles(int cycles, const e2e::XSession &session, const std::vector<std::string> &corvane)
{
    Started corvaneStarted = startIdle(session, corvane);
    e2e::Process &process = corvaneStarted.process;
    const e2e::Rect client = e2e::clientGeometry(session.display(), corvaneStarted.window);
    // The buttons sit in the left bar at its top-left corner, at 96 dpi in device pixels.
    const QPoint get = kGetButtonRect.center();
    const QPoint clr = kClrButtonRect.center();
    e2e::XInput input(session.display());
    const auto cycle = [&] {
        input.click(client.x + get.x(), client.y + get.y());
        input.click(client.x + clr.x(), client.y + clr.y());
    };
    // The first cycles load the candidate print's font and fill the caches of painting.
    for (int i = 0; i < 20; ++i)
        cycle();
    waitIdle(process.pid(), 300ms, 30s);
    const Resident before = residentOf(process.pid());
    const auto started = Clock::now();
    constexpr int kBatch = 250;
    for (int done = 0; done < cycles; done += kBatch) {
        for (int i = 0; i < kBatch && done + i < cycles; ++i)
            cycle();
        // Never more than one batch queued in the program.
        waitIdle(process.pid(), 100ms, 60s);
    }
    waitIdle(process.pid(), 300ms, 60s);
    const double seconds = millisecondsBetween(started, Clock::now()) / 1000;
    const Resident after = residentOf(process.pid());
    if (!process.running())
        throw std::runtime_error("Corvane ended during the GET/CLR cycles");
    std::printf("%-44s %7.1f MB -> %.1f MB, growth %ld KB  (limit 1024 KB; %d cycles in %.0f s)\n",
                "resident memory over GET/CLR clicks", mib(before.totalKiB), mib(after.totalKiB),
                after.totalKiB - before.totalKiB, cycles, seconds);
    process.stop();
}

// One start of Corvane, then Ctrl+R with a puzzle's window beside it: the resident memory
// before, and after the puzzle is on the board and the program idle again (the reader's
// libraries, its training and the picture read), and the time from the key to the board.
void reportFirstRead(const e2e::XSession &session, const std::vector<std::string> &corvane)
{
    Started started = startIdle(session, corvane);
    e2e::Process &process = started.process;
    const e2e::Rect client = e2e::clientGeometry(session.display(), started.window);
    const e2e::Rect outer = e2e::outerGeometry(session.display(), started.window);
    const Resident before = residentOf(process.pid());

    e2e::TempFile printed("corvane-bench-cells");
    e2e::Process puzzle = session.launch(e2e::withOutputs(
        {SUDOKU_PICTURE, "show", std::to_string(outer.x + outer.width + 40), "60"}, printed.path()));
    if (!waitViewable(session.display(), puzzle.pid(), 20s)
        || !e2e::waitUntil([&] { return printed.text().size() > 81; }, 10s))
        throw std::runtime_error("the puzzle's window did not show");
    const Board expected = test::boardFrom(printed.text().substr(0, 81));
    waitIdle(puzzle.pid(), 300ms, 5s);

    e2e::XInput input(session.display());
    input.click(client.x + client.width / 2, client.y + client.height / 2);
    waitIdle(process.pid(), 300ms, 5s);
    const e2e::BoardOnScreen board = e2e::BoardOnScreen::forClient(client);
    const auto pressed = Clock::now();
    input.key("ctrl+r");
    if (!e2e::waitUntil([&] { return board.shows(e2e::Screenshot::take(session.display(), client), expected); },
                        60s))
        throw std::runtime_error("Corvane did not read the puzzle beside it");
    const double readMs = millisecondsBetween(pressed, Clock::now());
    waitIdle(process.pid(), 300ms, 30s);
    const Resident after = residentOf(process.pid());
    std::printf("%-44s %7.1f MB -> %.1f MB, +%.1f MB; key to board %.0f ms\n", "first picture read (Ctrl+R)",
                mib(before.totalKiB), mib(after.totalKiB), mib(after.totalKiB - before.totalKiB), readMs);
    process.stop();
}

} // namespace

// Usage: start_memory_bench [--runs N] [--cycles N] [--reads N] [--binary PATH]
int main(int argc, char **argv)
{
    const int runs = intOption(argc, argv, "--runs", 15);
    const int cycles = intOption(argc, argv, "--cycles", 10000);
    const int reads = intOption(argc, argv, "--reads", 3);
    try {
        const e2e::XSession session(e2e::SessionOptions::screen(kScreenWidth, kScreenHeight));
        const std::vector<std::string> corvane{binaryOption(argc, argv, CORVANE_BINARY)};
        // The bare window gets Corvane's client size; these first starts also warm the
        // file cache for both.
        const e2e::Rect client = clientOfFirstStart(session, corvane);
        const std::vector<std::string> bare{BARE_WINDOW_BINARY, std::to_string(client.width),
                                            std::to_string(client.height)};
        const e2e::Rect bareClient = clientOfFirstStart(session, bare);
        if (bareClient.width != client.width || bareClient.height != client.height)
            throw std::runtime_error("the bare window did not get Corvane's client size");
        std::vector<std::string> bareText = bare;
        bareText.push_back("text");
        reportStarts(runs, session, {corvane, bare, bareText});
        for (int i = 0; i < reads; ++i)
            reportFirstRead(session, corvane);
        if (cycles > 0)
            reportCycles(cycles, session, corvane);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "start_memory_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
