// board_grid.cpp: the grid's cell texts, selection steps, view, mouse, wheel and key routing.
#include "board_grid.h"

#include "board_grid_accessible.h"
#include "cell_edit.h"
#include "grid_keys.h"
#include "key_map.h"

#include <QAccessible>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace corvane {

BoardGrid::BoardGrid(QWidget *parent)
    : QFrame(parent)
{
    // A Windows-style panel is always 2 pixels wide on each side: the client area lies
    // inside it. The paint cycle draws it flat.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // Cells that the draw-cell handler leaves alone keep the pixels they had.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_dragTimer.setInterval(kDragStepMs);
    connect(&m_dragTimer, &QTimer::timeout, this, &BoardGrid::stepTowardPointer);
    installObserver(m_ownBoard);
    installBoardGridAccessibility();
    setAcceptDrops(true);
}

void BoardGrid::installObserver(Board &board)
{
    // The guard keeps a board that outlives the grid from reaching a deleted widget.
    board.setCellObserver([grid = QPointer<BoardGrid>(this)](int aCol, int aRow) {
        if (grid) {
            grid->invalidateCell(aCol, aRow);
            announceCellValue(*grid, aCol, aRow);
        }
    });
}

void BoardGrid::setBoard(Board *board)
{
    Board *next = board ? board : &m_ownBoard;
    if (next == m_board)
        return;
    m_board->setCellObserver({});
    m_board = next;
    installObserver(*m_board);
    update();
}

QString BoardGrid::cells(int aCol, int aRow) const
{
    return QString::fromStdU16String(m_board->cell(aCol, aRow));
}

void BoardGrid::setCells(int aCol, int aRow, const QString &text)
{
    m_board->setCell(aCol, aRow, text.toStdU16String());
}

int BoardGrid::clientWidth() const
{
    return contentsRect().width();
}

int BoardGrid::clientHeight() const
{
    return contentsRect().height();
}

QSize BoardGrid::deviceClientSize() const
{
    const double ratio = devicePixelRatioF();
    return {qFloor(contentsRect().width() * ratio), qFloor(contentsRect().height() * ratio)};
}

DeviceGrid BoardGrid::deviceGrid() const
{
    return DeviceGrid(m_colW, m_rowH, devicePixelRatioF());
}

QPoint BoardGrid::viewOrigin(const DeviceGrid &cells) const
{
    return {-cells.colStart(m_leftCol), -cells.rowStart(m_topRow)};
}

void BoardGrid::setDefaultColWidth(int pixels)
{
    m_colW = pixels;
    clampView();
    update();
}

void BoardGrid::setDefaultRowHeight(int pixels)
{
    m_rowH = pixels;
    clampView();
    update();
}

void BoardGrid::setCol(int aCol)
{
    if (aCol == m_current.aCol || aCol < 0 || aCol >= kBoardSize)
        return;
    selectCell(aCol, m_current.aRow);
}

void BoardGrid::setRow(int aRow)
{
    if (aRow == m_current.aRow || aRow < 0 || aRow >= kBoardSize)
        return;
    selectCell(m_current.aCol, aRow);
}

void BoardGrid::resetScroll()
{
    if (isVisible() && isEnabled() && (focusPolicy() & Qt::TabFocus))
        setFocus(Qt::OtherFocusReason);
    if (m_leftCol != 0 || m_topRow != 0) {
        m_leftCol = 0;
        m_topRow = 0;
        update();
    }
}

QRect BoardGrid::cellRect(int aCol, int aRow) const
{
    const DeviceGrid cells = deviceGrid();
    const CellRect r = cells.cellRect(aCol, aRow);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top).translated(viewOrigin(cells));
}

int BoardGrid::heavyLineWidth() const
{
    return deviceGrid().heavyLine();
}

void BoardGrid::invalidateCell(int aCol, int aRow)
{
    if (m_colW + 1 <= 0 || m_rowH + 1 <= 0)
        return;
    const int line = deviceGrid().thinLine();
    update(toWidget(cellRect(aCol, aRow).adjusted(0, 0, line, line)));
}

QSize BoardGrid::sizeHint() const
{
    const int border = 2 * frameWidth();
    return {blockExtent(m_colW) + border, blockExtent(m_rowH) + border};
}

void BoardGrid::selectCell(int aCol, int aRow)
{
    bool canSelect = true;
    if (m_onSelectCell)
        m_onSelectCell(aCol, aRow, canSelect);
    if (!canSelect)
        return;
    const GridCell previous = m_current;
    m_current = {aCol, aRow};
    m_editorMode = false;
    showCurrentCell();
    invalidateCell(previous.aCol, previous.aRow);
    invalidateCell(aCol, aRow);
    announceSelectedCell(*this);
}

void BoardGrid::showCurrentCell()
{
    const int left = firstVisibleToShow(m_current.aCol, m_leftCol, clientWidth(), m_colW);
    const int top = firstVisibleToShow(m_current.aRow, m_topRow, clientHeight(), m_rowH);
    if (left != m_leftCol || top != m_topRow) {
        m_leftCol = left;
        m_topRow = top;
        update();
    }
}

