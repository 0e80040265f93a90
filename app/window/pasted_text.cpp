// pasted_text.cpp: HTML tables as rows of fields, through QTextDocument; digits through QChar.
#include "pasted_text.h"

#include <QMimeData>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVariant>

#include <algorithm>

namespace corvane {

namespace {

// Tables inside tables are followed this deep (a board of boxes of cells is two); deeper
// ones give nothing, so that a hostile text cannot run the stack out.
constexpr int kTableDepth = 4;

// Loads nothing an HTML text names: what another program put on the clipboard is no
// reason to open a file.
class InertDocument : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

QString blockText(const QTextBlock &block)
{
    // A line break inside a paragraph (<br>) and a tab are spaces within one field.
    QString text = block.text();
    text.replace(QChar::LineSeparator, u' ');
    text.replace(u'\t', u' ');
    return text;
}

void appendTable(const QTextTable &table, int depth, QStringList &lines);

// The lines of a frame's content from `it` on: each table's rows, each paragraph a line.
// Where `skipBlank`, blank paragraphs give nothing (the empty ones Qt keeps around a
// table inside a cell). Returns whether a table was among them.
bool appendContent(QTextFrame::iterator it, int depth, bool skipBlank, QStringList &lines)
{
    bool tables = false;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (const auto *table = qobject_cast<QTextTable *>(frame)) {
                tables = true;
                if (depth < kTableDepth)
                    appendTable(*table, depth + 1, lines);
            } else {
                tables = appendContent(frame->begin(), depth, skipBlank, lines) || tables;
            }
            continue;
        }
        const QString text = blockText(it.currentBlock());
        if (!skipBlank || !text.trimmed().isEmpty())
            lines << text;
    }
    return tables;
}

// A cell as lines: the rows of the tables in it, else one line of all its paragraphs.
QStringList cellLines(const QTextTableCell &cell, int depth)
{
    QStringList lines;
    if (appendContent(cell.begin(), depth, true, lines))
        return lines;
    return {lines.join(u' ')};
}

void appendTable(const QTextTable &table, int depth, QStringList &lines)
{
    for (int row = 0; row < table.rows(); ++row) {
        QList<QStringList> cells;
        qsizetype height = 1;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A cell that spans several places gives its text at the first of them.
            const bool first = cell.row() == row && cell.column() == column;
            cells << (first ? cellLines(cell, depth) : QStringList{QString()});
            height = std::max(height, cells.back().size());
        }
        for (qsizetype k = 0; k < height; ++k) {
            QStringList fields;
            for (const QStringList &cell : std::as_const(cells))
                fields << (k < cell.size() ? cell[k] : QString());
            lines << fields.join(u'\t');
        }
    }
}

QString readPart(const QString &html)
{
    const QStringView part = QStringView(html).left(kHtmlReadLimit);
    qsizetype tags = 0;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] == u'<' && ++tags > kHtmlTagLimit)
            return part.left(i).toString();
    }
    return part.toString();
}

} // namespace

QString htmlAsText(const QString &html)
{
    InertDocument document;
    document.setHtml(readPart(html));
    QStringList lines;
    appendContent(document.rootFrame()->begin(), 0, false, lines);
    return lines.join(u'\n');
}

QString withAsciiDigits(const QString &text)
{
    QList<uint> codePoints = text.toUcs4();
    for (uint &c : codePoints) {
        if (QChar::isDigit(c))
            c = u'0' + static_cast<uint>(QChar::digitValue(c));
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), codePoints.size());
}

QString pastedText(const QMimeData *data)
{
    if (!data)
        return {};
    if (data->hasText())
        return data->text();
    if (data->hasHtml())
        return htmlAsText(data->html());
    return {};
}

PuzzleTextResult findPastedPuzzle(const QString &text)
{
    const QString read = withAsciiDigits(text.left(static_cast<qsizetype>(kPuzzleTextReadLimit) + 1));
    return findPuzzle(std::u16string_view(reinterpret_cast<const char16_t *>(read.utf16()),
                                          static_cast<std::size_t>(read.size())));
}

} // namespace corvane
