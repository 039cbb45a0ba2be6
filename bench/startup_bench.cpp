// SPDX-License-Identifier: MIT
// Start-up of two programs side by side on the X display in DISPLAY: the time from starting the
// process to its window painted, and its peak resident memory. The runs alternate between the
// two; medians and ratios are printed.
//   startup_bench PROGRAM YARDSTICK [RUNS] [WINDOWS]
// PROGRAM and YARDSTICK are command lines split at spaces ("wine build-windows/app/tirval.exe").
// With WINDOWS (1 by default), each program shows that many windows, and it has painted when all
// of them have: the picture is then the part of the screen that holds them all.
//
// With no window manager a program's window is a viewable child of the root window. A first run
// of each program, not timed, waits until its window's pixels stop changing and keeps them as
// the finished picture; a timed run ends when the window on the screen shows that picture (a
// few pixels may differ, for a blinking text cursor). So a window that paints piece by piece,
// a control at a time, counts as painted when its last piece is on the screen. The window is
// read back only where the X server reports drawing into it. With
// STARTUP_TRACE set, the first runs tell when each program's picture changed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "x11_display.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using tirval::bench::Command;
using tirval::bench::findWindow;
using tirval::bench::findWindows;
using tirval::bench::quantile;
using tirval::bench::split;
using std::chrono::milliseconds;

constexpr long cursorPixels = 64;  // pixels allowed to differ from the finished picture
constexpr auto timeLimit = std::chrono::seconds(30);
// STARTUP_TRACE set: the first run of each program tells when its window's picture changed.
const bool trace = std::getenv("STARTUP_TRACE") != nullptr;

struct Picture {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

std::size_t windowsWanted = 1;

// Copies what the screen shows in the given part of the picture (in the picture's coordinates).
void grab(Display* d, Picture& p, int x, int y, int width, int height) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    width = std::min(width, p.width - x);
    height = std::min(height, p.height - y);
    if (width <= 0 || height <= 0) return;
    XImage* img = XGetImage(d, DefaultRootWindow(d), p.x + x, p.y + y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (img == nullptr) return;
    for (int row = 0; row < height; ++row) {
        std::uint32_t* out = &p.pixels[static_cast<std::size_t>(y + row) * static_cast<std::size_t>(p.width) +
                                       static_cast<std::size_t>(x)];
        if (img->bits_per_pixel == 32) {  // the 24-bit display of the virtual screen
            std::memcpy(out, img->data + static_cast<std::ptrdiff_t>(row) * img->bytes_per_line,
                        static_cast<std::size_t>(width) * 4);
        } else {
            for (int col = 0; col < width; ++col) out[col] = static_cast<std::uint32_t>(XGetPixel(img, col, row));
        }
    }
    XDestroyImage(img);
}

bool same(const Picture& a, const Picture& b) {
    if (a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height) return false;
    long differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] != b.pixels[i] && ++differing > cursorPixels) return false;
    }
    return true;
}

// Follows the program's window on the screen. The X server reports every drawing into it
// (the damage extension), and only the parts drawn are read back, so that watching the window
// does not keep the server busy while the program draws.
class Watcher {
public:
    Watcher(Display* d, int damageEvent) : d_(d), damageEvent_(damageEvent) {}
    ~Watcher() { forget(); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Handles what happened since the last call; true when the picture may have changed.
    bool update() {
        bool changed = false;
        if (windows_.empty()) {
            const std::vector<Window> w = findWindows(d_, windowsWanted);
            if (w.empty()) return false;
            follow(w);
            changed = true;
        }
        while (XPending(d_) > 0) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type == damageEvent_ + XDamageNotify) {
                const auto& n = reinterpret_cast<const XDamageNotifyEvent&>(e);
                for (std::size_t k = 0; k < windows_.size(); ++k) {
                    if (n.drawable != windows_[k].window) continue;
                    grab(d_, picture_, windows_[k].x + n.area.x, windows_[k].y + n.area.y, n.area.width,
                         n.area.height);
                    changed = true;
                }
            } else if (e.type == ConfigureNotify || e.type == UnmapNotify || e.type == DestroyNotify) {
                forget();  // found again, and read whole, on the next call
                return true;
            }
        }
        return changed;
    }

    [[nodiscard]] bool hasWindow() const { return !windows_.empty(); }
    [[nodiscard]] const Picture& picture() const { return picture_; }

private:
    // The windows and the part of the screen that holds them all.
    void follow(const std::vector<Window>& windows) {
        int left = 1 << 30, top = 1 << 30, right = 0, bottom = 0, screenWidth = 0, screenHeight = 0;
        std::vector<XWindowAttributes> attributes(windows.size());
        for (std::size_t k = 0; k < windows.size(); ++k) {
            XWindowAttributes& a = attributes[k];
            XSelectInput(d_, windows[k], StructureNotifyMask);
            const Damage damage = XDamageCreate(d_, windows[k], XDamageReportRawRectangles);
            XGetWindowAttributes(d_, windows[k], &a);
            windows_.push_back({windows[k], damage, a.x + a.border_width, a.y + a.border_width});
            left = std::min(left, a.x + a.border_width);
            top = std::min(top, a.y + a.border_width);
            right = std::max(right, a.x + a.border_width + a.width);
            bottom = std::max(bottom, a.y + a.border_width + a.height);
            screenWidth = WidthOfScreen(a.screen);
            screenHeight = HeightOfScreen(a.screen);
        }
        picture_.x = std::max(left, 0);
        picture_.y = std::max(top, 0);
        picture_.width = std::max(std::min(right, screenWidth) - picture_.x, 0);
        picture_.height = std::max(std::min(bottom, screenHeight) - picture_.y, 0);
        for (Followed& w : windows_) {  // from the screen to the picture
            w.x -= picture_.x;
            w.y -= picture_.y;
        }
        picture_.pixels.assign(static_cast<std::size_t>(picture_.width) * static_cast<std::size_t>(picture_.height), 0);
        grab(d_, picture_, 0, 0, picture_.width, picture_.height);
    }

    void forget() {
        if (windows_.empty()) return;
        for (const Followed& w : windows_) {
            XDamageDestroy(d_, w.damage);
            XSelectInput(d_, w.window, NoEventMask);
        }
        XSync(d_, False);
        windows_.clear();
    }

    struct Followed {
        Window window;
        Damage damage;
        int x, y;  // its place in the picture
    };

    Display* d_;
    int damageEvent_;
    std::vector<Followed> windows_;
    Picture picture_;
};

