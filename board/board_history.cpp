// board_history.cpp: cell codes, recording a step against a snapshot, undo, redo and the bound.
#include "board_history.h"

#include <cassert>
#include <cstdint>
#include <functional>
#include <utility>

namespace corvane {

namespace {

// A cell's text, candidates and mark are packed into one code. The low four bits hold 0 for an
// empty text, 1..9 for a digit and 15 for a text kept whole beside the code. Text "5" with
// candidates "29" is 5 + 0x20 + 0x1000 = 0x1025; a set mark makes it 0x3025.
constexpr CellCode kTextBits = 0x000F;
constexpr CellCode kTextExact = 0x000F;
constexpr int kAtaiShift = 3; // digit d at bit kAtaiShift + d, so 1..9 take bits 4..12
constexpr CellCode kMarkSetBit = 0x2000;
constexpr CellCode kAtaiExact = 0x4000;
constexpr CellCode kMarkExact = 0x8000;

bool hasExact(CellCode code)
{
    // The text's exact value shares its bits with the digits, so it needs a comparison of all
    // four; a plain bit test would also take a 5 for exact.
    return (code & kTextBits) == kTextExact || (code & (kAtaiExact | kMarkExact)) != 0;
}

CellCode textCode(const CellText &text)
{
    if (text.empty())
        return 0;
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9')
        return static_cast<CellCode>(text[0] - u'0');
    return kTextExact;
}

// One irregular character discards the bits gathered so far, so different irregular strings get
// the same code and record() must compare the strings themselves. In "31" the 3 passes, then 1 is
// not above it.
CellCode ataiCode(const Candidates &atai)
{
    CellCode bits = 0;
    char16_t last = u'0';
    for (const char16_t d : atai) {
        // Ascending digits 1..9 only; a repeat or anything else is kept exactly.
        if (d <= last || d > u'9')
            return kAtaiExact;
        bits |= static_cast<CellCode>(1u << (kAtaiShift + (d - u'0')));
        last = d;
    }
    return bits;
}

CellCode markCode(GivenMark mark)
{
    if (mark == kMarkClear)
        return 0;
    // Another non-zero mark, such as 1, also reads as set, but undo has to bring back that same
    // number, so it is stored exactly.
    return mark == kMarkSet ? kMarkSetBit : kMarkExact;
}

CellCode codeOf(const Board &board, int aCol, int aRow)
{
    // The three parts occupy separate bits, so none overwrites another.
    return static_cast<CellCode>(textCode(board.cell(aCol, aRow)) | ataiCode(board.atai(aCol, aRow))
                                 | markCode(board.mon(aCol, aRow)));
}

// Valid for codes without an exact text: 15 is no digit, and apply() uses the stored string then.
CellText textOf(CellCode code)
{
    const int digit = code & kTextBits;
    return digit == 0 ? CellText() : CellText(1, static_cast<char16_t>(u'0' + digit));
}

Candidates ataiOf(CellCode code)
{
    Candidates atai;
    // Going up from digit 1 restores the ascending order that ataiCode() demands.
    for (int d = 1; d <= 9; ++d) {
        if (code & (1u << (kAtaiShift + d)))
            atai.push_back(static_cast<char16_t>(u'0' + d));
    }
    return atai;
}

// colOf and rowOf undo cellIndex(): entry 25 is column 2, row 7.
constexpr int colOf(int index)
{
    return index / kBoardSize;
}

constexpr int rowOf(int index)
{
    return index % kBoardSize;
}

// Heap bytes a string owns; none while it fits in the object itself.
std::size_t heapBytes(const std::u16string &s)
{
    // A short string keeps its characters inside its own object, which shows in where data()
    // points. The addresses are compared as integers because ordering pointers into unrelated
    // objects is not reliable.
    const auto object = reinterpret_cast<std::uintptr_t>(&s);
    const auto data = reinterpret_cast<std::uintptr_t>(s.data());
    if (data >= object && data < object + sizeof(s))
        return 0;
    // The extra unit is the terminating null, which capacity() leaves out.
    return (s.capacity() + 1) * sizeof(char16_t);
}

} // namespace

BoardSnapshot::BoardSnapshot(const Board &board)
{
    for (int index = 0; index < kCellCount; ++index) {
        const int aCol = colOf(index);
        const int aRow = rowOf(index);
        const CellCode code = codeOf(board, aCol, aRow);
        m_codes[index] = code;
        // Exact cells are appended in ascending index order; record() relies on it to match them
        // with a running index instead of a search.
        if (hasExact(code))
            m_exact.push_back({index, board.cell(aCol, aRow), board.atai(aCol, aRow), board.mon(aCol, aRow)});
    }
}

BoardHistory::BoardHistory(std::size_t budgetBytes)
    : m_budget(budgetBytes)
{
}

// Works in two passes: the first marks the cells that differ, the second stores both sides of
// each. Answers false, with the history untouched, when no cell differs.
bool BoardHistory::record(const StepLabel &label, const BoardSnapshot &before, const Board &after)
{
    // First only find out whether anything changed: a step that changed nothing must
    // leave the redo steps alone.
    std::array<CellCode, kCellCount> codes{};
    std::array<bool, kCellCount> changed{};
    int changes = 0;
    std::size_t exactIndex = 0;
    for (int index = 0; index < kCellCount; ++index) {
        const int aCol = colOf(index);
        const int aRow = rowOf(index);
        const CellCode was = before.m_codes[index];
        const CellCode now = codeOf(after, aCol, aRow);
        codes[index] = now;
        bool differs = was != now;
        if (hasExact(was)) {
            // The index moves on for each exact cell, changed or not, or the later cells would be
            // compared with the wrong values.
            const BoardSnapshot::ExactCell &exact = before.m_exact[exactIndex++];
            assert(exact.index == index);
            // Same code: both sides hold exact values in the same stores; compare them.
            if (!differs) {
                differs = ((was & kTextBits) == kTextExact && exact.text != after.cell(aCol, aRow))
                    || ((was & kAtaiExact) && exact.atai != after.atai(aCol, aRow))
                    || ((was & kMarkExact) && exact.mark != after.mon(aCol, aRow));
            }
        }
        changed[index] = differs;
        changes += differs ? 1 : 0;
    }
    if (changes == 0)
        return false;

    // The new step is appended at the end of the stores, so the undone steps must go first;
    // otherwise m_done would not point at it.
    dropRedo();

    Step step;
    step.kind = label.kind;
    step.count = label.count;
    // At most 81, one per cell, so it fits in eight bits.
    step.changes = static_cast<std::uint8_t>(changes);

    const auto keep = [&](ExactValue value) {
        // Measured before the move, after which value.text need not hold the string any more.
        m_exactStringBytes += heapBytes(value.text);
        m_exact.pushBack(std::move(value));
        ++step.exact;
    };
    // Exact values go in the order apply() reads them: per change, the before side then
    // the after side, each text, candidates, mark.
    const auto keepExact = [&](CellCode code, const CellText &text, const Candidates &atai, GivenMark mark) {
        if ((code & kTextBits) == kTextExact)
            keep({text, kMarkClear});
        // Candidates travel in the same string field as texts; the cell code tells on reading
        // which of them a value is.
        if (code & kAtaiExact)
            keep({atai, kMarkClear});
        if (code & kMarkExact)
            keep({Candidates(), mark});
    };

    exactIndex = 0;
    for (int index = 0; index < kCellCount; ++index) {
        const CellCode was = before.m_codes[index];
        // Advanced before unchanged cells are skipped, to stay in step with the snapshot's list.
        const BoardSnapshot::ExactCell *exact = hasExact(was) ? &before.m_exact[exactIndex++] : nullptr;
        if (!changed[index])
            continue;
        const CellCode now = codes[index];
        m_changes.pushBack({was, now, static_cast<std::uint8_t>(index)});
        if (exact)
            keepExact(was, exact->text, exact->atai, exact->mark);
        if (hasExact(now)) {
            const int aCol = colOf(index);
            const int aRow = rowOf(index);
            keepExact(now, after.cell(aCol, aRow), after.atai(aCol, aRow), after.mon(aCol, aRow));
        }
    }
    m_steps.pushBack(step);
    ++m_done;
    m_doneChanges += step.changes;
    m_doneExact += step.exact;

    // The newest step stays even if it exceeds the budget alone, so the last action can be undone.
    // No redo steps exist here, so each step dropped is a done one.
    while (m_steps.size() > 1 && storedBytes() > m_budget)
        dropOldest();
    return true;
}

// Writes the stored values of one side over the changed cells, whatever they hold now. The span
// says where the step's entries begin, since a step itself stores counts alone.
void BoardHistory::apply(Board &board, const Step &step, Span span, bool after) const
{
    std::size_t exact = span.firstExact;
    const auto take = [&](bool wanted) -> const ExactValue * {
        const ExactValue *value = &m_exact[exact++];
        return wanted ? value : nullptr;
    };
    // Both sides' exact values are stored; the side not wanted is stepped over.

    for (std::size_t k = 0; k < step.changes; ++k) {
        const CellChange &change = m_changes[span.firstChange + k];
        // A pointer left null means that the value is rebuilt from the code.
        const ExactValue *text = nullptr;
        const ExactValue *atai = nullptr;
        const ExactValue *mark = nullptr;
        // Before, then after, and text, candidates, mark within each: the order in which record()
        // stored them. Another order would hand a value to the wrong store.
        for (const bool side : {false, true}) {
            const CellCode code = side ? change.after : change.before;
            const bool wanted = side == after;
            if ((code & kTextBits) == kTextExact) {
                const ExactValue *value = take(wanted);
                if (wanted)
                    text = value;
            }
            if (code & kAtaiExact) {
                const ExactValue *value = take(wanted);
                if (wanted)
                    atai = value;
            }
            if (code & kMarkExact) {
                const ExactValue *value = take(wanted);
                if (wanted)
                    mark = value;
            }
        }

        const CellCode code = after ? change.after : change.before;
        const int aCol = colOf(change.index);
        const int aRow = rowOf(change.index);
        board.setMon(aCol, aRow, mark ? mark->mark : (code & kMarkSetBit) ? kMarkSet : kMarkClear);
        board.setAtai(aCol, aRow, atai ? atai->text : ataiOf(code));
        // The text comes last because its write is the one the board reports; the observer then
        // finds the mark and candidates already in place.
        board.setCell(aCol, aRow, text ? text->text : textOf(code));
    }
}

std::optional<StepLabel> BoardHistory::undo(Board &board)
{
    if (m_done == 0)
        return std::nullopt;
    const Step step = m_steps[m_done - 1];
    // Lowered first, the totals are the positions where this step's entries begin. After steps of
    // 3 and 5 changes the total falls from 8 to 3, and entry 3 is the second step's first.
    m_doneChanges -= step.changes;
    m_doneExact -= step.exact;
    --m_done;
    apply(board, step, {m_doneChanges, m_doneExact}, false);
    return StepLabel{step.kind, step.count};
}

std::optional<StepLabel> BoardHistory::redo(Board &board)
{
    if (m_done == m_steps.size())
        return std::nullopt;
    const Step step = m_steps[m_done];
    // Here the totals already point at the step's first entries, so they are raised after apply(),
    // the reverse of undo().
    apply(board, step, {m_doneChanges, m_doneExact}, true);
    ++m_done;
    m_doneChanges += step.changes;
    m_doneExact += step.exact;
    return StepLabel{step.kind, step.count};
}

std::optional<StepLabel> BoardHistory::nextUndo() const
{
    if (m_done == 0)
        return std::nullopt;
    const Step &step = m_steps[m_done - 1];
    return StepLabel{step.kind, step.count};
}

std::optional<StepLabel> BoardHistory::nextRedo() const
{
    if (m_done == m_steps.size())
        return std::nullopt;
    const Step &step = m_steps[m_done];
    return StepLabel{step.kind, step.count};
}

void BoardHistory::clear()
{
    m_steps.release();
    m_changes.release();
    m_exact.release();
    // The totals are positions in the stores and must return to 0 with them, or the next step
    // would be looked up past its entries.
    m_exactStringBytes = 0;
    m_done = 0;
    m_doneChanges = 0;
    m_doneExact = 0;
}

// Counts the entries in use, which the budget is held against; memoryBytes() counts the room
// reserved for them. The strings' heap bytes are added separately because sizeof covers just the
// string objects.
std::size_t BoardHistory::storedBytes() const
{
    return m_steps.size() * sizeof(Step) + m_changes.size() * sizeof(CellChange)
        + m_exact.size() * sizeof(ExactValue) + m_exactStringBytes;
}

std::size_t BoardHistory::memoryBytes() const
{
    return sizeof(*this) + m_steps.capacity() * sizeof(Step)
        + m_changes.capacity() * sizeof(CellChange) + m_exact.capacity() * sizeof(ExactValue)
        + m_exactStringBytes;
}

void BoardHistory::dropOldest()
{
    // Only ever called right after a record, when every step is done.
    assert(m_done == m_steps.size() && m_done > 0);
    // A copy, since its counts are still needed after popFront() has removed the entry.
    const Step step = m_steps[0];
    // The string bytes are subtracted while the values can still be read.
    for (std::size_t k = 0; k < step.exact; ++k)
        m_exactStringBytes -= heapBytes(m_exact[k].text);
    m_exact.popFront(step.exact);
    m_changes.popFront(step.changes);
    m_steps.popFront(1);
    --m_done;
    // Positions are counted from the front, so the removed entries come off the totals too.
    m_doneChanges -= step.changes;
    m_doneExact -= step.exact;
}

void BoardHistory::dropRedo()
{
    // Entries from the done totals onward belong to undone steps. With 5 steps of which 3 are
    // done, the last 2 go; with nothing undone, each count is 0.
    for (std::size_t k = m_doneExact; k < m_exact.size(); ++k)
        m_exactStringBytes -= heapBytes(m_exact[k].text);
    m_exact.popBack(m_exact.size() - m_doneExact);
    m_changes.popBack(m_changes.size() - m_doneChanges);
    m_steps.popBack(m_steps.size() - m_done);
}

} // namespace corvane
