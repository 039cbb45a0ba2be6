// SPDX-License-Identifier: MIT
// A press of «ВЫЧИСЛИТЬ» as a user sees it, for two programs side by side on the X display in
// DISPLAY: the time from the mouse button let go over Command1 until T4's place on the screen
// shows the press's result. The runs alternate between the two programs; each run starts the
// program, types the inputs and presses many times.
//   press_paint PROGRAM YARDSTICK [RUNS] [PRESSES] [typing|grade]
// PROGRAM and YARDSTICK are command lines split at spaces ("wine build-windows/app/tirval.exe").
// The yardstick has a box at T4's place, a button at Command1's whose press changes the box's
// text and two option buttons at the grade buttons C1's and C2's; it is given the same input as
// the program, which it ignores.
//
// Two ways to come to a press, so that T4 changes every time: typing (the default), where before
// each press the last digit of T1 is typed afresh, 0 and 5 in turn; grade, where before each press
// the grade C2 or C1 is clicked in turn, on its circle, and the window left until it has drawn
// nothing for 150 ms. The first run of each program, not timed, waits after each of its first two
// presses until the window has kept its pixels for half a second, and keeps T4's picture of the
// even and the odd press; a timed press ends when T4 on the screen shows the picture of its
// parity. The X server reports every drawing into the window (the damage extension); T4's
// rectangle is read back after each report that touches it. Mouse and keys are sent through the
// XTest extension. The controls' places come from the layout table, from the corner of the
// window's client area: the X window's corner for Qt; inside the frame that Wine draws itself
// when there is no window manager.
//
// With PRESS_X_REQUESTS set, the requests that the other clients of the X server (the program,
// and for Wine its desktop process) make from the button let go until the window has drawn
// nothing for 20 ms after the result are counted as well, through the RECORD extension: per
// press, the median and the mean, and the mean per request type.
// With PRESS_TIMES naming a file, every timed press is written to it as a line, "program run
// press milliseconds", to see where in a run the slow ones fall.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/record.h>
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
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ui/layout_table.h"
#include "x11_display.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using tirval::bench::Command;
using tirval::bench::findWindow;
using tirval::bench::quantile;
using tirval::bench::split;
using std::chrono::milliseconds;

constexpr auto timeLimit = std::chrono::seconds(30);
constexpr auto pressLimit = std::chrono::seconds(5);
// PRESS_TRACE set: tells where each window was and how far T4 was from the expected picture.
const bool trace = std::getenv("PRESS_TRACE") != nullptr;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

const tirval::ControlRecord& recordOf(std::string_view name) {
    for (const tirval::ControlRecord& r : tirval::layoutTable()) {
        if (r.name == name) return r;
    }
    std::fprintf(stderr, "no control %.*s in the layout\n", static_cast<int>(name.size()), name.data());
    std::exit(2);
}

