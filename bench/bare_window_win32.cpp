// SPDX-License-Identifier: MIT
// The yardstick for the Windows program's start-up: a bare Win32 program that registers a window
// class, creates and shows one window with the main window's client size and paints it (the
// class's dialog-coloured background), then runs its message loop until the window is closed.
#include <windows.h>

#include "ui/layout_table.h"
#include "win32_bench_run.h"

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    constexpr wchar_t windowClass[] = L"BareWindow";
    if (!tirval::bench::registerWindowClass(windowClass, windowProc)) return 1;

    const tirval::FormRecord& form = tirval::mainForm();
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT r{0, 0, form.clientWidth / tirval::twipsPerPixel, form.clientHeight / tirval::twipsPerPixel};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    HWND window = CreateWindowExW(0, windowClass, L"Bare window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
