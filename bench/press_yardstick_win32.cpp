// SPDX-License-Identifier: MIT
// The yardstick for a press on the Windows window: a window of the main window's client size with
// an EDIT at T4's place and a BUTTON at Command1's, in their fonts, T4 without its border and on
// the dialog colour. BN_CLICKED sets the EDIT's text, two texts in turn. Linked with the
// program's manifest (common controls 6).
#include <windows.h>

#include <string_view>

#include "ui/layout_table.h"

namespace {

constexpr int buttonId = 1;
HWND readOut = nullptr;
bool odd = false;

const tirval::ControlRecord& record(std::string_view name) {
    for (const tirval::ControlRecord& r : tirval::layoutTable()) {
        if (r.name == name) return r;
    }
    return tirval::layoutTable().front();
}

HWND make(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, const tirval::ControlRecord& r,
          int id) {
    const int p = tirval::twipsPerPixel;
    HWND w = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left / p, r.top / p,
                             r.width / p, r.height / p, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    HDC dc = GetDC(nullptr);
    const int height = -MulDiv(static_cast<int>(r.points * 100), GetDeviceCaps(dc, LOGPIXELSY), 7200);
    ReleaseDC(nullptr, dc);
    HFONT font = CreateFontW(height, 0, 0, 0, r.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
    SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return w;
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == buttonId && HIWORD(wParam) == BN_CLICKED) {
                SetWindowTextW(readOut, odd ? L"0,7005679" : L"0,7040707");
                odd = !odd;
                return 0;
            }
            break;
        case WM_CTLCOLOREDIT:
            if (reinterpret_cast<HWND>(lParam) == readOut) {
                SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"PressYardstick";
    if (RegisterClassExW(&wc) == 0) return 1;

    const tirval::FormRecord& form = tirval::mainForm();
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT r{0, 0, form.clientWidth / tirval::twipsPerPixel, form.clientHeight / tirval::twipsPerPixel};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Press yardstick", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    readOut = make(window, L"EDIT", L"", ES_AUTOHSCROLL, record("T4"), 2);
    make(window, L"BUTTON", L"ВЫЧИСЛИТЬ", BS_PUSHBUTTON, record("Command1"), buttonId);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
