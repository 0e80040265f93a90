// board_grid_accessible.cpp: Qt accessibility interfaces of the board grid (a table) and its cells.
#include "board_grid_accessible.h"

#include "board_grid.h"
#include "cell_speech.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <array>

namespace corvane {

namespace {

constexpr int kCells = kCellCount;

// One cell, alive as long as its table's interface. It holds no board state: every
// answer is read from the grid when asked. Its text (the Text interface) is its spoken
// value, read-only: screen readers read a table cell's content through that interface and
// fall back to its name ("row 1, column 1") without it. It has no description: Orca
// speaks a description after the text, so a copy of the value there is heard twice.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleTextInterface {
public:
    CellAccessible(BoardGrid *grid, int aCol, int aRow)
        : m_grid(grid)
        , m_col(aCol)
        , m_row(aRow)
    {
    }

    bool isValid() const override { return !m_grid.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_grid ? m_grid->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_grid)
            return {};
        switch (t) {
        case QAccessible::Name:
            return spokenCellPosition(m_col, m_row);
        case QAccessible::Value:
            return shown();
        default:
            return {};
        }
    }
    // Cells are edited with the keyboard only.
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_grid)
            return {};
        const QRect cell = m_grid->toWidget(m_grid->cellRect(m_col, m_row));
        return QRect(m_grid->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!m_grid)
            return st;
        st.selectable = true;
        st.focusable = true;
        st.selected = isSelected();
        st.focused = st.selected && m_grid->hasFocus();
        st.invisible = !m_grid->isVisible() || m_grid->defaultColWidth() <= 0
            || m_grid->defaultRowHeight() <= 0;
        return st;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return nullptr;
    }

    // The text: the spoken value, offsets in UTF-16 code units. Nothing in it can be
    // selected, and the caret stays at its start.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = shown();
        const qsizetype start = std::clamp(qsizetype(startOffset), qsizetype(0), all.size());
        const qsizetype end = endOffset < 0 ? all.size() : std::clamp(qsizetype(endOffset), start, all.size());
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(shown().size()); }
    // The value is spoken, not drawn letter by letter: every character is the whole cell.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &point) const override { return rect().contains(point) ? 0 : -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    bool isSelected() const override
    {
        return m_grid && m_grid->col() == m_col && m_grid->row() == m_row;
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_col; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QString shown() const
    {
        return m_grid ? spokenCellValue(m_grid->board(), m_col, m_row) : QString();
    }

    QPointer<BoardGrid> m_grid;
    int m_col;
    int m_row;
};

// The grid as a table. Its cell interfaces are made when first asked for, registered with
// Qt's cache so that events can name them, and deleted with it.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(BoardGrid *grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {
        for (int index = 0; index < kCells; ++index)
            m_told[static_cast<std::size_t>(index)] = spokenValueAt(index);
    }

    ~GridAccessible() override
    {
        for (const QAccessible::Id id : m_cellIds) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    BoardGrid *grid() const { return static_cast<BoardGrid *>(widget()); }

    // A cell was written: its text changed from what clients were last told to what it
    // shows now. Sent even when the two are equal, so that a digit typed behind
    // candidates is answered with the candidates that still show.
    void cellWritten(int aCol, int aRow)
    {
        const int index = accessibleCellIndex(aCol, aRow);
        QString &told = m_told[static_cast<std::size_t>(index)];
        const QString now = spokenValueAt(index);
        QAccessibleTextUpdateEvent text(grid(), 0, told, now);
        text.setChild(index);
        QAccessible::updateAccessibility(&text);
        told = now;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QCoreApplication::translate("corvane::BoardGrid", "Sudoku board");
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return kCells; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= kCells)
            return nullptr;
        QAccessible::Id &id = m_cellIds[static_cast<std::size_t>(index)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new CellAccessible(grid(), index % kBoardSize,
                                   index / kBoardSize));
        }
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
        if (!cell || cell->table() != this)
            return -1;
        return accessibleCellIndex(cell->columnIndex(), cell->rowIndex());
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const auto cell = grid()->cellAtClient(grid()->toClient(grid()->mapFromGlobal(QPointF(x, y))));
        return cell ? cellAt(cell->aRow, cell->aCol) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        if (!grid()->hasFocus())
            return nullptr;
        return cellAt(grid()->row(), grid()->col());
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The table: nine rows and nine columns, the selected cell its only selection.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (!isOnBoard(column, row))
            return nullptr;
        return child(accessibleCellIndex(column, row));
    }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        return {cellAt(grid()->row(), grid()->col())};
    }
    QString columnDescription(int column) const override
    {
        return QCoreApplication::translate("corvane::BoardGrid", "column %1").arg(column + 1);
    }
    QString rowDescription(int row) const override
    {
        return QCoreApplication::translate("corvane::BoardGrid", "row %1").arg(row + 1);
    }
    int columnCount() const override { return kBoardSize; }
    int rowCount() const override { return kBoardSize; }
    // A single cell is never a whole row or column, and only the board's own keys and
    // mouse move the selection.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    QString spokenValueAt(int index) const
    {
        return spokenCellValue(grid()->board(), index % kBoardSize, index / kBoardSize);
    }

    mutable std::array<QAccessible::Id, kCells> m_cellIds{};
    // Each cell's text as clients last learnt it: what the grid showed when this interface
    // was made, then the text of the latest change event.
    std::array<QString, kCells> m_told;
};

QAccessibleInterface *boardGridFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(BoardGrid::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new GridAccessible(static_cast<BoardGrid *>(object));
    return nullptr;
}

} // namespace

void installBoardGridAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(boardGridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceSelectedCell(BoardGrid &grid)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&grid, grid.hasFocus() ? QAccessible::Focus : QAccessible::Selection);
    event.setChild(accessibleCellIndex(grid.col(), grid.row()));
    QAccessible::updateAccessibility(&event);
}

void announceCellValue(BoardGrid &grid, int aCol, int aRow)
{
    if (!QAccessible::isActive())
        return;
    // A value-change event would not do: the AT-SPI bridge forwards those only for
    // objects with a numeric value, and warns on stderr about every other one.
    if (auto *table = dynamic_cast<GridAccessible *>(QAccessible::queryAccessibleInterface(&grid)))
        table->cellWritten(aCol, aRow);
}

} // namespace corvane
