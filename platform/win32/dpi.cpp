// SPDX-License-Identifier: MIT
#include "platform/win32/dpi.h"

#include "platform/win32/library.h"

namespace tirval::win32 {
namespace {

constexpr int twipsPerInch = 1440;

// The per-monitor DPI functions of Windows 10, looked up at run time so that the program still
// starts, at the system DPI, where they are missing.
template <typename Fn>
Fn user32Function(const char* name) {
    return libraryFunction<Fn>(GetModuleHandleW(L"user32.dll"), name);
}

}  // namespace

UINT dpiOfWindow(HWND hwnd) {
    static const auto getDpiForWindow = user32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (getDpiForWindow != nullptr && hwnd != nullptr) {
        if (const UINT dpi = getDpiForWindow(hwnd); dpi != 0) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

RECT windowRectFor(int clientWidth, int clientHeight, DWORD style, UINT dpi) {
    static const auto adjustForDpi =
        user32Function<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT rc{0, 0, clientWidth, clientHeight};
    if (adjustForDpi != nullptr) {
        adjustForDpi(&rc, style, FALSE, 0, dpi);
    } else {
        AdjustWindowRectEx(&rc, style, FALSE, 0);
    }
    return rc;
}

int pixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), twipsPerInch); }

RECT placeOf(const ControlRecord& r, UINT dpi) {
    return {pixels(r.left, dpi), pixels(r.top, dpi), pixels(r.left + r.width, dpi), pixels(r.top + r.height, dpi)};
}

}  // namespace tirval::win32
