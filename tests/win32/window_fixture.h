// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/win32/form.h"
#include "platform/win32/utf16.h"
#include "ui/layout_table.h"
#include "ui/main_window.h"

namespace tirval::testing {

using win32::utf8;
using win32::wide;

inline std::wstring windowText(HWND h) {
    std::wstring s(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
    s.resize(static_cast<std::size_t>(GetWindowTextW(h, s.data(), static_cast<int>(s.size()))));
    return s;
}

// Message boxes that appear on this thread are read and closed as soon as they are activated.
class MessageBoxCatcher {
public:
    MessageBoxCatcher() {
        caught().clear();
        owner() = nullptr;
        hook_ = SetWindowsHookExW(WH_CBT, &MessageBoxCatcher::hook, nullptr, GetCurrentThreadId());
    }
    ~MessageBoxCatcher() { UnhookWindowsHookEx(hook_); }
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    static std::string& caught() {
        static std::string text;
        return text;
    }
    static HWND& owner() {
        static HWND h;
        return h;
    }

private:
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE) {
            HWND box = reinterpret_cast<HWND>(wParam);
            wchar_t cls[32] = {};
            GetClassNameW(box, cls, 32);
            if (std::wstring_view(cls) == L"#32770") {
                caught() += utf8(windowText(GetDlgItem(box, 0xFFFF)));
                owner() = GetWindow(box, GW_OWNER);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_ = nullptr;
};

// A freshly started main window, shown, driven through the window's own message handling.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<Form>(mainForm(), layoutTable());
        ASSERT_NE(form->window(), nullptr);
        bindMainWindow(*form);
        form->show(SW_SHOWNORMAL);
        SetForegroundWindow(form->window());
        form->pump();
    }
    void TearDown() override { form.reset(); }

    HWND h(std::string_view name) const {
        HWND c = form->control(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::string textOf(std::string_view name) const { return utf8(windowText(h(name))); }
    bool shown(std::string_view name) const { return IsWindowVisible(h(name)) != FALSE; }
    bool selected(std::string_view name) const { return SendMessageW(h(name), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    // The name of the control that has the focus, or "" when none of them has.
    std::string focused() const {
        HWND f = GetFocus();
        for (const ControlRecord& r : layoutTable()) {
            if (form->control(r.name) == f) return std::string(r.name);
        }
        return "";
    }

    // A key pressed and released on the focused control, as the message queue delivers it.
    void key(WPARAM vk, bool shift = false) {
        BYTE state[256];
        GetKeyboardState(state);
        const BYTE before = state[VK_SHIFT];
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        HWND target = GetFocus() != nullptr ? GetFocus() : form->window();
        const UINT scan = MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
        PostMessageW(target, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | (scan << 16)));
        PostMessageW(target, WM_KEYUP, vk, static_cast<LPARAM>(1 | (scan << 16) | (3U << 30)));
        form->pump();
        state[VK_SHIFT] = before;
        SetKeyboardState(state);
    }

    // A key pressed and released through the system's input queue, as the keyboard gives it: it
    // goes to the focused control of the active window.
    void typeKey(WORD vk) {
        INPUT in[2] = {};
        in[0].type = INPUT_KEYBOARD;
        in[0].ki.wVk = vk;
        in[0].ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        const bool arrow = vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
        in[0].ki.dwFlags = arrow ? KEYEVENTF_EXTENDEDKEY : 0;
        in[1] = in[0];
        in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        EXPECT_EQ(SendInput(2, in, sizeof(INPUT)), 2U);
        form->pump();
    }

    // A press and release of the left mouse button over the middle of the control, through the
    // system's input queue.
    void mouseClick(std::string_view name) {
        RECT r;
        GetWindowRect(h(name), &r);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        INPUT in[2] = {};
        in[0].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1] = in[0];
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        EXPECT_EQ(SendInput(2, in, sizeof(INPUT)), 2U);
        form->pump();
    }

    // A click on a button, as the button itself is told to make one (the message that
    // accessibility tools and automation send).
    void click(std::string_view name) {
        SendMessageW(h(name), BM_CLICK, 0, 0);
        form->pump();
    }

    // Focuses the box, selects what it holds and types over it, character by character.
    void type(std::string_view name, std::string_view text) {
        HWND box = h(name);
        SetFocus(box);
        SendMessageW(box, EM_SETSEL, 0, -1);
        if (text.empty()) {
            SendMessageW(box, WM_CLEAR, 0, 0);
        }
        for (const wchar_t ch : wide(text)) PostMessageW(box, WM_CHAR, ch, 1);
        form->pump();
    }

    // Clicks "ВЫЧИСЛИТЬ"; returns the text of the message box it raised, which is closed, or
    // an empty string when none appeared.
    std::string press() {
        MessageBoxCatcher catcher;
        click("Command1");
        if (!MessageBoxCatcher::caught().empty()) {
            EXPECT_EQ(MessageBoxCatcher::owner(), form->window());
        }
        return MessageBoxCatcher::caught();
    }

    std::unique_ptr<Form> form;
};

}  // namespace tirval::testing
