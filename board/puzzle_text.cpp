// puzzle_text.cpp: the line reader and the grid scanner behind findPuzzle, and the text writers.
#include "puzzle_text.h"

#include "cell_face.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace corvane {

namespace {

constexpr int kRow = kBoardSize;
// Fewer cells than three rows' worth is not taken for a piece of a puzzle: a date or
// two, a number in a sentence, a rating. Such texts are NotAPuzzle rather than TooShort.
constexpr int kFragmentFloor = 3 * kRow;
// A line with more cells than three rows stands on its own (a one-line puzzle gone
// wrong); shorter ones add up with their neighbours (a grid gone wrong).
constexpr int kLongLine = 3 * kRow;
// Blank lines tolerated inside a grid: double-spaced rows, a gap between bands.
constexpr int kGridBlankLines = 2;
// Rows kept while it is not yet known where a run of more than 9 should be cut: enough to
// try every start of a 9-row window within the first 17 rows.
constexpr int kRowBuffer = 2 * kRow - 1;

// ---- characters ---------------------------------------------------------------------

enum class Kind : std::uint8_t {
    Digit,     // 1..9
    Empty,     // 0 . _ * - x X and the middle dot: an empty cell
    Separator, // | + = : and box drawing, between cells
    Space,
    Delimiter, // , ; between fields (the tab too, where a line is read as fields)
    Quote,     // " around a field
    Other,
};

// All the line reader asks of a character, in one byte: its kind, whether a ruled line
// between rows can be drawn with it ("+---+", "*---*", ".---.", ":---:", "'---'", "==="),
// whether it is a stroke of such a line, and whether it is a tab.
using Traits = std::uint8_t;
constexpr Traits kKindBits = 0x07;
constexpr Traits kRuleBit = 0x08;
constexpr Traits kStrokeBit = 0x10;
constexpr Traits kTabBit = 0x20;

constexpr Traits traitsOf(Kind kind)
{
    return static_cast<Traits>(kind);
}

constexpr std::array<Traits, 128> asciiTraits()
{
    std::array<Traits, 128> traits{};
    traits.fill(traitsOf(Kind::Other));
    const auto set = [&](std::u16string_view chars, Traits value) {
        for (const char16_t c : chars)
            traits[c] = value;
    };
    set(u"123456789", traitsOf(Kind::Digit));
    set(u"0xX", traitsOf(Kind::Empty));
    set(u"._", traitsOf(Kind::Empty) | kRuleBit);
    set(u"*", traitsOf(Kind::Empty) | kRuleBit);
    set(u"-", traitsOf(Kind::Empty) | kRuleBit | kStrokeBit);
    set(u"|+:", traitsOf(Kind::Separator) | kRuleBit);
    set(u"=", traitsOf(Kind::Separator) | kRuleBit | kStrokeBit);
    set(u" \v\f", traitsOf(Kind::Space));
    set(u"\t", traitsOf(Kind::Space) | kTabBit);
    set(u",;", traitsOf(Kind::Delimiter));
    set(u"\"", traitsOf(Kind::Quote));
    set(u"'`", traitsOf(Kind::Other) | kRuleBit);
    set(u"~", traitsOf(Kind::Other) | kRuleBit | kStrokeBit);
    return traits;
}

constexpr std::array<Traits, 128> kAsciiTraits = asciiTraits();

// Full-width forms (U+FF01..U+FF5E) count as their ASCII counterparts.
constexpr char16_t folded(char16_t c)
{
    return c >= 0xFF01 && c <= 0xFF5E ? static_cast<char16_t>(c - 0xFEE0) : c;
}

constexpr Traits traitsOf(char16_t raw)
{
    if (raw < 128)
        return kAsciiTraits[raw];
    const char16_t c = folded(raw);
    if (c < 128)
        return kAsciiTraits[c];
    if (c == 0x00B7) // the middle dot of box-drawn grids
        return traitsOf(Kind::Empty);
    if (c == 0x00A0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F
        || c == 0x3000 || c == 0xFEFF)
        return traitsOf(Kind::Space);
    if (c >= 0x2500 && c <= 0x257F) // box drawing
        return traitsOf(Kind::Separator) | kRuleBit | kStrokeBit;
    return traitsOf(Kind::Other);
}

constexpr Kind kindOf(char16_t raw)
{
    return static_cast<Kind>(traitsOf(raw) & kKindBits);
}

constexpr bool isCell(Kind kind)
{
    return kind == Kind::Digit || kind == Kind::Empty;
}

// The value of a cell character: 1..9 for a digit, 0 for an empty cell.
constexpr std::uint8_t cellValue(char16_t raw)
{
    const char16_t c = folded(raw);
    return c >= u'1' && c <= u'9' ? static_cast<std::uint8_t>(c - u'0') : 0;
}

constexpr bool isLineBreak(char16_t c)
{
    if (c > u'\r' && c < 0x0085) // all of printable ASCII: one test for most text
        return false;
    return c == u'\n' || c == u'\r' || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

// Pencil marks of one cell as people write them: 2..9 distinct digits, ascending.
class GroupReader {
public:
    void add(char16_t c)
    {
        ++m_length;
        const std::uint8_t value = cellValue(c);
        if (value == 0 || value <= m_last)
            m_ascending = false;
        m_last = value;
        if (m_length == 1)
            m_first = value;
    }
    bool empty() const { return m_length == 0; }
    bool isSingle() const { return m_length == 1; }
    bool isMarks() const { return m_length >= 2 && m_ascending; }
    std::uint8_t singleValue() const { return m_first; }
    void reset() { *this = GroupReader(); }

private:
    int m_length = 0;
    std::uint8_t m_last = 0;
    std::uint8_t m_first = 0;
    bool m_ascending = true;
};

// ---- lines --------------------------------------------------------------------------

enum class LineKind {
    Blank,
    Rule,     // a line between rows, or a spacer with no cells
    Row,      // 9 cells, or 9 cells' pencil marks
    SpaceRow, // an empty row where blanks are empty cells, else a spacer (see Scanner)
    Whole,    // a whole puzzle on one line
    Cells,    // only cells and separators, but neither 9 nor 81 of them
    Text,     // anything else
};

struct Line {
    LineKind kind = LineKind::Blank;
    // Cells: how many. Text: the longest run of cells in it. Rows: 9.
    int cells = 0;
    // Row: the first 9 (a cell with several digits is 0). Whole: all 81.
    PuzzleCells values{};
    bool visible = false;    // has anything but white space
    bool positional = false; // Row: read by position, a blank position an empty cell
};

// A part of a line between two separators, or before the first or after the last.
struct Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
    int cells = 0;
    std::size_t width() const { return end - begin; }
};

// Reads the first line of a text. The first pass finds where the line ends and sorts it;
// only lines that may hold cells are read again, and no pass stores more than the 81
// values a line can hand on. Counts cannot overflow: no more than kPuzzleTextReadLimit
// characters are ever read.
class LineReader {
public:
    explicit LineReader(std::u16string_view text)
        : m_text(text)
    {
    }

