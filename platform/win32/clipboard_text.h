// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tirval::win32 {

// The clipboard's text, or nothing when it holds none: no text offered, an empty text, an owner
// that gives none or does not answer within a second, whether or not the clipboard names an
// owner. The text is read on a thread of its own, which is left behind when the owner does not
// answer; an owner on this thread, which cannot answer while the paste waits, is asked directly.
std::optional<std::wstring> clipboardText();

}  // namespace tirval::win32
