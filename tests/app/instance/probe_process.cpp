// probe_process.cpp: spawns the marker probe with pipes on stdin and stdout.
#include "probe_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace corvane::test {

// Runs the marker probe as a child process and talks to it over two pipes. The constructor spawns
// it with its stdin and stdout on the pipes, report() gathers its output in m_line up to the
// newline, and role() takes the first word of that. A probe ends either through release(), which
// closes its stdin, or through killWith(). Both finish in reap(), which resets m_pid so that the
// destructor knows there is nothing left to kill.
ProbeProcess::ProbeProcess(const std::map<std::string, std::string> &env,
                           const std::string &fallbackParent)
{
    int in[2];
    int out[2];
    // Close-on-exec keeps the parent's ends out of the child. A probe that inherited the write end
    // of its own stdin would not see EOF when release() closes ours. The dup2 copies below lose
    // the flag and survive.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    std::vector<std::string> entries;
    for (const auto &[name, value] : env)
        entries.push_back(name + "=" + value);
    std::vector<char *> envp;
    // Pointers are taken only once entries is complete, because a growing vector moves its
    // strings.
    for (auto &entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = MARKER_PROBE_PATH;
    std::string parent = fallbackParent;
    char *argv[] = {program.data(), parent.data(), nullptr};

    const int failed = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_stdin = in[1];
    m_stdout = out[0];
    if (failed) {
        m_pid = -1;
        throw std::runtime_error("cannot start " + program);
    }
}

ProbeProcess::~ProbeProcess()
{
    if (m_pid > 0)
        killWith(SIGKILL);
    if (m_stdin >= 0)
        ::close(m_stdin);
    ::close(m_stdout);
}

std::string ProbeProcess::report(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // m_line outlives the call, so a later report() returns the same line without reading again.
    while (m_line.empty() || m_line.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{m_stdout, POLLIN, 0};
        // The time left is recomputed each round, so output arriving in fragments cannot stretch
        // the timeout.
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char buffer[256];
        const ssize_t got = ::read(m_stdout, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        m_line.append(buffer, static_cast<std::size_t>(got));
    }
    return m_line.substr(0, m_line.size() - 1);
}

std::string ProbeProcess::role()
{
    const std::string line = report();
    // Without a space find() gives npos and the whole line is returned; a timeout gives "".
    return line.substr(0, line.find(' '));
}

void ProbeProcess::release()
{
    ::close(m_stdin);
    m_stdin = -1;
    reap();
}

void ProbeProcess::killWith(int signal)
{
    ::kill(m_pid, signal);
    reap();
}

void ProbeProcess::reap()
{
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    // Once waited for, the pid may be reused by the system, so it must not be signalled again.
    m_pid = -1;
}

} // namespace corvane::test
