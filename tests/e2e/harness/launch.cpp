// launch.cpp: the program to start and its command line.
#include "launch.h"

#include <cstdlib>

namespace corvane::e2e {

const char *corvaneBinary()
{
    // Another build of the program, to see which tests tell it from this one.
    if (const char *other = std::getenv("CORVANE_E2E_BINARY"); other && *other)
        return other;
    return CORVANE_BINARY;
}

std::vector<std::string> corvaneCommand(const Launch &launch)
{
    std::vector<std::string> argv;
    if (!launch.stdoutPath.empty() || !launch.stderrPath.empty())
        argv = {"/bin/sh", "-c",
                "o=$1 e=$2; shift 2; [ -z \"$o\" ] || exec >\"$o\"; [ -z \"$e\" ] || exec 2>\"$e\"; "
                "exec \"$@\"",
                "sh", launch.stdoutPath, launch.stderrPath};
    argv.push_back(corvaneBinary());
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    return argv;
}

} // namespace corvane::e2e
