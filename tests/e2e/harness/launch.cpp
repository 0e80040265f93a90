// launch.cpp: the program to start and its command line.
#include "launch.h"

#include <cstdlib>
#include <utility>

namespace corvane::e2e {

const char *corvaneBinary()
{
    // Another build of the program, to see which tests tell it from this one.
    if (const char *other = std::getenv("CORVANE_E2E_BINARY"); other && *other)
        return other;
    return CORVANE_BINARY;
}

std::vector<std::string> withOutputs(std::vector<std::string> argv, const std::string &stdoutPath,
                                     const std::string &stderrPath)
{
    if (stdoutPath.empty() && stderrPath.empty())
        return argv;
    std::vector<std::string> command{
        "/bin/sh", "-c",
        "o=$1 e=$2; shift 2; [ -z \"$o\" ] || exec >\"$o\"; [ -z \"$e\" ] || exec 2>\"$e\"; exec \"$@\"", "sh",
        stdoutPath, stderrPath};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

std::vector<std::string> corvaneCommand(const Launch &launch)
{
    std::vector<std::string> argv{corvaneBinary()};
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    return withOutputs(std::move(argv), launch.stdoutPath, launch.stderrPath);
}

} // namespace corvane::e2e
