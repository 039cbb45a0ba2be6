// SPDX-License-Identifier: MIT
// A press of «ВЫЧИСЛИТЬ» as a user sees it, for two programs side by side on the X display in
// DISPLAY: the time from the mouse button let go over Command1 until T4's place on the screen
// shows the press's result. The runs alternate between the two programs; each run starts the
// program, types the inputs and presses many times.
//   press_paint PROGRAM YARDSTICK [RUNS] [PRESSES]
// PROGRAM and YARDSTICK are command lines split at spaces ("wine build-windows/app/tirval.exe").
// The yardstick has a box at T4's place and a button at Command1's whose press changes the box's
// text; it is given the same input as the program, which it ignores.
//
// Before each press the last digit of T1 is typed afresh, 0 and 5 in turn, so that T4 changes
// every time. The first run of each program, not timed, waits after each of its first two
// presses until the window has kept its pixels for half a second, and keeps T4's picture of the
// even and the odd press; a timed press ends when T4 on the screen shows the picture of its
// parity. The X server reports every drawing into the window (the damage extension); T4's
// rectangle is read back after each report that touches it. Mouse and keys are sent through the
// XTest extension. The controls' places come from the layout table, from the corner of the
// window's client area: the X window's corner for Qt; inside the frame that Wine draws itself
// when there is no window manager.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ui/layout_table.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int minimumSide = 100;  // smaller top-level windows are not the program's window
constexpr auto timeLimit = std::chrono::seconds(30);
constexpr auto pressLimit = std::chrono::seconds(5);
// PRESS_TRACE set: tells where each window was and how far T4 was from the expected picture.
const bool trace = std::getenv("PRESS_TRACE") != nullptr;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A control's rectangle in the window, from the layout table (top-level controls only).
Rect placeOf(std::string_view name) {
    for (const tirval::ControlRecord& r : tirval::layoutTable()) {
        if (r.name == name) {
            const int p = tirval::twipsPerPixel;
            return {r.left / p, r.top / p, r.width / p, r.height / p};
        }
    }
    std::fprintf(stderr, "no control %.*s in the layout\n", static_cast<int>(name.size()), name.data());
    std::exit(2);
}

Window findWindow(Display* d) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = count; i-- > 0 && found == 0;) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, children[i], &a) == 0) continue;
        if (a.map_state == IsViewable && a.width >= minimumSide && a.height >= minimumSide) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

using Pixels = std::vector<std::uint32_t>;