// A control's rectangle in the window, from the layout table: a frame's control inside its frame.
Rect placeOf(std::string_view name) {
    const tirval::ControlRecord& r = recordOf(name);
    int left = r.left, top = r.top;
    if (!r.container.empty()) {
        const tirval::ControlRecord& frame = recordOf(r.container);
        left += frame.left;
        top += frame.top;
    }
    const int p = tirval::twipsPerPixel;
    return {left / p, top / p, r.width / p, r.height / p};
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

// The other clients' requests between pairs of marks that this client puts into the server's
// stream of requests (a NoOperation request each), seen through a RECORD context on a second
// connection.
class RequestCount {
public:
    explicit RequestCount(Display* d) : d_(d) {
        int major = 0, minor = 0;
        if (!XRecordQueryVersion(d, &major, &minor)) fail("the X server has no RECORD extension");
        data_ = XOpenDisplay(DisplayString(d));
        if (data_ == nullptr) fail("no second connection to the X server");
        ours_ = reinterpret_cast<_XPrivDisplay>(d)->private3;  // the connection's resource base
        XRecordRange* range = XRecordAllocRange();
        range->core_requests.first = 1;
        range->core_requests.last = 127;
        range->ext_requests.ext_major.first = 128;
        range->ext_requests.ext_major.last = 255;
        range->ext_requests.ext_minor.first = 0;
        range->ext_requests.ext_minor.last = 65535;
        XRecordClientSpec clients = XRecordAllClients;
        context_ = XRecordCreateContext(d, XRecordFromClientTime, &clients, 1, &range, 1);
        XFree(range);
        XSync(d, False);
        if (!XRecordEnableContextAsync(data_, context_, &RequestCount::intercepted, reinterpret_cast<XPointer>(this))) {
            fail("cannot record the X server's requests");
        }
        int count = 0;
        char** names = XListExtensions(d, &count);
        for (int i = 0; i < count; ++i) {
            int op = 0, event = 0, error = 0;
            if (XQueryExtension(d, names[i], &op, &event, &error)) extensions_[op] = names[i];
        }
        XFreeExtensionList(names);
    }

    // A mark: counting begins at the first of a pair and ends at the second.
    void mark() {
        XNoOp(d_);
        XFlush(d_);
        ++sent_;
    }

    int fd() const { return ConnectionNumber(data_); }
    void handle() { XRecordProcessReplies(data_); }

    // Waits until the server has passed on every mark sent.
    void catchUp() {
        XSync(d_, False);
        const auto begun = Clock::now();
        while (seen_ < sent_) {
            if (Clock::now() - begun > timeLimit) fail("the recorded requests did not come");
            handle();
            pollfd fd{this->fd(), POLLIN, 0};
            poll(&fd, 1, 5);
        }
    }

    void report(const char* name) {
        if (counts_.empty()) return;
        std::vector<long> sorted = counts_;
        std::sort(sorted.begin(), sorted.end());
        long total = 0;
        for (const long n : counts_) total += n;
        const double presses = static_cast<double>(counts_.size());
        std::printf("%-26s X requests per press: median %ld, mean %.1f (%zu presses)\n", name,
                    sorted[sorted.size() / 2], static_cast<double>(total) / presses, counts_.size());
        std::vector<std::pair<long, std::string>> kinds;
        for (const auto& [op, n] : kinds_) kinds.emplace_back(n, op);
        std::sort(kinds.rbegin(), kinds.rend());
        for (const auto& [n, op] : kinds) {
            if (static_cast<double>(n) / presses >= 0.05) std::printf("    %-34s %7.2f\n", op.c_str(), static_cast<double>(n) / presses);
        }
        counts_.clear();
        kinds_.clear();
    }

private:
    static void intercepted(XPointer self, XRecordInterceptData* data) {
        auto& c = *reinterpret_cast<RequestCount*>(self);
        if (data->category == XRecordFromClient && data->data_len > 0) {
            const unsigned major = data->data[0];
            if (data->id_base == c.ours_) {
                if (major == 127) {  // X_NoOperation: a mark
                    ++c.seen_;
                    if (c.seen_ % 2 == 1) {
                        c.current_ = 0;
                        c.markedAt_ = data->server_time;
                    } else {
                        c.counts_.push_back(c.current_);
                    }
                }
            } else if (c.seen_ % 2 == 1) {
                ++c.current_;
                const std::string name = c.nameOf(major, data->data[1]);
                ++c.kinds_[name];
                if (trace) {
                    std::string what = name;
                    if (name == "MIT-SHM 3" && data->data_len * 4 >= 28) {  // ShmPutImage: where, how large
                        const auto at = [&](int offset) {
                            std::uint16_t v = 0;
                            std::memcpy(&v, data->data + offset, sizeof v);
                            return static_cast<int>(static_cast<std::int16_t>(v));
                        };
                        char place[64];
                        std::snprintf(place, sizeof place, " %dx%d at %d,%d", at(20), at(22), at(24), at(26));
                        what += place;
                    }
                    std::fprintf(stderr, "  request %ld of press %zu, %lu ms after the release: %s\n", c.current_,
                                 c.counts_.size() + 1, data->server_time - c.markedAt_, what.c_str());
                }
            }
        }
        XRecordFreeData(data);
    }

    std::string nameOf(unsigned major, unsigned minor) const {
        if (const auto it = extensions_.find(static_cast<int>(major)); it != extensions_.end()) {
            return it->second + " " + std::to_string(minor);
        }
        static const std::map<unsigned, const char*> core = {
            {1, "CreateWindow"}, {2, "ChangeWindowAttributes"}, {3, "GetWindowAttributes"}, {8, "MapWindow"},
            {10, "UnmapWindow"}, {12, "ConfigureWindow"}, {14, "GetGeometry"}, {15, "QueryTree"},
            {16, "InternAtom"}, {18, "ChangeProperty"}, {20, "GetProperty"}, {38, "QueryPointer"},
            {40, "TranslateCoordinates"}, {42, "SetInputFocus"}, {43, "GetInputFocus"}, {53, "CreatePixmap"},
            {54, "FreePixmap"}, {55, "CreateGC"}, {56, "ChangeGC"}, {59, "SetClipRectangles"}, {60, "FreeGC"},
            {61, "ClearArea"}, {62, "CopyArea"}, {66, "PolySegment"}, {70, "PolyFillRectangle"},
            {72, "PutImage"}, {73, "GetImage"}, {78, "CreateColormap"}, {93, "CreateCursor"},
            {94, "CreateGlyphCursor"}, {98, "QueryExtension"}, {119, "GetModifierMapping"}, {127, "NoOperation"}};
        if (const auto it = core.find(major); it != core.end()) return it->second;
        return "request " + std::to_string(major);
    }

    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "%s\n", what);
        std::exit(2);
    }

    Display* d_;
    Display* data_ = nullptr;
    XRecordContext context_ = 0;
    XID ours_ = 0;
    long sent_ = 0, seen_ = 0;
    long current_ = 0;
    Time markedAt_ = 0;
    std::vector<long> counts_;
    std::map<std::string, long> kinds_;
    std::map<int, std::string> extensions_;
};

