// instance_names.cpp: display names made safe for file names.
#include "instance_names.h"

#include <cstdio>
#include <functional>

namespace corvane {

namespace {

// "host:N.S" -> "host:N": the screen number does not change which session it is.
std::string_view withoutScreen(std::string_view display)
{
    // The last colon counts, so a colon within the host part cannot start the search for the dot.
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos)
        return display;
    const auto dot = display.find('.', colon);
    if (dot == std::string_view::npos || dot == colon + 1 || dot + 1 == display.size())
        return display;
    // Both sides of the dot must be digits: "host:10.2" becomes "host:10", but ":0.1.2" fails at
    // its second dot and stays whole.
    for (auto i = colon + 1; i < display.size(); ++i) {
        if (i != dot && (display[i] < '0' || display[i] > '9'))
            return display;
    }
    return display.substr(0, dot);
}

// An underscore is escaped too, as "_5f", so a literal one cannot be mistaken for the start of an
// escape.
bool keptAsIs(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
        || c == '-';
}

std::string withSuffix(std::string_view display, std::string_view suffix)
{
    std::string name(kMarkerName);
    const std::string token = displayToken(display);
    if (!token.empty())
        name += '-' + token;
    name += suffix;
    return name;
}

} // namespace

std::string sessionDisplay(const char *display, const char *waylandDisplay)
{
    // A variable set to an empty string counts as unset.
    if (display && *display)
        return display;
    if (waylandDisplay && *waylandDisplay)
        return waylandDisplay;
    return {};
}

std::string displayToken(std::string_view display)
{
    const std::string_view name = withoutScreen(display);
    std::string token;
    for (const char c : name) {
        if (keptAsIs(c)) {
            token += c;
        } else {
            // Holds the underscore, two hex digits and the terminator; without the unsigned cast,
            // bytes from 0x80 up could turn negative and print more digits. ":0.1" yields "_3a0".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "_%02x", static_cast<unsigned char>(c));
            token += escaped;
        }
    }
    if (token.size() <= kMaxDisplayToken)
        return token;
    // '~' never appears in an unshortened token, so a shortened one cannot equal one.
    char hash[20];
    // '~' and 16 digits make 17 characters, so 47 of the token remain and the result is exactly 64
    // long.
    std::snprintf(hash, sizeof hash, "~%016zx", std::hash<std::string_view>{}(name));
    return token.substr(0, kMaxDisplayToken - 17) + hash;
}

std::string lockFileName(std::string_view display)
{
    return withSuffix(display, ".lock");
}

std::string channelFileName(std::string_view display)
{
    return withSuffix(display, ".sock");
}

} // namespace corvane
