// form_picture_test.cpp: a picture dropped on the main window loads its puzzle as one step of the history, as a text paste does; without the reader's module the window says so.
#include "Unit1.h"
#include "board_grid.h"
#include "board_text.h"
#include "drawn_grid.h"
#include "form_harness.h"
#include "grid_looks.h"
#include "panel.h"

#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <memory>

using namespace corvane;
using corvane::testing::control;
using corvane::testing::freshForm;

namespace {

// What a drop holds: a text, a picture's pixels, a picture as PNG data, or data that
// claims to be PNG and is none.
enum class Picture { None, Pixels, Png, Damaged };

// The picture every row drops: the first look of the reader's test pictures.
const test::DrawnGrid &drawn()
{
    static const test::DrawnGrid grid = test::drawGrid(test::gridLooks().front(), 40, 1);
    return grid;
}

QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

int digitsIn(const PuzzleCells &cells)
{
    int count = 0;
    for (const std::uint8_t cell : cells)
        count += cell != 0 ? 1 : 0;
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Picture)

class FormPictureTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // First: once a read has loaded the reader's module, it stays for the process.
    void missingReaderIsSaid();
    void dropLoadsOneStep_data();
    void dropLoadsOneStep();

private:
    void drop(const QMimeData &data);

    std::unique_ptr<TForm1> m_form;
};

void FormPictureTest::init()
{
    m_form = freshForm();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void FormPictureTest::cleanup()
{
    m_form.reset();
}

void FormPictureTest::drop(const QMimeData &data)
{
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    const QPoint at = grid->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &dropped);
}

void FormPictureTest::missingReaderIsSaid()
{
    qputenv("CORVANE_PICTURE_READER", "/nonexistent/corvane-picture-reader.so");
    QMimeData data;
    data.setData(QStringLiteral("image/png"), pngOf(drawn().image));
    drop(data);
    auto *bar = control<TPanel>(*m_form, "Panel1");
    QTRY_COMPARE(bar->caption(),
                 QStringLiteral("Nothing read: Corvane's picture reader is not installed (corvane-picture-reader.so)"));
    QVERIFY(m_form->board() == Board());
    // The window goes on: a typed digit shows as ever.
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_4);
    QCOMPARE(m_form->board().cell(0, 0), std::u16string(u"4"));
}

void FormPictureTest::dropLoadsOneStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QString>("loaded"); // 81 cells, '.' empty; empty where nothing loads
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("undone"); // the status after one Ctrl+Z

    const QString shown = test::cellsText(drawn().shown);
    const int shownDigits = digitsIn(drawn().shown);
    const QString puzzle = QString::fromStdString(test::kPuzzle);
    const QString read = QStringLiteral("Read a puzzle from the picture: %1 digits").arg(shownDigits);
    const QString undoneRead = QStringLiteral("Undid the paste of %1 digits").arg(shownDigits);
    QTest::addRow("pixels") << QString() << Picture::Pixels << shown << read << undoneRead;
    QTest::addRow("PNG data") << QString() << Picture::Png << shown << read << undoneRead;
    QTest::addRow("PNG data under a text without a puzzle")
        << QStringLiteral("Screenshot 2024-05-01 at 10.14.52") << Picture::Png << shown << read << undoneRead;
    // The text first, as in a paste: the picture is not read at all.
    QTest::addRow("a puzzle's text over a picture")
        << puzzle << Picture::Png << puzzle << QStringLiteral("Pasted a puzzle: 30 digits")
        << QStringLiteral("Undid the paste of 30 digits");
    QTest::addRow("damaged PNG data")
        << QString() << Picture::Damaged << QString()
        << QStringLiteral("Nothing read: the picture is damaged or in a format Corvane cannot read")
        << QStringLiteral("Undid typing 9");
}

void FormPictureTest::dropLoadsOneStep()
{
    QFETCH(QString, text);
    QFETCH(Picture, picture);
    QFETCH(QString, loaded);
    QFETCH(QString, status);
    QFETCH(QString, undone);
    qputenv("CORVANE_PICTURE_READER", READER_MODULE);

    // A digit typed first: the load must replace it, and its undo bring it back.
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_9);
    Board typed;
    typed.setCell(0, 0, u"9");
    QVERIFY(m_form->board() == typed);

    QMimeData data;
    if (!text.isEmpty())
        data.setText(text);
    if (picture == Picture::Pixels)
        data.setImageData(drawn().image);
    if (picture == Picture::Png)
        data.setData(QStringLiteral("image/png"), pngOf(drawn().image));
    if (picture == Picture::Damaged)
        data.setData(QStringLiteral("image/png"), QByteArrayLiteral("\x89PNG\r\n\x1a\n not a picture"));
    drop(data);

    auto *bar = control<TPanel>(*m_form, "Panel1");
    // The reader trains on the installed fonts at its first use, off the window's thread.
    QTRY_COMPARE_WITH_TIMEOUT(bar->caption(), status, 60000);
    if (loaded.isEmpty()) {
        QVERIFY(m_form->board() == typed);
    } else {
        QVERIFY2(m_form->board() == test::boardFrom(loaded.toStdString()),
                 test::cellsOf(m_form->board()).c_str());
    }

    // One step: a single undo goes back to the typed digit, a single redo forward again.
    // Where nothing loaded, no step was recorded: the undo takes back the typing.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(bar->caption(), undone);
    QVERIFY(m_form->board() == (loaded.isEmpty() ? Board() : typed));
    if (!loaded.isEmpty()) {
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(m_form->board() == test::boardFrom(loaded.toStdString()));
    }
}

QTEST_MAIN(FormPictureTest)
#include "form_picture_test.moc"
