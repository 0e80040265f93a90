// Unit1.h: TForm1, Corvane's main window; it builds the controls and wires each event to the layer that owns it.
#pragma once

#include "board.h"
#include "board_session.h"
#include "compositor_repaint.h"
#include "draw_state.h"
#include "font_warm_up.h"
#include "key_editing.h"
#include "status_line.h"
#include "window_placement.h"

#include <QClipboard>
#include <QKeySequence>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class QMimeData;
class QPushButton;
class TPanel;

namespace corvane {
class BoardGrid;
class Canvas;
class ClipboardRead;
class PictureRead;
struct PictureInput;
struct PictureReading;
class ScreenshotPortal;
} // namespace corvane

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // The board's stores: the cell texts, `atai` and `mon`, with their undo history. They
    // belong to the unit, not to the window, and outlive it and its grid; every command
    // changes them through the session.
    static corvane::Board &board();
    static corvane::BoardSession &session();

    // The cell size of the board, 96-dpi pixels, as the last resize computed it.
    int colW() const { return m_colW; }
    int rowH() const { return m_rowH; }

    // The window's outer rectangle (frame and title bar included), device pixels.
    corvane::OuterSize outerSize() const;
    QPoint outerTopLeft() const;

    void FormCreate();
    void FormShow();
    void FormResize();

    void setVisible(bool visible) override;
    // The window measures no text before it is first shown; there it runs `wait` once, so
    // that font set-up started elsewhere is complete before Qt's own begins.
    void setFontSetUpWait(std::function<void()> wait) { m_fonts.setWarmUpWait(std::move(wait)); }

    void StringGrid1SelectCell(int ACol, int ARow, bool &CanSelect);
    void ResetGridScroll();
    void StringGrid1DrawCell(corvane::Canvas &canvas, int ACol, int ARow, const QRect &Rect,
                             corvane::DrawState State);
    // The key steps: the board's edit rules for the selected cell; the grid applies the
    // selection move and the repaint they ask for.
    corvane::KeyEdit StringGrid1KeyDown(std::uint16_t Key, Qt::KeyboardModifiers Shift);
    corvane::KeyEdit StringGrid1KeyPress(char16_t Key);

    void hojoClick();    // GET: one layer of the candidate pass
    void Button5Click(); // CLR: ClearGrid, then every given mark cleared
    void Button1Click();  // ↑
    void Button3Click();  // ↑↑
    void BitBtn22Click(); // END

    void Panel1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void Panel1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);

    // Beyond the design, on shortcuts the design leaves without effect: Ctrl+V and
    // Shift+Insert paste a puzzle (as does text dropped on the board), Ctrl+C copies it as
    // one line, Ctrl+Shift+C with its candidates, Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
    // redo; the middle button on the board, which only takes the focus in the design,
    // pastes the selection. A paste, like typing, GET and CLR, is one step of the history.
    // The clipboard is read without stopping the window (see ClipboardRead): the paste
    // happens when the text has come.
    void PasteFromClipboard();
    void PasteSelection();
    void CopyPuzzle();
    void CopyCandidates();
    void UndoStep();
    void RedoStep();
    // A puzzle read from a picture, as one step like a paste (form_picture.cpp): the
    // clipboard's image where its text holds no puzzle, text or an image dropped on the
    // board, and with Ctrl+R the screen beside the window (X11), or the desktop's
    // screenshot through its portal (Wayland, or X11 where the screen has no pixels).
    void DropData(const QMimeData *data);
    void ReadScreen();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void layOutControls();
    void setGridCellExtents(int colW, int rowH);
    // Repaints the whole board after a command, out of the grid's editor mode.
    void showBoard();
    void showStatus(corvane::StatusEvent event);
    // Executes one key stroke's writes into a cell: one step of the history.
    void keyStrokeEdited(corvane::GridCell cell, std::span<const corvane::CellText> texts);
    // The status of an undo or a redo: what it did again, or that nothing was left.
    void showStepAgain(const corvane::CommandResult &result, corvane::StatusEvent::Kind done,
                       corvane::StatusEvent::Kind nothing);
    void addShortcut(std::initializer_list<QKeySequence> keys, void (TForm1::*command)());
    void readForPaste(QClipboard::Mode mode);
    void pasteText(const QString &text, bool fromSelection);
    // Starts reading the picture in `data` and returns true where it holds one.
    bool readPictureIn(const QMimeData *data);
    // Starts reading `input` (fromScreen: the screen beside the window); one undoable load.
    void readPicture(corvane::PictureInput input, bool fromScreen);
    void pictureRead(const corvane::PictureReading &reading, bool fromScreen);
    // The desktop's screenshot through its portal, read as the screen beside the window.
    void askPortal();

    TPanel *Panel1 = nullptr;
    TPanel *Panel2 = nullptr;
    corvane::BoardGrid *StringGrid1 = nullptr;
    corvane::ClipboardRead *m_clipboardRead = nullptr;
    corvane::PictureRead *m_pictureRead = nullptr;
    corvane::ScreenshotPortal *m_portal = nullptr; // made on first use: only where the screen cannot be read
    QPushButton *hojo = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *BitBtn22 = nullptr;

    int m_colW = -1;
    int m_rowH = -1;
    bool m_shown = false;
    corvane::WindowPlacement m_placement;
    corvane::FirstShowFonts m_fonts;
    corvane::CompositorRepaint m_compositorRepaint;
};

extern TForm1 *Form1;
// Point size of the board's candidate print; set once by FormCreate.
extern int CandidateFontSize;
// The window's start-up scale from the virtual-screen height: 1.0, 1.3 or 1.5.
extern double RITU;