Pixels grab(Display* d, const Rect& r) {
    Pixels out(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    XImage* img = XGetImage(d, DefaultRootWindow(d), r.x, r.y, static_cast<unsigned>(r.width),
                            static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
    if (img == nullptr) return {};
    for (int row = 0; row < r.height; ++row) {
        for (int col = 0; col < r.width; ++col) {
            out[static_cast<std::size_t>(row) * static_cast<std::size_t>(r.width) + static_cast<std::size_t>(col)] =
                static_cast<std::uint32_t>(XGetPixel(img, col, row));
        }
    }
    XDestroyImage(img);
    return out;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct Command {
    std::string text;
    std::vector<std::string> words;
};

Command split(const char* text) {
    Command c{text, {}};
    std::istringstream in(text);
    for (std::string w; in >> w;) c.words.push_back(w);
    return c;
}

class Session {
public:
    Session(Display* d, int damageEvent) : d_(d), damageEvent_(damageEvent) {}

    // Starts the program and waits for its window to be painted and still.
    void start(const Command& command) {
        const auto begun = Clock::now();
        while (findWindow(d_) != 0) {  // the previous program's window is gone
            if (Clock::now() - begun > timeLimit) fail("a window is left on the display");
            std::this_thread::sleep_for(milliseconds(5));
        }
        std::vector<char*> argv;
        for (const std::string& w : command.words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) fail("cannot start it");
        while ((window_ = findWindow(d_)) == 0) {
            if (Clock::now() - begun > timeLimit) fail("no window");
            std::this_thread::sleep_for(milliseconds(2));
        }
        XWindowAttributes a{};
        XGetWindowAttributes(d_, window_, &a);
        // A window drawn with its own frame (Wine's, with no window manager) has the client area
        // inside it: the borders alike on three sides, the title above.
        const tirval::FormRecord& form = tirval::mainForm();
        const int border = std::max(0, (a.width - form.clientWidth / tirval::twipsPerPixel) / 2);
        const int title = std::max(0, a.height - form.clientHeight / tirval::twipsPerPixel - 2 * border);
        originX_ = a.x + a.border_width + border;
        originY_ = a.y + a.border_width + border + title;
        damage_ = XDamageCreate(d_, window_, XDamageReportRawRectangles);
        if (trace) std::fprintf(stderr, "%s: window at %d,%d, %dx%d\n", command.text.c_str(), originX_, originY_, a.width, a.height);
        XSync(d_, False);
        settle(milliseconds(500));
        XSetInputFocus(d_, window_, RevertToPointerRoot, CurrentTime);
        settle(milliseconds(100));
    }

    void stop() {
        XDamageDestroy(d_, damage_);
        XSync(d_, False);
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 300 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(milliseconds(10));
            if (i == 299) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
    }

    Rect onScreen(const Rect& r) const { return {originX_ + r.x, originY_ + r.y, r.width, r.height}; }

    void click(const Rect& r) {
        pointAt(r);
        XTestFakeButtonEvent(d_, 1, True, CurrentTime);
        XTestFakeButtonEvent(d_, 1, False, CurrentTime);
        XSync(d_, False);
    }

    void pointAt(const Rect& r) {
        const Rect s = onScreen(r);
        XTestFakeMotionEvent(d_, DefaultScreen(d_), s.x + s.width / 2, s.y + s.height / 2, CurrentTime);
    }

    void key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(d_, sym);
        XTestFakeKeyEvent(d_, code, True, CurrentTime);
        XTestFakeKeyEvent(d_, code, False, CurrentTime);
    }

    void type(std::string_view digits) {
        for (const char c : digits) key(XK_0 + static_cast<KeySym>(c - '0'));
        XSync(d_, False);
    }

    // Handles the server's events until the window has drawn nothing for `quiet`.
    void settle(Clock::duration quiet) {
        auto last = Clock::now();
        while (Clock::now() - last < quiet) {
            if (drain(nullptr)) last = Clock::now();
            wait();
        }
    }

    // Presses Command1 and returns the milliseconds from the button let go until T4 shows
    // `expected`; with `expected` empty, waits until the window is still and returns T4's picture.
    double press(const Rect& button, const Rect& t4, const Pixels& expected, Pixels* picture) {
        pointAt(button);
        XTestFakeButtonEvent(d_, 1, True, CurrentTime);
        XSync(d_, False);
        settle(milliseconds(30));  // the button drawn pressed
        const Rect target = onScreen(t4);
        XTestFakeButtonEvent(d_, 1, False, CurrentTime);
        XFlush(d_);
        const auto start = Clock::now();
        if (expected.empty()) {
            settle(milliseconds(500));
            *picture = grab(d_, target);
            return 0;
        }
        for (;;) {
            if (drain(&target) && grab(d_, target) == expected) {
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            if (Clock::now() - start > pressLimit) {
                if (trace) {
                    const Pixels now = grab(d_, target);
                    long differing = now.size() == expected.size() ? 0 : -1;
                    for (std::size_t i = 0; differing >= 0 && i < now.size(); ++i) differing += now[i] != expected[i];
                    std::fprintf(stderr, "T4 differs in %ld pixels\n", differing);
                }
                fail("T4 did not show the result");
            }
            wait();
        }
    }

private:
    // Handles the pending events; true when one reported drawing (into `area`, when given).
    bool drain(const Rect* area) {
        bool drawn = false;
        while (XPending(d_) > 0) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type != damageEvent_ + XDamageNotify) continue;
            const auto& n = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (n.drawable != window_) continue;
            const Rect r{originX_ + n.area.x, originY_ + n.area.y, n.area.width, n.area.height};
            if (area == nullptr || overlaps(r, *area)) drawn = true;
        }
        return drawn;
    }

    void wait() {
        if (XPending(d_) > 0) return;
        pollfd fd{ConnectionNumber(d_), POLLIN, 0};
        poll(&fd, 1, 1);
    }

    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "%s\n", what);
        std::exit(2);
    }

    Display* d_;
    int damageEvent_;
    pid_t pid_ = 0;
    Window window_ = 0;
    Damage damage_ = 0;
    int originX_ = 0, originY_ = 0;
};

