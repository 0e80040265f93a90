// e2e_desktop.cpp: the harness's desktop as a command: runs a scripted test on a private display, then stops it all.
//
// Usage: e2e_desktop [--screen WxH] [--screen-reader] -- COMMAND [ARGUMENTS...]
// Starts the session the end-to-end tests start (Xvfb on a free display, openbox, a
// temporary HOME and XDG_RUNTIME_DIR); with --screen-reader also a session bus with the
// accessibility bus on it, switched on as a starting screen reader switches it on. Runs
// COMMAND there with the session's environment and ends with its exit status; 77 (a
// skip, for ctest) where the accessibility bus cannot start, 2 for a wrong command line.
// SIGTERM or SIGINT stops the command and the session.
// Qt before Xlib: Xlib's macros (Status, Bool) break Qt's headers.
#include <QCoreApplication>

#include "accessibility.h"
#include "x_session.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void stopOnSignal(int)
{
    g_stop = 1;
}

struct CommandLine {
    corvane::e2e::SessionOptions session;
    bool screenReader = false;
    std::vector<std::string> command;
};

std::optional<CommandLine> parse(int argc, char **argv)
{
    CommandLine line;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        int width = 0;
        int height = 0;
        if (std::strcmp(argv[i], "--screen-reader") == 0) {
            line.screenReader = true;
        } else if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc
                   && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
            line.session = corvane::e2e::SessionOptions::screen(width, height);
            ++i;
        } else {
            return std::nullopt;
        }
    }
    for (++i; i < argc; ++i)
        line.command.emplace_back(argv[i]);
    if (line.command.empty())
        return std::nullopt;
    return line;
}

int run(const CommandLine &line)
{
    using namespace corvane::e2e;
    XSession session(line.session);
    std::unique_ptr<AccessibilityBus> bus;
    if (line.screenReader) {
        try {
            bus = std::make_unique<AccessibilityBus>(session.runtimeDir(), session.environment(),
                                                     AccessibilityBus::Switch::ScreenReader);
        } catch (const std::exception &e) {
            std::printf("SKIP: no accessibility bus here: %s\n", e.what());
            return 77;
        }
    }
    Process command = session.launch(line.command, bus ? bus->environment() : Environment{});
    for (;;) {
        if (const auto code = command.wait(100ms))
            return *code;
        if (g_stop)
            return 128 + SIGTERM;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto line = parse(argc, argv);
    if (!line) {
        std::fprintf(stderr, "usage: e2e_desktop [--screen WxH] [--screen-reader] -- COMMAND "
                             "[ARGUMENTS...]\n");
        return 2;
    }
    // The accessibility bus is read through QtDBus, which needs an application object.
    QCoreApplication app(argc, argv);
    std::signal(SIGTERM, stopOnSignal);
    std::signal(SIGINT, stopOnSignal);
    try {
        return run(*line);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "e2e_desktop: %s\n", e.what());
        return 1;
    }
}
