// panel.cpp: the bar widget used for the window's left and bottom bars.
#include "panel.h"

#include <QMouseEvent>

TPanel::TPanel(QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Button);
    // Without this fill the parent's background shows through, and the Button role is not painted
    // behind the caption.
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that took the press, so the position can lie outside the
    // bar, even negative.
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}
