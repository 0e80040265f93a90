// bench_options.h: the window benchmarks' numeric command-line options ("--runs 25").
#pragma once

#include <cstdlib>
#include <cstring>

namespace corvane::bench {

// The value after `name` on the command line, or `fallback` when it is not given.
inline int intOption(int argc, char **argv, const char *name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

} // namespace corvane::bench
