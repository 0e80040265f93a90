// panel.h: TPanel, a bar with a raised one-pixel bevel, an optional caption and mouse-button events.
#pragma once

#include <QLabel>

class TPanel : public QLabel {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

signals:
    // Any mouse button pressed (released) over the bar; pos is in the bar's coordinates.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
