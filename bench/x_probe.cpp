// x_probe.cpp: first-map waits over root events, /proc reads of memory and CPU time, raw pixel grabs.
#include "x_probe.h"

#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace corvane::bench {

double millisecondsBetween(Clock::time_point start, Clock::time_point end)
{
    // The double representation keeps the fractions that a cast to whole milliseconds would cut
    // off: 1500 microseconds give 1.5.
    return std::chrono::duration<double, std::milli>(end - start).count();
}

namespace {

std::optional<Window> viewableWindowOf(Display *display, pid_t pid)
{
    for (Window w : e2e::managedWindowsOf(display, pid)) {
        XWindowAttributes attributes{};
        // A zero status means the attributes could not be read; such a window is passed over and
        // the next one is tried.
        if (XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable)
            return w;
    }
    return std::nullopt;
}

// utime + stime in clock ticks, from /proc/<pid>/stat; -1 when the process is gone.
long cpuTicksOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return -1;
    // The command name may hold spaces; the fields after it start past the last ')'.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // The first word past the ')' is field 3 of the line, so i counts as /proc numbers its fields
    // and utime and stime are 14 and 15. A line that ends early leaves the missing ones at 0.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

} // namespace

std::optional<Viewable> waitViewable(Display *display, pid_t pid, std::chrono::milliseconds timeout)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes rootAttributes{};
    XGetWindowAttributes(display, root, &rootAttributes);
    // XSelectInput replaces this client's whole mask on the root window, so the bits already
    // selected are kept in and put back at the end.
    XSelectInput(display, root,
                 rootAttributes.your_event_mask | SubstructureNotifyMask | PropertyChangeMask);
    const auto deadline = Clock::now() + timeout;
    std::optional<Viewable> result;
    for (;;) {
        // The events serve to wake the loop and their contents are dropped; the window's state is
        // asked afresh below. Emptying Xlib's queue also lets the poll() wait for news on the
        // connection.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        if (const auto window = viewableWindowOf(display, pid)) {
            result = Viewable{*window, Clock::now()};
            break;
        }
        // Tested after the look, so even a zero timeout looks once.
        if (Clock::now() >= deadline)
            break;
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, 1);
    }
    XSelectInput(display, root, rootAttributes.your_event_mask);
    // Waits until the server has handled the restored mask, then discards the events still queued,
    // also those that the caller had not yet read.
    XSync(display, True);
    return result;
}

Resident residentOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    Resident resident;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        long value = 0;
        // Lines whose second word is not a number are skipped. A process that is gone yields no
        // lines and leaves both values at 0.
        if (!(fields >> name >> value))
            continue;
        if (name == "VmRSS:")
            resident.totalKiB = value;
        else if (name == "RssAnon:")
            resident.anonKiB = value;
    }
    return resident;
}

bool waitIdle(pid_t pid, std::chrono::milliseconds quiet, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    long last = cpuTicksOf(pid);
    auto since = Clock::now();
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        const long now = cpuTicksOf(pid);
        // A vanished process answers false just like the timeout, so a caller who must tell them
        // apart has to check the process itself.
        if (now < 0)
            return false;
        // Each new tick restarts the quiet span. With quiet at 100 ms and the last change seen at
        // 40 ms, the answer comes at the first sample from 140 ms on.
        if (now != last) {
            last = now;
            since = Clock::now();
        } else if (Clock::now() - since >= quiet) {
            return true;
        }
    }
    return false;
}

std::vector<char> grab(Display *display, const e2e::Rect &area)
{
    // The root window's image includes the windows shown over it. The area must lie within the
    // screen, or the server answers with an error.
    XImage *image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("XGetImage failed for " + e2e::toString(area));
    // Copied before XDestroyImage frees the data. Rows are taken at bytes_per_line, so padding at
    // their ends is included.
    std::vector<char> pixels(image->data,
                             image->data + static_cast<std::size_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

std::optional<Clock::time_point> waitPainted(Display *display, int x, int y,
                                             std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const std::vector<char> pixel = grab(display, {x, y, 1, 1});
        // Taken after the grab, so the moment reported is not before the pixel was read.
        const auto seen = Clock::now();
        if (std::any_of(pixel.begin(), pixel.end(), [](char byte) { return byte != 0; }))
            return seen;
        if (seen >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(250us);
    }
}

// Takes a copy because sorting reorders it. For 4, 1, 3, 2 the two middle values are 2 and 3, and
// the median is 2.5.
double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

double worst(const std::vector<double> &samples)
{
    return *std::max_element(samples.begin(), samples.end());
}

} // namespace corvane::bench
