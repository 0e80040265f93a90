// board_invariants.cpp: the checks made after every step of a fuzz or replay run.
#include "board_invariants.h"

#include "cell_edit.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>

namespace corvane::fuzz {

namespace {

// What a check reports when its rule is broken. It carries no step number, because a check doesn't
// know one; StepChecker::apply adds it when turning this into a Violation. An empty Outcome means
// the rule held.
struct Failure {
    Invariant invariant;
    std::string detail;
};
using Outcome = std::optional<Failure>;

// The text is a copy, so a cell written twice in one step keeps both texts on record, even though
// the board shows only the last.
struct Write {
    int aCol;
    int aRow;
    CellText text; // as stored at the moment of the write
};

// Only the ASCII digits count: "0", "12" and a fullwidth five all fail. The size test comes first,
// so text[0] is not read from an empty text.
bool isDigitText(const CellText &text)
{
    return text.size() == 1 && text[0] >= u'1' && text[0] <= u'9';
}

bool isProgramText(const CellText &text)
{
    return text.empty() || isDigitText(text);
}

// A subsequence of "123456789" is exactly a run of digits 1..9 in strictly rising order.
bool isCandidateString(const Candidates &s)
{
    // Starting from '0' makes the first character at least '1'. "135" and "" pass, "0" fails at
    // once, and "11" and "31" fail at their second character.
    char16_t last = u'0';
    for (const char16_t ch : s) {
        if (ch <= last || ch > u'9')
            return false;
        last = ch;
    }
    return true;
}

std::string show(const std::u16string &text)
{
    std::string out = "\"";
    for (const char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\') {
            out += static_cast<char>(unit);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(unit));
            out += buf;
        }
    }
    return out + "\"";
}

std::string at(int aCol, int aRow)
{
    return "(" + std::to_string(aCol) + ", " + std::to_string(aRow) + ")";
}

// What the column, row and box of a cell say about its candidates, as 9-bit masks
// (bit d-1 for digit d); the cell itself is one of the visited cells.
struct UnitDigits {
    unsigned standing = 0;  // digits that stand as a one-digit text: they must go
    unsigned removable = 0; // first units of all non-empty texts: nothing else can go,
                            // since the removal step deletes where the text begins
};

// Nine rounds cover the column, row and box together. For cell (4, 7) the box starts at (3, 6),
// and i = 5 visits (4, 8). Cells met more than once do no harm, since bits are only OR-ed in. A
// "5" sets bit 4 in both masks, "52" sets it in removable alone, and "a" sets nothing.
UnitDigits unitDigitsOf(const Board &board, int aCol, int aRow)
{
    UnitDigits out;
    auto visit = [&](int c, int r) {
        const CellText &text = board.cell(c, r);
        if (text.empty() || text[0] < u'1' || text[0] > u'9')
            return;
        const unsigned bit = 1u << (text[0] - u'1');
        out.removable |= bit;
        if (text.size() == 1)
            out.standing |= bit;
    };
    for (int i = 0; i < kBoardSize; ++i) {
        visit(aCol, i);
        visit(i, aRow);
        visit(aCol / 3 * 3 + i / 3, aRow / 3 * 3 + i % 3);
    }
    return out;
}

// "135" gives binary 10101. Order, repeats and characters other than 1..9 are lost here, so a
// malformed entry can get past the mask comparisons; isCandidateString is what catches it, in
// checkAlways.
unsigned digitMask(const Candidates &entry)
{
    unsigned mask = 0;
    for (const char16_t ch : entry) {
        if (ch >= u'1' && ch <= u'9')
            mask |= 1u << (ch - u'1');
    }
    return mask;
}

// The inverse of a digit mask, in rising order: 0x1F, the digits 1 to 5, gives "6789". The shift
// binds tighter than the &, so the test is seen & (1u << d).
Candidates digitsMissing(unsigned seen)
{
    Candidates out;
    for (int d = 0; d < 9; ++d) {
        if (!(seen & 1u << d))
            out.push_back(static_cast<char16_t>(u'1' + d));
    }
    return out;
}


std::string describeStep(const Step &step)
{
    switch (step.kind) {
    case StepKind::KeyWrite:
        return "key " + at(step.aCol, step.aRow) + " " + show(step.text);
    case StepKind::RawWrite:
        return "raw " + at(step.aCol, step.aRow) + " " + show(step.text);
    case StepKind::Get:
        return "GET";
    case StepKind::Clear:
        return "CLR";
    }
    // Reached only by a kind outside the enumerators. With no default label, a compiler can warn
    // when a new kind is not handled above.
    return "?";
}

} // namespace

