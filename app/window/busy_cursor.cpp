// busy_cursor.cpp: override-cursor guard used around the candidate pass.
#include "busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace corvane {

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace corvane