    // The line's length without its line end; known once read() has run.
    std::size_t length() const { return m_text.size(); }

    Line read()
    {
        Line line;
        bool onlyRuleChars = true;
        bool stroked = false;
        bool previousStroke = false;
        bool hasDelimiter = false;
        bool hasOther = false;
        int tabs = 0;
        int run = 0;
        std::ptrdiff_t wholeRunStart = -1;
        int longestRun = 0;

        const auto endRun = [&](std::size_t end) {
            if (run == kCellCount && wholeRunStart < 0)
                wholeRunStart = static_cast<std::ptrdiff_t>(end) - kCellCount;
            longestRun = std::max(longestRun, run);
            run = 0;
        };

        std::size_t i = 0;
        for (; i < m_text.size() && !isLineBreak(m_text[i]); ++i) {
            const Traits traits = traitsOf(m_text[i]);
            const auto kind = static_cast<Kind>(traits & kKindBits);
            if (isCell(kind))
                ++run;
            else if (run > 0)
                endRun(i);
            if (kind == Kind::Space) {
                tabs += (traits & kTabBit) != 0;
                previousStroke = false;
                continue;
            }
            line.visible = true;
            onlyRuleChars = onlyRuleChars && (traits & kRuleBit);
            const bool stroke = traits & kStrokeBit;
            stroked = stroked || (previousStroke && stroke);
            previousStroke = stroke;
            hasDelimiter = hasDelimiter || kind == Kind::Delimiter;
            hasOther = hasOther || kind == Kind::Other;
        }
        m_text = m_text.substr(0, i);
        endRun(m_text.size());

        if (!line.visible) {
            // A spreadsheet row with nothing in it is 8 tabs (9 with a closing one); a
            // fixed-width row with nothing in it is 9 spaces.
            if (tabs == kRow - 1 || tabs == kRow) {
                line.kind = LineKind::Row;
                line.cells = kRow;
            } else if (tabs == 0 && m_text.size() == kRow) {
                line.kind = LineKind::SpaceRow;
            }
            return line;
        }
        if (onlyRuleChars && stroked) {
            line.kind = LineKind::Rule;
            return line;
        }
        if (wholeRunStart >= 0) {
            line.kind = LineKind::Whole;
            line.cells = kCellCount;
            for (int k = 0; k < kCellCount; ++k)
                line.values[k] = cellValue(m_text[wholeRunStart + k]);
            return line;
        }
        if (!hasOther) {
            if (hasDelimiter || tabs > 0) {
                if (readFields(line, hasDelimiter))
                    return line;
                if (hasDelimiter) {
                    line.kind = LineKind::Text;
                    line.cells = longestRun;
                    return line;
                }
            }
            readPlain(line);
            if ((line.kind == LineKind::Cells || line.kind == LineKind::Rule) && !hasDelimiter && tabs == 0)
                readPositions(line);
            return line;
        }
        line.kind = LineKind::Text;
        line.cells = longestRun;
        return line;
    }

private:
    // Cells and groups of cells between spaces and separators. A line of 9 groups that
    // are single cells or pencil marks, at least one of them marks, is a row of a
    // pencil-mark grid: its single cells are digits, its marks empty cells.
    void readPlain(Line &line) const
    {
        int cells = 0;
        int groups = 0;
        int markGroups = 0;
        bool groupsValid = true;
        std::array<std::uint8_t, kRow> groupValues{};
        GroupReader group;

        const auto endGroup = [&] {
            if (group.empty())
                return;
            if (group.isMarks())
                ++markGroups;
            else if (!group.isSingle())
                groupsValid = false;
            if (groups < kRow)
                groupValues[groups] = group.isSingle() ? group.singleValue() : 0;
            ++groups;
            group.reset();
        };

        for (const char16_t c : m_text) {
            if (isCell(kindOf(c))) {
                if (cells < kCellCount)
                    line.values[cells] = cellValue(c);
                ++cells;
                group.add(c);
            } else {
                endGroup();
            }
        }
        endGroup();

        if (groups == kRow && groupsValid && markGroups > 0) {
            line.kind = LineKind::Row;
            line.cells = kRow;
            std::copy(groupValues.begin(), groupValues.end(), line.values.begin());
        } else if (cells == kRow) {
            line.kind = LineKind::Row;
            line.cells = kRow;
        } else if (cells == kCellCount) {
            line.kind = LineKind::Whole;
            line.cells = kCellCount;
        } else if (cells == 0) {
            line.kind = LineKind::Rule;
        } else {
            line.kind = LineKind::Cells;
            line.cells = cells;
        }
    }

