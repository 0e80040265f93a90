// docs_screenshots.cpp: the README's pictures of the window at 96 and 192 dpi, made on private displays; built, never run by ctest.
//
// Usage: docs_screenshots <output dir>  (scripts/docs-screenshots.sh turns the PPMs into PNGs)
#include "corvane_fixture.h"

#include "board_text.h"
#include "buttons.h"
#include "density.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace corvane::e2e {
namespace {

std::string g_outputDir = ".";

class DocsScreenshot : public CorvaneE2E, public ::testing::WithParamInterface<Density> {
protected:
    // The whole window, once it has looked the same for half a second.
    Screenshot settledShot()
    {
        const auto shot =
            waitUntilSteady([this] { return Screenshot::take(display(), outer()); }, 500ms, 10s);
        EXPECT_TRUE(shot);
        return shot.last;
    }
};

TEST_P(DocsScreenshot, TypedPuzzleAfterOneGet)
{
    const Density row = GetParam();
    // A screen of 1280 x 1000 96-dpi pixels at every density: the 700 x 600 window, scaled.
    startSession(SessionOptions::screen(row.device(1280), row.device(1000)).withDpi(row.dpi));
    launchCorvane();
    ASSERT_TRUE(settlesAt({0, 0, row.device(700), row.device(600)}));
    ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));

    typePuzzle(test::kPuzzle);
    const Point get = clientPoint(row.device(kGet.centre().x), row.device(kGet.centre().y));
    input().click(get.x, get.y);
    // The pointer leaves the button once the pass has shown, so that no hover shows in
    // the picture; moved away at once, the click can get lost.
    Screenshot shot = settledShot();
    input().moveTo(outer().x + outer().width - 40, outer().y + outer().height - 10);
    shot = settledShot();
    ASSERT_TRUE(shot.savePpm(g_outputDir + "/" + row.name + ".ppm"));
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsScreenshot,
                         ::testing::Values(Density{"corvane-96dpi", 96},
                                           Density{"corvane-192dpi", 192}),
                         [](const auto &info) { return std::to_string(info.param.dpi); });

} // namespace
} // namespace corvane::e2e

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        corvane::e2e::g_outputDir = argv[1];
    return RUN_ALL_TESTS();
}
