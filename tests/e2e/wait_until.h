// wait_until.h: polling for a condition with a timeout, the one way the end-to-end tests wait.
#pragma once

#include <chrono>
#include <functional>

namespace corvane::e2e {

using namespace std::chrono_literals;

// Polls `condition` every few milliseconds until it holds or the timeout passes.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout);

} // namespace corvane::e2e
