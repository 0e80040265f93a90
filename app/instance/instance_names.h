// instance_names.h: names of the single-instance lock file and restore socket for one display.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The marker's name; every file the guard creates starts with it.
inline constexpr std::string_view kMarkerName = "Rosqa";

// The display a session's windows go to: $DISPLAY when set, else $WAYLAND_DISPLAY,
// else empty. Either argument may be null (variable unset).
std::string sessionDisplay(const char *display, const char *waylandDisplay);

// Turns a display name into a token that is safe as part of one file name, whatever
// the environment holds: only [A-Za-z0-9.-] and escapes "_hh" appear, never '/', and
// the token is at most kMaxDisplayToken characters. An X screen suffix is dropped first
// (":0.1" and ":0" are one display, one session). Distinct displays give distinct tokens,
// except that names too long to keep are shortened with a hash of the whole name.
std::string displayToken(std::string_view display);
inline constexpr std::size_t kMaxDisplayToken = 64;

// "Rosqa-<token>.lock" and "Rosqa-<token>.sock"; "Rosqa.lock", "Rosqa.sock" without a display.
std::string lockFileName(std::string_view display);
std::string channelFileName(std::string_view display);

} // namespace corvane
