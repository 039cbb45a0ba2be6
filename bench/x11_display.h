// SPDX-License-Identifier: MIT
// What the benchmarks that watch a window on the X display share: finding the program's windows
// among the root window's children, the command line of the program they start, and quantiles.
#pragma once

#include <X11/Xlib.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace tirval::bench {

inline constexpr int minimumSide = 100;  // smaller top-level windows are not the program's window

// The program's windows: the topmost viewable children of the root window of a window's size, as
// many as wanted, or none while there are fewer.
inline std::vector<Window> findWindows(Display* d, std::size_t wanted) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return {};
    std::vector<Window> found;
    for (unsigned i = count; i-- > 0 && found.size() < wanted;) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, children[i], &a) == 0) continue;
        if (a.map_state == IsViewable && a.width >= minimumSide && a.height >= minimumSide) found.push_back(children[i]);
    }
    if (children != nullptr) XFree(children);
    if (found.size() < wanted) found.clear();
    return found;
}

// The topmost of them, or 0 while there is none.
inline Window findWindow(Display* d) {
    const std::vector<Window> w = findWindows(d, 1);
    return w.empty() ? 0 : w.front();
}

// A command to start, as given and in words.
struct Command {
    std::string text;
    std::vector<std::string> words;
};

inline Command split(const char* text) {
    Command c{text, {}};
    std::istringstream in(text);
    for (std::string w; in >> w;) c.words.push_back(w);
    return c;
}

// The value below which the share q of the values lie (the nearest rank).
inline double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace tirval::bench
