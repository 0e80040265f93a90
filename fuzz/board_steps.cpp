// board_steps.cpp: decoding and encoding of the fuzz step format.
#include "board_steps.h"

#include <algorithm>
#include <stdexcept>

namespace corvane::fuzz {

namespace {

constexpr int kOpKinds = 16;
constexpr int kDigitChoices = 10;

// Past the end it yields 0 instead of failing, so every byte string decodes. A trailing key write
// with its cell and choice bytes cut off becomes an emptying of cell 0.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    std::uint8_t next() { return atEnd() ? 0 : m_bytes[m_pos++]; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

// Must stay the inverse of the division and remainder in decodeSteps, or encoded steps would land
// on other cells.
std::uint8_t cellByte(int aCol, int aRow)
{
    return static_cast<std::uint8_t>(cellIndex(aCol, aRow));
}

} // namespace

const std::vector<CellText> &foreignAlphabet()
{
    // A text's position is its byte in the format: 2 means "5". Reordering or adding entries
    // changes what saved inputs mean, and the length bytes of free texts start right after the
    // last one. The texts made with CellText(1, ...) can't be plain literals: a NUL would end the
    // string early, and a lone surrogate is not allowed in one.
    static const std::vector<CellText> alphabet = {
        u"",
        u"0",
        u"5",
        u"a",
        u"Z",
        u" ",
        u"12",
        u"21",
        u"123456789",
        u"99",
        u"10",
        u"5 ",
        u"\u00e9",        // e with acute accent
        u"\uff15",        // fullwidth digit five
        u"\u4e5d",        // CJK numeral nine
        u"\U0001F600",    // two units: a surrogate pair
        CellText(1, char16_t(0xD800)), // a lone high surrogate
        CellText(1, char16_t(0)),
        u"\u0665",        // Arabic-Indic digit five
        u"1234567890",
    };
    return alphabet;
}

int alphabetSize()
{
    return static_cast<int>(foreignAlphabet().size());
}

// Each round takes at least one byte, so the loop ends. GET and CLR take no further bytes; writes
// take a cell and a choice.
std::vector<Step> decodeSteps(std::span<const std::uint8_t> bytes)
{
    std::vector<Step> steps;
    ByteReader in(bytes);
    while (!in.atEnd()) {
        // Wraps large bytes, so 18 acts as 2.
        const int op = in.next() % kOpKinds;
        Step step;
        if (op >= kOpGet) {
            step.kind = op == kOpClear ? StepKind::Clear : StepKind::Get;
            steps.push_back(std::move(step));
            continue;
        }
        const int cell = in.next() % kCellCount;
        // On the nine-wide board, 31 is column 3, row 4.
        step.aCol = cell / kBoardSize;
        step.aRow = cell % kBoardSize;
        const int choice = in.next();
        if (op < kOpRawWrite) {
            step.kind = StepKind::KeyWrite;
            // 17 types a 7; 0 and 10 both empty the cell.
            const int digit = choice % kDigitChoices;
            if (digit != 0)
                step.text = CellText(1, static_cast<char16_t>(u'0' + digit));
        } else {
            step.kind = StepKind::RawWrite;
            if (choice < alphabetSize()) {
                step.text = foreignAlphabet()[choice];
            } else {
                // With 20 alphabet texts, 23 means three free units follow.
                const int units = (choice - alphabetSize()) % (kFreeTextMax + 1);
                for (int i = 0; i < units; ++i) {
                    // Two statements fix the reading order, low byte first: 0x00 then 0xD8 gives
                    // 0xD800.
                    const unsigned low = in.next();
                    const unsigned high = in.next();
                    step.text.push_back(static_cast<char16_t>(high << 8 | low));
                }
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// Decoding the result gives the same steps back, provided key texts are "" or one digit.
std::vector<std::uint8_t> encodeSteps(const std::vector<Step> &steps)
{
    std::vector<std::uint8_t> out;
    for (const Step &step : steps) {
        switch (step.kind) {
        case StepKind::Get:
            out.push_back(kOpGet);
            break;
        case StepKind::Clear:
            out.push_back(kOpClear);
            break;
        case StepKind::KeyWrite:
            out.push_back(kOpKeyWrite);
            out.push_back(cellByte(step.aCol, step.aRow));
            out.push_back(step.text.empty() ? 0 : static_cast<std::uint8_t>(step.text[0] - u'0'));
            break;
        case StepKind::RawWrite: {
            out.push_back(kOpRawWrite);
            out.push_back(cellByte(step.aCol, step.aRow));
            const auto &alphabet = foreignAlphabet();
            const auto known = std::find(alphabet.begin(), alphabet.end(), step.text);
            if (known != alphabet.end()) {
                out.push_back(static_cast<std::uint8_t>(known - alphabet.begin()));
                break;
            }
            if (step.text.size() > static_cast<std::size_t>(kFreeTextMax))
                throw std::invalid_argument("raw text longer than the free form holds");
            // Must fit in one byte, so alphabet size plus kFreeTextMax may not exceed 255.
            out.push_back(static_cast<std::uint8_t>(alphabetSize() + step.text.size()));
            for (const char16_t unit : step.text) {
                out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
                out.push_back(static_cast<std::uint8_t>(unit >> 8));
            }
            break;
        }
        }
    }
    return out;
}

} // namespace corvane::fuzz
