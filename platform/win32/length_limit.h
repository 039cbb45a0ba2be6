#pragma once

#include <windows.h>

#include <functional>

namespace tirval::win32 {

// Keeps the edit box to maxTextLength characters. A paste (Ctrl+V, Shift+Insert, the context
// menu's paste, WM_PASTE from anywhere) that would make its text longer is refused whole and
// `refused` runs; nothing is ever cut short. A key typed into a full box is turned away by the
// box itself, which tells its parent with EN_MAXTEXT.
void limitLength(HWND edit, std::function<void()> refused);

}  // namespace tirval::win32
