// size_hints_test.cpp: resize steps leave the window manager's size hints and a minimum size enters them, everything else stays.
#include "size_hints.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace corvane {
namespace {

using Words = std::vector<std::uint32_t>;

constexpr std::uint32_t kUserPosition = 1u << 0;
constexpr std::uint32_t kUserSize = 1u << 1;
constexpr std::uint32_t kMinSize = 1u << 4;
constexpr std::uint32_t kSteps = 1u << 6;
constexpr std::uint32_t kBase = 1u << 8;
constexpr std::uint32_t kGravity = 1u << 9;
constexpr std::uint32_t kMinus2 = 0xfffffffe; // -2 in a 32-bit word

// flags, x, y, w, h, min w/h, max w/h, steps w/h, aspects (4), base w/h, gravity
Words hints(std::uint32_t flags, std::uint32_t stepW, std::uint32_t stepH, std::uint32_t baseW,
            std::uint32_t baseH, std::uint32_t minW = 0, std::uint32_t minH = 0)
{
    return {flags, 0, 0, 869, 645, minW, minH, 0, 0, stepW, stepH, 0, 0, 0, 0, baseW, baseH, 1};
}

struct StepsRow {
    const char *name;
    Words in;
    bool rewritten;
    Words out; // when rewritten
};

void PrintTo(const StepsRow &row, std::ostream *os)
{
    *os << row.name;
}

class WithoutResizeSteps : public ::testing::TestWithParam<StepsRow> {};

TEST_P(WithoutResizeSteps, DropsStepsAndTheirBaseOnly)
{
    const StepsRow &row = GetParam();
    const auto result = withoutResizeSteps(row.in);
    ASSERT_EQ(result.has_value(), row.rewritten);
    if (row.rewritten) {
        EXPECT_EQ(*result, row.out);
    }
}

constexpr std::uint32_t kQtFlags = kUserPosition | kUserSize | kGravity;

INSTANTIATE_TEST_SUITE_P(
    Hints, WithoutResizeSteps,
    ::testing::Values(
        // What Qt writes at a ratio of 1.5: steps of 2 from a base of -2.
        StepsRow{"QtAtRatio1_5", hints(kQtFlags | kSteps | kBase, 2, 2, kMinus2, kMinus2), true,
                 hints(kQtFlags, 0, 0, 0, 0)},
        // A minimum size is the program's own limit and stays.
        StepsRow{"MinimumKept", hints(kQtFlags | kMinSize | kSteps | kBase, 2, 2, 3, 3, 100, 80),
                 true, hints(kQtFlags | kMinSize, 0, 0, 0, 0, 100, 80)},
        // No steps: nothing to rewrite, so a rewrite never answers itself in a loop.
        StepsRow{"NoSteps", hints(kQtFlags, 0, 0, 0, 0), false, {}},
        // A base size without steps is a fallback minimum, not ours to drop.
        StepsRow{"BaseWithoutSteps", hints(kQtFlags | kBase, 0, 0, 5, 5), false, {}},
        // A client of the old 15-word format has no base size words.
        StepsRow{"OldFormat", Words{kSteps, 0, 0, 10, 10, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0}, true,
                 Words{0, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        StepsRow{"Empty", Words{}, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct MinimumRow {
    const char *name;
    Words in;
    Words out;
};

void PrintTo(const MinimumRow &row, std::ostream *os)
{
    *os << row.name;
}

class WithMinimumSize : public ::testing::TestWithParam<MinimumRow> {};

TEST_P(WithMinimumSize, SetsTheMinimumAndKeepsTheRest)
{
    const MinimumRow &row = GetParam();
    EXPECT_EQ(withMinimumSize(row.in, 698, 575), row.out);
}

INSTANTIATE_TEST_SUITE_P(
    Hints, WithMinimumSize,
    ::testing::Values(
        MinimumRow{"QtHints", hints(kQtFlags, 0, 0, 0, 0),
                   hints(kQtFlags | kMinSize, 0, 0, 0, 0, 698, 575)},
        MinimumRow{"ReplacesAnotherMinimum", hints(kQtFlags | kMinSize, 0, 0, 0, 0, 100, 80),
                   hints(kQtFlags | kMinSize, 0, 0, 0, 0, 698, 575)},
        // Steps are not this function's business: they stay.
        MinimumRow{"StepsKept", hints(kQtFlags | kSteps | kBase, 2, 2, kMinus2, kMinus2),
                   hints(kQtFlags | kSteps | kBase | kMinSize, 2, 2, kMinus2, kMinus2, 698, 575)},
        MinimumRow{"OldFormatFilledOut", Words{kSteps, 0, 0, 10, 10, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0},
                   Words{kSteps | kMinSize, 0, 0, 10, 10, 698, 575, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0}},
        MinimumRow{"None", Words{},
                   Words{kMinSize, 0, 0, 0, 0, 698, 575, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane
