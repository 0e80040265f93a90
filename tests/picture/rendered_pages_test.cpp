// rendered_pages_test.cpp: the test puzzle's web pages rendered by headless Chromium at device scales 1, 1.5 and 2, as rendered and through JPEG, read cell by cell.
#include "drawn_grid.h"
#include "picture_reading.h"
#include "puzzle_pages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <map>

using namespace corvane;
using namespace corvane::test;

namespace {

// Compares by position, so a digit read in an empty cell counts as wrong just as a misread or a
// missed digit does.
int wrongCells(const PuzzleCells &read, const PuzzleCells &shown)
{
    int wrong = 0;
    for (std::size_t i = 0; i < read.size(); ++i)
        wrong += read[i] != shown[i] ? 1 : 0;
    return wrong;
}

} // namespace

// Each data row renders one page at one scale and reads that picture twice; the tallies gathered
// on the way are printed once all rows are done.
class RenderedPagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCellReads_data();
    void everyCellReads();
    void cleanupTestCase();

private:
    // Set by initTestCase; when it stays empty, the skip there skips every test function.
    QString m_chromium;
    // Holds the pages, the screenshots and the browser's profile, and takes them along when the
    // test object goes.
    QTemporaryDir m_dir;
    struct Tally {
        int pictures = 0, exact = 0, right = 0, wrong = 0;
    };
    // Keyed by page name, with ", JPEG" added for the compressed copy, so the three scales of a
    // page share one entry.
    std::map<QString, Tally> m_tallies;
};

void RenderedPagesTest::initTestCase()
{
    m_chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (m_chromium.isEmpty())
        QSKIP("chromium is not installed (scripts/install-deps.sh test installs it)");
    QVERIFY(m_dir.isValid());
}

void RenderedPagesTest::everyCellReads_data()
{
    // A row carries the page's index, not the page; everyCellReads builds the list again, so
    // puzzlePages() must keep its order between calls.
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("scale");
    const std::vector<PuzzlePage> pages = puzzlePages();
    for (int page = 0; page < static_cast<int>(pages.size()); ++page)
        for (const double scale : {1.0, 1.5, 2.0})
            QTest::addRow("%s at %.1fx", pages[static_cast<std::size_t>(page)].name, scale) << page << scale;
}

void RenderedPagesTest::everyCellReads()
{
    QFETCH(int, page);
    QFETCH(double, scale);
    const PuzzlePage source = puzzlePages()[static_cast<std::size_t>(page)];
    const QString html = m_dir.filePath(QStringLiteral("page%1.html").arg(page));
    // Page 2 at 1.5 gives page2-1.5.png. With a file for each row, a screenshot left by another
    // scale cannot pass for this one.
    const QString png = m_dir.filePath(QStringLiteral("page%1-%2.png").arg(page).arg(scale));
    {
        // The block ends the file's life here, which flushes and closes it before Chromium opens
        // the page.
        QFile file(html);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(source.html.toUtf8());
    }
    QProcess chromium;
    // Error output joins standard output, so that the message for a missing screenshot below holds
    // all that Chromium said.
    chromium.setProcessChannelMode(QProcess::MergedChannels);
    // No sandbox: the tests may run as root, where Chromium's sandbox refuses to start;
    // the page is the test's own.
    chromium.start(m_chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                QStringLiteral("--disable-gpu"), QStringLiteral("--hide-scrollbars"),
                                QStringLiteral("--user-data-dir=") + m_dir.filePath(QStringLiteral("profile")),
                                QStringLiteral("--window-size=480,560"),
                                QStringLiteral("--force-device-scale-factor=%1").arg(scale),
                                QStringLiteral("--screenshot=") + png, QUrl::fromLocalFile(html).toString()});
    QVERIFY(chromium.waitForFinished(120000));
    const QImage rendered(png);
    QVERIFY2(!rendered.isNull(), chromium.readAll().constData());

    const PuzzleCells shown = shownCells();
    for (const bool jpeg : {false, true}) {
        const PictureReading reading = readPicture(jpeg ? jpegCopy(rendered, 75) : rendered);
        // A first use of the key creates a tally of zeros. All counting comes before the QVERIFY2
        // below, which leaves the function on failure; a failed PNG is therefore counted, but its
        // JPEG copy is not tried.
        Tally &tally = m_tallies[QString::fromLatin1(source.name) + (jpeg ? QStringLiteral(", JPEG") : QString())];
        const int wrong = wrongCells(reading.cells, shown);
        ++tally.pictures;
        tally.exact += reading.outcome == PictureOutcome::Read && wrong == 0 ? 1 : 0;
        tally.wrong += wrong;
        // A picture with 2 wrong cells adds 2 to wrong and 79 to right, whatever its outcome.
        tally.right += 81 - wrong;
        QVERIFY2(reading.outcome == PictureOutcome::Read && wrong == 0,
                 qPrintable(QStringLiteral("%1: outcome %2, read %3, shows %4")
                                .arg(jpeg ? QStringLiteral("JPEG") : QStringLiteral("PNG"))
                                .arg(static_cast<int>(reading.outcome))
                                .arg(cellsText(reading.cells), cellsText(shown))));
    }
}

void RenderedPagesTest::cleanupTestCase()
{
    for (const auto &[name, tally] : m_tallies)
        qInfo("%-28s %2d pictures, %2d exact, cells %4d right %3d wrong", qPrintable(name), tally.pictures,
              tally.exact, tally.right, tally.wrong);
}

QTEST_MAIN(RenderedPagesTest)
#include "rendered_pages_test.moc"
