// form_harness.h: the main window as the app tests take it: a new one on an empty board, and its controls by name.
#pragma once

#include "Unit1.h"

#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <memory>

namespace corvane::testing {

// A new main window on an empty board and history. The board session is the module's
// and outlives every window, so each test starts from an empty one.
std::unique_ptr<TForm1> freshForm();

// A control of the main window by its object name ("StringGrid1", "hojo", "Panel1"); a
// name the window does not have ends the test program, naming it.
template <typename T = QWidget>
T *control(TForm1 &form, const char *name)
{
    T *widget = form.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("the main window has no control %s", name);
    return widget;
}

} // namespace corvane::testing
