// cell_speech.cpp: the spoken position and contents of a board cell, translatable.
#include "cell_speech.h"

#include "cell_face.h"

#include <QCoreApplication>
#include <QStringList>

namespace corvane {

// Everything the board says shares the translation context "corvane::BoardGrid", spelled
// out at each text so that lupdate finds it.

QString spokenCellPosition(int aCol, int aRow)
{
    return QCoreApplication::translate("corvane::BoardGrid", "row %1, column %2").arg(aRow + 1).arg(aCol + 1);
}

QString spokenCellValue(const Board &board, int aCol, int aRow)
{
    const Candidates &candidates = board.atai(aCol, aRow);
    if (cellFace(candidates, board.mon(aCol, aRow)) == CellFace::Candidates) {
        QStringList digits;
        for (const char16_t digit : candidates)
            digits.append(QString(QChar(digit)));
        return QCoreApplication::translate("corvane::BoardGrid", "candidates %1").arg(digits.join(u' '));
    }
    const CellText &text = board.cell(aCol, aRow);
    if (text.empty())
        return QCoreApplication::translate("corvane::BoardGrid", "empty");
    return QString::fromStdU16String(text);
}

} // namespace corvane
