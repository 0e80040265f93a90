// storm_test.cpp: the real main window offscreen under a long seeded storm of input, its board checked after every event.
#include "Unit1.h"
#include "form_harness.h"
#include "puzzle_text.h"
#include "board_grid.h"
#include "board_invariants.h"
#include "key_map.h"
#include "storm_events.h"
#include "window_metrics.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::storm;

namespace {

// Painting takes most of the time; the window paints after every so many events, which
// still paints it thousands of times at every size the storm reaches.
constexpr long kPaintEvery = 40;
constexpr std::size_t kReportedEvents = 24;

std::uint64_t numberFromEnvironment(const char *name, std::uint64_t fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const qulonglong number = value.toULongLong(&ok);
    return ok ? number : fallback;
}

std::string at(int aCol, int aRow)
{
    return "(" + std::to_string(aCol) + ", " + std::to_string(aRow) + ")";
}

// The window's board against a board the shared board checks hold to every rule, step by
// step: a GET or CLR click is that step; a key event that changed a cell is the key
// writes of its edits, in order; a paste loads the puzzle found in its text; an undo or a
// redo puts back the board before or after a step, kept here as whole boards, apart
// from the window's compact history; every other event must leave the board as it was.
class BoardWatch {
public:
    BoardWatch(TForm1 &form, BoardGrid &grid)
        : m_form(form)
        , m_grid(grid)
    {
    }

    std::optional<std::string> afterEvent(const StormEvent &event)
    {
        const EventKind kind = event.kind;
        if (m_grid.col() < 0 || m_grid.col() > 8 || m_grid.row() < 0 || m_grid.row() > 8)
            return "the selection is at " + at(m_grid.col(), m_grid.row());
        if (kind == EventKind::Resize) {
            const OuterSize outer = m_form.outerSize();
            if (outer.width > kMaxOuterWidth || outer.height > kMaxOuterHeight)
                return "the window is " + std::to_string(outer.width) + " x "
                    + std::to_string(outer.height) + " after a resize";
        }

        const Board &board = m_form.board();
        const Board before = m_checked.board();
        std::optional<fuzz::Violation> violation;
        if (kind == EventKind::Paste || kind == EventKind::Undo || kind == EventKind::Redo) {
            if (const auto expected = historyStep(event))
                m_checked.restore(*expected);
        } else if (kind == EventKind::Copy) {
            const std::u16string copied = QGuiApplication::clipboard()->text().toStdU16String();
            if (copied != puzzleLine(m_checked.board()) && copied != pencilMarkGrid(m_checked.board()))
                return "a copy put " + QString::fromStdU16String(copied).left(40).toStdString()
                    + "... on the clipboard, which is not the board";
        } else if (kind == EventKind::Get) {
            violation = m_checked.apply({fuzz::StepKind::Get, 0, 0, {}});
        } else if (kind == EventKind::Clear) {
            violation = m_checked.apply({fuzz::StepKind::Clear, 0, 0, {}});
        } else {
            // An edit may leave the text as it was and still take the cell's candidates
            // or mark away, so any store that moved counts.
            std::vector<GridCell> written;
            for (int aCol = 0; aCol < kBoardSize; ++aCol) {
                for (int aRow = 0; aRow < kBoardSize; ++aRow) {
                    const Board &checked = m_checked.board();
                    if (board.cell(aCol, aRow) != checked.cell(aCol, aRow)
                        || board.atai(aCol, aRow) != checked.atai(aCol, aRow)
                        || board.mon(aCol, aRow) != checked.mon(aCol, aRow))
                        written.push_back({aCol, aRow});
                }
            }
            if (!written.empty()) {
                const GridCell first = written.front();
                if (kind != EventKind::Key)
                    return "an event other than a key changed the text of " + at(first.aCol, first.aRow);
                if (written.size() > 1)
                    return "one key event changed " + std::to_string(written.size()) + " cells, "
                        + at(first.aCol, first.aRow) + " and " + at(written[1].aCol, written[1].aRow);
                if (first != GridCell{m_grid.col(), m_grid.row()})
                    return "a key changed " + at(first.aCol, first.aRow) + " while "
                        + at(m_grid.col(), m_grid.row()) + " is selected";
                // Each edit of the stroke in turn: a text of "5" then Backspace (an input
                // method's) is two edits, and the second finds the first's result. A
                // change no edit accounts for is checked as a key write of what it left.
                std::vector<CellText> edits = editsOf(event);
                if (edits.empty())
                    edits.push_back(board.cell(first.aCol, first.aRow));
                for (const CellText &edit : edits) {
                    violation = m_checked.apply({fuzz::StepKind::KeyWrite, first.aCol, first.aRow, edit});
                    if (violation)
                        break;
                }
            }
        }
        if (violation)
            return std::string(fuzz::invariantName(violation->invariant)) + ": " + violation->detail;
        if (!(board == m_checked.board()))
            return "the window's board left the checked one: " + fuzz::firstDifference(m_checked.board(), board);
        // Every change of the board is a step to undo; a new one ends what could be redone.
        if (!(before == m_checked.board()) && kind != EventKind::Undo && kind != EventKind::Redo) {
            m_past.push_back(before);
            m_future.clear();
        }
        // The window keeps as many steps as its memory budget holds, the oldest going first.
        const auto kept = static_cast<std::size_t>(TForm1::session().history().undoSteps());
        if (m_past.size() > kept)
            m_past.erase(m_past.begin(), m_past.end() - static_cast<std::ptrdiff_t>(kept));
        return std::nullopt;
    }

private:
    // The cell edits a key stroke makes, in order, as the keyboard rules give them: Delete
    // empties, then each character typed is a digit or, for Backspace, the empty text.
    static std::vector<CellText> editsOf(const StormEvent &event)
    {
        std::vector<CellText> edits;
        if (virtualKeyFor(event.key, event.modifiers) == vk::Delete)
            edits.emplace_back();
        for (const QChar unit : keyCharacters(event.key, event.modifiers, event.text)) {
            if (unit >= u'1' && unit <= u'9')
                edits.emplace_back(1, unit.unicode());
            else if (unit == u'\b')
                edits.emplace_back();
        }
        return edits;
    }

