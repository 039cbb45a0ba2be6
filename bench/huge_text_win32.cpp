// SPDX-License-Identifier: MIT
// A huge text pasted into a box of the real Win32 window: the idle CPU while that box has the
// focus (its caret blinking), the memory held, and the time from a click on "ВЫЧИСЛИТЬ" to its
// message being shown. Prints one line of figures for each case.
// Usage: huge_text_win32 [seconds idle, 10 by default] [only this many characters]
// (Wine's edit control takes time that grows with the square of the length it is given.)
#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "clipboard.h"
#include "platform/win32/form.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

namespace {

using tirval::testing::putOnClipboard;
using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](FILETIME f) {
        return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}

double memoryMb(bool peak) {
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof(pmc);
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc));
    return static_cast<double>(peak ? pmc.PeakWorkingSetSize : pmc.WorkingSetSize) / (1024.0 * 1024.0);
}

// Message boxes of this thread are closed as soon as they are activated; the first one's time
// is noted.
Clock::time_point shownAt;
bool seen = false;
LRESULT CALLBACK closeMessages(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        wchar_t cls[32] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), cls, 32);
        if (std::wstring_view(cls) == L"#32770") {
            if (!seen) shownAt = Clock::now();
            seen = true;
            PostMessageW(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void idle(tirval::win32::Form& form, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        form.pump();
    }
}

void run(const char* what, const std::wstring& pasted, double idleSeconds) {
    const double before = memoryMb(false);
    tirval::win32::Form form(tirval::mainForm(), tirval::layoutTable());
    tirval::bindMainWindow(form);
    form.show(SW_SHOWNORMAL);
    SetForegroundWindow(form.window());
    form.pump();
    HWND t1 = form.control("T1");
    SetWindowTextW(form.control("T2"), L"10");

    HHOOK hook = SetWindowsHookExW(WH_CBT, &closeMessages, nullptr, GetCurrentThreadId());
    putOnClipboard(form.window(), pasted);
    SetFocus(t1);
    const auto start = Clock::now();
    SendMessageW(t1, WM_PASTE, 0, 0);  // what Ctrl+V, Shift+Insert and the menu's paste send
    form.pump();
    const double pasteMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    putOnClipboard(form.window(), L"");
    SetFocus(t1);
    idle(form, 1.0);

    const double cpu0 = cpuSeconds();
    const auto wall0 = Clock::now();
    idle(form, idleSeconds);
    const double idleCpu =
        (cpuSeconds() - cpu0) / std::chrono::duration<double>(Clock::now() - wall0).count() * 100.0;
    const double held = memoryMb(false);

    seen = false;
    const auto pressStart = Clock::now();
    SendMessageW(form.control("Command1"), BM_CLICK, 0, 0);
    form.pump();
    const double pressMs = seen ? std::chrono::duration<double, std::milli>(shownAt - pressStart).count() : -1.0;
    UnhookWindowsHookEx(hook);
    std::printf("%-28s held %8d chars  paste %8.1f ms  idle CPU %6.1f %%  memory +%7.1f MB (peak %7.1f MB)"
                "  press->message %8.1f ms\n",
                what, GetWindowTextLengthW(t1), pasteMs, idleCpu, held - before, memoryMb(true), pressMs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (argc > 2) {
        const auto n = static_cast<std::size_t>(std::atoll(argv[2]));
        run(argv[2], std::wstring(n - 1, L'7') + L"x", seconds);
        return 0;
    }
    run("short text", L"10x", seconds);
    run("32767 characters", std::wstring(32'766, L'7') + L"x", seconds);
    run("10 MB of digits and a letter", std::wstring(10'000'000, L'7') + L"x", seconds);
    return 0;
}
