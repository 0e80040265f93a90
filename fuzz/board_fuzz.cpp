// board_fuzz.cpp: libFuzzer entry point: random step sequences on the board, checked after every step.
#include "board_invariants.h"

#include <cstdio>
#include <cstdlib>

// Foreign texts, what raw writes put on the board besides "" and one digit, are allowed
// there; the checks say what GET and CLR must make of them (board_invariants.h):
// - a text of exactly one UTF-16 unit, "a", "0" or a lone surrogate alike, makes its
//   cell a given at the next GET, as a digit does; a longer one never does;
// - GET never writes a cell that is not empty, so it keeps foreign texts as they are;
// - a text can only take its own first unit out of a candidate string, so candidates are
//   bounded on both sides: no digit that stands alone in the column, row or box, and
//   every digit no text there begins with; on a board of digits the bounds meet;
// - "a text the program wrote is empty or one digit" holds for every write of GET and
//   CLR, and for every cell whose latest write was not a raw write of a foreign text.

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
