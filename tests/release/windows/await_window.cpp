// SPDX-License-Identifier: MIT
// Waits for the program's window to appear, checks that it is shown with its title and its 67
// controls, then closes it as the user would and waits for it to go. Exit code 0 when all held.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

}  // namespace

int wmain() {
    HWND window = nullptr;
    for (int i = 0; i < 600 && window == nullptr; ++i) {  // a minute at most
        window = FindWindowW(L"TirvalForm", nullptr);
        if (window == nullptr || !IsWindowVisible(window)) {
            window = nullptr;
            Sleep(100);
        }
    }
    if (window == nullptr) {
        std::puts("no window appeared");
        return 1;
    }
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    int controls = 0;
    EnumChildWindows(window, &countChild, reinterpret_cast<LPARAM>(&controls));
    const bool titled = std::wstring(title) == L"Тирвал — вес и длина металлопроката";
    std::printf("window up: title %s, %d controls\n", titled ? "right" : "WRONG", controls);
    PostMessageW(window, WM_CLOSE, 0, 0);
    for (int i = 0; i < 100 && IsWindow(window); ++i) Sleep(100);
    if (IsWindow(window)) {
        std::puts("the window did not close");
        return 1;
    }
    return titled && controls == 67 ? 0 : 1;
}