    // The board a paste, an undo or a redo should leave, from this watch's own records;
    // nothing when it leaves the board as it was.
    std::optional<Board> historyStep(const StormEvent &event)
    {
        switch (event.kind) {
        case EventKind::Paste: {
            const PuzzleTextResult found = findPuzzle(event.pasted.toStdU16String());
            if (found.outcome != PuzzleTextOutcome::Found)
                return std::nullopt;
            Board pasted;
            for (int i = 0; i < kCellCount; ++i) {
                const int digit = found.cells[static_cast<std::size_t>(i)];
                pasted.setCell(i % kBoardSize, i / kBoardSize, digit ? CellText(1, char16_t(u'0' + digit)) : CellText());
            }
            return pasted;
        }
        case EventKind::Undo:
            return moveStep(m_past, m_future);
        default:
            return moveStep(m_future, m_past);
        }
    }

    // The board on top of `from`, taken off it, with the present one put on `to`.
    std::optional<Board> moveStep(std::vector<Board> &from, std::vector<Board> &to)
    {
        if (from.empty())
            return std::nullopt;
        to.push_back(m_checked.board());
        const Board board = from.back();
        from.pop_back();
        return board;
    }


private:
    TForm1 &m_form;
    BoardGrid &m_grid;
    fuzz::StepChecker m_checked;
    std::vector<Board> m_past;   // the board before each step that can be undone
    std::vector<Board> m_future; // the board after each step undone, to redo
};

struct StormRun {
    long events = 0;
    long keys = 0;
    std::optional<std::string> failure;
};

// Sends events until `keyEvents` key events have gone out or a check fails; the report of
// a failure names the seed and the events that led to it.
StormRun runStorm(TForm1 &form, std::uint64_t seed, long keyEvents)
{
    BoardGrid &grid = *testing::control<BoardGrid>(form, "StringGrid1");
    BoardWatch watch(form, grid);
    EventStorm storm(form, seed);
    std::deque<std::string> recent;
    StormRun run;
    while (run.keys < keyEvents) {
        const StormEvent event = storm.next();
        ++run.events;
        run.keys += event.kind == EventKind::Key ? 1 : 0;
        recent.push_back(event.what);
        if (recent.size() > kReportedEvents)
            recent.pop_front();
        if (run.events % kPaintEvery == 0)
            QCoreApplication::processEvents();
        if (std::optional<std::string> problem = watch.afterEvent(event)) {
            std::string report = "seed " + std::to_string(seed) + ", event " + std::to_string(run.events)
                + ": " + *problem + "\nlast events:";
            for (const std::string &line : recent)
                report += "\n  " + line;
            run.failure = report;
            return run;
        }
    }
    return run;
}

std::unique_ptr<TForm1> shownForm()
{
    auto form = testing::freshForm();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the main window was never exposed");
    QApplication::setActiveWindow(form.get());
    return form;
}

BoardGrid &gridOf(TForm1 &form)
{
    return *testing::control<BoardGrid>(form, "StringGrid1");
}

// Faults put into the real window's handlers, each of which the storm has to notice.
struct Fault {
    const char *name;
    std::function<void(TForm1 &, BoardGrid &)> install;
    const char *reported; // part of the report
};

const std::vector<Fault> &faults()
{
    static const std::vector<Fault> table{
        {"zero is stored",
         [](TForm1 &form, BoardGrid &grid) {
             grid.setKeyPressHandler([&form, &grid](char16_t key) {
                 if (key == u'0')
                     form.board().setCell(grid.col(), grid.row(), u"0");
                 return form.StringGrid1KeyPress(key);
             });
         },
         "ProgramText"},
        {"digit lands in the next column",
         [](TForm1 &form, BoardGrid &grid) {
             grid.setKeyPressHandler([&form, &grid](char16_t key) {
                 if (key >= u'1' && key <= u'9') {
                     form.board().setCell((grid.col() + 1) % 9, grid.row(), std::u16string(1, key));
                     key = 0;
                 }
                 return form.StringGrid1KeyPress(key);
             });
         },
         "is selected"},
        {"Backspace also empties the cell below",
         [](TForm1 &form, BoardGrid &grid) {
             grid.setKeyPressHandler([&form, &grid](char16_t key) {
                 if (key == 8)
                     form.board().setCell(grid.col(), (grid.row() + 1) % 9, u"");
                 return form.StringGrid1KeyPress(key);
             });
         },
         "changed"},
        {"a typed digit clears the given mark",
         [](TForm1 &form, BoardGrid &grid) {
             grid.setKeyPressHandler([&form, &grid](char16_t key) {
                 if (key >= u'1' && key <= u'9')
                     form.board().setMon(grid.col(), grid.row(), kMarkClear);
                 return form.StringGrid1KeyPress(key);
             });
         },
         "mark of"},
        {"GET stores a candidate string out of order",
         [](TForm1 &form, BoardGrid &) {
             QPushButton *get = form.findChild<QPushButton *>(QStringLiteral("hojo"));
             QObject::disconnect(get, nullptr, &form, nullptr);
             QObject::connect(get, &QPushButton::clicked, &form, [&form] {
                 form.hojoClick();
                 if (form.board().atai(4, 4).size() > 1)
                     form.board().setAtai(4, 4, u"98");
             });
         },
         "entry of (4, 4)"},
        {"selecting a cell writes it",
         [](TForm1 &form, BoardGrid &grid) {
             // Mouse, wheel and selection keys all select through this handler; the
             // mouse and the wheel must never write.
             grid.setSelectCellHandler([&form](int aCol, int aRow, bool &canSelect) {
                 form.board().setCell(aCol, aRow, u"1");
                 form.StringGrid1SelectCell(aCol, aRow, canSelect);
             });
         },
         "other than a key"},
    };
    return table;
}

} // namespace