    // Where the columns show, a blank position is an empty cell: in a line that separators
    // split into 3 boxes or 9 cells ("| 5 3   |   7   |       |", a Markdown table's row),
    // and in a line without separators no wider than a row ("53  7    "). Makes a line of
    // too few cells a positional row, and one of separators and blanks alone a space row;
    // leaves any other line as it is. Only for lines of cells, spaces and separators.
    void readPositions(Line &line) const
    {
        std::array<Piece, kRow + 2> pieces{}; // 9 cells between borders at the most
        int count = 1;
        int cells = 0;
        int digits = 0;
        bool spaced = false;
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            const Kind kind = kindOf(m_text[i]);
            if (kind == Kind::Separator) {
                if (count == static_cast<int>(pieces.size()))
                    return;
                pieces[count - 1].end = i;
                pieces[count++].begin = i + 1;
            } else if (isCell(kind)) {
                ++pieces[count - 1].cells;
                ++cells;
                digits += cellValue(m_text[i]) != 0;
            } else if (kind == Kind::Space) {
                spaced = true;
            } else {
                return;
            }
        }
        pieces[count - 1].end = m_text.size();

        std::array<std::uint8_t, kRow> values{};
        if (count == 1) {
            if (!spaced || digits == 0 || m_text.size() > static_cast<std::size_t>(kRow))
                return;
            for (std::size_t i = 0; i < m_text.size(); ++i)
                values[i] = cellValue(m_text[i]);
        } else {
            // A piece outside the outer separators is a box or cell of its own only where
            // it holds cells; otherwise it is a margin.
            const int first = pieces[0].cells > 0 ? 0 : 1;
            const int last = pieces[count - 1].cells > 0 ? count - 1 : count - 2;
            const int segments = last - first + 1;
            if (segments != 3 && segments != kRow)
                return;
            const std::size_t width = pieces[1].width();
            for (int k = 1; k < count - 1; ++k) {
                if (pieces[k].width() == 0 || (segments == 3 && pieces[k].width() != width))
                    return;
            }
            if (digits == 0) {
                if (cells == 0)
                    line.kind = LineKind::SpaceRow;
                return;
            }
            const bool read = segments == kRow ? readCellPieces(&pieces[first], values)
                                               : readBoxPieces(&pieces[first], first == 0, width, values);
            if (!read)
                return;
        }
        line.kind = LineKind::Row;
        line.cells = kRow;
        line.positional = true;
        std::copy(values.begin(), values.end(), line.values.begin());
    }

