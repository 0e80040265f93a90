// busy_cursor.h: the application-wide wait cursor for the length of one scope.
#pragma once

namespace corvane {

// Shows Qt::WaitCursor over all of the program's windows from construction and restores
// the previous cursor in the destructor, so that an exception leaving the scope cannot
// leave the busy cursor behind.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace corvane
