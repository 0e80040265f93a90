// selection_holder.cpp: takes a selection and answers for it as told: gives formats from files, never answers for others, as programs holding the clipboard do, hung ones too.
//
// Usage: selection_holder [--selection NAME] [--give TYPE FILE]... [--withhold TYPE]...
// Without --give or --withhold it answers nothing at all, not even which formats it offers.
// Otherwise it offers the formats given and withheld (TARGETS), gives each given one the
// file's bytes whole in one property (so no more than the server takes in one request),
// never answers for a withheld one, and refuses any other.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char **argv)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    std::string selectionName = "CLIPBOARD";
    std::map<Atom, std::string> given;
    std::set<Atom> withheld;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--selection") && i + 1 < argc) {
            selectionName = argv[++i];
        } else if (!std::strcmp(argv[i], "--give") && i + 2 < argc) {
            const Atom type = XInternAtom(display, argv[i + 1], False);
            std::ifstream file(argv[i + 2], std::ios::binary);
            if (!file)
                return 4;
            given[type].assign(std::istreambuf_iterator<char>(file), {});
            i += 2;
        } else if (!std::strcmp(argv[i], "--withhold") && i + 1 < argc) {
            withheld.insert(XInternAtom(display, argv[++i], False));
        } else {
            return 5;
        }
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(display, selectionName.c_str(), False);
    XSetSelectionOwner(display, selection, window, CurrentTime);
    if (XGetSelectionOwner(display, selection) != window)
        return 3;
    XFlush(display);
    if (given.empty() && withheld.empty()) {
        // The requests queue up unread until the test ends the program.
        for (;;)
            pause();
    }

    const Atom targets = XInternAtom(display, "TARGETS", False);
    std::vector<Atom> offered{targets};
    for (const auto &[type, data] : given)
        offered.push_back(type);
    offered.insert(offered.end(), withheld.begin(), withheld.end());
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        if (withheld.count(request.target))
            continue;
        XSelectionEvent answer{};
        answer.type = SelectionNotify;
        answer.display = display;
        answer.requestor = request.requestor;
        answer.selection = request.selection;
        answer.target = request.target;
        answer.time = request.time;
        answer.property = None;
        const auto data = given.find(request.target);
        if (request.target == targets) {
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(offered.data()), static_cast<int>(offered.size()));
            answer.property = request.property;
        } else if (data != given.end()) {
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(data->second.data()),
                            static_cast<int>(data->second.size()));
            answer.property = request.property;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&answer));
        XFlush(display);
    }
}