    // Nine pieces of one cell each, a blank piece an empty cell.
    bool readCellPieces(const Piece *pieces, std::array<std::uint8_t, kRow> &values) const
    {
        for (int c = 0; c < kRow; ++c) {
            if (pieces[c].cells > 1)
                return false;
            for (std::size_t i = pieces[c].begin; i < pieces[c].end; ++i)
                values[c] = std::max(values[c], cellValue(m_text[i]));
        }
        return true;
    }

    // Three boxes of three cells at fixed places in pieces `width` wide: the cells `pitch`
    // apart (1 to 3), as far from either edge as the width allows. Of every such layout
    // that puts each cell character on a cell's place, all must read the same. A box
    // without a left border (`leftOpen`) is measured from its right edge.
    bool readBoxPieces(const Piece *pieces, bool leftOpen, std::size_t width,
                       std::array<std::uint8_t, kRow> &values) const
    {
        bool found = false;
        for (std::size_t pitch = 1; pitch <= 3; ++pitch) {
            const std::size_t span = 2 * pitch + 1;
            if (span > width)
                break;
            const std::size_t slack = width - span;
            for (std::size_t offset = slack / 2; offset <= (slack + 1) / 2; ++offset) {
                std::array<std::uint8_t, kRow> read{};
                if (!readBoxLayout(pieces, leftOpen, width, pitch, offset, read))
                    continue;
                if (found && read != values)
                    return false;
                values = read;
                found = true;
            }
        }
        return found;
    }

    bool readBoxLayout(const Piece *pieces, bool leftOpen, std::size_t width, std::size_t pitch,
                       std::size_t offset, std::array<std::uint8_t, kRow> &values) const
    {
        for (int box = 0; box < 3; ++box) {
            const Piece &piece = pieces[box];
            // Where the piece's first character falls in a box of the layout's width.
            const std::ptrdiff_t shift = box == 0 && leftOpen
                ? static_cast<std::ptrdiff_t>(width) - static_cast<std::ptrdiff_t>(piece.width())
                : 0;
            for (std::size_t i = piece.begin; i < piece.end; ++i) {
                if (!isCell(kindOf(m_text[i])))
                    continue;
                const std::ptrdiff_t place = static_cast<std::ptrdiff_t>(i - piece.begin) + shift
                    - static_cast<std::ptrdiff_t>(offset);
                const auto p = static_cast<std::ptrdiff_t>(pitch);
                if (place < 0 || place % p != 0 || place / p > 2)
                    return false;
                values[box * 3 + place / p] = cellValue(m_text[i]);
            }
        }
        return true;
    }

