// SPDX-License-Identifier: MIT
// Asks the top-level window whose title starts with the given text to close, as a window
// manager's close button does (WM_DELETE_WINDOW): close_window TITLE-PREFIX
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace {

// Goes through the direct children of the root window and sends a close request to each one whose
// _NET_WM_NAME starts with the prefix. The program that owns the window decides what to do with
// it. The exit status is 0 when at least one request was sent, 1 when no title matched, and 2 for
// wrong arguments or no display.
bool titleStartsWith(Display* d, Window w, const char* prefix) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* title = nullptr;
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    if (XGetWindowProperty(d, w, name, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &title) != Success ||
        title == nullptr) {
        return false;
    }
    const bool match = std::strncmp(reinterpret_cast<const char*>(title), prefix, std::strlen(prefix)) == 0;
    XFree(title);
    return match;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) return 2;
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return 2;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    int sent = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (!titleStartsWith(d, children[i], argv[1])) continue;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = children[i];
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        // Format 32 means that the data is passed as longs.
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, children[i], False, NoEventMask, &e);
        ++sent;
    }
    if (children != nullptr) XFree(children);
    // Also flushes the requests, which XSendEvent may only have buffered.
    XCloseDisplay(d);
    if (sent == 0) std::fprintf(stderr, "no window titled %s…\n", argv[1]);
    return sent > 0 ? 0 : 1;
}