class Session {
public:
    Session(Display* d, int damageEvent, RequestCount* requests)
        : d_(d), damageEvent_(damageEvent), requests_(requests) {}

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
        if (requests_ != nullptr) requests_->mark();
        if (expected.empty()) {
            settle(milliseconds(500));
            *picture = grab(d_, target);
            return 0;
        }
        for (;;) {
            if (drain(&target)) {
                const bool shown = grab(d_, target) == expected;
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (trace) std::fprintf(stderr, "  T4 drawn at %.2f ms: %s\n", ms, shown ? "the result" : "not yet");
                if (shown) return ms;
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
        if (requests_ != nullptr) requests_->handle();
        if (XPending(d_) > 0) return;
        pollfd fd[2] = {{ConnectionNumber(d_), POLLIN, 0}, {requests_ != nullptr ? requests_->fd() : -1, POLLIN, 0}};
        poll(fd, 2, 1);
    }

    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "%s\n", what);
        std::exit(2);
    }

public:
    // The end of a press's requests, after the window has settled.
    void pressSettled() {
        if (requests_ != nullptr) requests_->mark();
    }
    void catchUp() {
        if (requests_ != nullptr) requests_->catchUp();
    }

private:
    Display* d_;
    int damageEvent_;
    RequestCount* requests_;
    pid_t pid_ = 0;
    Window window_ = 0;
    Damage damage_ = 0;
    int originX_ = 0, originY_ = 0;
};

std::string lastWord(const Command& c) {
    const std::string& w = c.words.back();
    return w.substr(w.find_last_of('/') + 1);
}

enum class Flow { Typing, Grade };

