// SPDX-License-Identifier: MIT
// A press of "ВЫЧИСЛИТЬ" with a full box: the main window with 32 767 digits in T2 against the
// same window with "abc" there, and a yardstick, a bare window with one EDIT (the same size, font
// and styles as T2) and one button whose click does what the failed press does to the box: reads
// its text once, shows a message box, gives the box the focus and selects its text. A real mouse
// click through the input queue; the times are from the click to the message box being up (its
// activation), to its being painted and idle, and from its closing to the window being idle
// again; the box's own paints in each of those three spans, counted and timed. Then the single
// operations of the press on the box, each timed alone with the repaints it causes. Medians.
// (Under Wine 8 a repaint of an edit control holding 32 767 digits takes about half a second,
// the bare EDIT's as T2's, and a failed press repaints the box twice, both times as the bare EDIT
// does: when the click takes the focus from it, and when it is given back.)
// Usage: full_box_press_win32 [runs, 7 by default]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/form.h"
#include "platform/win32/utf16.h"
#include "ui/layout_table.h"
#include "win32_bench_run.h"
#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1.0 : v[v.size() / 2];
}

// The message boxes of this thread: when one is activated, and when its modal loop has nothing
// left to do, paints included (a timer's message comes only then), at which point it is closed.
struct MessageTimes {
    Clock::time_point activated, idle;
    bool shown = false, painted = false, returned = false;
} times;

void CALLBACK boxIdle(HWND box, UINT, UINT_PTR id, DWORD) {
    KillTimer(box, id);
    times.idle = Clock::now();
    times.painted = true;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK cbtHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && !times.shown) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t cls[32] = {};
        GetClassNameW(box, cls, 32);
        if (std::wstring_view(cls) == L"#32770") {
            times.activated = Clock::now();
            times.shown = true;
            SetTimer(box, 1, USER_TIMER_MINIMUM, &boxIdle);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A press that has not returned after 20 s is reported as lost.
void settle(const std::function<void(MSG&)>& handle) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) handle(msg);
        if (times.returned && HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0) return;
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "the press did not return\n");
            std::exit(1);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

void clickAt(HWND button) {
    RECT r;
    GetWindowRect(button, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2] = {};
    in[0].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1] = in[0];
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

// The box's paints: how many and how long, before the message was up, while it was, after it closed.
struct Paints {
    int count[3] = {};
    double ms[3] = {};
} paints;
WNDPROC boxProc = nullptr;
LRESULT CALLBACK countPaints(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m != WM_PAINT) return CallWindowProcW(boxProc, h, m, w, l);
    const int phase = !times.shown ? 0 : !times.painted ? 1 : 2;
    const auto start = Clock::now();
    const LRESULT r = CallWindowProcW(boxProc, h, m, w, l);
    paints.count[phase] += 1;
    paints.ms[phase] += ms(start, Clock::now());
    return r;
}
void watchPaints(HWND box) {
    boxProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&countPaints)));
}
void stopWatchingPaints(HWND box) { SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(boxProc)); }

struct Press {
    std::vector<double> toShown, toPainted, closedToIdle;
    std::vector<std::string> paints;
};

// One press: the click, the message up and painted, closed, the window idle again.
void pressOnce(HWND button, const std::function<void(MSG&)>& handle, Press& out) {
    times.returned = true;
    settle(handle);
    times = MessageTimes{};
    times.returned = false;
    paints = Paints{};
    const auto start = Clock::now();
    clickAt(button);
    settle(handle);
    const auto idle = Clock::now();
    out.toShown.push_back(times.shown ? ms(start, times.activated) : -1.0);
    out.toPainted.push_back(times.painted ? ms(start, times.idle) : -1.0);
    out.closedToIdle.push_back(times.painted ? ms(times.idle, idle) : -1.0);
    char line[160];
    std::snprintf(line, sizeof line, "%d/%d/%d paints, %.0f/%.0f/%.0f ms", paints.count[0], paints.count[1],
                  paints.count[2], paints.ms[0], paints.ms[1], paints.ms[2]);
    out.paints.push_back(line);
}

