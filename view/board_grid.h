// board_grid.h: the 9x9 board grid widget: cell texts, selection, view, mouse, keys, paint cycle.
#pragma once

#include "board.h"
#include "canvas.h"
#include "draw_state.h"
#include "grid_geometry.h"
#include "key_editing.h"

#include <QFrame>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class QMimeData;

namespace corvane {

// A grid of 9 x 9 equal cells without fixed cells or scroll bars, inside a 2-pixel border
// painted white like the margin. It paints only its thin grid lines, the margin right of
// and below the cells and its border; each cell's face comes from the draw-cell handler. Its one selected cell is moved by the
// mouse, the wheel and the grid's own selection keys, always through the selection steps:
//   1. the select-cell handler runs with the cell to be selected and may refuse it;
//   2. the cell becomes the selected one and the editor mode goes off;
//   3. the view moves just enough to show the cell whole, if it has to;
//   4. the cell left and the cell entered are repainted.
//
// Coordinates: columns aCol and rows aRow are 0..8. Cell sizes and the client size are
// 96-dpi pixels (Qt's logical pixels), as the design gives them; "client" positions and
// rectangles are DEVICE pixels of the area inside the border (contentsRect()), origin at
// its top-left corner, where the cells fall as DeviceGrid places them: at any density the
// board is the 96-dpi board scaled, its lines whole device pixels.
//
// update() is the grid's Invalidate: the whole grid repaints from the event loop.
class BoardGrid : public QFrame {
    Q_OBJECT
public:
    // Runs before every selection, with the cell about to be selected and canSelect true;
    // leaving canSelect false refuses the selection (nothing else happens then).
    using SelectCellHandler = std::function<void(int aCol, int aRow, bool &canSelect)>;
    // Paints one cell into `rect` (client coordinates, the cell without its lines) on the
    // grid's canvas. Called in each repaint for every cell meeting the repainted area.
    using DrawCellHandler = std::function<void(Canvas &canvas, int aCol, int aRow,
                                               const QRect &rect, DrawState state)>;
    // Runs first for every key stroke but Tab and Shift+Tab, with its virtual-key code
    // (key_map.h); the grid applies what it returns (key_editing.h), and a consumed key
    // keeps the grid's own key handling out.
    using KeyDownHandler = std::function<KeyEdit(std::uint16_t key, Qt::KeyboardModifiers shift)>;
    // Runs for each UTF-16 unit of the text a key stroke produces, after the key-down step
    // (Enter gives 13, Backspace 8, Ctrl+Backspace 127, Escape 27); the grid applies what
    // it returns. The grid itself does nothing with characters.
    using KeyPressHandler = std::function<KeyEdit(char16_t key)>;
    // Executes the writes of one key stroke into one cell, in order, once the stroke has
    // been interpreted whole: the grid then repaints once. Without one, the grid edits its
    // board itself (cell_edit.h).
    using EditHandler = std::function<void(GridCell cell, std::span<const CellText> texts)>;

    static constexpr std::uint32_t kGridLineColour = 0xF0F0F0; // 0x00BBGGRR
    static constexpr std::uint32_t kMarginColour = 0xFFFFFF;
    static constexpr int kDragStepMs = 60;
    static constexpr int kWheelNotch = 120; // angleDelta units of one wheel notch

    explicit BoardGrid(QWidget *parent = nullptr);

    // The board whose cell texts the grid shows. The grid starts with a board of its own;
    // setBoard() points it at another one (nullptr: back to its own) and installs that
    // board's cell observer, so each cell write repaints exactly that cell's area. The
    // board must outlive the grid, or not be written after the grid is gone.
    Board &board() { return *m_board; }
    const Board &board() const { return *m_board; }
    void setBoard(Board *board);

    // The Cells accessor: a cell's text as UTF-16.
    QString cells(int aCol, int aRow) const;
    void setCells(int aCol, int aRow, const QString &text);

    // Size of the area inside the border, 96-dpi pixels.
    int clientWidth() const;
    int clientHeight() const;
    // The same in device pixels, and the cell block on them.
    QSize deviceClientSize() const;
    DeviceGrid deviceGrid() const;
    // Width of the heavy lines, device pixels.
    int heavyLineWidth() const;

    // Width (height) of every column (row) in 96-dpi pixels, without its line. The value
    // is not checked; a new one repaints the whole grid. Initially 64 x 24.
    int defaultColWidth() const { return m_colW; }
    void setDefaultColWidth(int pixels);
    int defaultRowHeight() const { return m_rowH; }
    void setDefaultRowHeight(int pixels);

