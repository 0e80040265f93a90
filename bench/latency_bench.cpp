// latency_bench.cpp: from a key press or a button click through the X server to Corvane's repainted pixels on screen.
#include "bench_options.h"
#include "form_layout.h"
#include "grid_geometry.h"
#include "process.h"
#include "x_input.h"
#include "x_probe.h"
#include "x_session.h"

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Taller than 1200 pixels: the window opens at its largest, 1050 x 900 outer.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1440;
constexpr int kGridBorder = 2; // the grid's sunken frame, each side
constexpr auto kPollGap = 250us;

// Where the board's cells and the GET and CLR buttons are on screen, from the window's
// own layout at 96 dpi (device pixels equal logical ones).
class BoardOnScreen {
public:
    explicit BoardOnScreen(const e2e::Rect &client)
    {
        const QRect grid = formLayoutFor(QSize(client.width, client.height)).board;
        m_origin = QPoint(client.x + grid.x() + kGridBorder, client.y + grid.y() + kGridBorder);
        m_colW = cellExtentFor(grid.width() - 2 * kGridBorder);
        m_rowH = cellExtentFor(grid.height() - 2 * kGridBorder);
        m_get = QPoint(client.x, client.y) + kGetButtonRect.center();
        m_clr = QPoint(client.x, client.y) + kClrButtonRect.center();
    }

    e2e::Rect cell(int aCol, int aRow) const
    {
        const CellRect r = cellRect(aCol, aRow, m_colW, m_rowH);
        return {m_origin.x() + r.left, m_origin.y() + r.top, r.right - r.left, r.bottom - r.top};
    }
    QPoint get() const { return m_get; }
    QPoint clr() const { return m_clr; }

private:
    QPoint m_origin;
    int m_colW = 0;
    int m_rowH = 0;
    QPoint m_get;
    QPoint m_clr;
};

// Runs `act` (the input that completes the user's action) and times it until `area`
// shows exactly `expected`; a negative result when it never did within a second.
double timeUntilShown(Display *display, const e2e::Rect &area, const std::vector<char> &expected,
                      const std::function<void()> &act)
{
    const auto started = Clock::now();
    act();
    while (Clock::now() - started < 1s) {
        if (grab(display, area) == expected)
            return millisecondsBetween(started, Clock::now());
        std::this_thread::sleep_for(kPollGap);
    }
    return -1;
}

// Performs an action once and keeps what the area shows afterwards.
std::vector<char> settledAfter(Display *display, pid_t pid, const e2e::Rect &area,
                               const std::function<void()> &act)
{
    act();
    waitIdle(pid, 300ms, 10s);
    std::this_thread::sleep_for(50ms);
    return grab(display, area);
}

void report(const char *what, const std::vector<double> &samples)
{
    for (double s : samples)
        if (s < 0)
            throw std::runtime_error(std::string(what) + ": the pixels never arrived");
    std::printf("%-44s %7.1f ms %7.1f ms  (limits 16 / 33 ms; %zu samples)\n", what,
                median(samples), worst(samples), samples.size());
}

} // namespace

// Usage: latency_bench [--runs N] [--binary PATH]
int main(int argc, char **argv)
{
    const int runs = intOption(argc, argv, "--runs", 30);
    try {
        const e2e::XSession session(e2e::SessionOptions::screen(kScreenWidth, kScreenHeight));
        Display *display = session.display();
        e2e::Process corvane = session.launch({binaryOption(argc, argv, CORVANE_BINARY)});
        const auto shown = waitViewable(display, corvane.pid(), 20s);
        if (!shown)
            throw std::runtime_error("Corvane showed no window");
        waitIdle(corvane.pid(), 300ms, 10s);
        const e2e::Rect outer = e2e::outerGeometry(display, shown->window);
        if (outer.width != 1050 || outer.height != 900)
            throw std::runtime_error("Corvane opened at " + e2e::toString(outer) + ", not 1050 x 900");
        const BoardOnScreen board(e2e::clientGeometry(display, shown->window));
        e2e::XInput input(display);
        const pid_t pid = corvane.pid();

        // Keys go to the selected cell (0, 0), which has the focus from the start.
        const e2e::Rect first = board.cell(0, 0);
        // Press and release go to the server together; the program acts on the press.
        const auto digit = [&] { input.key("5"); };
        const auto erase = [&] { input.key("BackSpace"); };
        const auto withDigit = settledAfter(display, pid, first, digit);
        const auto withoutDigit = settledAfter(display, pid, first, erase);
        if (withDigit == withoutDigit)
            throw std::runtime_error("typing a digit changed nothing on screen");

        std::vector<double> keys;
        for (int i = 0; i < runs; ++i) {
            keys.push_back(timeUntilShown(display, first, withDigit, digit));
            waitIdle(pid, 100ms, 10s);
            keys.push_back(timeUntilShown(display, first, withoutDigit, erase));
            waitIdle(pid, 100ms, 10s);
        }

        // Clicks come after the keys: a clicked button keeps the focus. GET on the empty
        // board prints all nine candidates into every cell, the most a repaint of the
        // board ever draws; the bottom-right cell is the last one painted.
        const e2e::Rect last = board.cell(8, 8);
        const auto press = [&](QPoint at) {
            input.moveTo(at.x(), at.y());
            input.press(1);
        };
        const auto release = [&] { input.release(1); };
        const auto afterGet = settledAfter(display, pid, last, [&] {
            press(board.get());
            release();
        });
        const auto afterClr = settledAfter(display, pid, last, [&] {
            press(board.clr());
            release();
        });
        if (afterGet == afterClr)
            throw std::runtime_error("GET changed nothing on screen");
        std::vector<double> gets, clrs;
        for (int i = 0; i < runs; ++i) {
            // A button acts on its release; the press before it is not timed.
            press(board.get());
            gets.push_back(timeUntilShown(display, last, afterGet, release));
            waitIdle(pid, 100ms, 10s);
            press(board.clr());
            clrs.push_back(timeUntilShown(display, last, afterClr, release));
            waitIdle(pid, 100ms, 10s);
        }
        std::printf("%-44s %10s %10s\n", "latency through Xvfb, 1050 x 900 window", "median", "worst");
        report("key (digit, Backspace) to repainted cell", keys);
        report("GET click to repainted board", gets);
        report("CLR click to repainted board", clrs);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "latency_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
