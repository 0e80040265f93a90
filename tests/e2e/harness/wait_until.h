// wait_until.h: polling for a condition with a timeout, the one way the end-to-end tests wait.
#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace corvane::e2e {

using namespace std::chrono_literals;

// Polls `condition` every few milliseconds until it holds or the timeout passes.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout);

// What waitUntilSteady read last, and whether it held: the same for the time asked and
// accepted. A wait that did not hold still tells where it got to, for the report.
template <typename T>
struct Steady {
    T last;
    bool held = false;

    bool has_value() const { return held; }
    explicit operator bool() const { return held; }
    const T &operator*() const { return last; }
    const T *operator->() const { return &last; }
};

// Accepts every value: a wait for whatever the value settles at.
struct AnyValue {
    template <typename T>
    bool operator()(const T &) const
    {
        return true;
    }
};

// The one wait for a value to settle: polls `read` until it gives a value that `accept`s
// and that has stayed the same for `steadyFor`, as what a window manager, a compositor or
// a program's paint still changes settles; gives up after `timeout`. A change restarts the
// time, so a late correction cannot slip by.
template <typename Read, typename Accept = AnyValue>
auto waitUntilSteady(Read read, std::chrono::milliseconds steadyFor,
                     std::chrono::milliseconds timeout, Accept accept = {})
    -> Steady<decltype(read())>
{
    Steady<decltype(read())> steady{read()};
    auto since = std::chrono::steady_clock::now();
    steady.held = waitUntil(
        [&] {
            auto now = read();
            const auto t = std::chrono::steady_clock::now();
            if (!(now == steady.last)) {
                steady.last = std::move(now);
                since = t;
            }
            return accept(steady.last) && t - since >= steadyFor;
        },
        timeout);
    return steady;
}

} // namespace corvane::e2e