// Waits up to a millisecond for the X server to say something.
void awaitEvents(Display* d) {
    if (XPending(d) > 0) return;
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, 1);
}

struct Run {
    double ms;
    long peakKb;
};

// Starts the program and returns the time until its window shows `finished`. Without a finished
// picture (the first run), waits until the window has kept the same pixels for half a second
// and stores them there.
Run measure(Display* d, int damageEvent, const Command& command, Picture& finished) {
    const auto quiet = Clock::now();
    while (findWindow(d) != 0) {  // the previous program's window is gone
        if (Clock::now() - quiet > timeLimit) {
            std::fprintf(stderr, "a window is left on the display\n");
            std::exit(2);
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    std::vector<char*> argv;
    for (const std::string& w : command.words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    Watcher watcher(d, damageEvent);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawnp");
        std::exit(2);
    }
    auto since = [&start] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    const bool timed = !finished.pixels.empty();
    Picture previous;
    auto steadySince = Clock::now();
    double ms = 0;
    for (;;) {
        if (Clock::now() - start > timeLimit) {
            std::fprintf(stderr, "%s: its window was not painted\n", command.text.c_str());
            std::exit(2);
        }
        if (watcher.update() && watcher.hasWindow()) {
            if (timed && same(watcher.picture(), finished)) {
                ms = since();
                break;
            }
            if (!timed && !same(watcher.picture(), previous)) {
                if (trace) std::fprintf(stderr, "%s: %.1f ms a new picture\n", command.text.c_str(), since());
                previous = watcher.picture();
                steadySince = Clock::now();
            }
        }
        if (!timed && !previous.pixels.empty() && Clock::now() - steadySince > milliseconds(500)) {
            finished = previous;
            break;
        }
        if (watcher.hasWindow()) {
            awaitEvents(d);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::this_thread::sleep_for(milliseconds(200));  // let it settle
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    for (int i = 0; i < 300 && wait4(pid, &status, WNOHANG, &usage) == 0; ++i) {
        std::this_thread::sleep_for(milliseconds(10));
        if (i == 299) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
        }
    }
    return {ms, usage.ru_maxrss};
}

double median(const std::vector<double>& v) { return quantile(v, 0.5); }

// The program's file name and the arguments after it.
std::string lastWord(const Command& c) {
    std::size_t k = c.words.size() - 1;
    while (k > 0 && c.words[k].find('/') == std::string::npos) --k;
    std::string name = c.words[k].substr(c.words[k].find_last_of('/') + 1);
    for (std::size_t i = k + 1; i < c.words.size(); ++i) name += " " + c.words[i];
    return name;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM YARDSTICK [RUNS] [WINDOWS]\n");
        return 2;
    }
    const Command commands[2] = {split(argv[1]), split(argv[2])};
    if (commands[0].words.empty() || commands[1].words.empty()) return 2;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    if (argc > 4) windowsWanted = static_cast<std::size_t>(std::max(1, std::atoi(argv[4])));
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no damage extension\n");
        return 2;
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a window may go at any time
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    Picture finished[2];
    std::vector<double> t[2], m[2];
    measure(d, damageEvent, commands[0], finished[0]);  // the finished pictures; warms the file cache too
    measure(d, damageEvent, commands[1], finished[1]);
    for (int i = 0; i < runs; ++i) {
        for (int k : {i % 2, 1 - i % 2}) {
            const Run r = measure(d, damageEvent, commands[k], finished[k]);
            t[k].push_back(r.ms);
            m[k].push_back(static_cast<double>(r.peakKb));
        }
    }
    const double tp = median(t[0]), tb = median(t[1]), mp = median(m[0]), mb = median(m[1]);
    std::printf("%-22s %12s %16s %14s\n", "", "painted", "quartiles", "peak memory");
    for (int k : {0, 1}) {
        std::printf("%-22s %9.1f ms %7.1f–%5.1f ms %11.1f MB\n", lastWord(commands[k]).c_str(), median(t[k]),
                    quantile(t[k], 0.25), quantile(t[k], 0.75), median(m[k]) / 1024);
    }
    std::printf("%-22s %12.2f %16s %14.2f\n", "ratio", tp / tb, "", mp / mb);
    std::printf("(medians of %d alternating runs each; window %dx%d and %dx%d)\n", runs, finished[0].width,
                finished[0].height, finished[1].width, finished[1].height);
    XCloseDisplay(d);
    return 0;
}
