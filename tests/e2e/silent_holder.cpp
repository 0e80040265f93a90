// silent_holder.cpp: takes a selection (CLIPBOARD, or the one named) and never answers a request for it, as a hung program holding the clipboard.
#include <X11/Xlib.h>

#include <unistd.h>

int main(int argc, char **argv)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(display, argc > 1 ? argv[1] : "CLIPBOARD", False);
    XSetSelectionOwner(display, selection, window, CurrentTime);
    if (XGetSelectionOwner(display, selection) != window)
        return 3;
    XFlush(display);
    // The requests queue up unread until the test ends the program.
    for (;;)
        pause();
}