    // Fields between commas, semicolons and tabs, each empty, one cell or pencil marks.
    // False when some field is anything else; then the line is not read as fields.
    // With `authoritative` false (only tabs), a line that reads as some other count of
    // fields is left to the plain reading: "123\t456\t789" is one row with its boxes
    // apart, not three cells.
    bool readFields(Line &line, bool authoritative) const
    {
        int fields = 0;
        int markFields = 0;
        bool lastEmpty = false;
        GroupReader group;

        const auto endField = [&]() -> bool {
            if (!group.empty() && !group.isSingle() && !group.isMarks())
                return false;
            if (group.isMarks())
                ++markFields;
            if (fields < kCellCount)
                line.values[fields] = group.isSingle() ? group.singleValue() : 0;
            lastEmpty = group.empty();
            ++fields;
            group.reset();
            return true;
        };

        for (const char16_t c : m_text) {
            const Kind kind = kindOf(c);
            if (c == u'\t' || kind == Kind::Delimiter) {
                if (!endField())
                    return false;
            } else if (isCell(kind)) {
                group.add(c); // spaces within a field are skipped: "1 2 4" is marks
            } else if (kind != Kind::Space && kind != Kind::Quote) {
                return false;
            }
        }
        if (!endField())
            return false;

        // "5,3,,,7,,,,," : a closing delimiter after the last field.
        if ((fields == kRow + 1 || fields == kCellCount + 1) && lastEmpty)
            --fields;

        if (fields == kRow) {
            line.kind = LineKind::Row;
            line.cells = kRow;
            return true;
        }
        if (fields == kCellCount && markFields == 0) {
            line.kind = LineKind::Whole;
            line.cells = kCellCount;
            return true;
        }
        if (!authoritative)
            return false;
        line.kind = LineKind::Cells;
        line.cells = fields;
        return true;
    }

    std::u16string_view m_text;
};

// ---- the scan over lines ------------------------------------------------------------

using GridRow = std::array<std::uint8_t, kRow>;

// No digit twice in a row, column or box of the 9 rows from `first`.
bool isConsistent(const GridRow *first)
{
    std::array<unsigned, kRow> rows{}, cols{}, boxes{};
    for (int r = 0; r < kRow; ++r) {
        for (int c = 0; c < kRow; ++c) {
            const unsigned value = first[r][c];
            if (value == 0)
                continue;
            const unsigned bit = 1u << value;
            const int box = r / 3 * 3 + c / 3;
            if ((rows[r] | cols[c] | boxes[box]) & bit)
                return false;
            rows[r] |= bit;
            cols[c] |= bit;
            boxes[box] |= bit;
        }
    }
    return true;
}

// Follows the lines, keeping only what the answer needs: the rows of the current run (at
// most kRowBuffer), the cells of the current block, the first fragment and the puzzle.
//
// A space row (separators and blanks, or 9 spaces) is an empty row in a grid whose blanks
// are empty cells, and a spacer between rows in any other: it waits until the run shows
// which. Once the run holds a positional row, waiting space rows become empty rows; a
// row that is not positional in a run without one drops them, and so does a rule before
// the run's first row (a Markdown table's blank header above its delimiter row).
class Scanner {
public:
    void feed(const Line &line)
    {
        m_visible = m_visible || line.visible;
        switch (line.kind) {
        case LineKind::Blank:
            blankLine();
            break;
        case LineKind::Rule:
            if (!m_runOpen)
                m_spaceRows = 0;
            break;
        case LineKind::SpaceRow:
            if (!line.visible && !m_runPositional)
                blankLine();
            if (m_runPositional)
                addRow(GridRow{}, true);
            else
                m_spaceRows = std::min(m_spaceRows + 1, kRow);
            break;
        case LineKind::Row: {
            GridRow row;
            std::copy_n(line.values.begin(), kRow, row.begin());
            addRow(row, line.positional);
            break;
        }
        case LineKind::Whole:
            endRun();
            endBlock();
            takePuzzle(line.values);
            break;
        case LineKind::Cells:
            endRun();
            if (line.cells > kLongLine) {
                endBlock();
                noteFragment(line.cells);
            } else {
                addToBlock(line.cells);
            }
            break;
        case LineKind::Text:
            endRun();
            endBlock();
            noteFragment(line.cells);
            break;
        }
    }

    void finish()
    {
        endRun();
        endBlock();
    }

    // Both the puzzle and a second one are known: nothing later changes the answer.
    bool isDone() const { return m_found && m_more; }

