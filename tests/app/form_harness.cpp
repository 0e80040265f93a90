// form_harness.cpp: a new main window on an empty board session.
#include "form_harness.h"

namespace corvane::testing {

std::unique_ptr<TForm1> freshForm()
{
    // The window first: it puts its own observers on the module's board, so that the reset
    // reaches the window and no observer an earlier test left there.
    auto form = std::make_unique<TForm1>();
    TForm1::session().reset();
    return form;
}

} // namespace corvane::testing
