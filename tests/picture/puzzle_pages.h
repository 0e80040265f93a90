// puzzle_pages.h: web pages that show the test puzzle as pages do: a table, CSS grid tiles, a canvas, SVG, divs; light and dark.
#pragma once

#include <QString>

#include <vector>

namespace corvane::test {

struct PuzzlePage {
    const char *name;
    QString html; // a whole page, no resource outside it
};

// Every page shows what drawn_grid.h says every test picture shows: the givens, the
// entered cells in another colour (italic on some), and candidates in small print.
std::vector<PuzzlePage> puzzlePages();

} // namespace corvane::test
