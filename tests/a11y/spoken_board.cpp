// spoken_board.cpp: what the board model says a screen reader should hear for a typed puzzle after GETs or CLR.
//
// Usage: spoken_board <81-character puzzle> <GET passes> [clear]. Prints the bottom bar's
// line as the program shows it after the last of those commands (the typing when there
// is none), then each cell's spoken value, row by row, one a line. The bus test compares
// what it reads from the running program with this.
#include "board_text.h"
#include "candidate_pass.h"
#include "cell_speech.h"
#include "status_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    using namespace corvane;
    const bool clear = argc == 4 && std::string(argv[3]) == "clear";
    if ((argc != 3 && !clear) || std::string(argv[1]).size() != std::size_t{kCellCount}) {
        std::fprintf(stderr, "usage: spoken_board <81-character puzzle> <GET passes> [clear]\n");
        return 2;
    }
    Board board = test::boardFrom(argv[1]);
    StatusEvent event{StatusEvent::Kind::Edit};
    for (int i = 0; i < std::atoi(argv[2]); ++i)
        event = {StatusEvent::Kind::Get, runCandidatePass(board).placed};
    if (clear) {
        board.clearGrid();
        board.clearMarks();
        event = {StatusEvent::Kind::Clear};
    }
    std::printf("%s\n", statusLine(board, event).toUtf8().constData());
    for (int aRow = 0; aRow < kBoardSize; ++aRow) {
        for (int aCol = 0; aCol < kBoardSize; ++aCol)
            std::printf("%s\n", spokenCellValue(board, aCol, aRow).toUtf8().constData());
    }
    return 0;
}
