// grid_harness.h: a shown window holding a board grid and a button, wired like the main window.
#pragma once

#include "board_grid.h"

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <QtTest/QtTest>

#include <vector>

namespace corvane::testing {

// Cell sizes as the main window sets them from the grid's client area.
void fitCells(BoardGrid &grid);

// The board's key rules on the grid's own board, as the main window wires them.
void wireKeyEditing(BoardGrid &grid);

// A top-level window with the grid at its top-left and a button right of it (next in the
// tab order). The grid paints with the cell painter (candidate print of 10 points), logs
// every select-cell event and every cell it is asked to draw.
class GridHarness {
public:
    explicit GridHarness(QSize client = {441, 402});

    BoardGrid &grid() { return *m_grid; }
    QPushButton &button() { return *m_button; }
    QWidget &window() { return m_window; }

    std::vector<GridCell> selectEvents;
    std::vector<GridCell> drawnCells;
    bool allowSelection = true;

    // Widget position of a client position of the grid.
    QPoint at(int x, int y) const;
    // Widget position of the middle of a cell.
    QPoint centreOf(int aCol, int aRow) const;
    // Lets pending repaints happen and returns what is on screen inside the grid's border,
    // in client coordinates (pixels that no paint has touched are kept, as on screen).
    QImage screen();
    // Lets pending repaints happen, then forgets the draw log.
    void settle();

private:
    QWidget m_window;
    BoardGrid *m_grid;
    QPushButton *m_button;
};

void sendMouse(QWidget &widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons);

} // namespace corvane::testing
