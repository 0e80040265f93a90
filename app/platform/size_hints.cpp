// size_hints.cpp: dropping resize steps from the window manager's size hints.
#include "size_hints.h"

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

} // namespace corvane
