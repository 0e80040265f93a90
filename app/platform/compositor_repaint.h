// compositor_repaint.h: one more paint of the whole window after its first map under a compositing window manager.
#pragma once

#include <QTimer>

class QWidget;

namespace corvane {

// Why: mutter 43 on X11 can keep showing a newly mapped window as it was before the
// program's first paint (black), until the program paints again. It draws its frame,
// which reports damage over the whole frame window, copies the window's pixmap for the
// next screen update, and only at the update after that clears the damage. A paint of
// the program's that lands between the copy and the clear lies inside damage already
// reported, so the X server sends no new report, and the clear then drops it: the
// screen keeps the black copy. With software rendering (llvmpipe, as in virtual
// machines without 3D) each screen update takes a quarter of a second on a loaded
// two-core machine, and one start in five to twenty lost its first paint so.
//
// So once the window manager's start-up updates of a newly mapped window are over, the
// whole window is painted once more; that damage reaches the compositor as a new report.
// Nothing is done where no compositing manager runs, or off X11.
class CompositorRepaint {
public:
    explicit CompositorRepaint(QWidget &window);

    // A native event of the window ("xcb_generic_event_t" on X11); its first map starts
    // the wait.
    void nativeEvent(const void *message);

private:
    QWidget &m_window;
    QTimer m_repaint;
    bool m_mapped = false;
};

} // namespace corvane