void print(const char* what, const Press& p) {
    std::printf("%-34s click->message up %7.1f ms   click->message painted %7.1f ms   closed->idle %7.1f ms\n",
                what, median(p.toShown), median(p.toPainted), median(p.closedToIdle));
    std::printf("    box paints before/while/after the message, by run:");
    for (const std::string& line : p.paints) std::printf("  %s", line.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

// The time of one operation on the box, after its setup, the queue handled after each (the
// repaints they cause included).
double timed(const std::function<void()>& setup, const std::function<void()>& op,
             const std::function<void(MSG&)>& handle) {
    times.returned = true;
    setup();
    settle(handle);
    const auto start = Clock::now();
    op();
    settle(handle);
    return ms(start, Clock::now());
}

// The single operations of a failed press on a box (with its window's own message handling).
void operations(const char* what, HWND box, HWND button, const std::function<void(MSG&)>& handle, int runs) {
    struct Op {
        const char* name;
        std::function<void()> setup, run;
    };
    std::wstring buffer(40'000, L'\0');
    const Op ops[] = {
        {"read text", [] {},
         [&] {
             const int n = GetWindowTextLengthW(box);
             GetWindowTextW(box, buffer.data(), n + 1);
         }},
        {"focus box->button", [&] { SetFocus(box); }, [&] { SetFocus(button); }},
        {"focus button->box", [&] { SetFocus(button); }, [&] { SetFocus(box); }},
        {"select all", [&] { SetFocus(box); SendMessageW(box, EM_SETSEL, 0, 0); },
         [&] { SendMessageW(box, EM_SETSEL, 0, -1); }},
        {"repaint", [] {}, [&] { RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }},
    };
    std::printf("%-34s", what);
    for (const Op& op : ops) {
        std::vector<double> v;
        for (int i = 0; i < runs; ++i) v.push_back(timed(op.setup, op.run, handle));
        std::printf("  %s %.1f", op.name, median(v));
    }
    std::printf("  (ms)\n");
    std::fflush(stdout);
}

// The main window's own procedure, and one before it that notes when a click's handler returns.
WNDPROC formProc = nullptr;
LRESULT CALLBACK watchPress(HWND h, UINT m, WPARAM w, LPARAM l) {
    const LRESULT r = CallWindowProcW(formProc, h, m, w, l);
    if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED) times.returned = true;
    return r;
}

// The main window with `t2` in T2 and 1000 in T1: the press fails at T2.
void mainWindow(const char* what, const std::wstring& t2, int runs) {
    tirval::win32::Form form(tirval::mainForm(), tirval::layoutTable());
    tirval::bindMainWindow(form);
    form.show(SW_SHOWNORMAL);
    SetForegroundWindow(form.window());
    SetWindowTextW(form.control("T1"), L"1000");
    SetWindowTextW(form.control("T2"), t2.c_str());
    SetFocus(form.control("T2"));
    const auto handle = [&form](MSG& msg) {
        if (!form.preTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    };
    formProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(form.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watchPress)));
    Press p;
    watchPaints(form.control("T2"));
    for (int i = 0; i < runs; ++i) {
        SetFocus(form.control("T2"));
        pressOnce(form.control("Command1"), handle, p);
    }
    stopWatchingPaints(form.control("T2"));
    print(what, p);
    operations(what, form.control("T2"), form.control("Command1"), handle, runs);
    SetWindowLongPtrW(form.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(formProc));
}

// The yardstick: a plain window, one EDIT like T2, one button.
HWND bareEdit = nullptr;
LRESULT CALLBACK bareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(bareEdit)) + 1, L'\0');
        GetWindowTextW(bareEdit, text.data(), static_cast<int>(text.size()));
        MessageBoxW(window, L"Not a number.", L"Bare", MB_OK | MB_ICONWARNING);
        SetFocus(bareEdit);
        SendMessageW(bareEdit, EM_SETSEL, 0, -1);
        times.returned = true;
        return 0;
    }
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void bareWindow(const char* what, const std::wstring& text, int runs) {
    static const bool registered = tirval::bench::registerWindowClass(L"BareEditWindow", bareProc);
    (void)registered;
    HWND window = CreateWindowExW(0, L"BareEditWindow", L"Bare", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    // T2's place, size, font and styles at 96 DPI: 2775 x 495 twips, Arial 18 pt.
    bareEdit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                               208, 100, 185, 33, window, reinterpret_cast<HMENU>(1), GetModuleHandleW(nullptr), nullptr);
    HWND button = CreateWindowExW(0, L"BUTTON", L"Press", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 208, 200,
                                  185, 40, window, reinterpret_cast<HMENU>(2), GetModuleHandleW(nullptr), nullptr);
    const std::wstring face = tirval::win32::wide(tirval::fontFace);
    HFONT font = CreateFontW(-24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
    SendMessageW(bareEdit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(bareEdit, EM_SETLIMITTEXT, 32'767, 0);
    SetWindowTextW(bareEdit, text.c_str());
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetForegroundWindow(window);
    const auto handle = [window](MSG& msg) {
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    };
    Press p;
    watchPaints(bareEdit);
    for (int i = 0; i < runs; ++i) {
        SetFocus(bareEdit);
        pressOnce(button, handle, p);
    }
    stopWatchingPaints(bareEdit);
    print(what, p);
    operations(what, bareEdit, button, handle, runs);
    DestroyWindow(window);
    DeleteObject(font);
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    HHOOK cbt = SetWindowsHookExW(WH_CBT, &cbtHook, nullptr, GetCurrentThreadId());
    const std::wstring digits(32'767, L'7');
    mainWindow("main window, T2 abc", L"abc", runs);
    mainWindow("main window, T2 32767 digits", digits, runs);
    bareWindow("bare EDIT, abc", L"abc", runs);
    bareWindow("bare EDIT, 32767 digits", digits, runs);
    UnhookWindowsHookEx(cbt);
    return 0;
}
