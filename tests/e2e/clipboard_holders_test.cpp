// clipboard_holders_test.cpp: pastes from holders of the clipboard as they behave: ones that never answer, one with HTML alone, the primary selection, megabytes in pieces, text beside a picture, a picture too large.
#include "corvane_fixture.h"

#include "accessibility.h"
#include "board_on_screen.h"
#include "board_text.h"
#include "buttons.h"
#include "sudoku_picture_file.h"
#include "temp_file.h"
#include "wait_until.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration_cast;
using std::chrono::milliseconds;


// The classic puzzle as a web page's table: styles, a caption, a cell with a
// non-breaking space or nothing for each empty one.
std::string htmlTable()
{
    std::string html = "<meta charset=\"utf-8\"><style>td{width:2em;border:1px solid}</style>"
                       "<table class=\"sudoku\"><caption>Daily puzzle</caption><tbody>";
    for (int aRow = 0; aRow < 9; ++aRow) {
        html += "<tr>";
        for (int aCol = 0; aCol < 9; ++aCol) {
            const char cell = test::kPuzzle[static_cast<std::size_t>(aRow * 9 + aCol)];
            html += cell == '.' ? ((aRow + aCol) % 2 ? "<td>&nbsp;</td>" : "<td></td>")
                                : "<td class=\"given\"><b>" + std::string(1, cell) + "</b></td>";
        }
        html += "</tr>";
    }
    return html + "</tbody></table><p>Rating: 2.5</p>";
}

class ClipboardHolders : public CorvaneE2E {
protected:
    void SetUp() override
    {
        startSession(SessionOptions::screen(1600, 1200));
        // The status line is read as a screen reader reads it.
        m_bus = std::make_unique<AccessibilityBus>(session().runtimeDir(), session().environment());
        launchCorvane({.env = m_bus->environment()});
        ASSERT_TRUE(settlesAt({0, 0, 910, 780}));
        ASSERT_TRUE(waitUntil([&] { return activeWindow(display()) == mainWindow(); }, 10s));
    }

    void TearDown() override
    {
        CorvaneE2E::TearDown();
        m_bus.reset();
    }

    std::string statusLine() { return m_bus->statusLineOf(corvane().pid()); }

    // A program holding `selection` ("CLIPBOARD", "PRIMARY") with `text` as `type`.
    Process hold(const std::string &selection, const std::string &text, const std::string &type = "UTF8_STRING")
    {
        Process holder = session().launch({"xclip", "-selection", selection == "PRIMARY" ? "primary" : "clipboard",
                                           "-t", type, "-i", heldFile(text)});
        awaitHolder(selection);
        return holder;
    }

    // A file holding `content`, for a holder to give; it goes with the test.
    const std::string &heldFile(const std::string &content)
    {
        m_files.push_back(std::make_unique<TempFile>("corvane-held"));
        std::ofstream(m_files.back()->path(), std::ios::binary) << content;
        return m_files.back()->path();
    }

    void awaitHolder(const std::string &selection)
    {
        const Atom atom = XInternAtom(display(), selection.c_str(), False);
        ASSERT_TRUE(waitUntil([&] { return XGetSelectionOwner(display(), atom) != None; }, 5s))
            << "nobody took " << selection;
    }

    bool shows(const Board &board, std::chrono::milliseconds timeout = 10s)
    {
        const BoardOnScreen cells = BoardOnScreen::forClient(client());
        return waitUntil([&] { return cells.shows(Screenshot::take(display(), client()), board); }, timeout);
    }

private:
    std::unique_ptr<AccessibilityBus> m_bus;
    std::vector<std::unique_ptr<TempFile>> m_files;
};

// A holder that never answers: for anything at all, or for the picture it says it offers
// (and no text, so that the paste asks for the picture).
struct SilentRow {
    const char *name;
    std::vector<std::string> arguments; // selection_holder's
};

void PrintTo(const SilentRow &row, std::ostream *os)
{
    *os << row.name;
}

class SilentHolder : public ClipboardHolders, public ::testing::WithParamInterface<SilentRow> {};

