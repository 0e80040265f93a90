// status_line_test.cpp: every status message from a real board state.
#include "board_text.h"
#include "candidate_pass.h"
#include "pasted_text.h"
#include "status_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvane {
namespace {

using Kind = StatusEvent::Kind;

// One row of the table behind StatusLineTest. The event and the board are given separately, and
// nothing checks that they agree, so a row can say that GET placed 6 digits on a board no pass has
// touched.
struct LineCase {
    // Becomes the last part of the test's name through the lambda at the end of each suite, so it
    // must be letters and digits only and unique within its suite; GoogleTest refuses other names.
    const char *name;
    // 81 characters in reading order, '.' for an empty cell.
    std::string cells;
    StatusEvent event;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

// Carries no state of its own. It ties the one test body to the Boards, UnreadPastes and Pictures
// suites, giving names such as Boards/StatusLineTest.SaysWhatHappened/PastedOne.
class StatusLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(StatusLineTest, SaysWhatHappened)
{
    const Board board = test::boardFrom(GetParam().cells);
    // toStdString gives UTF-8, so the dots, arrows and × in the expected texts match only while
    // this source is saved as UTF-8. The std::string on the left makes this a comparison of
    // contents, not of pointers.
    EXPECT_EQ(statusLine(board, GetParam().event).toStdString(), GetParam().expected);
}

// Takes the column before the row, both from 0, while the messages count from 1:
// withCell(test::kPuzzle, 8, 3, '8') is reported as "Row 4 has two 8s". The string comes in by
// value, so calls can be nested and the shared constants stay as they are.
std::string withCell(std::string cells, int aCol, int aRow, char ch)
{
    // Swaps one character for one, which keeps the length at 81. Column 8, row 3 is index 3 * 9 +
    // 8 = 35; a column of 9 would silently land in the next row.
    cells.replace(static_cast<std::size_t>(aRow * 9 + aCol), 1, 1, ch);
    return cells;
}

const std::string kEmpty(81, '.');
const char *const kHint = "Type 1-9 · Delete clears · Enter moves down · Tab leaves · GET finds candidates · Ctrl+V pastes · Ctrl+R reads the screen";

// The count comes from the caller and not from the board, so a row must pass the number its cells
// hold if the two are to agree.
StatusEvent pasted(int placed, bool severalPuzzles)
{
    StatusEvent event{Kind::Paste, placed};
    event.severalPuzzles = severalPuzzles;
    return event;
}

// For an undo or a redo the count travels inside the step, beside what kind of step it was: Undo
// with {Paste, 1} reads "Undid the paste of one digit".
StatusEvent stepEvent(Kind kind, StepKind step, int count)
{
    StatusEvent event{kind};
    event.step = {step, count};
    return event;
}

// A paste that read nothing: the clipboard's, or the selection's.
StatusEvent unread(Kind kind, bool fromSelection)
{
    StatusEvent event{kind};
    event.fromSelection = fromSelection;
    return event;
}

// Builds a board without repeats whose only dead cell is column 7, row 1. Its neighbours in
// columns 6 and 8 of that row see 1 to 6 and 9 but keep 7 and 8, so no earlier cell in reading
// order can be reported in its place.
std::string deadAtColumn7Row1()
{
    std::string cells = kEmpty;
    for (int aCol = 0; aCol < 6; ++aCol)
        cells = withCell(cells, aCol, 1, static_cast<char>('1' + aCol));
    // Rows 4 and 5 lie below the top-right box, so 7 and 8 reach row 1 through column 7 alone.
    // Inside that box they would leave columns 6 and 8 of row 1 without a candidate too.
    cells = withCell(cells, 7, 4, '7');
    cells = withCell(cells, 7, 5, '8');
    return withCell(cells, 6, 0, '9');
}

// The rows fix which message wins. A repeat or a dead cell replaces the GET line whatever the
// count, and a full board without repeats reads "Solved" after GET and after typing alike. In a
// GET line the placed count comes from the event and the filled count from the board, hence 30
// filled beside both 6 placed and one placed. ThreeOfADigit uses columns 0, 4 and 8, which lie in
// three boxes, so only the row repeats.
INSTANTIATE_TEST_SUITE_P(
    Boards, StatusLineTest,
    testing::Values(
        LineCase{"StartShowsTheHint", kEmpty, {Kind::Start, 0}, kHint},
        LineCase{"ClearShowsTheHint", kEmpty, {Kind::Clear, 0}, kHint},
        LineCase{"EditWithoutProblemShowsTheHint", test::kPuzzle, {Kind::Edit, 0}, kHint},
        LineCase{"GetPlacedSeveral", test::kPuzzle, {Kind::Get, 6}, "GET placed 6 digits: 30 of 81 filled"},
        LineCase{"GetPlacedOne", test::kPuzzle, {Kind::Get, 1}, "GET placed one digit: 30 of 81 filled"},
        LineCase{"GetPlacedNothing", test::kPuzzle, {Kind::Get, 0}, "GET placed nothing: no empty cell has a single candidate left (30 of 81 filled)"},
        LineCase{"RowRepeatComesFirst", withCell(test::kPuzzle, 8, 3, '8'), {Kind::Get, 4}, "Row 4 has two 8s"},
        LineCase{"ColumnRepeat", withCell(test::kPuzzle, 0, 8, '4'), {Kind::Edit, 0}, "Column 1 has two 4s"},
        LineCase{"BoxRepeat", withCell(test::kPuzzle, 2, 2, '5'), {Kind::Edit, 0}, "The top-left box has two 5s"},
        LineCase{"ThreeOfADigit", withCell(withCell(withCell(kEmpty, 0, 1, '7'), 4, 1, '7'), 8, 1, '7'), {Kind::Edit, 0}, "Row 2 has three 7s"},
        // (7, 1): its row holds 1..6, its column 7 and 8, its box 9.
        LineCase{"DeadCellCountsFromOne", deadAtColumn7Row1(), {Kind::Get, 0}, "Row 2, column 8 has no candidate left"},
        LineCase{"SolvedAfterGet", test::kSolution, {Kind::Get, 1}, "Solved: all 81 cells hold digits and none repeats"},
        LineCase{"SolvedAfterTyping", test::kSolution, {Kind::Edit, 0}, "Solved: all 81 cells hold digits and none repeats"},
        // Counts of one read as English says them, as GET's do.
        LineCase{"PastedOne", withCell(kEmpty, 4, 4, '7'), pasted(1, false), "Pasted a puzzle: one digit"},
        LineCase{"PastedTwo", withCell(withCell(kEmpty, 4, 4, '7'), 0, 0, '1'), pasted(2, false), "Pasted a puzzle: 2 digits"},
        LineCase{"PastedFirstOfSeveralOne", withCell(kEmpty, 4, 4, '7'), pasted(1, true),
                 "Pasted the first of several puzzles: one digit"},
        LineCase{"UndidThePasteOfOne", kEmpty, stepEvent(Kind::Undo, StepKind::Paste, 1), "Undid the paste of one digit"},
        LineCase{"RedidThePasteOfThirty", test::kPuzzle, stepEvent(Kind::Redo, StepKind::Paste, 30), "Redid the paste of 30 digits"},
        LineCase{"UndidGetOfOne", test::kPuzzle, stepEvent(Kind::Undo, StepKind::Get, 1), "Undid GET: one digit placed"},
        LineCase{"RedidGetOfOne", test::kPuzzle, stepEvent(Kind::Redo, StepKind::Get, 1), "Redid GET: one digit placed"}),
    [](const testing::TestParamInfo<LineCase> &info) { return info.param.name; });

// Why a paste read nothing: the holder said nothing, or held no text; the clipboard's
// (Ctrl+V) or the selection's (the middle button).
INSTANTIATE_TEST_SUITE_P(
    UnreadPastes, StatusLineTest,
    testing::Values(
        LineCase{"ClipboardHolderSilent", test::kPuzzle, unread(Kind::PasteNoAnswer, false),
                 "Nothing pasted: the program holding the clipboard did not answer"},
        LineCase{"SelectionHolderSilent", test::kPuzzle, unread(Kind::PasteNoAnswer, true),
                 "Nothing pasted: the program holding the selection did not answer"},
        LineCase{"ClipboardWithoutText", test::kPuzzle, unread(Kind::PasteRefused, false),
                 "Nothing to paste: the clipboard holds no text"},
        LineCase{"NothingSelected", test::kPuzzle, unread(Kind::PasteRefused, true),
                 "Nothing to paste: no text is selected"}),
    [](const testing::TestParamInfo<LineCase> &info) { return info.param.name; });

// Goes through pictureEvent instead of filling a StatusEvent by hand, so the rows also test how a
// reading becomes an event. The digits themselves are not set here: a repeat in the message comes
// from the row's own cells.
StatusEvent pictureRead(int placed, bool fromScreen)
{
    PictureReading reading;
    reading.outcome = PictureOutcome::Read;
    reading.digitCount = placed;
    return pictureEvent(reading, fromScreen);
}

// The unreadable count shows in the message only for UnreadableCells, where 1 gives "one of its
// cells holds" and 3 gives "3 of its cells hold"; rows with another outcome pass 0.
StatusEvent pictureRefused(PictureOutcome outcome, int unreadable, bool fromScreen)
{
    PictureReading reading;
    reading.outcome = outcome;
    reading.unreadable = unreadable;
    return pictureEvent(reading, fromScreen);
}

// What a picture gave: a puzzle, with the board's problem where the digits read repeat,
// or why it gave none; a pasted or dropped picture's, or the screen's.
INSTANTIATE_TEST_SUITE_P(
    Pictures, StatusLineTest,
    testing::Values(
        LineCase{"ReadThirty", test::kPuzzle, pictureRead(30, false), "Read a puzzle from the picture: 30 digits"},
        LineCase{"ReadOne", withCell(kEmpty, 4, 4, '7'), pictureRead(1, false),
                 "Read a puzzle from the picture: one digit"},
        LineCase{"ReadFromTheScreen", test::kPuzzle, pictureRead(30, true),
                 "Read the puzzle beside Corvane from the screen: 30 digits"},
        LineCase{"ReadDigitsThatRepeat", withCell(test::kPuzzle, 8, 3, '8'), pictureRead(31, false),
                 "Read a puzzle from the picture: 31 digits · Row 4 has two 8s"},
        LineCase{"NotAnImage", kEmpty, pictureRefused(PictureOutcome::NotAnImage, 0, false),
                 "Nothing read: the picture is damaged or in a format Corvane cannot read"},
        LineCase{"TooLarge", kEmpty, pictureRefused(PictureOutcome::TooLarge, 0, false),
                 "Nothing read: the picture is larger than 16384 pixels a side or 64 megapixels"},
        LineCase{"DataTooLarge", withCell(kEmpty, 0, 0, '7'), pictureRefused(PictureOutcome::DataTooLarge, 0, false),
                 "Nothing read: the picture is larger than 64 MB"},
        LineCase{"NoGridInThePicture", test::kPuzzle, pictureRefused(PictureOutcome::NoGrid, 0, false),
                 "No Sudoku grid in the picture: no 9 × 9 cells found"},
        LineCase{"NoGridOnTheScreen", test::kPuzzle, pictureRefused(PictureOutcome::NoGrid, 0, true),
                 "No Sudoku grid on the screen outside Corvane's window"},
        LineCase{"OneCellUnreadable", kEmpty, pictureRefused(PictureOutcome::UnreadableCells, 1, false),
                 "Nothing read: a grid, but one of its cells holds no digit Corvane can read"},
        LineCase{"ThreeCellsUnreadable", kEmpty, pictureRefused(PictureOutcome::UnreadableCells, 3, true),
                 "Nothing read: a grid, but 3 of its cells hold no digit Corvane can read"},
        LineCase{"ReaderMissing", test::kPuzzle, pictureRefused(PictureOutcome::ReaderMissing, 0, true),
                 "Nothing read: Corvane's picture reader is not installed (corvane-picture-reader.so)"},
        LineCase{"ScreenUnreadable", test::kPuzzle, StatusEvent{Kind::ScreenUnreadable},
                 "This desktop lets no program read the screen: take a screenshot with the desktop's tool, then press "
                 "Ctrl+V"},
        LineCase{"ScreenshotCancelled", test::kPuzzle, StatusEvent{Kind::ScreenCancelled},
                 "Nothing read: the screenshot was cancelled"}),
    [](const testing::TestParamInfo<LineCase> &info) { return info.param.name; });

// A row for the line shown at the start, which depends on the platform's limits and on no board.
struct StartCase {
    const char *name;
    PlatformLimits limits;
    const char *expected;
};

void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

// A fixture has a single parameter type, so StartCase needs its own beside StatusLineTest.
class StartLineTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartLineTest, SaysTheLimitsOnceOrTheHint)
{
    EXPECT_EQ(startLine(GetParam().limits).toStdString(), GetParam().expected);
}

// The limits line is for the start alone: every later line is the one it always was.
TEST(StartLine, LaterLinesDoNotRepeatTheLimits)
{
    // The same Start event that opens the window still gives the plain hint here, because
    // statusLine is handed no limits; only startLine puts them in.
    const Board board = test::boardFrom(kEmpty);
    EXPECT_EQ(statusLine(board, {Kind::Start, 0}).toStdString(), kHint);
    // No limits give an empty line, not the hint: falling back to the hint is left to startLine.
    EXPECT_EQ(limitsLine({}).toStdString(), "");
}

// Covers the four combinations of the two flags. With both set the limits share one sentence and
// "of other windows" drops out, so that text is not the two single ones joined.
INSTANTIATE_TEST_SUITE_P(
    Platforms, StartLineTest,
    testing::Values(
        StartCase{"NoLimitsShowTheHint", {}, kHint},
        StartCase{"BothLimits", {.cannotStayOnTop = true, .cannotPlaceItself = true},
                  "On this desktop Corvane cannot stay on top, open at the top-left corner or move itself with ↑"},
        StartCase{"StayOnTopOnly", {.cannotStayOnTop = true, .cannotPlaceItself = false},
                  "On this desktop Corvane cannot stay on top of other windows"},
        StartCase{"PlacementOnly", {.cannotStayOnTop = false, .cannotPlaceItself = true},
                  "On this desktop Corvane cannot open at the top-left corner or move itself with ↑"}),
    [](const testing::TestParamInfo<StartCase> &info) { return info.param.name; });

// From the text a paste read to the line it shows, as the window goes: what the text
// holds decides the event, the board it left the line.
struct PasteCase {
    const char *name;
    QString text;
    // Tells the middle button's selection from the clipboard; the two rows with an empty text
    // differ in nothing else but their expected words.
    bool fromSelection;
    const char *expected;
};

void PrintTo(const PasteCase &c, std::ostream *os)
{
    *os << c.name;
}

class PasteLineTest : public testing::TestWithParam<PasteCase> {};

// Runs the chain from raw text to message: the search result gives both the board and the event,
// so a count or a repeat in the line comes from the text itself.
TEST_P(PasteLineTest, SaysWhatThePasteFound)
{
    const PuzzleTextResult found = findPastedPuzzle(GetParam().text);
    Board board;
    // Must come before statusLine, which reads a repeat from the board: without the load,
    // PuzzleWithARepeat would lose its "The top-left box has two 5s".
    loadPuzzle(board, found.cells);
    EXPECT_EQ(statusLine(board, pasteEvent(found, GetParam().fromSelection)).toStdString(),
              GetParam().expected);
}

// 80 dots and a 7 at index 4 * 9 + 4 = 40, the middle cell: the smallest puzzle that brings out
// the singular "one digit".
QString oneDigitPuzzle()
{
    return QString::fromStdString(withCell(kEmpty, 4, 4, '7'));
}

// In FirstOfTwo the puzzles differ in size, so "one digit" proves that the first was taken and not
// the one with 30. After a paste a repeat is added behind the count, whereas after GET it replaces
// the whole line.
INSTANTIATE_TEST_SUITE_P(
    Texts, PasteLineTest,
    testing::Values(
        PasteCase{"OneDigit", oneDigitPuzzle(), false, "Pasted a puzzle: one digit"},
        PasteCase{"FirstOfTwo", oneDigitPuzzle() + "\n" + QString::fromStdString(test::kPuzzle), true,
                  "Pasted the first of several puzzles: one digit"},
        PasteCase{"PuzzleWithARepeat", QString::fromStdString(withCell(test::kPuzzle, 2, 2, '5')), false,
                  "Pasted a puzzle: 30 digits · The top-left box has two 5s"},
        PasteCase{"ClipboardWithoutText", "", false, "Nothing to paste: the clipboard holds no text"},
        PasteCase{"NothingSelected", "", true, "Nothing to paste: no text is selected"},
        PasteCase{"ThirtyCells", QString(30, '5'), true, "Not a puzzle: found 30 cells, a puzzle has 81"}),
    [](const testing::TestParamInfo<PasteCase> &info) { return info.param.name; });

// An undo or a redo says what it did again only where it changed the board.
TEST(StatusLine, StepAgainSaysWhatItDidOrThatNothingWasLeft)
{
    const Board board = test::boardFrom(test::kPuzzle);
    // The flag says whether the board changed. With true the event keeps the step and its count;
    // with false, as below, stepAgainEvent picks the NothingTo kind it was given.
    const CommandResult undone{{StepKind::Paste, 30}, true};
    EXPECT_EQ(statusLine(board, stepAgainEvent(undone, Kind::Undo, Kind::NothingToUndo)).toStdString(),
              "Undid the paste of 30 digits");
    const CommandResult none{{}, false};
    EXPECT_EQ(statusLine(board, stepAgainEvent(none, Kind::Redo, Kind::NothingToRedo)),
              statusLine(board, {Kind::NothingToRedo}));
    // Keeps the check above from passing emptily: if both kinds gave the same line, a wrong choice
    // of kind would go unnoticed.
    EXPECT_NE(statusLine(board, {Kind::NothingToRedo}), statusLine(board, {Kind::Redo}));
}

// The line a real GET produces, from the count the pass returns.
TEST(StatusLine, FollowsARealPass)
{
    Board board = test::boardFrom(test::kPuzzle);
    const PassResult result = runCandidatePass(board);
    // Stops the test here, since a pass that places nothing has a different sentence. The plural
    // expected below also needs at least two placed digits, because one is written as "one digit".
    ASSERT_GT(result.placed, 0);
    const QString line = statusLine(board, {Kind::Get, result.placed});
    // The pass has written its digits into the board, so the filled count is the puzzle's 30 plus
    // those placed: 6 placed would read "36 of 81 filled".
    EXPECT_EQ(line, QString("GET placed %1 digits: %2 of 81 filled").arg(result.placed).arg(30 + result.placed));
}

} // namespace
} // namespace corvane
