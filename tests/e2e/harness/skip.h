// skip.h: the one way an end-to-end test says it cannot run here, and why.
#pragma once

// GoogleTest before any Xlib header.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace corvane::e2e {

// Thrown where what a test needs cannot start on this machine (a compositor that is not
// installed or cannot run here); anything else that goes wrong is a failure.
class Unavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reason as the tests hold one: a text, empty when there is none, or an optional one.
inline std::string reasonText(const char *why)
{
    return why ? why : "";
}
inline std::string reasonText(const std::string &why)
{
    return why;
}
inline std::string reasonText(const std::optional<std::string> &why)
{
    return why.value_or("");
}

// Runs `start`; the reason it could not, when it threw Unavailable.
inline std::string unavailableReason(const std::function<void()> &start)
{
    try {
        start();
    } catch (const Unavailable &unavailable) {
        return unavailable.what();
    }
    return {};
}

} // namespace corvane::e2e

// Skips the rest of the test (or of SetUp), saying why, when `why` holds a reason.
#define SKIP_WHEN(why)                                                                         \
    do {                                                                                       \
        if (const std::string skipReason = ::corvane::e2e::reasonText(why); !skipReason.empty()) \
            GTEST_SKIP() << skipReason;                                                        \
    } while (false)
