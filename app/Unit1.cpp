// Unit1.cpp: the main window's construction and its command handlers.
#include "Unit1.h"

#include "busy_cursor.h"
#include "candidate_pass.h"

#include <QPushButton>
#include <QVBoxLayout>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Corvane"));

    hojo = new QPushButton(QStringLiteral("GET"), this);
    Button5 = new QPushButton(QStringLiteral("CLR"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hojo);
    layout->addWidget(Button5);

    connect(hojo, &QPushButton::clicked, this, &TForm1::hojoClick);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
}

void TForm1::hojoClick()
{
    const corvane::BusyCursor busy;
    corvane::runCandidatePass(m_board);
    update();
}

void TForm1::ClearGrid()
{
    m_board.clearGrid();
    update();
}

void TForm1::Button5Click()
{
    ClearGrid();
    m_board.clearMarks();
}
