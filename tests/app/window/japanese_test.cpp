// japanese_test.cpp: the window on a Japanese desktop: our texts in Japanese, the design's own as they are.
#include "Unit1.h"
#include "form_harness.h"
#include "board_grid.h"
#include "panel.h"
#include "refused_start.h"
#include "status_line.h"
#include "translations.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace corvane;
using corvane::testing::control;
using corvane::testing::freshForm;

// Runs the real form and the status-line functions under a Japanese locale and compares what they
// show with exact strings. The translators are installed once for the whole process, before any
// form exists; after that each test function, and each data row, gets its own freshly built and
// shown form. Tests on the form find their controls by object name, while the limits and paste
// tests call startLine and statusLine directly with events they build. The declaration here lets a
// StatusEvent travel through a QVariant, which the paste table's event column needs.
Q_DECLARE_METATYPE(corvane::StatusEvent)

class JapaneseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void accessibleNamesAreJapanese_data();
    void accessibleNamesAreJapanese();
    void statusLineIsJapanese();
    void limitsLinesAreJapanese_data();
    void limitsLinesAreJapanese();
    void pasteLinesAreJapanese_data();
    void pasteLinesAreJapanese();
    void designTextsStayAsTheyAre();
    void refusedStartBoxKeepsItsText();

private:
    std::unique_ptr<TForm1> m_form;
};

// Qt Test runs this once, ahead of the first init(), so every form is built with the translators
// in place. QCOMPARE returns on a mismatch: under another locale nothing is installed and the test
// functions are not run.
void JapaneseTest::initTestCase()
{
    // ctest runs this test with LANG=ja_JP.UTF-8; the locale must say so before the
    // translators are chosen, as at a real start.
    QCOMPARE(QLocale().language(), QLocale::Japanese);
    installTranslations(*QCoreApplication::instance());
}

void JapaneseTest::init()
{
    m_form = freshForm();
    m_form->show();
    // Showing a window is asynchronous. Waiting until it is exposed means the clicks and keys sent
    // later reach a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void JapaneseTest::cleanup()
{
    // Destroys the form before init() builds the next one. Without this, the assignment there
    // would construct the new form while the old one was still alive.
    m_form.reset();
}

void JapaneseTest::accessibleNamesAreJapanese_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // The accessible name says what a button does where its face shows only a sign: Button1 shows
    // one arrow and is named for a move of 100 pixels, Button3 shows two and is named for 200.
    QTest::newRow("GET") << "hojo" << "GET：候補を求める";
    QTest::newRow("CLR") << "Button5" << "CLR：盤面を消去";
    QTest::newRow("up up") << "Button3" << "ウィンドウを200ピクセル上へ移動";
    QTest::newRow("up") << "Button1" << "ウィンドウを100ピクセル上へ移動";
    QTest::newRow("END") << "BitBtn22" << "END：Corvaneを終了";
    QTest::newRow("left bar") << "Panel2" << "コマンド";
    QTest::newRow("board") << "StringGrid1" << "数独の盤面";
}

void JapaneseTest::accessibleNamesAreJapanese()
{
    // This local variable hides the control() helper of the same name, which is why the widget is
    // looked up with findChild below.
    QFETCH(QString, control);
    QFETCH(QString, name);
    QAccessibleInterface *iface =
        QAccessible::queryAccessibleInterface(m_form->findChild<QWidget *>(control));
    // A misspelt object name gives a null widget and so a null interface; the test then fails here
    // instead of dereferencing it.
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void JapaneseTest::statusLineIsJapanese()
{
    auto *bar = control<TPanel>(*m_form, "Panel1");
    QVERIFY(bar->caption().startsWith(QStringLiteral("1〜9で入力")));
    auto *grid = control<BoardGrid>(*m_form, "StringGrid1");
    grid->setFocus();
    // The first 5 goes into row 1, Right moves to the next cell and the second 5 makes the repeat
    // in that row. The steps from here on build on each other, so their order matters.
    QTest::keyClick(grid, Qt::Key_5);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_5);
    QCOMPARE(bar->caption(), QStringLiteral("1行目に5が2つあります"));
    // Clears the second 5, where the cursor still is. One digit is left, which rules out only
    // itself in the cells around it, so GET finds no single candidate and the line counts 1 of 81.
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::mouseClick(control(*m_form, "hojo"), Qt::LeftButton);
    QCOMPARE(bar->caption(), QStringLiteral(
        "GETで配置できる数字はありません：候補が1つだけの空きマスはありません（81マス中1マス記入済み）"));
    // A GET that placed nothing can still be undone, and its line then names no count of digits.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(bar->caption(), QStringLiteral("GETを元に戻しました"));
}

