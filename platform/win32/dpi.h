// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "platform/form/form_layout.h"

namespace tirval::win32 {

// The DPI of the window's monitor, or the system's for a null window or where Windows has no
// per-monitor DPI.
UINT dpiOfWindow(HWND hwnd);

// The size of a window of the given style whose client area is clientWidth × clientHeight
// pixels, with the frame for the given DPI.
RECT windowRectFor(int clientWidth, int clientHeight, DWORD style, UINT dpi);

// Twips in pixels at the given DPI.
int pixels(int twips, UINT dpi);

// A control's place in its container at the given DPI; the edges are scaled, so controls that
// touch keep touching.
RECT placeOf(const ControlRecord& r, UINT dpi);

}  // namespace tirval::win32
