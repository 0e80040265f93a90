// size_hints.cpp: dropping resize steps from the window manager's size hints, and setting a minimum size.
#include "size_hints.h"

#include <algorithm>

namespace corvane {

std::optional<std::vector<std::uint32_t>> withoutResizeSteps(std::span<const std::uint32_t> hints)
{
    using namespace size_hints;
    if (hints.empty() || !(hints[kFlags] & kResizeStepsFlag))
        return std::nullopt;
    std::vector<std::uint32_t> result(hints.begin(), hints.end());
    // The base size goes too: it only means something to the steps here, and as a
    // fallback minimum a negative one would be nonsense.
    result[kFlags] &= ~(kResizeStepsFlag | kBaseSizeFlag);
    for (const std::size_t word : {kWidthStep, kHeightStep, kBaseWidth, kBaseHeight}) {
        if (word < result.size())
            result[word] = 0;
    }
    return result;
}

std::vector<std::uint32_t> withMinimumSize(std::span<const std::uint32_t> hints, int width,
                                           int height)
{
    using namespace size_hints;
    std::vector<std::uint32_t> result(hints.begin(), hints.end());
    result.resize(std::max<std::size_t>(result.size(), kWords), 0);
    result[kFlags] |= kMinSizeFlag;
    result[kMinWidth] = static_cast<std::uint32_t>(std::max(0, width));
    result[kMinHeight] = static_cast<std::uint32_t>(std::max(0, height));
    return result;
}

} // namespace corvane
