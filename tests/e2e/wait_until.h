// wait_until.h: polling for a condition with a timeout, the one way the end-to-end tests wait.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace corvane::e2e {

using namespace std::chrono_literals;

// Polls `condition` every few milliseconds until it holds or the timeout passes.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout);

// Polls `read` until it gives the same value for `steadyFor`, as what a window manager or
// a compositor still moves settles; that value, or nothing when it does not settle
// within `timeout`.
template <typename Read>
auto waitUntilSteady(Read read, std::chrono::milliseconds steadyFor,
                     std::chrono::milliseconds timeout) -> std::optional<decltype(read())>
{
    auto last = read();
    auto since = std::chrono::steady_clock::now();
    const bool steady = waitUntil(
        [&] {
            auto now = read();
            const auto t = std::chrono::steady_clock::now();
            if (!(now == last)) {
                last = std::move(now);
                since = t;
            }
            return t - since >= steadyFor;
        },
        timeout);
    return steady ? std::optional(last) : std::nullopt;
}

} // namespace corvane::e2e