// One run: start, type the inputs, press `presses` times (the first two untimed when `pictures`
// are still to be learnt), stop.
void run(Session& s, const Command& command, Flow flow, int presses, Pixels (&pictures)[2],
         std::vector<double>& times, std::FILE* log = nullptr, int runNumber = 0) {
    const Rect t1 = placeOf("T1"), t2 = placeOf("T2"), button = placeOf("Command1"), t4 = placeOf("T4");
    // A grade is clicked on its circle: Qt takes a click on an option button only on its circle
    // and its caption, which ends short of the button's right edge.
    const auto circle = [](Rect r) { return Rect{r.x, r.y, 2 * r.height, r.height}; };
    const Rect grades[2] = {circle(placeOf("C2")), circle(placeOf("C1"))};
    s.start(command);
    s.click(t1);
    s.type("1000");
    s.click(t2);
    s.type("10");
    s.settle(milliseconds(100));
    const bool learning = pictures[0].empty();
    for (int i = 0; i < presses; ++i) {
        if (flow == Flow::Grade) {
            s.click(grades[i % 2]);
            s.settle(milliseconds(150));
        } else {
            s.click(t1);
            s.key(XK_End);
            s.key(XK_BackSpace);
            s.type(i % 2 == 0 ? "0" : "5");
            s.settle(milliseconds(20));
        }
        if (learning && i < 2) {
            s.press(button, t4, {}, &pictures[i]);
            if (i == 1 && pictures[0] == pictures[1]) {
                std::fprintf(stderr, "%s: T4 looks the same after both inputs\n", command.text.c_str());
                std::exit(2);
            }
        } else {
            times.push_back(s.press(button, t4, pictures[i % 2], nullptr));
            if (log != nullptr) std::fprintf(log, "%s %d %d %.3f\n", lastWord(command).c_str(), runNumber, i, times.back());
        }
        s.settle(milliseconds(20));
        s.pressSettled();
    }
    s.catchUp();
    s.stop();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: press_paint PROGRAM YARDSTICK [RUNS] [PRESSES] [typing|grade]\n");
        return 2;
    }
    const Command commands[2] = {split(argv[1]), split(argv[2])};
    if (commands[0].words.empty() || commands[1].words.empty()) return 2;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    const int presses = argc > 4 ? std::max(3, std::atoi(argv[4])) : 50;
    if (argc > 5 && std::strcmp(argv[5], "typing") != 0 && std::strcmp(argv[5], "grade") != 0) {
        std::fprintf(stderr, "the way to a press is typing or grade\n");
        return 2;
    }
    const Flow flow = argc > 5 && std::strcmp(argv[5], "grade") == 0 ? Flow::Grade : Flow::Typing;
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
    std::optional<RequestCount> requests;
    if (std::getenv("PRESS_X_REQUESTS") != nullptr) requests.emplace(d);
    Session session(d, damageEvent, requests ? &*requests : nullptr);
    Pixels pictures[2][2];
    std::vector<double> t[2];
    std::vector<double> ignored;
    // The pictures; warms the file cache too.
    run(session, commands[0], flow, 3, pictures[0], ignored);
    if (requests) requests->report(("(first run) " + lastWord(commands[0])).c_str());
    run(session, commands[1], flow, 3, pictures[1], ignored);
    if (requests) requests->report(("(first run) " + lastWord(commands[1])).c_str());
    std::FILE* log = nullptr;
    if (const char* path = std::getenv("PRESS_TIMES"); path != nullptr && (log = std::fopen(path, "w")) == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 2;
    }
    for (int i = 0; i < runs; ++i) {
        for (int k : {i % 2, 1 - i % 2}) {
            run(session, commands[k], flow, presses, pictures[k], t[k], log, i);
            if (requests) requests->report(lastWord(commands[k]).c_str());
        }
    }
    std::printf("%-26s %10s %18s %10s\n", "", "median", "quartiles", "p99");
    for (int k : {0, 1}) {
        std::printf("%-26s %7.2f ms %7.2f–%5.2f ms %7.2f ms\n", lastWord(commands[k]).c_str(), quantile(t[k], 0.5),
                    quantile(t[k], 0.25), quantile(t[k], 0.75), quantile(t[k], 0.99));
    }
    std::printf("%-26s %10.2f %18s %10.2f\n", "ratio", quantile(t[0], 0.5) / quantile(t[1], 0.5), "",
                quantile(t[0], 0.99) / quantile(t[1], 0.99));
    std::printf("(%s, then a press: %d alternating runs of %d presses each, %zu and %zu timed)\n",
                flow == Flow::Grade ? "a grade clicked" : "T1 typed", runs, presses, t[0].size(), t[1].size());
    if (log != nullptr) std::fclose(log);
    XCloseDisplay(d);
    return 0;
}
