// panel.cpp: the bar widget used for the window's left and bottom bars.
#include "panel.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWindow>

namespace {

// A bar with a role of its own is that role, named by its accessible name (its caption,
// or the name its owner gave it); any other stays the label Qt makes of a QLabel.
QAccessibleInterface *panelFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(TPanel::staticMetaObject.className()) || !object
        || !object->isWidgetType())
        return nullptr;
    auto *panel = static_cast<TPanel *>(object);
    if (panel->accessibleRole() == QAccessible::StaticText)
        return nullptr;
    return new QAccessibleWidget(panel, panel->accessibleRole());
}

} // namespace

TPanel::TPanel(QWidget *parent)
    : QLabel(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(panelFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Button);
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
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void TPanel::setCaption(const QString &caption)
{
    // The same line again (each edit shows its status, mostly the same hint) changes
    // nothing on screen, and a screen reader is told of a new name only when there is one.
    if (caption == m_caption)
        return;
    m_caption = caption;
    setAccessibleName(caption);
    fitCaption();
}

void TPanel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fitCaption();
}

void TPanel::paintEvent(QPaintEvent *event)
{
    if (m_fitPending)
        fitCaptionNow();
    QLabel::paintEvent(event);
}

void TPanel::fitCaptionNow()
{
    m_fitPending = false;
    showCaption();
}

void TPanel::fitCaption()
{
    // Fitting measures the caption, and the program's first measurement of any text loads
    // the fonts. Until the window is on screen that is left to its first paint or to the
    // window, which can load the fonts while the window manager maps it.
    const QWindow *handle = window()->windowHandle();
    if (handle && handle->isExposed()) {
        showCaption();
    } else {
        m_fitPending = true;
        update();
    }
}

void TPanel::showCaption()
{
    // QLabel's own rule: a framed label without an explicit indent indents by half an 'x'.
    const int indentPixels = indent() >= 0 ? indent()
        : frameWidth() > 0               ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                         : 0;
    const int room = contentsRect().width() - 2 * margin() - indentPixels;
    setText(fontMetrics().elidedText(m_caption, Qt::ElideRight, qMax(0, room)));
}
