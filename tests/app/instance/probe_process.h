// probe_process.h: runs marker_probe as a separate process and reads what it reports.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>

namespace corvane::test {

// One start of the marker probe. The environment is exactly `env` (nothing inherited),
// so each test decides the runtime directory and the display. The destructor kills a
// probe still running.
class ProbeProcess {
public:
    ProbeProcess(const std::map<std::string, std::string> &env, const std::string &fallbackParent);
    ~ProbeProcess();
    ProbeProcess(const ProbeProcess &) = delete;
    ProbeProcess &operator=(const ProbeProcess &) = delete;

    // The probe's line "<role> <directory>"; empty when it printed nothing in time.
    std::string report(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // "creator", "refused" or "alone" from the report.
    std::string role();
    // Closes the probe's stdin so that it lets the marker go and exits; waits for it.
    void release();
    // Sends `signal` and waits until the process has ended.
    void killWith(int signal);

    pid_t pid() const { return m_pid; }

private:
    void reap();

    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    std::string m_line;
};

} // namespace corvane::test