void BoardGrid::clampView()
{
    m_leftCol = std::clamp(m_leftCol, 0, maxFirstVisible(clientWidth(), m_colW));
    m_topRow = std::clamp(m_topRow, 0, maxFirstVisible(clientHeight(), m_rowH));
}

QPoint BoardGrid::toClient(QPointF widgetPos) const
{
    const QPointF client = (widgetPos - contentsRect().topLeft()) * devicePixelRatioF();
    return {qFloor(client.x()), qFloor(client.y())};
}

QPointF BoardGrid::pointerPosition(const QMouseEvent &event) const
{
    // Qt hands a widget the pointer's position rounded to whole 96-dpi pixels: at a
    // fractional ratio up to half of one off, which near a cell's edge is the next
    // cell's device pixel. The position in the window is exact (whole device pixels over
    // the ratio), and so is the grid's place in the window. An event made by hand may
    // carry no position in the window; its own position is taken then.
    const QPointF exact = event.scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    const QPointF rounding = exact - event.position();
    return std::abs(rounding.x()) <= 0.5 && std::abs(rounding.y()) <= 0.5 ? exact
                                                                          : event.position();
}

QRect BoardGrid::toWidget(const QRect &client) const
{
    // The smallest logical rectangle that covers every device pixel of `client`.
    const double ratio = devicePixelRatioF();
    const QPoint origin = contentsRect().topLeft();
    const int left = qFloor(client.left() / ratio);
    const int top = qFloor(client.top() / ratio);
    const int right = qCeil((client.left() + client.width()) / ratio);
    const int bottom = qCeil((client.top() + client.height()) / ratio);
    return QRect(left, top, right - left, bottom - top).translated(origin);
}

QRegion BoardGrid::toClient(const QRegion &widgetRegion) const
{
    const double ratio = devicePixelRatioF();
    const QPoint origin = contentsRect().topLeft();
    if (ratio == 1.0)
        return widgetRegion.translated(-origin);
    QRegion client;
    for (const QRect &r : widgetRegion) {
        const QRect local = r.translated(-origin);
        const int left = qFloor(local.left() * ratio);
        const int top = qFloor(local.top() * ratio);
        const int right = qCeil((local.left() + local.width()) * ratio);
        const int bottom = qCeil((local.top() + local.height()) * ratio);
        client += QRect(left, top, right - left, bottom - top);
    }
    return client;
}

std::optional<GridCell> BoardGrid::cellAtClient(QPoint clientPos) const
{
    const QSize client = deviceClientSize();
    if (clientPos.x() < 0 || clientPos.y() < 0 || clientPos.x() >= client.width()
        || clientPos.y() >= client.height())
        return std::nullopt;
    const DeviceGrid cells = deviceGrid();
    const QPoint inBlock = clientPos - viewOrigin(cells);
    const auto aCol = cells.colAt(inBlock.x());
    const auto aRow = cells.rowAt(inBlock.y());
    if (!aCol || !aRow)
        return std::nullopt;
    return GridCell{*aCol, *aRow};
}

DrawState BoardGrid::drawStateOf(int aCol, int aRow) const
{
    const bool selected = GridCell{aCol, aRow} == m_current;
    return {selected, selected && hasFocus() && isActiveWindow()};
}

void BoardGrid::resizeEvent(QResizeEvent *event)
{
    clampView();
    QFrame::resizeEvent(event);
}

void BoardGrid::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = toClient(pointerPosition(*event));
    const auto cell = cellAtClient(pos);
    if (!cell)
        return;
    selectCell(cell->aCol, cell->aRow);
    m_selecting = true;
    m_pointer = pos;
    m_dragTimer.start();
}

void BoardGrid::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    m_pointer = toClient(pointerPosition(*event));
    const auto cell = cellAtClient(m_pointer);
    if (cell && *cell != m_current)
        selectCell(cell->aCol, cell->aRow);
}

void BoardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        m_selecting = false;
        m_dragTimer.stop();
    }
    // Released elsewhere, the click is taken back, as with a button.
    if (event->button() == Qt::MiddleButton && rect().contains(event->position().toPoint()))
        emit middleClicked();
}

void BoardGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press of the double click has selected the cell already.
    event->accept();
}

void BoardGrid::stepTowardPointer()
{
    if (!m_selecting)
        return;
    // Right of (below) the last fully visible column (row) counts as beyond the cells.
    const int fitCols = std::min(fullyVisibleCount(clientWidth(), m_colW), kBoardSize - m_leftCol);
    const int fitRows = std::min(fullyVisibleCount(clientHeight(), m_rowH), kBoardSize - m_topRow);
    const DeviceGrid cells = deviceGrid();
    const int right = cells.colStart(m_leftCol + fitCols) - cells.colStart(m_leftCol);
    const int bottom = cells.rowStart(m_topRow + fitRows) - cells.rowStart(m_topRow);
    const int dx = m_pointer.x() < 0 ? -1 : (m_pointer.x() >= right ? 1 : 0);
    const int dy = m_pointer.y() < 0 ? -1 : (m_pointer.y() >= bottom ? 1 : 0);
    const GridCell target{std::clamp(m_current.aCol + dx, 0, kLastIndex),
                          std::clamp(m_current.aRow + dy, 0, kLastIndex)};
    if (target != m_current)
        selectCell(target.aCol, target.aRow);
}

