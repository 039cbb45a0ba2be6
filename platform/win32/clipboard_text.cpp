// SPDX-License-Identifier: MIT
#include "platform/win32/clipboard_text.h"

#include <utility>

#include "platform/win32/owned.h"

namespace tirval::win32 {
namespace {

// How long a paste waits for the program that holds the clipboard to give its text.
constexpr DWORD clipboardWaitMs = 1000;

// The clipboard's text as it is read now, or nothing: no text, an empty one, or an owner that
// gives none.
std::optional<std::wstring> readClipboard() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data)); chars != nullptr) {
            const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
            std::size_t n = 0;
            while (n < most && chars[n] != L'\0') ++n;
            if (n > 0) text = std::wstring(chars, n);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// A read of the clipboard on a thread of its own, which the paste waits for a while and then
// leaves: an owner that renders its text on request (WM_RENDERFORMAT) is sent the request and
// waited for without end. Whichever of the two ends last frees it.
struct ClipboardRead {
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::optional<std::wstring> text;
    LONG holders = 2;

    void release() {
        if (InterlockedDecrement(&holders) != 0) return;
        CloseHandle(done);
        delete this;
    }
    static DWORD WINAPI run(void* self) {
        auto* read = static_cast<ClipboardRead*>(self);
        read->text = readClipboard();
        SetEvent(read->done);
        read->release();
        return 0;
    }
};

}  // namespace

std::optional<std::wstring> clipboardText() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
    // With no owner too: the data may still be promised by a window that has to be asked for it.
    HWND owner = GetClipboardOwner();
    if (owner != nullptr && GetWindowThreadProcessId(owner, nullptr) == GetCurrentThreadId()) return readClipboard();
    auto* read = new ClipboardRead;
    const OwnedHandle thread(read->done == nullptr ? nullptr
                                                   : CreateThread(nullptr, 0, &ClipboardRead::run, read, 0, nullptr));
    if (!thread) {
        if (read->done != nullptr) CloseHandle(read->done);
        delete read;
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (WaitForSingleObject(read->done, clipboardWaitMs) == WAIT_OBJECT_0) text = std::move(read->text);
    read->release();
    return text;
}

}  // namespace tirval::win32