// Holds the board under test, a snapshot from before the current step, and the record of writes
// the observer keeps. The checks compare these three, so the snapshot and the record must both
// belong to the same step.
class StepChecker::Impl {
public:
    explicit Impl(const Operations &ops) : m_ops(ops)
    {
        // Reads the text back from the board, so the record shows what was stored rather than what
        // a caller meant to store. Both containers are filled from here and nowhere else.
        m_board.setCellObserver([this](int aCol, int aRow) {
            m_writes.push_back({aCol, aRow, m_board.cell(aCol, aRow)});
            ++m_writeCounts[cellIndex(aCol, aRow)];
        });
    }
    // The observer captured this; a copied Impl could leave its board reporting to the original.
    Impl(const Impl &) = delete;
    Impl &operator=(const Impl &) = delete;

    const Board &board() const { return m_board; }

    void restore(const Board &board)
    {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            for (int aRow = 0; aRow < kBoardSize; ++aRow) {
                m_board.setMon(aCol, aRow, board.mon(aCol, aRow));
                m_board.setAtai(aCol, aRow, board.atai(aCol, aRow));
                m_board.setCell(aCol, aRow, board.cell(aCol, aRow));
                // The given board brings no history, so the flag is worked out from the text:
                // whatever foreign text it holds is accepted from here on, and every other cell
                // falls under the ProgramText rule again.
                m_foreign[cellIndex(aCol, aRow)] = !isProgramText(board.cell(aCol, aRow));
            }
        }
        // The setCell calls above went through the observer, but belong to no step. The per-cell
        // counts are zeroed when the next step starts.
        m_writes.clear();
    }

    // Takes the snapshot, empties the write record, runs the step, then checks it. The snapshot
    // must come before the step, as nearly every rule is a comparison with it. A failed check
    // undoes nothing: the board stays as the step left it.
    Outcome apply(const Step &step)
    {
        // Assigned, not constructed: the strings keep their buffers from step to step,
        // which spares most allocations (costly under AddressSanitizer).
        m_before = m_board;
        const Board &before = m_before;
        m_writes.clear();
        m_writeCounts.fill(0);
        // Filled by a GET only, and read only by checkGet.
        PassResult result;
        switch (step.kind) {
        case StepKind::KeyWrite:
            editCell(m_board, step.aCol, step.aRow, step.text);
            m_foreign[cellIndex(step.aCol, step.aRow)] = !isProgramText(step.text);
            break;
        case StepKind::RawWrite:
            m_board.setCell(step.aCol, step.aRow, step.text);
            // A raw write of "" or one digit lowers the flag too, so the cell is then held to the
            // same rule as one written by key.
            m_foreign[cellIndex(step.aCol, step.aRow)] = !isProgramText(step.text);
            break;
        case StepKind::Get:
            result = m_ops.get(m_board);
            break;
        case StepKind::Clear:
            m_ops.clear(m_board);
            break;
        }

        // The most specific check first, so that a report names the rule the step broke
        // rather than a consequence of it.
        if (step.kind == StepKind::KeyWrite && !isProgramText(step.text))
            return Failure{Invariant::ProgramText, "a key wrote " + show(step.text) + " into "
                                                       + at(step.aCol, step.aRow)};
        // Has to run before checkAlways, since it also lowers the foreign flags of the cells that
        // were written.
        if (step.kind == StepKind::Get || step.kind == StepKind::Clear) {
            if (Outcome failure = checkProgramWrites())
                return failure;
        }
        // CLR is left out because clearing marks is its job; checkClear looks at them instead.
        if (step.kind != StepKind::Clear) {
            if (Outcome failure = checkNoMarkCleared(before, step))
                return failure;
        }
        Outcome outcome;
        switch (step.kind) {
        case StepKind::KeyWrite:
        case StepKind::RawWrite:
            outcome = checkWrite(before, step);
            break;
        case StepKind::Get:
            outcome = checkGet(before, result);
            break;
        case StepKind::Clear:
            outcome = checkClear();
            break;
        }
        // The whole-board rules are tried only when the check for this kind of step found nothing.
        return outcome ? outcome : checkAlways();
    }

