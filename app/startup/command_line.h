// command_line.h: what corvane answers from its command line alone, before any window: --help, --version and mistakes.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// Exit status of a command line that corvane cannot read, as GNU programs use it.
inline constexpr int kUsageError = 2;

// What to print, and the exit status, of a command line that does not start the window.
struct CommandLineAnswer {
    QString out; // for standard output
    QString err; // for standard error
    int exitCode = 0;
};

// `arguments` is the whole command line, the program's name first. Returns nothing when
// the window is to start: no arguments, or only Qt's own options (qtOptions()) with their
// values, which Qt then reads as usual. Needs neither a display nor a QCoreApplication.
std::optional<CommandLineAnswer> readCommandLine(const QStringList &arguments);

// readCommandLine() on the process's arguments, printing its answer; returns the exit
// status to end with, or nothing when the window is to start.
std::optional<int> answerCommandLine(int argc, char **argv);

// The text --help prints, from which the build also makes the manual page.
QString helpText();

// The text --version prints: the program's name and the project's version.
QString versionText();

} // namespace corvane
