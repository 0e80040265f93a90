// grid_harness.cpp: the window, wiring and screen capture shared by the widget tests.
#include "grid_harness.h"

#include "cell_painter.h"
#include "grid_geometry.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace corvane::testing {

// With the harness's default client of 441 x 402 this gives the cells of 47 x 43 that the paint
// tests take their pixel positions from.
void fitCells(BoardGrid &grid)
{
    grid.setDefaultColWidth(cellExtentFor(grid.clientWidth()));
    grid.setDefaultRowHeight(cellExtentFor(grid.clientHeight()));
}

void wireKeyEditing(BoardGrid &grid)
{
    // The handler asks for the current cell at each key, so a key acts on whatever is selected at
    // that moment, not on the cell selected when it was wired.
    grid.setKeyDownHandler([&grid](std::uint16_t key, Qt::KeyboardModifiers) {
        return boardKeyDown(grid.current(), key);
    });
    grid.setKeyPressHandler(
        [](char16_t key) { return boardKeyPress(key); });
}

GridHarness::GridHarness(QSize client)
    : m_grid(new BoardGrid(&m_window))
    , m_button(new QPushButton(QStringLiteral("GET"), &m_window))
{
    // The border is counted on both sides, so that the contents rectangle, not the outer widget,
    // gets the size asked for.
    const int border = 2 * m_grid->frameWidth();
    m_grid->setGeometry(0, 0, client.width() + border, client.height() + border);
    m_button->setGeometry(client.width() + border + 4, 0, 60, 24);
    // The floor of 30 keeps the 24-pixel button inside the window even for a client of height 0.
    m_window.resize(client.width() + border + 70, std::max(client.height() + border, 30));
    fitCells(*m_grid);

    m_grid->setSelectCellHandler([this](int aCol, int aRow, bool &canSelect) {
        selectEvents.push_back({aCol, aRow});
        // Read at each event, so a test can switch refusal on or off midway; the refused attempt
        // is still logged.
        canSelect = allowSelection;
    });
    m_grid->setDrawCellHandler(
        [this](Canvas &canvas, int aCol, int aRow, const QRect &rect, DrawState state) {
            drawnCells.push_back({aCol, aRow});
            paintCell(canvas, cellPaintInputOf(*m_grid, 10), aCol, aRow, rect, state);
        });

    m_window.show();
    m_window.activateWindow();
    // Focus takes effect only in an active window. A failure is only warned about, and the test
    // goes on.
    if (!QTest::qWaitForWindowActive(&m_window))
        qWarning("grid harness: window did not become active");
    m_grid->setFocus();
    // Drops the cells logged by the first paint, so tests start with an empty draw log.
    settle();
}

QPoint GridHarness::at(int x, int y) const
{
    return m_grid->contentsRect().topLeft() + QPoint(x, y);
}

QPoint GridHarness::centreOf(int aCol, int aRow) const
{
    const QRect cell = m_grid->cellRect(aCol, aRow);
    return at(cell.x() + cell.width() / 2, cell.y() + cell.height() / 2);
}

QImage GridHarness::screen()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QPixmap shot = m_window.screen()->grabWindow(m_window.winId());
    const QRect client(m_grid->mapTo(&m_window, m_grid->contentsRect().topLeft()),
                       m_grid->contentsRect().size());
    // QImage::copy takes a null rectangle as the whole image, so a 0 x 0 client would otherwise
    // return the entire window.
    if (client.isEmpty())
        return QImage();
    return shot.toImage().copy(client).convertToFormat(QImage::Format_RGB32);
}

void GridHarness::settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    drawnCells.clear();
}

void sendMouse(QWidget &widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget.mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    // Delivered directly, not queued: the widget's handlers have run by the time this returns.
    QApplication::sendEvent(&widget, &event);
}

} // namespace corvane::testing
