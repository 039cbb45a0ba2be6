// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

namespace tirval::testing {

// Puts the text on the clipboard, as a copy in another program does; false when the clipboard
// could not be opened.
inline bool putOnClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* p = static_cast<wchar_t*>(GlobalLock(mem));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, p);
    GlobalUnlock(mem);
    SetClipboardData(CF_UNICODETEXT, mem);
    CloseClipboard();
    return true;
}

// Another window that takes the clipboard and promises text it then does not give, as a program
// does that dies or breaks while another pastes: the text is to be rendered on request, and its
// window, on a thread of its own, renders none (`Gives::Nothing`) or an empty text
// (`Gives::EmptyText`), is gone before anyone asks (`Gives::GoneBeforeTheRequest`), or hangs for
// three seconds on the request and then renders none (`Gives::NoAnswerForSeconds`).
class FailingClipboardOwner {
public:
    enum class Gives { Nothing, EmptyText, GoneBeforeTheRequest, NoAnswerForSeconds };

    explicit FailingClipboardOwner(Gives gives) : gives_(gives) {
        ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &FailingClipboardOwner::run, this, 0, nullptr);
        WaitForSingleObject(ready_, 5000);
    }
    ~FailingClipboardOwner() {
        if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
        WaitForSingleObject(thread_, 5000);
        CloseHandle(thread_);
        CloseHandle(ready_);
        // Whoever asked it for the text lets the clipboard go once it has its answer.
        for (int i = 0; i < 500 && !OpenClipboard(nullptr); ++i) Sleep(10);
        CloseClipboard();
    }
    FailingClipboardOwner(const FailingClipboardOwner&) = delete;
    FailingClipboardOwner& operator=(const FailingClipboardOwner&) = delete;

    // Whether the clipboard was taken with the promise of text.
    [[nodiscard]] bool promised() const { return promised_; }
    [[nodiscard]] LONG requests() const { return requests_; }

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<FailingClipboardOwner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        switch (message) {
            case WM_RENDERFORMAT:
                if (self != nullptr) InterlockedIncrement(&self->requests_);
                if (self != nullptr && self->gives_ == Gives::NoAnswerForSeconds) Sleep(3000);
                if (self != nullptr && self->gives_ == Gives::EmptyText) {
                    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof(wchar_t));
                    *static_cast<wchar_t*>(GlobalLock(mem)) = L'\0';
                    GlobalUnlock(mem);
                    SetClipboardData(CF_UNICODETEXT, mem);
                }
                return 0;
            case WM_RENDERALLFORMATS: return 0;
            case WM_CLOSE: DestroyWindow(hwnd); return 0;
            case WM_DESTROY: PostQuitMessage(0); return 0;
            default: return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    }

    static DWORD WINAPI run(void* param) {
        auto* self = static_cast<FailingClipboardOwner*>(param);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &FailingClipboardOwner::procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TirvalTestClipboardOwner";
        RegisterClassW(&wc);
        HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (OpenClipboard(hwnd)) {
            EmptyClipboard();
            self->promised_ = SetClipboardData(CF_UNICODETEXT, nullptr) == nullptr && IsClipboardFormatAvailable(CF_UNICODETEXT);
            CloseClipboard();
        }
        if (self->gives_ == Gives::GoneBeforeTheRequest) {
            DestroyWindow(hwnd);
        } else {
            self->window_ = hwnd;
        }
        SetEvent(self->ready_);
        MSG msg;
        while (self->gives_ != Gives::GoneBeforeTheRequest && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        return 0;
    }

    Gives gives_;
    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    HWND window_ = nullptr;
    bool promised_ = false;
    LONG requests_ = 0;
};

}  // namespace tirval::testing
