// puzzle_pages.cpp: the pages' HTML, written from the puzzle cell by cell.
#include "puzzle_pages.h"

#include "board_text.h"
#include "drawn_grid.h"

namespace corvane::test {

namespace {

// The order matters: canvas() writes these values as numbers into its script, which tests for 1
// (Entered) and 2 (Candidates).
enum class Shown { Given, Entered, Candidates };

struct CellContent {
    Shown shown;
    int digit;          // Given, Entered
    QString candidates; // Candidates: the digits shown, ascending
};

// The one source of a cell's content for all the pages, so they show the same puzzle. A given wins
// over an entered digit, and candidates are left for cells with neither; enteredCells() holds 0
// where nothing was entered.
CellContent contentOf(int index)
{
    const char given = kPuzzle[static_cast<std::size_t>(index)];
    if (given != '.')
        return {Shown::Given, given - '0', {}};
    if (const int entered = enteredCells()[static_cast<std::size_t>(index)]; entered != 0)
        return {Shown::Entered, entered, {}};
    QString candidates;
    for (int d = 1; d <= 9; ++d)
        if (showsCandidate(index, d))
            candidates += QChar(u'0' + d);
    return {Shown::Candidates, 0, candidates};
}

// A cell's inside as HTML: the digit, or its candidates in a 3 x 3 block of small print.
QString cellHtml(int index)
{
    // Givens carry no class and take the cell's own colour. The classes u and p are what each
    // page's style uses to colour entered digits and candidates.
    const CellContent c = contentOf(index);
    if (c.shown == Shown::Given)
        return QString::number(c.digit);
    if (c.shown == Shown::Entered)
        return QStringLiteral("<span class=u>%1</span>").arg(c.digit);
    QString marks = QStringLiteral("<div class=p>");
    // Nine spans are written even where a digit is missing, because the CSS grid places them in
    // order. With candidates 1 and 5, the three empty spans between them keep the 5 in the centre.
    for (int d = 1; d <= 9; ++d)
        marks += QStringLiteral("<span>%1</span>").arg(c.candidates.contains(QChar(u'0' + d)) ? QString::number(d)
                                                                                               : QString());
    return marks + QStringLiteral("</div>");
}

QString page(const QString &style, const QString &body)
{
    // The two-argument arg() fills both markers in one pass, so percent signs inside the style or
    // body, such as k%3 in the canvas script, are not taken for markers.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=utf-8><style>%1</style></head>"
                          "<body><h3>Sudoku of the day</h3>%2<p>Fill every row, column and box with 1 to 9.</p>"
                          "</body></html>")
        .arg(style, body);
}

// Candidates in a cell: 3 x 3 small places filling it.
const QString kPencil = QStringLiteral(
    ".p{display:grid;grid-template-columns:repeat(3,1fr);width:100%;height:100%;font-size:10px;line-height:1;"
    "align-items:center;justify-items:center}");

PuzzlePage table()
{
    QString rows;
    for (int r = 0; r < 9; ++r) {
        rows += QStringLiteral("<tr>");
        for (int c = 0; c < 9; ++c)
            rows += QStringLiteral("<td>%1</td>").arg(cellHtml(r * 9 + c));
        rows += QStringLiteral("</tr>");
    }
    // With collapsed borders the wider one wins where two cells meet, so the 3 pixel edges after
    // every third column and row replace the 1 pixel edge of the neighbour.
    const QString style = QStringLiteral(
        "body{font-family:'DejaVu Serif';background:#fff;margin:16px}table{border-collapse:collapse;"
        "border:3px solid #000}td{width:40px;height:40px;padding:0;border:1px solid #888;text-align:center;"
        "font-size:27px;color:#000}td:nth-child(3n){border-right:3px solid #000}tr:nth-child(3n) td{"
        "border-bottom:3px solid #000}.u{color:#1a56db}.p{color:#666}")
        + kPencil;
    return {"HTML table", page(style, QStringLiteral("<table>%1</table>").arg(rows))};
}

PuzzlePage darkTiles()
{
    QString boxes;
    for (int box = 0; box < 9; ++box) {
        boxes += QStringLiteral("<div class=b>");
        // Cells come box by box here, not row by row. For box 5 and k 7 the row is 3 + 2 = 5 and
        // the column 6 + 1 = 7, giving index 5 * 9 + 7 = 52.
        for (int k = 0; k < 9; ++k)
            boxes += QStringLiteral("<div class=c>%1</div>").arg(cellHtml((box / 3 * 3 + k / 3) * 9 + box % 3 * 3 + k % 3));
        boxes += QStringLiteral("</div>");
    }
    // No lines at all: tiles are 2 pixels apart within a box and 6 between boxes, and the page's
    // background shows through.
    const QString style = QStringLiteral(
        "body{font-family:'Noto Sans';background:#121212;color:#eee;margin:16px}.g{display:grid;"
        "grid-template-columns:repeat(3,auto);gap:6px;width:max-content}.b{display:grid;"
        "grid-template-columns:repeat(3,44px);grid-auto-rows:44px;gap:2px}.c{background:#263238;display:flex;"
        "align-items:center;justify-content:center;font-size:28px;border-radius:3px}.u{color:#ffca28;"
        "font-style:italic}.p{color:#90a4ae}")
        + kPencil;
    return {"CSS grid dark tiles", page(style, QStringLiteral("<div class=g>%1</div>").arg(boxes))};
}

PuzzlePage canvas()
{
    QString cells;
    for (int i = 0; i < 81; ++i) {
        const CellContent c = contentOf(i);
        // One script array per cell, for example [2,0,'137'] for candidates 1, 3 and 7. The comma
        // after the last one is allowed in JavaScript.
        cells += QStringLiteral("[%1,%2,'%3'],").arg(static_cast<int>(c.shown)).arg(c.digit).arg(c.candidates);
    }
    // Apart from %1, the percent signs are JavaScript remainders. arg() replaces the lowest marker
    // alone, so k%3 and i%9 survive one call, but a second arg() would overwrite every %3. Lines
    // are painted last, over the tinted fifth row and the digits. A box line is 3 wide and starts
    // one pixel early to stay centred: for k = 3 it covers 127 to 129, around 2 + 3 * 42 = 128.
    const QString script = QStringLiteral(
        "const cells=[%1];const s=42,o=2,x=document.getElementById('b').getContext('2d');"
        "x.fillStyle='#fff';x.fillRect(0,0,384,384);x.fillStyle='#fff3c4';x.fillRect(o,o+4*s,9*s,s);"
        "x.textAlign='center';x.textBaseline='middle';"
        "cells.forEach((c,i)=>{const cx=o+(i%9)*s+s/2,cy=o+Math.floor(i/9)*s+s/2;"
        "if(c[0]==2){x.font='11px Liberation Sans';x.fillStyle='#777';for(const d of c[2]){const k=d-1;"
        "x.fillText(d,cx+(k%3-1)*s/3,cy+(Math.floor(k/3)-1)*s/3);}}else{x.font=(c[0]==1?'italic ':'')+"
        "'28px Liberation Sans';x.fillStyle=c[0]==1?'#2e7d32':'#111';x.fillText(c[1],cx,cy+1);}});"
        "for(let k=0;k<=9;k++){x.fillStyle=k%3?'#bbb':'#222';const w=k%3?1:3,p=o+k*s-(k%3?0:1);"
        "x.fillRect(p,o-1,w,9*s+2);x.fillRect(o-1,p,9*s+2,w);}")
                               .arg(cells);
    // The canvas element must precede the script, which looks it up as soon as it runs.
    return {"canvas", page(QStringLiteral("body{font-family:'Liberation Sans';margin:16px}"),
                           QStringLiteral("<canvas id=b width=384 height=384></canvas><script>%1</script>").arg(script))};
}

PuzzlePage svg()
{
    constexpr int kSide = 40;
    QString shapes;
    for (int i = 0; i < 81; ++i) {
        const int r = i / 9, c = i % 9;
        // Boxes whose row and column numbers add up to an odd number, so four of the nine are
        // shaded.
        const bool shaded = (r / 3 + c / 3) % 2 == 1;
        const bool selected = r == 6 && c == 2;
        const bool inLine = r == 6 || c == 2;
        // The first match wins: the selected cell lies in its own row and column too, and the
        // highlight covers the box shading.
        const QString fill = selected ? QStringLiteral("#bbdefb")
                             : inLine ? QStringLiteral("#e3f2fd")
                             : shaded ? QStringLiteral("#eeeef6")
                                      : QStringLiteral("#ffffff");
        shapes += QStringLiteral("<rect x='%1' y='%2' width='%3' height='%3' fill='%4' stroke='#aaa' stroke-width='1'/>")
                      .arg(c * kSide)
                      .arg(r * kSide)
                      .arg(kSide)
                      .arg(fill);
        const CellContent content = contentOf(i);
        if (content.shown == Shown::Candidates) {
            for (const QChar d : content.candidates) {
                // Digit 1 has place 0. With integer division the places lie 6, 19 and 32 units
                // into the 40 unit cell, so digit 6 (k = 5) stands at x 32, y 19.
                const int k = d.digitValue() - 1;
                shapes += QStringLiteral("<text x='%1' y='%2' font-size='10' fill='#555' text-anchor='middle' "
                                         "dominant-baseline='central'>%3</text>")
                              .arg(c * kSide + kSide / 6 + (k % 3) * kSide / 3)
                              .arg(r * kSide + kSide / 6 + (k / 3) * kSide / 3)
                              .arg(d);
            }
            // Without this, the cell would also get a large 0, the digit value that candidate
            // cells carry.
            continue;
        }
        shapes += QStringLiteral("<text x='%1' y='%2' font-size='26' fill='%3' text-anchor='middle' "
                                 "dominant-baseline='central'>%4</text>")
                      .arg(c * kSide + kSide / 2)
                      .arg(r * kSide + kSide / 2)
                      .arg(content.shown == Shown::Entered ? QStringLiteral("#c62828") : QStringLiteral("#222"))
                      .arg(content.digit);
    }
    // SVG paints in document order, so the box lines come after the cells or later fills would
    // cover half of them. They lie at 0, 120, 240 and 360.
    for (int k = 0; k <= 9; k += 3)
        shapes += QStringLiteral("<line x1='%1' y1='0' x2='%1' y2='360' stroke='#333' stroke-width='3'/>"
                                 "<line x1='0' y1='%1' x2='360' y2='%1' stroke='#333' stroke-width='3'/>")
                      .arg(k * kSide);
    // The view box starts at -2 and leaves 2 units around the 360 unit grid; the outer lines reach
    // 1.5 units beyond it and would be clipped otherwise.
    return {"SVG shaded boxes", page(QStringLiteral("body{font-family:'Cantarell';margin:16px}"),
                                     QStringLiteral("<svg width='364' height='364' viewBox='-2 -2 364 364' "
                                                    "font-family='Cantarell'>%1</svg>")
                                         .arg(shapes))};
}

PuzzlePage highlightedDivs()
{
    QString cells;
    for (int i = 0; i < 81; ++i) {
        const int r = i / 9, c = i % 9;
        QString classes = QStringLiteral("c");
        // The last column and row get no thick edge of their own, because the container's border
        // already closes the grid there.
        if (c % 3 == 2 && c < 8)
            classes += QStringLiteral(" r");
        if (r % 3 == 2 && r < 8)
            classes += QStringLiteral(" d");
        // The selected cell gets s instead of h, so it must be tested first. Unlike the SVG page,
        // the highlight here includes the selected cell's box: rows 0 to 2, columns 3 to 5.
        if (r == 1 && c == 4)
            classes += QStringLiteral(" s");
        else if (r == 1 || c == 4 || (r < 3 && c / 3 == 1))
            classes += QStringLiteral(" h");
        cells += QStringLiteral("<div class='%1'>%2</div>").arg(classes, cellHtml(i));
    }
    // Rules of equal weight are settled by order, so .r and .d must stay after .c for their
    // thicker edges to apply.
    const QString style = QStringLiteral(
        "body{font-family:'DejaVu Sans';margin:16px}.g{display:grid;grid-template-columns:repeat(9,36px);"
        "grid-auto-rows:36px;border:2px solid #344861;width:max-content}.c{border-right:1px solid #bec6d4;"
        "border-bottom:1px solid #bec6d4;display:flex;align-items:center;justify-content:center;font-size:24px;"
        "color:#344861}.r{border-right:2px solid #344861}.d{border-bottom:2px solid #344861}.h{background:#e2ebf3}"
        ".s{background:#bbdefb}.u{color:#325aaf}.p{color:#6e7c8c;font-size:9px}")
        + kPencil;
    return {"divs with highlights", page(style, QStringLiteral("<div class=g>%1</div>").arg(cells))};
}

} // namespace

std::vector<PuzzlePage> puzzlePages()
{
    // Built anew on each call. Layouts, fonts and colours differ from page to page, while the
    // digits expected from a reading are the same for all of them.
    return {table(), darkTiles(), canvas(), svg(), highlightedDivs()};
}

} // namespace corvane::test