class StormTest : public QObject {
    Q_OBJECT

private slots:
    void boardHoldsUnderTheStorm();
    void stormNoticesAFault_data();
    void stormNoticesAFault();
};

void StormTest::boardHoldsUnderTheStorm()
{
    const std::uint64_t seed = numberFromEnvironment("CORVANE_STORM_SEED", std::random_device{}());
    const long keyEvents = long(numberFromEnvironment("CORVANE_STORM_KEYS", 100000));
    qInfo("storm seed %llu (CORVANE_STORM_SEED=%llu repeats this run)", qulonglong(seed), qulonglong(seed));

    const std::unique_ptr<TForm1> form = shownForm();
    const StormRun run = runStorm(*form, seed, keyEvents);
    if (run.failure) {
        // QtTest cuts long messages short: the whole report goes to stderr first.
        std::fprintf(stderr, "%s\n", run.failure->c_str());
        QFAIL("the storm broke a check; the report is above");
    }
    // The queued repaints of the last events, at whatever size the storm left.
    QCoreApplication::processEvents();
    qInfo("%ld events, %ld of them keys", run.events, run.keys);
}

void StormTest::stormNoticesAFault_data()
{
    QTest::addColumn<int>("fault");
    for (std::size_t i = 0; i < faults().size(); ++i)
        QTest::newRow(faults()[i].name) << int(i);
}

void StormTest::stormNoticesAFault()
{
    QFETCH(int, fault);
    const std::unique_ptr<TForm1> form = shownForm();
    faults()[fault].install(*form, gridOf(*form));
    // A fixed seed: each fault must show within a short storm.
    const StormRun run = runStorm(*form, 20240611, 5000);
    QVERIFY2(run.failure, "the storm ran to its end");
    QVERIFY2(run.failure->find(faults()[fault].reported) != std::string::npos, run.failure->c_str());
}

QTEST_MAIN(StormTest)
#include "storm_test.moc"
