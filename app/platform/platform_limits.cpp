// platform_limits.cpp: the platform and window manager facts turned into the window's limits.
#include "platform_limits.h"

namespace corvane {

PlatformLimits platformLimits(std::string_view platformName,
                              const std::optional<X11WindowManager> &windowManager)
{
    if (platformName.starts_with("wayland"))
        return {.cannotStayOnTop = true, .cannotPlaceItself = true};
    if (platformName == "xcb" && windowManager)
        return {.cannotStayOnTop = !windowManager->keepsAbove,
                .cannotPlaceItself = windowManager->announced && !windowManager->movesWindows};
    return {};
}

} // namespace corvane
