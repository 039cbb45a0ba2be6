// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace tirval::win32 {

// Sets the edit box's own limit of maxTextLength characters; a key typed into a full box is
// turned away by the box itself, which tells its parent with EN_MAXTEXT.
void limitLength(HWND edit);

// The rest of the limit, for the box's window procedure to ask first about every message it
// gets; true when the message was handled here, with `result` its answer. A paste (Ctrl+V, Shift+Insert, the context
// menu's paste, WM_PASTE from anywhere) puts in the clipboard's text without its outer line
// breaks, up to the first line break inside; one that would make the box's text longer is
// refused whole and `refused` is set; nothing is ever cut short, and the box keeps its caret and
// selection. A WM_SETTEXT longer than the limit is refused whole too (it returns FALSE), without
// `refused`.
bool limitedEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, bool& refused);

}  // namespace tirval::win32
