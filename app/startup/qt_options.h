// qt_options.h: the options Qt's application objects take from the command line, which corvane passes through.
#pragma once

#include <span>

namespace corvane {

// One of Qt's own command-line options. Qt reads each with one dash or two (-platform,
// --platform) and takes `valueName`'s value from the next argument; it removes what it
// read before the program sees its arguments.
struct QtOption {
    const char *name;        // without dashes
    const char *valueName;   // empty for an option without a value
    const char *description; // one sentence, for --help and the manual page
};

// QGuiApplication's options, those of its X11 platform plugin and those of
// QApplication, as Qt 6 reads them; in the order --help lists them.
std::span<const QtOption> qtOptions();

} // namespace corvane
