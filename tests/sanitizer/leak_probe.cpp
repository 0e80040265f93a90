// leak_probe.cpp: a Qt window that loses a block in its paint handler, to show that leak suppressions spare our own code.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// Holding the block here until the end keeps the compiler from leaving the allocation out.
void *volatile g_lost = nullptr;

class LeakingWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        // Deep inside Qt's paint cycle, as every handler of the program runs: a leak here
        // has Qt frames under it, and a suppression matched by any Qt frame would hide it.
        if (!g_lost)
            g_lost = new int[64]{};
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    LeakingWidget widget;
    widget.resize(40, 40);
    widget.show();
    const int code = QApplication::exec();
    g_lost = nullptr;
    return code;
}
