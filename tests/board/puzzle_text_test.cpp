// puzzle_text_test.cpp: puzzles found in real pasted texts, refusals, hostile input and the written forms.
#include "board_text.h"
#include "candidate_pass.h"
#include "puzzle_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// gtest prints a failed comparison through the stream operator that it finds beside the type, so
// this one stands in corvane itself. Inside the unnamed namespace below, argument-dependent lookup
// for the enum would miss it, and a failure would show a bare value in place of a word such as
// TooShort.
std::ostream &operator<<(std::ostream &os, PuzzleTextOutcome outcome)
{
    // The outcome's numeric value is the index, so the names have to keep the order of the
    // enumerators. An outcome added to the enum needs its name at the same place here; otherwise
    // the later ones print the wrong word or index past the end.
    constexpr const char *names[] = {"Found",   "NoText",    "NotAPuzzle", "TooShort",
                                      "TooLong", "Misshapen", "TextTooLarge"};
    // The cast gives the array index: the enumerator with value 0 prints "Found", the one with
    // value 6 "TextTooLarge".
    return os << names[static_cast<int>(outcome)];
}

namespace {

using Outcome = PuzzleTextOutcome;

// The 81 cells as '1'..'9' and '.', for messages that can be read.
std::string cellsText(const PuzzleCells &cells)
{
    // Failure messages and expected values both use this form. A cell value of 0 becomes '.', and
    // 5 becomes '5' because the digits follow one another from '0'. The sum is an int, hence the
    // cast back to char.
    std::string out;
    for (const std::uint8_t v : cells)
        out += v == 0 ? '.' : static_cast<char>('0' + v);
    return out;
}

// Each char becomes one char16_t by plain conversion, which is correct for ASCII only: a UTF-8
// character of two bytes would turn into two code units. The callers pass strings of digits and
// dots.
std::u16string widened(std::string_view ascii)
{
    // The iterator pair is what converts the element type; there is no constructor that takes
    // narrow characters directly.
    return std::u16string(ascii.begin(), ascii.end());
}

// test::kPuzzle with the row 6 (from 0) emptied: a spreadsheet row of nothing but tabs.
const std::string kHoleyRow =
    "53..7...."
    "6..195..."
    ".98....6."
    "8...6...3"
    "4..8.3..1"
    "7...2...6"
    "........."
    "...419..5"
    "....8..79";

// Project Euler's sudoku.txt, grid 01.
const std::string kEuler01 =
    "..3.2.6.."
    "9..3.5..1"
    "..18.64.."
    "..81.29.."
    "7.......8"
    "..67.82.."
    "..26.95.."
    "8..2.3..9"
    "..5.1.3..";

// One row of the table: a text and the whole answer expected for it. The rows are aggregates
// filled by position, so the order of the fields is part of the table, and a new field belongs at
// the end with a default.
struct TextCase {
    // Becomes the last part of the gtest test name, so it must be unique in the table and hold
    // only letters and digits.
    const char *name;
    std::u16string text;
    Outcome outcome;
    // The three defaults keep the rows short. A refusal such as NoText stops after the outcome,
    // while one with a cell count has to fill the places before it, as in "{}, false, 62".
    std::string cells = {}; // Found: the puzzle in reading order
    bool more = false;      // Found: a second puzzle follows
    // Stays 0 for Found and for the refusals not listed here, and the test checks that 0 too.
    int cellsFound = 0;     // TooShort, TooLong, Misshapen
};

// Without this gtest would print a parameter as a dump of the struct's bytes. It has to stay in
// the same namespace as TextCase to be found.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture holds no state; it only ties the parameter type to TEST_P and to the table below.
class FindPuzzleTest : public testing::TestWithParam<TextCase> {};

// Checks each field of the result, including those that should be empty for the outcome. A parser
// that leaves a half-read board behind in a refused result therefore fails here, even when the
// outcome itself is right.
TEST_P(FindPuzzleTest, ReadsTheText)
{
    const TextCase &c = GetParam();
    const PuzzleTextResult result = findPuzzle(c.text);
    EXPECT_EQ(result.outcome, c.outcome);
    if (c.outcome == Outcome::Found) {
        EXPECT_EQ(cellsText(result.cells), c.cells);
        // The expected count is taken from the expected cells, so the table needs no number for
        // it. kHoleyRow gives 27 and kEuler01 gives 32, while an empty grid gives 0 and is still
        // Found.
        EXPECT_EQ(result.digitCount, std::count_if(c.cells.begin(), c.cells.end(),
                                                   [](char ch) { return ch != '.'; }));
        // Holds for the rows without a fifth field as well: they expect false, so text around a
        // puzzle that is mistaken for a second one fails the row.
        EXPECT_EQ(result.morePuzzles, c.more);
    } else {
        // A refusal must carry 81 zero cells, no digit count and no further puzzle, so that
        // nothing partial can be taken for a board.
        EXPECT_EQ(cellsText(result.cells), std::string(81, '.'));
        EXPECT_EQ(result.digitCount, 0);
        EXPECT_FALSE(result.morePuzzles);
    }
    // Outside both branches on purpose: a Found result must report 0 here, since the count belongs
    // to pieces that are not a whole puzzle.
    EXPECT_EQ(result.cellsFound, c.cellsFound);
}

// Each row runs as its own test, so one failing text does not hide the others. To cover another
// notation, add a row with its own name; the lambda at the end turns the name into the test's
// name.
INSTANTIATE_TEST_SUITE_P(
    RealTexts, FindPuzzleTest,
    testing::Values(
        // ---- one line ----
        TextCase{"SiteLine",
                 u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"SiteLineWithZerosNoLineEnd",
                 u"530070000600195000098000060800060003400803001700020006060000280000419005000080079",
                 Outcome::Found, test::kPuzzle},
        // Digits after the run (a clue count, a rating) are not cells of the puzzle.
        TextCase{"LineWithTrailingComment",
                 u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"
                 u"  # 30 clues, SE 1.2, 2026-12-15\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"LabelledLine",
                 u"Puzzle 12: 53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79;1.2",
                 Outcome::Found, test::kPuzzle},
        TextCase{"SolverUrl",
                 u"https://www.sudokuwiki.org/sudoku.htm?bd="
                 u"530070000600195000098000060800060003400803001700020006060000280000419005000080079",
                 Outcome::Found, test::kPuzzle},
        TextCase{"SpacedLine",
                 u"5 3 . . 7 . . . . 6 . . 1 9 5 . . . . 9 8 . . . . 6 . 8 . . . 6 . . . 3 4 . . 8 . 3 . . 1 "
                 u"7 . . . 2 . . . 6 . 6 . . . . 2 8 . . . . 4 1 9 . . 5 . . . . 8 . . 7 9",
                 Outcome::Found, test::kPuzzle},
        TextCase{"CsvLine",
                 u"5,3,0,0,7,0,0,0,0,6,0,0,1,9,5,0,0,0,0,9,8,0,0,0,0,6,0,8,0,0,0,6,0,0,0,3,4,0,0,8,0,3,0,0,1,"
                 u"7,0,0,0,2,0,0,0,6,0,6,0,0,0,0,2,8,0,0,0,0,4,1,9,0,0,5,0,0,0,0,8,0,0,7,9\n",
                 Outcome::Found, test::kPuzzle},
        // A dataset's CSV: a header, then puzzle and solution on each line. The solution
        // beside the puzzle is not a second puzzle; the next line is.
        TextCase{"PuzzleAndSolutionCsv",
                 u"quizzes,solutions\n"
                 u"530070000600195000098000060800060003400803001700020006060000280000419005000080079,"
                 u"534678912672195348198342567859761423426853791713924856961537284287419635345286179\n"
                 u"003020600900305001001806400008102900700000008006708200002609500800203009005010300,"
                 u"483921657967345821251876493548132976729564138136798245372689514814253769695417382\n",
                 Outcome::Found, test::kPuzzle, true},
        TextCase{"SdmTwoLines",
                 u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79\r\n"
                 u"..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..\r\n",
                 Outcome::Found, test::kPuzzle, true},

        // ---- grids ----
        TextCase{"PlusBorderedGridCrLf",
                 u"+-------+-------+-------+\r\n"
                 u"| 5 3 . | . 7 . | . . . |\r\n"
                 u"| 6 . . | 1 9 5 | . . . |\r\n"
                 u"| . 9 8 | . . . | . 6 . |\r\n"
                 u"+-------+-------+-------+\r\n"
                 u"| 8 . . | . 6 . | . . 3 |\r\n"
                 u"| 4 . . | 8 . 3 | . . 1 |\r\n"
                 u"| 7 . . | . 2 . | . . 6 |\r\n"
                 u"+-------+-------+-------+\r\n"
                 u"| . 6 . | . . . | 2 8 . |\r\n"
                 u"| . . . | 4 1 9 | . . 5 |\r\n"
                 u"| . . . | . 8 . | . 7 9 |\r\n"
                 u"+-------+-------+-------+\r\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"SimpleSudokuSs",
                 u"*-----------*\n"
                 u"|53.|.7.|...|\n"
                 u"|6..|195|...|\n"
                 u"|.98|...|.6.|\n"
                 u"|---+---+---|\n"
                 u"|8..|.6.|..3|\n"
                 u"|4..|8.3|..1|\n"
                 u"|7..|.2.|..6|\n"
                 u"|---+---+---|\n"
                 u"|.6.|...|28.|\n"
                 u"|...|419|..5|\n"
                 u"|...|.8.|.79|\n"
                 u"*-----------*\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"SadManSdk",
                 u"#A Jane Doe\n#D A classic\n#R 1.2\n[Puzzle]\n"
                 u"53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1\n7...2...6\n.6....28.\n...419..5\n....8..79\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"EulerSudokuTxt",
                 u"Grid 01\n003020600\n900305001\n001806400\n008102900\n700000008\n006708200\n002609500\n"
                 u"800203009\n005010300\nGrid 02\n200080300\n060070084\n030500209\n000105408\n000000000\n"
                 u"402706000\n301007040\n720040060\n004010003\n",
                 Outcome::Found, kEuler01, true},
        // "-" as the empty cell, and lines of "-" and "+" between the bands.
        TextCase{"DashesForEmptyAndRules",
                 u"53--7----\n6--195---\n-98----6-\n---+---+---\n8---6---3\n4--8-3--1\n7---2---6\n"
                 u"------+-------+------\n-6----28-\n---419--5\n----8--79\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"BoxDrawingMiddleDots",
                 u"┌───────┬───────┬───────┐\n"
                 u"│ 5 3 · │ · 7 · │ · · · │\n"
                 u"│ 6 · · │ 1 9 5 │ · · · │\n"
                 u"│ · 9 8 │ · · · │ · 6 · │\n"
                 u"├───────┼───────┼───────┤\n"
                 u"│ 8 · · │ · 6 · │ · · 3 │\n"
                 u"│ 4 · · │ 8 · 3 │ · · 1 │\n"
                 u"│ 7 · · │ · 2 · │ · · 6 │\n"
                 u"├───────┼───────┼───────┤\n"
                 u"│ · 6 · │ · · · │ 2 8 · │\n"
                 u"│ · · · │ 4 1 9 │ · · 5 │\n"
                 u"│ · · · │ · 8 · │ · 7 9 │\n"
                 u"└───────┴───────┴───────┘\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"SpreadsheetTabsEmptyFields",
                 u"5\t3\t\t\t7\t\t\t\t\r\n"
                 u"6\t\t\t1\t9\t5\t\t\t\r\n"
                 u"\t9\t8\t\t\t\t\t6\t\r\n"
                 u"8\t\t\t\t6\t\t\t\t3\r\n"
                 u"4\t\t\t8\t\t3\t\t\t1\r\n"
                 u"7\t\t\t\t2\t\t\t\t6\r\n"
                 u"\t\t\t\t\t\t\t\t\r\n"
                 u"\t\t\t4\t1\t9\t\t\t5\r\n"
                 u"\t\t\t\t8\t\t\t7\t9\r\n",
                 Outcome::Found, kHoleyRow},
        TextCase{"CsvWithZeros",
                 u"5,3,0,0,7,0,0,0,0\n6,0,0,1,9,5,0,0,0\n0,9,8,0,0,0,0,6,0\n8,0,0,0,6,0,0,0,3\n"
                 u"4,0,0,8,0,3,0,0,1\n7,0,0,0,2,0,0,0,6\n0,6,0,0,0,0,2,8,0\n0,0,0,4,1,9,0,0,5\n0,0,0,0,8,0,0,7,9\n",
                 Outcome::Found, test::kPuzzle},
        // Quoted fields, semicolons, empty fields and a closing delimiter on each line.
        TextCase{"CsvQuotedSemicolons",
                 u"\"5\";\"3\";;;\"7\";;;;;\n\"6\";;;\"1\";\"9\";\"5\";;;;\n;\"9\";\"8\";;;;;\"6\";;\n"
                 u"\"8\";;;;\"6\";;;;\"3\";\n\"4\";;;\"8\";;\"3\";;;\"1\";\n\"7\";;;;\"2\";;;;\"6\";\n"
                 u";\"6\";;;;;\"2\";\"8\";;\n;;;\"4\";\"1\";\"9\";;;\"5\";\n;;;;\"8\";;;\"7\";\"9\";\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"FullWidthDigits",
                 u"５３．．７．．．．\n６．．１９５．．．\n．９８．．．．６．\n８．．．６．．．３\n４．．８．３．．１\n"
                 u"７．．．２．．．６\n．６．．．．２８．\n．．．４１９．．５\n．．．．８．．７９\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"FullWidthSpacedLine",
                 u"５３００７００００　６００１９５０００　０９８００００６０　８０００６０００３　４００８０３００１　"
                 u"７０００２０００６　０６００００２８０　０００４１９００５　００００８００７９",
                 Outcome::Found, test::kPuzzle},
        // A page copied whole: title with a date, a rating, the date alone (10 cells), the
        // grid with blank lines between its bands, and a line after.
        TextCase{"TitleRatingDateAndBands",
                 u"Daily Sudoku for 2026-12-15 (puzzle #4127)\nRating: 3.5\n2026-12-15\n\n"
                 u"5 3 . . 7 . . . .\n6 . . 1 9 5 . . .\n. 9 8 . . . . 6 .\n\n"
                 u"8 . . . 6 . . . 3\n4 . . 8 . 3 . . 1\n7 . . . 2 . . . 6\n\n"
                 u". 6 . . . . 2 8 .\n. . . 4 1 9 . . 5\n. . . . 8 . . 7 9\n\n"
                 u"Solution tomorrow. 1 2 3 4 5 6 7 8 9 are the digits.\n",
                 Outcome::Found, test::kPuzzle},
        // A date of exactly 9 cells right above the grid reads as a row; it repeats the 2,
        // so the window of 9 rows without a repeat starts below it.
        TextCase{"RowLikeDateAboveGrid",
                 u"12.5.2026\n53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1\n7...2...6\n.6....28.\n"
                 u"...419..5\n....8..79\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"RowLikeDateBelowGrid",
                 u"53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1\n7...2...6\n.6....28.\n"
                 u"...419..5\n....8..79\n1.12.2026\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"DoubleSpacedRowsOldMacLineEnds",
                 u"53..7....\r\r6..195...\r\r.98....6.\r\r8...6...3\r\r4..8.3..1\r\r7...2...6\r\r.6....28.\r\r"
                 u"...419..5\r\r....8..79\r",
                 Outcome::Found, test::kPuzzle},
        TextCase{"TwoGridsBackToBack",
                 u"53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1\n7...2...6\n.6....28.\n...419..5\n....8..79\n"
                 u"..3.2.6..\n9..3.5..1\n..18.64..\n..81.29..\n7.......8\n..67.82..\n..26.95..\n8..2.3..9\n..5.1.3..\n",
                 Outcome::Found, test::kPuzzle, true},
        TextCase{"GridThenLine",
                 u"53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1\n7...2...6\n.6....28.\n...419..5\n....8..79\n"
                 u"\n..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..\n",
                 Outcome::Found, test::kPuzzle, true},
        // Boxes apart by tabs, cells by spaces: each line is one row, not three fields.
        TextCase{"TabsBetweenBoxes",
                 u"1 2 3\t4 5 6\t7 8 9\n" + [] {
                     // The lambda is called in place and builds rows two to nine. With the first
                     // row that makes nine lines of three tab-separated groups of three: 9 digits
                     // and 8 * 9 = 72 dots, the 81 cells expected. Counting tab-separated fields
                     // instead would see three fields to a line.
                     std::u16string rows;
                     for (int r = 0; r < 8; ++r)
                         rows += u". . .\t. . .\t. . .\n";
                     return rows;
                 }(),
                 Outcome::Found, "123456789" + std::string(72, '.')},
        // Rows after the puzzle that three blank lines keep apart are no second puzzle.
        TextCase{"PiecesOfGridsAfterThePuzzle",
                 u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79\n"
                 u"..3.2.6..\n9..3.5..1\n..18.64..\n..81.29..\n7.......8\n\n\n\n"
                 u"..67.82..\n..26.95..\n8..2.3..9\n..5.1.3..\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"EmptyGrid",
                 u".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n",
                 Outcome::Found, std::string(81, '.')},

        // ---- refused ----
        TextCase{"Empty", u"", Outcome::NoText},
        TextCase{"WhiteSpaceOnly", u"  \t\r\n \u3000\u00a0\n\n", Outcome::NoText},
        TextCase{"SpreadsheetOfEmptyCells", std::u16string(9, u'\t') + u"\n" + std::u16string(9, u'\t'),
                 Outcome::NoText},
        TextCase{"Prose",
                 u"Sudoku is played on a grid of 9 x 9 cells, in 3 x 3 boxes.\nEach row holds 1 to 9 once.\n",
                 Outcome::NotAPuzzle},
        TextCase{"BinaryJunk",
                 [] {
                     static const char16_t junk[] =
                         u"\uFFFD\uFFFD\0\x01\x02\x1b[0m\uFFFE\xD800\xDFFF\x7F\0\0PK\x03\x04\x14\n\0\uFFFD";
                     // The size of the array less one drops the terminating NUL and keeps the ones
                     // inside. Constructing from the pointer alone would stop at the first NUL,
                     // after only two code units, and most of the junk would never reach
                     // findPuzzle.
                     return std::u16string(junk, std::size(junk) - 1);
                 }(),
                 Outcome::NotAPuzzle},
        TextCase{"TwoDates", u"2026-12-15\n15.12.2026\n", Outcome::NotAPuzzle},
        TextCase{"SixtyTwoCellLine",
                 u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28\n", Outcome::TooShort, {},
                 false, 62},
        TextCase{"SixtyTwoCellLineWithComment",
                 u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28  # copied from page 3\n",
                 Outcome::TooShort, {}, false, 62},
        // What is said is about the first piece of a puzzle in the text.
        TextCase{"FirstPieceDecides",
                 u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28\n\n\n\n"
                 u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79123456789\n",
                 Outcome::TooShort, {}, false, 62},
        TextCase{"GridMissingTwoRows",
                 u"Puzzle 3\n53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1\n7...2...6\n.6....28.\n",
                 Outcome::TooShort, {}, false, 63},
        TextCase{"GridWithALongRow",
                 u"53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..11\n7...2...6\n.6....28.\n...419..5\n....8..79\n",
                 Outcome::TooLong, {}, false, 82},
        TextCase{"NinetyCellLine",
                 u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79123456789\n",
                 Outcome::TooLong, {}, false, 90},
        TextCase{"RowsOfTenAndEight",
                 u"53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1.\n7...2..6\n.6....28.\n...419..5\n....8..79\n",
                 Outcome::Misshapen, {}, false, 81},
        // ---- blanks as empty cells, where the columns show ----
        // Box drawing with double outer lines; row 7 is all blanks.
        TextCase{"BoxDrawingSpacesForBlanks",
                 u"╔═══════╤═══════╤═══════╗\n"
                 u"║ 5 3   │   7   │       ║\n"
                 u"║ 6     │ 1 9 5 │       ║\n"
                 u"║   9 8 │       │   6   ║\n"
                 u"╟───────┼───────┼───────╢\n"
                 u"║ 8     │   6   │     3 ║\n"
                 u"║ 4     │ 8   3 │     1 ║\n"
                 u"║ 7     │   2   │     6 ║\n"
                 u"╟───────┼───────┼───────╢\n"
                 u"║       │       │       ║\n"
                 u"║       │ 4 1 9 │     5 ║\n"
                 u"║       │   8   │   7 9 ║\n"
                 u"╚═══════╧═══════╧═══════╝\n",
                 Outcome::Found, kHoleyRow},
        // The first row blank, no rules, boxes of three adjacent places.
        TextCase{"AsciiBoxesSpacesForBlanks",
                 u"|   |   |   |\n|6  |195|   |\n| 98|   | 6 |\n|8  | 6 |  3|\n|4  |8 3|  1|\n"
                 u"|7  | 2 |  6|\n| 6 |   |28 |\n|   |419|  5|\n|   | 8 | 79|\n",
                 Outcome::Found, std::string(9, '.') + test::kPuzzle.substr(9)},
        TextCase{"AsciiGridSpacesForBlanks",
                 u"+-------+-------+-------+\r\n"
                 u"| 5 3   |   7   |       |\r\n"
                 u"| 6     | 1 9 5 |       |\r\n"
                 u"|   9 8 |       |   6   |\r\n"
                 u"+-------+-------+-------+\r\n"
                 u"| 8     |   6   |     3 |\r\n"
                 u"| 4     | 8   3 |     1 |\r\n"
                 u"| 7     |   2   |     6 |\r\n"
                 u"+-------+-------+-------+\r\n"
                 u"|   6   |       | 2 8   |\r\n"
                 u"|       | 4 1 9 |     5 |\r\n"
                 u"|       |   8   |   7 9 |\r\n"
                 u"+-------+-------+-------+\r\n",
                 Outcome::Found, test::kPuzzle},
        // Without the outer lines and with the line ends cut: the first box is measured
        // from its right, so the indentation before it does not count.
        TextCase{"IndentedBoxesWithoutOuterLines",
                 u"      3 |   2   | 6\n  9     | 3   5 |     1\n      1 | 8   6 | 4\n      8 | 1   2 | 9\n"
                 u"  7     |       |     8\n      6 | 7   8 | 2\n      2 | 6   9 | 5\n  8     | 2   3 |     9\n"
                 u"      5 |   1   | 3\n",
                 Outcome::Found, kEuler01},
        TextCase{"FixedWidthRows",
                 u"53  7    \n6  195   \n 98    6 \n8   6   3\n4  8 3  1\n7   2   6\n         \n"
                 u"   419  5\n    8  79\n",
                 Outcome::Found, kHoleyRow},
        TextCase{"FixedWidthRowsWithoutTrailingBlanks",
                 u"Puzzle 9\n53  7\n6  195\n 98    6\n8   6   3\n4  8 3  1\n7   2   6\n 6    28\n   419  5\n    8  79\n",
                 Outcome::Found, test::kPuzzle},
        TextCase{"FullWidthFixedWidthRows",
                 u"５３　　７　　　　\n６　　１９５　　　\n　９８　　　　６　\n８　　　６　　　３\n４　　８　３　　１\n"
                 u"７　　　２　　　６\n　６　　　　２８　\n　　　４１９　　５\n　　　　８　　７９\n",
                 Outcome::Found, test::kPuzzle},
        // A Markdown table needs a header: a blank one is no row of the puzzle.
        TextCase{"MarkdownTableBlankHeader",
                 u"|   |   |   |   |   |   |   |   |   |\n"
                 u"|---|---|---|---|---|---|---|---|---|\n"
                 u"| 5 | 3 |   |   | 7 |   |   |   |   |\n"
                 u"| 6 |   |   | 1 | 9 | 5 |   |   |   |\n"
                 u"|   | 9 | 8 |   |   |   |   | 6 |   |\n"
                 u"| 8 |   |   |   | 6 |   |   |   | 3 |\n"
                 u"| 4 |   |   | 8 |   | 3 |   |   | 1 |\n"
                 u"| 7 |   |   |   | 2 |   |   |   | 6 |\n"
                 u"|   |   |   |   |   |   |   |   |   |\n"
                 u"|   |   |   | 4 | 1 | 9 |   |   | 5 |\n"
                 u"|   |   |   |   | 8 |   |   | 7 | 9 |\n",
                 Outcome::Found, kHoleyRow},
        TextCase{"MarkdownTableFirstRowAsHeader",
                 u"| 5 | 3 |   |   | 7 |   |   |   |   |\n"
                 u"|:---:|:---:|:---:|:---:|:---:|:---:|:---:|:---:|:---:|\n"
                 u"| 6 |   |   | 1 | 9 | 5 |   |   |   |\n"
                 u"|   | 9 | 8 |   |   |   |   | 6 |   |\n"
                 u"| 8 |   |   |   | 6 |   |   |   | 3 |\n"
                 u"| 4 |   |   | 8 |   | 3 |   |   | 1 |\n"
                 u"| 7 |   |   |   | 2 |   |   |   | 6 |\n"
                 u"|   | 6 |   |   |   |   | 2 | 8 |   |\n"
                 u"|   |   |   | 4 | 1 | 9 |   |   | 5 |\n"
                 u"|   |   |   |   | 8 |   |   | 7 | 9 |\n",
                 Outcome::Found, test::kPuzzle},
        // Where the empty cells are dots, lines of separators and blanks are spacers.
        TextCase{"DottedGridWithSpacerLines",
                 u"+-------+-------+-------+\n|       |       |       |\n| 5 3 . | . 7 . | . . . |\n"
                 u"|       |       |       |\n| 6 . . | 1 9 5 | . . . |\n|       |       |       |\n"
                 u"| . 9 8 | . . . | . 6 . |\n|       |       |       |\n+-------+-------+-------+\n"
                 u"| 8 . . | . 6 . | . . 3 |\n| 4 . . | 8 . 3 | . . 1 |\n| 7 . . | . 2 . | . . 6 |\n"
                 u"+-------+-------+-------+\n| . 6 . | . . . | 2 8 . |\n| . . . | 4 1 9 | . . 5 |\n"
                 u"| . . . | . 8 . | . 7 9 |\n|       |       |       |\n+-------+-------+-------+\n",
                 Outcome::Found, test::kPuzzle},
        // Boxes of different widths show no columns.
        TextCase{"UnevenBoxesShowNoColumns",
                 u"| 5 3  |   7   |       |\n| 6    | 1 9 5 |       |\n|  9 8 |       |   6   |\n"
                 u"| 8    |   6   |     3 |\n| 4    | 8   3 |     1 |\n| 7    |   2   |     6 |\n"
                 u"|  6   |       | 2 8   |\n|      | 4 1 9 |     5 |\n|      |   8   |   7 9 |\n",
                 Outcome::TooShort, {}, false, 30},

        // ---- pencil-mark grids: the puzzle of their single digits ----
        // HoDoKu's pencil-mark grid of the classic after one elimination.
        TextCase{"PencilMarkGrid",
                 u".------------------.---------------.------------------.\n"
                 u"| 5   3    124     | 26   7  2468  | 1489  1249 248   |\n"
                 u"| 6   247  247     | 1    9  5     | 3478  234  2478  |\n"
                 u"| 12  9    8       | 23   34 24    | 13457 6    247   |\n"
                 u":------------------+---------------+------------------:\n"
                 u"| 8   125  1259    | 579  6  147   | 4579  2459 3     |\n"
                 u"| 4   25   2569    | 8    5  3     | 579   259  1     |\n"
                 u"| 7   15   1359    | 59   2  14    | 4589  459  6     |\n"
                 u":------------------+---------------+------------------:\n"
                 u"| 139 6    134579  | 357  35 7     | 2     8    4     |\n"
                 u"| 23  278  237     | 4    1  9     | 36    3    5     |\n"
                 u"| 123 1245 12345   | 2356 8  26    | 1346  7    9     |\n"
                 u"'------------------'---------------'------------------'\n",
                 Outcome::Found,
                 "53..7....6..195....98....6.8...6...34..853..17...2...6.6...7284...419.35....8..79"},
        // Simple Sudoku's candidate grid: every column as wide as its widest entry.
        TextCase{"SimpleSudokuPencilMarkGrid",
                 u" *-----------------------------------------------------------------------------*\n"
                 u" | 5       3       124     | 26      7       2468    | 1489    1249    248     |\n"
                 u" | 6       247     247     | 1       9       5       | 3478    234     2478    |\n"
                 u" | 12      9       8       | 23      34      24      | 13457   6       247     |\n"
                 u" |-------------------------+-------------------------+-------------------------|\n"
                 u" | 8       125     1259    | 579     6       147     | 4579    2459    3       |\n"
                 u" | 4       25      2569    | 8       5       3       | 579     259     1       |\n"
                 u" | 7       15      1359    | 59      2       14      | 4589    459     6       |\n"
                 u" |-------------------------+-------------------------+-------------------------|\n"
                 u" | 139     6       134579  | 357     35      7       | 2       8       4       |\n"
                 u" | 23      278     237     | 4       1       9       | 36      3       5       |\n"
                 u" | 123     1245    12345   | 2356    8       26      | 1346    7       9       |\n"
                 u" *-----------------------------------------------------------------------------*\n",
                 Outcome::Found,
                 "53..7....6..195....98....6.8...6...34..853..17...2...6.6...7284...419.35....8..79"},
        TextCase{"PencilMarkMarkdownTable",
                 u"| 5 | 3 | 124 | 26 | 7 | 2468 | 1489 | 1249 | 248 |\n|---|---|---|---|---|---|---|---|---|\n"
                 u"| 6 | 247 | 247 | 1 | 9 | 5 | 3478 | 234 | 2478 |\n| 12 | 9 | 8 | 23 | 34 | 24 | 13457 | 6 | 247 |\n"
                 u"| 8 | 125 | 1259 | 579 | 6 | 147 | 4579 | 2459 | 3 |\n| 4 | 25 | 2569 | 8 | 5 | 3 | 579 | 259 | 1 |\n"
                 u"| 7 | 15 | 1359 | 59 | 2 | 14 | 4589 | 459 | 6 |\n| 139 | 6 | 134579 | 357 | 35 | 7 | 2 | 8 | 4 |\n"
                 u"| 23 | 278 | 237 | 4 | 1 | 9 | 36 | 3 | 5 |\n| 123 | 1245 | 12345 | 2356 | 8 | 26 | 1346 | 7 | 9 |\n",
                 Outcome::Found,
                 "53..7....6..195....98....6.8...6...34..853..17...2...6.6...7284...419.35....8..79"},
        // Part of a pencil-mark grid is part of a puzzle.
        TextCase{"PencilMarkRowsFromASpreadsheet",
                 u"5\t3\t124\t26\t7\t2468\t1489\t1249\t248\n"
                 u"6\t247\t247\t1\t9\t5\t3478\t234\t2478\n"
                 u"12\t9\t8\t23\t34\t24\t13457\t6\t247\n",
                 Outcome::TooShort, {}, false, 27},
        TextCase{"PartOfAPencilMarkGrid",
                 u"| 1 2 | 345 | 6 | 7 | 8 9 | 12 | 3 |\n| 4 | 5 | 6 | 7 | 8 | 9 | 1 | 2 | 3 |\n"
                 u"| 7 | 8 | 9 | 1 | 2 | 3 | 4 | 5 | 6 |\n",
                 Outcome::TooShort, {}, false, 27}),
    [](const testing::TestParamInfo<TextCase> &info) { return info.param.name; });

// ---- round trips through the written forms --------------------------------------------

// Board states the copy commands meet: typed, after GETs, solved, foreign texts.
struct BoardCase {
    // Used as the end of the test name, under the same rules as the names in the table above:
    // unique, letters and digits only.
    const char *name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // Each test calls it to get a fresh board, so no test sees another's changes.
    Board (*make)();
};

// Prints the name in place of the bytes of two pointers.
void PrintTo(const BoardCase &c, std::ostream *os)
{
    *os << c.name;
}

// Starts from the typed puzzle and runs the candidate pass once for each GET, so 0 would give the
// typed board. Each pass can place only the digits that the board before it determines, so the
// number chooses how far the solution has come. Asking for more passes than the puzzle needs does
// no harm: once the last digits are marked, a further pass changes nothing.
Board afterGets(int gets)
{
    Board board = test::boardFrom(test::kPuzzle);
    for (int i = 0; i < gets; ++i)
        runCandidatePass(board);
    return board;
}

// Shared by the two tests below, so each board is written and read back in both forms, as a line
// and as a grid.
class WrittenFormTest : public testing::TestWithParam<BoardCase> {};

// The digits of a board in reading order, straight from its cell texts.
std::string digitsOf(const Board &board)
{
    // cellsOf marks a text that is not a single digit with '?', while the written forms have no
    // such sign and show an empty cell. Turning '?' into '.' makes the two comparable: a board
    // with "ab" in its first cell is expected to start with '.'.
    std::string cells = test::cellsOf(board);
    std::replace(cells.begin(), cells.end(), '?', '.');
    return cells;
}

// The line is compared with the board's own texts before it is read back. A mistake that the
// writer and the reader share, such as swapped rows and columns, would survive the round trip but
// not that first comparison.
TEST_P(WrittenFormTest, PuzzleLineGivesBackTheDigits)
{
    const Board board = GetParam().make();
    const std::u16string line = puzzleLine(board);
    // 81 cells and the line end. This is an ASSERT because the next check calls back(), which is
    // undefined on an empty string.
    ASSERT_EQ(line.size(), 82u);
    EXPECT_EQ(line.back(), u'\n');
    // digitsOf returns narrow characters and the line holds UTF-16, so the expected side is
    // widened for the comparison.
    EXPECT_EQ(line.substr(0, 81), widened(digitsOf(board)));

    const PuzzleTextResult result = findPuzzle(line);
    // Stops here on a refusal: its 81 blank cells would only add a second, misleading mismatch.
    ASSERT_EQ(result.outcome, Outcome::Found);
    EXPECT_EQ(cellsText(result.cells), digitsOf(board));
    // One written board must read as one puzzle, with nothing left over that counts as the start
    // of another.
    EXPECT_FALSE(result.morePuzzles);
}

// Copied with its candidates and pasted back, a board gives back its digits: every cell
// that shows candidates is empty.
TEST_P(WrittenFormTest, PencilMarkGridReadsBackAsTheBoardsDigits)
{
    // There is no comparison with a fixed grid here, only the round trip; the exact layout is
    // checked by the PencilMarkGrid test further down. What matters is that entries of several
    // digits read back as empty cells, while entries of a single digit read back as digits.
    const Board board = GetParam().make();
    const std::u16string grid = pencilMarkGrid(board);
    const PuzzleTextResult result = findPuzzle(grid);
    ASSERT_EQ(result.outcome, Outcome::Found);
    // For the board that had one GET and no digits, each cell shows all nine candidates, 729
    // digits in total, and the answer must still be 81 empty cells.
    EXPECT_EQ(cellsText(result.cells), digitsOf(board));
    EXPECT_FALSE(result.morePuzzles);
}

// The boards run from empty to solved, so the written forms meet cells without candidates, cells
// with several, and digits that a pass has placed. "Solved" asks for 12 passes; those beyond the
// last needed layer leave the board as it is.
INSTANTIATE_TEST_SUITE_P(
    Boards, WrittenFormTest,
    testing::Values(BoardCase{"Empty", [] { return Board(); }},
                    BoardCase{"Typed", [] { return test::boardFrom(test::kPuzzle); }},
                    BoardCase{"AfterOneGet", [] { return afterGets(1); }},
                    BoardCase{"AfterThreeGets", [] { return afterGets(3); }},
                    BoardCase{"Solved", [] { return afterGets(12); }},
                    BoardCase{"EmptyBoardAfterGet",
                              [] {
                                  // A pass over an empty board places nothing, because each cell
                                  // has nine candidates, but it does fill the candidate entries.
                                  // That sets this case apart from "Empty", where there are no
                                  // candidates to show.
                                  Board board;
                                  runCandidatePass(board);
                                  return board;
                              }},
                    BoardCase{"ForeignTextsAndCandidates",
                              [] {
                                  // One pass first, so that the foreign texts lie among real
                                  // candidates and marks. The texts then go straight into the
                                  // stores through the setters and not through editCell, which
                                  // lets the case hold values that a pass does not produce.
                                  Board board = afterGets(1);
                                  board.setCell(0, 0, u"ab");  // a given "5" replaced
                                  // One character, but not one of the digits 1 to 9. cellsText
                                  // writes the value 0 as '.', so this cell has to count as empty
                                  // on both sides of the comparison.
                                  board.setCell(1, 1, u"0");
                                  board.setAtai(2, 0, u"x");   // shows candidates, none a digit
                                  // Has to be written as an entry of more than one digit to read
                                  // back as an empty cell. Ordering it and dropping the repeats
                                  // leaves "19", which still does; a single digit would be taken
                                  // for a digit of the puzzle.
                                  board.setAtai(3, 3, u"9119"); // repeated, unordered
                                  return board;
                              }}),
    [](const testing::TestParamInfo<BoardCase> &info) { return info.param.name; });

// Compares the grid character by character, so widths, padding, frame and line ends all count. No
// pass is run: the board has just the candidates set here, and the other empty cells are expected
// as '.'.
TEST(PencilMarkGrid, PadsEachColumnToItsWidestEntryAndFramesTheBoxes)
{
    // Comes straight from the typed text, so its cells are not yet marked as givens.
    Board board = test::boardFrom(test::kPuzzle);
    board.setAtai(2, 0, u"124"); // column 2 is 3 wide
    // Set while the cell still holds its 9 and shown once the next line has emptied it, so setCell
    // has to leave the candidate entry alone. After sorting and dropping repeats the entry is two
    // wide, and so is the last column.
    board.setAtai(8, 8, u"9119"); // shown as "19"
    board.setCell(8, 8, u"");
    // If a given showed its candidates, the first cell of the grid would read 9 and not 5. The
    // mark set on the next line is what makes it a given.
    board.setAtai(0, 0, u"99"); // a given: its candidates are not shown
    board.setMon(0, 0, kMarkSet);
    // A box's frame is as long as its three column widths, the two spaces between them and one
    // space at each side. The first box has widths 1, 1 and 3, so 5 + 2 + 2 = 9 dashes; the middle
    // one 3 + 2 + 2 = 7; the last, with widths 1, 1 and 2, has 8.
    const std::u16string expected =
        u"+---------+-------+--------+\n"
        u"| 5 3 124 | . 7 . | . . .  |\n"
        u"| 6 . .   | 1 9 5 | . . .  |\n"
        u"| . 9 8   | . . . | . 6 .  |\n"
        u"+---------+-------+--------+\n"
        u"| 8 . .   | . 6 . | . . 3  |\n"
        u"| 4 . .   | 8 . 3 | . . 1  |\n"
        u"| 7 . .   | . 2 . | . . 6  |\n"
        u"+---------+-------+--------+\n"
        u"| . 6 .   | . . . | 2 8 .  |\n"
        u"| . . .   | 4 1 9 | . . 5  |\n"
        u"| . . .   | . 8 . | . 7 19 |\n"
        u"+---------+-------+--------+\n";
    EXPECT_EQ(pencilMarkGrid(board), expected);
}

// Loads a second puzzle over a board that has digits, candidates and marks from the first, and
// looks both at the reports made on the way and at the final state.
TEST(LoadPuzzle, ReplacesEveryStoreAndReportsEachCellOnce)
{
    // Two passes matter here: the first fills the candidate entries and places digits, and the
    // second marks those digits as givens. There is then old content in each store that loading
    // has to remove.
    Board board = afterGets(2);
    // kEuler01 has no digit at (4, 4), so this text disappears only if the empty cells are written
    // as well. The mark 7 below is neither of the two values that a pass sets and must be cleared
    // all the same.
    board.setCell(4, 4, u"xyz");
    board.setMon(4, 4, 7);
    std::vector<std::pair<int, int>> writes;
    // Attached after the preparations, so that only the writes made by loadPuzzle are counted. Its
    // checks run during the load, which fixes an order: a cell's candidates and mark must be reset
    // before its text is reported.
    board.setCellObserver([&](int aCol, int aRow) {
        writes.emplace_back(aCol, aRow);
        // The report comes once the cell is finished.
        EXPECT_EQ(board.atai(aCol, aRow), u"");
        // An observer that looks at the board while it is told of a cell must not see the old mark
        // beside the new text.
        EXPECT_EQ(board.mon(aCol, aRow), kMarkClear);
    });

    PuzzleCells cells{};
    // Both sides are in reading order, so the index i means column i % 9 and row i / 9 in the
    // string as well as in the cells. '.' becomes 0, and '9' becomes '9' - '0' = 9.
    for (int i = 0; i < kCellCount; ++i)
        cells[i] = kEuler01[i] == '.' ? 0 : static_cast<std::uint8_t>(kEuler01[i] - '0');
    loadPuzzle(board, cells);

    // 81 and not the 32 digits of kEuler01: a cell that is or becomes empty is reported too.
    EXPECT_EQ(writes.size(), 81u);
    board.setCellObserver(nullptr);
    // The comparison covers texts, candidates and marks together, so anything left over from the
    // old puzzle makes the board differ from one freshly built from the text.
    EXPECT_TRUE(board == test::boardFrom(kEuler01));
}

// ---- large and hostile texts ----------------------------------------------------------

const std::u16string kGrid =
    u"53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1\n7...2...6\n.6....28.\n...419..5\n....8..79\n";

// Prose lines of words, numbers and dates, as found around a puzzle on a page; never a
// line of 9 or 81 cells, never 3 blank lines.
std::u16string prose(std::mt19937 &random, std::size_t lines)
{
    // Many of these words are made of characters that also occur in puzzles. "12.5.2026" even has
    // exactly nine of them and would be a row if it stood alone on a line, which is why the lines
    // of words below end in a letter.
    static const char *const words[] = {"Sudoku", "puzzle", "rating:", "3.5", "2026-12-15", "by",
                                        "#12",    "x",      "Grid",    "01",  "(hard)",     "solve",
                                        "12.5.2026", "8/10", "row", "1-800-555-0199"};
    std::u16string out;
    for (std::size_t l = 0; l < lines; ++l) {
        // About one line in six. The continue also skips the extra line end further down, so no
        // blank line follows directly after such a date.
        if (random() % 6 == 0) {
            out += u"2026-12-15\n"; // a date alone: 10 cells, not a row
            continue;
        }
        // One to nine words, so some lines consist of a single word and the final letter.
        const int count = 1 + static_cast<int>(random() % 9);
        for (int w = 0; w < count; ++w) {
            const std::string_view word = words[random() % std::size(words)];
            // Going through unsigned char keeps a char with its high bit set from being
            // sign-extended into a large code unit where char is signed.
            for (const char ch : word)
                out += static_cast<char16_t>(static_cast<unsigned char>(ch));
            // A space goes between words only; the letter added after the loop brings its own.
            out += w + 1 < count ? u" " : u"";
        }
        // A word alone can be a line of few cells: "3.5", "01". Add a letter.
        out += u" a";
        out += random() % 4 == 0 ? u"\r\n" : u"\n";
        // At most one blank line after a line of words. With the "\n" that the caller puts in
        // front of the puzzle there can be two in a row, still fewer than the three that keep
        // pieces apart.
        if (random() % 5 == 0)
            out += u"\n";
    }
    return out;
}

// The same puzzle in four notations, each with random prose before and after it. The text may hold
// dates, ratings and numbers, but the answer must be exactly this puzzle and no second one.
TEST(FindPuzzleSurroundings, APuzzleAmongProseIsFoundExactly)
{
    // The fixed seed makes a failing round fail again on the next run, so the round number in the
    // trace is enough to find its text.
    std::mt19937 random(20261215);
    const std::u16string forms[] = {
        kGrid,
        u"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79\n",
        u"*-----------*\n|53.|.7.|...|\n|6..|195|...|\n|.98|...|.6.|\n|---+---+---|\n|8..|.6.|..3|\n"
        u"|4..|8.3|..1|\n|7..|.2.|..6|\n|---+---+---|\n|.6.|...|28.|\n|...|419|..5|\n|...|.8.|.79|\n"
        u"*-----------*\n",
        u"5,3,0,0,7,0,0,0,0\n6,0,0,1,9,5,0,0,0\n0,9,8,0,0,0,0,6,0\n8,0,0,0,6,0,0,0,3\n"
        u"4,0,0,8,0,3,0,0,1\n7,0,0,0,2,0,0,0,6\n0,6,0,0,0,0,2,8,0\n0,0,0,4,1,9,0,0,5\n0,0,0,0,8,0,0,7,9\n",
    };
    // The remainder takes the four forms in turn, so 200 rounds give each of them 50 different
    // surroundings.
    for (int round = 0; round < 200; ++round) {
        const std::u16string &form = forms[round % std::size(forms)];
        // Each side gets 0 to 11 lines, so at times the puzzle has no prose before or after it.
        // The line end in front keeps the last line of prose apart from the first row.
        const std::u16string text = prose(random, random() % 12) + u"\n" + form + u"\n"
            + prose(random, random() % 12);
        SCOPED_TRACE(testing::Message() << "round " << round);
        const PuzzleTextResult result = findPuzzle(text);
        // Ends the whole test at the first bad round, since the later checks mean little without a
        // puzzle.
        ASSERT_EQ(result.outcome, Outcome::Found);
        EXPECT_EQ(cellsText(result.cells), test::kPuzzle);
        EXPECT_FALSE(result.morePuzzles);
    }
}

// Places the grid so that its last character is the last one within the limit, then moves it just
// past. Together the two halves pin the limit down to the character.
TEST(FindPuzzleLimits, APuzzleEndingAtTheReadLimitIsFound)
{
    std::mt19937 random(7);
    std::u16string text = prose(random, 40000);
    // The prose must be longer than the limit, because the resize below is meant to cut. On a
    // shorter text it would append NULs instead, and the grid would no longer stand among prose.
    ASSERT_GT(text.size(), kPuzzleTextReadLimit);
    // kGrid is nine lines of ten characters, 90 in all. Leaving room for those and one line end
    // makes the total exactly the limit. The cut can fall in the middle of a line, and the added
    // "\n" ends that line before the first row.
    text.resize(kPuzzleTextReadLimit - kGrid.size() - 1);
    text += u"\n" + kGrid;
    ASSERT_EQ(text.size(), kPuzzleTextReadLimit);
    PuzzleTextResult result = findPuzzle(text);
    EXPECT_EQ(result.outcome, Outcome::Found);
    EXPECT_EQ(cellsText(result.cells), test::kPuzzle);

    // Two characters more in front: the limit now falls before the last row's "9".
    text.insert(0, u"  ");
    // One character in front would push out only the final line end, and all 81 cells would still
    // be read. Two push out the last 9 as well, leaving 80 cells. The expected answer is then
    // about the size of the text and not TooShort, which would blame the puzzle.
    result = findPuzzle(text);
    EXPECT_EQ(result.outcome, Outcome::TextTooLarge);
}

// A text beyond the limit is not refused for its length alone: a puzzle in the part that is read
// counts.
TEST(FindPuzzleLimits, APuzzleEarlyInAHugeTextIsFound)
{
    std::u16string text = kGrid + kGrid;
    // Three times the limit, so that by far the greater part lies beyond it. The two grids in
    // front take just 180 characters.
    text.append(3 * kPuzzleTextReadLimit, u'x');
    const PuzzleTextResult result = findPuzzle(text);
    EXPECT_EQ(result.outcome, Outcome::Found);
    // The second grid is within the limit too, so it has to be noticed although the rest of the
    // text is not read.
    EXPECT_TRUE(result.morePuzzles);
}

// Every outcome keeps to its own fields, whatever the text.
void expectWellFormed(const PuzzleTextResult &result)
{
    // Counted from the cells themselves, so that digitCount can be checked against them and a
    // refusal can be shown to hold no digit.
    const int digits = static_cast<int>(
        std::count_if(result.cells.begin(), result.cells.end(), [](std::uint8_t v) { return v != 0; }));
    // 0 is an empty cell and 9 the highest digit; anything above that could not stand for a cell.
    EXPECT_TRUE(std::all_of(result.cells.begin(), result.cells.end(), [](std::uint8_t v) { return v <= 9; }));
    switch (result.outcome) {
    case Outcome::Found:
        EXPECT_EQ(result.digitCount, digits);
        EXPECT_EQ(result.cellsFound, 0);
        break;
    case Outcome::TooShort:
        // Three rows of nine, 27 cells, is the smallest piece that the table above expects to be
        // called too short. Together with the bound below it the allowed range is 27 to 80.
        EXPECT_GE(result.cellsFound, 27);
        EXPECT_LT(result.cellsFound, 81);
        break;
    case Outcome::TooLong:
        // 82 is the smallest such count, as for the grid with one row of ten in the table.
        EXPECT_GT(result.cellsFound, 81);
        break;
    case Outcome::Misshapen:
        // The right number of cells in rows of the wrong length: a row of ten and one of eight add
        // up to the same 18 as two good rows, so the total stays 81.
        EXPECT_EQ(result.cellsFound, 81);
        break;
    // The remaining outcomes, NoText, NotAPuzzle and TextTooLarge, say nothing about a piece of a
    // puzzle and so carry no count.
    default:
        EXPECT_EQ(result.cellsFound, 0);
        break;
    }
    // Applies to each refusal alike, whatever its case above has checked.
    if (result.outcome != Outcome::Found) {
        EXPECT_EQ(digits, 0);
        EXPECT_FALSE(result.morePuzzles);
    }
}

// Lines of 0 to 99 characters from the space to '~', the 95 printable ASCII characters. Digits,
// dots, bars and dashes all turn up, but not in the order of a puzzle.
TEST(FindPuzzleHostile, AMegabyteOfRandomPrintableText)
{
    std::mt19937 random(2);
    std::u16string text;
    // The size counts code units, 1,048,576 of them. The loop adds whole lines, so the text may
    // end up to 99 units past that mark.
    while (text.size() < (std::size_t{1} << 20)) {
        const int length = static_cast<int>(random() % 100);
        for (int k = 0; k < length; ++k)
            text += static_cast<char16_t>(u' ' + random() % 95);
        text += u'\n';
    }
    const PuzzleTextResult result = findPuzzle(text);
    // Which refusal comes back is left open, since it depends on what the random lines happen to
    // look like; its fields must still agree with one another.
    EXPECT_NE(result.outcome, Outcome::Found);
    expectWellFormed(result);
}

TEST(FindPuzzleHostile, AMegabyteOfRandomCodeUnits)
{
    std::mt19937 random(1);
    std::u16string text(std::size_t{1} << 20, u' ');
    // The cast keeps the low 16 bits of each number, so the full range of code units can occur,
    // including NUL, control characters and surrogates without their partner.
    for (char16_t &c : text)
        c = static_cast<char16_t>(random());
    const PuzzleTextResult result = findPuzzle(text);
    // More exact than the test above: text is present, so NoText would be wrong, and no run of
    // cells in it should be long enough to count as a piece of a puzzle.
    EXPECT_EQ(result.outcome, Outcome::NotAPuzzle);
    expectWellFormed(result);
}

// Fragments that almost make puzzles, spliced at random: rows of 8, 9 and 10 cells, rules,
// pencil-mark rows, runs of 80 to 82 cells, separators, blank lines, lone CRs, junk.
TEST(FindPuzzleHostile, NearPuzzlesSplicedAtRandomKeepTheResultWellFormed)
{
    // The three lengths around a row and around a whole line are there to reach the borders
    // between the outcomes. The NUL is built from a count and a character because a string made
    // from the literal u"\0" would be empty.
    const std::u16string pieces[] = {
        u"53..7....", u"6..195..", u"4..8.3..11", u"\n", u"\r\n", u"\r", u"\n\n\n", u"|", u"---+---+---",
        u"5 3 124 26 7 2468 1489 1249 248", u"\t", u",", u"\"", u"１２３", u"\uFFFD", std::u16string(1, u'\0'),
        u"┼──", u"x", u"2026-12-15", std::u16string(80, u'7'), std::u16string(81, u'.'),
        std::u16string(82, u'1'), u"\xD800", u"*-----------*",
    };
    std::mt19937 random(99);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        // 0 to 59 pieces, so the empty text is among the inputs. Pieces are joined with nothing
        // between them: two rows without a line end form one line of up to 20 cells.
        const int count = static_cast<int>(random() % 60);
        for (int k = 0; k < count; ++k)
            text += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(testing::Message() << "round " << round);
        // No outcome can be given in advance, and Found is a proper answer as well: the piece of
        // 81 dots is a whole empty puzzle when it has a line to itself. So only the rules that
        // hold for each outcome are checked.
        expectWellFormed(findPuzzle(text));
    }
}

} // namespace
} // namespace corvane
