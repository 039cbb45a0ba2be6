// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// Stands guard while the toolkit opens its connection to the display. Qt ends the process with
// abort() and its own advice when it cannot connect (no DISPLAY, a display with nothing there, a
// missing platform plugin); under the guard the program instead says so on standard error, in
// Russian and English, and exits with status 1. Qt's messages of that time are held back and,
// once the guard is gone, passed on as usual.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

private:
    QtMessageHandler previous_;
};
