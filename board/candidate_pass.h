// candidate_pass.h: GET, the one-layer elimination of candidates by column, row and box.
#pragma once

#include "board.h"

namespace corvane {

// Each search takes S by value and returns S after the removal step for every cell it
// visits: the first occurrence of the visited cell's text in S loses one character.
// An empty text removes nothing. gyo is a column and retu a row, both 0..8.

// Visits column gyo, rows 0..8; retu is not used.
Candidates gyo_srh(const Board &board, Candidates S, int gyo, int retu);
// Visits row retu, columns 0..8; gyo is not used.
Candidates retu_srh(const Board &board, Candidates S, int gyo, int retu);
// Visits the 3x3 box holding (gyo, retu), column by column, each column top to bottom.
Candidates grp_srh(const Board &board, Candidates S, int gyo, int retu);

struct PassResult {
    int placed = 0; // cells that were empty and received their single candidate
};

// One layer of the pass: every cell holding one character becomes a given; every empty
// cell gets the candidates its column, row and box allow on the board as it stood when
// the pass began; then each of those cells receives its digit when exactly one is left,
// or the empty text when several are. A cell that held a text when the pass began is
// never rewritten, so a digit the user typed is never lost.
PassResult runCandidatePass(Board &board);

} // namespace corvane