double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

std::string lastWord(const Command& c) {
    const std::string& w = c.words.back();
    return w.substr(w.find_last_of('/') + 1);
}

// One run: start, type the inputs, press `presses` times (the first two untimed when `pictures`
// are still to be learnt), stop.
void run(Session& s, const Command& command, int presses, Pixels (&pictures)[2], std::vector<double>& times) {
    const Rect t1 = placeOf("T1"), t2 = placeOf("T2"), button = placeOf("Command1"), t4 = placeOf("T4");
    s.start(command);
    s.click(t1);
    s.type("1000");
    s.click(t2);
    s.type("10");
    s.settle(milliseconds(100));
    const bool learning = pictures[0].empty();
    for (int i = 0; i < presses; ++i) {
        s.click(t1);
        s.key(XK_End);
        s.key(XK_BackSpace);
        s.type(i % 2 == 0 ? "0" : "5");
        s.settle(milliseconds(20));
        if (learning && i < 2) {
            s.press(button, t4, {}, &pictures[i]);
            if (i == 1 && pictures[0] == pictures[1]) {
                std::fprintf(stderr, "%s: T4 looks the same after both inputs\n", command.text.c_str());
                std::exit(2);
            }
        } else {
            times.push_back(s.press(button, t4, pictures[i % 2], nullptr));
        }
        s.settle(milliseconds(20));
    }
    s.stop();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: press_paint PROGRAM YARDSTICK [RUNS] [PRESSES]\n");
        return 2;
    }
    const Command commands[2] = {split(argv[1]), split(argv[2])};
    if (commands[0].words.empty() || commands[1].words.empty()) return 2;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    const int presses = argc > 4 ? std::max(3, std::atoi(argv[4])) : 50;
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0, xtest[4] = {};
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no damage extension\n");
        return 2;
    }
    if (!XTestQueryExtension(d, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        std::fprintf(stderr, "the X server has no XTest extension\n");
        return 2;
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a window may go at any time
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    Session session(d, damageEvent);
    Pixels pictures[2][2];
    std::vector<double> t[2];
    std::vector<double> ignored;
    run(session, commands[0], 3, pictures[0], ignored);  // the pictures; warms the file cache too
    run(session, commands[1], 3, pictures[1], ignored);
    for (int i = 0; i < runs; ++i) {
        for (int k : {i % 2, 1 - i % 2}) run(session, commands[k], presses, pictures[k], t[k]);
    }
    std::printf("%-26s %10s %18s %10s\n", "", "median", "quartiles", "p99");
    for (int k : {0, 1}) {
        std::printf("%-26s %7.2f ms %7.2f–%5.2f ms %7.2f ms\n", lastWord(commands[k]).c_str(), quantile(t[k], 0.5),
                    quantile(t[k], 0.25), quantile(t[k], 0.75), quantile(t[k], 0.99));
    }
    std::printf("%-26s %10.2f %18s %10.2f\n", "ratio", quantile(t[0], 0.5) / quantile(t[1], 0.5), "",
                quantile(t[0], 0.99) / quantile(t[1], 0.99));
    std::printf("(%d alternating runs of %d presses each, %zu and %zu timed)\n", runs, presses, t[0].size(),
                t[1].size());
    XCloseDisplay(d);
    return 0;
}
