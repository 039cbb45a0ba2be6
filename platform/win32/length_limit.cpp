// SPDX-License-Identifier: MIT
#include "platform/win32/length_limit.h"

#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/form/form_window.h"
#include "platform/form/pasted_text.h"
#include "platform/win32/clipboard_text.h"
#include "platform/win32/library.h"

namespace tirval::win32 {
namespace {

bool down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

struct Selection {
    std::size_t length;  // of the box's text
    std::size_t selected;
};

Selection selectionOf(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<std::size_t>(GetWindowTextLengthW(edit)), end >= start ? end - start : 0};
}

// The one decision for this box: what goes in place of its selection, or nothing.
std::optional<std::wstring_view> decide(HWND edit, std::wstring_view incoming, Arrival arrival) {
    const Selection s = selectionOf(edit);
    return insertion(s.length, s.selected, static_cast<std::size_t>(maxTextLength), incoming, arrival);
}

// Puts the clipboard's text in place of the selection if the box stays within its limit; if
// not, the box keeps its text, its caret and its selection, and the paste is refused (false).
bool paste(HWND edit) {
    const std::optional<std::wstring> brought = clipboardText();
    if (!brought) return true;
    const std::optional<std::wstring_view> text = decide(edit, *brought, Arrival::FromElsewhere);
    if (!text) return !wholeCharacters(std::wstring_view(*brought));  // half a character is no one's to be told of
    const std::wstring line(*text);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
    return true;
}

// A text handed to the box through a message, measured no further than one character past the
// limit: more is refused anyway.
std::wstring_view given(LPARAM lParam) {
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    if (text == nullptr) return {};
    return {text, wcsnlen(text, static_cast<std::size_t>(maxTextLength) + 1)};
}

// A typed character that the box would insert (it does nothing with control characters but the
// ones it turns into editing commands).
bool inserts(WPARAM ch) { return ch >= 0x20 && ch != 0x7F; }

// The text an input method commits, read through imm32 where the system has loaded it.
std::optional<std::wstring> committedText(HWND edit) {
    HMODULE imm = GetModuleHandleW(L"imm32.dll");
    if (imm == nullptr) return std::nullopt;
    using GetContext = HIMC(WINAPI*)(HWND);
    using GetString = LONG(WINAPI*)(HIMC, DWORD, LPVOID, DWORD);
    using ReleaseContext = BOOL(WINAPI*)(HWND, HIMC);
    const auto getContext = libraryFunction<GetContext>(imm, "ImmGetContext");
    const auto getString = libraryFunction<GetString>(imm, "ImmGetCompositionStringW");
    const auto release = libraryFunction<ReleaseContext>(imm, "ImmReleaseContext");
    if (getContext == nullptr || getString == nullptr || release == nullptr) return std::nullopt;
    HIMC context = getContext(edit);
    if (context == nullptr) return std::nullopt;
    std::optional<std::wstring> text;
    if (const LONG bytes = getString(context, GCS_RESULTSTR, nullptr, 0); bytes > 0) {
        std::wstring s(static_cast<std::size_t>(bytes) / sizeof(wchar_t), L'\0');
        getString(context, GCS_RESULTSTR, s.data(), static_cast<DWORD>(bytes));
        text = std::move(s);
    }
    release(edit, context);
    return text;
}

}  // namespace

void limitLength(HWND edit) { SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(maxTextLength), 0); }

bool takesWholeText(std::size_t length) { return fitsInBox(0, 0, length, static_cast<std::size_t>(maxTextLength)); }

bool limitedEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, bool& refused,
                        wchar_t& heldHalf) {
    result = 0;
    const bool readOnly = (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0;
    switch (message) {
        case WM_CHAR:
        case WM_IME_CHAR: {
            // Ctrl+V: a paste, through the test below whatever path the box would take.
            if (message == WM_CHAR && wParam == 0x16) {
                SendMessageW(edit, WM_PASTE, 0, 0);
                return true;
            }
            if (readOnly || !inserts(wParam)) return false;
            const auto ch = static_cast<wchar_t>(wParam);
            // A character beyond U+FFFF comes as two messages, one for each half: the first is
            // held until the second, and the two are decided as one character.
            if (IS_HIGH_SURROGATE(ch)) {
                heldHalf = ch;
                return true;
            }
            if (IS_LOW_SURROGATE(ch)) {
                const wchar_t pair[] = {std::exchange(heldHalf, L'\0'), ch, L'\0'};
                if (pair[0] == L'\0') return true;  // half a character goes nowhere
                if (!decide(edit, std::wstring_view(pair, 2), Arrival::AsItIs)) {
                    refused = true;
                    return true;
                }
                SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pair));
                return true;
            }
            heldHalf = L'\0';
            if (decide(edit, std::wstring_view(&ch, 1), Arrival::AsItIs)) return false;
            refused = true;
            return true;
        }
        case WM_IME_COMPOSITION: {
            if (readOnly || (lParam & GCS_RESULTSTR) == 0) return false;
            const std::optional<std::wstring> text = committedText(edit);
            if (!text || decide(edit, *text, Arrival::AsItIs)) return false;
            refused = wholeCharacters(std::wstring_view(*text));
            return true;
        }
        case WM_KEYDOWN:
            if (wParam != VK_INSERT || !down(VK_SHIFT) || down(VK_CONTROL)) return false;
            SendMessageW(edit, WM_PASTE, 0, 0);
            return true;
        case WM_PASTE:
            if (readOnly) return false;
            refused = !paste(edit);
            return true;
        case EM_REPLACESEL:
            // The edit control would cut the text to its limit; refused whole, the box is as it was.
            return !decide(edit, given(lParam), Arrival::AsItIs);
        case WM_SETTEXT:
            // The edit control takes any length here; refused whole, the box is left as it was.
            if (takesWholeText(given(lParam).size()) && wholeCharacters(given(lParam))) return false;
            result = FALSE;
            return true;
        case EM_SETLIMITTEXT:  // also EM_LIMITTEXT, the same message
            return true;
        default: return false;
    }
}

}  // namespace tirval::win32
