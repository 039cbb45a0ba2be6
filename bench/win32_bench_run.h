// SPDX-License-Identifier: MIT
// What the Windows start-up benchmarks share: the copies of the window asked for on the command
// line, and a counting run for the wineserver's log. Both programs take
//   PROGRAM [COPIES] [CLICKS]
// COPIES windows (1 by default). With CLICKS given, the program marks the wineserver's log of
// requests (WINEDEBUG=+server) at points a count can be cut at, each a named event made and
// closed: "tirval-bench-idle" once the windows are up and the queue has been quiet for a moment,
// then one mark before and one after each of CLICKS real mouse clicks on the last window's (on top)
// "ВЫЧИСЛИТЬ" button (T1 and T2 holding numbers), and each of CLICKS clicks on its grade buttons
// C1 and C2 in turn (each a change of selection); then CLICKS times a grade click (marked
// "tirval-bench-grade-then" and "…-graded-then") and a press after it (marked
// "tirval-bench-press-after-grade" and "…-pressed-after-grade"), the way a person picks a grade
// and presses; then CLICKS times T1's last digit typed afresh (a click into T1, End, Backspace and
// 0 or 5 in turn, marked "tirval-bench-typing-then" and "…-typed-then") and a press after it
// (marked "tirval-bench-press-after-typing" and "…-pressed-after-typing"), the way a person
// corrects a number and presses; then it ends. The window class every Windows benchmark registers
// for its own window is made here too.
#pragma once

#include <windows.h>

#include <cwchar>
#include <functional>

namespace tirval::bench {

struct RunOptions {
    int copies = 1;
    int clicks = -1;  // no counting run
};

// Registers a top-level window class of the name, with the procedure and the class style, the arrow
// cursor and the button face behind; false when it cannot be.
inline bool registerWindowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

inline RunOptions runOptions(const wchar_t* commandLine) {
    RunOptions o;
    wchar_t* end = nullptr;
    const long copies = std::wcstol(commandLine, &end, 10);
    if (end != commandLine && copies >= 1 && copies <= 16) o.copies = static_cast<int>(copies);
    if (end != commandLine) {
        const wchar_t* rest = end;
        const long clicks = std::wcstol(rest, &end, 10);
        if (end != rest && clicks >= 0) o.clicks = static_cast<int>(clicks);
    }
    return o;
}

// Copy `k` of a window moved from where the first one went by k steps down and right, so that a
// part of each is in sight (the first stays where the system put it).
inline void placeCopy(HWND first, HWND copy, int k) {
    if (k == 0) return;
    RECT r;
    GetWindowRect(first, &r);
    SetWindowPos(copy, nullptr, r.left + 60 * k, r.top + 30 * k, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A mark in the server's log: a request that names it.
inline void mark(const wchar_t* name) { CloseHandle(CreateEventW(nullptr, TRUE, FALSE, name)); }

// Handles messages until none but timers' has come for `quiet` milliseconds: a themed control
// under the pointer polls it on a timer, and a text box's caret blinks on one.
inline void settle(const std::function<void(MSG&)>& handle, DWORD quiet = 100) {
    DWORD last = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_TIMER && msg.message != 0x0118) last = GetTickCount();  // 0x118: a system timer
            handle(msg);
        }
        const DWORD since = GetTickCount() - last;
        if (since >= quiet) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, quiet - since, QS_ALLINPUT);
    }
}

// The pointer off every window, in the screen's bottom right-hand corner.
inline void parkPointer() { SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1); }

// The pointer onto the middle of the control, let settle: a themed control under the pointer
// repaints itself hot.
inline void pointAt(HWND control, const std::function<void(MSG&)>& handle) {
    RECT r;
    GetWindowRect(control, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    settle(handle);
}

// The left button down and up where the pointer is, through the system's input; the queue
// handled until quiet for 20 ms.
inline void leftButton(const std::function<void(MSG&)>& handle) {
    INPUT in[2] = {};
    in[0].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1] = in[0];
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    settle(handle, 20);
}

// A real click, counted between two marks: the pointer onto the control, then the mark, the
// button down and up, the mark; then the pointer off the window again.
inline void click(HWND control, const wchar_t* before, const wchar_t* after, const std::function<void(MSG&)>& handle) {
    pointAt(control, handle);
    mark(before);
    leftButton(handle);
    mark(after);
    parkPointer();
    settle(handle);
}

// A key pressed and let go through the system's input, as a keyboard gives it: the virtual key
// with its scan code, flagged extended for a key of the navigation block (End); the queue handled
// until quiet for 20 ms, as a person's next key comes.
inline void key(WORD virtualKey, bool extended, const std::function<void(MSG&)>& handle) {
    INPUT in[2] = {};
    in[0].type = INPUT_KEYBOARD;
    in[0].ki.wVk = virtualKey;
    in[0].ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    in[0].ki.dwFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
    in[1] = in[0];
    in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    settle(handle, 20);
}

// The box's last character typed afresh, counted between two marks: the pointer onto the box and
// let settle, the mark, a click into the box, End, Backspace and the digit, each through the
// system's input (TranslateMessage makes the digit's WM_CHAR), the mark; then the pointer off the
// window again.
inline void typeLast(HWND box, wchar_t digit, const wchar_t* before, const wchar_t* after,
                     const std::function<void(MSG&)>& handle) {
    pointAt(box, handle);
    mark(before);
    leftButton(handle);
    key(VK_END, true, handle);
    key(VK_BACK, false, handle);
    key(static_cast<WORD>(digit), false, handle);  // the virtual key of a digit is its character
    mark(after);
    parkPointer();
    settle(handle);
}

// The counting run: the marks, and the clicks and keys between them. The caller has put numbers
// into T1 (`box`) and T2, so that a press of the program succeeds.
inline void countingRun(int clicks, HWND press, HWND gradeA, HWND gradeB, HWND box,
                        const std::function<void(MSG&)>& handle) {
    parkPointer();
    settle(handle);
    mark(L"tirval-bench-idle");
    for (int i = 0; i < clicks; ++i) click(press, L"tirval-bench-press", L"tirval-bench-pressed", handle);
    for (int i = 0; i < clicks; ++i) {
        click(i % 2 == 0 ? gradeB : gradeA, L"tirval-bench-grade", L"tirval-bench-graded", handle);
    }
    for (int i = 0; i < clicks; ++i) {
        click(i % 2 == 0 ? gradeB : gradeA, L"tirval-bench-grade-then", L"tirval-bench-graded-then", handle);
        click(press, L"tirval-bench-press-after-grade", L"tirval-bench-pressed-after-grade", handle);
    }
    for (int i = 0; i < clicks; ++i) {
        typeLast(box, i % 2 == 0 ? L'0' : L'5', L"tirval-bench-typing-then", L"tirval-bench-typed-then", handle);
        click(press, L"tirval-bench-press-after-typing", L"tirval-bench-pressed-after-typing", handle);
    }
}

}  // namespace tirval::bench
