// pasted_text_test.cpp: HTML tables copied from pages and mail as the puzzle they show, digits of every script, and which content a paste reads.
#include "board_text.h"
#include "pasted_text.h"
#include "puzzle_text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/inotify.h>
#include <unistd.h>

using namespace corvane;

namespace {

const QString kLine = QString::fromStdString(test::kPuzzle);

// The 81 cells findPuzzle finds in `text`, '1'..'9' and '.'; empty when it finds none.
QString puzzleIn(const QString &text)
{
    const PuzzleTextResult found = findPuzzle(text.toStdU16String());
    if (found.outcome != PuzzleTextOutcome::Found)
        return {};
    QString cells;
    for (const std::uint8_t v : found.cells)
        cells += v == 0 ? u'.' : QChar(u'0' + v);
    return cells;
}

QString cellHtml(QChar c)
{
    return c == u'.' ? QStringLiteral("<td>&nbsp;</td>") : QStringLiteral("<td>%1</td>").arg(c);
}

QString flatTable(const QString &cells)
{
    QString html = QStringLiteral("<table border=1>");
    for (int aRow = 0; aRow < 9; ++aRow) {
        html += QStringLiteral("<tr>");
        for (int aCol = 0; aCol < 9; ++aCol)
            html += cellHtml(cells[aRow * 9 + aCol]);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// A board of 3 x 3 boxes, each box a table of 3 x 3 cells, as some pages lay it out.
QString boxedTable(const QString &cells)
{
    QString html = QStringLiteral("<table>");
    for (int band = 0; band < 3; ++band) {
        html += QStringLiteral("<tr>");
        for (int stack = 0; stack < 3; ++stack) {
            html += QStringLiteral("<td><table>");
            for (int r = 0; r < 3; ++r) {
                html += QStringLiteral("<tr>");
                for (int c = 0; c < 3; ++c)
                    html += cellHtml(cells[(band * 3 + r) * 9 + stack * 3 + c]);
                html += QStringLiteral("</tr>");
            }
            html += QStringLiteral("</table></td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

class PastedTextTest : public QObject {
    Q_OBJECT
private slots:
    void htmlTablesGiveTheirPuzzle_data();
    void htmlTablesGiveTheirPuzzle();
    void htmlNamesNoFileToOpen();
    void deeplyNestedHtmlIsCutShort();
    void digitsOfEveryScriptReadAsAscii_data();
    void digitsOfEveryScriptReadAsAscii();
    void aPasteReadsTextBeforeHtml();
};

void PastedTextTest::htmlTablesGiveTheirPuzzle_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("puzzle");
    QTest::newRow("a table of 9 x 9 cells") << flatTable(kLine) << kLine;
    QTest::newRow("a page around the table")
        << QStringLiteral("<html><head><title>Daily</title><style>td{color:red}</style></head><body>"
                          "<h1>Puzzle 4127</h1><p>Rating: 3.5, 2026-12-15</p>%1<p>Good luck!</p></body></html>")
               .arg(flatTable(kLine))
        << kLine;
    QTest::newRow("boxes as tables in a table") << boxedTable(kLine) << kLine;
    QTest::newRow("empty cells with nothing in them")
        << flatTable(kLine).replace(QStringLiteral("&nbsp;"), QString()) << kLine;
    // A mail program's copy: each cell a paragraph, the givens bold, an empty row.
    QString mail = flatTable(QString(kLine).replace(54, 9, QStringLiteral(".........")));
    mail.replace(QStringLiteral("<td>5</td>"), QStringLiteral("<td><p><b>5</b></p></td>"));
    QTest::newRow("paragraphs and bold in the cells")
        << mail << QString(kLine).replace(54, 9, QStringLiteral("........."));
    // Pencil marks in a cell on lines of their own are one cell of candidates.
    QTest::newRow("candidates broken over lines")
        << flatTable(kLine).replace(QStringLiteral("<td>&nbsp;</td>"), QStringLiteral("<td>1 2<br>4 6</td>"))
        << QString(kLine);
    QTest::newRow("no table") << QStringLiteral("<p>Sudoku is played on a grid of 9 x 9 cells.</p>") << QString();
}

void PastedTextTest::htmlTablesGiveTheirPuzzle()
{
    QFETCH(QString, html);
    QFETCH(QString, puzzle);
    QCOMPARE(puzzleIn(htmlAsText(html)), puzzle);
}

// An image or a style sheet the text names is not opened, wherever it points.
void PastedTextTest::htmlNamesNoFileToOpen()
{
    const QTemporaryDir dir;
    QFile named(dir.filePath(QStringLiteral("page.css")));
    QVERIFY(named.open(QIODevice::WriteOnly));
    named.write("td { color: red }");
    named.close();
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(named.fileName()).constData(), IN_OPEN) >= 0);
    for (const QString &path : {QUrl::fromLocalFile(named.fileName()).toString(), named.fileName()}) {
        const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                                            "<body><img src=\"%1\">%2</body></html>")
                                 .arg(path, flatTable(kLine));
        QCOMPARE(puzzleIn(htmlAsText(html)), kLine);
    }
    char events[4096];
    const auto opened = read(watch, events, sizeof events);
    close(watch);
    QCOMPARE(opened, -1); // nothing to read: no event
}

// Qt's reader takes time in the square of the nesting: 16 000 nested elements would
// hold the window for seconds. Only the first tags are read, so a table behind them
// is not found either.
void PastedTextTest::deeplyNestedHtmlIsCutShort()
{
    const QString deep = QStringLiteral("<div>").repeated(16000);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(puzzleIn(htmlAsText(deep + flatTable(kLine))), QString());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QCOMPARE(puzzleIn(htmlAsText(flatTable(kLine) + deep)), kLine);
}

void PastedTextTest::digitsOfEveryScriptReadAsAscii_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::newRow("Arabic-Indic") << QStringLiteral("٥٣٠٠٧ ٩") << QStringLiteral("53007 9");
    QTest::newRow("Extended Arabic-Indic") << QStringLiteral("۱۲۳۴۵۶۷۸۹۰") << QStringLiteral("1234567890");
    QTest::newRow("Devanagari") << QStringLiteral("५३..७") << QStringLiteral("53..7");
    QTest::newRow("full-width") << QStringLiteral("５３．．７") << QStringLiteral("53．．7");
    QTest::newRow("mathematical, beyond 16 bits") << QStringLiteral("𝟓𝟑") << QStringLiteral("53");
    // Superscripts, circled and Roman numerals are numbers but no decimal digits.
    QTest::newRow("numbers that are no digits") << QStringLiteral("²③Ⅻ½") << QStringLiteral("²③Ⅻ½");
    QTest::newRow("words around") << QStringLiteral("Grid ٠١: ok") << QStringLiteral("Grid 01: ok");
}

void PastedTextTest::digitsOfEveryScriptReadAsAscii()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QCOMPARE(withAsciiDigits(text), read);
}

void PastedTextTest::aPasteReadsTextBeforeHtml()
{
    QMimeData both;
    both.setText(QStringLiteral("the text"));
    both.setHtml(flatTable(kLine));
    QCOMPARE(pastedText(&both), QStringLiteral("the text"));
    QMimeData html;
    html.setHtml(flatTable(kLine));
    QCOMPARE(puzzleIn(pastedText(&html)), kLine);
    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    QVERIFY(pastedText(&image).isNull());
    QVERIFY(pastedText(nullptr).isNull());
}

QTEST_MAIN(PastedTextTest)
#include "pasted_text_test.moc"
