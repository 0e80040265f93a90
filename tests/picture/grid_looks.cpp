// grid_looks.cpp: the table of looks.
#include "grid_looks.h"

namespace corvane::test {

namespace {

// Turns a 0xRRGGBB literal into an opaque colour: 0x1f4fbf gives red 31, green 79, blue 191.
QColor rgb(unsigned value)
{
    // This overload ignores the top byte and sets full opacity, so a literal without alpha bits is
    // not transparent. A translucent colour needs the four-argument QColor constructor, as the two
    // bands of the last look use with alpha 0x70, 112 of 255.
    return QColor::fromRgb(value);
}

} // namespace

// The table is built on the first call and shared by all later ones, so references to its entries
// stay valid until the program exits. Order matters: the reader loader test draws the front entry.
const std::vector<GridLook> &gridLooks()
{
    // Values are matched to members by position, so a new member in the middle shifts every row.
    // Trailing ones may be left out: "newspaper" stops at the family. Looks with line widths of 0
    // separate their cells by gaps instead, 2 and 6 in "tiles".
    static const std::vector<GridLook> looks = {
        // name, page, cell, shade, line, boxLine, lineWidth, boxLineWidth, tileGap, boxGap,
        // given, entered, pencil, highlight, selected, family, italicEntered, boldGivens,
        // columnBand, rowBand, noNotes
        {"newspaper", rgb(0xffffff), rgb(0xffffff), {}, rgb(0x000000), rgb(0x000000), 1, 3, 0, 0,
         rgb(0x000000), rgb(0x1f4fbf), rgb(0x777777), {}, {}, QStringLiteral("DejaVu Serif")},
        {"shaded boxes", rgb(0xfafafa), rgb(0xffffff), rgb(0xe4e4ec), rgb(0xb0b0b0), rgb(0xb0b0b0), 1, 1, 0, 0,
         rgb(0x202020), rgb(0x2e7d32), rgb(0x808080), {}, {}, QStringLiteral("Liberation Sans"), true},
        {"tiles", rgb(0xc8ccd4), rgb(0xf4f6fa), {}, {}, {}, 0, 0, 2, 6,
         rgb(0x2b2f36), rgb(0xc62828), rgb(0x6b7280), {}, {}, QStringLiteral("Cantarell"), false, true},
        {"dark", rgb(0x1e1e1e), rgb(0x2a2a2e), {}, rgb(0x4a4a50), rgb(0x9a9aa0), 1, 3, 0, 0,
         rgb(0xe6e6e6), rgb(0x7fb2ff), rgb(0x9a9a9a), rgb(0x34343c), rgb(0x44506a),
         QStringLiteral("Noto Sans"), true},
        {"highlights", rgb(0xffffff), rgb(0xffffff), {}, rgb(0xc0c4cc), rgb(0x34495e), 1, 2, 0, 0,
         rgb(0x34495e), rgb(0x0072e3), rgb(0x666666), rgb(0xe2ebf3), rgb(0xbbdefb),
         QStringLiteral("Liberation Serif"), true},
        {"dark tiles", rgb(0x101418), rgb(0x263238), rgb(0x2f3d45), {}, {}, 0, 0, 1, 4,
         rgb(0xffffff), rgb(0xffca28), rgb(0x90a4ae), {}, {}, QStringLiteral("DejaVu Sans"), false, true},
        {"pale lines", rgb(0xffffff), rgb(0xffffff), {}, rgb(0xd8d8d8), rgb(0x8c8c8c), 1, 2, 0, 0,
         rgb(0x2e3436), rgb(0xcc0000), rgb(0x888a85), rgb(0xf0f0e8), rgb(0xfce94f),
         QStringLiteral("Cantarell")},
        {"mono", rgb(0xffffdd), rgb(0xffffdd), {}, rgb(0x333333), rgb(0x000000), 1, 2, 0, 0,
         rgb(0x000000), rgb(0x8b008b), rgb(0x555555), {}, {}, QStringLiteral("Liberation Mono")},
        {"brush bands", rgb(0xf6f1dc), rgb(0xf8f4e2), {}, rgb(0x3a3a3a), rgb(0x101010), 1, 3, 0, 0,
         rgb(0x111111), rgb(0x2456c8), rgb(0x555555), {}, {}, QStringLiteral("DejaVu Sans"), true, true,
         QColor(0xf4, 0xa4, 0x6a, 0x70), QColor(0x8c, 0xc0, 0x8c, 0x70), true},
    };
    return looks;
}

} // namespace corvane::test
