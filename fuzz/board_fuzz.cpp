// board_fuzz.cpp: libFuzzer entry point: random step sequences on the board, checked after every step.
#include "board_invariants.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace corvane::fuzz;
    const std::vector<Step> steps = decodeSteps({data, size});
    if (const std::optional<Violation> violation = runChecked(steps)) {
        // abort() makes libFuzzer save the input as a crash artifact.
        std::fprintf(stderr, "board invariant broken: %s\n", describe(*violation, steps).c_str());
        std::abort();
    }
    return 0;
}