    PuzzleTextResult result(bool cutShort) const
    {
        PuzzleTextResult result;
        if (!m_visible) {
            // Also a spreadsheet copy of empty cells: there is nothing to paste.
            result.outcome = PuzzleTextOutcome::NoText;
        } else if (m_found) {
            result.outcome = PuzzleTextOutcome::Found;
            result.cells = m_cells;
            result.digitCount = static_cast<int>(
                std::count_if(m_cells.begin(), m_cells.end(), [](std::uint8_t v) { return v != 0; }));
            result.morePuzzles = m_more;
        } else if (cutShort) {
            result.outcome = PuzzleTextOutcome::TextTooLarge;
        } else if (m_fragment > kCellCount) {
            result.outcome = PuzzleTextOutcome::TooLong;
            result.cellsFound = m_fragment;
        } else if (m_fragment == kCellCount) {
            result.outcome = PuzzleTextOutcome::Misshapen;
            result.cellsFound = m_fragment;
        } else if (m_fragment >= kFragmentFloor) {
            result.outcome = PuzzleTextOutcome::TooShort;
            result.cellsFound = m_fragment;
        } else {
            result.outcome = PuzzleTextOutcome::NotAPuzzle;
        }
        return result;
    }

private:
    void takePuzzle(const PuzzleCells &cells)
    {
        if (m_found) {
            m_more = true;
            return;
        }
        m_cells = cells;
        m_found = true;
    }

    void blankLine()
    {
        if (m_runOpen && ++m_runBlanks > kGridBlankLines)
            endRun();
        if (m_blockOpen && ++m_blockBlanks > kGridBlankLines)
            endBlock();
    }

    // The waiting space rows as empty rows, or let go as spacers.
    void settleSpaceRows(bool asRows)
    {
        const int waiting = std::exchange(m_spaceRows, 0);
        for (int k = 0; asRows && k < waiting; ++k)
            pushRow(GridRow{});
    }

    void addRow(const GridRow &row, bool positional)
    {
        m_runPositional = m_runPositional || positional;
        settleSpaceRows(m_runPositional);
        pushRow(row);
    }

    void pushRow(const GridRow &row)
    {
        m_runOpen = true;
        m_runBlanks = 0;
        addToBlock(kRow);
        if (m_found) {
            // Only whether a second puzzle follows is still open: 9 more rows.
            if (++m_rowsAfter == kRow)
                m_more = true;
            return;
        }
        if (m_rowCount == kRowBuffer)
            cutWindow();
        m_rows[m_rowCount++] = row;
        if (m_found && ++m_rowsAfter == kRow)
            m_more = true;
    }

    // Takes the puzzle from the buffered rows: the first 9-row window without a repeated
    // digit, else the first. Rows up to the end of the window are let go; the rest count
    // towards a second puzzle.
    void cutWindow()
    {
        const int windows = m_rowCount - kRow + 1;
        int chosen = 0;
        for (int start = 0; start < windows; ++start) {
            if (isConsistent(&m_rows[start])) {
                chosen = start;
                break;
            }
        }
        PuzzleCells cells{};
        for (int r = 0; r < kRow; ++r)
            std::copy_n(m_rows[chosen + r].begin(), kRow, cells.begin() + r * kRow);
        takePuzzle(cells);
        const int release = chosen + kRow;
        m_rowsAfter = m_rowCount - release;
        std::copy(m_rows.begin() + release, m_rows.begin() + m_rowCount, m_rows.begin());
        m_rowCount -= release;
    }

    void endRun()
    {
        settleSpaceRows(m_runPositional);
        if (!m_found && m_rowCount >= kRow)
            cutWindow();
        m_runOpen = false;
        m_runPositional = false;
        m_rowCount = 0;
        m_runBlanks = 0;
        m_rowsAfter = 0;
    }

    void addToBlock(int cells)
    {
        m_blockOpen = true;
        m_blockBlanks = 0;
        m_blockCells += cells;
    }

    void endBlock()
    {
        if (m_blockOpen)
            noteFragment(m_blockCells);
        m_blockOpen = false;
        m_blockBlanks = 0;
        m_blockCells = 0;
    }

    void noteFragment(int cells)
    {
        if (m_fragment < 0 && cells >= kFragmentFloor)
            m_fragment = cells;
    }

    // The current run of rows. Once the puzzle is taken the rows are only counted.
    bool m_runOpen = false;
    bool m_runPositional = false; // some row of the run was read by position
    int m_spaceRows = 0;          // space rows waiting to be rows or spacers
    std::array<GridRow, kRowBuffer> m_rows{};
    int m_rowCount = 0;
    int m_runBlanks = 0;
    int m_rowsAfter = 0; // once the puzzle is taken: rows of the run after it

