// bench_options.h: the window benchmarks' command-line options ("--runs 25", "--binary PATH").
#pragma once

#include <cstdlib>
#include <cstring>

namespace corvane::bench {

// The word after `name` on the command line, or nullptr when it is not given.
inline const char *option(int argc, char **argv, const char *name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

// The number after `name`, or `fallback` when it is not given.
inline int intOption(int argc, char **argv, const char *name, int fallback)
{
    const char *value = option(argc, argv, name);
    return value ? std::atoi(value) : fallback;
}

// The program the window benchmarks start: this build's, or another build given with
// --binary, so that two builds are measured alike.
inline const char *binaryOption(int argc, char **argv, const char *fallback)
{
    const char *value = option(argc, argv, "--binary");
    return value ? value : fallback;
}

} // namespace corvane::bench
