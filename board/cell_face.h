// cell_face.h: whether a board cell shows its text or its candidates.
#pragma once

#include "board.h"

namespace corvane {

// A cell shows its candidates when it has some and is not a given; otherwise its text.
// The painter, the spoken cell and the pencil-mark text all follow this one rule, so a
// copied grid says what the window shows.
enum class CellFace { Text, Candidates };

inline CellFace cellFace(const Candidates &atai, GivenMark mon)
{
    return !atai.empty() && mon == kMarkClear ? CellFace::Candidates : CellFace::Text;
}

} // namespace corvane