void JapaneseTest::limitsLinesAreJapanese_data()
{
    QTest::addColumn<bool>("cannotStayOnTop");
    QTest::addColumn<bool>("cannotPlaceItself");
    QTest::addColumn<QString>("line");
    QTest::newRow("both") << true << true
                          << "このデスクトップでは、Corvaneは最前面に留まることも、左上隅に開くことも、↑で移動することもできません";
    QTest::newRow("on top") << true << false << "このデスクトップでは、Corvaneは他のウィンドウの前面に留まれません";
    QTest::newRow("placement") << false << true
                               << "このデスクトップでは、Corvaneは左上隅に開くことも、↑で移動することもできません";
}

void JapaneseTest::limitsLinesAreJapanese()
{
    QFETCH(bool, cannotStayOnTop);
    QFETCH(bool, cannotPlaceItself);
    QFETCH(QString, line);
    QCOMPARE(startLine({.cannotStayOnTop = cannotStayOnTop, .cannotPlaceItself = cannotPlaceItself}), line);
}

void JapaneseTest::pasteLinesAreJapanese_data()
{
    using Kind = StatusEvent::Kind;
    QTest::addColumn<StatusEvent>("event");
    QTest::addColumn<QString>("line");
    const auto event = [](Kind kind, int placed, bool several = false, bool fromSelection = false) {
        StatusEvent e{kind, placed};
        e.severalPuzzles = several;
        e.fromSelection = fromSelection;
        return e;
    };
    // Undo and redo lines take their count from the step, not from the placed value that the event
    // lambda sets.
    const auto step = [](Kind kind, StepKind done, int count) {
        StatusEvent e{kind};
        e.step = {done, count};
        return e;
    };
    QTest::newRow("one digit pasted") << event(Kind::Paste, 1) << "問題を貼り付けました：数字1個";
    QTest::newRow("30 digits pasted") << event(Kind::Paste, 30) << "問題を貼り付けました：数字30個";
    QTest::newRow("first of several, one digit")
        << event(Kind::Paste, 1, true) << "複数の問題のうち最初の問題を貼り付けました：数字1個";
    QTest::newRow("paste of one undone") << step(Kind::Undo, StepKind::Paste, 1) << "数字1個の貼り付けを元に戻しました";
    QTest::newRow("GET of one redone") << step(Kind::Redo, StepKind::Get, 1) << "GET（数字1個を配置）をやり直しました";
    QTest::newRow("clipboard holder silent")
        << event(Kind::PasteNoAnswer, 0) << "貼り付けられません：クリップボードを持つプログラムが応答しませんでした";
    QTest::newRow("selection holder silent") << event(Kind::PasteNoAnswer, 0, false, true)
                                             << "貼り付けられません：選択範囲を持つプログラムが応答しませんでした";
    QTest::newRow("nothing selected")
        << event(Kind::PasteRefused, 0, false, true) << "貼り付けられません：テキストが選択されていません";
}

void JapaneseTest::pasteLinesAreJapanese()
{
    QFETCH(StatusEvent, event);
    QFETCH(QString, line);
    // One digit on the board: no problem to add to the line.
    Board board;
    // The same board serves every row, even the one that says 30 digits: the count in the line
    // comes from the event, not from the board.
    board.setCell(4, 4, u"7");
    QCOMPARE(statusLine(board, event), line);
}

void JapaneseTest::designTextsStayAsTheyAre()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Corvane"));
    QCOMPARE(control<QPushButton>(*m_form, "hojo")->text(), QStringLiteral("GET"));
    QCOMPARE(control<QPushButton>(*m_form, "Button5")->text(), QStringLiteral("CLR"));
    QCOMPARE(control<QPushButton>(*m_form, "Button3")->text(), QStringLiteral("\u2191\u2191"));
    QCOMPARE(control<QPushButton>(*m_form, "Button1")->text(), QStringLiteral("\u2191"));
    QCOMPARE(control<QPushButton>(*m_form, "BitBtn22")->text(), QStringLiteral("END"));
}

void JapaneseTest::refusedStartBoxKeepsItsText()
{
    // The box is built but not shown, so nothing has to close it. The compared text includes the
    // carriage return and line feed between its two languages.
    const auto box = makeAlreadyRunningBox();
    QCOMPARE(box->windowTitle(), QStringLiteral("メッセージ"));
    QCOMPARE(box->text(), QStringLiteral("既に起動しています。\r\nAlready Running."));
    QCOMPARE(box->buttons().size(), 1);
}

// Creates the application object before the slots run; initTestCase() dereferences it. The moc
// include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(JapaneseTest)
#include "japanese_test.moc"
