// candidate_pass.cpp: the column, row and box searches and the GET pass built on them.
#include "candidate_pass.h"

#include <array>

namespace corvane {

namespace {

// The removal step. Position counts from 1 as in the text functions the pass was
// designed with; 0 means "not found", which is also the answer for an empty text.
void removeFirst(Candidates &S, const CellText &text)
{
    if (text.empty())
        return;
    const auto found = S.find(text);
    const std::size_t iti = found == Candidates::npos ? 0 : found + 1;
    if (iti > 0)
        S.erase(iti - 1, 1);
}

constexpr int bandStart(int index)
{
    return index / 3 * 3;
}

} // namespace

Candidates gyo_srh(const Board &board, Candidates S, int gyo, int /*retu*/)
{
    for (int aRow = 0; aRow < kBoardSize; ++aRow)
        removeFirst(S, board.cell(gyo, aRow));
    return S;
}

Candidates retu_srh(const Board &board, Candidates S, int /*gyo*/, int retu)
{
    for (int aCol = 0; aCol < kBoardSize; ++aCol)
        removeFirst(S, board.cell(aCol, retu));
    return S;
}

Candidates grp_srh(const Board &board, Candidates S, int gyo, int retu)
{
    const int firstCol = bandStart(gyo);
    const int firstRow = bandStart(retu);
    for (int aCol = firstCol; aCol < firstCol + 3; ++aCol) {
        for (int aRow = firstRow; aRow < firstRow + 3; ++aRow)
            removeFirst(S, board.cell(aCol, aRow));
    }
    return S;
}

PassResult runCandidatePass(Board &board)
{
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (board.cell(aCol, aRow).size() == 1)
                board.setMon(aCol, aRow, kMarkSet);
        }
    }

    // Only cells empty at the start get an entry and are written back; all entries are
    // computed before any write so that a digit placed now removes nothing this pass.
    std::array<bool, kCellCount> computed{};
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            if (!board.cell(aCol, aRow).empty())
                continue;
            Candidates str = kDigits;
            str = gyo_srh(board, str, aCol, aRow);
            str = retu_srh(board, str, aCol, aRow);
            str = grp_srh(board, str, aCol, aRow);
            board.setAtai(aCol, aRow, std::move(str));
            computed[cellIndex(aCol, aRow)] = true;
        }
    }

    PassResult result;
    for (int aCol = 0; aCol < kBoardSize; ++aCol) {
        for (int aRow = 0; aRow < kBoardSize; ++aRow) {
            const Candidates &entry = board.atai(aCol, aRow);
            if (!computed[cellIndex(aCol, aRow)] || entry.empty())
                continue;
            if (entry.size() == 1) {
                board.setCell(aCol, aRow, entry);
                ++result.placed;
            } else {
                board.setCell(aCol, aRow, CellText());
            }
        }
    }
    return result;
}

} // namespace corvane
