// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <functional>

namespace tirval::win32 {

// Keeps the edit box to maxTextLength characters. A paste (Ctrl+V, Shift+Insert, the context
// menu's paste, WM_PASTE from anywhere) puts in the clipboard's text without its outer line
// breaks, up to the first line break inside; one that would make the box's text longer is
// refused whole and `refused` runs; nothing is ever cut short, and the box keeps its caret and
// selection. A WM_SETTEXT longer than the limit is refused whole too (it returns FALSE), without
// `refused`. A key typed into a full box is turned away by the box itself, which tells its parent
// with EN_MAXTEXT.
void limitLength(HWND edit, std::function<void()> refused);

}  // namespace tirval::win32
