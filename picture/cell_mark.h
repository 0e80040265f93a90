// cell_mark.h: a cell's large mark, its digit, told apart from pencil marks, remains of lines and nothing.
#pragma once

#include <opencv2/core.hpp>

#include <optional>

namespace corvane {

// The large mark of a cell: `cell` is the area inside the cell's lines (CV_8UC3). Its
// background is the colour most of it has; the mark is made of the pieces that differ
// from it clearly, all in one colour (a shade of another across them, a gloss or a
// shadow, is none of it), and stand between about a quarter and nine tenths of the cell's
// height, near its centre, no wider than tall, clear of the cell's sides, enclosing no
// ring's hole (pencil marks are smaller, lines, bands, frames and rings longer, wider or
// hollow); of several, the clearest. A solid block there (a terminal's cursor) is read as
// a cell of its own, its digit in the background's colour. Nothing for a cell of small
// print only, or none.
struct LargeMark {
    // The mark's shades in a CV_8UC1 image cut to it, 255 where it differs most from the
    // background and 0 where not at all.
    cv::Mat shades;
    // How far its clearest pixel differs from the background: the largest difference of a
    // channel, in grey levels.
    int contrast = 0;
};
std::optional<LargeMark> largeMark(const cv::Mat &cell);

} // namespace corvane
