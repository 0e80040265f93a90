// platform_choice.cpp: the Wayland-to-XWayland decision, made from the environment before Qt starts.
#include "platform_choice.h"

#include <cstdlib>
#include <vector>

namespace corvane {

namespace {

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

SessionEnvironment SessionEnvironment::current()
{
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
            variable("XDG_SESSION_TYPE")};
}

bool shouldUseXcb(const SessionEnvironment &env, std::span<const std::string_view> args)
{
    if (!env.qtQpaPlatform.empty() || env.display.empty())
        return false;
    for (const std::string_view arg : args) {
        if (arg == "-platform" || arg == "--platform")
            return false;
    }
    return !env.waylandDisplay.empty() || env.sessionType == "wayland";
}

PlatformChoice choosePlatform(int argc, char **argv)
{
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!shouldUseXcb(SessionEnvironment::current(), args))
        return {};
    // setenv is not safe while another thread reads the environment.
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return {.forcedXcb = true};
}

} // namespace corvane
