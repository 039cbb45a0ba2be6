#include "platform/win32/length_limit.h"

#include <commctrl.h>

#include "platform/form_window.h"

namespace tirval::win32 {
namespace {

constexpr UINT_PTR subclassId = 2;

bool down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The length of the clipboard's text, in UTF-16 units as the box counts them; 0 without text.
std::size_t clipboardLength(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return 0;
    std::size_t n = 0;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data)); text != nullptr) {
            const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
            while (n < most && text[n] != L'\0') ++n;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return n;
}

// Whether the clipboard's text, put in place of the selection, leaves the box within its limit.
bool pasteFits(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto kept = static_cast<std::size_t>(GetWindowTextLengthW(edit)) - (end - start);
    return kept + clipboardLength(edit) <= static_cast<std::size_t>(maxTextLength);
}

LRESULT CALLBACK editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* refused = reinterpret_cast<std::function<void()>*>(data);
    switch (message) {
        case WM_CHAR:
            // Ctrl+V: a paste, through the test below whatever path the box would take.
            if (wParam == 0x16) {
                SendMessageW(edit, WM_PASTE, 0, 0);
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_INSERT && down(VK_SHIFT) && !down(VK_CONTROL)) {
                SendMessageW(edit, WM_PASTE, 0, 0);
                return 0;
            }
            break;
        case WM_PASTE:
            if ((GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) == 0 && !pasteFits(edit)) {
                (*refused)();
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(edit, &editProc, subclassId);
            delete refused;
            break;
        default: break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void limitLength(HWND edit, std::function<void()> refused) {
    SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(maxTextLength), 0);
    SetWindowSubclass(edit, &editProc, subclassId,
                      reinterpret_cast<DWORD_PTR>(new std::function<void()>(std::move(refused))));
}

}  // namespace tirval::win32