    // The selected cell, (0, 0) at first. Setting the value it has changes nothing; another
    // value in 0..8 selects through the selection steps; values outside 0..8 are ignored.
    int col() const { return m_current.aCol; }
    int row() const { return m_current.aRow; }
    GridCell current() const { return m_current; }
    void setCol(int aCol);
    void setRow(int aRow);

    // First visible column and row. Always 0 unless the client area is too small for nine
    // cells with their lines; then selecting a hidden cell moves the view.
    int leftCol() const { return m_leftCol; }
    int topRow() const { return m_topRow; }

    // Turned on by F2; off at the next selection and when the focus moves to another
    // control of the window (switching to another window leaves it on). No editor ever
    // opens: the flag only tells the draw-cell handler to draw nothing.
    bool editorMode() const { return m_editorMode; }
    void setEditorMode(bool on) { m_editorMode = on; }

    // Takes the focus if the grid is visible, enabled and a tab stop, then moves the view
    // back to column 0 and row 0, repainting if it moved.
    void resetScroll();

    // The cell's rectangle in client coordinates with the present view, without its
    // lines, which start at x = left + width and y = top + height. At 96 dpi it is
    // QRect(left, top, defaultColWidth, defaultRowHeight).
    QRect cellRect(int aCol, int aRow) const;
    // Repaints the cell's area: its rectangle and its lines to the right and below.
    void invalidateCell(int aCol, int aRow);
    // The cell under a client position with the present view; nothing in the margins.
    std::optional<GridCell> cellAtClient(QPoint clientPos) const;
    // A widget position (logical pixels) as a client position (device pixels), and the
    // smallest widget rectangle that covers a client rectangle.
    QPoint toClient(QPointF widgetPos) const;
    QRect toWidget(const QRect &client) const;

    // Keys that edit a cell (isCellEditKey) typed while one of `controls` has the focus
    // do nothing there; the grid takes the focus and handles them as its own, so that a
    // digit typed after a click on a button lands in the selected cell.
    void takeCellEditKeysFrom(std::initializer_list<QWidget *> controls);

    void setSelectCellHandler(SelectCellHandler handler) { m_onSelectCell = std::move(handler); }
    void setDrawCellHandler(DrawCellHandler handler) { m_onDrawCell = std::move(handler); }
    void setKeyDownHandler(KeyDownHandler handler) { m_onKeyDown = std::move(handler); }
    void setKeyPressHandler(KeyPressHandler handler) { m_onKeyPress = std::move(handler); }
    void setEditHandler(EditHandler handler) { m_onEdit = std::move(handler); }

    QSize sizeHint() const override;

signals:
    // Once for each key stroke that wrote cell texts, after its writes were executed and
    // the grid requested its repaint.
    void keyEdited();
    // Text, an image or files dropped on the board, from another program or this one;
    // `data` lasts as long as the call.
    void dataDropped(const QMimeData *data);
    // The middle button pressed and released over the board; it selects no cell.
    void middleClicked();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void installObserver(Board &board);
    void selectCell(int aCol, int aRow);
    // The writes a key stroke asks for, each into the cell selected when it was asked.
    struct StrokeWrites {
        GridCell cell;
        std::vector<CellText> texts;
    };
    // Applies one key step's selection move and keeps its write; returns whether the key
    // was consumed.
    bool apply(const KeyEdit &edit, std::vector<StrokeWrites> &writes);
    void execute(const StrokeWrites &writes);
    void showCurrentCell();
    void clampView();
    void stepTowardPointer();
    QRegion toClient(const QRegion &widgetRegion) const;
    // The pointer's position in the grid, logical pixels, as exact as the window system
    // gives it.
    QPointF pointerPosition(const QMouseEvent &event) const;
    // Where the cell block's corner lies in client coordinates with the present view.
    QPoint viewOrigin(const DeviceGrid &cells) const;
    DrawState drawStateOf(int aCol, int aRow) const;
    void paintCells(Canvas &canvas, const QRegion &region);

    Board m_ownBoard;
    Board *m_board = &m_ownBoard;
    int m_colW = 64;
    int m_rowH = 24;
    GridCell m_current;
    int m_leftCol = 0;
    int m_topRow = 0;
    bool m_editorMode = false;

    bool m_selecting = false; // a left-button drag that began on a cell is under way
    QPoint m_pointer;         // last client position of that drag
    QTimer m_dragTimer;
    int m_wheelDelta = 0; // angleDelta not yet used up by whole notches

    QList<QObject *> m_cellEditKeySources; // see takeCellEditKeysFrom
    CanvasState m_canvasState;
    SelectCellHandler m_onSelectCell;
    DrawCellHandler m_onDrawCell;
    KeyDownHandler m_onKeyDown;
    KeyPressHandler m_onKeyPress;
    EditHandler m_onEdit;
};

} // namespace corvane
