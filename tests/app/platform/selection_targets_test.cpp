// selection_targets_test.cpp: which formats a paste asks a selection's holder for, and in which order, from what it offers.
#include "selection_targets.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace corvane::x11 {
namespace {

// As QImageReader::supportedMimeTypes() lists them here, in its (alphabetical) order.
const QList<QByteArray> kReadable{"image/bmp",  "image/gif",  "image/jpeg", "image/png", "image/svg+xml",
                                  "image/webp", "image/x-portable-bitmap",  "image/x-portable-pixmap"};

struct AskRow {
    // Ends up in the test's name, where GoogleTest takes only letters, digits and underscores, and
    // each name once.
    const char *name;
    bool picture; // the picture's targets wished, else the text's
    // nullopt is a holder that does not tell what it offers, which is not the same as an offer
    // with nothing useful in it.
    std::optional<TargetNames> offered;
    TargetNames asked;
};

// GoogleTest finds this overload through the row's namespace and prints the name on a failure
// instead of the row's raw bytes.
void PrintTo(const AskRow &row, std::ostream *os)
{
    *os << row.name;
}

class TargetsToAsk : public ::testing::TestWithParam<AskRow> {};

// The wish list sets the order and the offer only filters it. TARGETS, STRING, UTF8_STRING, TEXT
// against the text wishes leaves UTF8_STRING, STRING, although the holder lists STRING first.
TEST_P(TargetsToAsk, AreTheWishedOnesOffered)
{
    const AskRow &row = GetParam();
    const TargetNames wished = row.picture ? pictureTargets(kReadable) : textTargets();
    EXPECT_EQ(targetsToAsk(wished, row.offered), row.asked);
}

// The whole text wish list in order of preference, expected unfiltered when the holder does not
// say what it has.
const TargetNames kAllText{"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "text/html"};
// The types of kReadable with PNG moved to the front; the others keep their order.
const TargetNames kAllPictures{"image/png",  "image/bmp",  "image/gif", "image/jpeg", "image/svg+xml",
                               "image/webp", "image/x-portable-bitmap", "image/x-portable-pixmap"};

// An offer that shares nothing with the wishes must give an empty list, while no offer at all
// gives every wish. Names outside the wish list, such as TARGETS, TEXT or PIXMAP, are never asked
// for.
INSTANTIATE_TEST_SUITE_P(
    Holders, TargetsToAsk,
    ::testing::Values(
        // A terminal: Latin-1 last, after every encoding that says what it is.
        AskRow{"TerminalText", false, TargetNames{"TARGETS", "STRING", "UTF8_STRING", "TEXT"}, {"UTF8_STRING", "STRING"}},
        AskRow{"BrowserHtmlAndText", false,
               TargetNames{"TARGETS", "text/html", "text/plain;charset=utf-8", "UTF8_STRING"},
               {"UTF8_STRING", "text/plain;charset=utf-8", "text/html"}},
        AskRow{"HtmlAlone", false, TargetNames{"TARGETS", "text/html"}, {"text/html"}},
        AskRow{"PictureAloneHasNoText", false, TargetNames{"TARGETS", "image/png"}, {}},
        AskRow{"TextOfAHolderThatDoesNotSay", false, std::nullopt, kAllText},
        // A screenshot tool's PNG comes before the JPEG it lists first.
        AskRow{"ScreenshotToolPngFirst", true, TargetNames{"TARGETS", "image/jpeg", "image/png", "image/bmp"},
               {"image/png", "image/bmp", "image/jpeg"}},
        AskRow{"ViewerJpegAlone", true, TargetNames{"TARGETS", "image/jpeg", "text/uri-list"}, {"image/jpeg"}},
        AskRow{"FormatsNoPluginReads", true, TargetNames{"TARGETS", "image/x-xcf", "image/tiff", "PIXMAP"}, {}},
        AskRow{"TextAloneHasNoPicture", true, TargetNames{"TARGETS", "UTF8_STRING", "text/html"}, {}},
        AskRow{"PicturesOfAHolderThatDoesNotSay", true, std::nullopt, kAllPictures}),
    [](const ::testing::TestParamInfo<AskRow> &info) { return info.param.name; });

struct WishRow {
    const char *name;
    QList<QByteArray> readable;
    TargetNames wished;
};

void PrintTo(const WishRow &row, std::ostream *os)
{
    *os << row.name;
}

class PictureTargets : public ::testing::TestWithParam<WishRow> {};

// The result is compared as a list, so a wrong order or a repeated type fails as much as a missing
// one.
TEST_P(PictureTargets, PutPngFirstAndTakeImagesOnce)
{
    EXPECT_EQ(pictureTargets(GetParam().readable), GetParam().wished);
}

// PNG is wished even when no plugin lists it, as the empty row shows. In NothingButImages the
// krita and plain text types drop out and GIF follows PNG; in TypesListedTwice two JPEG entries
// become one, behind the PNG that came last.
INSTANTIATE_TEST_SUITE_P(
    Plugins, PictureTargets,
    ::testing::Values(WishRow{"NoPlugins", {}, {"image/png"}},
                      WishRow{"PngListedLate", {"image/bmp", "image/png", "image/jpeg"},
                              {"image/png", "image/bmp", "image/jpeg"}},
                      WishRow{"NothingButImages", {"application/x-krita", "image/gif", "text/plain"},
                              {"image/png", "image/gif"}},
                      WishRow{"TypesListedTwice", {"image/jpeg", "image/jpeg", "image/png"}, {"image/png", "image/jpeg"}}),
    [](const ::testing::TestParamInfo<WishRow> &info) { return info.param.name; });

} // namespace
} // namespace corvane::x11