// Qt would wait for a silent holder inside the key's handler, 5 s a format, while the
// window neither repaints nor takes keys.
TEST_P(SilentHolder, NeitherStopsTheWindowNorHoldsThePasteLong)
{
    std::vector<std::string> command{SELECTION_HOLDER};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    Process holder = session().launch(command);
    awaitHolder("CLIPBOARD");

    const auto pressed = Clock::now();
    input().key("ctrl+v");
    input().key("5");
    Board typed;
    typed.setCell(0, 0, u"5");
    ASSERT_TRUE(shows(typed, 15s)) << "the digit typed after Ctrl+V never showed";
    const auto typedAfter = duration_cast<milliseconds>(Clock::now() - pressed);
    EXPECT_LT(typedAfter, 1s) << "the window stood still while it waited: the digit showed after "
                              << typedAfter.count() << " ms";
    const std::string silent = "Nothing pasted: the program holding the clipboard did not answer";
    ASSERT_TRUE(waitUntil([&] { return statusLine() == silent; }, 5s)) << statusLine();
    const auto saidAfter = duration_cast<milliseconds>(Clock::now() - pressed);
    std::cout << "digit on screen after " << typedAfter.count() << " ms, the holder's silence said after "
              << saidAfter.count() << " ms\n";
    EXPECT_LT(saidAfter, 2s) << "the paste waited too long";
    EXPECT_TRUE(shows(typed, 0ms)) << "something was pasted after all";
    EXPECT_TRUE(holder.running());
}

INSTANTIATE_TEST_SUITE_P(Holders, SilentHolder,
                         ::testing::Values(SilentRow{"AnsweringNothing", {}},
                                           SilentRow{"WithholdingItsPicture", {"--withhold", "image/png"}}),
                         [](const ::testing::TestParamInfo<SilentRow> &info) { return info.param.name; });

TEST_F(ClipboardHolders, AnHtmlTableAloneIsPasted)
{
    const Process holder = hold("CLIPBOARD", htmlTable(), "text/html");
    input().key("ctrl+v");
    EXPECT_TRUE(shows(test::boardFrom(test::kPuzzle)));
    EXPECT_TRUE(waitUntil([&] { return statusLine() == "Pasted a puzzle: 30 digits"; }, 5s)) << statusLine();
}

// The middle button pastes what is selected elsewhere, and the board keeps taking the focus
// from a button with it.
TEST_F(ClipboardHolders, MiddleClickOnTheBoardPastesThePrimarySelection)
{
    const Point get = clientPoint(kGet.centre());
    input().click(get.x, get.y);
    const Process holder = hold("PRIMARY", "Puzzle 12: " + test::kPuzzle + "\n");
    const Rect board = client();
    input().click(board.x + board.width / 2, board.y + board.height / 2, 2);
    const Board puzzle = test::boardFrom(test::kPuzzle);
    ASSERT_TRUE(shows(puzzle));
    EXPECT_TRUE(waitUntil([&] { return statusLine() == "Pasted a puzzle: 30 digits"; }, 5s)) << statusLine();

    input().key("4");
    Board typed = puzzle;
    typed.setCell(0, 0, u"4");
    EXPECT_TRUE(shows(typed));
}

// Megabytes come in pieces (INCR); only the part a paste reads is taken.
TEST_F(ClipboardHolders, APuzzleAtTheHeadOfMegabytesIsPasted)
{
    std::string text = test::kPuzzle + "\n";
    while (text.size() < (std::size_t{5} << 20))
        text += "Solvers' notes, page after page of them, no digit in any line.\n";
    const Process holder = hold("CLIPBOARD", text);
    const auto pressed = Clock::now();
    input().key("ctrl+v");
    ASSERT_TRUE(shows(test::boardFrom(test::kPuzzle)));
    std::cout << "5 MB clipboard pasted within " << duration_cast<milliseconds>(Clock::now() - pressed).count()
              << " ms\n";
    EXPECT_TRUE(waitUntil([&] { return statusLine() == "Pasted a puzzle: 30 digits"; }, 5s)) << statusLine();
}

