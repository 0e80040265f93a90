// pasted_text.h: the text a paste looks for a puzzle in: the clipboard's text, else its HTML's tables, every script's digits as ASCII ones.
#pragma once

#include "puzzle_text.h"

#include <QString>

class QMimeData;

namespace corvane {

// Only so much of an HTML text is read, all of it on the GUI thread: this many characters,
// and of them this many tags (each '<'). A puzzle's table copied from a page, with its
// markup and styles, is a few tens of kilobytes and a few hundred tags; Qt's reader takes
// time in the square of how deeply elements nest, some 200 ms here for 3 300 nested
// <div>s, 2 s for 13 000.
inline constexpr qsizetype kHtmlReadLimit = qsizetype{1} << 18;
inline constexpr qsizetype kHtmlTagLimit = 2000;

// An HTML text (the part read, see above) as findPuzzle reads text: each row
// of a table one line of its cells' texts separated by tabs, an empty cell an empty
// field; a table inside a cell (boxes of 3 x 3 cells) spreads its rows over the lines of
// the row around it; any other paragraph a line of its own. Nothing the HTML names (an
// image, a style sheet) is loaded.
QString htmlAsText(const QString &html);

// `text` with every Unicode decimal digit (Arabic-Indic, Devanagari, full-width ...) as
// its ASCII one: findPuzzle knows ASCII and full-width digits alone.
QString withAsciiDigits(const QString &text);

// The first puzzle in a pasted text, every script's digits read as ASCII ones; only the
// part findPuzzle reads is looked at, and one unit more, so that a longer text is known
// as too long.
PuzzleTextResult findPastedPuzzle(const QString &text);

// What a paste reads in `data`: its text where it has some, else the text of its HTML;
// a null string where it holds neither.
QString pastedText(const QMimeData *data);

} // namespace corvane