private:
    int writesTo(int aCol, int aRow) const
    {
        return m_writeCounts[cellIndex(aCol, aRow)];
    }

    // Judges each write at its own moment, so a bad text that a later write of the same step
    // covered up is still found. Not const: a cell that GET or CLR wrote properly no longer counts
    // as foreign.
    Outcome checkProgramWrites()
    {
        for (const Write &w : m_writes) {
            if (!isProgramText(w.text))
                return Failure{Invariant::ProgramText, "wrote " + show(w.text) + " into " + at(w.aCol, w.aRow)};
            m_foreign[cellIndex(w.aCol, w.aRow)] = false;
        }
        return std::nullopt;
    }

    // Builds the expected state of every store from the snapshot and the step, then compares cell
    // by cell. A raw write may change only the text of its own cell.
    Outcome checkWrite(const Board &before, const Step &step) const
    {
        // The size test comes first, so m_writes[0] exists when it is read. A write that stores
        // the text the cell already had must still be reported once.
        if (m_writes.size() != 1 || m_writes[0].aCol != step.aCol || m_writes[0].aRow != step.aRow)
            return Failure{Invariant::WriteScope, std::to_string(m_writes.size()) + " writes reported for one write of "
                                                      + at(step.aCol, step.aRow)};
        if (m_board.cell(step.aCol, step.aRow) != step.text)
            return Failure{Invariant::WriteScope, at(step.aCol, step.aRow) + " holds "
                                                      + show(m_board.cell(step.aCol, step.aRow)) + " after writing "
                                                      + show(step.text)};
        // The user's edit starts the cell afresh: no entry, and no mark once emptied.
        const bool edit = step.kind == StepKind::KeyWrite;
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            for (int aRow = 0; aRow < kBoardSize; ++aRow) {
                const bool target = aCol == step.aCol && aRow == step.aRow;
                const Candidates &entry = target && edit ? Candidates() : before.atai(aCol, aRow);
                // Typing a digit over a given leaves it a given; only a key write of "" drops the
                // mark.
                const GivenMark mark =
                    target && edit && step.text.empty() ? kMarkClear : before.mon(aCol, aRow);
                // The target's text is left out here because it was compared with the step's text
                // above.
                if ((!target && m_board.cell(aCol, aRow) != before.cell(aCol, aRow))
                    || m_board.atai(aCol, aRow) != entry || m_board.mon(aCol, aRow) != mark)
                    return Failure{Invariant::WriteScope, "writing " + at(step.aCol, step.aRow)
                                                              + " changed a store of " + at(aCol, aRow)};
            }
        }
        return std::nullopt;
    }

    // Looks in one direction only, from set to not set. Marks that appear are judged by checkWrite
    // and checkGet.
    Outcome checkNoMarkCleared(const Board &before, const Step &step) const
    {
        const bool emptiedByKey = step.kind == StepKind::KeyWrite && step.text.empty();
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            for (int aRow = 0; aRow < kBoardSize; ++aRow) {
                if (emptiedByKey && aCol == step.aCol && aRow == step.aRow)
                    continue;
                if (before.isGiven(aCol, aRow) && !m_board.isGiven(aCol, aRow))
                    return Failure{Invariant::MarkCleared, "mark of " + at(aCol, aRow) + " cleared"};
            }
        }
        return std::nullopt;
    }

    // Works out from the snapshot what GET should have done to each cell. Filled cells are
    // finished early with the continue; only cells that were empty go on to the candidate,
    // write-back and count rules.
    Outcome checkGet(const Board &before, const PassResult &result)
    {
        int placed = 0;
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            for (int aRow = 0; aRow < kBoardSize; ++aRow) {
                const CellText &was = before.cell(aCol, aRow);
                const CellText &now = m_board.cell(aCol, aRow);
                const Candidates &entry = m_board.atai(aCol, aRow);
                const std::string where = at(aCol, aRow);

                // Uses the text from before the GET, so a digit placed by this GET does not make
                // its cell a given yet. A "12" gains no mark, but keeps one it already had.
                const bool markExpected = before.isGiven(aCol, aRow) || was.size() == 1;
                if (markExpected != m_board.isGiven(aCol, aRow))
                    return Failure{Invariant::MarkSet, "mark of " + where + " holding " + show(was) + " is "
                                                           + std::to_string(m_board.mon(aCol, aRow))};

                if (!was.empty()) {
                    // The next test would catch this as well; testing it first gives a lost digit
                    // its own name in the report.
                    if (isDigitText(was) && now != was)
                        return Failure{Invariant::DigitKept, where + " held " + show(was) + ", now " + show(now)};
                    // The write count catches a GET that stores the same text again, which
                    // comparing texts would miss.
                    if (now != was || writesTo(aCol, aRow) != 0 || entry != before.atai(aCol, aRow))
                        return Failure{Invariant::FilledCellKept,
                                       where + " held " + show(was) + " with entry " + show(before.atai(aCol, aRow))
                                           + ", now " + show(now) + " with entry " + show(entry) + ", "
                                           + std::to_string(writesTo(aCol, aRow)) + " writes"};
                    continue;
                }

                // On a board of digits and empty cells the two bounds meet: the entry is
                // exactly the digits missing from the column, row and box.
                const UnitDigits units = unitDigitsOf(before, aCol, aRow);
                const unsigned held = digitMask(entry);
                if (held & units.standing)
                    return Failure{Invariant::CandidatesFromBoard,
                                   "entry " + show(entry) + " of " + where + " keeps a digit of its column, row or box;"
                                       + " at most " + show(digitsMissing(units.standing)) + " allowed"};
                // Finds digits that are neither held nor removable. With 1 to 4 held and 6 to 9
                // removable, bit 4 is left over, so digit 5 is reported as lacking. The 0x1FF
                // drops the high bits that the complements set.
                if (~held & ~units.removable & 0x1FFu)
                    return Failure{Invariant::CandidatesFromBoard,
                                   "entry " + show(entry) + " of " + where + " lacks a digit no text of its column,"
                                       + " row or box begins with; at least " + show(digitsMissing(units.removable))
                                       + " expected"};

                // An entry "7" puts "7" in the cell. An entry "37" leaves it empty yet still needs
                // one write, of "". An empty entry must cause no write at all.
                const CellText expectedText = entry.size() == 1 ? entry : CellText();
                const int expectedWrites = entry.empty() ? 0 : 1;
                if (now != expectedText || writesTo(aCol, aRow) != expectedWrites)
                    return Failure{Invariant::WriteBack, where + " with entry " + show(entry) + " holds " + show(now)
                                                             + " after " + std::to_string(writesTo(aCol, aRow))
                                                             + " writes"};
                placed += isDigitText(now) ? 1 : 0;
            }
        }
        if (placed != result.placed)
            return Failure{Invariant::PlacedCount, "reported " + std::to_string(result.placed) + " placed, "
                                                       + std::to_string(placed) + " cells received a digit"};
        // Only after a GET that placed nothing: newly placed digits may rightly narrow the
        // candidates of other cells in the next pass.
        if (result.placed == 0) {
            // The second GET runs on a copy, so the board under test moves on by one GET per step,
            // not two.
            m_again = m_board;
            // Without an observer the extra GET can't add to this step's write record.
            m_again.setCellObserver({});
            const PassResult second = m_ops.get(m_again);
            if (second.placed != 0 || !(m_again == m_board))
                return Failure{Invariant::GetIdempotent, "a GET after one that placed nothing placed "
                                                             + std::to_string(second.placed) + "; "
                                                             + firstDifference(m_board, m_again)};
        }
        return std::nullopt;
    }

    // A freshly made Board is the model of a cleared one. It is passed first to firstDifference,
    // so the report reads from the expected value to the one found.
    Outcome checkClear() const
    {
        if (!(m_board == Board()))
            return Failure{Invariant::ClearEmpties, firstDifference(Board(), m_board)};
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            for (int aRow = 0; aRow < kBoardSize; ++aRow) {
                // Cells that were already empty must be reported too, so comparing boards is not
                // enough.
                if (writesTo(aCol, aRow) != 1)
                    return Failure{Invariant::ClearEmpties, at(aCol, aRow) + " reported "
                                                                + std::to_string(writesTo(aCol, aRow)) + " times"};
            }
        }
        return std::nullopt;
    }

    // Rules that hold for the whole board whatever the step was, so damage to a cell far from the
    // step is found as well.
    Outcome checkAlways() const
    {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            for (int aRow = 0; aRow < kBoardSize; ++aRow) {
                const GivenMark mark = m_board.mon(aCol, aRow);
                if (mark != kMarkClear && mark != kMarkSet)
                    return Failure{Invariant::MarkValue, "mark of " + at(aCol, aRow) + " is " + std::to_string(mark)};
                if (!isCandidateString(m_board.atai(aCol, aRow)))
                    return Failure{Invariant::CandidateForm,
                                   "entry of " + at(aCol, aRow) + " is " + show(m_board.atai(aCol, aRow))};
                if (!m_foreign[cellIndex(aCol, aRow)] && !isProgramText(m_board.cell(aCol, aRow)))
                    return Failure{Invariant::ProgramText,
                                   at(aCol, aRow) + " holds " + show(m_board.cell(aCol, aRow))
                                       + " though no raw write put a foreign text there"};
            }
        }
        return std::nullopt;
    }

    Board m_board;
    Board m_before; // the board as the current step found it
    Board m_again;  // for the second GET of the idempotence check
    // A copy, because the default argument of the StepChecker constructor is a temporary that is
    // gone once construction ends.
    Operations m_ops;
    std::vector<Write> m_writes; // the cell writes of the current step, in order
    // Kept beside m_writes so that a cell's count is one lookup rather than a search through the
    // list.
    std::array<int, kCellCount> m_writeCounts{};
    // Cells whose latest write was a raw write of a foreign text; only these may hold one.
    std::array<bool, kCellCount> m_foreign{};
};

