// bare_window.cpp: the floor for the window benchmarks: an empty Qt Widgets window of a given client size.
#include <QApplication>
#include <QWidget>

#include <cstdlib>

// Usage: bare_qt_window WIDTH HEIGHT (client size in pixels; 579 x 430 without arguments).
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int width = argc > 2 ? std::atoi(argv[1]) : 579;
    const int height = argc > 2 ? std::atoi(argv[2]) : 430;
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(width, height);
    window.show();
    return QApplication::exec();
}