    // The current block: neighbouring lines of cells, for what to say when there is no
    // puzzle.
    bool m_blockOpen = false;
    int m_blockBlanks = 0;
    int m_blockCells = 0;
    int m_fragment = -1; // cells of the first block or long line of at least kFragmentFloor

    bool m_visible = false;
    bool m_found = false;
    bool m_more = false;
    PuzzleCells m_cells{};
};

} // namespace

PuzzleTextResult findPuzzle(std::u16string_view text)
{
    const bool cutShort = text.size() > kPuzzleTextReadLimit;
    if (cutShort)
        text = text.substr(0, kPuzzleTextReadLimit);

    Scanner scanner;
    std::size_t start = 0;
    while (!scanner.isDone()) {
        LineReader reader(text.substr(start));
        scanner.feed(reader.read());
        const std::size_t end = start + reader.length();
        if (end == text.size())
            break;
        // CR LF is one line end.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    scanner.finish();
    return scanner.result(cutShort);
}

namespace {

bool isDigitText(const CellText &text)
{
    return text.size() == 1 && text[0] >= u'1' && text[0] <= u'9';
}

// What the pencil-mark grid gives for a cell.
std::u16string gridEntry(const Board &board, int aCol, int aRow)
{
    const Candidates &atai = board.atai(aCol, aRow);
    if (cellFace(atai, board.mon(aCol, aRow)) == CellFace::Candidates) {
        std::u16string digits;
        for (const char16_t d : kDigits) {
            if (atai.find(d) != Candidates::npos)
                digits.push_back(d);
        }
        return digits.empty() ? u"." : digits;
    }
    const CellText &text = board.cell(aCol, aRow);
    return isDigitText(text) ? text : u".";
}

} // namespace

std::u16string puzzleLine(const Board &board)
{
    std::u16string line;
    line.reserve(kCellCount + 1);
    for (int aRow = 0; aRow < kBoardSize; ++aRow) {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            const CellText &text = board.cell(aCol, aRow);
            line.push_back(isDigitText(text) ? text[0] : u'.');
        }
    }
    line.push_back(u'\n');
    return line;
}

std::u16string pencilMarkGrid(const Board &board)
{
    std::array<std::u16string, kCellCount> entries; // reading order
    std::array<std::size_t, kBoardSize> widths{};
    for (int aRow = 0; aRow < kBoardSize; ++aRow) {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            std::u16string &entry = entries[aRow * kBoardSize + aCol];
            entry = gridEntry(board, aCol, aRow);
            widths[aCol] = std::max(widths[aCol], entry.size());
        }
    }

    // A box's part of a line is " e1 e2 e3 ": each entry padded, one space either side.
    std::u16string rule;
    for (int box = 0; box < 3; ++box) {
        rule += u'+';
        const std::size_t inner =
            widths[box * 3] + widths[box * 3 + 1] + widths[box * 3 + 2] + 4;
        rule.append(inner, u'-');
    }
    rule += u"+\n";

    std::u16string grid = rule;
    for (int aRow = 0; aRow < kBoardSize; ++aRow) {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            grid += aCol % 3 == 0 ? u"| " : u" ";
            const std::u16string &entry = entries[aRow * kBoardSize + aCol];
            grid += entry;
            grid.append(widths[aCol] - entry.size(), u' ');
            if (aCol % 3 == 2)
                grid += u' ';
        }
        grid += u"|\n";
        if (aRow % 3 == 2)
            grid += rule;
    }
    return grid;
}

void loadPuzzle(Board &board, const PuzzleCells &cells)
{
    for (int aRow = 0; aRow < kBoardSize; ++aRow) {
        for (int aCol = 0; aCol < kBoardSize; ++aCol) {
            const std::uint8_t value = cells[aRow * kBoardSize + aCol];
            board.setAtai(aCol, aRow, Candidates());
            board.setMon(aCol, aRow, kMarkClear);
            // Last, so that the cell's report sees the finished cell.
            board.setCell(aCol, aRow,
                          value >= 1 && value <= 9 ? CellText(1, static_cast<char16_t>(u'0' + value))
                                                   : CellText());
        }
    }
}

} // namespace corvane