StepChecker::StepChecker(const Operations &ops)
    : m_impl(std::make_unique<Impl>(ops))
{
}

// Defined here, where Impl is complete, as the unique_ptr needs the full type to delete it.
StepChecker::~StepChecker() = default;

std::optional<Violation> StepChecker::apply(const Step &step)
{
    // Counts from 0 and goes up even when the step fails, so later steps keep their place in the
    // caller's list.
    const std::size_t index = m_applied++;
    if (Outcome failure = m_impl->apply(step))
        return Violation{failure->invariant, index, std::move(failure->detail)};
    return std::nullopt;
}

// Leaves m_applied alone: a restore is not a step, and the numbering carries on across it.
void StepChecker::restore(const Board &board)
{
    m_impl->restore(board);
}

const Board &StepChecker::board() const
{
    return m_impl->board();
}

// Goes through the cells column by column, and within a cell compares text, then entry, then mark.
// The message reads from a to b, so pass the older or expected board first.
std::string firstDifference(const Board &a, const Board &b)
{
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (a.cell(aCol, aRow) != b.cell(aCol, aRow))
                return "text of " + at(aCol, aRow) + " " + show(a.cell(aCol, aRow)) + " became "
                    + show(b.cell(aCol, aRow));
            if (a.atai(aCol, aRow) != b.atai(aCol, aRow))
                return "entry of " + at(aCol, aRow) + " " + show(a.atai(aCol, aRow)) + " became "
                    + show(b.atai(aCol, aRow));
            if (a.mon(aCol, aRow) != b.mon(aCol, aRow))
                return "mark of " + at(aCol, aRow) + " " + std::to_string(a.mon(aCol, aRow))
                    + " became " + std::to_string(b.mon(aCol, aRow));
        }
    }
    return "no difference";
}

