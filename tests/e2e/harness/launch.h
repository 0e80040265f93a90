// launch.h: the one way the end-to-end tests start Corvane, on any session.
#pragma once

#include "process.h"

#include <string>
#include <vector>

namespace corvane::e2e {

// What a test gives a start of the program beyond its session.
struct Launch {
    Environment env{};                    // added to the session's environment
    std::vector<std::string> arguments{}; // after the program's name
    std::string stdoutPath{};             // where its stdout goes; empty: the test's own
    std::string stderrPath{};             // where its stderr goes; empty: the test's own
};

// The build's corvane executable, or the one CORVANE_E2E_BINARY names.
const char *corvaneBinary();

// `argv` with its standard output and error into files (an empty path: the test's own):
// through a shell that only opens the files, so that exec leaves the program with the
// shell's process id. For Corvane and the tests' helper programs alike.
std::vector<std::string> withOutputs(std::vector<std::string> argv, const std::string &stdoutPath,
                                     const std::string &stderrPath = {});

// The command line that starts the program as `launch` asks.
std::vector<std::string> corvaneCommand(const Launch &launch);

// Starts the program on `session` (an XSession or a WestonSession, or anything that
// launches a command line with extra environment); it is stopped with the Process.
template <typename Session>
Process startCorvane(const Session &session, const Launch &launch = {})
{
    return session.launch(corvaneCommand(launch), launch.env);
}

} // namespace corvane::e2e
