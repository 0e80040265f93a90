// font_set.cpp: the fontconfig files of the test desktops' font sets.
#include "font_set.h"

namespace corvane::e2e {

const char *fontSetName(FontSet fonts)
{
    return fonts == FontSet::Installed ? "InstalledFonts" : "DesktopFonts";
}

const char *sansSerifOf(FontSet fonts)
{
    return fonts == FontSet::Installed ? "DejaVu Sans" : "Noto Sans";
}

std::string fontConfig(FontSet fonts, const std::string &cacheDir)
{
    std::string conf = "<?xml version=\"1.0\"?>\n"
                       "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig>\n";
    if (fonts == FontSet::Installed) {
        conf += "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                "  <dir>/usr/share/fonts/opentype/ipafont-gothic</dir>\n";
    } else {
        conf += "  <dir>/usr/share/fonts</dir>\n";
        // Before Debian's own rules: of the families preferred for a generic name the
        // first rule's come first, as a user's own settings do.
        conf += "  <alias binding=\"same\"><family>sans-serif</family>"
                "<prefer><family>Noto Sans</family></prefer></alias>\n";
    }
    // The system's caches are up to date for its folders; a session builds none anew.
    conf += "  <cachedir>/var/cache/fontconfig</cachedir>\n"
            "  <cachedir>" + cacheDir + "</cachedir>\n"
            "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
            "</fontconfig>\n";
    return conf;
}

} // namespace corvane::e2e
