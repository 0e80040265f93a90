// Unit1.h: TForm1, Corvane's main window; it builds the controls and wires each event to the layer that owns it.
#pragma once

#include "board.h"

#include <QWidget>

class QPushButton;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    corvane::Board &board() { return m_board; }

    void hojoClick();    // GET: one layer of the candidate pass
    void Button5Click(); // CLR
    void ClearGrid();

private:
    corvane::Board m_board;
    QPushButton *hojo = nullptr;
    QPushButton *Button5 = nullptr;
};

extern TForm1 *Form1;
