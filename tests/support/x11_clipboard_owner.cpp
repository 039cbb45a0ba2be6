// SPDX-License-Identifier: MIT
// Another X11 program that takes the clipboard and the primary selection and then fails whoever
// asks for their text, as a program does that dies or hangs while another pastes. Prints "ready"
// once it owns both, then, at the first request:
//   dies      ends at once, without an answer
//   silent    never answers (and runs until it is ended)
//   refuses   answers that it has no text
//   breaks    starts sending a large text in increments (INCR) and ends before the first
//   late      answers each request two seconds late, with the text "777"
// Usage: x11_clipboard_owner dies|silent|refuses|breaks|late
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc != 2) return 2;
    const char* mode = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom incr = XInternAtom(display, "INCR", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSetSelectionOwner(display, XA_PRIMARY, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window || XGetSelectionOwner(display, XA_PRIMARY) != window) return 2;
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        if (std::strcmp(mode, "dies") == 0) _exit(0);
        if (std::strcmp(mode, "silent") == 0) continue;
        XSelectionEvent answer{};
        answer.type = SelectionNotify;
        answer.display = display;
        answer.requestor = request.requestor;
        answer.selection = request.selection;
        answer.target = request.target;
        answer.time = request.time;
        answer.property = None;
        if (std::strcmp(mode, "late") == 0 && request.property != None) {
            sleep(2);
            const Atom targets = XInternAtom(display, "TARGETS", False);
            const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
            if (request.target == targets) {
                const Atom offered[] = {targets, utf8};
                XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered), 2);
                answer.property = request.property;
            } else if (request.target == utf8) {
                XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>("777"), 3);
                answer.property = request.property;
            }
        }
        if (std::strcmp(mode, "breaks") == 0 && request.property != None) {
            const long size = 10'000'000;
            XChangeProperty(display, request.requestor, request.property, incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&size), 1);
            answer.property = request.property;
        }
        XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
        XFlush(display);
        if (std::strcmp(mode, "breaks") == 0) {
            usleep(20'000);
            _exit(0);
        }
    }
}
