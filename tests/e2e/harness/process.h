// process.h: a child process the tests start, wait for and always stop.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane::e2e {

using namespace std::chrono_literals;

// Extra or replaced environment variables for a child; the rest is inherited.
using Environment = std::map<std::string, std::string>;

// A started program. It runs in a process group of its own, so that stopping it also
// stops whatever it started; the destructor stops it if it still runs.
class Process {
public:
    // Starts argv[0] (looked up in PATH) with the given arguments and environment.
    // keepFd, when not -1, stays open in the child under the same number.
    // Throws std::runtime_error when the program cannot be started.
    static Process start(const std::vector<std::string> &argv, const Environment &env = {},
                         int keepFd = -1);

    Process() = default;
    Process(Process &&other) noexcept;
    Process &operator=(Process &&other) noexcept;
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
    ~Process();

    pid_t pid() const { return m_pid; }
    bool running();

    // Waits for the process to end; its exit code, or nothing when it was still running
    // at the timeout. A process ended by a signal reports 128 + the signal number.
    std::optional<int> wait(std::chrono::milliseconds timeout);

    // SIGTERM to the group, then SIGKILL after the grace period; reaps the process.
    void stop(std::chrono::milliseconds grace = 2s);

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
};

// Runs a program to its end; its exit code (or nothing at the timeout, when it is killed).
std::optional<int> runToEnd(const std::vector<std::string> &argv, const Environment &env = {},
                            std::chrono::milliseconds timeout = 10s);

} // namespace corvane::e2e
