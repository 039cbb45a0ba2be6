// SPDX-License-Identifier: MIT
// The yardstick for a press on the Windows window: a window of the main window's client size with
// an EDIT at T4's place and a BUTTON at Command1's, in their fonts, T4 without its border and on
// the dialog colour; two auto radio buttons at the places of the grade buttons C1 and C2 (the
// first checked), and two EDITs at the places of the input boxes T1 and T2, so that a click on a
// grade, or into a box to type, moves the focus, the check and the caret as in the program.
// BN_CLICKED of the BUTTON sets the EDIT's text, two texts in turn. Linked with the program's
// manifest (common controls 6).
//   press_yardstick_win32 [1 CLICKS]   with CLICKS, the counting run of win32_bench_run.h
#include <windows.h>

#include <string_view>

#include "platform/win32/utf16.h"
#include "ui/layout_table.h"
#include "win32_bench_run.h"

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

// A control's place in the window's client area, in twips: inside its frame's, for a frame's.
RECT placeOf(const tirval::ControlRecord& r) {
    RECT place{r.left, r.top, r.left + r.width, r.top + r.height};
    if (!r.container.empty()) {
        const tirval::ControlRecord& frame = record(r.container);
        OffsetRect(&place, frame.left, frame.top);
    }
    return place;
}

HWND make(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, const tirval::ControlRecord& r,
          int id, DWORD exStyle = 0) {
    const int p = tirval::twipsPerPixel;
    const RECT place = placeOf(r);
    HWND w = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, place.left / p, place.top / p,
                             r.width / p, r.height / p, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    HDC dc = GetDC(nullptr);
    const int height = -MulDiv(static_cast<int>(r.points * 100), GetDeviceCaps(dc, LOGPIXELSY), 7200);
    ReleaseDC(nullptr, dc);
    const std::wstring face = tirval::win32::wide(tirval::fontFace);
    HFONT font = CreateFontW(height, 0, 0, 0, r.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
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

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
    const tirval::bench::RunOptions options = tirval::bench::runOptions(commandLine);
    if (!tirval::bench::registerWindowClass(L"PressYardstick", windowProc)) return 1;

    const tirval::FormRecord& form = tirval::mainForm();
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT r{0, 0, form.clientWidth / tirval::twipsPerPixel, form.clientHeight / tirval::twipsPerPixel};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"PressYardstick", L"Press yardstick", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    readOut = make(window, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, record("T4"), 2);
    HWND button = make(window, L"BUTTON", L"ВЫЧИСЛИТЬ", BS_PUSHBUTTON | WS_TABSTOP, record("Command1"), buttonId);
    const tirval::ControlRecord& c1 = record("C1");
    const tirval::ControlRecord& c2 = record("C2");
    HWND gradeA = make(window, L"BUTTON", tirval::win32::wide(c1.caption).c_str(),
                       BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, c1, 3);
    HWND gradeB = make(window, L"BUTTON", tirval::win32::wide(c2.caption).c_str(), BS_AUTORADIOBUTTON, c2, 4);
    SendMessageW(gradeA, BM_SETCHECK, BST_CHECKED, 0);
    HWND t1 = make(window, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, record("T1"), 5, WS_EX_CLIENTEDGE);
    HWND t2 = make(window, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, record("T2"), 6, WS_EX_CLIENTEDGE);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    auto handle = [window](MSG& msg) {
        if (IsDialogMessageW(window, &msg)) return;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    };
    if (options.clicks >= 0) {
        // The numbers the program's counting run starts with, so that the same keys edit the same text.
        SetWindowTextW(t1, L"1000");
        SetWindowTextW(t2, L"10");
        tirval::bench::countingRun(options.clicks, button, gradeA, gradeB, t1, handle);
        return 0;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) handle(msg);
    return static_cast<int>(msg.wParam);
}
