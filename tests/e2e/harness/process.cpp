// process.cpp: fork and exec of test children, waiting with a timeout, stopping by group.
#include "process.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::e2e {

// Starts children in process groups of their own and tracks each through a move-only handle.
// start() returns only once exec has succeeded or failed; wait() polls, reaps the child and keeps
// its exit code; stop() signals the whole group and clears the pid, which makes later stops do
// nothing.
Process Process::start(const std::vector<std::string> &argv, const Environment &env, int keepFd)
{
    if (argv.empty())
        throw std::runtime_error("Process::start: no program");
    // Everything the child needs is prepared before fork: after it only async-signal-safe
    // calls are allowed.
    std::vector<char *> args;
    // The pointers borrow the strings of `argv`, which outlives the exec.
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);

    // An error pipe tells the parent whether exec succeeded: it closes on exec.
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("Process::start: pipe failed");

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("Process::start: fork failed");
    if (pid == 0) {
        setpgid(0, 0);
        for (const auto &[name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        // Clears close-on-exec in the child alone, so the parent's descriptor keeps its flag.
        if (keepFd >= 0)
            fcntl(keepFd, F_SETFD, 0);
        // Returns only on failure; the error number then goes up the pipe.
        execvp(args[0], args.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(errorPipe[1], &error, sizeof error);
        _exit(127);
    }
    setpgid(pid, pid); // also from here, so the group exists before start() returns
    // With its own write end open the parent would never see end of file, and the read below would
    // hang after a successful exec.
    close(errorPipe[1]);
    int error = 0;
    const ssize_t got = read(errorPipe[0], &error, sizeof error);
    close(errorPipe[0]);
    Process process;
    process.m_pid = pid;
    // No bytes means exec closed the pipe; otherwise the child is ending with 127 and is reaped
    // before the throw.
    if (got > 0) {
        process.wait(5s);
        throw std::runtime_error("Process::start: cannot run " + argv[0]);
    }
    return process;
}

Process::Process(Process &&other) noexcept
    : m_pid(std::exchange(other.m_pid, -1))
    , m_exitCode(std::exchange(other.m_exitCode, std::nullopt))
{
}

Process &Process::operator=(Process &&other) noexcept
{
    if (this != &other) {
        // The child held so far must be stopped before its pid is overwritten.
        stop();
        m_pid = std::exchange(other.m_pid, -1);
        m_exitCode = std::exchange(other.m_exitCode, std::nullopt);
    }
    return *this;
}

Process::~Process()
{
    stop();
}

bool Process::running()
{
    return m_pid > 0 && !wait(0ms).has_value();
}

std::optional<int> Process::wait(std::chrono::milliseconds timeout)
{
    // A child can be reaped only once, so later calls answer from the stored code.
    if (m_exitCode || m_pid <= 0)
        return m_exitCode;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            // Exit status 3 gives 3; death by SIGKILL (9) gives 137.
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_exitCode;
        }
        if (done < 0)
            return m_exitCode;
        // Checked after waitpid, so a zero timeout still polls once, as running() needs.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
}

void Process::stop(std::chrono::milliseconds grace)
{
    if (m_pid <= 0)
        return;
    if (!m_exitCode) {
        kill(-m_pid, SIGTERM);
        if (!wait(grace)) {
            kill(-m_pid, SIGKILL);
            wait(5s);
        }
    }
    // Children the program left behind in its group go too.
    kill(-m_pid, SIGKILL);
    // The exit code stays, so wait() still reports it after a stop.
    m_pid = -1;
}

std::optional<int> runToEnd(const std::vector<std::string> &argv, const Environment &env,
                            std::chrono::milliseconds timeout)
{
    Process process = Process::start(argv, env);
    const auto code = process.wait(timeout);
    process.stop();
    return code;
}

} // namespace corvane::e2e
