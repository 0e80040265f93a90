// board_steps_test.cpp: the fuzz byte format, decoded by hand-made bytes and round-tripped.
#include "board_steps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace corvane::fuzz {
namespace {

Step key(int aCol, int aRow, CellText text)
{
    return {StepKind::KeyWrite, aCol, aRow, std::move(text)};
}
Step raw(int aCol, int aRow, CellText text)
{
    return {StepKind::RawWrite, aCol, aRow, std::move(text)};
}
const Step kGet{StepKind::Get, 0, 0, {}};
const Step kClear{StepKind::Clear, 0, 0, {}};

struct DecodeCase {
    const char *name;
    std::vector<std::uint8_t> bytes;
    std::vector<Step> expected;
};

void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, ReadsTheSteps)
{
    EXPECT_EQ(decodeSteps(GetParam().bytes), GetParam().expected);
}

// Low nibbles 0, 3 and 7 give a key write here, 8 to 11 a raw write, 12 to 14 a GET and 15 a CLR,
// so 0x1C reads as 12. A key's digit byte counts modulo ten: 19 stores 9, while 20 stores nothing.
// After a raw write's cell byte, 6 and 16 pick a ready text, whereas 20, 21 and 22 announce zero,
// one and two free units, low byte first.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeTest,
    testing::Values(
        DecodeCase{"Nothing", {}, {}},
        // Cell bytes are storage indices: 25 is column 2, row 7; 81 wraps to (0, 0).
        DecodeCase{"KeyDigitColumnMajor", {0, 25, 7}, {key(2, 7, u"7")}},
        DecodeCase{"KeyZeroEmpties", {3, 80, 20}, {key(8, 8, u"")}},
        DecodeCase{"CellByteWraps", {7, 81 + 10, 19}, {key(1, 1, u"9")}},
        DecodeCase{"GetAndClearByLowNibble", {12, 13, 14, 15, 0x1C, 0xFF}, {kGet, kGet, kGet, kClear, kGet, kClear}},
        DecodeCase{"RawFromAlphabet", {8, 0, 6, 11, 1, 16}, {raw(0, 0, u"12"), raw(0, 1, CellText(1, char16_t(0xD800)))}},
        DecodeCase{"RawFreeUnitsLowByteFirst", {9, 40, 22, 0x31, 0x00, 0x00, 0xDC}, {raw(4, 4, u"1\xDC00")}},
        DecodeCase{"RawFreeEmpty", {10, 2, 20}, {raw(0, 2, u"")}},
        DecodeCase{"MissingOperandsReadAsZero", {0}, {key(0, 0, u"")}},
        DecodeCase{"MissingUnitReadsAsNul", {8, 0, 21}, {raw(0, 0, CellText(1, char16_t(0)))}}),
    [](const testing::TestParamInfo<DecodeCase> &info) { return info.param.name; });

TEST(EncodeSteps, RoundTripsEveryKindAndEveryAlphabetText)
{
    std::vector<Step> steps{key(2, 7, u"5"), key(8, 8, u""), kGet, kClear, raw(3, 1, u"\u4e5dX"), raw(0, 0, u"")};
    // Column i % 9 and row i / 9 give each text a cell of its own, so entry 10 goes to (1, 1) and
    // a mixed-up cell shows as well as a wrong text.
    for (int i = 0; i < alphabetSize(); ++i)
        steps.push_back(raw(i % 9, i / 9, foreignAlphabet()[i]));
    EXPECT_EQ(decodeSteps(encodeSteps(steps)), steps);
}

TEST(ForeignAlphabet, HoldsNoTwoEqualTexts)
{
    const auto &alphabet = foreignAlphabet();
    // Starting j at i + 1 compares each pair once. The round trip above cannot notice a duplicate,
    // because both entries would decode to equal steps.
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        for (std::size_t j = i + 1; j < alphabet.size(); ++j)
            EXPECT_NE(alphabet[i], alphabet[j]) << i << " and " << j;
    }
}

} // namespace
} // namespace corvane::fuzz
