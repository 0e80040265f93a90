// panel.h: TPanel, a bar with a raised one-pixel bevel, an optional caption and mouse-button events.
#pragma once

#include <QAccessible>
#include <QLabel>

class TPanel : public QLabel {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    // The bar's one-line caption. It is shown whole when it fits, else cut at the right
    // with an ellipsis; screen readers get it whole.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // Fits the caption to the bar now, whether or not its window is on screen yet.
    void fitCaptionNow();

    // What the bar is to a screen reader; a label (Qt's own for QLabel) unless set. Set it
    // before the caption or an accessible name: Qt makes the bar's accessible interface
    // once, at the first accessibility event about it.
    QAccessible::Role accessibleRole() const { return m_accessibleRole; }
    void setAccessibleRole(QAccessible::Role role) { m_accessibleRole = role; }

signals:
    // Any mouse button pressed (released) over the bar; pos is in the bar's coordinates.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitCaption();
    void showCaption();

    QString m_caption;
    // The caption still has to be fitted to the bar; done when it is first painted.
    bool m_fitPending = false;
    QAccessible::Role m_accessibleRole = QAccessible::StaticText;
};
