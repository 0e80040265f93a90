// bare_window.cpp: the floor for the window benchmarks: an empty Qt Widgets window of a given client size.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdlib>

// Usage: bare_qt_window WIDTH HEIGHT [text]  (client size in pixels; 579 x 430 without
// arguments). With "text" the window shows one line of text, so that the font set-up any
// window with text pays (fontconfig's configuration and caches) is part of the floor.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int width = argc > 2 ? std::atoi(argv[1]) : 579;
    const int height = argc > 2 ? std::atoi(argv[2]) : 430;
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(width, height);
    if (argc > 3 && QString::fromLatin1(argv[3]) == QLatin1String("text"))
        (new QLabel(QStringLiteral("Corvane"), &window))->move(10, 10);
    window.show();
    return QApplication::exec();
}
