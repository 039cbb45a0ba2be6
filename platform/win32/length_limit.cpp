// SPDX-License-Identifier: MIT
#include "platform/win32/length_limit.h"

#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

#include "platform/form_window.h"
#include "platform/pasted_text.h"

namespace tirval::win32 {
namespace {

bool down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// What a paste of the clipboard puts into the box: the clipboard's text without its outer line
// breaks, up to the first line break left (a single-line box takes one line, as its own paste
// does). Nothing when the clipboard holds no text.
std::optional<std::wstring> textToPaste(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return std::nullopt;
    std::optional<std::wstring> line;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data)); text != nullptr) {
            const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
            std::size_t n = 0;
            while (n < most && text[n] != L'\0') ++n;
            const std::wstring_view kept = withoutOuterLineBreaks(std::wstring_view(text, n));
            line = std::wstring(kept.substr(0, kept.find_first_of(L"\r\n")));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return line;
}

// Puts the clipboard's text in place of the selection if the box stays within its limit; if
// not, the box keeps its text, its caret and its selection, and the paste is refused (false).
bool paste(HWND edit) {
    const std::optional<std::wstring> text = textToPaste(edit);
    if (!text) return true;
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto kept = static_cast<std::size_t>(GetWindowTextLengthW(edit)) - (end - start);
    if (kept + text->size() > static_cast<std::size_t>(maxTextLength)) {
        return false;
    }
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text->c_str()));
    return true;
}

// Whether a text put into the box whole (WM_SETTEXT, from this program or another) is within the
// limit; looks no further than one character past it.
bool withinLimit(const wchar_t* text) {
    return text == nullptr || wcsnlen(text, static_cast<std::size_t>(maxTextLength) + 1) <=
                                  static_cast<std::size_t>(maxTextLength);
}

}  // namespace

void limitLength(HWND edit) { SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(maxTextLength), 0); }

bool limitedEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, bool& refused) {
    result = 0;
    switch (message) {
        case WM_CHAR:
            // Ctrl+V: a paste, through the test below whatever path the box would take.
            if (wParam != 0x16) return false;
            SendMessageW(edit, WM_PASTE, 0, 0);
            return true;
        case WM_KEYDOWN:
            if (wParam != VK_INSERT || !down(VK_SHIFT) || down(VK_CONTROL)) return false;
            SendMessageW(edit, WM_PASTE, 0, 0);
            return true;
        case WM_PASTE:
            if ((GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0) return false;
            refused = !paste(edit);
            return true;
        case WM_SETTEXT:
            // The edit control takes any length here; refused whole, the box is left as it was.
            if (withinLimit(reinterpret_cast<const wchar_t*>(lParam))) return false;
            result = FALSE;
            return true;
        default: return false;
    }
}

}  // namespace tirval::win32
