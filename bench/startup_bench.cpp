// Start-up of two programs side by side on the X display in DISPLAY: the time from starting the
// process to its first painted frame, and its peak resident memory. The runs alternate between
// the two; medians and ratios are printed.
//   startup_bench PROGRAM YARDSTICK [RUNS]
//
// With no window manager the window stands at the top-left corner of a black root window
// (Xvfb -br); the first frame has been painted when the probe pixel, inside the window, is no
// longer black. Qt paints a whole frame before it puts it on the screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int probeX = 170;  // inside the calculate button of the main window
constexpr int probeY = 376;

unsigned long pixelAt(Display* d) {
    XImage* img = XGetImage(d, DefaultRootWindow(d), probeX, probeY, 1, 1, AllPlanes, ZPixmap);
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return p;
}

struct Run {
    double ms;
    long peakKb;
};

Run measure(Display* d, const char* program) {
    while (pixelAt(d) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(2);
    }
    while (pixelAt(d) == 0) {
        if (Clock::now() - start > std::chrono::seconds(20)) {
            std::fprintf(stderr, "%s painted nothing\n", program);
            std::exit(2);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let it settle
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {ms, usage.ru_maxrss};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM YARDSTICK [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 21;
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::vector<double> t[2], m[2];
    measure(d, argv[1]);  // warm the file cache for both
    measure(d, argv[2]);
    for (int i = 0; i < runs; ++i) {
        for (int k : {i % 2, 1 - i % 2}) {
            const Run r = measure(d, argv[1 + k]);
            t[k].push_back(r.ms);
            m[k].push_back(static_cast<double>(r.peakKb));
        }
    }
    const double tp = median(t[0]), tb = median(t[1]), mp = median(m[0]), mb = median(m[1]);
    std::printf("%-22s %12s %14s\n", "", "first frame", "peak memory");
    std::printf("%-22s %9.1f ms %11.1f MB\n", "program", tp, mp / 1024);
    std::printf("%-22s %9.1f ms %11.1f MB\n", "bare Qt window", tb, mb / 1024);
    std::printf("%-22s %12.2f %14.2f\n", "ratio", tp / tb, mp / mb);
    std::printf("(medians of %d alternating runs each)\n", runs);
    XCloseDisplay(d);
    return 0;
}