void BoardGrid::wheelEvent(QWheelEvent *event)
{
    event->accept();
    m_wheelDelta += event->angleDelta().y();
    for (; m_wheelDelta >= kWheelNotch; m_wheelDelta -= kWheelNotch) {
        if (row() > 0)
            setRow(row() - 1);
    }
    for (; m_wheelDelta <= -kWheelNotch; m_wheelDelta += kWheelNotch) {
        if (row() < kLastIndex)
            setRow(row() + 1);
    }
}

void BoardGrid::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int qtKey = event->key();
    // Tab and Shift+Tab belong to the window's focus chain, never to the board.
    if ((qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
        && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }
    event->accept();

    // Interpreted whole first: the selection moves as each step asks, the writes wait.
    std::vector<StrokeWrites> writes;
    const std::uint16_t key = virtualKeyFor(qtKey, modifiers);
    const bool consumed = m_onKeyDown && apply(m_onKeyDown(key, modifiers), writes);
    if (key != 0 && !consumed) {
        const GridKeyEffect effect =
            gridKeyEffect(key, modifiers.testFlag(Qt::ControlModifier), m_current);
        if (effect.kind == GridKeyEffect::Kind::Select)
            selectCell(effect.target.aCol, effect.target.aRow);
        else if (effect.kind == GridKeyEffect::Kind::EditorMode)
            m_editorMode = true;
    }

    const QString text = keyCharacters(qtKey, modifiers, event->text());
    for (const QChar unit : text) {
        if (m_onKeyPress)
            apply(m_onKeyPress(unit.unicode()), writes);
    }
    // Then executed once, and the whole grid repainted once, however many steps wrote.
    if (!writes.empty()) {
        for (const StrokeWrites &cellWrites : writes)
            execute(cellWrites);
        update();
        emit keyEdited();
    }
}

void BoardGrid::takeCellEditKeysFrom(std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls) {
        control->installEventFilter(this);
        m_cellEditKeySources.append(control);
        // A control that goes first must not be looked up again.
        connect(control, &QObject::destroyed, this,
                [this](QObject *gone) { m_cellEditKeySources.removeAll(gone); });
    }
}

bool BoardGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_cellEditKeySources.contains(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isCellEditKey(key->key(), key->modifiers(), key->text()) && isEnabled()) {
            setFocus(Qt::OtherFocusReason);
            keyPressEvent(key);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool BoardGrid::apply(const KeyEdit &edit, std::vector<StrokeWrites> &writes)
{
    if (edit.write) {
        if (writes.empty() || writes.back().cell != m_current)
            writes.push_back({m_current, {}});
        writes.back().texts.push_back(*edit.write);
    }
    if (edit.select && *edit.select != m_current)
        selectCell(edit.select->aCol, edit.select->aRow);
    return edit.consumed;
}

void BoardGrid::execute(const StrokeWrites &writes)
{
    if (m_onEdit) {
        m_onEdit(writes.cell, writes.texts);
        return;
    }
    for (const CellText &text : writes.texts)
        editCell(*m_board, writes.cell.aCol, writes.cell.aRow, text);
}

void BoardGrid::focusInEvent(QFocusEvent *)
{
    // Only the current cell repaints; its look does not change.
    invalidateCell(m_current.aCol, m_current.aRow);
    // Qt announces the grid itself as focused only after this handler returns; the cell
    // is announced after that, so that a screen reader ends on the cell.
    if (QAccessible::isActive()) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                announceSelectedCell(*this);
        });
    }
}

void BoardGrid::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_editorMode = false;
    invalidateCell(m_current.aCol, m_current.aRow);
}

namespace {

// What a drop on the board may hold a puzzle in: text, an image, or a file. An image
// offered only as encoded data (image/png) is one too: Qt counts only its own image type.
bool mayHoldPuzzle(const QMimeData *data)
{
    if (data->hasText() || data->hasHtml() || data->hasImage() || data->hasUrls())
        return true;
    const QStringList formats = data->formats();
    return std::any_of(formats.begin(), formats.end(),
                       [](const QString &format) { return format.startsWith(QLatin1String("image/")); });
}

} // namespace

void BoardGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (mayHoldPuzzle(event->mimeData()))
        event->acceptProposedAction();
}

void BoardGrid::dropEvent(QDropEvent *event)
{
    if (!mayHoldPuzzle(event->mimeData()))
        return;
    event->acceptProposedAction();
    emit dataDropped(event->mimeData());
}

bool BoardGrid::event(QEvent *event)
{
    // The base class repaints the whole widget when the window is (de)activated and the
    // palette differs between the two states; the grid repaints only its current cell.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        invalidateCell(m_current.aCol, m_current.aRow);
        return true;
    }
    return QFrame::event(event);
}

} // namespace corvane
