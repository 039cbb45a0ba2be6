// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <cstddef>

namespace tirval::win32 {

// Sets the edit box's own limit of maxTextLength characters, before the box's window procedure
// is the window's: from then on the limit is the window's to keep, whoever sends EM_SETLIMITTEXT.
void limitLength(HWND edit);

// The rest of the limit, for the box's window procedure to ask first about every message it
// gets; true when the message was handled here, with `result` its answer. Every route that puts
// text into the box goes through the one decision of what goes in (insertion, in pasted_text.h),
// and what would make its text longer than maxTextLength is refused whole: nothing is ever cut
// short, and the box keeps its text, caret and selection.
// - A typed character (WM_CHAR, WM_IME_CHAR) or an input method's commit (WM_IME_COMPOSITION)
//   that has no room is refused, and `refused` is set: a person did it, and is told.
// - A paste (Ctrl+V, Shift+Insert, the context menu's paste, WM_PASTE from anywhere) puts in the
//   clipboard's text without its outer line breaks, or is refused and `refused` set. A clipboard
//   with no text, an empty one or one whose owner gives none leaves the box as it was, and so
//   does a text holding half a character, silently.
// - EM_REPLACESEL and WM_SETTEXT, from this program or another, are refused whole over the
//   limit, without `refused` (WM_SETTEXT answers FALSE).
// - EM_SETLIMITTEXT and EM_LIMITTEXT change nothing.
// - A character beyond U+FFFF typed as two WM_CHARs is decided as one: the first half is kept
//   in `heldHalf` (the box's own, zero to start with) until the second comes, and half a
//   character never goes into the box.
bool limitedEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, bool& refused,
                        wchar_t& heldHalf);

// Whether a box takes a whole text of `length` characters in place of what it holds.
bool takesWholeText(std::size_t length);

}  // namespace tirval::win32