const char *invariantName(Invariant invariant)
{
    switch (invariant) {
    case Invariant::MarkValue:
        return "MarkValue";
    case Invariant::CandidateForm:
        return "CandidateForm";
    case Invariant::ProgramText:
        return "ProgramText";
    case Invariant::WriteScope:
        return "WriteScope";
    case Invariant::MarkCleared:
        return "MarkCleared";
    case Invariant::MarkSet:
        return "MarkSet";
    case Invariant::DigitKept:
        return "DigitKept";
    case Invariant::FilledCellKept:
        return "FilledCellKept";
    case Invariant::CandidatesFromBoard:
        return "CandidatesFromBoard";
    case Invariant::WriteBack:
        return "WriteBack";
    case Invariant::PlacedCount:
        return "PlacedCount";
    case Invariant::GetIdempotent:
        return "GetIdempotent";
    case Invariant::ClearEmpties:
        return "ClearEmpties";
    }
    return "?";
}

// Stops at the first violation, so the steps after it are not applied.
std::optional<Violation> runChecked(const std::vector<Step> &steps, const Operations &ops)
{
    StepChecker checker(ops);
    for (const Step &step : steps) {
        if (std::optional<Violation> violation = checker.apply(step))
            return violation;
    }
    return std::nullopt;
}

// The step number in the result counts decoded steps, not bytes. A caller that wants describe()
// needs the decoded list as well.
std::optional<Violation> runChecked(std::span<const std::uint8_t> bytes, const Operations &ops)
{
    return runChecked(decodeSteps(bytes), ops);
}

// Expects the same list that was run, since the violation holds only an index into it.
std::string describe(const Violation &violation, const std::vector<Step> &steps)
{
    std::ostringstream out;
    out << invariantName(violation.invariant) << " broken at step " << violation.step << ": " << violation.detail
        << "\nsteps:";
    // Includes the breaking step itself and leaves out those after it; the size test guards
    // against a list shorter than the index.
    for (std::size_t i = 0; i <= violation.step && i < steps.size(); ++i)
        out << "\n  " << i << " " << describeStep(steps[i]);
    return out.str();
}

} // namespace corvane::fuzz