// A holder offering a picture, as a screenshot tool or an image viewer does, with a text
// beside it or none: the text first, the picture only where the text holds no puzzle; a
// picture of more than 64 MiB is refused unread.
struct PictureRow {
    enum class Held { TextBesidePicture, PictureBeyondLimit };
    enum class Loads { Picture, Text, Nothing };
    const char *name;
    Held held;
    std::string text; // beside the picture, as UTF8_STRING
    Loads loads;
    std::string status; // empty: the picture read line for the picture's digits
};

void PrintTo(const PictureRow &row, std::ostream *os)
{
    *os << row.name;
}

class PictureHolder : public ClipboardHolders, public ::testing::WithParamInterface<PictureRow> {};

TEST_P(PictureHolder, ReadsTheTextFirstThenThePicture)
{
    const PictureRow &row = GetParam();
    // A digit typed first, so that a board left as it was is told from one cleared.
    input().key("7");
    Board typed;
    typed.setCell(0, 0, u"7");
    ASSERT_TRUE(shows(typed));

    TempFile png("corvane-picture");
    std::string shown;
    Process holder;
    if (row.held == PictureRow::Held::TextBesidePicture) {
        // The helper writes PNG by the file's suffix.
        const std::string file = png.path() + ".png";
        shown = writeSudokuPicture(SUDOKU_PICTURE, file, session().environment({{"QT_QPA_PLATFORM", "offscreen"}}));
        ASSERT_EQ(shown.size(), 81U);
        // The holder has read the file once it holds the selection.
        holder = session().launch(
            {SELECTION_HOLDER, "--give", "UTF8_STRING", heldFile(row.text), "--give", "image/png", file});
        awaitHolder("CLIPBOARD");
        std::remove(file.c_str());
    } else {
        // PNG's signature, then nothing that is read: the size alone refuses it. xclip gives
        // it in pieces (INCR).
        std::ofstream file(png.path(), std::ios::binary);
        file << "\x89PNG\r\n\x1a\n";
        const std::string zeros(std::size_t{1} << 20, '\0');
        for (int mebibyte = 0; mebibyte < 64; ++mebibyte)
            file << zeros;
        file.close();
        holder = session().launch({"xclip", "-selection", "clipboard", "-t", "image/png", "-i", png.path()});
    }
    awaitHolder("CLIPBOARD");

    input().key("ctrl+v");
    const auto digits = std::count_if(shown.begin(), shown.end(), [](char cell) { return cell != '.'; });
    const std::string status =
        row.status.empty() ? "Read a puzzle from the picture: " + std::to_string(digits) + " digits" : row.status;
    // The first picture read trains the digit reader.
    EXPECT_TRUE(waitUntil([&] { return statusLine() == status; }, 20s)) << statusLine();
    switch (row.loads) {
    case PictureRow::Loads::Picture:
        EXPECT_TRUE(shows(test::boardFrom(shown), 0ms));
        break;
    case PictureRow::Loads::Text:
        EXPECT_TRUE(shows(test::boardFrom(test::kPuzzle), 0ms));
        break;
    case PictureRow::Loads::Nothing:
        EXPECT_TRUE(shows(typed, 0ms)) << "the board changed";
        break;
    }
    EXPECT_TRUE(corvane().running());
}

INSTANTIATE_TEST_SUITE_P(
    Holders, PictureHolder,
    ::testing::Values(PictureRow{"TextWithoutAPuzzleBesideAPicture", PictureRow::Held::TextBesidePicture,
                                 "Screenshot 2024-05-01 at 10.14.52", PictureRow::Loads::Picture, ""},
                      PictureRow{"APuzzlesTextBesideAPicture", PictureRow::Held::TextBesidePicture,
                                 "Puzzle 12: " + test::kPuzzle, PictureRow::Loads::Text,
                                 "Pasted a puzzle: 30 digits"},
                      PictureRow{"APictureBeyondTheLimit", PictureRow::Held::PictureBeyondLimit, "",
                                 PictureRow::Loads::Nothing, "Nothing read: the picture is larger than 64 MB"}),
    [](const ::testing::TestParamInfo<PictureRow> &info) { return info.param.name; });

} // namespace
} // namespace corvane::e2e
