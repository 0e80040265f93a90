// font_set.h: the fonts a test desktop offers its programs, as a fontconfig file of its own.
#pragma once

#include <string>

namespace corvane::e2e {

// Nothing Corvane lays out may depend on the fonts installed, only the text itself; the
// title bars around it do. Each set comes from a fontconfig file the session writes, so
// a test sees the same set on every machine that has the fonts installed.
enum class FontSet {
    // What the install script brings for running Corvane: DejaVu, and IPA Gothic for
    // Japanese; sans-serif is DejaVu Sans.
    Installed,
    // Every font installed, with Noto Sans as sans-serif, as on a desktop that brought
    // fonts-noto-core, fonts-liberation and fonts-cantarell (KDE Plasma's UI font is Noto
    // Sans, GNOME's title bars use Cantarell).
    Desktop,
};

const char *fontSetName(FontSet fonts);
// The family fc-match gives for "sans-serif" under this set.
const char *sansSerifOf(FontSet fonts);
// A fonts.conf for FONTCONFIG_FILE; caches beyond the system's go to cacheDir.
std::string fontConfig(FontSet fonts, const std::string &cacheDir);

} // namespace corvane::e2e
