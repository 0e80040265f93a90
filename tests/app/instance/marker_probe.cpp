// marker_probe.cpp: takes the instance marker like a real start, reports the outcome, holds it until stdin closes.
//
// Usage: marker_probe <fallback-parent>. The runtime directory and the display come from
// $XDG_RUNTIME_DIR and $DISPLAY as in the program. Prints one line, "<role> <directory>",
// with role creator, refused or alone, then keeps the marker until stdin reaches EOF.
#include "instance_marker.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    corvane::MarkerPlace place = corvane::MarkerPlace::fromEnvironment();
    place.fallbackParent = argv[1];
    const auto marker = corvane::InstanceMarker::acquire(place);
    using Role = corvane::InstanceMarker::Role;
    const char *role = marker.role() == Role::Creator ? "creator"
        : marker.role() == Role::Refused              ? "refused"
                                                      : "alone";
    std::printf("%s %s\n", role, marker.directory().c_str());
    std::fflush(stdout);
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
