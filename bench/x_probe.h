// x_probe.h: what the window benchmarks read off a running program: its window's first map, its memory, its idleness, pixels.
#pragma once

#include "x_window.h"

#include <X11/Xlib.h>

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace corvane::bench {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Milliseconds from `start` to `end`.
double millisecondsBetween(Clock::time_point start, Clock::time_point end);

// Waits for pid's first managed window that is viewable (mapped, and its frame too) and
// answers it with the moment it was seen. Woken by the root window's map and property
// events, and polls every millisecond besides, so the moment is within about a millisecond.
struct Viewable {
    Window window = 0;
    Clock::time_point seen;
};
std::optional<Viewable> waitViewable(Display *display, pid_t pid, std::chrono::milliseconds timeout);

// Waits until the point (x, y) of the screen no longer shows black, the empty root window
// of the benchmark's X server: the program has painted its window and the X server shows
// it. Answers the moment it was seen; polls every 0.25 ms.
std::optional<Clock::time_point> waitPainted(Display *display, int x, int y,
                                             std::chrono::milliseconds timeout);

// Resident memory of a process from /proc/<pid>/status, KiB: all of it (VmRSS), and the
// anonymous part (RssAnon: heap and other private memory, without mapped files).
struct Resident {
    long totalKiB = 0;
    long anonKiB = 0;
};
Resident residentOf(pid_t pid);

// Waits until the process has used no CPU for `quiet` (its user and system time, which
// the kernel counts in ticks of about 10 ms); false at the timeout.
bool waitIdle(pid_t pid, std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);

// The screen's raw pixels in an area of the root window, for exact comparisons.
std::vector<char> grab(Display *display, const e2e::Rect &area);

// Median and maximum of samples (not empty).
double median(std::vector<double> samples);
double worst(const std::vector<double> &samples);

} // namespace corvane::bench
