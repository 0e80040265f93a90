// main.cpp: Corvane's entry point.
#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));

    TForm1 form;
    form.show();
    QApplication::exec();
    return 0;
}
